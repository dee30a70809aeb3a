#include "loginpass/Service/QXWalletLoginPassManagerServiceImpl.h"

#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/storage/Bundle.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/UserDefaults.h>
#include <px/system/Session.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/NavigationController.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "commonlogic/Logic/Manager/QXWalletSDKMainManagerLink.h"
#include "commonlogic/Utils/QXWalletPublicHost.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRULoginViewController.h"

// The build's app key, used only when the account settings name none ("loginAppKey" in kiru.plist).
#ifndef QXW_LOGINPASS_APPKEY
#define QXW_LOGINPASS_APPKEY "0123456789abcdefghijklmnopqrstuv"
#endif

namespace qxw {

namespace {

constexpr int kLoginExpiredCode = 5003;
constexpr int kSuccessLoginType = 1;
constexpr const char* kWalletTpl = "qxwalletsdk";
constexpr const char* kSessionCookieName = "QXUSS";

// An integer setting; a missing value gives the online environment (1), with a line in the log.
int environmentFrom(const px::Value& value, const char* what) {
    if (value.isNil() || value.isNull()) {
        px::log::info("QXWalletLoginPassManagerServiceImpl: no %s, account environment 1", what);
        return 1;
    }
    return static_cast<int>(value.integerValue());
}

// The app key the account server knows this build by: the account settings' value, else the build's.
px::String appKeyFromSettings() {
    const px::String key = KIRUSettings::shared()->stringForSetting("loginAppKey");
    return key.isNil() || key.isEmpty() ? px::String(QXW_LOGINPASS_APPKEY) : key;
}

}  // namespace

std::shared_ptr<QXWalletLoginPassManagerServiceImpl> QXWalletLoginPassManagerServiceImpl::create() {
    return std::shared_ptr<QXWalletLoginPassManagerServiceImpl>(new QXWalletLoginPassManagerServiceImpl());
}

// The shared instance is the launch's (a session singleton, with the login screen it holds): none
// before the launch's first start, which makes it.
std::shared_ptr<QXWalletLoginPassManagerServiceImpl> QXWalletLoginPassManagerServiceImpl::sharedEmbeddedLoginService() {
    auto session = px::system::Session::current();
    if (!session || !session->hasSingleton<QXWalletLoginPassManagerServiceImpl>()) return nullptr;
    return session->singleton<QXWalletLoginPassManagerServiceImpl>();
}

void QXWalletLoginPassManagerServiceImpl::start() {
    // Registered after start has returned, so the shared instance exists by then.
    px::dispatch::Queue::main()->async([] {
        if (auto shared = sharedEmbeddedLoginService())
            QXWalletContextGet()->registerServiceForName(shared, kQXWalletLoginPassManagerServiceName);
    });
    initPass();
    if (auto session = px::system::Session::current())
        session->singleton<QXWalletLoginPassManagerServiceImpl>();  // made once per launch
}

int QXWalletLoginPassManagerServiceImpl::environmentTypeFromSettings() {
    auto settings = px::storage::Bundle::settingsBundle();
    if (!settings) return 1;
    auto host = QXWalletPublicHost::sharePublic();
    if (host->isExternalLoadHost()) {
        px::Value overrides = host->loadPayApiHost();
        return environmentFrom(overrides.isDictionary() ? overrides["ENVIR_Type"] : px::Value(), "\"ENVIR_Type\"");
    }
    if (!settings->pathForResource("Root", "plist").isNil())
        return environmentFrom(px::storage::UserDefaults::standardUserDefaults()->objectForKey("KiruEnvironment"),
                               "\"KiruEnvironment\"");
    return 1;
}

void QXWalletLoginPassManagerServiceImpl::initPass() {
    auto m = KIRUMainManager::sharedManager();
    m->setEnvironmentType(environmentTypeFromSettings());
    m->setAppid("1");
    m->setTpl(kWalletTpl);
    m->setImei("000000000000000");
    m->setAppkey(appKeyFromSettings());
    m->setAppName(kWalletTpl);
    m->clearLoginOptions();
    m->setHandleBindMobileConflict(true);
    m->setShowSMSLoginLink(true);
    m->setShowLoginLink(true);
    m->setLoginShareMode(3);
    m->setShareBindMode(1);
    m->setWebNavigationBarHidden(false);
    m->syncCacheOnCompletionError([] {}, [] {});
    m->setSilentShareOnUpgrade(true);
    m->setNaH5SyncStrategy(1);
}

// ---- the wallet's login questions ----------------------------------------------------------

bool QXWalletLoginPassManagerServiceImpl::isLogin() {
    return KIRUMainManager::sharedManager()->currentLoginModel() != nullptr;
}

px::String QXWalletLoginPassManagerServiceImpl::getLoginToken() {
    auto model = KIRUMainManager::sharedManager()->currentLoginModel();
    return model ? model->qxuss() : px::String();
}

px::Value QXWalletLoginPassManagerServiceImpl::QXWalletLoginInfo(const px::String& tpl) {
    px::Dictionary info;
    auto m = KIRUMainManager::sharedManager();
    auto model = m->currentLoginModel();
    if (!model) return px::Value(info);
    auto put = [&info](const char* key, const px::String& value) {
        if (!value.isNil()) info.set(key, px::Value(value));
    };
    put("uid", model->uid());
    put("qxuss", model->qxuss());
    put("uname", model->uname());
    put("displayname", model->displayname());
    // Only a stoken the library already holds: nothing here waits for the network.
    const px::Array tpls{px::Value(tpl)};
    auto service = m->loginService();
    if (service->isStokenExistedForQxussTargetTPLList(model->qxuss(), tpls)) {
        px::Value stokens = service->getStokenForQxussTargetTPLListSuccessFailure(model->qxuss(), tpls, {}, {});
        if (stokens.isDictionary() && stokens[tpl].isString()) info.set("stoken", stokens[tpl]);
    }
    return px::Value(info);
}

px::String QXWalletLoginPassManagerServiceImpl::QXWalletLoginSToken(const px::String& tpl) {
    auto m = KIRUMainManager::sharedManager();
    auto model = m->currentLoginModel();
    if (!model) return px::String();
    // A missing stoken is fetched by the library for a later call.
    px::Value stokens =
        m->loginService()->getStokenForQxussTargetTPLListSuccessFailure(model->qxuss(), {px::Value(tpl)}, {}, {});
    return stokens.isDictionary() && stokens[tpl].isString() ? stokens[tpl].string() : px::String();
}

void QXWalletLoginPassManagerServiceImpl::loginWithDelegateWithController(const px::ObjectRef& delegate,
                                                                          const px::ObjectRef& controller) {
    sdkLoginDelegate_ = delegate;
    login(controller);
}

void QXWalletLoginPassManagerServiceImpl::becomeLibraryDelegate() {
    KIRUMainManager::sharedManager()->setDelegate(self<px::Object>());
}

void QXWalletLoginPassManagerServiceImpl::login(const px::ObjectRef& sender) {
    loginFromVC_.reset();
    if (auto vc = std::dynamic_pointer_cast<px::ui::ViewController>(sender)) loginFromVC_ = vc;
    becomeLibraryDelegate();
    if (KIRUMainManager::sharedManager()->currentLoginModel()) return;
    loginWebViewController_ = KIRULoginViewController::create();
    if (auto from = loginFromVC()) {
        if (auto nav = from->navigationController()) nav->pushViewControllerAnimated(loginWebViewController_, true);
        return;
    }
    pushWalletViewControllerIsOnlyPresentVCWithAnimated(loginWebViewController_, false, true);
}

void QXWalletLoginPassManagerServiceImpl::pushWalletViewControllerIsOnlyPresentVCWithAnimated(
    const px::ui::ViewControllerRef& vc, bool, bool) {
    QXWalletSDKMainManagerLink::copyNavigationLook();
    QXWalletUIStackManager::shareInstance()->pushRootViewControllerToViewControllerAnimated(
        QXWalletSDKMainManagerLink::rootViewController(), vc, true);
}

void QXWalletLoginPassManagerServiceImpl::logout(const px::Value&) {
    auto m = KIRUMainManager::sharedManager();
    auto model = m->currentLoginModel();
    if (!model) return;
    becomeLibraryDelegate();
    m->loginService()->logout(model);
}

void QXWalletLoginPassManagerServiceImpl::handleWalletErrorWithCode(int code) {
    if (code != kLoginExpiredCode) return;
    logout(px::Value());
    // The server no longer accepts this session: an account the library kept (one it does not
    // log out) goes too, so that the login opens.
    if (KIRUMainManager::sharedManager()->currentLoginModel())
        KIRULoginShareService::sharedInstance()->removeCurrentLoginModel();
    login(nullptr);
}

// ---- the account library's events ----------------------------------------------------------

void QXWalletLoginPassManagerServiceImpl::returnToLoginFromVC() {
    auto from = loginFromVC();
    if (!from) return;
    auto nav = from->navigationController();
    auto restoreStatusBar = [] {
        if (QXWalletUIStackManager::systemVersionAtLeast(7.0))
            px::ui::ApplicationServices::shared()->setStatusBarStyle(
                static_cast<px::ui::StatusBarStyle>(QXWalletSDKMainManagerLink::oldStatusBarStyle()));
    };
    if (nav) {
        const auto& stack = nav->viewControllers();
        if (!stack.empty() && stack.front()->className() == from->className()) {
            nav->dismissViewControllerAnimatedCompletion(false, restoreStatusBar);
        } else {
            size_t index = stack.size();
            for (size_t i = 0; i < stack.size(); ++i)
                if (stack[i] == from) index = i;
            if (index >= 1 && index <= 99 && index < stack.size()) {
                auto below = stack[index - 1];
                if (!std::dynamic_pointer_cast<QXWalletBaseViewController>(below)) restoreStatusBar();
                nav->popToViewControllerAnimated(below, false);
            }
        }
    }
    loginFromVC_.reset();
}

void QXWalletLoginPassManagerServiceImpl::closeLoginScreen() {
    if (loginWebViewController_)
        loginWebViewController_->goBack(px::Value(px::Dictionary{{"animated", false}, {"notice", false}}));
}

void QXWalletLoginPassManagerServiceImpl::tellLoginSucceeded(const KIRULoginModelRef& model) {
    if (auto d = px::rt::responds<QXWalletSDKLoginDelegate>(sdkLoginDelegate()))
        d->QXWalletSDKLoginSuccessedWithLoginTypeToken(kSuccessLoginType, model ? model->qxuss() : px::String());
}

void QXWalletLoginPassManagerServiceImpl::tellLoginViewDidDisappear(const KIRULoginModelRef& model) {
    if (auto d = px::rt::responds<QXWalletSDKLoginDelegate>(sdkLoginDelegate()))
        d->QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(kSuccessLoginType,
                                                                                 model ? model->qxuss() : px::String());
}

void QXWalletLoginPassManagerServiceImpl::kiruManagerDidLoginSucceed(const std::shared_ptr<KIRUMainManager>&,
                                                                     const KIRULoginModelRef& model) {
    returnToLoginFromVC();
    closeLoginScreen();
    tellLoginSucceeded(model);
    tellLoginViewDidDisappear(model);
}

void QXWalletLoginPassManagerServiceImpl::kiruManagerDidRegistVerified(const std::shared_ptr<KIRUMainManager>&,
                                                                       const KIRULoginModelRef& model) {
    tellLoginSucceeded(model);
    closeLoginScreen();
    tellLoginViewDidDisappear(model);
}

void QXWalletLoginPassManagerServiceImpl::kiruManagerDidLogOut(const std::shared_ptr<KIRUMainManager>&,
                                                               const KIRULoginModelRef&) {
    // The first session cookie goes here; the library's cookie clean-up removes the others, so
    // that no session cookie outlives the logout.
    auto storage = px::storage::CookieStorage::sharedHTTPCookieStorage();
    for (const auto& cookie : storage->cookies()) {
        if (cookie->name() == kSessionCookieName) {
            storage->deleteCookie(cookie);
            break;
        }
    }
    KIRUCookieManager::deleteQxussFromCookie();
}

}  // namespace qxw
