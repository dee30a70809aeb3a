#include "accountlib/Login/KIRULoginService.h"

#include <px/dispatch/NotificationCenter.h>

#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUUtils.h"

namespace qxw {

// The least form of the login service that the sharing and cookie work call; the login
// service's own work replaces it.

std::shared_ptr<KIRULoginService> KIRULoginService::create() {
    return std::shared_ptr<KIRULoginService>(new KIRULoginService());
}

void KIRULoginService::loginWithLoginModel(const KIRULoginModelRef& model) {
    if (!model) return;
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    if (model->isValid())
        center->postNotification(kLoginSucceedNotification, KIRUUtils::transferLoginModelFromAPIModel(model));
    else center->postNotification(kLoginFailNotification, model);
}

void KIRULoginService::handleLoginWithModelExtraInfo(const KIRUTOLoginModelRef& model,
                                                     const px::Dictionary& extraInfo) {
    const bool shared = KIRULoginParamManager::sharedInstance()->shareStrategy() != 0;
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(
        shared ? kLoginSucceedNotification : kUnsharedLoginSucceedNotification, model, extraInfo);
}

void KIRULoginService::getUserInfoForSyncH5LoginStatusWithQxussPtokenSuccessQxussExpiredFailure(
    const px::String& qxuss, const px::String&, ModelSuccess, std::function<void()>, Failure failure) {
    if (!failure) return;
    if (qxuss.isEmpty()) return failure(px::Error::create("qxuss为空", 160102));
    failure(px::Error::create("服务异常，请稍后重试", -100));
}

px::Value KIRULoginService::getStokenForQxussTargetTPLListSuccessFailure(const px::String& qxuss, const px::Array& tpls,
                                                                         StokenSuccess success, Failure failure) {
    if (qxuss.isEmpty()) {
        if (failure) failure(px::Error::create("qxuss is empty", -1));
        return {};
    }
    if (tpls.count() == 0) {
        if (failure) failure(px::Error::create("target tpl list is empty", -1));
        return {};
    }
    auto share = KIRULoginShareService::sharedInstance();
    px::Dictionary found;
    for (const px::Value& tpl : tpls) {
        const px::String stoken = share->stokenForQxussTargetTPL(qxuss, tpl.string());
        if (stoken.isEmpty()) {
            if (failure) failure(px::Error::create("need relogin", 8));
            return {};
        }
        found.setObjectForKey(stoken, tpl.string());
    }
    if (success) success(found);
    return found;
}

px::String KIRULoginService::getQxussFromCookie() { return KIRUCookieManager::getQxussFromCookie(); }

void KIRULoginService::setQxussToCookie(const px::String& qxuss) { KIRUCookieManager::setQxussToCookie(qxuss); }

void KIRULoginService::clearAllRequest() {}

}  // namespace qxw
