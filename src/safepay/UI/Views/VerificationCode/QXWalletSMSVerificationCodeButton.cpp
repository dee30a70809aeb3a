/*
 * Repaints the border after each change of the highlighted or enabled flag. Creation does not
 * paint it, so whoever makes the button sets the first border colour.
 */
#include "safepay/UI/Views/VerificationCode/QXWalletSMSVerificationCodeButton.h"

#include <px/ui/Make.h>

#include "commonui/Utils/UIColor+CommonUI.h"

namespace qxw {

std::shared_ptr<QXWalletSMSVerificationCodeButton> QXWalletSMSVerificationCodeButton::create() {
    auto b = px::ui::make<QXWalletSMSVerificationCodeButton>();
    b->initWithFrame(px::ui::Rect());
    return b;
}

void QXWalletSMSVerificationCodeButton::registerClass() {
    px::rt::ClassBuilder<QXWalletSMSVerificationCodeButton>("UIButton").registerClass();
}

void QXWalletSMSVerificationCodeButton::setHighlighted(bool highlighted) {
    // The base setter goes first, because updateBorder reads the state that it changes.
    px::ui::Button::setHighlighted(highlighted);
    updateBorder();
}

void QXWalletSMSVerificationCodeButton::setEnabled(bool enabled) {
    px::ui::Button::setEnabled(enabled);
    updateBorder();
}

void QXWalletSMSVerificationCodeButton::updateBorder() {
    // The comparisons are exact: a combination of state flags matches no branch, and the border
    // keeps its last colour.
    const unsigned state = this->state();
    if (state == px::ui::ControlStateNormal) {
        layer()->setBorderColor(CommonUI::colorWithRGB(0xE94643));
    } else if (state == px::ui::ControlStateHighlighted) {
        layer()->setBorderColor(CommonUI::colorWithRGB(0xF4B2B1));
    } else if (state == px::ui::ControlStateDisabled) {
        layer()->setBorderColor(CommonUI::colorWithRGB(0x9F9F9F));
    }
}

}  // namespace qxw
