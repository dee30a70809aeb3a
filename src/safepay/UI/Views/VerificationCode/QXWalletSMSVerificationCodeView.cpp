/*
 * Builds the parts of the SMS code page once, in initWithFrame, and gives them their frames in
 * layoutSubviews. The parts are created without a size, so nothing has a place until the first
 * layout. Each row is placed from the bottom edge of the one above it, which makes the order of
 * the lines in layoutSubviews matter. Most heights and gaps grow with the screen's width through
 * s, while the side margins are fixed at 15.
 */
#include "safepay/UI/Views/VerificationCode/QXWalletSMSVerificationCodeView.h"

#include <cmath>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/UI/Views/QXWalletTextField/QXWalletTextField.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

ColorRef darkText() { return CommonUI::colorWithRGB(0x111111); }
ColorRef greyText() { return CommonUI::colorWithRGB(0xAAAAAA); }
ColorRef greyBorder() { return CommonUI::colorWithRGB(0x9F9F9F); }

double screenWidth() { return Screen::mainScreen()->bounds().size.width; }
double screenHeight() { return Screen::mainScreen()->bounds().size.height; }
// A length scaled to the screen's width, rounded up in single precision.
double s(double k) { return std::ceil(static_cast<float>(k) * static_cast<float>(screenWidth()) / 320.0f); }

LabelRef label(const String& text, double size, const ColorRef& colour) {
    auto l = Label::create();
    l->setBackgroundColor(Color::clearColor());
    l->setFont(Font::systemFontOfSize(size));
    l->setTextColor(colour);
    l->setTextAlignment(TextAlignment::Center);
    // A nil text leaves the label without one, as for the phone number, which is filled in later.
    if (!text.isNil()) l->setText(text);
    return l;
}

}  // namespace

std::shared_ptr<QXWalletSMSVerificationCodeView> QXWalletSMSVerificationCodeView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletSMSVerificationCodeView>();
    v->initWithFrame(frame);
    return v;
}

void QXWalletSMSVerificationCodeView::registerClass() {
    px::rt::ClassBuilder<QXWalletSMSVerificationCodeView>("UIView").registerClass();
}

void QXWalletSMSVerificationCodeView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    createSubviews();
}

void QXWalletSMSVerificationCodeView::createSubviews() {
    createVcodePayPromptLabel();
    createPromptLabel();
    createPhoneNumberLabel();
    createVerificationView();
    createResendButton();
    createCompleteButton();
    createCannotReceiveVerificationCodeButton();
}

void QXWalletSMSVerificationCodeView::createVcodePayPromptLabel() {
    vcodePayPromptLabel_ = label("密码输入错误，您可以通过短信验证码进行支付", 12, greyText());
    // Hidden, yet still laid out: the rows below keep their places when it is shown.
    vcodePayPromptLabel_->setHidden(true);
    addSubview(vcodePayPromptLabel_);
}

void QXWalletSMSVerificationCodeView::createPromptLabel() {
    promptLabel_ = label("已发送短信验证码到手机", 12, greyText());
    addSubview(promptLabel_);
}

void QXWalletSMSVerificationCodeView::createPhoneNumberLabel() {
    // The font grows like the row that holds it: at a width of 375 both this size and s(24) come
    // to 29.
    phoneNumberLabel_ = label(String(), std::ceil(screenWidth() * 24 / 320), darkText());
    addSubview(phoneNumberLabel_);
}

void QXWalletSMSVerificationCodeView::createVerificationView() {
    verificationView_ = View::create();
    verificationView_->layer()->setBorderWidth(0.5);
    verificationView_->layer()->setBorderColor(greyBorder());
    verificationView_->layer()->setCornerRadius(5);
    // Cuts the label and the field off at the rounded corners.
    verificationView_->setClipsToBounds(true);
    addSubview(verificationView_);

    verificationCodeLabel_ = label("验证码", 15, darkText());
    verificationView_->addSubview(verificationCodeLabel_);

    // Kept in a local of its own type first, because the member has the plain text field type and
    // the menu setting is made on the QXWalletTextField.
    auto field = QXWalletTextField::create();
    field->setBackgroundColor(Color::clearColor());
    field->setTextColor(darkText());
    field->setFont(Font::systemFontOfSize(15));
    field->setPlaceholder("请输入验证码");
    field->setClearButtonMode(TextFieldViewMode::Never);
    field->setTextFieldMenuVisible(true);
    verificationCodeField_ = field;
    verificationView_->addSubview(field);
}

void QXWalletSMSVerificationCodeView::createResendButton() {
    resendButton_ = QXWalletSMSVerificationCodeButton::create();
    resendButton_->titleLabel()->setFont(Font::systemFontOfSize(13));
    resendButton_->layer()->setBorderWidth(0.5);
    // The starting border is grey; the button changes it by itself at its next highlighted or
    // enabled change.
    resendButton_->layer()->setBorderColor(greyBorder());
    resendButton_->layer()->setCornerRadius(5);
    resendButton_->setClipsToBounds(true);
    resendButton_->setTitleColorForState(CommonUI::colorWithRGB(0xE94643), ControlStateNormal);
    resendButton_->setTitleColorForState(greyText(), ControlStateDisabled);
    resendButton_->setTitleColorForState(CommonUI::colorWithRGB(0xF4B2B1), ControlStateHighlighted);
    addSubview(resendButton_);
}

void QXWalletSMSVerificationCodeView::createCompleteButton() {
    // The empty frame is replaced in layoutSubviews.
    completeButton_ = CommonUI::createCommonButtonFrame(Rect());
    addSubview(completeButton_);
}

void QXWalletSMSVerificationCodeView::createCannotReceiveVerificationCodeButton() {
    cannotReceiveButton_ = Button::buttonWithType(ButtonType::Custom);
    cannotReceiveButton_->setTitleForState("收不到验证码？", ControlStateNormal);
    cannotReceiveButton_->setTitleColorForState(CommonUI::colorWithRGB(0x0A55BC), ControlStateNormal);
    cannotReceiveButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    cannotReceiveButton_->titleLabel()->setFont(Font::systemFontOfSize(12));
    addSubview(cannotReceiveButton_);
}

void QXWalletSMSVerificationCodeView::layoutSubviews() {
    View::layoutSubviews();
    const double W = screenWidth();
    const double H = screenHeight();
    const double own = bounds().size.width;
    // The code box gets 9/14 and the resend button 5/14 of the width left after two margins of 15
    // and a gap of 10. At 320 that is 180 and 100: the box covers 15 to 195 and the button 205 to
    // 305.
    const double B = (W - 30 - 10) * 9 / 14;
    const bool ios7 = QXWalletUIStackManager::systemVersionAtLeast(7.0);

    vcodePayPromptLabel_->setFrame(Rect(0, s(9), own, s(15)));
    promptLabel_->setFrame(Rect(0, vcodePayPromptLabel_->frame().maxY() + s(4), own, s(15)));
    // From here on widths come from the screen, not from the view, so the page fits only a view as
    // wide as the screen.
    phoneNumberLabel_->setFrame(Rect(0, promptLabel_->frame().maxY() + s(10), W, s(24)));
    const double rowY = phoneNumberLabel_->frame().maxY() + s(13);
    verificationView_->setFrame(Rect(15, rowY, B, s(44)));
    // The label and field shares add up to the whole box in both cases: with B at 180 they are 70
    // and 110 from system version 7, and 60 and 120 before it.
    const double labelWidth = ios7 ? B * 7 / 18 : B / 3;
    verificationCodeLabel_->setFrame(Rect(0, 0, labelWidth, s(44)));
    // The field can be replaced from outside, even by null, so it alone is checked. Its frame is
    // in the code box's coordinates, centred in the box's height.
    if (verificationCodeField_) {
        verificationCodeField_->setFrame(
            Rect(verificationCodeLabel_->frame().maxX(), (s(44) - s(20)) / 2, ios7 ? B * 11 / 18 : B * 2 / 3, s(20)));
    }
    resendButton_->setFrame(Rect(B + 25, rowY, (W - 40) * 5 / 14, s(44)));
    // Screens shorter than 568 get smaller gaps. At a width of 320 the box ends at 134, so the
    // button starts at 142 on a short screen and at 149 on others.
    completeButton_->setFrame(Rect(15, verificationView_->frame().maxY() + (H < 568 ? 8 : 15), W - 30, s(44)));
    // The link is only as wide as its title, so the empty space beside it does not react to taps.
    // The font size measured here must match the one set when the button is created.
    const double linkWidth = TulvanWalletCommonUIConstant::getTextWidthFont(cannotReceiveButton_->currentTitle(),
                                                                            Font::systemFontOfSize(12));
    cannotReceiveButton_->setFrame(Rect(15, completeButton_->frame().maxY() + (H < 568 ? 4 : 10), linkWidth, s(15)));
}

}  // namespace qxw
