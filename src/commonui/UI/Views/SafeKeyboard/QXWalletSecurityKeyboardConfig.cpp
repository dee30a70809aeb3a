/*
 * Supplies the measurements, fonts, colours and images for the number pad and its title bar
 * through static methods that keep no changing state. Many of the sizes come from four-entry
 * tables indexed by screenClass, which reads the main screen's height on each call. The title
 * bar's frames build on one another: the title's measured width fixes the centred title, and the
 * logo is placed from that title's left edge. Images come from bundleImage and can be null, so a
 * caller has to cope with that.
 */
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardConfig.h"

#include <px/ui/Screen.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

// The result indexes the tables below, so a new class needs a further entry in each of them. Only
// 667 and 568 are matched exactly: 812 gives 0, while 700 and 480 both give 3.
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
    // Channels are bytes, so dividing by 255 maps them to the range 0 to 1; a value of 51 becomes
    // 0.2. Without the image the colour falls back to light grey.
    if (image && image->CGImage()) {
        auto p = image->CGImage()->pixel(0, 0);
        return Color::colorWithRedGreenBlueAlpha(p.r / 255.0, p.g / 255.0, p.b / 255.0, p.a / 255.0);
    }
    return Color::lightGrayColor();
}

ImageRef QXWalletSecurityKeyboardConfig::numberButtonNormalImage() {
    auto image = bundleImage("tulvan_wallet_securityKeyboard_number_normal@3x");
    // The caps of 1 keep the left and top edge strips unstretched, so the key's edge does not
    // thicken when the image is drawn over a larger key.
    return image ? image->stretchableImageWithLeftCapWidthTopCapHeight(1, 1) : nullptr;
}

ImageRef QXWalletSecurityKeyboardConfig::numberButtonHighlightedImage() {
    auto image = bundleImage("tulvan_wallet_securityKeyboard_number_highlighted@3x");
    return image ? image->stretchableImageWithLeftCapWidthTopCapHeight(1, 1) : nullptr;
}

FontRef QXWalletSecurityKeyboardConfig::functionButtonFont() {
    return Font::fontWithNameSize("HelveticaNeue-Light", 24);
}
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

// ----- The title bar -----

namespace qxw {

using namespace px::ui;

namespace {

// (w, h) or (w, h, g) by screen class.
struct LogoSize {
    double w, h, gap;
};
constexpr LogoSize kLogoSizes[] = {{15, 18, 8}, {14, 16, 7}, {13, 15, 6}, {12, 14, 4}};
constexpr Size kArrowSizes[] = {{22, 17}, {19, 15}, {18, 14}, {17, 13}};

}  // namespace

Rect QXWalletSecurityKeyboardConfig::accessoryFrame() {
    // Classes 0 to 2 share the 40-point bar; only class 3 gets 30.
    return Rect(0, 0, Screen::mainScreen()->bounds().width(), screenClass() < 3 ? 40 : 30);
}

px::String QXWalletSecurityKeyboardConfig::accessoryTitleName() { return "途万钱包安全键盘"; }

FontRef QXWalletSecurityKeyboardConfig::accessoryTitleFont() {
    static const double sizes[] = {15, 14, 14, 11};
    return Font::systemFontOfSize(sizes[screenClass()]);
}

ColorRef QXWalletSecurityKeyboardConfig::accessoryTitleColor() {
    return Color::colorWithRedGreenBlueAlpha(0.2, 0.2, 0.2, 1);
}

double QXWalletSecurityKeyboardConfig::accessoryTitleWidth() {
    // Measured with the same font the label uses, because both the title and the logo frames
    // depend on this width.
    return TulvanWalletCommonUIConstant::stringSizeWithFontWithSizeWithString(
               accessoryTitleFont(), Size(FloatMax, FloatMax), accessoryTitleName())
        .width;
}

Rect QXWalletSecurityKeyboardConfig::accessoryTitleFrameWithAccessoryFrame(const Rect& frame) {
    const double titleWidth = accessoryTitleWidth();
    return Rect((frame.width() - titleWidth) / 2, 0, titleWidth, frame.height());
}

Rect QXWalletSecurityKeyboardConfig::accessoryLogoFrameWithAccessoryFrame(const Rect& frame) {
    const LogoSize s = kLogoSizes[screenClass()];
    const double titleLeft = (frame.width() - accessoryTitleWidth()) / 2;
    // For a 375 by 40 bar in class 1 and a title 105 wide, the title starts at 135, so the logo's
    // x is 135 - 14 - 7 = 114 and its y is (40 - 16) / 2 = 12.
    return Rect(titleLeft - s.w - s.gap, (frame.height() - s.h) / 2, s.w, s.h);
}

Rect QXWalletSecurityKeyboardConfig::accessoryArrFrameWithAccessoryFrame(const Rect& frame) {
    const Size s = kArrowSizes[screenClass()];
    // The same bar puts the 19 by 15 arrow at x 375 - 15 - 19 = 341 and y 12.5.
    return Rect(frame.width() - 15 - s.width, (frame.height() - s.height) / 2, s.width, s.height);
}

ColorRef QXWalletSecurityKeyboardConfig::accessoryBgColor() { return Color::colorWithRedGreenBlueAlpha(1, 1, 1, 1); }
ColorRef QXWalletSecurityKeyboardConfig::accessoryLineColor() { return CommonUI::colorWithStr("#d9d9d9"); }
ImageRef QXWalletSecurityKeyboardConfig::accessoryIconFirstImge() {
    return bundleImage("tulvan_wallet_result_right@3x");
}
ImageRef QXWalletSecurityKeyboardConfig::accessoryIconSecondImge() {
    return bundleImage("tulvan_wallet_securityKeyboard_lock@3x");
}
ImageRef QXWalletSecurityKeyboardConfig::accessoryArrImage() {
    return bundleImage("tulvan_wallet_securityKeyboard_shrink@3x");
}

}  // namespace qxw
