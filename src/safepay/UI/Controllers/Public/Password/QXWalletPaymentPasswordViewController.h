#pragma once
#include <functional>
#include <memory>
#include <px/base/Error.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewControllerDelegate.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewModel.h"
#include "safepay/UI/Views/Password/QXWalletPaymentPasswordView.h"

namespace qxw {

class QXWalletProgressBarView;

// Alert tags of the password page.
inline constexpr long kQXWalletPasswordErrorAlertTag = 23457;
inline constexpr long kQXWalletPasswordSamePasswordAlertTag = 23458;
inline constexpr long kQXWalletPasswordLockAlertTag = 23459;
inline constexpr long kQXWalletPasswordContinuePayAlertTag = 23460;

// The payment password page: one to three six-digit entries on the secure pad, cross-fading one
// into the next, for every password operation (verify, change, set a new one at the end of a
// card flow or of the real-name flow). The view model holds the run's state and sends the
// requests; the page runs the steps, shows prompts, alerts and the progress indicator, and hands
// the outcome on. Nothing typed is kept once the page has left the UI stack.
class QXWalletPaymentPasswordViewController
    : public QXWalletBaseViewController,
      public px::ui::AlertViewDelegateDidDismiss,
      public QXWalletPaymentPasswordViewDelegte_didStartEnterPassword,
      public QXWalletPaymentPasswordViewDelegte_didFinishedEnterPassword,
      public QXWalletPaymentPasswordViewDelegte_didClickedForgetPasswordButton,
      public QXWalletPaymentPasswordViewDelegte_didClickedOpenPassFreeButton,
      public QXWalletPaymentPasswordViewDelegte_didClickedOpenPassFreeAgreementText {
    PX_CLASS("QXWalletPaymentPasswordViewController")
    using CheckPasswordBlock = std::function<void(const px::String&)>;
    using ModifyPasswordBlock = std::function<void(bool)>;
    using RealNameCheckBlock = std::function<void(bool)>;

    static std::shared_ptr<QXWalletPaymentPasswordViewController> createWithVM(
        const std::shared_ptr<QXWalletPaymentPasswordViewModel>& viewModel);
    static void registerClass();
    virtual void initWithVM(const std::shared_ptr<QXWalletPaymentPasswordViewModel>& viewModel);

    std::shared_ptr<QXWalletPaymentPasswordViewModel> viewModel() const { return viewModel_; }
    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<px::Object>& d) { delegate_ = d; }

    CheckPasswordBlock checkPasswordBlock;
    ModifyPasswordBlock modifyPasswordBlock;
    RealNameCheckBlock realNameCheckBlock;

    std::shared_ptr<QXWalletProgressBarView> progressBarView() const { return progressBarView_; }
    std::shared_ptr<QXWalletPaymentPasswordView> firstPasswordView() const { return firstPasswordView_; }
    std::shared_ptr<QXWalletPaymentPasswordView> secondPasswordView() const { return secondPasswordView_; }
    std::shared_ptr<QXWalletPaymentPasswordView> thirdPasswordView() const { return thirdPasswordView_; }
    // The page of the current step.
    std::shared_ptr<QXWalletPaymentPasswordView> currentPasswordView() const;

    // Hands the verified password on (the page keeps no copy of it); nil does nothing.
    void finishWithPassword(const px::String& password);
    // Reports a changed password.
    void finishModify(bool changed);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The entry pages' messages.
    void didStartEnterPassword(const px::ObjectRef& sender) override;
    void didFinishedEnterPassword(const px::String& password) override;
    void didClickedForgetPasswordButton(const px::ObjectRef& button) override;
    void didClickedOpenPassFreeButton(const px::ObjectRef& sender) override;
    void didClickedOpenPassFreeAgreementText(const px::String& text) override;
    void alertViewDidDismissWithButtonIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;

protected:
    QXWalletPaymentPasswordViewController() = default;
    friend struct px::ui::UiAccess;

private:
    void enterStep(uint32_t step);
    std::shared_ptr<QXWalletPaymentPasswordView> makePage();
    void crossFade(const std::shared_ptr<QXWalletPaymentPasswordView>& from,
                   const std::shared_ptr<QXWalletPaymentPasswordView>& to, std::function<void()> then);
    void compareConfirmation();
    void restartNewPasswordStep();
    void restartModifyFromOld();
    void verifyRequest();
    void checkOldRequest();
    // Runs one of the model's password checks behind the progress HUD; a refusal goes to
    // verifyFailed, a pass to `passed`.
    void checkPasswordRequest(
        void (QXWalletPaymentPasswordViewModel::*check)(QXWalletPaymentPasswordViewModel::ErrorCompletion),
        std::function<void(QXWalletPaymentPasswordViewController&)> passed);
    // The "same as the old password" alert, shown once the keyboard has gone.
    void showSamePasswordAlertLater(const px::String& text);
    void changeRequest();
    void createdPasswordAction();
    void realNameCheck(bool fromVerify);
    void createdPasswordFailed(const px::ErrorRef& error, const std::shared_ptr<QXWalletPaymentPasswordView>& page,
                               bool resetByCard);
    void verifyFailed(const px::ErrorRef& error);
    void showWrongPrompt(const std::shared_ptr<QXWalletPaymentPasswordView>& page, const px::String& text);
    void hidePromptOfCurrentPage(bool setUpPassFree);
    void setUpPassFreeRow();
    void forgetPasswordAction();
    void showProgress();
    void hideProgress();
    void showNetworkToast();
    void showAlert(const px::String& message, long tag, const px::String& cancel,
                   const std::vector<px::String>& others);
    px::ui::ViewRef hudHost();

    std::shared_ptr<QXWalletPaymentPasswordViewModel> viewModel_;
    std::weak_ptr<px::Object> delegate_;
    std::shared_ptr<QXWalletProgressBarView> progressBarView_;
    std::shared_ptr<QXWalletPaymentPasswordView> firstPasswordView_, secondPasswordView_, thirdPasswordView_;
};

}  // namespace qxw
