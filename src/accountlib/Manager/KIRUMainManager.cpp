#include "accountlib/Manager/KIRUMainManager.h"

#include <px/storage/UserDefaults.h>
#include <px/system/App.h>
#include <px/system/Session.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUURLFactory.h"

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
        tplAndEnvironmentTypeKnown();
    });
}

void KIRUMainManager::setEnvironmentType(int environmentType) {
    std::call_once(environmentOnce_, [&] {
        environmentType_.store(environmentType);
        KIRUInterfaceFactory::resetfactory();
        KIRUURLFactory::resetFactory();
        tplAndEnvironmentTypeKnown();
    });
}

void KIRUMainManager::tplAndEnvironmentTypeKnown() {
    std::lock_guard<std::mutex> lock(settedMutex_);
    if (!tplOrEnvironmentTypeSetted_.exchange(true)) return;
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

void KIRUMainManager::setEnableSyncH5LoginStatus(bool v) { enableSyncH5LoginStatus_ = v; }

}  // namespace qxw
