/*
 * Makes the wallet's confirm button: the first maker works out a frame from the screen's width and
 * hands it to the second, which does all the styling and returns the button.
 */
#include "commonui/Utils/UIButton+CommonUI.h"

#include <cmath>
#include <px/ui/Screen.h>

#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw::CommonUI {

using namespace px::ui;

ButtonRef createCommonButtonFrame(const Rect& frame) {
    float w = static_cast<float>(Screen::mainScreen()->bounds().width());
    // On a 375-point screen, 375 / 320 x 44 is 51.56, so the button is 52 high and 345 wide.
    float h = std::ceil(w / 320.0f * 44.0f);
    return createCommonButtonMutalbleFrame(Rect(15, frame.origin.y, w - 30, h));
}

ButtonRef createCommonButtonMutalbleFrame(const Rect& frame) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(frame);
    button->setTitleColorForState(Color::whiteColor(), ControlStateNormal);
    button->setTitleColorForState(Color::whiteColor(), ControlStateHighlighted);
    button->setTitleColorForState(colorWithStr("ec6d6b"), ControlStateDisabled);
    button->setTitleForState("确定", ControlStateNormal);
    button->titleLabel()->setFont(Font::boldSystemFontOfSize(16));
    auto background = qxw_bundleImageNamed(px::String("tulvan_wallet_new_common_button@3x"));
    // Fixed 24-point caps keep the corners from distorting when the picture widens; the check
    // skips this when no picture was found.
    if (background) background = background->stretchableImageWithLeftCapWidthTopCapHeight(24, 24);
    button->setBackgroundImageForState(background, ControlStateNormal);
    button->setBackgroundImageForState(background, ControlStateDisabled);
    return button;
}

}  // namespace qxw::CommonUI
