#include "commonlogic/Service/QXWalletConfigURLImpl.h"

#include <px/storage/Bundle.h>
#include <px/storage/UserDefaults.h>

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

}  // namespace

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
    const px::Value root = px::storage::Bundle::settingsBundle()->propertyListNamed("Root");
    px::Dictionary registration;
    for (const px::Value& specifier : root["PreferenceSpecifiers"].array()) {
        const px::String key = specifier["Key"].string();
        const px::Value value = specifier["DefaultValue"];
        if (key.isEmpty() || value.isNil()) continue;
        registration.set(key, value);
    }
    defaults()->registerDefaults(registration);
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
