#pragma once
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Geometry.h>
#include <px/ui/Image.h>

namespace qxw {

// Sizes, fonts, colours and images of the secure number pad, by screen class (main screen
// height at least 736, exactly 667, exactly 568, anything else).
class QXWalletSecurityKeyboardConfig : public px::Object {
    PX_CLASS("QXWalletSecurityKeyboardConfig")
    static px::ui::Rect numberPadFrame();
    static px::ui::ColorRef numberPadBackgroundColor();
    static px::ui::ImageRef numberPadBackgroundImage() { return nullptr; }
    static px::ui::FontRef numberButtonFont();
    static px::ui::ColorRef numberButtonTextColor();
    static px::ui::ColorRef numberButtonBackgroundColor();
    static px::ui::ColorRef numberButtonHighlightedColor();
    static px::ui::ImageRef numberButtonNormalImage();
    static px::ui::ImageRef numberButtonHighlightedImage();
    static px::ui::FontRef functionButtonFont();
    static px::ui::ColorRef functionButtonTextColor();
    static px::ui::ColorRef functionButtonBackgroundColor();
    static px::ui::ColorRef normalFunctionButtonHighlightedColor();
    static px::ui::ImageRef normalFunctionButtonHighlightedImage();
    static px::ui::ImageRef normalFunctionButtonNormalImage() { return nullptr; }
    static px::ui::ImageRef clearFunctionButtonImage();
    static double clearImageWidth() { return 23; }
    static double clearImageHeight() { return 16; }

    // The title bar above the pad. W and H are the width and height of the frame passed in.
    static px::ui::Rect accessoryFrame();
    static px::String accessoryTitleName();
    static px::ui::FontRef accessoryTitleFont();
    static px::ui::ColorRef accessoryTitleColor();
    // The title's width in its font on one unbounded line.
    static double accessoryTitleWidth();
    // The centred title: ((W - title width) / 2, 0, title width, H).
    static px::ui::Rect accessoryTitleFrameWithAccessoryFrame(const px::ui::Rect& frame);
    // The logo, a few points left of the centred title, vertically centred.
    static px::ui::Rect accessoryLogoFrameWithAccessoryFrame(const px::ui::Rect& frame);
    // The shrink arrow, 15 points from the right, vertically centred.
    static px::ui::Rect accessoryArrFrameWithAccessoryFrame(const px::ui::Rect& frame);
    static px::ui::ColorRef accessoryBgColor();
    static px::ui::ColorRef accessoryLineColor();
    static px::ui::ImageRef accessoryIconFirstImge();
    static px::ui::ImageRef accessoryIconSecondImge();
    static px::ui::ImageRef accessoryArrImage();

    // The image file "<name>.png" of the resource bundle (nil when the bundle or file is missing).
    static px::ui::ImageRef bundleImage(const px::String& name);
    // 0: at least 736 points high, 1: 667, 2: 568, 3: anything else.
    static int screenClass();

protected:
    QXWalletSecurityKeyboardConfig() = default;
};

}  // namespace qxw
