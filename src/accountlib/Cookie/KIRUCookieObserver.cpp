#include "accountlib/Cookie/KIRUCookieObserver.h"

#include <px/dispatch/Queue.h>
#include <px/storage/CookieStorage.h>
#include <px/system/Session.h>

#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Log/KIRULogService.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUUtils.h"

namespace qxw {

std::shared_ptr<KIRUCookieObserver> KIRUCookieObserver::create() {
    return std::shared_ptr<KIRUCookieObserver>(new KIRUCookieObserver());
}

std::shared_ptr<KIRUCookieObserver> KIRUCookieObserver::sharedInstance() {
    return px::system::session().singleton<KIRUCookieObserver>();
}

KIRUCookieObserver::~KIRUCookieObserver() {
    if (observation_) px::dispatch::NotificationCenter::defaultCenter()->removeObserver(observation_);
}

bool KIRUCookieObserver::internalObserverEnabled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return internalObserverEnabled_ && liveAccountWebViews_ == 0;
}

void KIRUCookieObserver::setInternalObserverEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(mutex_);
    internalObserverEnabled_ = enabled;
}

void KIRUCookieObserver::accountWebViewOpened() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++liveAccountWebViews_;
}

void KIRUCookieObserver::accountWebViewClosed() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (liveAccountWebViews_ > 0 && --liveAccountWebViews_ == 0) internalObserverEnabled_ = true;
}

long KIRUCookieObserver::liveAccountWebViews() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return liveAccountWebViews_;
}

px::String KIRUCookieObserver::lastCookieQxuss() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastCookieQxuss_;
}

void KIRUCookieObserver::setLastCookieQxuss(const px::String& v) {
    std::lock_guard<std::mutex> lock(mutex_);
    lastCookieQxuss_ = v;
}

void KIRUCookieObserver::addCookieChangedObserver() {
    handleInvalidCookiePtoken();
    removeCookieChangedObserver();
    std::weak_ptr<KIRUCookieObserver> weak = self<KIRUCookieObserver>();
    // Changes may come from any thread that touched the storage; the check runs on the main queue.
    observation_ = px::dispatch::NotificationCenter::defaultCenter()->addObserver(
        px::storage::kCookieManagerCookiesChangedNotification, nullptr, px::dispatch::Queue::main(),
        [weak](const px::dispatch::Notification& n) {
            if (auto s = weak.lock()) s->cookieDidChanged(&n);
        });
}

void KIRUCookieObserver::removeCookieChangedObserver() {
    if (!observation_) return;
    px::dispatch::NotificationCenter::defaultCenter()->removeObserver(observation_);
    observation_ = nullptr;
}

void KIRUCookieObserver::manualSync() {
    if (px::dispatch::isMainThread()) {
        cookieDidChanged(nullptr);
        return;
    }
    std::weak_ptr<KIRUCookieObserver> weak = self<KIRUCookieObserver>();
    px::dispatch::Queue::main()->async([weak] {
        if (auto s = weak.lock()) s->cookieDidChanged(nullptr);
    });
}

void KIRUCookieObserver::cookieDidChanged(const px::dispatch::Notification*) {
    handleInvalidCookiePtoken();
    auto manager = KIRUMainManager::sharedManager();
    if (!internalObserverEnabled() || !manager->enableSyncH5LoginStatus()) return;

    const KIRULoginModelRef current = manager->currentLoginModel();
    const px::String native = current ? current->qxuss() : px::String();
    auto loginService = manager->loginService();
    const px::String web = loginService->getQxussFromCookie();

    // Without a web session every change is checked (the native one may have to go back in).
    if (!web.isEmpty() && web == lastCookieQxuss()) return;
    setLastCookieQxuss(web);

    if ((native.isEmpty() && web.isEmpty()) || native == web) return;

    std::weak_ptr<KIRUCookieObserver> weak = self<KIRUCookieObserver>();
    if (native.isEmpty()) {
        // The web page logged in.
        const px::String ptoken = KIRUCookieManager::getPtokenFromCookie();
        loginService->getUserInfoForSyncH5LoginStatusWithQxussPtokenSuccessQxussExpiredFailure(
            web, ptoken,
            [weak, ptoken](const KIRULoginModelRef& model) {
                if (auto s = weak.lock()) s->web2NativeLoginWithLoginModelPtoken(model, ptoken);
            },
            [] {},
            [weak](const px::ErrorRef&) {
                // Tried again at the next change.
                if (auto s = weak.lock()) s->setLastCookieQxuss({});
            });
        return;
    }
    if (web.isEmpty()) {
        // The web page logged out or never logged in: the native session goes back in.
        loginService->setQxussToCookie(native);
        return;
    }
    switch (manager->naH5SyncStrategy()) {
    case 0:
        KIRULogService::sharedInstance()->sendNativeOverrideWebLog();
        loginService->setQxussToCookie(native);
        break;
    case 1: {
        const px::String ptoken = KIRUCookieManager::getPtokenFromCookie();
        loginService->getUserInfoForSyncH5LoginStatusWithQxussPtokenSuccessQxussExpiredFailure(
            web, ptoken,
            [weak, ptoken](const KIRULoginModelRef& model) {
                if (auto s = weak.lock()) s->web2NativeLoginWithLoginModelPtoken(model, ptoken);
            },
            [native] { KIRUMainManager::sharedManager()->loginService()->setQxussToCookie(native); },
            [](const px::ErrorRef&) {});
        break;
    }
    default:
        break;
    }
}

void KIRUCookieObserver::web2NativeLoginWithLoginModelPtoken(const KIRULoginModelRef& model, const px::String& ptoken) {
    if (!model) return;
    auto share = KIRULoginShareService::sharedInstance();
    const long minLength = KIRULoginParamManager::sharedInstance()->minPtokenlength();
    if (share->ptokenForQxuss(model->qxuss()).isEmpty() && !ptoken.isNil() && long(ptoken.length()) > minLength)
        share->addPtokenForQxuss(ptoken, model->qxuss());
    if (auto transfer = KIRUUtils::transferLoginModelFromAPIModel(model))
        KIRUMainManager::sharedManager()->loginService()->handleLoginWithModelExtraInfo(
            transfer, px::Dictionary{{kKIRULoginExtraInfoSourceKey, kKIRULoginExtraInfoFromH5}});
}

void KIRUCookieObserver::handleInvalidCookiePtoken() {
    const px::String ptoken = KIRUCookieManager::getPtokenFromCookie();
    const long minLength = KIRULoginParamManager::sharedInstance()->minPtokenlength();
    if (ptoken.isEmpty() || long(ptoken.length()) > minLength) return;
    const px::String qxuss = KIRUCookieManager::getQxussFromCookie();
    if (qxuss.isEmpty()) return;
    const px::String stored = KIRULoginShareService::sharedInstance()->ptokenForQxuss(qxuss);
    if (!stored.isEmpty()) KIRUCookieManager::setPtoken(stored);
}

}  // namespace qxw
