// Voice-print login: whether an account has a voice print, enrolling one, logging in and
// verifying with one, the account's luck number and the voice-login switch. The host records and
// hashes the voice; these calls send the hash. Two generations of calls stand side by side: the
// older hand dictionaries to both blocks, the newer a record or model to success and an error to
// failure.
#include <cmath>
#include <string>

#include <px/base/Date.h>
#include <px/base/URL.h>
#include <px/storage/UserDefaults.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Encrypt/KIRUEncryptionHelper.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Network/KIRUHTTPService.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"

namespace qxw {

using KIRUDictionaryAddition::kiru_integerForKey;
using KIRUDictionaryAddition::kiru_stringForKey;

namespace {
using Reply = KIRULoginService::Reply;
using Failure = KIRULoginService::Failure;

void putIfPresent(px::Dictionary& params, const char* key, const px::String& value) {
    if (!value.isNil()) params.setObjectForKey(value, key);
}

// "appid", "tpl", "di" (the empty text when there is none) and, but for the voice logins, "cuid".
void addCommonParameters(px::Dictionary& params, const px::String& url, bool withCuid) {
    auto m = KIRUMainManager::sharedManager();
    if (withCuid) putIfPresent(params, "cuid", KIRULoginService::deviceId());
    putIfPresent(params, "appid", m->appid());
    putIfPresent(params, "tpl", m->tpl());
    auto u = px::URL::URLWithString(url);
    const px::String di = KIRUDeviceInfoHelper::deviceInfoStringWithInterface(u ? u->path() : px::String());
    params.setObjectForKey(di.isNil() ? px::String::empty() : di, "di");
}

px::Dictionary lookUpParameters(const px::String& userName, bool isPhone, bool isMerge) {
    px::Dictionary params{{"username", userName}};
    if (isMerge) params.setObjectForKey("1", "merge");
    if (isPhone) params.setObjectForKey("1", "isphone");
    return params;
}

px::Dictionary signUpParameters(const px::String& voiceHash, const px::String& authsid, const px::String& qxuss,
                                bool isNewUser) {
    px::Dictionary params;
    putIfPresent(params, "voicemd5", voiceHash);
    if (!authsid.isEmpty()) params.setObjectForKey(authsid, "authsid");
    if (!qxuss.isEmpty()) params.setObjectForKey(qxuss, "qxuss");
    if (isNewUser) params.setObjectForKey("1", "newuser");
    return params;
}

px::Dictionary loginParameters(const px::String& voiceHash, const px::String& encryptedId) {
    px::Dictionary params;
    putIfPresent(params, "voicemd5", voiceHash);
    putIfPresent(params, "id", encryptedId);
    return params;
}

// The voice replies' encrypted fields are read under the voice key, which stays local to the
// call: the session's reply key is not replaced.
px::String decryptVoiceField(const px::Value& reply, const char* key) {
    return KIRUEncryptionHelper::AES128DecryptWithKey(kiru_stringForKey(reply, key),
                                                      KIRULoginService::getVoiceAESKey());
}

// Logs the reply's account in as the share strategy says.
void logInFromReply(const px::Dictionary& reply) {
    auto model = KIRULoginModel::initWithDictionary(px::Value(reply));
    auto service = KIRUMainManager::sharedManager()->loginService();
    if (KIRULoginParamManager::sharedInstance()->shareStrategy() != 0) service->loginWithLoginModel(model);
    else service->unsharedLoginWithLoginModel(model);
}

// The error of a failure dictionary of the signed post (a server refusal or a made one).
px::ErrorRef errorFromDictionary(const px::Dictionary& d) {
    const px::Value v(d);
    px::String message = kiru_stringForKey(v, "errmsg");
    if (message.isNil()) message = "网络异常，请稍后重试";
    return px::Error::create(message, long(kiru_integerForKey(v, "errno")), d);
}

Reply failureReply(Failure failure) {
    return [failure](const px::Dictionary& d) {
        if (failure) failure(errorFromDictionary(d));
    };
}

// An accepted reply that still carries a code other than 0 (110000, 140001).
bool refusedWithCode(const px::Dictionary& reply, const Failure& failure) {
    const long long code = kiru_integerForKey(px::Value(reply), "errno");
    if (code == 0) return false;
    if (failure) failure(px::Error::create(px::String::empty(), long(code), reply));
    return true;
}

void refuse(const Failure& failure, const char* domain, long code) {
    if (failure) failure(px::Error::create(domain, code));
}

// The older look-ups' completion: the reply with "uid" the decrypted "id" as it comes out.
px::Dictionary withDecryptedUid(const px::Dictionary& reply) {
    px::Dictionary copy = reply;
    const px::String uid = decryptVoiceField(px::Value(reply), "id");
    if (uid.isNil()) copy.removeObjectForKey("uid");
    else copy.setObjectForKey(uid, "uid");
    return copy;
}

// The user defaults the older look-up by session leaves for the host.
void rememberVoiceAccount(const px::Dictionary& reply) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    const px::Value v(reply);
    auto put = [&](const char* replyKey, const char* defaultsKey) {
        const px::String s = kiru_stringForKey(v, replyKey);
        if (s.isNil()) defaults->removeObjectForKey(defaultsKey);
        else defaults->setObjectForKey(s, defaultsKey);
    };
    put("displayname", "kiru_voice_displayname");
    defaults->setBoolForKey(false, "voice_sign_up_new_user");
    put("uid", "kiru_voice_uid");
    put("id", "kiru_voice_encrypted_uid");
    put("authsid", "kiru_voice_authsid");
}
}  // namespace

px::String KIRULoginService::getVoiceAESKey() { return KIRUSettings::shared()->stringForSetting("voiceAESKey"); }

// ---- older calls ---------------------------------------------------------------------------------

bool KIRULoginService::getVoiceUidWithUserNameIsPhoneIsMergeOnCompletionOnError(const px::String& userName,
                                                                                bool isPhone, bool isMerge,
                                                                                Reply onCompletion, Reply onError) {
    if (userName.isEmpty()) return false;
    const px::String url = KIRUInterfaceFactory::factory()->getVoiceIdUrl();
    px::Dictionary params = lookUpParameters(userName, isPhone, isMerge);
    addCommonParameters(params, url, true);
    postRequestWithURLParamsOnCompletionOnError(
        url, px::Value(params),
        [onCompletion](const px::Dictionary& reply) {
            if (onCompletion) onCompletion(withDecryptedUid(reply));
        },
        std::move(onError));
    return true;
}

bool KIRULoginService::getVoiceUidWithQxussOnCompletionOnError(const px::String& qxuss, Reply onCompletion,
                                                               Reply onError) {
    if (qxuss.isEmpty()) return false;
    const px::String url = KIRUInterfaceFactory::factory()->getVoiceIdUrl();
    px::Dictionary params{{"qxuss", qxuss}};
    addCommonParameters(params, url, true);
    postRequestWithURLParamsOnCompletionOnError(
        url, px::Value(params),
        [onCompletion](const px::Dictionary& reply) {
            const px::Dictionary answer = withDecryptedUid(reply);
            rememberVoiceAccount(reply);
            if (onCompletion) onCompletion(answer);
        },
        std::move(onError));
    return true;
}

bool KIRULoginService::signUpWithVoiceHashAuthsidQxussIsNewUserOnCompletionOnError(const px::String& voiceHash,
                                                                                   const px::String& authsid,
                                                                                   const px::String& qxuss,
                                                                                   bool isNewUser, Reply onCompletion,
                                                                                   Reply onError) {
    if (!isNewUser && qxuss.isEmpty()) return false;
    const px::String url = KIRUInterfaceFactory::factory()->voiceSignUpUrl();
    px::Dictionary params = signUpParameters(voiceHash, authsid, qxuss, isNewUser);
    addCommonParameters(params, url, true);
    postRequestWithURLParamsOnCompletionOnError(
        url, px::Value(params),
        [onCompletion](const px::Dictionary& reply) {
            logInFromReply(reply);
            if (onCompletion) onCompletion(reply);
        },
        std::move(onError));
    return true;
}

bool KIRULoginService::loginWithVoiceHashEncryptedIdOnCompletionOnError(const px::String& voiceHash,
                                                                        const px::String& encryptedId,
                                                                        Reply onCompletion, Reply onError) {
    const px::String url = KIRUInterfaceFactory::factory()->voiceLoginUrl();
    px::Dictionary params = loginParameters(voiceHash, encryptedId);
    addCommonParameters(params, url, false);
    postRequestWithURLParamsOnCompletionOnError(
        url, px::Value(params),
        [onCompletion](const px::Dictionary& reply) {
            logInFromReply(reply);
            if (onCompletion) onCompletion(reply);
        },
        std::move(onError));
    return true;
}

// ---- newer calls ---------------------------------------------------------------------------------

namespace {
// The newer look-ups' reply: the uid read from "id" (its first run of digits) and the luck number
// from "password", whatever "lucknumber" the server sent.
KIRULoginService::Reply voiceInfoReply(KIRULoginService::VoiceInfoSuccess success, Failure failure) {
    return [success, failure](const px::Dictionary& reply) {
        if (refusedWithCode(reply, failure)) return;
        const px::Value v(reply);
        px::Dictionary copy = reply;
        copy.setObjectForKey(KIRULoginService::trim4Uid(decryptVoiceField(v, "id")), "uid");
        const px::String luck = decryptVoiceField(v, "password");
        copy.setObjectForKey(px::Value(luck.isNil() ? 0LL : luck.longLongValue()), "lucknumber");
        if (success) success(KIRUVoiceInfo::initWithDictionary(px::Value(copy)));
    };
}
}  // namespace

void KIRULoginService::lookUpVoiceInfo(px::Dictionary params, VoiceInfoSuccess success, Failure failure) {
    const px::String url = KIRUInterfaceFactory::factory()->getVoiceIdUrl();
    addCommonParameters(params, url, true);
    postRequestWithURLParamsOnCompletionOnError(url, px::Value(params), voiceInfoReply(success, failure),
                                                failureReply(failure));
}

void KIRULoginService::getVoiceUidWithQxussSuccessFailure(const px::String& qxuss, VoiceInfoSuccess success,
                                                          Failure failure) {
    if (qxuss.isEmpty()) return refuse(failure, "qxuss为空", kKIRUErrorEmptyQxuss);
    px::Dictionary params{{"qxuss", qxuss}};
    lookUpVoiceInfo(std::move(params), std::move(success), std::move(failure));
}

void KIRULoginService::getVoiceInfoWithUidSuccessFailure(const px::String& uid, VoiceInfoSuccess success,
                                                         Failure failure) {
    if (uid.isEmpty()) return refuse(failure, "uid为空", kKIRUErrorBadParameter);
    px::Dictionary params{{"userid", uid}};
    lookUpVoiceInfo(std::move(params), std::move(success), std::move(failure));
}

void KIRULoginService::getVoiceUidWithUserNameIsPhoneIsMergeSuccessFailure(const px::String& userName, bool isPhone,
                                                                           bool isMerge, VoiceInfoSuccess success,
                                                                           Failure failure) {
    if (userName.isEmpty()) return refuse(failure, "用户名为空", kKIRUErrorEmptyUserName);
    px::Dictionary params = lookUpParameters(userName, isPhone, isMerge);
    lookUpVoiceInfo(std::move(params), std::move(success), std::move(failure));
}

void KIRULoginService::getVoiceUidWithUserNameAccountTypeSuccessFailure(const px::String& userName, long accountType,
                                                                        VoiceInfoSuccess success, Failure failure) {
    if (userName.isEmpty()) return refuse(failure, "用户名为空", kKIRUErrorEmptyUserName);
    px::Dictionary params{{"username", userName}};
    if (accountType == 1) params.setObjectForKey("1", "isphone");
    if (accountType == 2) params.setObjectForKey("0", "isphone");
    if (accountType == 0) params.setObjectForKey("1", "merge");
    lookUpVoiceInfo(std::move(params), std::move(success), std::move(failure));
}

void KIRULoginService::signUpWithVoiceHashAuthsidQxussIsNewUserSuccessFailure(const px::String& voiceHash,
                                                                              const px::String& authsid,
                                                                              const px::String& qxuss, bool isNewUser,
                                                                              ModelSuccess success, Failure failure) {
    if (!isNewUser && qxuss.isEmpty()) return refuse(failure, "qxuss为空", kKIRUErrorEmptyQxuss);
    const px::String url = KIRUInterfaceFactory::factory()->voiceSignUpUrl();
    px::Dictionary params = signUpParameters(voiceHash, authsid, qxuss, isNewUser);
    addCommonParameters(params, url, true);
    postRequestWithURLParamsOnCompletionOnError(
        url, px::Value(params),
        [success](const px::Dictionary& reply) {
            // The account's tokens are kept; logging in is the host's next step.
            KIRULoginShareService::sharedInstance()->addPtokenAndStokenList(px::Value(reply));
            if (success) success(KIRULoginModel::initWithDictionary(px::Value(reply)));
        },
        failureReply(failure));
}

void KIRULoginService::loginWithVoiceHashEncryptedIdSuccessFailure(const px::String& voiceHash,
                                                                   const px::String& encryptedId, ModelSuccess success,
                                                                   Failure failure) {
    const px::String url = KIRUInterfaceFactory::factory()->voiceLoginUrl();
    px::Dictionary params = loginParameters(voiceHash, encryptedId);
    addCommonParameters(params, url, false);
    postRequestWithURLParamsOnCompletionOnError(
        url, px::Value(params),
        [success](const px::Dictionary& reply) {
            KIRULoginShareService::sharedInstance()->addPtokenAndStokenList(px::Value(reply));
            logInFromReply(reply);
            if (success) success(KIRULoginModel::initWithDictionary(px::Value(reply)));
        },
        failureReply(failure));
}

void KIRULoginService::updateVoiceLuckNumberQxussSuccessFailure(long long luckNumber, const px::String& qxuss,
                                                                Done success, Failure failure) {
    if (qxuss.isEmpty()) return refuse(failure, "qxuss为空", kKIRUErrorEmptyQxuss);
    const px::String url = KIRUInterfaceFactory::factory()->updateVoiceLuckNumberUrl();
    const auto seconds = static_cast<long long>(std::floor(px::Date::now().timeIntervalSince1970()));
    px::Dictionary params{{"qxuss", qxuss}, {"time", px::String(std::to_string(seconds))}};
    putIfPresent(params, "password",
                 KIRUEncryptionHelper::AES128EncryptWithKey(px::String(std::to_string(luckNumber)), getVoiceAESKey()));
    addCommonParameters(params, url, true);
    postRequestWithURLParamsOnCompletionOnError(
        url, px::Value(params),
        [success, failure](const px::Dictionary& reply) {
            if (refusedWithCode(reply, failure)) return;
            if (success) success();
        },
        failureReply(failure));
}

void KIRULoginService::setVoiceOpenedQxussSuccessFailure(bool opened, const px::String& qxuss, Done success,
                                                         Failure failure) {
    if (qxuss.isEmpty()) return refuse(failure, "qxuss为空", kKIRUErrorEmptyQxuss);
    const px::String url = KIRUInterfaceFactory::urlStringForSetVoiceOpened();
    px::Dictionary params{{"qxuss", qxuss}, {"status", px::Value(opened ? 1 : 0)}};
    addCommonParameters(params, url, true);
    KIRUHTTPService::sharedInstance()->postWithInterfaceParamsSuccessFailure(
        url, px::Value(params),
        [success](const px::Dictionary&) {
            if (success) success();
        },
        std::move(failure));
}

void KIRULoginService::verifyWithVoiceHashSuccessFailure(const px::String& voiceHash, Done success, Failure failure) {
    if (voiceHash.isEmpty()) return refuse(failure, "语音Hash值为空", kKIRUErrorEmptyVoiceHash);
    const px::String url = KIRUInterfaceFactory::urlStringForVerifyVoice();
    px::Dictionary params{{"md5", voiceHash}};
    addCommonParameters(params, url, true);
    KIRUHTTPService::sharedInstance()->postWithInterfaceParamsSuccessFailure(
        url, px::Value(params),
        [success](const px::Dictionary&) {
            if (success) success();
        },
        std::move(failure));
}

}  // namespace qxw
