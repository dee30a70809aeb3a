// The captcha fetches, the registrations and the upward-SMS registration of the native login
// manager.
#include <px/base/Date.h>
#include <px/base/Format.h>
#include <px/dispatch/Queue.h>
#include <px/ui/Image.h>

#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/NativeLogin/KIRULoginManager.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"

namespace qxw {

namespace {
constexpr double kUpwardCheckInterval = 0.4;
constexpr long kUpwardNotSeen = 7;
constexpr int kUpwardOtherFailures = 3;

void refuse(const KIRULoginManager::Failure& failure, const char* message, long code = kKIRULoginErrorInput) {
    if (failure) failure(px::Error::create(message, code));
}

long long errnoOf(const px::Value& reply) {
    return KIRUDictionaryAddition::kiru_integerForKey(reply, "errno", kKIRULoginErrorNoErrno);
}

KIRULoginManager::ModelSuccess asModel(const KIRULoginManager::Success& success) {
    return [success](const KIRULoginModelRef& m) {
        if (success) success(px::Value(m));
    };
}
}  // namespace

// ---- Captcha images.

void KIRULoginManager::fetchCaptcha(const std::shared_ptr<uint64_t>& attempts, CaptchaCompletion report) {
    if (captchaStr_.isEmpty()) {
        if (report) report(px::Value());
        return;
    }
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    // No image, or no answer: four attempts in all, then nothing.
    auto again = [self, attempts, report] {
        const uint64_t old = *attempts;
        *attempts = old + 1;
        self->retriedTimes_ = *attempts;
        if (old != 3) return self->fetchCaptcha(attempts, report);
        *attempts = 0;
        self->retriedTimes_ = 0;
        if (report) report(px::Value());
    };
    getWithInterfaceParamsSuccessFailure(
        KIRUInterfaceFactory::factory()->getCaptchaUrl() + captchaStr_, px::Value(),
        [self, attempts, report, again](const px::Data& data) {
            auto image = px::ui::Image::imageWithData(data);
            if (!image) return again();
            *attempts = 0;
            self->retriedTimes_ = 0;
            if (report) report(px::Value(std::static_pointer_cast<px::Object>(image)));
        },
        [again](const px::ErrorRef&) { again(); });
}

void KIRULoginManager::getCaptchaForLogin() {
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    fetchCaptcha(std::make_shared<uint64_t>(0), [self](const px::Value& image) {
        if (auto delegate = self->loginDelegate())
            delegate->kiruLoginManagerNeedCaptchaForLogin(image.as<px::ui::Image>());
    });
}

void KIRULoginManager::getCaptchaForQuickUser(CaptchaCompletion completion) {
    fetchCaptcha(std::make_shared<uint64_t>(0), std::move(completion));
}

void KIRULoginManager::getCaptchaForSMSLogin(CaptchaCompletion completion) {
    fetchCaptcha(std::make_shared<uint64_t>(0), std::move(completion));
}

// ---- Registration by phone.

void KIRULoginManager::getVerifyCodeForRegisterWithMobileSuccessFailure(const px::String& mobile, Success success,
                                                                        Failure failure) {
    if (mobile.isEmpty()) return refuse(failure, "请输入手机号");
    sendRegCodeRequest(mobile, std::make_shared<uint64_t>(0), std::move(success), std::move(failure));
}

void KIRULoginManager::sendRegCodeRequest(const px::String& mobile, const std::shared_ptr<uint64_t>& attempts,
                                          Success success, Failure failure) {
    const px::String url = KIRUInterfaceFactory::factory()->applyRegCodeUrl();
    px::Dictionary params;
    addBaseParamsWithInterface(params, interfacePath(url));
    params.setObjectForKey(mobile, "phonenum");
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    postWithInterfaceParamsSuccessFailure(
        url, params,
        [self, success, failure](const px::Value& reply) {
            self->resetLoginAdditionParams();
            if (errnoOf(reply) != 0) {
                if (failure) failure(serverRefusal(reply, reply));
                return;
            }
            px::String msg = KIRUDictionaryAddition::kiru_stringForKey(reply["sdk"], "msg");
            if (msg.isEmpty()) msg = "激活码发送成功";
            if (success) success(px::Dictionary{{"errCode", "0"}, {"errMsg", msg}});
        },
        [self, mobile, attempts, success, failure](const px::ErrorRef& error) {
            if (!self->retryFlow(*attempts, failure, error))
                self->sendRegCodeRequest(mobile, attempts, success, failure);
        });
}

void KIRULoginManager::registerWithMobilePasswordVerifyCodeSuccessFailure(const px::String& mobile,
                                                                          const px::String& password,
                                                                          const px::String& verifyCode, Success success,
                                                                          Failure failure) {
    auto attempts = std::make_shared<uint64_t>(0);
    storeCredentials(mobile, password, attempts.get());
    const char* missing = mobile.isEmpty()                              ? "请输入手机号"
                          : !enableNoPwdRegister_ && password.isEmpty() ? "请输入密码"
                          : verifyCode.isEmpty()                        ? "请输入激活码"
                                                                        : nullptr;
    if (missing) {
        dropCredentials(attempts.get());
        return refuse(failure, missing);
    }
    // The login certificate encrypts `userinfo`: fetched first when it is not there.
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    KIRUMainManager::sharedManager()->loginService()->certFilterOnCompletion(
        [self, mobile, password, verifyCode, attempts, success, failure] {
            self->sendPhoneRegister(mobile, password, verifyCode, attempts, success, failure);
        });
}

void KIRULoginManager::sendPhoneRegister(const px::String& mobile, const px::String& password,
                                         const px::String& verifyCode, const std::shared_ptr<uint64_t>& attempts,
                                         Success success, Failure failure) {
    const px::String url = KIRUInterfaceFactory::factory()->phoneRegVerifyUrl();
    px::Dictionary fields{{"login_type", "3"}, {"phonenum", mobile}};
    if (!enableNoPwdRegister_) fields.setObjectForKey(password, "passwd");
    const px::Value secret = encryptedUserInfo(fields);
    if (!secret.isDictionary()) {
        dropCredentials(attempts.get());
        return refuse(failure, "服务异常，请重试", kKIRULoginErrorEncrypt);
    }
    px::Dictionary params;
    addBaseParamsWithInterface(params, interfacePath(url));
    params.setObjectForKey(verifyCode, "smscode");
    if (enableNoPwdRegister_) params.setObjectForKey("1", "nopsw");
    params.addEntriesFromDictionary(secret.dictionary());
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    auto again = [self, mobile, password, verifyCode, attempts, success, failure] {
        self->sendPhoneRegister(mobile, password, verifyCode, attempts, success, failure);
    };
    postWithInterfaceParamsSuccessFailure(url, params, accountReply(attempts, again, success, failure),
                                          retryOnFailure(attempts, again, failure));
}

// ---- Quick registration.

void KIRULoginManager::quickRegisterWithUsernamePasswordCaptchaNeedCaptchaSuccessFailure(
    const px::String& username, const px::String& password, const px::String& captcha, CaptchaCompletion needCaptcha,
    Success success, Failure failure) {
    if (username.isEmpty()) return refuse(failure, "请输入用户名");
    if (password.isEmpty()) return refuse(failure, "请输入密码");
    auto attempts = std::make_shared<uint64_t>(0);
    storeCredentials(username, password, attempts.get());
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    KIRUMainManager::sharedManager()->loginService()->certFilterOnCompletion(
        [self, username, password, captcha, needCaptcha, attempts, success, failure] {
            self->sendQuickRegister(username, password, captcha, needCaptcha, attempts, success, failure);
        });
}

void KIRULoginManager::sendQuickRegister(const px::String& username, const px::String& password,
                                         const px::String& captcha, CaptchaCompletion needCaptcha,
                                         const std::shared_ptr<uint64_t>& attempts, Success success, Failure failure) {
    const px::String url = KIRUInterfaceFactory::factory()->regQuickUrl();
    const px::Value secret =
        encryptedUserInfo(px::Dictionary{{"login_type", "3"}, {"username", username}, {"loginpass", password}});
    if (!secret.isDictionary()) {
        dropCredentials(attempts.get());
        return refuse(failure, "服务异常，请重试", kKIRULoginErrorEncrypt);
    }
    px::Dictionary params;
    addBaseParamsWithInterface(params, interfacePath(url));
    if (!captcha.isEmpty() && !captchaStr_.isEmpty()) {
        params.setObjectForKey(captcha, "verifycode");
        params.setObjectForKey(captchaStr_, "vcodestr");
    }
    params.addEntriesFromDictionary(secret.dictionary());
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    auto again = [self, username, password, captcha, needCaptcha, attempts, success, failure] {
        self->sendQuickRegister(username, password, captcha, needCaptcha, attempts, success, failure);
    };
    // A refusal that asks for a captcha fetches one for the user's next try.
    auto refusal = [self, needCaptcha](const px::Value& reply, const px::Value& info) -> px::ErrorRef {
        if (info["needvcode"].boolValue()) {
            self->captchaStr_ = KIRUDictionaryAddition::kiru_stringForKey(info, "vcodestr");
            self->getCaptchaForQuickUser(needCaptcha);
        }
        const px::Value sdk = info["sdk"];
        if (!sdk.isDictionary() || KIRUDictionaryAddition::kiru_stringForKey(sdk, "action") != "msg")
            return px::Error::create("服务器异常，请重试", kKIRULoginErrorServer);
        px::Dictionary userInfo;
        const px::Value names = info["suggnames"];
        // Suggested names of another kind are left out.
        if (names.isArray()) userInfo.setObjectForKey(names, kKIRURecoverySuggestionErrorKey);
        return px::Error::create(KIRUDictionaryAddition::kiru_stringForKey(sdk, "msg"), long(errnoOf(reply)), userInfo);
    };
    postWithInterfaceParamsSuccessFailure(url, params, accountReply(attempts, again, success, failure, refusal),
                                          retryOnFailure(attempts, again, failure));
}

// ---- Upward-SMS registration.

px::String KIRULoginManager::getUpwardSMSContentForRegister() {
    return px::format("%@-%@,发送即可注册", generateUUID(),
                      px::numberDescription(px::Date::now().timeIntervalSince1970()));
}

void KIRULoginManager::registerBySendSMSSuccessFailure(const px::String& sms, Success success, Failure failure) {
    if (sms.isEmpty()) return refuse(failure, "短信内容不能为空");
    sendSMSCheck(sms, std::make_shared<uint64_t>(0), std::move(success), std::move(failure));
}

void KIRULoginManager::sendSMSCheck(const px::String& sms, const std::shared_ptr<uint64_t>& attempts, Success success,
                                    Failure failure) {
    const px::String url = KIRUInterfaceFactory::factory()->smsGetLoginUrl();
    px::Dictionary params;
    addBaseParamsWithInterface(params, interfacePath(url));
    params.setObjectForKey(sms, "sms");
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    postWithInterfaceParamsSuccessFailure(
        url, params,
        [self, sms, attempts, success, failure](const px::Value& reply) {
            const long long code = errnoOf(reply);
            if (code == 0) {
                // The account fields come in plain.
                if (self->flowSucceeded(reply, asModel(success), attempts.get())) self->resetLoginAdditionParams();
                else if (!self->retryFlow(*attempts, failure, nullptr))
                    self->sendSMSCheck(sms, attempts, success, failure);
                return;
            }
            const px::Value sdk = reply["sdk"];
            if (sdk.isDictionary() && KIRUDictionaryAddition::kiru_stringForKey(sdk, "action") == "msg") {
                self->resetLoginAdditionParams();
                if (failure)
                    failure(px::Error::create(KIRUDictionaryAddition::kiru_stringForKey(sdk, "msg"), long(code)));
                return;
            }
            ++self->retriedTimes_;
            if (failure) failure(px::Error::create("服务器异常，请重试", kKIRULoginErrorServer));
        },
        [self, failure](const px::ErrorRef& error) {
            ++self->retriedTimes_;
            if (failure) failure(error);
        });
}

void KIRULoginManager::registerBySendSMSTimeoutSuccessFailure(const px::String& sms, double timeout, Success success,
                                                              Failure failure) {
    if (sms.isEmpty()) return refuse(failure, "短信内容不能为空");
    if (timeout < 0) return refuse(failure, "超时时间不能小于0");
    startCheckingDate_ = px::Date::now();
    upwardRegisterSMS_ = sms;
    upwardRegisterTimeout_ = timeout;
    upwardRegisterSucceedBlock_ = std::move(success);
    upwardRegisterFailedBlock_ = std::move(failure);
    upwardRun_ = std::make_shared<UpwardRun>();
    startCheckUpwardRegister();
}

void KIRULoginManager::startCheckUpwardRegister() {
    if (!upwardRun_) upwardRun_ = std::make_shared<UpwardRun>();
    const auto run = upwardRun_;
    auto self = std::static_pointer_cast<KIRULoginManager>(shared_from_this());
    // A check of a run that a newer one replaced reports nothing.
    auto finish = [self, run](const px::ErrorRef& error, const px::Value& model) {
        if (self->upwardRun_ != run) return;
        self->upwardRun_.reset();
        if (error) {
            self->resetLoginAdditionParams();
            if (self->upwardRegisterFailedBlock_) self->upwardRegisterFailedBlock_(error);
        } else if (self->upwardRegisterSucceedBlock_) {
            self->upwardRegisterSucceedBlock_(model);
        }
    };
    auto later = [self, run] {
        px::dispatch::Queue::main()->after(kUpwardCheckInterval, [self, run] {
            if (self->upwardRun_ == run) self->startCheckUpwardRegister();
        });
    };
    sendSMSCheck(
        upwardRegisterSMS_, std::make_shared<uint64_t>(0), [finish](const px::Value& model) { finish(nullptr, model); },
        [self, run, finish, later](const px::ErrorRef& error) {
            if (self->upwardRun_ != run) return;
            if (error && error->code() == kUpwardNotSeen) {
                run->otherFailures = 0;
                const double waited = px::Date::now().timeIntervalSinceDate(self->startCheckingDate_);
                if (waited >= self->upwardRegisterTimeout_)
                    return finish(px::Error::create("没有收到你的短信，请重试", kUpwardNotSeen), px::Value());
                return later();
            }
            // Other failures end the run after three in a row, whatever the check did with the
            // shared count.
            if (++run->otherFailures >= kUpwardOtherFailures) return finish(error, px::Value());
            later();
        });
}

}  // namespace qxw
