#pragma once
#include <cstdint>
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>
#include <px/ui/Button.h>
#include <px/ui/TableView.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWTCashDeskViewModel.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewControllerDelegate.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeDelegate.h"
#include "safepay/UI/Views/Password/QXWalletPaymentPasswordView.h"

namespace qxw {

class QXWalletPayMoneyView;
class QXWalletPayResultInfo;
class QXWalletWithdrawInfo;

// Texts of the cash desk.
inline constexpr const char* kQXWalletCashDeskTitle = "途万钱包";
inline constexpr const char* kQXWalletCashDeskPasswordTitle = "请输入手机支付密码";
inline constexpr const char* kQXWalletCashDeskConfirmTitle = "确认支付";
inline constexpr const char* kQXWalletCashDeskFingerprintTitle = "指纹支付";
inline constexpr const char* kQXWalletCashDeskUsePasswordTitle = "使用密码支付";
inline constexpr const char* kQXWalletCashDeskPassFreeAgreementPath = "content/mywallet/h5/xemm_eptos.html";

// The cash desk: one page with the amount to pay, the pay method chosen for the user and either
// the six-digit password entry or a confirm button (with fingerprint pay when it is open). The
// user pays, changes the pay method on composite pay, pays by SMS code, recovers a forgotten
// password or leaves; the answers end on this page (alert, toast, prompt) or on the result page.
//
// Alerts carry their actions as click actions only: an alert the page dismisses in code (when it
// disappears) runs none of them, so moving away never cancels the pay. Main thread only, except
// the withdrawal request, which starts on a background queue.
class QXWalletCashDeskViewController : public QXWalletBaseViewController,
                                       public px::ui::TableViewDataSource,
                                       public px::ui::TableViewDelegateHeightForRow,
                                       public px::ui::TableViewDelegateDidSelectRow,
                                       public QXWalletPaymentPasswordViewDelegte_didStartEnterPassword,
                                       public QXWalletPaymentPasswordViewDelegte_didFinishedEnterPassword,
                                       public QXWalletPaymentPasswordViewDelegte_didClickedForgetPasswordButton,
                                       public QXWalletPaymentPasswordViewDelegte_didClickedOpenPassFreeButton,
                                       public QXWalletPaymentPasswordViewDelegte_didClickedOpenPassFreeAgreementText,
                                       public QXWalletCompositePayViewControllerDelegate,
                                       public QXWalletSMSVerificationCodeDelegate_changePaymentMethod,
                                       public QXWalletSMSVerificationCodeDelegate_fingerPayToPassPay {
    PX_CLASS("QXWalletCashDeskViewController")
    static std::shared_ptr<QXWalletCashDeskViewController> createWithViewModel(
        const std::shared_ptr<QXWTCashDeskViewModel>& viewModel);
    static void registerClass();
    virtual void initWithViewModel(const std::shared_ptr<QXWTCashDeskViewModel>& viewModel);
    ~QXWalletCashDeskViewController() override;

    std::shared_ptr<QXWTCashDeskViewModel> viewModel() const { return viewModel_; }
    px::ui::TableViewRef myTableView() const { return myTableView_; }
    std::shared_ptr<QXWalletPayMoneyView> payMoney() const { return payMoney_; }
    std::shared_ptr<QXWalletPaymentPasswordView> passView() const { return passView_; }
    px::ui::ButtonRef confirmButton() const { return confirmButton_; }
    px::ui::ButtonRef switchPasswordButton() const { return switchPasswordButton_; }
    px::ui::AlertViewRef alertView() const { return alertView_.lock(); }

    // ---- lifecycle ------------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void goBack(const px::Value& sender) override;
    void rightItemClick(const px::Value& sender) override;
    void actionSheetClickedButtonAtIndex(const px::ui::ActionSheetRef& sheet, long index) override;

    // ---- the page -------------------------------------------------------------------------------
    void headerMoneyView();
    void footPassView();
    void footButtonViewWithButtonTitle(const px::String& title);
    void upShowOpenPassFreeViewIsFirst(bool first);
    void updateDataLogic();
    void popKeyBoard();
    void dismissKeyBoard();
    // Forgets the typed digits, in the view model and in the password area.
    void clearTypedPassword();

    long tableViewNumberOfRowsInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::TableViewCellRef tableViewCellForRowAtIndexPath(const px::ui::TableViewRef& tv,
                                                            const px::ui::IndexPath& ip) override;
    double tableViewHeightForRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;
    void tableViewDidSelectRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;

    // ---- password entry -------------------------------------------------------------------------
    void didStartEnterPassword(const px::ObjectRef& sender) override;
    void didFinishedEnterPassword(const px::String& password) override;
    void didClickedForgetPasswordButton(const px::ObjectRef& button) override;
    void didClickedOpenPassFreeButton(const px::ObjectRef& sender) override;
    void didClickedOpenPassFreeAgreementText(const px::String& text) override;
    void didPasswordInputFinished(const px::String&) {}

    // ---- starting a pay -------------------------------------------------------------------------
    void nextClick(const px::Value& sender);
    void doPay(const px::Value& sender);
    void doPasswordPayRequest();
    void doFingerprintPay();
    void fingerPayToPassPay() override;
    void enterCompositePayVC();
    void enterVcodeVCWithIsSMSPay(bool smsPay);
    void verificationPasswordPort();
    void passwordVerSuccessed();
    void compositePayViewControllerSelectMethods(const std::shared_ptr<QXWalletCompositePayViewController>& controller,
                                                 const std::shared_ptr<QXWalletMethodsOfPayItem>& methods) override;
    void changePaymentMethod() override;

    // ---- pay outcomes ---------------------------------------------------------------------------
    void paySuccessWithResutPayInfo(const std::shared_ptr<QXWalletPayResultInfo>& result, const px::ObjectRef& payInfo);
    void gotoResultVCWithCodeReturnMsgResultInfoPayInfo(int32_t code, const px::String& returnMsg,
                                                        const std::shared_ptr<QXWalletPayResultInfo>& result,
                                                        const px::ObjectRef& payInfo);
    void payFailWithResultInfo(const std::shared_ptr<QXWalletPayResultInfo>& result);
    void passwordCheckFailedWithError(const px::ErrorRef& error);
    void doWithdraw();
    void afterdoWithdrawRequestWithResult(const px::ErrorRef& error, const std::shared_ptr<QXWalletWithdrawInfo>& info);
    void showErrAlertPopKeyboardWithMsg(const px::String& message);
    void showBeOverdueNeedCompleteInfo(const px::String& title, const px::Value& errContent);
    void forgetPasswordHiddenWithMessage(bool hidden, const px::String& message);
    void leaveWithAlert(bool ask);
    void leaveCashDeskWithIsShowInfo(bool ignored);

protected:
    QXWalletCashDeskViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWalletCashDeskViewController> me() { return self<QXWalletCashDeskViewController>(); }
    px::ui::ViewRef hudHost();
    void showBlockingHUD();
    void hideHUDs();
    static void showNetworkToast();
    // Disables a button sender for half a second.
    void lockButton(const px::Value& sender);
    void forgotPassword();
    // Logs out through the user-info manager and cancels the pay.
    void exitAccount();
    void refreshPassFreeRow();
    // An alert with no title, its buttons' actions as a click action only; `keep` makes it the
    // page's kept alert (dismissed when the page disappears).
    px::ui::AlertViewRef showAlert(const px::String& title, const px::String& message, const px::String& cancel,
                                   const std::vector<px::String>& others,
                                   std::function<void(QXWalletCashDeskViewController&, long)> action, bool keep);
    // The password alerts open 0.33 s after the keypad went down.
    void showAlertLater(const px::String& message, const px::String& cancel, const px::String& other);

    std::shared_ptr<QXWTCashDeskViewModel> viewModel_;
    px::ui::TableViewRef myTableView_;
    std::shared_ptr<QXWalletPayMoneyView> payMoney_;
    std::shared_ptr<QXWalletPaymentPasswordView> passView_;
    px::ui::ViewRef buttonFooter_;
    px::ui::ButtonRef confirmButton_;
    px::ui::ButtonRef switchPasswordButton_;
    std::weak_ptr<px::ui::AlertView> alertView_;
};

}  // namespace qxw
