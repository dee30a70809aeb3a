#include <px/dispatch/Thread.h>
#include <px/rt/Responds.h>

#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUUtils.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"

namespace qxw {

namespace {
// The notification's account in transfer form.
KIRUTOLoginModelRef transferModelOf(const px::dispatch::Notification& n) {
    if (auto t = std::dynamic_pointer_cast<KIRUTOLoginModel>(n.object)) return t;
    return KIRUUtils::transferLoginModelFromAPIModel(std::dynamic_pointer_cast<KIRULoginModel>(n.object));
}
}  // namespace

void KIRUMainManager::safeExecuteOnMainQueue(const std::function<void()>& fn) {
    if (!fn) return;
    if (px::dispatch::isMainThread()) fn();
    else px::dispatch::Queue::main()->sync(fn);
}

px::Dictionary KIRUMainManager::extraInfoFromUserInfo(const px::Value& userInfo) {
    px::Dictionary extra = userInfo.dictionary();
    const px::Value v = userInfo["incomplete_user"];
    const long long incomplete =
        (v.isString() || v.isNumber()) ? KIRUDictionaryAddition::kiru_integerForKey(userInfo, "incomplete_user", 2) : 2;
    extra.setObjectForKey(px::Value(incomplete), "incomplete_user");
    return extra;
}

void KIRUMainManager::persistentModel(const KIRUTOLoginModelRef& model) {
    // Only a whole account is stored.
    if (!model || !model->isValid()) return;
    auto share = KIRULoginShareService::sharedInstance();
    share->addLocalLoginModel(model);
    share->saveCurrentLoginModel(model);
    if (KIRULoginParamManager::sharedInstance()->shareStrategy() != 0) share->addSharedLoginModel(model);
}

KIRULoginModelRef KIRUMainManager::currentLoginModel() {
    transPtokenIfNeeded();
    return KIRUUtils::apiModelFromTransferLoginModel(KIRULoginShareService::sharedInstance()->readCurrentLoginModel());
}

namespace {
void announceLogin(const std::shared_ptr<KIRUMainManager>& m, const px::dispatch::Notification& n, bool shared) {
    const KIRUTOLoginModelRef model = transferModelOf(n);
    const KIRULoginModelRef api = KIRUUtils::apiModelFromTransferLoginModel(model);
    KIRUMainManager::safeExecuteOnMainQueue([m, api] {
        if (auto d = px::rt::responds<KIRUMainManagerDelegate_beforeLoginSucceed>(m->delegate()))
            d->kiruManagerBeforeLoginSucceed(m, api);
    });
    if (shared) {
        m->persistentModel(model);
    } else if (model && model->isValid()) {
        KIRULoginShareService::sharedInstance()->updateCurrentLoginModel(model);
    }
    const px::Dictionary extra = KIRUMainManager::extraInfoFromUserInfo(px::Value(n.userInfo));
    KIRUMainManager::safeExecuteOnMainQueue([m, api, extra] {
        auto delegate = m->delegate();
        if (!px::rt::responds<KIRUMainManagerDelegate>(delegate)) return;
        if (auto d = px::rt::responds<KIRUMainManagerDelegate_didLoginSucceedExtraInfo>(delegate))
            d->kiruManagerDidLoginSucceedExtraInfo(m, api, extra);
        else if (auto d2 = px::rt::responds<KIRUMainManagerDelegate_didLoginSucceed>(delegate))
            d2->kiruManagerDidLoginSucceed(m, api);
    });
}

template <class Fn>
void tellDelegate(const std::shared_ptr<KIRUMainManager>& m, Fn fn) {
    KIRUMainManager::safeExecuteOnMainQueue([m, fn] {
        if (auto d = px::rt::responds<KIRUMainManagerDelegate>(m->delegate())) fn(d);
    });
}
}  // namespace

void KIRUMainManager::loginSucceed(const px::dispatch::Notification& n) {
    announceLogin(self<KIRUMainManager>(), n, true);
}

void KIRUMainManager::unsharedLoginSucceed(const px::dispatch::Notification& n) {
    announceLogin(self<KIRUMainManager>(), n, false);
}

void KIRUMainManager::loginFail(const px::dispatch::Notification& n) {
    auto m = self<KIRUMainManager>();
    const KIRULoginModelRef api = KIRUUtils::apiModelFromTransferLoginModel(transferModelOf(n));
    tellDelegate(m,
                 [m, api](const std::shared_ptr<KIRUMainManagerDelegate>& d) { d->kiruManagerDidLoginFail(m, api); });
}

void KIRUMainManager::fillUnameSucceed(const px::dispatch::Notification& n) {
    auto m = self<KIRUMainManager>();
    const KIRUTOLoginModelRef model = transferModelOf(n);
    persistentModel(model);
    const KIRULoginModelRef api = KIRUUtils::apiModelFromTransferLoginModel(model);
    tellDelegate(
        m, [m, api](const std::shared_ptr<KIRUMainManagerDelegate>& d) { d->kiruManagerDidFillUnameSucceed(m, api); });
}

void KIRUMainManager::oauthLoginSucceed(const px::dispatch::Notification& n) {
    auto m = self<KIRUMainManager>();
    const KIRUTOLoginModelRef model = transferModelOf(n);
    persistentModel(model);
    const KIRULoginModelRef api = KIRUUtils::apiModelFromTransferLoginModel(model);
    tellDelegate(
        m, [m, api](const std::shared_ptr<KIRUMainManagerDelegate>& d) { d->kiruManagerDidOauthLoginSucceed(m, api); });
}

void KIRUMainManager::registVerifiedSucceed(const px::dispatch::Notification& n) {
    auto m = self<KIRUMainManager>();
    const KIRUTOLoginModelRef model = transferModelOf(n);
    persistentModel(model);
    const KIRULoginModelRef api = KIRUUtils::apiModelFromTransferLoginModel(model);
    tellDelegate(
        m, [m, api](const std::shared_ptr<KIRUMainManagerDelegate>& d) { d->kiruManagerDidRegistVerified(m, api); });
}

void KIRUMainManager::logoutSucceed(const px::dispatch::Notification& n) {
    auto m = self<KIRUMainManager>();
    const KIRUTOLoginModelRef model = transferModelOf(n);
    if (!model || model->uid().isEmpty() || model->qxuss().isEmpty() || model->displayname().isEmpty()) return;
    auto share = KIRULoginShareService::sharedInstance();
    auto current = share->readCurrentLoginModel();
    if (current && current->uid() == model->uid()) share->removeCurrentLoginModel();
    share->removeLocalLoginModel(model);
    if (KIRULoginParamManager::sharedInstance()->shareStrategy() != 0) share->removeSharedLoginModel(model);
    share->openSelectShareMode();
    const KIRULoginModelRef api = KIRUUtils::apiModelFromTransferLoginModel(model);
    tellDelegate(m, [m, api](const std::shared_ptr<KIRUMainManagerDelegate>& d) { d->kiruManagerDidLogOut(m, api); });
}

}  // namespace qxw
