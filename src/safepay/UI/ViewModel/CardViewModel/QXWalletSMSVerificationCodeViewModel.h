#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>
#include <px/ui/ViewController.h>

#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "safepay/UI/ViewModel/QXWalletPayBaseViewModel.h"

namespace qxw {

class QXWalletCardInfo;
class QXWalletMethodsOfPayItem;
class QXWalletPayResultInfo;

// Why the SMS code page is shown (verifyicationVCIntoType).
inline constexpr int32_t kQXWalletSMSIntoTypeCardList = 0;  // a bound card chosen in the card list
inline constexpr int32_t kQXWalletSMSIntoTypeCashDesk = 1;  // the cash desk pays by SMS code
inline constexpr int32_t kQXWalletSMSIntoTypeCardForm = 2;  // the card form checked the card (it sends)
inline constexpr int32_t kQXWalletSMSIntoTypeHostCard = 3;  // the host asks an SMS code for a card
inline constexpr int32_t kQXWalletSMSIntoTypeHostPage = 4;  // the code of a transfer to a receiving card
inline constexpr int32_t kQXWalletSMSIntoTypeRealName = 5;  // the real-name flow checks the user by SMS

// Kinds of the errors the view model hands the page (the error's code; its domain is the text).
inline constexpr long kQXWalletSMSErrorHandled = 0;  // the view model showed its own alert
inline constexpr long kQXWalletSMSErrorNetwork = 1;  // no network: a toast was shown
inline constexpr long kQXWalletSMSErrorServer = 2;   // the server refused: the page shows the text

// Tags of the view model's pay alerts.
inline constexpr long kQXWalletSMSAlertOverdue = 12346;
inline constexpr long kQXWalletSMSAlertOriginalPrice = 12347;
inline constexpr long kQXWalletSMSAlertBalanceNotEnough = 12348;

// The text a step without a usable answer ends with.
inline constexpr const char* kQXWalletSMSGenericFailureText = "操作失败，请稍后重试";

// What the view model asks of its page; each message is sent only when the page answers it.
class QXWalletSMSVerificationCodeViewModelDelegate_changePaymentMethod {
public:
    virtual ~QXWalletSMSVerificationCodeViewModelDelegate_changePaymentMethod() = default;
    virtual void changePaymentMethod() = 0;
};
class QXWalletSMSVerificationCodeViewModelDelegate_updatePaymentButton {
public:
    virtual ~QXWalletSMSVerificationCodeViewModelDelegate_updatePaymentButton() = default;
    virtual void updatePaymentButton() = 0;
};
class QXWalletSMSVerificationCodeViewModelDelegate_reSendVcode {
public:
    virtual ~QXWalletSMSVerificationCodeViewModelDelegate_reSendVcode() = default;
    virtual void reSendVcode() = 0;
};
class QXWalletSMSVerificationCodeViewModelDelegate_doPopKeyBoard {
public:
    virtual ~QXWalletSMSVerificationCodeViewModelDelegate_doPopKeyBoard() = default;
    virtual void doPopKeyBoard() = 0;
};
class QXWalletSMSVerificationCodeViewModelDelegate_fingerPayToPassPay {
public:
    virtual ~QXWalletSMSVerificationCodeViewModelDelegate_fingerPayToPassPay() = default;
    virtual void fingerPayToPassPay() = 0;
};

// The SMS code page's logic: it asks the server to send the code for the flow that opened the
// page, checks the typed code and finishes that flow (bind or activate the card, pay with it,
// hand the code to the host, go on to the password page, the real-name check). Every failure
// reaches the page as an error whose domain is the text and whose code is the kind above.
//
// Main thread only. The typed code and the payment password (mobilePwd) are held only for the
// step that needs them; clearSecrets forgets them when the page leaves.
class QXWalletSMSVerificationCodeViewModel : public QXWalletPayBaseViewModel,
                                             public px::ui::AlertViewDelegateDidDismiss {
    PX_CLASS("QXWalletSMSVerificationCodeViewModel")
    // (error or nil, BOOL): for a send, whether the view model sent the code itself; for the
    // complete button, whether the step succeeded.
    using Completion = std::function<void(const px::ErrorRef& error, bool flag)>;
    using UnBindCardBlock = std::function<void(const px::Value&)>;
    using RealNameCheckBlock = std::function<void(bool)>;

    static std::shared_ptr<QXWalletSMSVerificationCodeViewModel> create();
    static void registerClass();
    virtual void init();

    // ---- configuration (openers and the page) ---------------------------------------------------
    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<px::Object>& d) { delegate_ = d; }

    int32_t verifyicationVCIntoType = 0;
    int32_t cardInfoType = 0;
    px::String sms_token;
    int64_t sms_length = 0;
    int64_t sms_type = 1;
    px::String send_sms_phone;
    UnBindCardBlock unBindCardBlock;
    RealNameCheckBlock realNameCheckBlock;
    bool use_vcode_to_pay = false;
    px::String mobilePwd;  // the payment password typed before this step; never logged
    std::shared_ptr<QXWalletMethodsOfPayItem> payItem;
    px::String vertifyCode;  // the typed code
    bool firstInNeedSendSMS = false;
    px::Dictionary extendParam;
    px::String recv_card_num;
    px::String trans_di;
    px::Value postCVV2OverdueContent;

    void setVertifyCode(const px::String& code) { vertifyCode = code; }
    // Forgets the typed code and the payment password (the page left).
    void clearSecrets();

    // ---- what the page shows ----------------------------------------------------------------------
    px::String getPhoneNumber() const;
    px::String getButtonTitle() const;
    virtual bool isHasPayPassword() const;
    bool needPopToParentView() const { return verifyicationVCIntoType == kQXWalletSMSIntoTypeCardList; }
    virtual px::ErrorRef getErrorWithErrorType(const px::String& message, long kind) const;

    // ---- sending the code ---------------------------------------------------------------------
    void reloadVerifyicationCodeIsFirstReload(Completion completion, bool first);

    // ---- using the code -----------------------------------------------------------------------------
    virtual void clickCompeletButtonWithVC(Completion completion, const px::ui::ViewControllerRef& vc);

    // ---- the pay alerts and their follow-ups ------------------------------------------------------
    void showBeOverdueAlert(const px::String& message);
    void showOriginalpricePayAlert(const px::String& message);
    void showBalanceNotEnoughAlert(const px::String& message);
    void alertViewDidDismissWithButtonIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;
    void popKeyBoard();
    void continueOtherWayPayment();
    void continueOrigPayment();
    void continuePayment();

    // ---- the steps of the complete button -----------------------------------------------------------
    void realNameVerifyWithVC(Completion completion, const px::ui::ViewControllerRef& vc);
    void doFindPasswordCheckCodeWithVC(Completion completion, const px::ui::ViewControllerRef& vc);
    void verifiedCodeCheckRequestWithVC(Completion completion, const px::ui::ViewControllerRef& vc);
    void completeHandleWithVC(Completion completion, const px::ui::ViewControllerRef& vc);
    void doBindCardRequest(Completion completion);
    void doActiveCompleteRequest(Completion completion);
    void doPasswordPayRequestSyncWithVC(Completion completion, const px::ui::ViewControllerRef& vc);
    void passwordPaySuccessedWithVC(const std::shared_ptr<QXWalletPayResultInfo>& result,
                                    const px::ui::ViewControllerRef& vc);
    void enterPasswordVC(const px::ui::ViewControllerRef& vc);
    void fingerprintInfoIsExist();

    // The selected card of the pay item (nil when none).
    std::shared_ptr<QXWalletCardInfo> selectedCard() const;

    // A completion that runs at most once.
    static Completion once(Completion completion);
    // The network toast (centred; the no-network text for an empty one), for `ms` milliseconds
    // when given.
    static void showNetworkToast(const px::String& text = px::String(), long ms = 0);

protected:
    QXWalletSMSVerificationCodeViewModel() = default;

private:
    void cardCheckSend(Completion completion);
    void findPasswordSend(Completion completion);
    void hostCardSend(Completion completion);
    void transferSend(Completion completion);
    void realNameSend(Completion completion);
    void showAlert(const px::String& message, long tag, const px::String& cancel, const px::String& other);

    std::weak_ptr<px::Object> delegate_;
};

using QXWalletSMSVerificationCodeViewModelRef = std::shared_ptr<QXWalletSMSVerificationCodeViewModel>;

}  // namespace qxw
