#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardConfig.h"

#include <px/ui/Screen.h>

#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

int QXWalletSecurityKeyboardConfig::screenClass() {
    double h = Screen::mainScreen()->bounds().height();
    if (h >= 736) return 0;
    if (h == 667) return 1;
    if (h == 568) return 2;
    return 3;
}

Rect QXWalletSecurityKeyboardConfig::numberPadFrame() {
    static const double heights[] = {230, 220, 200, 180};
    return Rect(0, 0, Screen::mainScreen()->bounds().width(), heights[screenClass()]);
}

ColorRef QXWalletSecurityKeyboardConfig::numberPadBackgroundColor() { return CommonUI::colorWithStr("#d9d9d9"); }

FontRef QXWalletSecurityKeyboardConfig::numberButtonFont() {
    static const double sizes[] = {30, 27, 26, 23};
    return Font::fontWithNameSize("HelveticaNeue-Light", sizes[screenClass()]);
}

ColorRef QXWalletSecurityKeyboardConfig::numberButtonTextColor() { return Color::blackColor(); }
ColorRef QXWalletSecurityKeyboardConfig::numberButtonBackgroundColor() { return Color::whiteColor(); }

ColorRef QXWalletSecurityKeyboardConfig::numberButtonHighlightedColor() {
    // A pattern colour of a one-colour image reads as that image's colour.
    auto image = numberButtonHighlightedImage();
    if (image && image->CGImage()) {
        auto p = image->CGImage()->pixel(0, 0);
        return Color::colorWithRedGreenBlueAlpha(p.r / 255.0, p.g / 255.0, p.b / 255.0, p.a / 255.0);
    }
    return Color::lightGrayColor();
}

ImageRef QXWalletSecurityKeyboardConfig::numberButtonNormalImage() {
    auto image = bundleImage("tulvan_wallet_securityKeyboard_number_normal@3x");
    return image ? image->stretchableImageWithLeftCapWidthTopCapHeight(1, 1) : nullptr;
}

ImageRef QXWalletSecurityKeyboardConfig::numberButtonHighlightedImage() {
    auto image = bundleImage("tulvan_wallet_securityKeyboard_number_highlighted@3x");
    return image ? image->stretchableImageWithLeftCapWidthTopCapHeight(1, 1) : nullptr;
}

FontRef QXWalletSecurityKeyboardConfig::functionButtonFont() { return Font::fontWithNameSize("HelveticaNeue-Light", 24); }
ColorRef QXWalletSecurityKeyboardConfig::functionButtonTextColor() { return Color::blackColor(); }
ColorRef QXWalletSecurityKeyboardConfig::functionButtonBackgroundColor() { return Color::clearColor(); }
ColorRef QXWalletSecurityKeyboardConfig::normalFunctionButtonHighlightedColor() {
    return Color::colorWithRedGreenBlueAlpha(252 / 255.0, 252 / 255.0, 252 / 255.0, 1);
}

ImageRef QXWalletSecurityKeyboardConfig::normalFunctionButtonHighlightedImage() {
    auto image = bundleImage("tulvan_wallet_securityKeyboard_delete_highlighted@3x");
    return image ? image->stretchableImageWithLeftCapWidthTopCapHeight(1, 1) : nullptr;
}

ImageRef QXWalletSecurityKeyboardConfig::clearFunctionButtonImage() {
    return bundleImage("tulvan_wallet_securityKeyboard_delete@3x");
}

ImageRef QXWalletSecurityKeyboardConfig::bundleImage(const px::String& name) {
    return CommonUI::qxw_bundleFileImageNamed(name);
}

}  // namespace qxw
