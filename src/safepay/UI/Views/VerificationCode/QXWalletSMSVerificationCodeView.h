#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/Label.h>
#include <px/ui/TextField.h>
#include <px/ui/View.h>

#include "safepay/UI/Views/VerificationCode/QXWalletSMSVerificationCodeButton.h"

namespace qxw {

// The content of the SMS code page: the pay-by-code prompt (hidden until the page shows it), the
// "sent to" prompt, the phone number, the code box with its label and field, the resend button
// beside it, the complete button and the cannot-receive link. It only builds, styles and places
// these; the page fills in the texts, states and targets.
class QXWalletSMSVerificationCodeView : public px::ui::View {
    PX_CLASS("QXWalletSMSVerificationCodeView")
    static std::shared_ptr<QXWalletSMSVerificationCodeView> createWithFrame(const px::ui::Rect& frame);
    static void registerClass();
    void initWithFrame(const px::ui::Rect& frame) override;
    void layoutSubviews() override;

    px::ui::LabelRef vcodePayPromptLabel() const { return vcodePayPromptLabel_; }
    px::ui::LabelRef promptLabel() const { return promptLabel_; }
    px::ui::LabelRef phoneNumberLabel() const { return phoneNumberLabel_; }
    px::ui::LabelRef verificationCodeLabel() const { return verificationCodeLabel_; }
    std::shared_ptr<QXWalletSMSVerificationCodeButton> resendButton() const { return resendButton_; }
    px::ui::ButtonRef completeButton() const { return completeButton_; }
    px::ui::ButtonRef verificationCodeCannotReceiveButton() const { return cannotReceiveButton_; }
    px::ui::TextFieldRef verificationCodeField() const { return verificationCodeField_; }
    // The new field must already be inside the code box.
    void setVerificationCodeField(const px::ui::TextFieldRef& field) {
        verificationCodeField_ = field;
        setNeedsLayout();
    }
    px::ui::ViewRef verificationView() const { return verificationView_; }

protected:
    QXWalletSMSVerificationCodeView() = default;
    friend struct px::ui::UiAccess;

private:
    void createSubviews();
    void createVcodePayPromptLabel();
    void createPromptLabel();
    void createPhoneNumberLabel();
    void createVerificationView();
    void createResendButton();
    void createCompleteButton();
    void createCannotReceiveVerificationCodeButton();

    px::ui::LabelRef vcodePayPromptLabel_, promptLabel_, phoneNumberLabel_, verificationCodeLabel_;
    std::shared_ptr<QXWalletSMSVerificationCodeButton> resendButton_;
    px::ui::ButtonRef completeButton_, cannotReceiveButton_;
    px::ui::TextFieldRef verificationCodeField_;
    px::ui::ViewRef verificationView_;
};

}  // namespace qxw
