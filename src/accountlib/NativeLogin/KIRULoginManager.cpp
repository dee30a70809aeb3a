#include "accountlib/NativeLogin/KIRULoginManager.h"

#include <px/base/Date.h>
#include <px/base/Format.h>
#include <px/crypto/Random.h>
#include <px/system/Session.h>

namespace qxw {

namespace {
void refuse(const KIRULoginManager::Failure& failure, const char* message) {
    if (failure) failure(px::Error::create(message, -103));
}
}  // namespace

std::shared_ptr<KIRULoginManager> KIRULoginManager::create() {
    return std::shared_ptr<KIRULoginManager>(new KIRULoginManager());
}

std::shared_ptr<KIRULoginManager> KIRULoginManager::sharedManager() {
    return px::system::session().singleton<KIRULoginManager>();
}

// The native flows come with the account web bridge; until then each call is answered with its
// refusal or with a failure.
void KIRULoginManager::reloginWithUsernamePasswordSuccessFailure(const px::String& username, const px::String& password,
                                                                 Success, Failure failure) {
    if (username.isEmpty() || password.isEmpty()) return refuse(failure, "账号或密码不能为空");
    refuse(failure, "暂不支持该登录方式");
}

void KIRULoginManager::getDpassWithMobileCaptchaSuccessFailure(const px::String& mobile, const px::String&, Success,
                                                               Failure failure) {
    if (mobile.isEmpty()) return refuse(failure, "手机号不能为空");
    refuse(failure, "暂不支持该登录方式");
}

void KIRULoginManager::getCaptchaForSMSLogin(std::function<void(const px::Value&)> completion) {
    if (completion) completion(px::Value());
}

void KIRULoginManager::loginWithMobileDpassSuccessFailure(const px::String& mobile, const px::String& dpass, Success,
                                                          Failure failure) {
    if (mobile.isEmpty() || dpass.isEmpty()) return refuse(failure, "手机号或动态密码不能为空");
    refuse(failure, "暂不支持该登录方式");
}

// The registration text: a new id (32 hexadecimal digits), "-", the time in seconds since 1970.
px::String KIRULoginManager::getUpwardSMSContentForRegister() {
    const px::String id = px::crypto::uuidString().stringByReplacingOccurrencesOfString("-", "");
    return px::format("%@-%@,发送即可注册", id, px::numberDescription(px::Date::now().timeIntervalSince1970()));
}

void KIRULoginManager::registerBySendSMSTimeoutSuccessFailure(const px::String& sms, double timeout, Success,
                                                              Failure failure) {
    if (sms.isEmpty()) return refuse(failure, "短信内容不能为空");
    if (timeout < 0) return refuse(failure, "超时时间不能小于0");
    refuse(failure, "暂不支持该注册方式");
}

}  // namespace qxw
