#include "commonlogic/Service/QXWalletConfigURLImpl.h"

#include <sys/stat.h>
#include <time.h>

#include <mutex>

#include <px/storage/Bundle.h>
#include <px/storage/UserDefaults.h>
#include <px/system/Session.h>

#include "commonlogic/Utils/NSFileManager+DoNotBackup.h"
#include "commonlogic/Utils/QXWalletGlobalEnviroment.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

namespace qxw {

namespace {

px::storage::UserDefaultsRef defaults() { return px::storage::UserDefaults::standardUserDefaults(); }

// Stores a text, or removes the key when there is none.
void storeOrRemove(const px::Value& value, const char* key) {
    if (value.isNil()) defaults()->removeObjectForKey(key);
    else defaults()->setObjectForKey(value, key);
}

// The last registration read from the developer settings in this launch, with the identity of the
// file it was read from.
class SettingsBundleRegistration {
public:
    static std::shared_ptr<SettingsBundleRegistration> create() {
        return std::make_shared<SettingsBundleRegistration>();
    }
    std::mutex mutex;
    bool known = false;
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    px::Dictionary registration;
};

px::Dictionary readSettingsBundleRegistration(const px::storage::BundleRef& settings) {
    const px::Value root = settings->propertyListNamed("Root");
    px::Dictionary registration;
    for (const px::Value& specifier : root["PreferenceSpecifiers"].array()) {
        const px::String key = specifier["Key"].string();
        const px::Value value = specifier["DefaultValue"];
        if (key.isEmpty() || value.isNil()) continue;
        registration.set(key, value);
    }
    return registration;
}

}  // namespace

px::Dictionary QXWalletSettingsBundleRegistration() {
    auto settings = px::storage::Bundle::settingsBundle();
    if (!settings) return px::Dictionary();
    const px::String path = settings->pathForResource("Root", "plist");
    struct stat st {};
    if (path.isNil() || ::stat(path.c_str(), &st) != 0) return readSettingsBundleRegistration(settings);
    auto memo = px::system::session().singleton<SettingsBundleRegistration>();
    std::lock_guard<std::mutex> lock(memo->mutex);
    if (!memo->known || memo->path != path.utf8() || memo->device != st.st_dev || memo->inode != st.st_ino ||
        memo->size != st.st_size || memo->modified.tv_sec != st.st_mtim.tv_sec ||
        memo->modified.tv_nsec != st.st_mtim.tv_nsec) {
        memo->registration = readSettingsBundleRegistration(settings);
        // A file changed within the clock's coarse step may change again with the same times.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        memo->known = now.tv_sec - st.st_mtim.tv_sec > 1;
        memo->path = path.utf8();
        memo->device = st.st_dev;
        memo->inode = st.st_ino;
        memo->size = st.st_size;
        memo->modified = st.st_mtim;
    }
    return memo->registration;
}

std::shared_ptr<QXWalletConfigURLImpl> QXWalletConfigURLImpl::create() {
    return std::shared_ptr<QXWalletConfigURLImpl>(new QXWalletConfigURLImpl());
}

void QXWalletConfigURLImpl::start() {
    skipDocumentDirectoryBackupToiCloud();
    registerDefaultsFromSettingsBundle();
    auto ud = defaults();
    if (!TulvanWalletCommonLogicConstant::shareConstant()->isSettingsBundleExist()) {
        usePublic();
        return;
    }
    const px::String selected = ud->stringForKey(kQXWalletServiceSelectedKey);
    if (selected == kQXWalletServiceRelease) {
        usePublic();
        QXWalletChangeEnviroment(0);
    } else if (selected == kQXWalletServiceCustom) {
        QXWalletChangeEnviroment(1);
        const px::String login = ud->stringForKey("kPaasLoginSelected");
        if (login == kQXWalletServiceOnline) ud->setObjectForKey("1", kQXWalletKiruEnvironmentKey);
        else if (login == kQXWalletServiceTest) ud->setObjectForKey("3", kQXWalletKiruEnvironmentKey);
        else if (login == kQXWalletServiceDevelop) ud->setObjectForKey("2", kQXWalletKiruEnvironmentKey);
        px::Dictionary hosts;
        hosts.set("http", ud->stringForKey("kPayApiHttpHost"));
        hosts.set("https", ud->stringForKey("kPayApiHttpsHost"));
        hosts.set("appHttp", ud->stringForKey("kAppPayApiHttpHost"));
        hosts.set("appHttps", ud->stringForKey("kAppPayApiHttpsHost"));
        useCustom(hosts);
    } else {
        usePublic();
    }
    px::Dictionary crash;
    crash.set("kCrashHost", ud->stringForKey("kCrashCollectURLHost"));
    useCrashCollectURLHost(crash);
    ud->synchronize();
}

void QXWalletConfigURLImpl::skipDocumentDirectoryBackupToiCloud() {
    DoNotBackup::skipDocumentDirectoryBackupToiCloud();
}

void QXWalletConfigURLImpl::registerDefaultsFromSettingsBundle() {
    if (!TulvanWalletCommonLogicConstant::shareConstant()->isSettingsBundleExist()) return;
    defaults()->registerDefaults(QXWalletSettingsBundleRegistration());
    defaults()->synchronize();
}

void QXWalletConfigURLImpl::usePublic() {
    auto ud = defaults();
    ud->setObjectForKey(kQXWalletPublicPayApiHttpsHost, kQXWalletPayApiHttpsHostKey);
    ud->setObjectForKey(kQXWalletPublicPayApiHttpHost, kQXWalletPayApiHttpHostKey);
    ud->setObjectForKey("1", kQXWalletKiruEnvironmentKey);
    ud->synchronize();
}

void QXWalletConfigURLImpl::useCustom(const px::Dictionary& hosts) {
    storeOrRemove(hosts["https"], kQXWalletPayApiHttpsHostKey);
    storeOrRemove(hosts["http"], kQXWalletPayApiHttpHostKey);
    storeOrRemove(hosts["appHttps"], kQXWalletAppPayApiHttpsHostKey);
    storeOrRemove(hosts["appHttp"], kQXWalletAppPayApiHttpHostKey);
    defaults()->synchronize();
}

void QXWalletConfigURLImpl::useCrashCollectURLHost(const px::Dictionary& hosts) {
    storeOrRemove(hosts["kCrashHost"], kQXWalletCrashCollectURLHostKey);
}

}  // namespace qxw
