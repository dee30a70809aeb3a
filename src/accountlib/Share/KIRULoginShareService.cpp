#include "accountlib/Share/KIRULoginShareService.h"

#include <px/base/Error.h>
#include <px/crypto/Random.h>
#include <px/storage/Keychain.h>
#include <px/storage/UserDefaults.h>
#include <px/system/App.h>
#include <px/system/Session.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Encrypt/KIRUEncryptorAES.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

std::shared_ptr<KIRULoginShareService> KIRULoginShareService::create() {
    auto s = std::shared_ptr<KIRULoginShareService>(new KIRULoginShareService());
    s->init();
    return s;
}

std::shared_ptr<KIRULoginShareService> KIRULoginShareService::sharedInstance() {
    return px::system::session().singleton<KIRULoginShareService>();
}

px::String KIRULoginShareService::teamIdentifier() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!teamIdentifier_.isNil()) return teamIdentifier_;
    // New items go to the app's default group "<team>.<bundle id>": its first component is the team.
    const auto client = px::storage::KeychainClient::currentApp();
    px::String team;
    if (!client.accessGroups.empty()) team = client.accessGroups.front().componentsSeparatedByString(".").front();
    if (team.isEmpty()) team = KIRUSettings::shared()->stringForSetting("defaultTeamIdentifier");
    teamIdentifier_ = team;
    return teamIdentifier_;
}

px::String KIRULoginShareService::accessGroup() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (accessGroup_.isNil()) {
        px::String team = teamIdentifier();
        if (team.isEmpty()) team = KIRUSettings::shared()->stringForSetting("defaultTeamIdentifier");
        accessGroup_ = team + ".uqg.vpplix.cdgoqHgcedYlevohi";
    }
    return accessGroup_;
}

px::String KIRULoginShareService::environmentSuffix() {
    const int env = KIRUMainManager::sharedManager()->environmentType();
    if (env == 2) return "RD";
    if (env == 3) return "QA";
    return px::String::empty();
}

px::String KIRULoginShareService::generateUDID() {
    return KIRUStringAdditions::kiru_md5Encrypt(px::crypto::uuidString().stringByReplacingOccurrencesOfString("-", ""));
}

px::String KIRULoginShareService::KIRUUDID() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    const px::String stored = defaults->stringForKey(kKIRUShareUdidKey);
    if (!stored.isEmpty()) return stored;

    auto query = px::storage::KeychainQuery::create();
    query->setService(kKIRUShareService);
    query->setAccount(kKIRUShareUdidAccount);
    query->setAccessGroup(accessGroup());
    px::ErrorRef error;
    px::String id;
    if (query->fetch(&error)) {
        id = query->password();
    } else if (error && error->code() == px::storage::errSecItemNotFound) {
        const px::String fresh = generateUDID();
        query->setPassword(fresh);
        if (query->save()) id = fresh;
    }
    // Without a keychain answer the id is still this device's own: generated once and kept in
    // the app's user defaults.
    if (id.isEmpty()) id = generateUDID();
    defaults->setObjectForKey(id, kKIRUShareUdidKey);
    defaults->synchronize();
    return id;
}

px::Value KIRULoginShareService::fetchItem(const char* service, const px::String& account, int* status) {
    *status = -1;
    if (account.isEmpty()) return {};
    auto query = px::storage::KeychainQuery::create();
    query->setService(service);
    query->setAccount(account);
    query->setAccessGroup(accessGroup());
    px::ErrorRef error;
    if (!query->fetch(&error)) {
        *status = error ? int(error->code()) : -1;
        return {};
    }
    const KIRUSettings& s = *KIRUSettings::shared();
    *status = 0;
    return KIRUEncryptorAES::decryptObjectFromDataKeyStringIvString(
        query->passwordData(), s.stringForSetting("shareKey"), s.stringForSetting("shareIV"));
}

bool KIRULoginShareService::saveItem(const char* service, const px::String& account, const px::Value& object) {
    if (object.isNil() || account.isEmpty()) return false;
    const KIRUSettings& s = *KIRUSettings::shared();
    const px::Data data = KIRUEncryptorAES::encryptDataFromObjectKeyStringIvString(
        object, s.stringForSetting("shareKey"), s.stringForSetting("shareIV"));
    if (data.isNil()) return false;
    auto query = px::storage::KeychainQuery::create();
    query->setService(service);
    query->setAccount(account);
    query->setAccessGroup(accessGroup());
    query->setPasswordData(data);
    return query->save();
}

bool KIRULoginShareService::saveEmptyItem(const char* service, const px::String& account) {
    const KIRUSettings& s = *KIRUSettings::shared();
    const px::Data data = KIRUEncryptorAES::encryptStringKeyStringIvString("", s.stringForSetting("shareKey"),
                                                                           s.stringForSetting("shareIV"));
    auto query = px::storage::KeychainQuery::create();
    query->setService(service);
    query->setAccount(account);
    query->setAccessGroup(accessGroup());
    query->setPasswordData(data);
    return query->save();
}

px::Value KIRULoginShareService::fetchObjectForAccount(const px::String& account, int* status) {
    int st = -1;
    px::Value v = fetchItem(kKIRUShareService, account, &st);
    if (status) *status = st;
    return v;
}

px::Value KIRULoginShareService::fetchArrayForAccount(const px::String& account, int* status) {
    px::Value v = fetchObjectForAccount(account, status);
    return v.isArray() ? v : px::Value();
}

bool KIRULoginShareService::saveObjectForAccount(const px::Value& object, const px::String& account) {
    return saveItem(kKIRUShareService, account, object);
}

}  // namespace qxw
