#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <px/base/Data.h>
#include <px/base/Date.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/dispatch/OperationQueue.h>
#include <px/net/URLRequest.h>

#include "accountlib/Models/KIRULoginModel.h"
#include "accountlib/NativeLogin/KIRULoginManagerDelegate.h"

namespace qxw {

class KIRUHTTPClient;

// The account library's native login manager: talks to the account server directly (no page)
// for password login, relogin, dynamic-password login and the registrations. One per process
// (`sharedManager`); flows start on the main thread and every callback, delegate call and state
// change after a reply happens on the main queue. Errors it makes carry the message as their
// domain and a numeric code.
class KIRULoginManager : public px::Object {
public:
    using Success = std::function<void(const px::Value&)>;
    using Failure = std::function<void(const px::ErrorRef&)>;
    using DictionarySuccess = std::function<void(const px::Value&)>;  // a dictionary, or nil
    using DataSuccess = std::function<void(const px::Data&)>;
    using ModelSuccess = std::function<void(const KIRULoginModelRef&)>;
    // A captcha image (a px::ui::Image) or nil.
    using CaptchaCompletion = std::function<void(const px::Value&)>;
    // The dynamic-password request's failure: the captcha image it fetched (or nil), the error.
    using CaptchaFailure = std::function<void(const px::Value& image, const px::ErrorRef&)>;

    // Made once per launch by `sharedManager` (the one-operation queue, account type 0).
    static std::shared_ptr<KIRULoginManager> create();
    static std::shared_ptr<KIRULoginManager> sharedManager();

    // ---- State.
    std::shared_ptr<KIRULoginManagerDelegate> loginDelegate() const { return loginDelegate_.lock(); }
    void setLoginDelegate(const std::shared_ptr<KIRULoginManagerDelegate>& d) { loginDelegate_ = d; }
    const std::function<void()>& switchToNativeInterfaceForLoginBlock() const { return switchBlock_; }
    void setSwitchToNativeInterfaceForLoginBlock(std::function<void()> b) { switchBlock_ = std::move(b); }
    int64_t accountType() const { return accountType_; }
    void setAccountType(int64_t v) { accountType_ = v; }
    bool enableNoPwdRegister() const { return enableNoPwdRegister_; }
    void setEnableNoPwdRegister(bool v) { enableNoPwdRegister_ = v; }
    bool shouldResetAccountType() const { return shouldResetAccountType_; }
    void setShouldResetAccountType(bool v) { shouldResetAccountType_ = v; }
    const px::String& captchaStr() const { return captchaStr_; }
    void setCaptchaStr(const px::String& v) { captchaStr_ = v; }
    const px::String& captchaSign() const { return captchaSign_; }
    void setCaptchaSign(const px::String& v) { captchaSign_ = v; }
    uint64_t retriedTimes() const { return retriedTimes_; }
    void setRetriedTimes(uint64_t v) { retriedTimes_ = v; }
    const px::String& username() const { return username_; }
    void setUsername(const px::String& v) {
        username_ = v;
        credentialsOwner_ = nullptr;
    }
    const px::String& password() const { return password_; }
    void setPassword(const px::String& v) {
        password_ = v;
        credentialsOwner_ = nullptr;
    }
    const px::Date& startCheckingDate() const { return startCheckingDate_; }
    void setStartCheckingDate(const px::Date& v) { startCheckingDate_ = v; }
    double upwardRegisterTimeout() const { return upwardRegisterTimeout_; }
    void setUpwardRegisterTimeout(double v) { upwardRegisterTimeout_ = v; }
    const px::String& upwardRegisterSMS() const { return upwardRegisterSMS_; }
    void setUpwardRegisterSMS(const px::String& v) { upwardRegisterSMS_ = v; }
    const Success& upwardRegisterSucceedBlock() const { return upwardRegisterSucceedBlock_; }
    void setUpwardRegisterSucceedBlock(Success b) { upwardRegisterSucceedBlock_ = std::move(b); }
    const Failure& upwardRegisterFailedBlock() const { return upwardRegisterFailedBlock_; }
    void setUpwardRegisterFailedBlock(Failure b) { upwardRegisterFailedBlock_ = std::move(b); }
    const px::dispatch::OperationQueueRef& enhancedLoginQueue() const;

    // ---- Request layer (results on the main queue).
    // Signs and POSTs; the reply parsed as JSON when it is a dictionary, else nil.
    void postWithInterfaceParamsSuccessFailure(const px::String& url, const px::Value& params,
                                               DictionarySuccess success, Failure failure);
    // Unsigned; the raw reply bytes.
    void getWithInterfaceParamsSuccessFailure(const px::String& url, const px::Value& params, DataSuccess success,
                                              Failure failure);
    void postPathParametersSuccessFailure(const px::String& path, const px::Value& params, DataSuccess success,
                                          Failure failure);
    void getPathParametersSuccessFailure(const px::String& path, const px::Value& params, DataSuccess success,
                                         Failure failure);
    px::net::URLRequestRef requestWithMethodPathParameters(const px::String& method, const px::String& path,
                                                           const px::Value& params) const;
    static px::String stringEncodedWith(const px::Value& params);
    static px::Data dataEncodedWith(const px::Value& params);
    // The text to sign (keys ascending, "key=value&" each, then "sign_key=" and the app key).
    static px::String genSig(const px::Value& params);
    static void addBaseParamsWithInterface(px::Dictionary& params, const px::String& interface);
    // The parameters of a password login; nil when the encrypted field cannot be built.
    px::Value configureLoginParamsWithUsernamePasswordCaptcha(const px::String& username, const px::String& password,
                                                              const px::String& captcha);
    // The encrypted fields of a request (`userinfo`, `crypttype`, `cert_id`); nil when the
    // encryption gives nothing.
    static px::Value encryptedUserInfo(const px::Dictionary& fields);
    // The reply's encrypted `userinfo` as a dictionary, or nil.
    static px::Value parseUserInfo(const px::Value& reply);
    static px::String trim4JSON(const px::String& text);
    static px::ErrorRef handleConnectionError(const px::ErrorRef& error);
    static void sendLogForCertExpiredWithConnectionErrorUnderlyingErrorCode(const px::ErrorRef& error,
                                                                            long underlyingErrorCode);

    // ---- Outcomes.
    bool handleLoginSucceedInfoSuccess(const px::Value& info, const ModelSuccess& success);
    bool handleLoginSucceedInfoForDelegate(const px::Value& info);
    // The shared retry rule: NO while the request may be sent again, YES when it gave up (and
    // reported the error, or -704 without one).
    bool handleLoginFailure(const Failure& failure) { return handleLoginFailureError(failure, nullptr); }
    bool handleLoginFailureError(const Failure& failure, const px::ErrorRef& error);
    bool handleLoginFailureForDelegateWithError(const px::ErrorRef& error);
    void resetLoginAdditionParams();
    void saveLoginActionInfo(const px::Value& info);
    static px::String stringByReplaceHostForURLString(const px::String& url) { return url; }
    static px::String generateUUID();
    void cancenlAllRequest();

    // ---- Flows.
    // Password login reporting to the delegate.
    void loginWithUsernamePasswordCaptcha(const px::String& username, const px::String& password,
                                          const px::String& captcha);
    // The captcha image of `captchaStr`: to the delegate, or to the block (nil when none could be
    // fetched in four attempts, at once without a captcha string).
    void getCaptchaForLogin();
    void getCaptchaForQuickUser(CaptchaCompletion completion);
    virtual void getCaptchaForSMSLogin(CaptchaCompletion completion);
    virtual void reloginWithUsernamePasswordSuccessFailure(const px::String& username, const px::String& password,
                                                           Success success, Failure failure);
    // Success: {"errCode": "0", "errMsg": ...}.
    void getVerifyCodeForRegisterWithMobileSuccessFailure(const px::String& mobile, Success success, Failure failure);
    void registerWithMobilePasswordVerifyCodeSuccessFailure(const px::String& mobile, const px::String& password,
                                                            const px::String& verifyCode, Success success,
                                                            Failure failure);
    // A refusal naming free user names carries them as the error's recovery suggestion.
    void quickRegisterWithUsernamePasswordCaptchaNeedCaptchaSuccessFailure(const px::String& username,
                                                                           const px::String& password,
                                                                           const px::String& captcha,
                                                                           CaptchaCompletion needCaptcha,
                                                                           Success success, Failure failure);
    virtual void getDpassWithMobileCaptchaSuccessFailure(const px::String& mobile, const px::String& captcha,
                                                         Success success, CaptchaFailure failure);
    virtual void loginWithMobileDpassSuccessFailure(const px::String& mobile, const px::String& dpass, Success success,
                                                    Failure failure);
    // "<32 hexadecimal digits>-<seconds since 1970>,发送即可注册".
    virtual px::String getUpwardSMSContentForRegister();
    // One check whether the uplink SMS of `sms` registered an account.
    void registerBySendSMSSuccessFailure(const px::String& sms, Success success, Failure failure);
    // Checks every 0.4 s until an account is there, `timeout` seconds of "not seen yet" passed, or
    // three other failures came in a row.
    virtual void registerBySendSMSTimeoutSuccessFailure(const px::String& sms, double timeout, Success success,
                                                        Failure failure);
    void startCheckUpwardRegister();

    // The certificates the manager encrypts with (Base64 DER, build settings).
    static px::String loginCertificate();
    static px::String actionCertificate();

    px::String className() const override { return "KIRULoginManager"; }

protected:
    KIRULoginManager() = default;

private:
    // The retry rule on one run's own count (each flow run keeps its own).
    bool retryFlow(uint64_t& attempts, const Failure& failure, const px::ErrorRef& error);
    void sendDelegateLogin(const px::String& username, const px::String& password, const px::String& captcha,
                           const std::shared_ptr<uint64_t>& attempts);
    void sendRelogin(const px::String& username, const px::String& password, const std::shared_ptr<uint64_t>& attempts,
                     Success success, Failure failure);
    void sendDpassRequest(const px::String& mobile, const px::String& captcha,
                          const std::shared_ptr<uint64_t>& attempts, Success success, CaptchaFailure failure);
    void sendDpassLogin(const px::String& mobile, const px::String& dpass, const std::shared_ptr<uint64_t>& attempts,
                        Success success, Failure failure);
    void fetchCaptcha(const std::shared_ptr<uint64_t>& attempts, CaptchaCompletion report);
    void sendRegCodeRequest(const px::String& mobile, const std::shared_ptr<uint64_t>& attempts, Success success,
                            Failure failure);
    void sendPhoneRegister(const px::String& mobile, const px::String& password, const px::String& verifyCode,
                           const std::shared_ptr<uint64_t>& attempts, Success success, Failure failure);
    void sendQuickRegister(const px::String& username, const px::String& password, const px::String& captcha,
                           CaptchaCompletion needCaptcha, const std::shared_ptr<uint64_t>& attempts, Success success,
                           Failure failure);
    // One registration check (re-sent only for a success reply without account data).
    void sendSMSCheck(const px::String& sms, const std::shared_ptr<uint64_t>& attempts, Success success,
                      Failure failure);
    // The credentials belong to the flow run that stored them: only that run saves them with its
    // login record or drops them when it fails. A run is known by its attempt counter.
    void storeCredentials(const px::String& username, const px::String& password, const void* run);
    void dropCredentials(const void* run);
    bool flowSucceeded(const px::Value& info, const ModelSuccess& success, const void* run);
    // The answer to one run's login or registration request: errno 0 logs the account in (an
    // answer without account data is sent again, `again`, under the retry rule); any other errno
    // clears the run's credentials and reports `refusal`'s error (the server's refusal when not
    // given). A connection failure is sent again under the retry rule.
    using Refusal = std::function<px::ErrorRef(const px::Value& reply, const px::Value& info)>;
    DictionarySuccess accountReply(const std::shared_ptr<uint64_t>& attempts, const std::function<void()>& again,
                                   const Success& success, const Failure& failure, Refusal refusal = nullptr);
    Failure retryOnFailure(const std::shared_ptr<uint64_t>& attempts, const std::function<void()>& again,
                           const Failure& failure);
    bool flowSucceededForDelegate(const px::Value& info, const void* run);
    // The refusal of a reply: the "sdk" message of `info` with the reply's errno, else -704.
    static px::ErrorRef serverRefusal(const px::Value& reply, const px::Value& info);
    static px::String interfacePath(const px::String& url);

    // One upward-SMS polling run: its count of failures other than "not seen yet" in a row.
    struct UpwardRun {
        int otherFailures = 0;
    };
    std::shared_ptr<UpwardRun> upwardRun_;

    std::weak_ptr<KIRULoginManagerDelegate> loginDelegate_;
    std::function<void()> switchBlock_;
    int64_t accountType_ = 0;
    bool enableNoPwdRegister_ = false, shouldResetAccountType_ = false;
    px::String captchaStr_, captchaSign_, username_, password_, upwardRegisterSMS_;
    uint64_t retriedTimes_ = 0;
    px::Date startCheckingDate_;
    double upwardRegisterTimeout_ = 0;
    Success upwardRegisterSucceedBlock_;
    Failure upwardRegisterFailedBlock_;
    std::shared_ptr<KIRUHTTPClient> client_;
    // The run that stored the credentials (nil: set through the setters) and the run whose outcome
    // is being handled (nil outside the flows).
    const void* credentialsOwner_ = nullptr;
    const void* handlingRun_ = nullptr;
};

// Error codes of the native login manager.
inline constexpr long kKIRULoginErrorInput = -701;
inline constexpr long kKIRULoginErrorEncrypt = -702;
inline constexpr long kKIRULoginErrorServer = -704;
inline constexpr long kKIRULoginErrorNoErrno = -700;
// The user-information key of a quick registration's suggested user names.
inline constexpr const char* kKIRURecoverySuggestionErrorKey = "NSLocalizedRecoverySuggestion";

}  // namespace qxw
