#pragma once
#include <cstdint>
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/Label.h>
#include <px/ui/TextField.h>
#include <px/ui/View.h>

#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeboardTextField.h"
#include "safepay/UI/Views/openAgreement/QXWalletOpenAgreementView.h"

namespace qxw {

class QXWalletPaymentPasswordView;

// What the password entry tells its owner; each message is sent only when the owner answers it.
class QXWalletPaymentPasswordViewDelegte_didStartEnterPassword {
public:
    virtual ~QXWalletPaymentPasswordViewDelegte_didStartEnterPassword() = default;
    virtual void didStartEnterPassword(const px::ObjectRef& sender) = 0;
};
class QXWalletPaymentPasswordViewDelegte_didFinishedEnterPassword {
public:
    virtual ~QXWalletPaymentPasswordViewDelegte_didFinishedEnterPassword() = default;
    virtual void didFinishedEnterPassword(const px::String& password) = 0;
};
class QXWalletPaymentPasswordViewDelegte_didClickedForgetPasswordButton {
public:
    virtual ~QXWalletPaymentPasswordViewDelegte_didClickedForgetPasswordButton() = default;
    virtual void didClickedForgetPasswordButton(const px::ObjectRef& button) = 0;
};
class QXWalletPaymentPasswordViewDelegte_didClickedOpenPassFreeButton {
public:
    virtual ~QXWalletPaymentPasswordViewDelegte_didClickedOpenPassFreeButton() = default;
    virtual void didClickedOpenPassFreeButton(const px::ObjectRef& sender) = 0;
};
class QXWalletPaymentPasswordViewDelegte_didClickedOpenPassFreeAgreementText {
public:
    virtual ~QXWalletPaymentPasswordViewDelegte_didClickedOpenPassFreeAgreementText() = default;
    virtual void didClickedOpenPassFreeAgreementText(const px::String& text) = 0;
};

inline constexpr uint32_t kQXWalletPaymentPasswordViewStyleNormal = 0;
inline constexpr uint32_t kQXWalletPaymentPasswordViewStyleSmall = 1;
inline constexpr long kQXWalletPaymentPasswordDotTag = 1111;        // dots 1111 to 1116
inline constexpr long kQXWalletPaymentPasswordSeparatorTag = 1200;  // separators 1201 to 1205

// One digit's black dot in the password strip.
class QXWalletPaymentPasswordItemView : public px::ui::View {
    PX_CLASS("QXWalletPaymentPasswordItemView")
    static std::shared_ptr<QXWalletPaymentPasswordItemView> create();
    static void registerClass();
    void initWithFrame(const px::ui::Rect& frame) override;
    void drawRect(const px::ui::Rect& rect) override;

protected:
    QXWalletPaymentPasswordItemView() = default;
    friend struct px::ui::UiAccess;
};

// The six-digit payment password entry: a title, a strip of six boxes showing a dot per typed
// digit, and under it the wrong-password prompt or the password-free row on the left and the
// forget-password button on the right. The digits are typed on the secure number pad of an
// almost invisible field over the strip; the password exists only as that field's text (at most
// six digits) and is never shown or logged.
class QXWalletPaymentPasswordView : public px::ui::View,
                                    public px::ui::TextFieldDelegateShouldChangeCharacters,
                                    public QXWalletOpenAgreementViewDelegate_didClickedOpenButton,
                                    public QXWalletOpenAgreementViewDelegate_didClickedAgreementText {
    PX_CLASS("QXWalletPaymentPasswordView")
    static std::shared_ptr<QXWalletPaymentPasswordView> createWithFrame(const px::ui::Rect& frame);
    static void registerClass();
    void initWithFrame(const px::ui::Rect& frame) override;
    void layoutSubviews() override;

    px::ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }
    uint32_t viewStyle() const { return viewStyle_; }
    void setStyle(uint32_t style);
    static double viewHeightWithStyleSmall();

    void setTitle(const px::String& title);
    void setWrongPasswordPromptText(const px::String& text);
    void setWrongPasswordPromptLabelHidden(bool hidden);
    void setForgetPasswordButtonHidden(bool hidden);
    void setOpenPassfreeText(const px::String& text);
    void setOpenPassFreeViewHidden(bool hidden);
    void setOpenPassfreeButtonChecked(bool checked);
    bool getOpenPassFreeButtonChecked() const;
    void setKeyBordTopViewHidden(bool hidden);
    void popKeyBoard();
    void dismissKeyBoard();
    void clearPassword();
    void itemShowCount(uint64_t count);

    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    px::ui::ViewRef passwordItemsBackgroundView() const { return passwordItemsBackgroundView_; }
    std::shared_ptr<QXWalletSecurityKeboardTextField> textFiled() const { return textFiled_; }
    std::shared_ptr<QXWalletOpenAgreementView> openPassFreeView() const { return openPassFreeView_; }
    px::ui::LabelRef wrongPasswordPromptLabel() const { return wrongPasswordPromptLabel_; }
    px::ui::ButtonRef forgetPasswordButton() const { return forgetPasswordButton_; }

    bool textFieldShouldChangeCharactersInRangeReplacementString(const px::ui::TextFieldRef& tf, px::Range range,
                                                                 const px::String& string) override;
    void didClickedOpenButton(const px::ObjectRef& sender) override;
    void didClickedAgreementText(const px::String& text) override;
    void forgetPasswordButtonAction(const px::ObjectRef& sender);

protected:
    QXWalletPaymentPasswordView() = default;
    friend struct px::ui::UiAccess;

private:
    void applyStyleValues();
    void popAnimationAt(long index);

    std::weak_ptr<px::Object> delegate_;
    uint32_t viewStyle_ = kQXWalletPaymentPasswordViewStyleNormal;
    px::ui::LabelRef titleLabel_;
    px::ui::ViewRef passwordItemsBackgroundView_;
    std::shared_ptr<QXWalletSecurityKeboardTextField> textFiled_;
    std::shared_ptr<QXWalletOpenAgreementView> openPassFreeView_;
    px::ui::LabelRef wrongPasswordPromptLabel_;
    px::ui::ButtonRef forgetPasswordButton_;
    double titleLabelFontSize_ = 16;
    double titleLabelHeight_ = 19;
    double titleLabelTopMargin_ = 72;
    double passwordItemsViewTopMargin_ = 107;
};

}  // namespace qxw
