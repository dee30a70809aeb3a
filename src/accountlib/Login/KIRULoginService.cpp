#include "accountlib/Login/KIRULoginService.h"

#include <px/base/Base64.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/storage/FileManager.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Device/KiruUIDManager.h"
#include "accountlib/Encrypt/KIRUEncryptionHelper.h"
#include "accountlib/Log/KIRULogService.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/NativeLogin/KIRULoginManager.h"
#include "accountlib/Network/KIRUHTTPService.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/KIRUUtils.h"
#include "accountlib/Utils/KiruError.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

using KIRUDictionaryAddition::kiru_integerForKey;
using KIRUDictionaryAddition::kiru_stringForKey;

namespace {
bool complete(const KIRULoginModelRef& m) {
    return !m->uid().isEmpty() && !m->qxuss().isEmpty() && !m->displayname().isEmpty();
}
px::dispatch::NotificationCenterRef center() { return px::dispatch::NotificationCenter::defaultCenter(); }
px::ErrorRef error(const char* domain, long code) { return px::Error::create(domain, code); }
px::String text(const px::String& s) { return s.isNil() ? px::String::empty() : s; }
}  // namespace

std::shared_ptr<KIRULoginService> KIRULoginService::create() {
    return std::shared_ptr<KIRULoginService>(new KIRULoginService());
}

px::dispatch::OperationQueueRef KIRULoginService::loginQueue() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loginQueue_) loginQueue_ = px::dispatch::OperationQueue::create();
    return loginQueue_;
}

void KIRULoginService::setLoginQueue(const px::dispatch::OperationQueueRef& q) {
    std::lock_guard<std::mutex> lock(mutex_);
    loginQueue_ = q;
}

px::String KIRULoginService::certPath() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (certPath_.isNil()) certPath_ = KIRUUtils::defaultKIRUPath() + "/kiru/login_cert.cer";
    return certPath_;
}

void KIRULoginService::setCertPath(const px::String& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    certPath_ = path;
}

px::String KIRULoginService::deviceId() {
    const px::String udid = KIRULoginShareService::sharedInstance()->KIRUUDID();
    if (!udid.isEmpty()) return udid;
    return KIRUStringAdditions::kiru_md5Encrypt(KiruUIDManager::sharedInstance()->readUIDValue());
}

px::String KIRULoginService::accountServerCertificate() {
    const px::String setting = KIRUSettings::shared()->stringForSetting("accountServerCertificate");
    if (!setting.trim().isEmpty()) return setting;
    // The build names no certificate of its own: the login certificate, once checked, is the
    // account server's.
    const px::String path = certPath();
    auto helper = KIRUEncryptionHelper::sharedInstance();
    if (!helper->loginCertUsableAtPath(path)) return {};
    px::String pem = px::storage::FileManager::defaultManager()->contentsAtPath(path).utf8String();
    if (pem.isNil()) return {};
    pem = pem.stringByReplacingOccurrencesOfString("-----BEGIN CERTIFICATE-----", "")
              .stringByReplacingOccurrencesOfString("-----END CERTIFICATE-----", "")
              .stringByReplacingOccurrencesOfString("\r", "")
              .stringByReplacingOccurrencesOfString("\n", "")
              .trim();
    return pem.isEmpty() ? px::String() : pem;
}

// ---- announcing ------------------------------------------------------------------------------

void KIRULoginService::loginWithLoginModel(const KIRULoginModelRef& model) {
    if (!model) return;
    if (!complete(model)) {
        center()->postNotification(kLoginFailNotification, model);
        return;
    }
    auto share = KIRULoginShareService::sharedInstance();
    if (share->ptokenForQxuss(model->qxuss()).isEmpty()) {
        const px::String cookieQxuss = KIRUCookieManager::getQxussFromCookie();
        const px::String cookiePtoken = KIRUCookieManager::getPtokenFromCookie();
        if (cookieQxuss == model->qxuss() && !cookiePtoken.isNil() &&
            long(cookiePtoken.length()) > KIRULoginParamManager::sharedInstance()->minPtokenlength())
            share->addPtokenForQxuss(cookiePtoken, model->qxuss());
    }
    center()->postNotification(kLoginSucceedNotification, KIRUUtils::transferLoginModelFromAPIModel(model));
}

void KIRULoginService::unsharedLoginWithLoginModel(const KIRULoginModelRef& model) {
    if (!model) return;
    if (!complete(model)) {
        center()->postNotification(kLoginFailNotification, model);
        return;
    }
    center()->postNotification(kUnsharedLoginSucceedNotification, KIRUUtils::transferLoginModelFromAPIModel(model));
}

void KIRULoginService::fillUnameWithLoginModel(const KIRULoginModelRef& model) {
    if (!model) return;
    center()->postNotification(kFillUnameSucceedNotification, model);
}

bool KIRULoginService::logout(const KIRULoginModelRef& model) {
    KIRULogService::sharedInstance()->sendLogoutLog();
    if (!model || !complete(model)) return false;
    // The stored credentials of that account go with it.
    KIRULoginShareService::sharedInstance()->removeLoginActionInfoByUid(model->uid());
    center()->postNotification(kLogOutNotification, model);
    return true;
}

// ---- relogin -----------------------------------------------------------------------------------

namespace {
// The relogin parameters from the stored action information; nil when something is missing.
px::Value reloginParameters(const px::String& uid, const px::String& password, bool needStoredPassword) {
    const px::Value info = KIRULoginShareService::sharedInstance()->readLoginActionInfoByUid(uid);
    if (!info.isDictionary()) return {};
    const px::String ubi = kiru_stringForKey(info, "ubi"), account = kiru_stringForKey(info, "account"),
                     stored = kiru_stringForKey(info, "password"), type = kiru_stringForKey(info, "accounttype");
    if (ubi.isEmpty() || account.isEmpty() || type.isEmpty()) return {};
    if (needStoredPassword && stored.isEmpty()) return {};
    auto m = KIRUMainManager::sharedManager();
    return px::Dictionary{{"cuid", KIRULoginService::deviceId()},
                          {"UBI", ubi},
                          {"username", account},
                          {"password", needStoredPassword ? stored : password},
                          {"appid", text(m->appid())},
                          {"tpl", text(m->tpl())},
                          {"crypttype", "11"},
                          {"isdpass", "0"},
                          {"login_type", "3"},
                          {"cert_id", "2"},
                          {"isphone", type == "3" ? "1" : "0"},
                          {"sdk_version", "3"}};
}

// A successful relogin answer made the current account; its public form.
KIRULoginModelRef acceptRelogin(const px::Dictionary& answer) {
    auto model = KIRUTOLoginModel::initWithDictionary(px::Value(answer));
    if (!model) return nullptr;
    const px::String app = KIRUMainManager::sharedManager()->appName();
    if (!app.isEmpty()) model->setApp(app);
    auto share = KIRULoginShareService::sharedInstance();
    share->addPtokenAndStokenList(px::Value(answer));
    share->updateCurrentLoginModel(model);
    return KIRULoginModel::initWithDictionary(px::Value(model->toDictionary()));
}
}  // namespace

bool KIRULoginService::reloginWithUidOnCompletionError(const px::String& uid, Done onCompletion, Done onError) {
    if (uid.isEmpty()) return false;
    const px::Value params = reloginParameters(uid, {}, true);
    if (params.isNil()) return false;
    postRequestWithURLParamsOnCompletionOnError(
        KIRUInterfaceFactory::factory()->reloginUrl(), params,
        [onCompletion, onError](const px::Dictionary& answer) {
            if (kiru_integerForKey(px::Value(answer), "errno") != 0 || !acceptRelogin(answer)) {
                if (onError) onError();
                return;
            }
            if (onCompletion) onCompletion();
        },
        [onError](const px::Dictionary&) {
            if (onError) onError();
        });
    return true;
}

void KIRULoginService::reloginWithUidSuccessFailure(const px::String& uid, ModelSuccess success, Failure failure) {
    if (uid.isEmpty()) {
        if (failure) failure(error("uid不能为空", kKIRUErrorEmptyUid));
        return;
    }
    const px::Value params = reloginParameters(uid, {}, true);
    if (params.isNil()) {
        if (failure) failure(error("信息不足，无法重登录", kKIRUErrorNoReloginInfo));
        return;
    }
    postRequestWithURLParamsOnCompletionOnError(
        KIRUInterfaceFactory::factory()->reloginUrl(), params,
        [success, failure](const px::Dictionary& answer) {
            const long long code = kiru_integerForKey(px::Value(answer), "errno");
            KIRULoginModelRef model = code == 0 ? acceptRelogin(answer) : nullptr;
            if (!model) {
                if (failure) failure(error("重登录失败", long(code)));
                return;
            }
            if (success) success(model);
        },
        [failure](const px::Dictionary& e) {
            if (failure) failure(error("重登录失败", long(kiru_integerForKey(px::Value(e), "errno"))));
        });
}

void KIRULoginService::reloginWithUidQxussSuccessFailure(const px::String& uid, const px::String& qxuss,
                                                         ModelSuccess success, Failure failure) {
    if (uid.isEmpty() || qxuss.isEmpty()) {
        if (failure) failure(error("参数不合法", kKIRUErrorBadParameter));
        return;
    }
    const px::Value info = KIRULoginShareService::sharedInstance()->readLoginActionInfoByUid(uid);
    const px::String password = kiru_stringForKey(info, "password");
    if (password.isEmpty()) {
        if (failure) failure(error("信息不足，无法重登录", kKIRUErrorNoReloginInfo));
        return;
    }
    auto self = std::static_pointer_cast<KIRULoginService>(shared_from_this());
    withAccountServerCertificate([self, uid, qxuss, password, success, failure](const px::String& certificate) {
        self->sendEnhancedRelogin(qxuss, password, certificate, success, failure);
    });
}

void KIRULoginService::withAccountServerCertificate(std::function<void(const px::String&)> then) {
    const px::String setting = KIRUSettings::shared()->stringForSetting("accountServerCertificate");
    if (!setting.trim().isEmpty()) return then(setting);
    auto self = std::static_pointer_cast<KIRULoginService>(shared_from_this());
    certFilterOnCompletion([self, then] { then(self->accountServerCertificate()); });
}

void KIRULoginService::sendEnhancedRelogin(const px::String& qxuss, const px::String& password,
                                           const px::String& certificate, ModelSuccess success, Failure failure) {
    auto m = KIRUMainManager::sharedManager();
    const px::String url = KIRUInterfaceFactory::enhancedReloginURLString();
    px::Dictionary params{
        {"qxuss", qxuss},
        {"password", password},
        {"crypttype", 6},
        {"tpl", text(m->tpl())},
        {"appid", text(m->appid())},
        {"cert_id", "1"},
        {"di", KIRUDeviceInfoHelper::deviceInfoStringWithInterface(
                   px::URL::URLWithString(url) ? px::URL::URLWithString(url)->path() : px::String())}};
    auto helper = KIRUEncryptionHelper::sharedInstance();
    const px::String key = helper->getAESKey();
    const px::String userinfo =
        helper->encryptParamInfoCert(px::Dictionary{{"password", password}, {"key", key}}, certificate);
    // Without its encrypted block the request would carry the password alone: it is not sent.
    if (userinfo.isNil()) {
        if (failure) failure(error("加密失败，请稍后重试", kKIRUErrorUserInfo));
        return;
    }
    params.setObjectForKey(userinfo, "userinfo");
    KIRUHTTPService::sharedInstance()->postWithInterfaceParamsSuccessFailure(
        url, params,
        [success, failure, key](const px::Dictionary& answer) {
            const px::Value decoded = parseUserInfo(px::Value(answer));
            const px::String q = kiru_stringForKey(decoded, "qxuss"), d = kiru_stringForKey(decoded, "displayname"),
                             u = kiru_stringForKey(decoded, "uid"), n = kiru_stringForKey(decoded, "uname");
            if (q.isEmpty() || u.isEmpty() || d.isEmpty()) {
                if (failure) failure(error("重登录失败", kKIRUErrorNoReloginInfo));
                return;
            }
            auto share = KIRULoginShareService::sharedInstance();
            share->addPtokenAndStokenList(decoded);
            auto model = KIRUTOLoginModel::create();
            model->setQxuss(q);
            model->setUid(u);
            model->setDisplayname(d);
            model->setUname(n);
            share->updateCurrentLoginModel(model);
            if (success) success(KIRUUtils::apiModelFromTransferLoginModel(model));
        },
        [failure](const px::ErrorRef& e) {
            if (failure) failure(e);
        });
}

bool KIRULoginService::loginWithUidEncryptedPassOnCompletionOnError(const px::String& uid,
                                                                    const px::String& encryptedPass, Reply onCompletion,
                                                                    Reply onError) {
    if (uid.isEmpty() || encryptedPass.isEmpty()) return false;
    const px::Value params = reloginParameters(uid, encryptedPass, false);
    if (params.isNil()) return false;
    postRequestWithURLParamsOnCompletionOnError(
        KIRUInterfaceFactory::factory()->reloginUrl(), params,
        [onCompletion, onError](const px::Dictionary& answer) {
            if (kiru_integerForKey(px::Value(answer), "errno") == 0) {
                if (onCompletion) onCompletion(answer);
            } else if (onError) {
                onError(answer);
            }
        },
        onError);
    return true;
}

// ---- dynamic password ------------------------------------------------------------------------

void KIRULoginService::certFilterOnCompletion(Done completion) {
    const px::String path = certPath();
    auto helper = KIRUEncryptionHelper::sharedInstance();
    if (helper->loginCertUsableAtPath(path)) {
        if (completion) completion();
        return;
    }
    px::dispatch::Queue::global()->async([helper, path, completion] {
        helper->fetchLoginCert(path);
        px::dispatch::Queue::main()->async([completion] {
            if (completion) completion();
        });
    });
}

bool KIRULoginService::loginGetDypassWithPhoneNumberOnCompletionOnError(const px::String& phoneNumber,
                                                                        Reply onCompletion, Reply onError) {
    if (phoneNumber.isNil()) return false;
    auto m = KIRUMainManager::sharedManager();
    postRequestWithURLParamsOnCompletionOnError(
        KIRUInterfaceFactory::factory()->dynamicPassUrl(),
        px::Dictionary{{"appid", text(m->appid())},
                       {"tpl", text(m->tpl())},
                       {"username", text(KIRUStringAdditions::kiru_urlEncode(phoneNumber))}},
        std::move(onCompletion), std::move(onError));
    return true;
}

bool KIRULoginService::loginWithDypassPhoneNumberOnCompletionOnError(const px::String& dypass,
                                                                     const px::String& phoneNumber, Reply onCompletion,
                                                                     Reply onError) {
    if (dypass.isEmpty() || phoneNumber.isEmpty()) return false;
    auto self = std::static_pointer_cast<KIRULoginService>(shared_from_this());
    certFilterOnCompletion([self, dypass, phoneNumber, onCompletion, onError] {
        self->sendDypassLogin(dypass, phoneNumber, onCompletion, onError);
    });
    return true;
}

void KIRULoginService::sendDypassLogin(const px::String& dypass, const px::String& phoneNumber, Reply onCompletion,
                                       Reply onError) {
    auto helper = KIRUEncryptionHelper::sharedInstance();
    if (!helper->loginCertUsableAtPath(certPath())) {
        // No usable certificate could be had: one answer all the same.
        if (onError) onError(px::Dictionary{{"errno", kKIRUErrorUnknown}, {"errmsg", "未知错误"}});
        return;
    }
    auto m = KIRUMainManager::sharedManager();
    px::Dictionary outer{{"cuid", deviceId()},    {"appid", text(m->appid())},
                         {"tpl", text(m->tpl())}, {"crypttype", "6"},
                         {"isdpass", "1"},        {"cert_id", "1"}};
    const px::Dictionary inner{{"isphone", "1"},     {"login_type", "3"},  {"username", phoneNumber},
                               {"password", dypass}, {"sdk_version", "2"}, {"key", helper->getAESKey()}};
    const px::String userinfo = helper->encryptParamInfoCertFilePath(px::Value(inner), certPath());
    if (userinfo.isNil()) {
        if (onError)
            onError(px::Dictionary{{"errno", kKIRUErrorUserInfo},
                                   {"errmsg", KiruError::getErrorStrWithCode(kKIRUErrorUserInfo)}});
        return;
    }
    outer.setObjectForKey(userinfo, "userinfo");
    auto self = std::static_pointer_cast<KIRULoginService>(shared_from_this());
    auto result = [](const px::Dictionary& answer) {
        px::Dictionary r;
        if (answer.contains("errno")) r.setObjectForKey(answer["errno"], "errno");
        if (answer["userinfo"].isString()) {
            const px::Value decoded = parseUserInfo(px::Value(answer));
            if (decoded.isDictionary()) r.addEntriesFromDictionary(decoded.dictionary());
        } else {
            r.addEntriesFromDictionary(answer);
        }
        return r;
    };
    postRequestWithURLParamsOnCompletionOnError(
        KIRUInterfaceFactory::factory()->reloginUrl(), outer,
        [self, result, onCompletion, onError](const px::Dictionary& answer) {
            const px::Dictionary r = result(answer);
            // Only an answer that says 0 is a login.
            if (!answer.contains("errno") || kiru_integerForKey(px::Value(answer), "errno", -1) != 0) {
                if (onError) onError(r);
                return;
            }
            if (auto model = KIRULoginModel::initWithDictionary(px::Value(r))) self->loginWithLoginModel(model);
            if (onCompletion) onCompletion(r);
        },
        [result, onError](const px::Dictionary& e) {
            if (onError) onError(result(e));
        });
}

// ---- action information, cancelling, the native login manager ---------------------------------

px::Value KIRULoginService::readLoginActionInfoByUid(const px::String& uid) {
    return KIRULoginShareService::sharedInstance()->readLoginActionInfoByUid(uid);
}

bool KIRULoginService::saveLoginActionInfo(const px::Value& info) {
    return KIRULoginShareService::sharedInstance()->saveLoginActionInfo(info);
}

void KIRULoginService::clearAllRequest() {
    loginQueue()->cancelAllOperations();
    std::vector<std::weak_ptr<px::net::DataTask>> tasks;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks.swap(inFlight_);
    }
    for (auto& t : tasks)
        if (auto s = t.lock()) s->cancel();
    KIRUHTTPService::sharedInstance()->client()->cancelAllRequests();
}

void KIRULoginService::reloginWithUsernamePasswordSuccessFailure(const px::String& username, const px::String& password,
                                                                 std::function<void(const px::Value&)> success,
                                                                 Failure failure) {
    KIRULoginManager::sharedManager()->reloginWithUsernamePasswordSuccessFailure(username, password, success, failure);
}

void KIRULoginService::getDpassWithMobileCaptchaSuccessFailure(
    const px::String& mobile, const px::String& captcha, std::function<void(const px::Value&)> success,
    std::function<void(const px::Value& image, const px::ErrorRef& error)> failure) {
    KIRULoginManager::sharedManager()->getDpassWithMobileCaptchaSuccessFailure(mobile, captcha, success, failure);
}

void KIRULoginService::refreshCaptchaForSMSLoginOnCompletion(std::function<void(const px::Value&)> completion) {
    KIRULoginManager::sharedManager()->getCaptchaForSMSLogin(std::move(completion));
}

void KIRULoginService::loginWithMobileDpassSuccessFailure(const px::String& mobile, const px::String& dpass,
                                                          std::function<void(const px::Value&)> success,
                                                          Failure failure) {
    KIRULoginManager::sharedManager()->loginWithMobileDpassSuccessFailure(mobile, dpass, success, failure);
}

px::String KIRULoginService::getUpwardSMSContentForRegister() {
    return KIRULoginManager::sharedManager()->getUpwardSMSContentForRegister();
}

void KIRULoginService::registerBySendSMSTimeoutSuccessFailure(const px::String& sms, double timeout,
                                                              std::function<void(const px::Value&)> success,
                                                              Failure failure) {
    KIRULoginManager::sharedManager()->registerBySendSMSTimeoutSuccessFailure(sms, timeout, success, failure);
}

}  // namespace qxw
