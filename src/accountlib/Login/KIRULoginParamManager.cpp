#include "accountlib/Login/KIRULoginParamManager.h"

#include <px/storage/UserDefaults.h>
#include <px/system/Session.h>
#include <px/ui/PasswordManagerExtension.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Encrypt/KIRUEncryptorAES.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/KIRUURLFactory.h"

namespace qxw {

namespace {
constexpr const char* kMinPtokenKey = "kiru_min_ptoken_length_key";
constexpr const char* kMaxListKey = "kiru_max_pstoken_list_count_key";
constexpr const char* kPreFetchKey = "kiru_pre_fetch_tpl_list_key";
std::shared_ptr<px::storage::UserDefaults> defaults() { return px::storage::UserDefaults::standardUserDefaults(); }

long strategyFor(const px::String& s) {
    if (s == "silent") return 2;
    if (s == "disabled") return 0;
    if (s == "choice") return 3;
    return -1;
}
}  // namespace

std::shared_ptr<KIRULoginParamManager> KIRULoginParamManager::create() {
    return std::shared_ptr<KIRULoginParamManager>(new KIRULoginParamManager());
}

std::shared_ptr<KIRULoginParamManager> KIRULoginParamManager::sharedInstance() {
    return px::system::session().singleton<KIRULoginParamManager>();
}

long KIRULoginParamManager::shareStrategy() const {
    auto mm = KIRUMainManager::sharedManager();
    if (mm->quickUserLogin() || mm->quickUserSignUp()) return 0;
    px::String specific, global;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        specific = specificShareStrategy_;
        global = globalShareStrategy_;
    }
    if (!specific.isNil())
        if (long s = strategyFor(specific); s >= 0) return s;
    if (!global.isNil())
        if (long s = strategyFor(global); s >= 0) return s;
    return mm->loginShareMode();
}

bool KIRULoginParamManager::httpsEnabled() const { return true; }

bool KIRULoginParamManager::isOnePasswordAvailable() const {
    auto ext = px::ui::PasswordManagerExtension::sharedExtension();
    if (!ext || !ext->isAppExtensionAvailable()) return false;
    if (!KIRUMainManager::sharedManager()->onePasswordEnabled()) return false;
    return onePasswordEnabledString() != "false";
}

long KIRULoginParamManager::minPtokenlength() const {
    const px::Value v = defaults()->objectForKey(kMinPtokenKey);
    if (v.isNil()) return 15;
    return long(v.stringValue().integerValue());
}

long KIRULoginParamManager::maxPStokenListCount() const {
    const px::String v = defaults()->objectForKey(kMaxListKey).stringValue();
    if (v.isEmpty()) return 50;
    return long(v.integerValue());
}

px::Array KIRULoginParamManager::preFetchTPLList() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (hasPreFetch_) return preFetchTPLList_;
    }
    const px::Data sealed = defaults()->objectForKey(kPreFetchKey).data();
    px::Array list;
    if (!sealed.isNil())
        list = KIRUJSONUtility::objectFromJSONString(KIRUEncryptorAES::decryptedLocalPtoken(sealed)).array();
    std::lock_guard<std::mutex> lock(mutex_);
    hasPreFetch_ = true;
    preFetchTPLList_ = list;
    return preFetchTPLList_;
}

void KIRULoginParamManager::setPreFetchTPLList(const px::Value& list) {
    const px::Array a = list.array();
    if (!list.isArray() || a.isEmpty()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            hasPreFetch_ = false;
            preFetchTPLList_ = {};
        }
        defaults()->setObjectForKey(px::Value(), kPreFetchKey);
        defaults()->synchronize();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hasPreFetch_ = true;
        preFetchTPLList_ = a;
    }
    const px::Data sealed = KIRUEncryptorAES::encryptedLocalPdata(KIRUJSONUtility::stringFromJSONObject(px::Value(a)));
    defaults()->setObjectForKey(sealed, kPreFetchKey);
    defaults()->synchronize();
}

#define KIRU_LOCKED_TEXT(name, Setter)               \
    px::String KIRULoginParamManager::name() const { \
        std::lock_guard<std::mutex> lock(mutex_);    \
        return name##_;                              \
    }
KIRU_LOCKED_TEXT(globalShareStrategy, setGlobalShareStrategy)
KIRU_LOCKED_TEXT(specificShareStrategy, setSpecificShareStrategy)
KIRU_LOCKED_TEXT(onePasswordEnabledString, setOnePasswordEnabledString)
KIRU_LOCKED_TEXT(httpsEnabledString, setHttpsEnabledString)
KIRU_LOCKED_TEXT(mkey, setMkey)
KIRU_LOCKED_TEXT(wxAppId, setWxAppId)
#undef KIRU_LOCKED_TEXT

void KIRULoginParamManager::setGlobalShareStrategy(const px::String& v) {
    std::lock_guard<std::mutex> lock(mutex_);
    globalShareStrategy_ = v;
}
void KIRULoginParamManager::setSpecificShareStrategy(const px::String& v) {
    std::lock_guard<std::mutex> lock(mutex_);
    specificShareStrategy_ = v;
}
void KIRULoginParamManager::setOnePasswordEnabledString(const px::String& v) {
    std::lock_guard<std::mutex> lock(mutex_);
    onePasswordEnabledString_ = v;
}
void KIRULoginParamManager::setHttpsEnabledString(const px::String& v) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        httpsEnabledString_ = v;
    }
    KIRUInterfaceFactory::resetfactory();
    KIRUURLFactory::resetFactory();
}
void KIRULoginParamManager::setMkey(const px::String& v) {
    std::lock_guard<std::mutex> lock(mutex_);
    mkey_ = v;
}
void KIRULoginParamManager::setWxAppId(const px::String& v) {
    std::lock_guard<std::mutex> lock(mutex_);
    wxAppId_ = v;
}

void KIRULoginParamManager::setMinPtokenLengthString(const px::String& v) {
    defaults()->setObjectForKey(v, kMinPtokenKey);
    defaults()->synchronize();
}

void KIRULoginParamManager::setMaxPStokenListCountString(const px::String& v) {
    if (v.isEmpty()) return;
    defaults()->setObjectForKey(v, kMaxListKey);
    defaults()->synchronize();
}

px::Array KIRULoginParamManager::loginCookieDeviceInfoKeys() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loginCookieDeviceInfoKeys_;
}

void KIRULoginParamManager::setLoginCookieDeviceInfoKeys(const px::Array& v) {
    std::lock_guard<std::mutex> lock(mutex_);
    loginCookieDeviceInfoKeys_ = v;
}

px::Array KIRULoginParamManager::prioritySilentLoginTPLs() const {
    return KIRUSettings::shared()->valueForSetting("prioritySilentLoginTPLs").array();
}

}  // namespace qxw
