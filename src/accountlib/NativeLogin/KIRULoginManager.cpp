#include "accountlib/NativeLogin/KIRULoginManager.h"

#include <algorithm>
#include <vector>

#include <px/base/Date.h>
#include <px/base/Format.h>
#include <px/crypto/Random.h>
#include <px/dispatch/Queue.h>
#include <px/system/Session.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Device/KiruUIDManager.h"
#include "accountlib/Encrypt/KIRUEncryptionHelper.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Network/KIRUHTTPClient.h"
#include "accountlib/Network/KIRUHTTPService.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

namespace {
constexpr const char* kServerMessage = "服务器异常，请重试";

px::String valueText(const px::Value& v) { return v.isString() ? v.string() : v.stringValue(); }

// Reverses a text by user-perceived characters (a combining mark stays after its base).
px::String reverseComposed(const px::String& text) {
    if (text.isNil()) return {};
    std::vector<px::String> parts;
    for (px::Index i = 0; i < text.length();) {
        const auto r = text.rangeOfComposedCharacterSequenceAtIndex(i);
        if (r.length == 0) break;
        parts.push_back(text.substringWithRange(r));
        i = r.location + r.length;
    }
    px::String out = px::String::empty();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += *it;
    return out;
}
}  // namespace

std::shared_ptr<KIRULoginManager> KIRULoginManager::create() {
    auto m = std::shared_ptr<KIRULoginManager>(new KIRULoginManager());
    m->client_ = KIRUHTTPClient::create();
    m->client_->requestQueue()->setMaxConcurrentOperationCount(1);
    m->accountType_ = 0;
    return m;
}

std::shared_ptr<KIRULoginManager> KIRULoginManager::sharedManager() {
    return px::system::session().singleton<KIRULoginManager>();
}

const px::dispatch::OperationQueueRef& KIRULoginManager::enhancedLoginQueue() const { return client_->requestQueue(); }

// ---- Certificates.

px::String KIRULoginManager::loginCertificate() {
    return KIRUMainManager::sharedManager()->loginService()->accountServerCertificate();
}

px::String KIRULoginManager::actionCertificate() {
    const px::String setting = KIRUSettings::shared()->stringForSetting("loginActionCertificate");
    if (!setting.trim().isEmpty()) return setting;
    return loginCertificate();
}

// ---- Request layer.

px::String KIRULoginManager::stringEncodedWith(const px::Value& params) {
    return KIRUHTTPClient::stringEncodedWith(params);
}

px::Data KIRULoginManager::dataEncodedWith(const px::Value& params) { return KIRUHTTPClient::dataEncodedWith(params); }

px::String KIRULoginManager::genSig(const px::Value& params) {
    const px::Dictionary d = params.dictionary();
    std::vector<px::String> keys = d.allKeys();
    std::sort(keys.begin(), keys.end(),
              [](const px::String& a, const px::String& b) { return a.compare(b) == px::ComparisonResult::Ascending; });
    px::String text = px::String::empty();
    for (const auto& key : keys) text += key + "=" + valueText(d[key]) + "&";
    return text + "sign_key=" + KIRUMainManager::sharedManager()->appkey();
}

px::net::URLRequestRef KIRULoginManager::requestWithMethodPathParameters(const px::String& method,
                                                                         const px::String& path,
                                                                         const px::Value& params) const {
    auto request = client_->requestWithMethodPathParameters(method, path, params);
    if (params.isDictionary() && method != "GET" && method != "HEAD" && method != "DELETE")
        request->setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
    return request;
}

void KIRULoginManager::postPathParametersSuccessFailure(const px::String& path, const px::Value& params,
                                                        DataSuccess success, Failure failure) {
    client_->executeRequest(requestWithMethodPathParameters("POST", path, params), std::move(success),
                            std::move(failure));
}

void KIRULoginManager::getPathParametersSuccessFailure(const px::String& path, const px::Value& params,
                                                       DataSuccess success, Failure failure) {
    client_->executeRequest(requestWithMethodPathParameters("GET", path, params), std::move(success),
                            std::move(failure));
}

void KIRULoginManager::postWithInterfaceParamsSuccessFailure(const px::String& url, const px::Value& params,
                                                             DictionarySuccess success, Failure failure) {
    px::Dictionary copy = params.dictionary();
    copy.setObjectForKey(KIRUStringAdditions::kiru_md5Encrypt(genSig(copy)), "sig");
    const px::String target = retriedTimes_ != 0 ? stringByReplaceHostForURLString(url) : url;
    postPathParametersSuccessFailure(
        target, copy,
        [success](const px::Data& data) {
            const px::Value json = KIRUJSONUtility::objectFromJSONData(data);
            if (success) success(json.isDictionary() ? json : px::Value());
        },
        [failure](const px::ErrorRef& error) {
            if (failure) failure(handleConnectionError(error));
        });
}

void KIRULoginManager::getWithInterfaceParamsSuccessFailure(const px::String& url, const px::Value& params,
                                                            DataSuccess success, Failure failure) {
    getPathParametersSuccessFailure(url, params, std::move(success), [failure](const px::ErrorRef& error) {
        if (failure) failure(handleConnectionError(error));
    });
}

void KIRULoginManager::addBaseParamsWithInterface(px::Dictionary& params, const px::String& interface) {
    auto main = KIRUMainManager::sharedManager();
    const px::String appid = main->appid();
    params.setObjectForKey(appid.isEmpty() ? px::String("1") : appid, "appid");
    const px::String tpl = main->tpl();
    params.setObjectForKey(tpl.isNil() ? px::String::empty() : tpl, "tpl");
    const px::String di = KIRUDeviceInfoHelper::deviceInfoStringWithInterface(interface.isNil() ? "" : interface);
    params.setObjectForKey(di.isEmpty() ? px::String::empty() : di, "di");
    px::String clientid = KIRULoginShareService::sharedInstance()->KIRUUDID();
    if (clientid.isEmpty())
        clientid = KIRUStringAdditions::kiru_md5Encrypt(KiruUIDManager::sharedInstance()->readUIDValue());
    params.setObjectForKey(clientid, "clientid");
    params.setObjectForKey("3", "sdk_version");
    params.setObjectForKey("1", "supphttps");
}

px::Value KIRULoginManager::encryptedUserInfo(const px::Dictionary& fields) {
    auto helper = KIRUEncryptionHelper::sharedInstance();
    px::Dictionary plain = fields;
    plain.setObjectForKey(helper->getAESKey(), "key");
    const px::String cert = loginCertificate();
    if (cert.isEmpty()) return {};
    const px::String userinfo = helper->encryptParamInfoCert(px::Value(plain), cert);
    if (userinfo.isEmpty()) return {};
    return px::Dictionary{{"userinfo", userinfo}, {"crypttype", "6"}, {"cert_id", "1"}};
}

px::Value KIRULoginManager::configureLoginParamsWithUsernamePasswordCaptcha(const px::String& username,
                                                                            const px::String& password,
                                                                            const px::String& captcha) {
    const px::Value secret =
        encryptedUserInfo(px::Dictionary{{"login_type", "3"}, {"username", username}, {"password", password}});
    if (!secret.isDictionary()) return {};
    px::Dictionary params;
    auto url = px::URL::URLWithString(KIRUInterfaceFactory::factory()->reloginUrl());
    addBaseParamsWithInterface(params, url ? url->path() : px::String::empty());
    if (!captcha.isEmpty() && !captchaStr_.isEmpty()) {
        params.setObjectForKey(captcha, "verifycode");
        params.setObjectForKey(captchaStr_, "vcodestr");
    }
    if (accountType_ == 1) params.setObjectForKey("1", "isphone");
    else if (accountType_ == 2) params.setObjectForKey("0", "isphone");
    else if (accountType_ == 0) params.setObjectForKey("true", "loginmerge");
    if (KIRUMainManager::sharedManager()->quickUserLogin()) params.setObjectForKey("1", "quick_user");
    params.addEntriesFromDictionary(secret.dictionary());
    return params;
}

px::String KIRULoginManager::trim4JSON(const px::String& text) {
    if (text.isNil() || text.length() < 2) return {};
    const auto r = text.rangeOfString("}", px::BackwardsSearch);
    if (r.location == px::NotFound) return {};
    return text.substringToIndex(r.location + r.length);
}

px::Value KIRULoginManager::parseUserInfo(const px::Value& reply) {
    const px::String cipher = KIRUDictionaryAddition::kiru_stringForKey(reply, "userinfo");
    if (cipher.isEmpty()) return {};
    const px::String plain = trim4JSON(KIRUEncryptionHelper::sharedInstance()->AES128Decrypt(cipher));
    if (plain.isNil()) return {};
    const px::Value info = KIRUJSONUtility::objectFromJSONString(plain);
    return info.isDictionary() ? info : px::Value();
}

px::ErrorRef KIRULoginManager::handleConnectionError(const px::ErrorRef& error) {
    return KIRUHTTPService::handleConnectionError(error);
}

void KIRULoginManager::sendLogForCertExpiredWithConnectionErrorUnderlyingErrorCode(const px::ErrorRef& error,
                                                                                   long underlyingErrorCode) {
    KIRUHTTPService::sendLogForCertExpiredWithConnectionErrorUnderlyingErrorCode(error, underlyingErrorCode);
}

// ---- Outcomes.

void KIRULoginManager::resetLoginAdditionParams() {
    retriedTimes_ = 0;
    accountType_ = 0;
}

bool KIRULoginManager::handleLoginFailureError(const Failure& failure, const px::ErrorRef& error) {
    const uint64_t old = retriedTimes_;
    retriedTimes_ = old + 1;
    if (old < 3) return false;
    resetLoginAdditionParams();
    // A flow that gives up keeps no credentials.
    dropCredentials(handlingRun_);
    if (failure) failure(error ? error : px::Error::create(kServerMessage, kKIRULoginErrorServer));
    return true;
}

bool KIRULoginManager::retryFlow(uint64_t& attempts, const Failure& failure, const px::ErrorRef& error) {
    // The run's own count decides; the shared count mirrors it for callers that read it.
    retriedTimes_ = attempts;
    const void* outer = handlingRun_;
    handlingRun_ = &attempts;
    const bool gaveUp = handleLoginFailureError(failure, error);
    handlingRun_ = outer;
    attempts = gaveUp ? 0 : retriedTimes_;
    return gaveUp;
}

bool KIRULoginManager::handleLoginFailureForDelegateWithError(const px::ErrorRef& error) {
    auto delegate = loginDelegate();
    return handleLoginFailureError(
        [delegate](const px::ErrorRef& e) {
            if (delegate) delegate->kiruLoginManagerDidLoginFailed(e);
        },
        error);
}

namespace {
KIRULoginModelRef acceptedModel(const px::Value& info) {
    auto model = KIRULoginModel::initWithDictionary(info);
    if (!model || model->qxuss().isEmpty() || model->uid().isEmpty() || model->displayname().isEmpty()) return nullptr;
    auto main = KIRUMainManager::sharedManager();
    if (!main->appName().isEmpty()) model->setApp(main->appName());
    return model;
}

void storeModel(const KIRULoginModelRef& model) {
    auto main = KIRUMainManager::sharedManager();
    if (main->quickUserLogin() || main->quickUserSignUp()) main->loginService()->unsharedLoginWithLoginModel(model);
    else main->loginWithLoginModel(model);
}
}  // namespace

bool KIRULoginManager::handleLoginSucceedInfoSuccess(const px::Value& info, const ModelSuccess& success) {
    auto model = acceptedModel(info);
    if (!model) return false;
    saveLoginActionInfo(info);
    storeModel(model);
    if (success) success(model);
    return true;
}

bool KIRULoginManager::handleLoginSucceedInfoForDelegate(const px::Value& info) {
    auto model = acceptedModel(info);
    if (!model) return false;
    saveLoginActionInfo(info);
    storeModel(model);
    if (auto delegate = loginDelegate()) delegate->kiruLoginManagerDidLoginSucceed(model);
    return true;
}

void KIRULoginManager::saveLoginActionInfo(const px::Value& info) {
    px::Dictionary record = info.dictionary();
    px::String accounttype = KIRUDictionaryAddition::kiru_stringForKey(info, "accounttype");
    if (accounttype.isEmpty()) accounttype = KIRUDictionaryAddition::kiru_stringForKey(info, "logintype");
    if (accounttype.isNil()) record.removeObjectForKey("accounttype");
    else record.setObjectForKey(accounttype, "accounttype");
    // Credentials another flow run stored stay out of this record, and stay for that run.
    const bool own = handlingRun_ == credentialsOwner_;
    if (!own || username_.isNil()) record.removeObjectForKey("account");
    else record.setObjectForKey(username_, "account");
    px::String encrypted;
    if (own && !password_.isEmpty()) {
        const px::String cert = actionCertificate();
        if (!cert.isEmpty())
            encrypted = KIRUEncryptionHelper::sharedInstance()->encryptStringCert(reverseComposed(password_), cert);
    }
    if (encrypted.isEmpty()) record.removeObjectForKey("password");
    else record.setObjectForKey(encrypted, "password");
    KIRULoginShareService::sharedInstance()->saveLoginActionInfo(record);
    if (own) dropCredentials(handlingRun_);
}

void KIRULoginManager::storeCredentials(const px::String& username, const px::String& password, const void* run) {
    username_ = username;
    password_ = password;
    credentialsOwner_ = run;
}

void KIRULoginManager::dropCredentials(const void* run) {
    if (run != credentialsOwner_) return;
    username_ = px::String();
    password_ = px::String();
    credentialsOwner_ = nullptr;
}

bool KIRULoginManager::flowSucceeded(const px::Value& info, const ModelSuccess& success, const void* run) {
    const void* outer = handlingRun_;
    handlingRun_ = run;
    const bool ok = handleLoginSucceedInfoSuccess(info, success);
    handlingRun_ = outer;
    return ok;
}

bool KIRULoginManager::flowSucceededForDelegate(const px::Value& info, const void* run) {
    const void* outer = handlingRun_;
    handlingRun_ = run;
    const bool ok = handleLoginSucceedInfoForDelegate(info);
    handlingRun_ = outer;
    return ok;
}

KIRULoginManager::DictionarySuccess KIRULoginManager::accountReply(const std::shared_ptr<uint64_t>& attempts,
                                                                   const std::function<void()>& again,
                                                                   const Success& success, const Failure& failure,
                                                                   Refusal refusal) {
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    return [self, attempts, again, success, failure, refusal](const px::Value& reply) {
        const px::Value info = parseUserInfo(reply);
        if (KIRUDictionaryAddition::kiru_integerForKey(reply, "errno", kKIRULoginErrorNoErrno) == 0) {
            const bool ok = self->flowSucceeded(
                info,
                [success](const KIRULoginModelRef& m) {
                    if (success) success(px::Value(m));
                },
                attempts.get());
            if (ok) self->resetLoginAdditionParams();
            else if (!self->retryFlow(*attempts, failure, nullptr)) again();
            return;
        }
        const px::ErrorRef error = refusal ? refusal(reply, info) : serverRefusal(reply, info);
        // A refused run keeps no credentials.
        self->resetLoginAdditionParams();
        self->dropCredentials(attempts.get());
        if (failure) failure(error);
    };
}

KIRULoginManager::Failure KIRULoginManager::retryOnFailure(const std::shared_ptr<uint64_t>& attempts,
                                                           const std::function<void()>& again, const Failure& failure) {
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    return [self, attempts, again, failure](const px::ErrorRef& error) {
        if (!self->retryFlow(*attempts, failure, error)) again();
    };
}

px::String KIRULoginManager::generateUUID() {
    return px::crypto::uuidString().stringByReplacingOccurrencesOfString("-", "").uppercaseString();
}

void KIRULoginManager::cancenlAllRequest() { client_->requestQueue()->cancelAllOperations(); }

namespace {
void refuseFlow(const KIRULoginManager::Failure& failure, const char* message, long code) {
    if (failure) failure(px::Error::create(message, code));
}

// The path of an interface URL, for the device information.
px::String pathOf(const px::String& url) {
    auto u = px::URL::URLWithString(url);
    return u ? u->path() : px::String::empty();
}

// The error of a refusing reply: the server's message from "sdk" of `info`, else -704.
px::ErrorRef replyError(const px::Value& reply, const px::Value& info) {
    const long long code = KIRUDictionaryAddition::kiru_integerForKey(reply, "errno", kKIRULoginErrorNoErrno);
    const px::Value sdk = info["sdk"];
    if (sdk.isDictionary() && KIRUDictionaryAddition::kiru_stringForKey(sdk, "action") == "msg")
        return px::Error::create(KIRUDictionaryAddition::kiru_stringForKey(sdk, "msg"), long(code));
    return px::Error::create("服务器异常，请重试", kKIRULoginErrorServer);
}
}  // namespace

px::ErrorRef KIRULoginManager::serverRefusal(const px::Value& reply, const px::Value& info) {
    return replyError(reply, info);
}

px::String KIRULoginManager::interfacePath(const px::String& url) { return pathOf(url); }

void KIRULoginManager::loginWithUsernamePasswordCaptcha(const px::String& username, const px::String& password,
                                                        const px::String& captcha) {
    auto delegate = loginDelegate();
    auto report = [delegate](const char* message, long code) {
        if (delegate) delegate->kiruLoginManagerDidLoginFailed(px::Error::create(message, code));
    };
    if (username.isEmpty()) return report("请输入帐号", kKIRULoginErrorInput);
    if (password.isEmpty()) return report("请输入密码", kKIRULoginErrorInput);
    auto attempts = std::make_shared<uint64_t>(0);
    storeCredentials(username, password, attempts.get());
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    KIRUMainManager::sharedManager()->loginService()->certFilterOnCompletion(
        [self, username, password, captcha, attempts] {
            self->sendDelegateLogin(username, password, captcha, attempts);
        });
}

void KIRULoginManager::sendDelegateLogin(const px::String& username, const px::String& password,
                                         const px::String& captcha, const std::shared_ptr<uint64_t>& attempts) {
    const px::Value params = configureLoginParamsWithUsernamePasswordCaptcha(username, password, captcha);
    if (!params.isDictionary()) {
        dropCredentials(attempts.get());
        if (auto d = loginDelegate())
            d->kiruLoginManagerDidLoginFailed(px::Error::create("服务异常，请重试", kKIRULoginErrorEncrypt));
        return;
    }
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    auto again = [self, username, password, captcha, attempts] {
        self->sendDelegateLogin(username, password, captcha, attempts);
    };
    auto retry = [self, attempts, again](const px::ErrorRef& error) {
        auto delegate = self->loginDelegate();
        const bool gaveUp = self->retryFlow(
            *attempts,
            [delegate](const px::ErrorRef& e) {
                if (delegate) delegate->kiruLoginManagerDidLoginFailed(e);
            },
            error);
        if (!gaveUp) again();
    };
    postWithInterfaceParamsSuccessFailure(
        KIRUInterfaceFactory::factory()->reloginUrl(), params,
        [self, attempts, retry](const px::Value& reply) {
            const long long code = KIRUDictionaryAddition::kiru_integerForKey(reply, "errno", kKIRULoginErrorNoErrno);
            const px::Value info = parseUserInfo(reply);
            auto delegate = self->loginDelegate();
            if (code == 0) {
                if (self->flowSucceededForDelegate(info, attempts.get())) self->resetLoginAdditionParams();
                else retry(nullptr);
                return;
            }
            if (info["needvcode"].boolValue()) {
                // The server wants a captcha next time: fetch its image for the delegate.
                self->captchaStr_ = KIRUDictionaryAddition::kiru_stringForKey(info, "vcodestr");
                self->getCaptchaForLogin();
            }
            if (code == 18) {
                // The user says whether the account is a phone number; the retry state stays.
                if (delegate) delegate->kiruLoginManagerNeedConfirmAccountTypeForLogin();
                return;
            }
            self->resetLoginAdditionParams();
            self->dropCredentials(attempts.get());
            const px::Value sdk = info["sdk"];
            const px::String action = KIRUDictionaryAddition::kiru_stringForKey(sdk, "action");
            if (!delegate) return;
            if (action == "url")
                delegate->kiruLoginManagerNeedAdditionalActionForLogin(
                    KIRUDictionaryAddition::kiru_stringForKey(sdk, "url"));
            else delegate->kiruLoginManagerDidLoginFailed(replyError(reply, info));
        },
        [retry](const px::ErrorRef& error) { retry(error); });
}

void KIRULoginManager::reloginWithUsernamePasswordSuccessFailure(const px::String& username, const px::String& password,
                                                                 Success success, Failure failure) {
    if (username.isEmpty()) return refuseFlow(failure, "请输入帐号", kKIRULoginErrorInput);
    if (password.isEmpty()) return refuseFlow(failure, "请输入密码", kKIRULoginErrorInput);
    auto attempts = std::make_shared<uint64_t>(0);
    storeCredentials(username, password, attempts.get());
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    KIRUMainManager::sharedManager()->loginService()->certFilterOnCompletion(
        [self, username, password, attempts, success, failure] {
            self->sendRelogin(username, password, attempts, success, failure);
        });
}

void KIRULoginManager::sendRelogin(const px::String& username, const px::String& password,
                                   const std::shared_ptr<uint64_t>& attempts, Success success, Failure failure) {
    const px::Value params = configureLoginParamsWithUsernamePasswordCaptcha(username, password, px::String());
    if (!params.isDictionary()) {
        dropCredentials(attempts.get());
        return refuseFlow(failure, "服务异常，请重试", kKIRULoginErrorEncrypt);
    }
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    auto again = [self, username, password, attempts, success, failure] {
        self->sendRelogin(username, password, attempts, success, failure);
    };
    postWithInterfaceParamsSuccessFailure(KIRUInterfaceFactory::factory()->reloginUrl(), params,
                                          accountReply(attempts, again, success, failure),
                                          retryOnFailure(attempts, again, failure));
}

void KIRULoginManager::getDpassWithMobileCaptchaSuccessFailure(const px::String& mobile, const px::String& captcha,
                                                               Success success, CaptchaFailure failure) {
    if (mobile.isEmpty()) {
        if (failure) failure(px::Value(), px::Error::create("请输入手机号", kKIRULoginErrorInput));
        return;
    }
    auto attempts = std::make_shared<uint64_t>(0);
    sendDpassRequest(mobile, captcha, attempts, std::move(success), std::move(failure));
}

void KIRULoginManager::sendDpassRequest(const px::String& mobile, const px::String& captcha,
                                        const std::shared_ptr<uint64_t>& attempts, Success success,
                                        CaptchaFailure failure) {
    const px::String url = KIRUInterfaceFactory::factory()->dynamicPassUrl();
    px::Dictionary params;
    addBaseParamsWithInterface(params, pathOf(url));
    params.setObjectForKey(mobile, "username");
    params.setObjectForKey(1, "svcd");
    if (!captcha.isEmpty() && !captchaStr_.isEmpty() && !captchaSign_.isEmpty()) {
        params.setObjectForKey(captcha, "verifycode");
        params.setObjectForKey(captchaStr_, "vcodestr");
        params.setObjectForKey(captchaSign_, "vcodesign");
    }
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    postWithInterfaceParamsSuccessFailure(
        url, params,
        [self, success, failure](const px::Value& reply) {
            self->resetLoginAdditionParams();
            const long long code = KIRUDictionaryAddition::kiru_integerForKey(reply, "errno", kKIRULoginErrorNoErrno);
            const px::Value sdk = reply["sdk"];
            if (code == 0) {
                px::String msg = KIRUDictionaryAddition::kiru_stringForKey(sdk, "msg");
                if (msg.isEmpty()) msg = "动态密码发送成功";
                if (success) success(px::Dictionary{{"errCode", "0"}, {"errMsg", msg}});
                return;
            }
            const px::ErrorRef error = replyError(reply, reply);
            if (code == 5 || code == 6) {
                // A captcha is required: the failure comes with its image once it is fetched.
                self->captchaStr_ = KIRUDictionaryAddition::kiru_stringForKey(sdk, "vcodestr");
                self->captchaSign_ = KIRUDictionaryAddition::kiru_stringForKey(sdk, "vcodesign");
                self->getCaptchaForSMSLogin([failure, error](const px::Value& image) {
                    if (failure) failure(image, error);
                });
                return;
            }
            if (failure) failure(px::Value(), error);
        },
        [self, mobile, captcha, attempts, success, failure](const px::ErrorRef& error) {
            const bool gaveUp = self->retryFlow(
                *attempts,
                [failure](const px::ErrorRef& e) {
                    if (failure) failure(px::Value(), e);
                },
                error);
            if (!gaveUp) self->sendDpassRequest(mobile, captcha, attempts, success, failure);
        });
}

void KIRULoginManager::loginWithMobileDpassSuccessFailure(const px::String& mobile, const px::String& dpass,
                                                          Success success, Failure failure) {
    if (mobile.isEmpty()) return refuseFlow(failure, "请输入手机号", kKIRULoginErrorInput);
    if (dpass.isEmpty()) return refuseFlow(failure, "请输入动态密码", kKIRULoginErrorInput);
    auto attempts = std::make_shared<uint64_t>(0);
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    KIRUMainManager::sharedManager()->loginService()->certFilterOnCompletion(
        [self, mobile, dpass, attempts, success, failure] {
            self->sendDpassLogin(mobile, dpass, attempts, success, failure);
        });
}

void KIRULoginManager::sendDpassLogin(const px::String& mobile, const px::String& dpass,
                                      const std::shared_ptr<uint64_t>& attempts, Success success, Failure failure) {
    const px::String url = KIRUInterfaceFactory::factory()->reloginUrl();
    const px::Value secret =
        encryptedUserInfo(px::Dictionary{{"login_type", "3"}, {"username", mobile}, {"password", dpass}});
    if (!secret.isDictionary()) return refuseFlow(failure, "服务异常，请重试", kKIRULoginErrorEncrypt);
    px::Dictionary params;
    addBaseParamsWithInterface(params, pathOf(url));
    params.setObjectForKey("1", "isphone");
    params.setObjectForKey("1", "isdpass");
    params.addEntriesFromDictionary(secret.dictionary());
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    auto again = [self, mobile, dpass, attempts, success, failure] {
        self->sendDpassLogin(mobile, dpass, attempts, success, failure);
    };
    postWithInterfaceParamsSuccessFailure(url, params, accountReply(attempts, again, success, failure),
                                          retryOnFailure(attempts, again, failure));
}

}  // namespace qxw
