#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletMethodsOfPayItem;
class QXWTResultViewModel;
class QXWalletBindResult;

// What the password page is opened for (passwordType).
inline constexpr int32_t kQXWalletPasswordTypeCreate = 1;  // set a new password: entry and confirmation
inline constexpr int32_t kQXWalletPasswordTypeModify = 2;  // change the password: old, new, confirmation
inline constexpr int32_t kQXWalletPasswordTypeCheck = 3;   // one entry of the current password
inline constexpr int32_t kQXWalletPasswordTypeVerify = kQXWalletPasswordTypeCheck;

// Why the current password is asked for (verificationType).
inline constexpr int32_t kQXWalletPasswordVerificationIdentity = 0;
inline constexpr int32_t kQXWalletPasswordVerificationUnbindCard = 1;
inline constexpr int32_t kQXWalletPasswordVerificationAddCard = 2;
inline constexpr int32_t kQXWalletPasswordVerificationCompleteInfo = 3;
inline constexpr int32_t kQXWalletPasswordVerificationSaveSettings = 4;
inline constexpr int32_t kQXWalletPasswordVerificationPauseCodeService = 5;
inline constexpr int32_t kQXWalletPasswordVerificationRealName = 6;

// The steps of the password page (passwordViewStatus).
inline constexpr uint32_t kQXWalletPasswordStepCreateNew = 1;
inline constexpr uint32_t kQXWalletPasswordStepCreateConfirm = 2;
inline constexpr uint32_t kQXWalletPasswordStepModifyOld = 3;
inline constexpr uint32_t kQXWalletPasswordStepModifyNew = 4;
inline constexpr uint32_t kQXWalletPasswordStepModifyConfirm = 5;
inline constexpr uint32_t kQXWalletPasswordStepVerify = 6;

// Memory-cache keys of a pay made with the payment password and of the password-free choice.
inline constexpr const char* kQXWalletNeedPayPasswordKey = "need_pay_password";
inline constexpr const char* kQXWalletPassfreeDefaultSelectedStatusKey = "passfreeDefaultSelectedStatus";
inline constexpr const char* kQXWalletPassfreeActualSelectedStatusKey = "passfreeActualSelectedStatus";

// The state of one run of the password page and its requests: verify the password, check the
// old one and change it, reset a forgotten one (by SMS token or card elements), activate or bind
// a card with a new password, pay with a new password, and the real-name check. Each operation
// builds a fresh payload, hands it to one manager of the pay logic and calls its completion
// once. The typed digits are held as the page stores them and forgotten by clearSecrets.
class QXWalletPaymentPasswordViewModel : public px::Object {
    PX_CLASS("QXWalletPaymentPasswordViewModel")
    using ErrorCompletion = std::function<void(const px::ErrorRef& error)>;
    using BindCompletion = std::function<void(const px::Value& result, const px::ErrorRef& error)>;
    using PayCompletion =
        std::function<void(const std::shared_ptr<QXWTResultViewModel>& result, const px::ErrorRef& error)>;

    static std::shared_ptr<QXWalletPaymentPasswordViewModel> create();
    static void registerClass();
    virtual void init();

    int32_t orderInfoType() const { return orderInfoType_; }

    int32_t passwordType = 0;
    int32_t verificationType = 0;
    int32_t cardInfoType = 0;
    std::shared_ptr<QXWalletMethodsOfPayItem> payItem;
    bool isBindCardFindPassword = false;
    px::String vertifyCode;
    px::String sms_token;
    px::String firstPassword;
    px::String secondPassword;
    long passwordMismatchCount = 0;
    px::String sessKey;
    uint32_t passwordViewStatus = 0;
    px::Value postCVV2OverdueContent;
    px::String rediret_sp_succpage_remain_time;

    // Forgets the typed digits, the session key, the SMS code and token (the run ended).
    void clearSecrets();

    void verificationPasswordCheck(ErrorCompletion completion);
    void modifyPasswordFirstCheckOld(ErrorCompletion completion);
    void modifyPasswordRequest(ErrorCompletion completion);
    void beginUserInfoRequest(ErrorCompletion completion);
    void doFindPasswordBySMS(ErrorCompletion completion);
    void doFindPasswordByBindCard(ErrorCompletion completion);
    void doActiveComplete(ErrorCompletion completion);
    void doActiveBindCard(BindCompletion completion);
    // What the bind-card result page is opened with after a host's card was bound: the answer's
    // activity text and its toast ("icode" 0, "toastMsg", "showInfoItem").
    static px::Value bindCardResultPageInfo(const std::shared_ptr<QXWalletBindResult>& result);
    void doPasswordPayWithSecondPWDCheckResult(bool secondCheck, PayCompletion completion);
    void realNameAuthApple(ErrorCompletion completion);
    // NO only when the pay answer asked to go straight back to the merchant ("0").
    bool shouldToPaymentResultVCAfterDoPay() const;

    // The pay-password cache for a password the server has just accepted.
    static void cachePassword(const px::String& password);

protected:
    QXWalletPaymentPasswordViewModel() = default;

private:
    int32_t orderInfoType_ = 0;
};

using QXWalletPaymentPasswordViewModelRef = std::shared_ptr<QXWalletPaymentPasswordViewModel>;

}  // namespace qxw
