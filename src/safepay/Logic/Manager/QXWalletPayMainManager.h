#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/NavigationController.h>
#include <px/ui/ViewController.h>

#include <qxwallet/QXWalletPayResult.h>

#include "foundation/Utils/Service/QXWalletTrackerMessages.h"
#include "commonui/UI/Controllers/WebVC/QXWalletWebViewControllerDelegate.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewControllerDelegate.h"
#include "safepay/UI/Controllers/SchemePay/QXConfirmPayDelegate.h"
#include "safepay/UI/Controllers/SchemePay/QXWalletMiniStartpageViewControllerDelegate.h"

namespace qxw {

class PayPostInfoItem;
class QXConfirmPayViewController;
class QXWalletBScanCBigAmoutItem;
class QXWalletBScanCSmallAmoutItem;
class QXWalletCardInfo;
class QXWalletCashDeskViewController;
class QXWalletCompositePayViewController;
class QXWalletMethodsOfPayItem;
class QXWalletMiscItem;
class QXWalletMiniStartpageViewController;
class QXWalletOrderInfo;
class QXWalletOriginalAoumtItem;
class QXWalletPaymentPasswordViewController;
class QXWalletSMSVerificationCodeViewController;
class QXWalletUserInfo;
class QXWalletUserResultInfo;
class SpItem;
class UserConsumptionInfoItem;

// Values of intoType: how the wallet was entered.
inline constexpr int32_t kQXWalletIntoTypePay = 0;
inline constexpr int32_t kQXWalletIntoTypeCashier = 2;       // the order string carries cashier_type
inline constexpr int32_t kQXWalletIntoTypeRecharge = 3;      // a balance recharge
inline constexpr int32_t kQXWalletIntoTypeHostCashDesk = 4;  // the cash desk keeps its own pay type
inline constexpr int32_t kQXWalletIntoTypeQuietFailure = 7;  // a failed pay is not reported to the host
inline constexpr int32_t kQXWalletIntoTypeBindCard = 8;
inline constexpr int32_t kQXWalletIntoTypeVerifyCard = 9;

// Memory-cache entries the manager keeps for the pages of a pay.
inline constexpr const char* kQXWalletPageTransIdKey = "dim_page_trans_id";
inline constexpr const char* kQXWalletPageSpNoKey = "dim_page_sp_no";
inline constexpr const char* kQXWalletPageOrderNoKey = "dim_page_order_no";
inline constexpr const char* kQXWalletPageTypeKey = "pageType";
inline constexpr const char* kQXWalletPageTypeCashier = "cashier";

// The pay result dictionary and the notifications the manager observes.
inline constexpr const char* kQXWalletPayLocalCodeKey = "Key_QXWalletPay_Observer_Msg_Pay_Local_Code";
inline constexpr const char* kQXWalletPayDoNotDismissOrPopKey = "Key_QXWalletPay_DoNot_DissmissOrPop";
inline constexpr int32_t kQXWalletPayCodeCancelled = 2;
inline constexpr const char* kQXWalletPayFailedNotification = "QXWalletPay_Observer_Msg_Pay_Failed";
inline constexpr const char* kQXWalletWithdrawCodeNotification = "Key_QXWalletPay_Observer_Msg_Withdraw_Code";
inline constexpr const char* kQXWalletBindCardNoPasswordSuccessedNotification =
    "QXWalletPay_Observer_Msg_BindCard_NoPassword_Successed";
inline constexpr const char* kQXWalletBindCardNoPasswordFailedNotification =
    "QXWalletPay_Observer_Msg_BindCard_NoPassword_Failed";
inline constexpr const char* kQXWalletResetPasswordSuccessedNotification =
    "QXWalletPay_Observer_Reset_Password_Successed";
inline constexpr const char* kQXWalletResetPasswordFailedNotification = "QXWalletPay_Observer_Reset_Password_Failed";
inline constexpr const char* kQXWalletSetPasswordWithPCPasswordAndPaySuccessedNotification =
    "QXWalletPay_Observer_Msg_SetPasswordWithPCPasswordAndPay_Successed";
inline constexpr const char* kQXWalletSetPasswordWithPCPasswordSuccessedNotification =
    "QXWalletPay_Observer_Msg_SetPasswordWithPCPassword_Successed";
inline constexpr const char* kQXWalletVerificationCompleteNotification = "VerificationCompleteNotif";

// The coordinator of every payment flow, one per launch: it takes the host's orders, holds the
// state of the running pay, opens the pay screens and reports the results to the host.
class QXWalletPayMainManager : public px::Object,
                               public QXWalletPaymentPasswordViewControllerDelegate,
                               public QXConfirmPayDelegate,
                               public QXWalletMiniStartpageViewControllerDelegate,
                               public QXWalletWebViewControllerDelegate_goBackFromWebViewController {
    PX_CLASS("QXWalletPayMainManager")
    using BindResultBlock = std::function<void(const px::ErrorRef&, const px::Value&)>;
    using VerifyCardElementBlock = std::function<void(int, const px::Value&)>;
    using PasswordBlock = std::function<void(const px::String&)>;
    using BoolBlock = std::function<void(bool)>;
    using ResultBlock = std::function<void(const px::Value&)>;

    static std::shared_ptr<QXWalletPayMainManager> create();
    // The launch's manager.
    static std::shared_ptr<QXWalletPayMainManager> getInstance();
    static void registerClass();

    // ---- pay state --------------------------------------------------------------------------
    px::ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const px::ObjectRef& d) { delegate_ = d; }
    // The weak root; during a scheme pay, a confirm page on top of the root's navigation stack.
    px::ui::ViewControllerRef sdkRootController() const;
    void setSdkRootController(const px::ui::ViewControllerRef& root) { sdkRootController_ = root; }
    px::ObjectRef emBeddedDelegate() const { return emBeddedDelegate_.lock(); }
    void setEmBeddedDelegate(const px::ObjectRef& d) { emBeddedDelegate_ = d; }
    px::ObjectRef tokenDelegate() const { return tokenDelegate_.lock(); }
    void setTokenDelegate(const px::ObjectRef& d) { tokenDelegate_ = d; }
    px::ObjectRef navDelegate() const { return navDelegate_.lock(); }
    void setNavDelegate(const px::ObjectRef& d) { navDelegate_ = d; }

    const px::String& money() const { return money_; }
    // Also hands the amount to QXWalletPaySDKPublic.
    void setMoney(const px::String& money);

    std::shared_ptr<QXWalletOrderInfo> orderInfo;
    px::String orderInfoEncode;  // the order string as received; survives resetData
    px::String deposit_amount;
    px::Dictionary postInfoDic;
    std::shared_ptr<PayPostInfoItem> payPostInfoItem;
    std::shared_ptr<SpItem> spItem;
    std::shared_ptr<UserConsumptionInfoItem> consumptionItem;
    std::shared_ptr<QXWalletOriginalAoumtItem> orgAoumtItem;
    std::shared_ptr<QXWalletMiscItem> miscItem;
    px::String promotionText;
    // The payment password the password page returned; held only until the request that
    // needs it is built, and cleared by resetData, cancel and leaving.
    px::String verifiedPayPassword;
    int32_t intoType = kQXWalletIntoTypePay;
    int32_t requestType = 0;
    bool isDoPay = false;
    bool bindWithoutPay = false;
    bool isSchemePaying = false;
    bool previousNavigationBarHidden = false;
    bool isExternalSetPassword = false;
    bool externalVerPassword = false;
    bool bscNeedCallback = false;
    bool leaveQXWalletPaySDKAnimate = false;
    bool isTransferToAccount = false;
    bool isTulvanAccount = false;
    px::ObjectRef originAppUserInfo;  // the scheme-pay users and app of the entry layer
    px::ObjectRef currentSchemeUserInfo;
    px::ObjectRef originAppInfo;
    px::ui::ViewControllerRef forgetParentVC;
    BindResultBlock externBindResultBlock;
    VerifyCardElementBlock verifyCardElementBlock;
    std::shared_ptr<QXWalletPaymentPasswordViewController> passwordVC;
    std::shared_ptr<QXWalletMiniStartpageViewController> startpage;  // the scheme-pay start page
    std::shared_ptr<QXWalletCashDeskViewController> cashDeskVC;
    std::shared_ptr<QXWalletCompositePayViewController> compositePayVC;

    // ---- state operations -----------------------------------------------------------------------
    // Clears the state of the running pay (see the source for what survives).
    void resetData();
    // A new pay-method choice from the state and the current user info.
    std::shared_ptr<QXWalletMethodsOfPayItem> getPayItem();
    void showProgressWithAnimated(bool animated);
    void hideProgressWithAnimated(bool animated);
    // YES when the user has switched fingerprint pay on for this device (asked of the fingerprint
    // settings class "QXWalletFPSettingUtil" through the class registry; NO while it is absent).
    bool isSupportFingerprintPay();
    bool isHaveAvailableCard();
    bool hasSavingCard();
    // The current user's cards without the credit cards (a new array).
    std::shared_ptr<px::MutableArray> deleteCreditCard();
    // Sends enterTrackerPayEvent to the tracker service when there is one.
    void trackerPayEventMark();
    // Marks the pages of this flow as cashier pages.
    void cashierPageMark();
    // Makes the delegate the root when there is no root and the delegate is a screen.
    void ensureRootController();

    // ---- order intake and routing ---------------------------------------------------------------
    bool qxWalletPayMainEnterWithOrderInfo(const px::String& orderInfo);
    bool qxWalletPayMainEnterWithPreOrderInfoUserResultInfo(const px::String& orderInfo,
                                                            const std::shared_ptr<QXWalletUserResultInfo>& info);
    bool qxWalletPayWithOrderInfo(const px::String& orderInfo);
    void miniStartPageDopay() override;
    // The user-info answer of a pay entry: stores it and routes, or ends the pay.
    void afterUserInfoRequest(const std::shared_ptr<QXWalletUserResultInfo>& result);
    void payEntranceLogic(const px::ui::ViewControllerRef& root);
    bool needCashDesk();
    bool needCompositePay();
    bool payLogicNeedAddCard();
    void cardListOrAddCardLogic(const px::ui::ViewControllerRef& root);
    void cardListOrAddCard(const px::ui::ViewControllerRef& root);
    void createCashDeskWithRootVC(const std::shared_ptr<QXWalletMethodsOfPayItem>& item,
                                  const px::ui::ViewControllerRef& root);
    void createCompositePay(const px::ui::ViewControllerRef& root);
    void createCardListVC(const px::ui::ViewControllerRef& root);
    void addCardAndPayWithMethodsOfPayItemWithRootVC(const std::shared_ptr<QXWalletMethodsOfPayItem>& item,
                                                     const px::ui::ViewControllerRef& root);
    void showConfirmViewControllerIfNeed();
    px::Array confirmOrderInfos();

    // ---- card, password, recharge and B-scan-C flows ---------------------------------------
    void doBindCardWithBlock(const px::Value& params, BindResultBlock block);
    void doVerifyCardElementWithBlock(const px::Value& params, VerifyCardElementBlock block);
    void addCard();
    void addcardWithRootVC(const px::ui::ViewControllerRef& root);
    void checkPasswordWithPasswordTypeBlockWithRootVC(int verificationType, PasswordBlock block,
                                                      const px::ui::ViewControllerRef& root);
    void checkPasswordWithRootVC(PasswordBlock block, const px::ui::ViewControllerRef& root);
    void addCardPayFromVCWithPayItem(const px::ui::ViewControllerRef& vc,
                                     const std::shared_ptr<QXWalletMethodsOfPayItem>& item);
    void completePayWithVCWithCardInfoWithPayItem(const px::ui::ViewControllerRef& vc,
                                                  const std::shared_ptr<QXWalletCardInfo>& card,
                                                  const std::shared_ptr<QXWalletMethodsOfPayItem>& item);
    void activeCompleteWithVCCardInfo(const px::ui::ViewControllerRef& vc,
                                      const std::shared_ptr<QXWalletCardInfo>& card);
    void enterCardInfoUpdateVCPayPwdNeedCompleteWithPayItemExtendParamWithRootVC(
        const std::shared_ptr<QXWalletCardInfo>& card, const px::String& payPwd, const px::Value& needComplete,
        const std::shared_ptr<QXWalletMethodsOfPayItem>& item, const px::Value& extendParam,
        const px::ui::ViewControllerRef& root);
    bool getWithoutPayWithBindCard(int cardRequestType, const std::shared_ptr<QXWalletCardInfo>& card);
    void fetchOnceUserInfoWithHUDViewBlock(const px::ui::ViewRef& view, BoolBlock block);
    void forgotPasswordWithVC(const px::ui::ViewControllerRef& vc);
    void forgotPasswordWithVCWithRootVC(const px::ui::ViewControllerRef& vc, const px::ui::ViewControllerRef& root);
    void externalSetMobilePayPasswordWithRootVC(const px::ui::ViewControllerRef& root);
    void externalVerPasswordWithRootVCVerificationTypeBlock(const px::ui::ViewControllerRef& root, int verificationType,
                                                            PasswordBlock block);
    void externalModifyPasswordWithRootVCBlock(const px::ui::ViewControllerRef& root, BoolBlock block);
    void qxWalletRechargeEnterWithOrderInfo(const px::String& amountInYuan);
    bool qxWalletBSCPayMainEnterWithBigAmountItem(const std::shared_ptr<QXWalletBScanCBigAmoutItem>& item);
    bool qxWalletBSCPayMainEnterSuccessWithSmallAmountItem(const std::shared_ptr<QXWalletBScanCSmallAmoutItem>& item);
    void externalEnterPaymentResultVCWithRootVCResultTypePayDesc(const px::ui::ViewControllerRef& root, int resultType,
                                                                 const px::String& payDesc);
    void externalEnterSMSVerificationVcodeVCWithRootVCTokenTransdDiRecvCardNumRecvPhoneNumberWithBlock(
        const px::ui::ViewControllerRef& root, const px::String& token, const px::String& transdDi,
        const px::String& recvCardNum, const px::String& recvPhoneNumber, ResultBlock block);
    void getSMSWithCardInfoWithTokenWithBlockWithRootVC(const std::shared_ptr<QXWalletCardInfo>& card,
                                                        const px::String& token, ResultBlock block,
                                                        const px::ui::ViewControllerRef& root);
    void showMobileRechargeResultViewControllerWithPayDescChargeTypeOrderNo(const px::String& payDesc, int chargeType,
                                                                            const px::String& orderNo);

    // ---- results, notifications and host callbacks -----------------------------------------
    void cancelDoPay(const px::Value& data);
    void orderErrorHandle(const std::shared_ptr<QXWalletUserResultInfo>& info);
    void confirmPayViewControllerUserAgree(const px::Value& sender) override;
    void confirmPayViewControllerUserCancel(const px::Value& sender) override;
    void goBackFromPasswordVC() override;
    void goBackFromWebViewController() override;
    void goBackFromPayIntoDetailVC();
    void goBackFromPayBindCardVC();
    // Handlers of the observed notifications. `data` is the notification's object (a result
    // dictionary for the pay results); fromNotification says whether it came as a notification.
    void QXWalletPayMySuccessed(const px::Value& data);
    void QXWalletPayMyFailed(const px::Value& data, bool fromNotification = false);
    void QXWalletPayWithdrawComplete();
    void QXWalletPayMyBindCardSuccessed(const px::Value& data);
    void QXWalletPayMyBindCardFailed(const px::Value& data);
    void QXWalletPayMyResetPasswordSuccessed(const px::Value& data);
    void QXWalletPayMyResetPasswordFailed(const px::Value& data);
    void QXWalletPaySetPasswordWithPCPasswordAndPay();
    void QXWalletPaySetPasswordWithPCPassword();
    void rePayOrderInfo(const px::Value& data);
    void leaveQXWalletPaySDKWithSDKRootController(const px::ui::ViewControllerRef& root);
    void leaveQXWalletPaySDKWithSDKRootControllerWithData(const px::ui::ViewControllerRef& root, const px::Value& data);
    // Drops what the pay's screens kept of the typed password: the verified password, the
    // cached digest and seed, the password-free choices and the cash desk's digits. Run when
    // the pay leaves the SDK's screens and when the host takes them away.
    void forgetTypedSecrets();
    void closeCashier();
    void cancelViewControllerTODoor();
    void resetNavigationBarHiddenWhenSchemePay();
    void fixBugsBscnScreenHightlightWhenExitSDK();
    void fixBugsCloseCashierAPayWebView();
    void pushWalletViewController(const px::ui::ViewControllerRef& vc);
    void pushWalletViewControllerWithRootVC(const px::ui::ViewControllerRef& vc, const px::ui::ViewControllerRef& root);
    void popWalletViewControllerWithAnimated(const px::ui::ViewControllerRef& vc, bool animated);
    std::shared_ptr<px::ui::NavigationController> configedRootNavigationControllerWithController(
        const px::ui::ViewControllerRef& vc);
    void showResultViewControllerWithVMWithRootVC(const px::ObjectRef& viewModel,
                                                  const px::ui::ViewControllerRef& root);
    void qxWalletShowPayResultViewControllerWithRootVC(const px::Value& obj, const px::ui::ViewControllerRef& root);

protected:
    QXWalletPayMainManager() = default;
    virtual void init();

private:
    // Observes the flow-ending notifications (once, when the manager is made).
    void registerObservers();
    // Splits an order string and fills the order with it (also sets intoType for a cashier type).
    void fillOrderInfoFromOrderString(const std::shared_ptr<QXWalletOrderInfo>& order, const px::String& orderString);
    // Sends the user-info request of a pay entry (on the main queue, after the entry returned).
    void startUserInfoRequest(const std::shared_ptr<QXWalletOrderInfo>& order);
    // Pushes the account web page an answer asks for (100035, 100036); NO for any other answer.
    bool pushAccountPageIfAsked(const std::shared_ptr<QXWalletUserResultInfo>& result, bool goToPay);
    using UserInfoCompletion = std::function<void(const std::shared_ptr<QXWalletUserResultInfo>&)>;
    static std::shared_ptr<QXWalletUserInfo> currentUser();
    static bool userHasPassword();
    static bool userHasBoundCards(const std::shared_ptr<QXWalletUserInfo>& user);
    static px::ui::ViewRef viewOf(const px::ui::ViewControllerRef& vc);
    // The user info once: at once when there is one, else fetched under the plain HUD of `view`.
    // `done` gets the failed answer, or nil on success.
    static void fetchUserInfoOnce(const px::ui::ViewRef& view, UserInfoCompletion done);
    using CardFlowStep = std::function<void(QXWalletPayMainManager&, const std::shared_ptr<QXWalletUserResultInfo>&)>;
    // The user-info answer of the bind and verify flows: the HUD goes, then success, the account
    // page asked for, or the failure.
    UserInfoCompletion cardFlowCompletion(CardFlowStep succeeded, CardFlowStep failed);
    void openPasswordPage(int32_t passwordType, int verificationType, const px::ui::ViewControllerRef& root);
    // The find-password flow; `hostEntry` says the host started it, so a failed fetch of the
    // user info reaches the host's delegate.
    void findPasswordWithVC(const px::ui::ViewControllerRef& vc, bool hostEntry);
    void openCardInfoUpdate(const px::Dictionary& args);
    std::shared_ptr<QXWalletSMSVerificationCodeViewController> makeSMSPage(
        const px::String& token, const std::shared_ptr<QXWalletCardInfo>& selectedCard, int32_t kind,
        ResultBlock block);
    // Opens the web cashier at that address.
    void openWebCashier(const px::String& url);
    // The fingerprint rule of the cash desk: a fingerprint payer needs no password.
    void applyFingerprintPayRule();
    // A centred toast with the text, or the network text when it is missing or empty.
    static void showCenterToast(const px::String& text, const char* fallback = "网络不给力，请稍后重试");
    // The result dictionary of a failed pay (code, and the result text with statecode 2, the
    // order number and an empty notify); `cancelled` writes the cancel form of the text.
    std::shared_ptr<px::MutableDictionary> payResultDictionary(int32_t code, bool cancelled = false);

    // Where the progress HUD goes; nil when there is nowhere.
    px::ui::ViewRef progressHostView() const;

    std::weak_ptr<px::Object> delegate_;
    std::weak_ptr<px::ui::ViewController> sdkRootController_;
    std::weak_ptr<px::Object> emBeddedDelegate_;
    std::weak_ptr<px::Object> tokenDelegate_;
    std::weak_ptr<px::Object> navDelegate_;
    px::String money_;
};

using QXWalletPayMainManagerRef = std::shared_ptr<QXWalletPayMainManager>;

}  // namespace qxw
