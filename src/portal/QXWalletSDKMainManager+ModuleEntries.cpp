#include "portal/QXWalletSDKMainManager.h"
#include "portal/QXWalletSDKMainManagerImpl.h"

#include <px/base/Exception.h>
#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/rt/Selector.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/NavigationController.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Context/QXWalletApplication.h"
#include "portal/Logic/Request/TulvanWalletTransferRecvCountRequest.h"
#include "portal/Utils/QXWalletBlockObject.h"
#include "portal/Utils/QXWalletPortalSupport.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

namespace qxw {

namespace {

constexpr const char* kAppDelegateKey = "applicationDelegate";
constexpr const char* kHostControllerKey = "Host-UIViewController";
constexpr const char* kO2OLightAppId = "3345414";
// The portal host of the light-app pages (a setting; the built-in one otherwise).
constexpr const char* kPortalHostKey = "QXWalletPortalHost";
constexpr const char* kBuiltInPortalHost = "https://m.tulvan.com";

using portal::currentApplicationName;
using portal::loginPresenter;
using portal::postNote;

std::shared_ptr<QXWalletContext> context() { return QXWalletContext::sharedContext(); }

// An entry's body; a raised exception ends it with 5 and leaves the come-in type as it is.
template <class F>
int catching(F&& body) {
    try {
        return body();
    } catch (const px::Exception& e) {
        px::log::error("a module entry stopped: %@", e.name());
        return kQXWalletEntryException;
    }
}

bool userIsLoggedIn() { return QXWalletUserInfoManager::shareUserInfoManager()->isLogin(); }

}  // namespace

// ----- the common steps ---------------------------------------------------------------------

namespace {

struct ModuleStart {
    const char* application;
    const char* appDelegate;
};

constexpr ModuleStart kRecharge{"MobileRecharge", "TulvanWallet_MobileRechargeAppDelegate"};
constexpr ModuleStart kTransfer{"Transfer", "TulvanWallet_TransferAppDelegate"};
constexpr ModuleStart kScan{"TulvanWallet_Scan", "TulvanWallet_ScanBarcodeAppDelegate"};
constexpr ModuleStart kBScanC{"TulvanWallet_BScanC", "TulvanWallet_BScanCAppDelegate"};
constexpr ModuleStart kBindCard{"BindCard", "TulvanWallet_BankCardAppDelegate"};
constexpr ModuleStart kSecurityCenter{"SecurityCenter", "TulvanWallet_SecurityCenterAppDelegate"};
constexpr ModuleStart kMyTrade{"MyTrade", "TulvanWallet_MyTradeAppDelegate"};
constexpr ModuleStart kCoupon{"Coupon", "TulvanWallet_CouponAppDelegate"};
constexpr ModuleStart kPoints{"Points", "TulvanWallet_PointsAppDelegate"};
constexpr ModuleStart kBalance{"Balance", "TulvanWallet_BalanceAppDelegate"};
constexpr ModuleStart kHome{"Home", "TulvanWallet_HomeAppDelegate"};
constexpr ModuleStart kKwelApp{"QWA_KwelApp", "QWA_KwelAppAppDelegate"};

px::Dictionary moduleParams(const QXWalletSDKMainManager& m, const ModuleStart& s, const px::Dictionary& extra = {}) {
    px::Dictionary p;
    if (auto root = m.rootViewController()) p.set(kHostControllerKey, px::Value(px::ObjectRef(root)));
    p.set(kAppDelegateKey, px::String(s.appDelegate));
    for (const auto& key : extra.allKeys()) p.set(key, extra.objectForKey(key));
    return p;
}

bool startModule(const ModuleStart& s, const px::Dictionary& params) {
    return context()->startApplicationParamsAnimated(s.application, params, true);
}

}  // namespace

// Starts the login with the manager as the login delegate.
static void startLoginFor(QXWalletSDKMainManager& m) {
    QXWalletUserInfoManager::shareUserInfoManager()->loginWithDelegateWithController(m.self<QXWalletSDKMainManager>(),
                                                                                     loginPresenter());
}

// The skeleton: network, come-in type, set-up, login, start.
static int standardEntry(QXWalletSDKMainManager& m, const px::ObjectRef& vc, int comeIn, bool checkNet,
                         const std::function<int()>& whenLoggedIn) {
    return catching([&] {
        if (checkNet && !m.publicCheckNetWorkIsOkWithShowToast(m.showErrorNetMsgBeforeInSDK))
            return kQXWalletEntryNoNetwork;
        m.curComeInType = comeIn;
        if (!m.sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
        if (userIsLoggedIn()) {
            m.curComeInType = kQXWalletComeInNone;
            return whenLoggedIn();
        }
        startLoginFor(m);
        return kQXWalletEntryNeedLogin;
    });
}

// An entry that starts its module whatever the login state.
static int alwaysStartingEntry(QXWalletSDKMainManager& m, const px::ObjectRef& vc, int comeIn, bool checkNet,
                               const ModuleStart& s, const px::Dictionary& extra) {
    return catching([&] {
        if (checkNet && !m.publicCheckNetWorkIsOkWithShowToast(m.showErrorNetMsgBeforeInSDK))
            return kQXWalletEntryNoNetwork;
        m.curComeInType = comeIn;
        if (!m.sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
        // The module starts now: no later login may replay this entry.
        m.curComeInType = kQXWalletComeInNone;
        startModule(s, moduleParams(m, s, extra));
        return kQXWalletEntryStarted;
    });
}

// Starts the module behind the privacy password.
static void startBehindPrivacyGate(QXWalletSDKMainManager& m, const ModuleStart& s, const px::Dictionary& params) {
    std::weak_ptr<QXWalletSDKMainManager> weak = m.self<QXWalletSDKMainManager>();
    ModuleStart start = s;
    m.privacyWithPassword([weak, start, params](bool asked, bool passed) {
        auto self = weak.lock();
        if (!self) return;
        if (asked && !passed) return;
        if (asked)
            if (auto privacy = self->privacyService()) privacy->resetShowMark(false);
        startModule(start, params);
    });
}

// ----- top-up, transfer, scan, voice print, pay code ----------------------------------------

int QXWalletSDKMainManager::accessWalletPhoneChargeWithDelegate(const px::ObjectRef& vc) {
    return alwaysStartingEntry(*this, vc, kQXWalletComeInRecharge, true, kRecharge,
                               px::Dictionary{{"RechargeType", "MobileRecharge"}});
}

int QXWalletSDKMainManager::accessWalletDataStreamRechargeWithDelegate(const px::ObjectRef& vc) {
    return alwaysStartingEntry(*this, vc, kQXWalletComeInRecharge, true, kRecharge,
                               px::Dictionary{{"RechargeType", "DataStreamRecharge"}});
}

int QXWalletSDKMainManager::accessWalletSuperTransferWithDelegate(const px::ObjectRef& vc) {
    return standardEntry(*this, vc, kQXWalletComeInTransfer, true, [&] {
        startModule(kTransfer, moduleParams(*this, kTransfer));
        return kQXWalletEntryStarted;
    });
}

int QXWalletSDKMainManager::accessScanDelegateWithBlock(const px::ObjectRef& vc, ScanBarcodeResultBlock block) {
    return catching([&] {
        curComeInType = kQXWalletComeInScan;
        if (!sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
        curComeInType = kQXWalletComeInNone;
        if (currentApplicationName() == kScan.application) context()->exitApplication();
        scanBarcodeResultBlock = block;
        px::Dictionary extra{{"TulvanWallet_Scan", px::Value(px::ObjectRef(self<QXWalletSDKMainManager>()))}};
        if (block)
            extra.set("TulvanWallet_ScanBarcodeBlock",
                      px::Value(px::ObjectRef(QXWalletBlockObject::create(std::move(block)))));
        startModule(kScan, moduleParams(*this, kScan, extra));
        return kQXWalletEntryStarted;
    });
}

int QXWalletSDKMainManager::accessSpeakerRecognitionDelegateTypeParmasCompletionBlock(const px::ObjectRef&, int type,
                                                                                      const px::Dictionary& params,
                                                                                      SpeakerRecognitionBlock block) {
    // Only the four voice-print types; any other would name another entry's waiting value.
    if (type < 0 || type > 3) return 6;
    curComeInType = kQXWalletComeInVoicePrint + type;
    speaRecogInfo = params;
    speaRecogBlock = std::move(block);
    return kQXWalletEntryStarted;
}

int QXWalletSDKMainManager::accessBScanCDelegate(const px::ObjectRef& vc) {
    return accessBScanCDelegateNeedCallBack(vc, false);
}

int QXWalletSDKMainManager::accessBScanCDelegateNeedCallBack(const px::ObjectRef& vc, bool needCallBack) {
    QXWalletPayMainManager::getInstance()->bscNeedCallback = needCallBack;
    return standardEntry(*this, vc, kQXWalletComeInBScanC, false, [&] {
        if (currentApplicationName() == kBScanC.application) context()->exitApplication();
        startModule(kBScanC,
                    moduleParams(*this, kBScanC,
                                 {{"BScanC_Delegate", px::Value(px::ObjectRef(self<QXWalletSDKMainManager>()))}}));
        return kQXWalletEntryStarted;
    });
}

// ----- cards, security centre, trade list, coupons, points, balance ------------------------

int QXWalletSDKMainManager::accessWalletMyBindCardWithDelegate(const px::ObjectRef& vc) {
    return standardEntry(*this, vc, kQXWalletComeInMyBankCard, true, [&] {
        startModule(kBindCard, moduleParams(*this, kBindCard));
        return kQXWalletEntryStarted;
    });
}

int QXWalletSDKMainManager::accessWalletSecurityCenterDelegate(const px::ObjectRef& vc) {
    return catching([&] {
        curComeInType = kQXWalletComeInSafeCenter;
        if (!sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
        // Started in both login states: no later login may replay this entry.
        curComeInType = kQXWalletComeInNone;
        startModule(kSecurityCenter, moduleParams(*this, kSecurityCenter));
        return kQXWalletEntryStarted;
    });
}

int QXWalletSDKMainManager::accessWalletMyTradeDelegate(const px::ObjectRef& vc) {
    myTradeSender = nullptr;
    return accessWalletMyTradeDelegateSender(vc, px::Value());
}

int QXWalletSDKMainManager::accessWalletMyTradeDelegateSender(const px::ObjectRef& vc, const px::Value& sender) {
    return standardEntry(*this, vc, kQXWalletComeInMyTrade, true, [&] {
        px::Dictionary extra{{"MyTrade_Delegate", px::Value(px::ObjectRef(self<QXWalletSDKMainManager>()))}};
        if (sender.isDictionary() && sender.dictionary().contains("rechargeSubset"))
            extra.set("rechargeSubset", sender.dictionary().objectForKey("rechargeSubset"));
        startBehindPrivacyGate(*this, kMyTrade, moduleParams(*this, kMyTrade, extra));
        return kQXWalletEntryStarted;
    });
}

int QXWalletSDKMainManager::couponManagementDelegateWithParameters(const px::ObjectRef& vc,
                                                                   const px::Dictionary& params) {
    return catching([&] {
        if (!publicCheckNetWorkIsOkWithShowToast(showErrorNetMsgBeforeInSDK)) return kQXWalletEntryNoNetwork;
        curComeInType = kQXWalletComeInCoupons;
        if (!sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
        if (!userIsLoggedIn()) {
            parametersMind = params;
            startLoginFor(*this);
            return kQXWalletEntryNeedLogin;
        }
        if (px::rt::responds<QXWalletSDKMainManagerDelegate_QXWalletViewTheCoupons>(delegate()))
            updataCookiesAndOpenUrl(params);
        else startModule(kCoupon, moduleParams(*this, kCoupon));
        curComeInType = kQXWalletComeInNone;
        return kQXWalletEntryStarted;
    });
}

int QXWalletSDKMainManager::accessWalletPointsDelegate(const px::ObjectRef& vc) {
    return standardEntry(*this, vc, kQXWalletComeInPoints, true, [&] {
        startBehindPrivacyGate(*this, kPoints, moduleParams(*this, kPoints));
        return kQXWalletEntryStarted;
    });
}

int QXWalletSDKMainManager::accessWalletWithBalanceDelegate(const px::ObjectRef& vc) {
    return standardEntry(*this, vc, kQXWalletComeInBalance, true, [&] {
        if (auto privacy = privacyService()) (void)privacy->showPasswordVC();
        startBehindPrivacyGate(
            *this, kBalance,
            moduleParams(*this, kBalance,
                         {{"Balance_Delegate", px::Value(px::ObjectRef(self<QXWalletSDKMainManager>()))}}));
        return kQXWalletEntryStarted;
    });
}

int QXWalletSDKMainManager::accessWalletWithDrawDelegate(const px::ObjectRef& vc) {
    return catching([&] {
        if (!publicCheckNetWorkIsOkWithShowToast(showErrorNetMsgBeforeInSDK)) return kQXWalletEntryNoNetwork;
        curComeInType = kQXWalletComeInWithdraw;
        if (!sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
        // The host's own login answers here; a host that cannot tell counts as logged in.
        auto host = delegate();
        auto loginQuestion = px::rt::responds<QXWalletUserInfoManagerDelegate_isLogin>(host);
        if (loginQuestion && !loginQuestion->isLogin()) {
            if (auto login = px::rt::responds<QXWalletUserInfoManagerDelegate_loginWithDelegateWithController>(host))
                login->loginWithDelegateWithController(self<QXWalletSDKMainManager>(), loginPresenter());
            return kQXWalletEntryNeedLogin;
        }
        curComeInType = kQXWalletComeInNone;
        startBehindPrivacyGate(
            *this, kBalance,
            moduleParams(*this, kBalance,
                         {{"Balance_Delegate", px::Value(px::ObjectRef(self<QXWalletSDKMainManager>()))},
                          {"withDraw", px::Value(true)}}));
        return kQXWalletEntryStarted;
    });
}

// ----- home page, light apps, O2O barcode ---------------------------------------------------

int QXWalletSDKMainManager::startWalletWithDelegate(const px::ObjectRef& vc) {
    return catching([&] {
        if (!sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
        const px::String has =
            px::storage::UserDefaults::standardUserDefaults()->objectForKey("QXWalletSDKHasHomepage").stringValue();
        if (has != "1" && has != "2" && has != "3") {
            curComeInType = kQXWalletComeInNone;  // answered without a login: nothing waits
            return kQXWalletEntryStarted;
        }
        px::Dictionary p;
        if (auto root = rootViewController()) p.set(kHostControllerKey, px::Value(px::ObjectRef(root)));
        if (auto host = delegate()) {
            p.set("Host-delegate", px::Value(host));
            p.set("QXUserInfo-delegate", px::Value(host));
        }
        p.set("Homepage_Delegate", px::Value(px::ObjectRef(self<QXWalletSDKMainManager>())));
        p.set(kAppDelegateKey, px::String(kHome.appDelegate));
        p.set("Host-statusBarStyle", px::Value(static_cast<long long>(statusBarStyle())));
        curComeInType = kQXWalletComeInHomePage;
        const bool started = startModule(kHome, p);
        // The home page goes on without a login; a login it asks for sets its own waiting mark.
        curComeInType = kQXWalletComeInNone;
        if (started) {
            // The host's look and user for the home module.
            px::Dictionary look;
            auto put = [&](const char* name, const px::Value& v) {
                if (!v.isNil()) look.set(name, v);
            };
            put("qxWalletSDKNavColor", px::Value(px::ObjectRef(qxWalletSDKNavColor())));
            put("qxWalletNavTitleFont", px::Value(px::ObjectRef(qxWalletNavTitleFont())));
            put("qxWalletNavTitleColor", px::Value(px::ObjectRef(qxWalletNavTitleColor())));
            put("qxWalletNavBottomTitleColor", px::Value(px::ObjectRef(qxWalletNavBottomTitleColor())));
            put("qxWalletNavBackNormalImage", px::Value(px::ObjectRef(qxWalletNavBackNormalImage())));
            put("qxWalletNavBackHighlightImage", px::Value(px::ObjectRef(qxWalletNavBackHighlightImage())));
            put("qxWalletNavBgImage", px::Value(px::ObjectRef(qxWalletNavBgImage())));
            put("qxWalletNavGobackTitle", px::Value(qxWalletNavGobackTitle()));
            put("qxWalletNavGobackFont", px::Value(px::ObjectRef(qxWalletNavGobackFont())));
            put("qxWalletNavGobackColor", px::Value(px::ObjectRef(qxWalletNavGobackColor())));
            put("qxWalletNavGobackHighlightedColor", px::Value(px::ObjectRef(qxWalletNavGobackHighlightedColor())));
            put("qxWalletUid", px::Value(qxWalletUid));
            if (!look.isEmpty())
                QXWalletMemoryCache::defaultCache()->setObjectForKey(look, "QXWalletSDKMainManagerData");
        }
        if (auto app = context()->currentApplication()) setRootViewController(app->rootController());
        return kQXWalletEntryStarted;
    });
}

int QXWalletSDKMainManager::accessKwelAppTitleStore_noExistShareDelegate(const px::String& url, const px::String& title,
                                                                         const px::String& storeNo, bool existShare,
                                                                         const px::ObjectRef&) {
    if (url.isNil() || url.isEmpty()) return kQXWalletEntryException;  // the page needs an address
    px::Dictionary extra{{"url", url},
                         {"title", title.isNil() ? px::String("") : title},
                         {"store_no", storeNo.isNil() ? px::String("") : storeNo}};
    if (existShare) extra.set("existShare", px::Value(true));
    // Without the light-app container (a missing module class) nothing starts: 5.
    return startModule(kKwelApp, moduleParams(*this, kKwelApp, extra)) ? kQXWalletEntryStarted
                                                                       : kQXWalletEntryException;
}

int QXWalletSDKMainManager::parseO2OBarcodeWithDelegate(const px::String& barcode, const px::ObjectRef& vc) {
    return catching([&] {
        if (barcode.isNil() || barcode.isEmpty()) return 6;
        if (!publicCheckNetWorkIsOkWithShowToast(showErrorNetMsgBeforeInSDK)) return kQXWalletEntryNoNetwork;
        curComeInType = kQXWalletComeInO2OBarcode;
        if (!sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
        o2oBarcode = px::String();
        px::String host = px::storage::UserDefaults::standardUserDefaults()->objectForKey(kPortalHostKey).stringValue();
        if (host.isNil() || host.isEmpty()) host = kBuiltInPortalHost;
        const px::String page =
            px::format("%@/kwelapp/%@?page=%@", host, px::String(kO2OLightAppId), encodeURL(barcode));
        if (auto open = px::rt::responds<QXWalletSDKMainManagerDelegate_QXWalletOpenUrlWithController>(delegate()))
            open->QXWalletOpenUrlWithController(page, nullptr);
        curComeInType = kQXWalletComeInNone;
        return kQXWalletEntryStarted;
    });
}

// ----- password and settings services -------------------------------------------------------

namespace {

struct SettingsService {
    const char* name;
    const char* selector;
};

int settingsEntry(QXWalletSDKMainManager& m, const px::ObjectRef& vc, bool checkNet, const SettingsService& s,
                  bool offerLoading) {
    if (checkNet && !m.publicCheckNetWorkIsOkWithShowToast(m.showErrorNetMsgBeforeInSDK))
        return kQXWalletEntryNoNetwork;
    if (!m.sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
    if (!userIsLoggedIn()) {
        startLoginFor(m);
        return kQXWalletEntryNeedLogin;
    }
    m.curComeInType = kQXWalletComeInNone;
    auto service = context()->findServiceByName(s.name);
    if (!service) return kQXWalletEntryStarted;
    px::Value root(px::ObjectRef(m.rootViewController()));
    auto loading = m.showLoadingController();
    if (offerLoading && loading &&
        px::rt::respondsToSelector(service, "enterPasswordWithRootController:showLoadingController:")) {
        px::rt::perform(service, "enterPasswordWithRootController:showLoadingController:",
                        {root, px::Value(px::ObjectRef(loading))});
        return kQXWalletEntryStarted;
    }
    if (!px::rt::respondsToSelector(service, s.selector)) return kQXWalletEntryStarted;
    const std::string selector = s.selector;
    px::dispatch::Queue::main()->async([service, selector, root] { px::rt::perform(service, selector, {root}); });
    return kQXWalletEntryStarted;
}

}  // namespace

int QXWalletSDKMainManager::accessWalletPasswordWithDelegate(const px::ObjectRef& vc) {
    return settingsEntry(*this, vc, true,
                         {"QXWalletSecurityCenterPasswordManagerService", "enterPasswordWithRootController:"}, true);
}

int QXWalletSDKMainManager::accessFingerprintSettingWithDelegate(const px::ObjectRef& vc) {
    return settingsEntry(*this, vc, false,
                         {"QXWalletSecurityCenterFPSetingService", "enterFingerprintSettingWithRootController:"},
                         false);
}

int QXWalletSDKMainManager::accessFreePasswordSettingWithDelegate(const px::ObjectRef& vc) {
    return settingsEntry(*this, vc, false,
                         {"QXWalletSecurityCenterFreePasswordService", "enterFreePasswordSettingWithRootController:"},
                         false);
}

px::ui::ViewControllerRef QXWalletSDKMainManager::walletTabHomePageWithDelegateParams(const px::ObjectRef& vc,
                                                                                      const px::Value&) {
    if (!sdkPublicInit(vc)) return nullptr;
    if (!px::rt::classExists("TulvanWalletTabHomeViewController")) return nullptr;
    auto home =
        std::dynamic_pointer_cast<px::ui::ViewController>(px::rt::createInstance("TulvanWalletTabHomeViewController"));
    if (!home) return nullptr;
    return px::ui::NavigationController::createWithRootViewController(home);
}

void QXWalletSDKMainManager::verPasswordSucessBlock(const px::ObjectRef& vc, std::function<void()> block) {
    if (!sdkPublicInit(vc)) return;
    if (userIsLoggedIn()) {
        verPassWordBlcok = std::move(block);
        QXWalletPayMainManager::getInstance()->setSdkRootController(rootViewController());
        return;
    }
    QXWalletUserInfoManager::shareUserInfoManager()->loginWithDelegateWithController(self<QXWalletSDKMainManager>(),
                                                                                     nullptr);
}

// ----- privacy gate -------------------------------------------------------------------------

void QXWalletSDKMainManager::privacyWithPassword(PrivacyBlock block) {
    if (!block) return;
    auto privacy = privacyService();
    if (!privacy || !privacy->showPasswordVC()) return block(false, false);
    auto question = px::rt::responds<QXWalletUserInfoManagerDelegate_isLogin>(delegate());
    if (question && !question->isLogin()) return block(false, false);
    const px::String id = privacy->fetchLoginID();
    if (!id.isNil() && !id.isEmpty()) {
        auto cache = QXWalletMemoryCache::defaultCache();
        const px::Value cached = cache->objectForKey("QXWalletUid");
        if (cached.isNil()) cache->setObjectForKey(id, "QXWalletUid");
        else if (cached.stringValue() != id) privacy->clearPrivacySecurity();  // another user: the cached id stays
    }
    QXWalletPayMainManager::getInstance()->externalVerPasswordWithRootVCVerificationTypeBlock(
        rootViewController(), 0, [block](const px::String& text) { block(true, !text.isNil() && !text.isEmpty()); });
}

// ----- synchronous questions ----------------------------------------------------------------

static bool wireForQuestion(QXWalletSDKMainManager& m, const px::ObjectRef& vc) {
    if (!vc || !m.publicCheckNetWorkIsOkWithShowToast(false)) return false;
    m.setDelegate(vc);
    if (auto controller = std::dynamic_pointer_cast<px::ui::ViewController>(vc)) m.setRootViewController(controller);
    auto pay = QXWalletPayMainManager::getInstance();
    pay->setTokenDelegate(vc);
    pay->setDelegate(m.self<QXWalletSDKMainManager>());
    return true;
}

// The login state asked on the main queue (the caller is on another thread).
static bool loggedInAskedOnMain() {
    bool logged = false;
    px::dispatch::Queue::main()->sync([&] { logged = userIsLoggedIn(); });
    return logged;
}

int QXWalletSDKMainManager::hasWalletBindCard(const px::ObjectRef& vc) {
    bool wired = false;
    px::dispatch::Queue::main()->sync([&] { wired = wireForQuestion(*this, vc); });
    if (!wired || !loggedInAskedOnMain()) return -1;
    auto answer = QXWalletUserInfoManager::shareUserInfoManager()->synFetchUserInfo(nullptr);
    if (!answer || answer->resultCode != 0 || !answer->userInfo || !answer->userInfo->bandCardArray) return -1;
    return static_cast<int>(answer->userInfo->bandCardArray->count());
}

int QXWalletSDKMainManager::hasWalletWaitRecv(const px::ObjectRef& vc) {
    bool wired = false;
    px::dispatch::Queue::main()->sync([&] { wired = wireForQuestion(*this, vc); });
    if (!wired || !loggedInAskedOnMain()) return -1;
    auto request = TulvanWalletTransferRecvCountRequest::create();
    request->sendHttpSecretRequest();
    if (request->resultCode() != 0) return request->resultCode();
    return request->count();
}

void QXWalletSDKMainManager::clearBSCTimeRecode() {
    auto cache = QXWalletMemoryCache::defaultCache();
    if (!cache->objectForKey("TulvanWallet_LeaveBSCVCTime_Notification").isNil())
        cache->removeObjectForKey("TulvanWallet_LeaveBSCVCTime_Notification");
}

// ----- jumps from the pay flow and the modules ----------------------------------------------

void QXWalletSDKMainManager::safeCenterWithController(const px::ObjectRef& controller) {
    auto vc = std::dynamic_pointer_cast<px::ui::ViewController>(controller);
    if (!vc || !vc->navigationController()) return;
    px::Dictionary p{{kHostControllerKey, px::Value(controller)}, {kAppDelegateKey, kSecurityCenter.appDelegate}};
    startModule(kSecurityCenter, p);
    postNote("TulvanWallet_SecurityCenter_IsLeaveSDK_Notification");
}

void QXWalletSDKMainManager::jumpToMyTrade(const px::Value& flag) {
    if (auto privacy = privacyService()) privacy->resetShowMark(false);
    reloadNewVC_MyTrade = true;
    leaveQXWalletSDKAnimate = false;
    postNote("TulvanWallet_LoginSuccessed_MyTrade_Notification");
    if (!flag.isNumber() || !flag.boolValue()) return;
    leaveQXWalletSDKWithNotify(px::Value(false), false);
    if (currentApplicationName() == kMyTrade.application) postNote("TulvanWallet_MyTrade_JumpToMyTrade_Notification");
    else accessWalletMyTradeDelegateSender(delegate(), px::Value(myTradeSender));
}

void QXWalletSDKMainManager::jumpToMyBalance(const px::Value& data) {
    if (auto privacy = privacyService()) privacy->resetShowMark(false);
    leaveQXWalletSDKWithNotify(px::Value(false), false);
    if (currentApplicationName() == kBalance.application) {
        postNote("TulvanWallet_MyBalance_JumpToMyBalance_Notification");
        return;
    }
    leaveQXWalletSDKAnimate = false;
    leaveQXWalletSDK(data);
    accessWalletWithBalanceDelegate(delegate());
}

void QXWalletSDKMainManager::leaveBalanceToMyBank(const px::Value&) {
    leaveQXWalletSDKWithNotify(px::Value(false), false);
    accessWalletMyBindCardWithDelegate(delegate());
}

void QXWalletSDKMainManager::gotoMyTradeVC(const px::Value&) {
    accessWalletMyTradeDelegateSender(delegate(), px::Value(myTradeSender));
}

}  // namespace qxw
