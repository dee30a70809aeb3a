#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/dispatch/OperationQueue.h>
#include <px/net/HTTPClient.h>
#include <px/net/URLRequest.h>

#include <px/ui/Image.h>

#include "accountlib/Models/KIRUFaceInfo.h"
#include "accountlib/Models/KIRULoginModel.h"
#include "accountlib/Models/KIRUTOLoginModel.h"
#include "accountlib/Models/KIRUVoiceInfo.h"

namespace qxw {

// Codes of the login service's own refusals.
inline constexpr long kKIRUErrorUnknown = -100;
inline constexpr long kKIRUErrorBadParameter = -103;
inline constexpr long kKIRUErrorUserInfo = -702;
inline constexpr long kKIRUErrorEmptyUid = -1000;
inline constexpr long kKIRUErrorNoReloginInfo = -1001;
inline constexpr long kKIRUErrorEmptyQxuss = 160102;
inline constexpr long kKIRUErrorNativeLoggedIn = 170000;
inline constexpr long kKIRUErrorSessionExpired = 400021;
inline constexpr long kKIRUErrorNeedRelogin = 8;
inline constexpr long kKIRUErrorEmptyUserName = 130005;
inline constexpr long kKIRUErrorEmptyVoiceHash = 210003;

// The login service of the account library: logins, relogins and the dynamic-password login,
// session tokens and stokens, QR-code login, single sign-on, web/native login sync and the
// account profile. The main manager owns one (`loginService`). Callbacks run on the main queue;
// onCompletion/onError callbacks receive the server's reply or an error dictionary ({errno,
// errmsg}), success/failure callbacks a model or an error whose domain is the message.
class KIRULoginService : public px::Object {
public:
    using Reply = std::function<void(const px::Dictionary&)>;
    using Done = std::function<void()>;
    using ModelSuccess = std::function<void(const KIRULoginModelRef&)>;
    using AnswerSuccess = std::function<void(const px::Dictionary&)>;
    using Failure = std::function<void(const px::ErrorRef&)>;

    static std::shared_ptr<KIRULoginService> create();

    px::dispatch::OperationQueueRef loginQueue();
    void setLoginQueue(const px::dispatch::OperationQueueRef& q);
    px::String certPath();
    void setCertPath(const px::String& path);

    // ---- login entry points, relogin, dynamic password --------------------------------------
    void loginWithLoginModel(const KIRULoginModelRef& model);
    void unsharedLoginWithLoginModel(const KIRULoginModelRef& model);
    void fillUnameWithLoginModel(const KIRULoginModelRef& model);
    bool logout(const KIRULoginModelRef& model);
    bool reloginWithUidOnCompletionError(const px::String& uid, Done onCompletion, Done error);
    void reloginWithUidSuccessFailure(const px::String& uid, ModelSuccess success, Failure failure);
    void reloginWithUidQxussSuccessFailure(const px::String& uid, const px::String& qxuss, ModelSuccess success,
                                           Failure failure);
    bool loginWithUidEncryptedPassOnCompletionOnError(const px::String& uid, const px::String& encryptedPass,
                                                      Reply onCompletion, Reply onError);
    bool loginGetDypassWithPhoneNumberOnCompletionOnError(const px::String& phoneNumber, Reply onCompletion,
                                                          Reply onError);
    bool loginWithDypassPhoneNumberOnCompletionOnError(const px::String& dypass, const px::String& phoneNumber,
                                                       Reply onCompletion, Reply onError);
    // Makes sure a usable login certificate is at `certPath`, then calls completion (on the
    // calling thread when it is there; else on the main queue after the fetch).
    void certFilterOnCompletion(Done completion);
    px::Value readLoginActionInfoByUid(const px::String& uid);
    bool saveLoginActionInfo(const px::Value& info);
    // Cancels the operations of loginQueue and this service's requests in flight.
    void clearAllRequest();

    // Handed on to the native login manager.
    void reloginWithUsernamePasswordSuccessFailure(const px::String& username, const px::String& password,
                                                   std::function<void(const px::Value&)> success, Failure failure);
    // The failure gets the captcha image the request fetched (or nil) with the error.
    void getDpassWithMobileCaptchaSuccessFailure(
        const px::String& mobile, const px::String& captcha, std::function<void(const px::Value&)> success,
        std::function<void(const px::Value& image, const px::ErrorRef& error)> failure);
    void refreshCaptchaForSMSLoginOnCompletion(std::function<void(const px::Value&)> completion);
    void loginWithMobileDpassSuccessFailure(const px::String& mobile, const px::String& dpass,
                                            std::function<void(const px::Value&)> success, Failure failure);
    px::String getUpwardSMSContentForRegister();
    void registerBySendSMSTimeoutSuccessFailure(const px::String& sms, double timeout,
                                                std::function<void(const px::Value&)> success, Failure failure);

    // The device id of requests: the shared device id, else the MD5 of the device UID.
    static px::String deviceId();
    // The account server's certificate (Base64 DER) for `userinfo` blocks: the setting, else the
    // checked login certificate at certPath; nil when neither is there.
    px::String accountServerCertificate();

    // ---- session tokens, QR-code login, single sign-on, web/native sync ---------------------
    bool isStokenExistedForQxussTargetTPLList(const px::String& qxuss, const px::Array& tpls);
    px::Value getStokenForQxussTargetTPLListSuccessFailure(const px::String& qxuss, const px::Array& tpls,
                                                           AnswerSuccess success, Failure failure);
    bool deleteStokenForQxussTargetTPLList(const px::String& qxuss, const px::Array& tpls);
    bool confirmLoginWithAppToPCWithCmdSignOnCompletionOnError(const px::String& cmd, const px::String& sign,
                                                               Reply onCompletion, Reply onError);
    void loginFromAppToPCwithLoginModelCmdSignOnCompletionOnError(const KIRULoginModelRef& model, const px::String& cmd,
                                                                  const px::String& sign, Reply onCompletion,
                                                                  Reply onError);
    void loginFromPCToAppWithCmdSignOnCompletionOnError(const px::String& cmd, const px::String& sign,
                                                        Reply onCompletion, Reply onError);
    void handleSSOLoginWithLoginModelOpenURLSourceApplicationAuthorizedSuccessFailure(
        const KIRULoginModelRef& model, const px::URLRef& openURL, const px::String& sourceApplication, bool authorized,
        AnswerSuccess success, Failure failure);
    static px::Dictionary parameterFromOpenURL(const px::URLRef& url);
    static px::Dictionary parseSSOLoginQueryString(const px::String& query);
    void web2NativeLoginSuccessFailure(ModelSuccess success, Failure failure);
    void realWeb2NativeLoginSuccessFailure(ModelSuccess success, Failure failure);
    void web2NativeLoginWithLoginModel(const KIRULoginModelRef& model);
    void native2WebLogin();
    void setQxussToCookie(const px::String& qxuss);
    px::String getQxussFromCookie();
    void getMkeyWithWeiXinAppIdScopeOnCompletionOnError(const px::String& appId, const px::String& scope,
                                                        std::function<void(const px::Value&)> onCompletion,
                                                        Reply onError);

    // ---- profile -------------------------------------------------------------------------------
    bool getUserInfoOnCompletionOnError(const px::String& qxuss, Reply onCompletion, Reply onError);
    // Fetches the user information; failure gets the error (success the answer).
    void getUserInfoWithQxussSuccessFailure(const px::String& qxuss, AnswerSuccess success, Failure failure);
    bool syncLoginModelWithQxussPtokenAppOnCompletionOnError(const px::String& qxuss, const px::String& ptoken,
                                                             const px::String& app, Reply onCompletion, Reply onError);
    bool fillUnameLoginModelOnCompletionOnError(const px::String& uname, const KIRULoginModelRef& model,
                                                Reply onCompletion, Reply onError);
    bool uploadPortraitMimeTypeLoginModelOnCompletionOnError(const px::Data& image, const px::String& mimeType,
                                                             const KIRULoginModelRef& model, Reply onCompletion,
                                                             Reply onError);
    bool getPortraitInfoOnCompletionOnError(const KIRULoginModelRef& model, Reply onCompletion, Reply onError);
    void getUserHistoricalAvatarWithQxussCountOnCompletionOnError(const px::String& qxuss, unsigned long count,
                                                                  Reply onCompletion, Reply onError);
    void getHotAvatarListWithQxussOnCompletionOnError(const px::String& qxuss, Reply onCompletion, Reply onError);
    void setHotAvatarWithQxussSerieNumberOnCompletionOnError(const px::String& qxuss, const px::String& serie,
                                                             unsigned long number, Reply onCompletion, Reply onError);
    bool qxRSAEncryptOnCompletionOnError(const px::String& text, Reply onCompletion, Reply onError);

    // ---- face login: the host takes and checks the face images; these send them (Base64 texts) --
    using FaceInfoSuccess = std::function<void(const KIRUFaceInfoRef&)>;
    void faceRegisterWithImageArrayQxussSuccessFailure(const px::Value& images, const px::String& qxuss,
                                                       AnswerSuccess success, Failure failure);
    // The image as JPEG of at most 50 KiB, in a list of one.
    void faceLoginWithImageFaceIdAuthsidSuccessFailure(const px::ui::ImageRef& image, const px::String& faceId,
                                                       const px::String& authsid, ModelSuccess success,
                                                       Failure failure);
    // Logs the account in (the login notification) before success gets its model.
    void faceLoginWithImageArrayFaceIdAuthsidSuccessFailure(const px::Value& images, const px::String& faceId,
                                                            const px::String& authsid, ModelSuccess success,
                                                            Failure failure);
    void faceUpdateWithImageArrayQxussSuccessFailure(const px::Value& images, const px::String& qxuss,
                                                     AnswerSuccess success, Failure failure);
    void faceDeleteWithQxussSuccessFailure(const px::String& qxuss, AnswerSuccess success, Failure failure);
    void getFaceIdWithQuxssSuccessFailure(const px::String& qxuss, FaceInfoSuccess success, Failure failure);
    // Account type 1: a phone number, 2: not one, 0: either.
    void getFaceIdWithUserNameAccountTypeSuccessFailure(const px::String& userName, long accountType,
                                                        FaceInfoSuccess success, Failure failure);
    // The key face ids are encrypted with (a setting shared with the account server).
    static px::String getFaceAESKey();

    // ---- voice-print login: the host records and hashes; these send the hash --------------------
    // Older forms: dictionaries to both blocks; false when nothing was sent.
    bool getVoiceUidWithUserNameIsPhoneIsMergeOnCompletionOnError(const px::String& userName, bool isPhone,
                                                                  bool isMerge, Reply onCompletion, Reply onError);
    bool getVoiceUidWithQxussOnCompletionOnError(const px::String& qxuss, Reply onCompletion, Reply onError);
    bool signUpWithVoiceHashAuthsidQxussIsNewUserOnCompletionOnError(const px::String& voiceHash,
                                                                     const px::String& authsid, const px::String& qxuss,
                                                                     bool isNewUser, Reply onCompletion, Reply onError);
    bool loginWithVoiceHashEncryptedIdOnCompletionOnError(const px::String& voiceHash, const px::String& encryptedId,
                                                          Reply onCompletion, Reply onError);
    // Newer forms: a record, a model or nothing to success; an error to failure.
    using VoiceInfoSuccess = std::function<void(const KIRUVoiceInfoRef&)>;
    void getVoiceUidWithQxussSuccessFailure(const px::String& qxuss, VoiceInfoSuccess success, Failure failure);
    void getVoiceInfoWithUidSuccessFailure(const px::String& uid, VoiceInfoSuccess success, Failure failure);
    void getVoiceUidWithUserNameIsPhoneIsMergeSuccessFailure(const px::String& userName, bool isPhone, bool isMerge,
                                                             VoiceInfoSuccess success, Failure failure);
    void getVoiceUidWithUserNameAccountTypeSuccessFailure(const px::String& userName, long accountType,
                                                          VoiceInfoSuccess success, Failure failure);
    void signUpWithVoiceHashAuthsidQxussIsNewUserSuccessFailure(const px::String& voiceHash, const px::String& authsid,
                                                                const px::String& qxuss, bool isNewUser,
                                                                ModelSuccess success, Failure failure);
    void loginWithVoiceHashEncryptedIdSuccessFailure(const px::String& voiceHash, const px::String& encryptedId,
                                                     ModelSuccess success, Failure failure);
    void updateVoiceLuckNumberQxussSuccessFailure(long long luckNumber, const px::String& qxuss, Done success,
                                                  Failure failure);
    void setVoiceOpenedQxussSuccessFailure(bool opened, const px::String& qxuss, Done success, Failure failure);
    void verifyWithVoiceHashSuccessFailure(const px::String& voiceHash, Done success, Failure failure);
    // The key of the voice replies' encrypted fields (a setting shared with the account server).
    static px::String getVoiceAESKey();

    // ---- the request and notification layer ------------------------------------------------
    void postRequestWithURLParamsOnCompletionOnError(const px::String& url, const px::Value& params, Reply onCompletion,
                                                     Reply onError);
    void postFileWithURLFileDataMimeTypeParamsOnCompletionOnError(const px::String& url, const px::Data& fileData,
                                                                  const px::String& mimeType, const px::Value& params,
                                                                  Reply onCompletion, Reply onError);
    static px::String genSig(const px::Value& params);
    static px::Data encodeDictionary(const px::Value& params);
    px::Dictionary handleConnectionError(const px::ErrorRef& error);
    static void sendLogForCertExpiredWithConnectionErrorUnderlyingErrorCode(const px::ErrorRef& error, long code);
    void handleLoginWithModel(const std::shared_ptr<px::Object>& model);
    void handleLoginWithModelExtraInfo(const std::shared_ptr<px::Object>& model, const px::Dictionary& extraInfo);
    void handleUnshareLoginWithModelExtraInfo(const std::shared_ptr<px::Object>& model,
                                              const px::Dictionary& extraInfo);
    void handleLoginFailureWithError(const px::ErrorRef& error);
    // The decrypted `userinfo` of a reply (under the helper's current key); nil when unreadable.
    static px::Value parseUserInfo(const px::Value& reply);
    // The same under a given key; a JSON object or nil.
    static px::Value parseUserInfoWithKey(const px::Value& reply, const px::String& key);
    static px::String trim4JSON(const px::String& text);
    static px::String trim4Uid(const px::String& text);
    static void handleUserInfoOnCompletionOnError(const px::Dictionary& info, Reply onCompletion, Reply onError);
    void updateCurrentLoginModelIfNeeded();
    void getUserInfoForSyncH5LoginStatusWithQxussPtokenSuccessQxussExpiredFailure(const px::String& qxuss,
                                                                                  const px::String& ptoken,
                                                                                  ModelSuccess success,
                                                                                  Done qxussExpired, Failure failure);
    // The login extra information of web-to-native announcements.
    static px::Dictionary h5LoginExtraInfo();
    // The source applications single sign-on accepts (a setting).
    static std::vector<px::String> ssoSourceApplications();

    px::String className() const override { return "KIRULoginService"; }

protected:
    KIRULoginService() = default;

private:
    void track(const px::net::DataTaskRef& task);
    px::net::DataTaskRef send(const px::net::URLRequestRef& request,
                              std::function<void(const px::Data&, const px::ErrorRef&)> done);
    // Runs `then` with the account server's certificate (fetching the login certificate first
    // when the build names none); nil when none could be had.
    void withAccountServerCertificate(std::function<void(const px::String&)> then);
    void sendEnhancedRelogin(const px::String& qxuss, const px::String& password, const px::String& certificate,
                             ModelSuccess success, Failure failure);
    void sendDypassLogin(const px::String& dypass, const px::String& phoneNumber, Reply onCompletion, Reply onError);
    // One look-up of the voice-print account (the newer calls): the common fields added to
    // `params`, the reply's uid and luck number decrypted.
    void lookUpVoiceInfo(px::Dictionary params, VoiceInfoSuccess success, Failure failure);

    std::mutex mutex_;
    px::dispatch::OperationQueueRef loginQueue_;
    px::String certPath_;
    std::vector<std::weak_ptr<px::net::DataTask>> inFlight_;
};

using KIRULoginServiceRef = std::shared_ptr<KIRULoginService>;

}  // namespace qxw
