#include "accountlib/Manager/KIRUMainManager.h"

#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/dispatch/Queue.h>
#include <px/net/HTTPClient.h>
#include <px/net/URLRequest.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/AlertView.h>
#include <px/system/App.h>
#include <px/system/Session.h>

#include "accountlib/Cache/KIRUCacheService.h"
#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Cookie/KIRUCookieObserver.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/NativeLogin/KIRURegisterService.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUURLFactory.h"
#include "accountlib/Utils/KIRUUtils.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"

namespace qxw {

namespace {
const char* const kOptionTypes[] = {"tsina",        "tsina_sso",    "tqq",         "qzone",
                                    "qr_app_login", "device_login", "pelmo_login", "voice_login",
                                    "tweixin_sso",  "feifan",       "brenkal"};
}

std::shared_ptr<KIRUMainManager> KIRUMainManager::create() {
    auto m = std::shared_ptr<KIRUMainManager>(new KIRUMainManager());
    m->init();
    return m;
}

std::shared_ptr<KIRUMainManager> KIRUMainManager::sharedManager() {
    return px::system::session().singleton<KIRUMainManager>();
}

void KIRUMainManager::init() {
    // Session cookies an earlier version kept for years, not Secure, are made sound first.
    KIRUCookieManager::secureStoredQxussCookies();
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    std::weak_ptr<KIRUMainManager> weak = self<KIRUMainManager>();
    const std::pair<const char*, void (KIRUMainManager::*)(const px::dispatch::Notification&)> handlers[] = {
        {kLoginSucceedNotification, &KIRUMainManager::loginSucceed},
        {kUnsharedLoginSucceedNotification, &KIRUMainManager::unsharedLoginSucceed},
        {kLoginFailNotification, &KIRUMainManager::loginFail},
        {kFillUnameSucceedNotification, &KIRUMainManager::fillUnameSucceed},
        {kOauthLoginNotification, &KIRUMainManager::oauthLoginSucceed},
        {kRegistVerifiedNotification, &KIRUMainManager::registVerifiedSucceed},
        {kLogOutNotification, &KIRUMainManager::logoutSucceed},
    };
    for (const auto& [name, handler] : handlers) {
        auto h = handler;
        center->addObserver(weak, name, nullptr, [weak, h](const px::dispatch::Notification& n) {
            if (auto m = weak.lock()) ((*m).*h)(n);
        });
    }
    syncPageQueue_ = px::dispatch::Queue::createSerial("com.tulvan.kiru.page.cache");
    syncPageQueue_->async([] { KIRUCacheService::sharedInstance()->syncCachePage(); });
    px::dispatch::Queue::main()->after(1, [weak] {
        if (weak.lock()) KIRUCookieObserver::sharedInstance()->addCookieChangedObserver();
    });
}

KIRUMainManager::~KIRUMainManager() {
    // The observer lives in the launch's singletons; it stops observing with the manager.
    auto session = px::system::Session::current();
    if (session && session->hasSingleton<KIRUCookieObserver>())
        session->singleton<KIRUCookieObserver>()->removeCookieChangedObserver();
}

px::String KIRUMainManager::tpl() const {
    std::lock_guard<std::mutex> lock(tplMutex_);
    return tpl_;
}

void KIRUMainManager::setTpl(const px::String& tpl) {
    std::call_once(tplOnce_, [&] {
        {
            std::lock_guard<std::mutex> lock(tplMutex_);
            tpl_ = tpl;
        }
        handleCookieUpgrade();
        tplAndEnvironmentTypeKnown();
    });
}

void KIRUMainManager::setEnvironmentType(int environmentType) {
    std::call_once(environmentOnce_, [&] {
        environmentType_.store(environmentType);
        KIRUInterfaceFactory::resetfactory();
        KIRUURLFactory::resetFactory();
        tplAndEnvironmentTypeKnown();
        if (environmentType != 1) checkVersionWithEnvironmentType(environmentType);
    });
}

void KIRUMainManager::tplAndEnvironmentTypeKnown() {
    std::lock_guard<std::mutex> lock(settedMutex_);
    if (!tplOrEnvironmentTypeSetted_.exchange(true)) return;
    // The second of the two: the configuration sync, a second later.
    {
        std::lock_guard<std::mutex> waiters(syncWaitersMutex_);
        scheduledSyncPending_ = true;
    }
    std::weak_ptr<KIRUMainManager> weak = self<KIRUMainManager>();
    px::dispatch::Queue::main()->after(1, [weak] {
        if (!weak.lock()) return;
        KIRUCacheService::sharedInstance()->syncCacheStatusOnCompletionError(
            [weak] {
                if (auto m = weak.lock()) {
                    m->handleStokenUpgraded();
                    m->scheduledSyncEnded(true);
                }
            },
            // The manager itself does nothing on failure; only the host's waiting blocks hear of it.
            [weak] {
                if (auto m = weak.lock()) m->scheduledSyncEnded(false);
            });
    });
}

void KIRUMainManager::scheduledSyncEnded(bool succeeded) {
    std::vector<std::pair<std::function<void()>, std::function<void()>>> waiters;
    {
        std::lock_guard<std::mutex> lock(syncWaitersMutex_);
        scheduledSyncPending_ = false;
        waiters.swap(syncWaiters_);
    }
    for (const auto& [completion, error] : waiters) {
        if (succeeded && completion) completion();
        if (!succeeded && error) error();
    }
}

px::String KIRUMainManager::appName() const {
    if (auto session = px::system::Session::current(); session && session->app()) {
        const px::String display = session->app()->objectForInfoDictionaryKey("CFBundleDisplayName").string();
        if (!display.isEmpty()) return display;
    }
    if (!appName_.isNil()) return appName_;
    return px::String::empty();
}

px::String KIRUMainManager::KIRUCUID() const { return KIRULoginShareService::sharedInstance()->KIRUUDID(); }

px::String KIRUMainManager::deviceIdEncryptKey() const {
    if (!deviceIdEncryptKey_.isNil()) return deviceIdEncryptKey_;
    return KIRUSettings::shared()->stringForSetting("deviceIdEncryptKey");
}

px::String KIRUMainManager::packageSign() const {
    if (!packageSign_.isNil()) return packageSign_;
    return KIRUSettings::shared()->stringForSetting("packageSign");
}

bool KIRUMainManager::cacheEnabled() const {
    const px::Value status = px::storage::UserDefaults::standardUserDefaults()->dictionaryForKey("kiru_cache_status");
    if (!status.isDictionary()) return true;
    return status["cache"]["enabled"].boolValue();
}

px::String KIRUMainManager::inputPlaceholderPhoneNumber() const {
    if (inputPlaceholderPhoneNumber_.isNil()) return {};
    const std::string t = inputPlaceholderPhoneNumber_.trim().utf8();
    if (t.size() != 11 || t[0] != '1') return {};
    for (char c : t)
        if (c < '0' || c > '9') return {};
    return inputPlaceholderPhoneNumber_;
}

std::shared_ptr<px::MutableArray> KIRUMainManager::optionList() {
    if (!optionList_) optionList_ = px::MutableArray::create();
    return optionList_;
}

std::shared_ptr<px::MutableArray> KIRUMainManager::optionTypeList() {
    if (!optionTypeList_) {
        optionTypeList_ = px::MutableArray::create();
        for (const char* t : kOptionTypes) optionTypeList_->addObject(px::String(t));
    }
    return optionTypeList_;
}

void KIRUMainManager::clearLoginOptions() { optionList_ = px::MutableArray::create(); }

void KIRUMainManager::addLoginOption(int index) {
    auto types = optionTypeList();
    if (index < 0 || std::size_t(index) >= types->count()) return;
    optionList()->addObject(types->objectAtIndex(std::size_t(index)));
}

px::Value KIRUMainManager::getCookiesAuthorizedDomainList() const {
    return px::storage::UserDefaults::standardUserDefaults()->objectForKey("kiru_cookies_authorized_domains");
}

void KIRUMainManager::setSilentShareOnUpgrade(bool v) {
    silentShareOnUpgrade_ = v;
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    px::String shortVersion;
    if (auto session = px::system::Session::current(); session && session->app())
        shortVersion = session->app()->objectForInfoDictionaryKey("CFBundleShortVersionString").string();
    const px::String runOnceKey =
        px::String("KIRU_Run_Once_Each_Version_Key") + (shortVersion.isNil() ? "" : shortVersion);
    if (!defaults->boolForKey(runOnceKey) && v) {
        const px::String previous = defaults->stringForKey("KIRU_Run_Once_Previous_Version_Key");
        if (!previous.isEmpty()) defaults->setObjectForKey(px::Value(), previous);
        defaults->setObjectForKey(runOnceKey, "KIRU_Run_Once_Previous_Version_Key");
        KIRULoginShareService::sharedInstance()->setShouldSyncLoginModelInfo(true);
        defaults->setBoolForKey(false, "kiru_select_share_model_on_key");
    }
    defaults->setBoolForKey(true, runOnceKey);
    defaults->synchronize();
}

void KIRUMainManager::resetSilentShareLogin() {
    KIRULoginShareService::sharedInstance()->setShouldSyncLoginModelInfo(true);
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setBoolForKey(false, "kiru_select_share_model_on_key");
    defaults->synchronize();
}

px::String KIRUMainManager::fastRegSMSChannel() {
    if (!fastRegSMSChannel_.isNil()) return fastRegSMSChannel_;
    const px::String stored = px::storage::UserDefaults::standardUserDefaults()->stringForKey("kiru_fast_reg_sms_num");
    fastRegSMSChannel_ = stored.isNil() ? KIRUSettings::shared()->stringForSetting("fastRegSMSGateway") : stored;
    return fastRegSMSChannel_;
}

void KIRUMainManager::setFastRegSMSChannel(const px::String& v) { fastRegSMSChannel_ = v; }

void KIRUMainManager::setEnabledHTTPSOffline(bool v) {
    enabledHTTPSOffline_ = v;
    KIRUInterfaceFactory::resetfactory();
    KIRUURLFactory::resetFactory();
}

std::shared_ptr<KIRULoginService> KIRUMainManager::loginService() {
    std::lock_guard<std::mutex> lock(servicesMutex_);
    if (!loginService_) loginService_ = KIRULoginService::create();
    return loginService_;
}

std::shared_ptr<KIRURegisterService> KIRUMainManager::registerService() {
    std::lock_guard<std::mutex> lock(servicesMutex_);
    if (!registerService_) registerService_ = KIRURegisterService::create();
    return registerService_;
}

std::shared_ptr<KIRULoginShareService> KIRUMainManager::loginShareService() {
    std::lock_guard<std::mutex> lock(servicesMutex_);
    if (!loginShareService_) loginShareService_ = KIRULoginShareService::sharedInstance();
    return loginShareService_;
}

std::vector<KIRULoginModelRef> KIRUMainManager::localLoginModelList() {
    std::vector<KIRULoginModelRef> out;
    for (const auto& m : loginShareService()->readLocalLoginModelList())
        if (auto api = KIRUUtils::apiModelFromTransferLoginModel(m)) out.push_back(api);
    return out;
}

std::optional<std::vector<KIRULoginModelRef>> KIRUMainManager::sharedLoginModelList() {
    if (KIRULoginParamManager::sharedInstance()->shareStrategy() == 0) return std::nullopt;
    std::vector<KIRULoginModelRef> out;
    for (const auto& m : loginShareService()->readSharedLoginModels())
        if (auto api = KIRUUtils::apiModelFromTransferLoginModel(m)) out.push_back(api);
    return out;
}

void KIRUMainManager::clearAllSharedLoginModels() {
    const auto shared = sharedLoginModelList();
    if (!shared) return;
    for (const auto& m : *shared)
        loginShareService()->removeSharedLoginModel(KIRUUtils::transferLoginModelFromAPIModel(m));
}

void KIRUMainManager::loginWithLoginModel(const KIRULoginModelRef& model) {
    loginService()->loginWithLoginModel(model);
}

void KIRUMainManager::clearAllRequest() { loginService()->clearAllRequest(); }

void KIRUMainManager::clearCachePage() { KIRUCacheService::sharedInstance()->clearCachePage(); }

// A host's blocks are never left waiting: they hear the end of the scheduled sync, or of one run
// for them when none is scheduled.
void KIRUMainManager::syncCacheOnCompletionError(std::function<void()> completion, std::function<void()> error) {
    {
        std::lock_guard<std::mutex> lock(syncWaitersMutex_);
        if (scheduledSyncPending_) {
            syncWaiters_.emplace_back(std::move(completion), std::move(error));
            return;
        }
    }
    KIRUCacheService::sharedInstance()->syncCacheStatusOnCompletionError(std::move(completion), std::move(error));
}

// The session cookie ends with the cookie storage's session: every launch puts the stored
// current account's session into it, so the account pages see the native login from the start
// as they did when the cookie lasted for years. The flag is still written for what it says.
void KIRUMainManager::handleCookieUpgrade() {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    const KIRUTOLoginModelRef stored = loginShareService()->storedCurrentLoginModel();
    const px::String qxuss = stored ? stored->qxuss() : px::String();
    if (!qxuss.isEmpty()) KIRUCookieManager::setQxussToCookie(qxuss);
    defaults->setObjectForKey("true", "kiru_cookie_flag_upgraded");
    defaults->synchronize();
}

void KIRUMainManager::handleStokenUpgraded() {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    if (defaults->stringForKey("kiru_stoken_upgraded") == "true") return;
    const KIRULoginModelRef current = currentLoginModel();
    const px::Array tpls = KIRULoginParamManager::sharedInstance()->preFetchTPLList();
    if (current && tpls.count() > 0)
        loginService()->getStokenForQxussTargetTPLListSuccessFailure(current->qxuss(), tpls, nullptr, nullptr);
    defaults->setObjectForKey("true", "kiru_stoken_upgraded");
    defaults->synchronize();
}

void KIRUMainManager::transPtokenIfNeeded() {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    if (defaults->stringForKey("kiru_ptoken_upgraded") == "true") return;
    loginShareService()->transPtokenIfNeeded();
    defaults->setObjectForKey("true", "kiru_ptoken_upgraded");
    defaults->synchronize();
}

bool KIRUMainManager::isPublishedVersionNewer(const px::String& published, const px::String& ours) {
    const auto theirs = published.componentsSeparatedByString(".");
    const auto mine = ours.componentsSeparatedByString(".");
    // Missing components read as 0, so a one-part text still compares.
    for (std::size_t i = 0; i < 2; ++i) {
        const long long a = i < theirs.size() ? theirs[i].longLongValue() : 0;
        const long long b = i < mine.size() ? mine[i].longLongValue() : 0;
        if (a != b) return a > b;
    }
    return false;
}

void KIRUMainManager::checkVersionWithEnvironmentType(int environmentType) {
    const char* key = environmentType == 2 ? "versionFileHostRD" : environmentType == 3 ? "versionFileHostQA" : nullptr;
    if (!key) return;
    const px::String host = KIRUSettings::shared()->stringForSetting(key);
    if (host.isEmpty()) return;
    auto request = px::net::URLRequest::create("https://" + host + "/export/mobilesdk/update.txt",
                                               px::net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 15);
    const px::String ours = version();
    px::net::HTTPClient::shared()->sendAsynchronousRequest(
        request, px::dispatch::QueueRef(),
        [ours](const px::net::HTTPURLResponseRef&, const px::Data& data, const px::ErrorRef& error) {
            if (error || data.isNil()) return;
            const px::Value reply = px::JSONSerialization::JSONObjectWithData(data);
            if (!reply.isDictionary()) return;
            const px::String published = KIRUDictionaryAddition::kiru_stringForKey(reply, "ios");
            if (published.isEmpty() || !isPublishedVersionNewer(published, ours)) return;
            auto alert = px::ui::AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
                px::format("检测到Passport SDK新版本%@", published), px::String(), {}, "知道了", {});
            alert->show();
        });
}

void KIRUMainManager::setEnableSyncH5LoginStatus(bool v) {
    enableSyncH5LoginStatus_ = v;
    if (v) KIRUCookieObserver::sharedInstance()->manualSync();
}

}  // namespace qxw
