#pragma once
#include <cstdint>
#include <memory>
#include <px/dispatch/Timer.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>
#include <px/ui/TextField.h>

#include "commonui/UI/Controllers/PopVC/QXWalletCommonPopViewController.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeDelegate.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"
#include "safepay/UI/Views/VerificationCode/QXWalletSMSVerificationCodeView.h"

namespace qxw {

class QXWalletProgressBarView;

inline constexpr const char* kQXWalletSMSPageTitle = "验证手机号";
inline constexpr uint64_t kQXWalletSMSCountdownSeconds = 60;
inline constexpr long kQXWalletSMSClearButtonTag = 10090;

// The SMS code page: shows the masked phone number, counts 60 seconds down before a new code may
// be asked, takes the code and hands it to its view model, and shows the view model's failures.
// Its view model does everything that talks to the server (the card form sends the resends of
// its own flow). The countdown timer holds the page weakly and stops when the page leaves the UI
// stack; the typed code is not kept past the page.
class QXWalletSMSVerificationCodeViewController
    : public QXWalletBaseViewController,
      public px::ui::TextFieldDelegateShouldChangeCharacters,
      public px::ui::TextFieldDelegateShouldClear,
      public px::ui::TextFieldDelegateDidBeginEditing,
      public px::ui::TextFieldDelegateDidEndEditing,
      public px::ui::AlertViewDelegateDidDismiss,
      public QXWalletCommonPopDelegate,
      public QXWalletSMSVerificationCodeViewModelDelegate_changePaymentMethod,
      public QXWalletSMSVerificationCodeViewModelDelegate_updatePaymentButton,
      public QXWalletSMSVerificationCodeViewModelDelegate_reSendVcode,
      public QXWalletSMSVerificationCodeViewModelDelegate_fingerPayToPassPay {
    PX_CLASS("QXWalletSMSVerificationCodeViewController")
    static std::shared_ptr<QXWalletSMSVerificationCodeViewController> create();
    static void registerClass();
    void init() override;
    ~QXWalletSMSVerificationCodeViewController() override;

    std::shared_ptr<QXWalletSMSVerificationCodeViewModel> verficationCodeViewModel() const { return viewModel_; }
    // Does not make the page the new view model's delegate.
    void setVerficationCodeViewModel(const std::shared_ptr<QXWalletSMSVerificationCodeViewModel>& vm) {
        viewModel_ = vm;
    }
    px::ObjectRef delegate() const { return delegate_; }
    void setDelegate(const px::ObjectRef& d) { delegate_ = d; }
    std::shared_ptr<QXWalletSMSVerificationCodeView> mainView() const { return mainView_; }
    std::shared_ptr<QXWalletProgressBarView> progressBar() const { return progressBar_; }
    uint64_t currentCountdownSeconds() const { return currentCountdownSeconds_; }
    px::dispatch::TimerRef timer() const { return timer_; }
    bool isFirstIn() const { return isFirstIn_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void goBack(const px::Value& sender) override;
    void btnSetUserInteractionEnabled(const px::Value& sender) override;

    void popKeyBoard();
    void dismissKeyBoard();
    void showProgressHUDWithAnimated(bool animated);
    void hideProgressHUDWithAnimated(bool animated);
    void showErrorAlert(const px::String& text);
    void getVerifiedCodeWithIsFirst(bool first);
    void getVerifiedCodeResult(int result);
    void startTimer();
    void stopTimer();
    void canSendVeriCodeCountdown();
    void setResendButtonTitle();
    void setKeyboardType();
    void setViewStatus();

    // Button actions.
    void clickResendButton(const px::ObjectRef& sender);
    void clickCompleteButton(const px::ObjectRef& sender);
    void clickCannotReceiveButton(const px::ObjectRef& sender);
    void clickClearCellBtn(const px::ObjectRef& sender);

    // The code field.
    bool textFieldShouldChangeCharactersInRangeReplacementString(const px::ui::TextFieldRef& tf, px::Range range,
                                                                 const px::String& string) override;
    bool textFieldShouldClear(const px::ui::TextFieldRef& tf) override;
    void textFieldDidBeginEditing(const px::ui::TextFieldRef& tf) override;
    void textFieldDidEndEditing(const px::ui::TextFieldRef& tf) override;
    void textFieldTextDidChangeNotif(const px::ui::TextFieldRef& sender);
    void textChanged(const px::ui::TextFieldRef& field);

    void alertViewDidDismissWithButtonIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;
    void dismissQXWalletCommonPopViewController(const std::shared_ptr<QXWalletCommonPopViewController>& pop) override;

    // The view model's requests.
    void changePaymentMethod() override;
    void updatePaymentButton() override;
    void reSendVcode() override;
    void fingerPayToPassPay() override;

protected:
    QXWalletSMSVerificationCodeViewController() = default;
    friend struct px::ui::UiAccess;

private:
    // The clean-up once the page has left the UI stack for good.
    void leftTheUIStack();
    void createSubviews();
    void addButtonTarget();
    void lockButton(const px::ObjectRef& sender);
    void setCompleteButtonTitles();
    uint64_t longestCode() const;
    px::ui::ViewRef hudHost();

    std::shared_ptr<QXWalletSMSVerificationCodeViewModel> viewModel_;
    px::ObjectRef delegate_;
    std::shared_ptr<QXWalletSMSVerificationCodeView> mainView_;
    std::shared_ptr<QXWalletProgressBarView> progressBar_;
    uint64_t currentCountdownSeconds_ = kQXWalletSMSCountdownSeconds;
    px::dispatch::TimerRef timer_;
    bool isFirstIn_ = true;
    px::ObjectRef textObserver_;
    px::ui::ButtonRef clearButton_;
    std::weak_ptr<QXWalletCommonPopViewController> popup_;
};

}  // namespace qxw
