// The main manager itself: construction and the observers it registers, the set-up every entry
// runs, the shared state of the host wiring, leaving the SDK and the application events.
#include "portal/QXWalletSDKMainManager.h"
#include "portal/QXWalletSDKMainManagerImpl.h"

#include <cmath>

#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/rt/Selector.h>
#include <px/system/Session.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/Screen.h>

#include "appconnection/Logic/Connection/Server/QWSchemeEngine.h"
#include "appearance/QWSDKAppearance.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletNavigationAppearance.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Service/QXWalletSecurityCenterPrivacyServiceImpl.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseNavigationViewController.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Context/QXWalletApplication.h"
#include "portal/Logic/schemePahy/QWAppPayHandler.h"
#include "commonlogic/Logic/Manager/QXWalletSDKMainManagerLink.h"
#include "portal/Utils/QXWalletPortalSupport.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

namespace {

// The embedded login service, when the wallet's login module is linked.
px::ObjectRef embeddedLoginService() {
    if (!px::rt::classExists(kQXWalletEmbeddedLoginServiceClass)) return nullptr;
    if (!px::rt::classRespondsToSelector(kQXWalletEmbeddedLoginServiceClass, kQXWalletEmbeddedLoginServiceSelector))
        return nullptr;
    return px::rt::performClassSelector(kQXWalletEmbeddedLoginServiceClass, kQXWalletEmbeddedLoginServiceSelector)
        .object();
}

// The login delegate of the user-info manager: the host's delegate unless login is embedded.
void wireUserInfoDelegate(const px::ObjectRef& hostDelegate) {
    auto userInfo = QXWalletUserInfoManager::shareUserInfoManager();
    if (!userInfo->isEmbeddedLogin()) {
        userInfo->setDelegate(hostDelegate);
    } else if (auto service = embeddedLoginService()) {
        userInfo->setDelegate(service);
    }
}

// The manager's way to the host's delegate, for the privacy service and the pay helpers.
class HostDelegateSource : public QXWalletPrivacyHostDelegateSource {
public:
    explicit HostDelegateSource(std::weak_ptr<QXWalletSDKMainManager> manager) : manager_(std::move(manager)) {}
    px::ObjectRef privacyHostDelegate() override {
        auto manager = manager_.lock();
        return manager ? manager->delegate() : nullptr;
    }

private:
    std::weak_ptr<QXWalletSDKMainManager> manager_;
};

}  // namespace

QXWalletSDKMainManager::QXWalletSDKMainManager() : impl_(std::make_unique<Impl>(*this)) {}
QXWalletSDKMainManager::~QXWalletSDKMainManager() = default;

px::ObjectRef QXWalletSDKMainManager::delegate() const { return impl_->delegate.lock(); }
void QXWalletSDKMainManager::setDelegate(const px::ObjectRef& d) { impl_->delegate = d; }
px::ui::ViewControllerRef QXWalletSDKMainManager::rootViewController() const {
    return impl_->rootViewController.lock();
}
void QXWalletSDKMainManager::setRootViewController(const px::ui::ViewControllerRef& vc) {
    impl_->rootViewController = vc;
}
px::ObjectRef QXWalletSDKMainManager::embeddedDelegate() const { return impl_->embeddedDelegate.lock(); }
void QXWalletSDKMainManager::setEmbeddedDelegate(const px::ObjectRef& d) { impl_->embeddedDelegate = d; }
px::ObjectRef QXWalletSDKMainManager::qxwallethomeTabDelegate() const { return impl_->qxwallethomeTabDelegate.lock(); }
void QXWalletSDKMainManager::setQxwallethomeTabDelegate(const px::ObjectRef& d) { impl_->qxwallethomeTabDelegate = d; }
std::shared_ptr<QXWalletSecurityCenterPrivacyService> QXWalletSDKMainManager::privacyService() const {
    return impl_->privacyService.lock();
}
px::ui::ViewControllerRef QXWalletSDKMainManager::showLoadingController() const {
    return impl_->showLoadingController.lock();
}
void QXWalletSDKMainManager::setShowLoadingController(const px::ui::ViewControllerRef& vc) {
    impl_->showLoadingController = vc;
}
px::ObjectRef QXWalletSDKMainManager::schemePayHandler() const { return impl_->schemePayHandler; }
void QXWalletSDKMainManager::setSchemePayHandler(const px::ObjectRef& h) { impl_->schemePayHandler = h; }

std::shared_ptr<QXWalletSDKMainManager> QXWalletSDKMainManager::create() {
    std::shared_ptr<QXWalletSDKMainManager> m(new QXWalletSDKMainManager());
    m->init();
    return m;
}

std::shared_ptr<QXWalletSDKMainManager> QXWalletSDKMainManager::getInstance() {
    return px::system::session().singleton<QXWalletSDKMainManager>();
}

std::shared_ptr<QXWalletSDKMainManager> QXWalletSDKMainManager::alloc() {
    (void)getInstance();  // the one instance exists from the class's first use
    return nullptr;
}

void QXWalletSDKMainManager::init() {
    leaveQXWalletSDKAnimate = false;
    curComeInType = -1;

    auto center = px::dispatch::NotificationCenter::defaultCenter();
    std::weak_ptr<QXWalletSDKMainManager> weak = self<QXWalletSDKMainManager>();
    auto observe = [&](const char* name, void (QXWalletSDKMainManager::*method)(const px::dispatch::Notification&)) {
        center->addObserver(weak, name, nullptr, [weak, method](const px::dispatch::Notification& n) {
            if (auto self = weak.lock()) ((*self).*method)(n);
        });
    };
    observe(kQXWalletLeaveNotification, &QXWalletSDKMainManager::leaveQXWalletSDKMainManagerClearAllData);
    observe(kQXWalletKwelAppCallShareNotification, &QXWalletSDKMainManager::callShare);

    // The look defaults.
    auto barColor = px::ui::Color::colorWithRedGreenBlueAlpha(248 / 255.0, 248 / 255.0, 248 / 255.0, 1);
    setQxWalletSDKNavColor(barColor);
    auto device = px::system::session().device();
    bool sevenOrLater =
        !device || device->systemVersion().compare("7.0", px::NumericSearch) != px::ComparisonResult::Ascending;
    double width = px::ui::Screen::mainScreen()->bounds().size.width;
    setQxWalletNavBgImage(
        TulvanWalletCommonUIConstant::imageWithColorSize(barColor, {width, sevenOrLater ? 64.0 : 44.0}));
    setQxWalletNavTitleColor(px::ui::Color::colorWithRedGreenBlueAlpha(17 / 255.0, 17 / 255.0, 17 / 255.0, 1));
    setQxWalletNavTitleFont(px::ui::Font::boldSystemFontOfSize(16));

    showErrorNetMsgBeforeInSDK = true;
    setOldStatusBarStyle(int64_t(px::ui::ApplicationServices::shared()->statusBarStyle()));
    setStatusBarStyle(0);
    setQxWalletNavBacktitleEdgeInset({0, 0, 0, 0});
    setQxWalletNavBackimageEdgeInset({0, -5, 0, 0});
    setNegativeSpace(-15);
    useKwelAppShare = false;

    auto context = QXWalletContextGet();
    auto privacyImpl = QXWalletSecurityCenterPrivacyServiceImpl::create();
    impl_->hostDelegateSource = std::make_shared<HostDelegateSource>(weak);
    auto hostSource = impl_->hostDelegateSource;
    privacyImpl->setHostDelegateSource(hostSource);
    QXWalletPaySDKPublic::sharePublic()->setHostDelegateSource(hostSource);
    std::weak_ptr<QXWalletSDKMainManager> weakSelf = self<QXWalletSDKMainManager>();
    QXWalletPaySDKPublic::sharePublic()->setHostBScanCSuccess([weakSelf](const px::String* text) {
        auto me = weakSelf.lock();
        auto host = me ? px::rt::responds<QXWalletSDKMainManagerDelegate_QXWalletBScanCSuccessCallback>(me->delegate())
                       : nullptr;
        if (!host) return false;
        if (text) host->QXWalletBScanCSuccessCallback(*text);
        return true;
    });
    context->registerServiceForName(privacyImpl, kQXWalletSecurityCenterPrivacyServiceName);
    impl_->lookUpPrivacyService();
    if (auto privacy = privacyService()) privacy->clearPrivacySecurity();

    QXWalletContext::sharedContext()->setDelegate(TulvanWallet_PortalAppDelegate::create());

    // The UI kit's screens read the host's look through these.
    QXWalletNavigationAppearance::setSource([] {
        const QXWalletNavigationLook& look = *QWSDKAppearance::appearance();
        return QXWalletNavigationAppearance(look);
    });
    QXWalletNavigationAppearance::setMainManagerNavBgImageSource(
        [weak] { return weak.lock() ? weak.lock()->qxWalletNavBgImage() : nullptr; });
    // The embedded login's screens reach the root, the old style, the look and the pay report here.
    QXWalletSDKMainManagerLink::setRootViewControllerSource(
        [weak] { return weak.lock() ? weak.lock()->rootViewController() : nullptr; });
    QXWalletSDKMainManagerLink::setOldStatusBarStyleSource(
        [weak] { return weak.lock() ? weak.lock()->oldStatusBarStyle() : int64_t(1); });
    QXWalletSDKMainManagerLink::setNavigationLookCopier([weak] {
        if (auto m = weak.lock()) m->impl_->copyLookToAppearance();
    });
    QXWalletSDKMainManagerLink::setPayFailedSink([weak](const px::Value& data) {
        if (auto m = weak.lock()) m->QXWalletPayFailed(data);
    });

    observe(px::ui::ApplicationDidEnterBackgroundNotification, &QXWalletSDKMainManager::didEnterBackground);
    observe(px::ui::ApplicationDidBecomeActiveNotification, &QXWalletSDKMainManager::didBecomeActive);
}

void QXWalletSDKMainManager::Impl::lookUpPrivacyService() {
    privacyService = std::dynamic_pointer_cast<QXWalletSecurityCenterPrivacyService>(
        QXWalletContextGet()->findServiceByName(kQXWalletSecurityCenterPrivacyServiceName));
}

bool QXWalletSDKMainManager::sdkPublicInit(const px::ObjectRef& vc) {
    PX_REQUIRE_MAIN_THREAD("QXWalletSDKMainManager::sdkPublicInit (every host entry)");
    if (auto root = rootViewController()) {
        setDelegate(vc);
        QXWalletPayMainManager::getInstance()->setSdkRootController(root);
        if (px::rt::classExists(kQXWalletEmbeddedLoginServiceClass))
            QXWalletUserInfoManager::shareUserInfoManager()->setIsEmbeddedLogin(true);
        impl_->wireFlowsToDelegate();
        return true;
    }
    auto controller = std::dynamic_pointer_cast<px::ui::ViewController>(vc);
    if (!controller) {
        // A refused entry leaves no entry waiting for a login.
        curComeInType = kQXWalletComeInNone;
        return false;
    }
    setDelegate(vc);
    if (!portal::isHomeApplication(QXWalletContext::sharedContext()->currentApplication()))
        setRootViewController(controller);
    impl_->wireFlowsToDelegate();
    return true;
}

void QXWalletSDKMainManager::Impl::wireFlowsToDelegate() {
    auto pay = QXWalletPayMainManager::getInstance();
    pay->setTokenDelegate(m.delegate());
    pay->setDelegate(m.self<QXWalletSDKMainManager>());
    pay->setEmBeddedDelegate(m.embeddedDelegate());
    pay->isDoPay = false;
    wireUserInfoDelegate(m.delegate());
}

void QXWalletSDKMainManager::updateSDKMainManagerInfo(const px::Dictionary& info) {
    auto current = info.objectForKey("currentVC").object();
    if (current && px::rt::isKindOf(current, "TulvanWalletTabHomeViewController")) {
        resetApsRootVC();
    } else if (current && px::rt::isKindOf(current, "QXWalletHomeViewController")) {
        if (auto app = QXWalletContext::sharedContext()->currentApplication())
            setRootViewController(app->rootController());
    }
    if (auto tab = qxwallethomeTabDelegate()) {
        setDelegate(tab);
        QXWalletUserInfoManager::shareUserInfoManager()->setDelegate(tab);
    }
}

void QXWalletSDKMainManager::resetApsRootVC() {
    // The main app's navigation controller, when the SDK runs inside the main app.
    if (!px::rt::classRespondsToSelector("QXWalletSDKPluginProtocol", "mainNavigationViewController")) return;
    auto nav = px::rt::performClassSelector("QXWalletSDKPluginProtocol", "mainNavigationViewController")
                   .as<px::ui::ViewController>();
    if (nav) setRootViewController(nav);
}

void QXWalletSDKMainManager::leaveQXWalletSDKWithNotify(const px::Value& data, bool notify) {
    if (!data.isNil() && delegate() && notify && !isSchemePaying) {
        px::Dictionary result = portal::resultDictionaryOf(data);
        int code = result.objectForKey(kQXWalletPayCodeKey).intValue();
        px::String desc = result.objectForKey(kQXWalletPayDescKey).stringValue();
        if (auto embedded = embeddedDelegate()) {
            if (auto d = px::rt::responds<QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc>(embedded))
                d->QXWalletPayResultWithCodePayDesc(code, desc);
        } else if (auto d =
                       px::rt::responds<QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc>(delegate())) {
            d->QXWalletPayResultWithCodePayDesc(code, desc);
        }
    }
    auto app = QXWalletContext::sharedContext()->currentApplication();
    if (app && !portal::isHomeApplication(app)) {
        if (auto root = std::dynamic_pointer_cast<QXWalletBaseViewController>(app->rootController()))
            root->goBack(px::Value(false));
    }
    leaveQXWalletSDKAnimate = false;
    auto cache = QXWalletMemoryCache::defaultCache();
    for (const char* key :
         {"dim_page_trans_id", "dim_page_sp_no", "dim_page_order_no", "outerAccessType", "outerAccessLinkAddr"})
        cache->removeObjectForKey(key);
    // The password digest and seed kept for the fingerprint token never outlive the flow.
    QXWalletPaySDKPublic::clearCachedPwdSeed();
    impl_->orderEntryPayRunning = false;
    px::dispatch::Queue::main()->after(0.33,
                                       [] { QXWalletMemoryCache::defaultCache()->removeObjectForKey("pageType"); });
}

void QXWalletSDKMainManager::leaveQXWalletSDK(const px::Value& data) {
    leaveQXWalletSDKWithNotify(data, true);
    if (isSchemePaying) {
        schemPayInfo = nullptr;
        impl_->schemePayHandler.reset();
        impl_->payingSchemePayHandler.reset();
        isSchemePaying = false;
        auto pay = QXWalletPayMainManager::getInstance();
        pay->isSchemePaying = false;
        pay->originAppUserInfo = nullptr;
        pay->originAppInfo = nullptr;
    }
}

void QXWalletSDKMainManager::leaveQXWalletSDKMainManagerClearAllData(const px::dispatch::Notification&) {
    leaveQXWalletSDKAnimate = false;
}

void QXWalletSDKMainManager::didEnterBackground(const px::dispatch::Notification&) {
    privacyBackDate = px::Date::now();
}

void QXWalletSDKMainManager::didBecomeActive(const px::dispatch::Notification&) {
    if (!delegate()) return;
    privacyActiveDate = px::Date::now();
    bool longAgo = !privacyBackDate || std::fabs(privacyActiveDate->timeIntervalSinceDate(*privacyBackDate)) >=
                                           kQXWalletPrivacyRecheckInterval;
    if (!longAgo) return;
    impl_->lookUpPrivacyService();
    auto privacy = privacyService();
    if (!privacy) return;
    privacy->resetShowMark(true);
    if (privacy->showPasswordVC()) {
        privacyBackDate = px::Date::now();
        portal::postNote(kQXWalletDidBecomeActiveNotification);
    }
}

void QXWalletSDKMainManager::registerURLHandlerAppSchemeDelete(const QWConnectApplicationRef& app,
                                                               const px::String& scheme,
                                                               const px::ObjectRef& sdkDelegate) {
    auto handler = QWAppPayHandler::create();
    handler->setSdkDelegate(sdkDelegate);
    auto engine = QWSchemeEngine::shareEngine();
    engine->registerHandler(handler);
    engine->registerAppScheme(app ? app->name() : px::String(), scheme);
}

bool QXWalletSDKMainManager::applicationOpenURLSourceApplicationAnnotation(const px::ObjectRef& application,
                                                                           const px::URLRef& url,
                                                                           const px::String& sourceApplication,
                                                                           const px::Value& annotation) {
    return QWSchemeEngine::shareEngine()->applicationOpenURLSourceApplicationAnnotation(application, url,
                                                                                        sourceApplication, annotation);
}

void QXWalletSDKMainManager::eventWithNameEventValues(const px::Value& name, const px::Value& values) {
    if (!name.isString()) return;
    auto tracker = QXWalletContextGet()->findServiceByName(kQXWalletTrackerServiceName);
    if (px::rt::respondsToSelector(tracker, "addEventByEventName:eventValues:"))
        px::rt::perform(tracker, "addEventByEventName:eventValues:", {name, values});
}

std::shared_ptr<TulvanWallet_PortalAppDelegate> TulvanWallet_PortalAppDelegate::create() {
    return std::shared_ptr<TulvanWallet_PortalAppDelegate>(new TulvanWallet_PortalAppDelegate());
}

bool TulvanWallet_PortalAppDelegate::initQXWalletContextWithPortal(const px::ObjectRef&) {
    auto context = QXWalletContext::sharedContext();
    context->setNavigationController(QXWalletBaseNavigationViewController::create());
    context->setStatusBarStyle(QXWalletSDKMainManager::getInstance()->statusBarStyle());
    return true;
}

}  // namespace qxw
