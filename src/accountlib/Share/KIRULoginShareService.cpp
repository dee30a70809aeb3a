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

// The id in the team's keychain item wins whenever it can be read: a read that failed once (a
// locked device) never forks this app's id for good. The user default keeps the id in use, for
// the reads that fail and for the wallet's device information.
px::String KIRULoginShareService::KIRUUDID() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!confirmedUdid_.isNil()) return confirmedUdid_;
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    const px::String stored = defaults->stringForKey(kKIRUShareUdidKey);

    auto query = px::storage::KeychainQuery::create();
    query->setService(kKIRUShareService);
    query->setAccount(kKIRUShareUdidAccount);
    query->setAccessGroup(accessGroup());
    px::ErrorRef error;
    px::String id;
    if (query->fetch(&error)) {
        id = query->password();
        if (!id.isEmpty()) confirmedUdid_ = id;
    } else if (error && error->code() == px::storage::errSecItemNotFound) {
        // No app of the team has one yet: this app's own (kept while the keychain did not
        // answer) or a new one goes there.
        const px::String mine = stored.isEmpty() ? generateUDID() : stored;
        query->setPassword(mine);
        if (query->save()) {
            id = mine;
            confirmedUdid_ = mine;
        }
    }
    // Without a keychain answer the id is still this device's own: the one kept in the user
    // defaults, or one generated and kept there; the keychain is asked again at the next call.
    if (id.isEmpty()) id = stored.isEmpty() ? generateUDID() : stored;
    if (id != stored) {
        if (!stored.isEmpty()) resealLocalStores(stored, id);
        defaults->setObjectForKey(id, kKIRUShareUdidKey);
        defaults->synchronize();
    }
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
