#include <algorithm>

#include <px/storage/Keychain.h>
#include <px/storage/UserDefaults.h>

#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Cookie/KIRUCookieObserver.h"
#include "accountlib/Encrypt/KIRUEncryptorAES.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUJSONUtility.h"

namespace qxw {

namespace {
constexpr const char* kCurrentKey = "kiru_current_login_model_key";
constexpr const char* kLocalListKey = "kiru_local_login_model_list_key";
constexpr const char* kLocalPdataKey = "kiru_app_pdata_account";
constexpr std::size_t kSharedListLimit = 5;
constexpr std::size_t kLocalPdataPruneAt = 31;

std::shared_ptr<px::storage::UserDefaults> defaults() { return px::storage::UserDefaults::standardUserDefaults(); }

// Accounts are the same when their uids read as the same 64-bit integer.
long long uidOf(const px::Value& dict) { return dict["uid"].stringValue().longLongValue(); }
long long uidOf(const KIRUTOLoginModelRef& m) { return m->uid().longLongValue(); }

px::String ptokenAccount() { return px::String(kKIRUSharePtokenAccount) + KIRULoginShareService::environmentSuffix(); }
px::String stokenAccount() { return px::String(kKIRUShareStokenAccount) + KIRULoginShareService::environmentSuffix(); }

// The index of the first one-key object {session: ...} of a list holding the session.
std::size_t indexOfSession(const px::Array& list, const px::String& qxuss) {
    for (std::size_t i = 0; i < list.count(); ++i)
        if (list[i].isDictionary() && list[i].dictionary().contains(qxuss)) return i;
    return px::NotFound;
}

px::Array cut(px::Array list, long limit) {
    while (limit >= 0 && list.count() > std::size_t(limit)) list.removeObjectAtIndex(list.count() - 1);
    return list;
}

// Session tokens at rest. The "qxuss" of a stored account is sealed with the device-local key
// the local ptokens use (data); a text there is the older plain form, read as it is and
// rewritten sealed by the reader.
px::Dictionary sealedAccount(px::Dictionary account) {
    const px::Value qxuss = account.objectForKey("qxuss");
    if (!qxuss.isString()) return account;
    const px::Data sealed = KIRUEncryptorAES::encryptedLocalPdata(qxuss.string());
    if (sealed.isNil()) account.removeObjectForKey("qxuss");
    else account.setObjectForKey(sealed, "qxuss");
    return account;
}

px::Value openedAccount(const px::Value& stored, bool* plain) {
    if (!stored.isDictionary()) return stored;
    px::Dictionary account = stored.dictionary();
    const px::Value qxuss = account.objectForKey("qxuss");
    if (qxuss.isData()) {
        const px::String opened = KIRUEncryptorAES::decryptedLocalPtoken(qxuss.data());
        if (opened.isNil()) account.removeObjectForKey("qxuss");
        else account.setObjectForKey(opened, "qxuss");
    } else if (qxuss.isString() && plain) {
        *plain = true;
    }
    return account;
}

// The local ptoken store: one sealed JSON object {session: ptoken}, so neither the sessions nor
// the ptokens lie in the clear. The older form, a dictionary of sessions to sealed ptokens, is
// read as it is.
px::Dictionary openedLocalPdata(const px::Value& stored, bool* older) {
    px::Dictionary out;
    if (stored.isData()) {
        const px::Value d =
            KIRUJSONUtility::objectFromJSONString(KIRUEncryptorAES::decryptedLocalPtoken(stored.data()));
        for (const auto& [session, ptoken] : d.dictionary())
            if (ptoken.isString()) out.setObjectForKey(ptoken, session);
    } else if (stored.isDictionary()) {
        *older = true;
        for (const auto& [session, sealed] : stored.dictionary()) {
            const px::String p = KIRUEncryptorAES::decryptedLocalPtoken(sealed.data());
            if (!p.isNil()) out.setObjectForKey(p, session);
        }
    }
    return out;
}

px::Array removeFirstWithUid(px::Array list, long long uid) {
    for (std::size_t i = 0; i < list.count(); ++i)
        if (uidOf(list[i]) == uid) {
            list.removeObjectAtIndex(i);
            break;
        }
    return list;
}
}  // namespace

void KIRULoginShareService::openSelectShareMode() {
    defaults()->setBoolForKey(true, "kiru_select_share_model_on_key");
    defaults()->synchronize();
}

// ---- current account --------------------------------------------------------

px::Value KIRULoginShareService::currentRecord() {
    bool plain = false;
    const px::Value current = openedAccount(defaults()->dictionaryForKey(kCurrentKey), &plain);
    if (plain) {
        defaults()->setObjectForKey(sealedAccount(current.dictionary()), kCurrentKey);
        defaults()->synchronize();
    }
    return current;
}

KIRUTOLoginModelRef KIRULoginShareService::storedCurrentLoginModel() {
    return KIRUTOLoginModel::initWithDictionary(currentRecord());
}

KIRUTOLoginModelRef KIRULoginShareService::readCurrentLoginModel() {
    syncLoginModelInfo();
    return storedCurrentLoginModel();
}

bool KIRULoginShareService::saveCurrentLoginModel(const KIRUTOLoginModelRef& model) {
    if (!model || model->uid().isEmpty()) return false;
    const KIRUTOLoginModelRef previous = storedCurrentLoginModel();
    defaults()->setObjectForKey(sealedAccount(model->toDictionary()), kCurrentKey);
    defaults()->synchronize();
    const px::String previousQxuss = previous ? previous->qxuss() : px::String();
    if (previousQxuss.isNil() || previousQxuss != model->qxuss()) KIRUCookieManager::setQxussToCookie(model->qxuss());
    const px::Array tpls = KIRULoginParamManager::sharedInstance()->preFetchTPLList();
    if (tpls.count() > 0)
        KIRUMainManager::sharedManager()->loginService()->getStokenForQxussTargetTPLListSuccessFailure(
            model->qxuss(), tpls, nullptr, nullptr);
    KIRUCookieObserver::sharedInstance()->setInternalObserverEnabled(true);
    return true;
}

void KIRULoginShareService::updateCurrentLoginModel(const KIRUTOLoginModelRef& model) {
    saveCurrentLoginModel(model);
    addLocalLoginModel(model);
    updateSharedLoginModel(model);
}

bool KIRULoginShareService::removeCurrentLoginModel() {
    defaults()->removeObjectForKey(kCurrentKey);
    if (defaults()->synchronize()) KIRUCookieManager::deleteQxussFromCookie();
    KIRUCookieObserver::sharedInstance()->setInternalObserverEnabled(true);
    return true;
}

void KIRULoginShareService::resealLocalStores(const px::String& oldDeviceId, const px::String& newDeviceId) {
    KIRUEncryptorAES::useLocalKeyOfDeviceId(oldDeviceId);
    const px::Value current = currentRecord();
    const bool hasList = !defaults()->objectForKey(kLocalListKey).isNil();
    const px::Array list = localList();
    const bool hasPdata = !defaults()->objectForKey(kLocalPdataKey).isNil();
    const px::Dictionary pdata = localPdata();
    KIRUEncryptorAES::useLocalKeyOfDeviceId(newDeviceId);
    if (current.isDictionary()) defaults()->setObjectForKey(sealedAccount(current.dictionary()), kCurrentKey);
    if (hasList) storeLocalList(list);
    if (hasPdata) storeLocalPdata(pdata);
    defaults()->synchronize();
}

// ---- local list -------------------------------------------------------------

px::Array KIRULoginShareService::localList() {
    bool plain = false;
    px::Array list;
    for (const px::Value& d : defaults()->objectForKey(kLocalListKey).array()) list.addObject(openedAccount(d, &plain));
    if (plain) storeLocalList(list);
    return list;
}

void KIRULoginShareService::storeLocalList(const px::Array& list) {
    px::Array sealed;
    for (const px::Value& d : list) sealed.addObject(d.isDictionary() ? px::Value(sealedAccount(d.dictionary())) : d);
    defaults()->setObjectForKey(sealed, kLocalListKey);
    defaults()->synchronize();
}

px::Dictionary KIRULoginShareService::localPdata() {
    bool older = false;
    const px::Dictionary store = openedLocalPdata(defaults()->objectForKey(kLocalPdataKey), &older);
    if (older) storeLocalPdata(store);
    return store;
}

bool KIRULoginShareService::storeLocalPdata(const px::Dictionary& store) {
    const px::Data sealed = KIRUEncryptorAES::encryptedLocalPdata(KIRUJSONUtility::stringFromJSONObject(store));
    if (sealed.isNil()) return false;
    defaults()->setObjectForKey(sealed, kLocalPdataKey);
    return defaults()->synchronize();
}

std::vector<KIRUTOLoginModelRef> KIRULoginShareService::readLocalLoginModelList() {
    syncLoginModelInfo();
    std::vector<KIRUTOLoginModelRef> out;
    for (const px::Value& d : localList())
        if (auto m = KIRUTOLoginModel::initWithDictionary(d)) out.push_back(m);
    return out;
}

bool KIRULoginShareService::addLocalLoginModel(const KIRUTOLoginModelRef& model) {
    if (!model || model->uid().isEmpty()) return false;
    const px::String ptoken = ptokenInKeychainForQxuss(model->qxuss());
    if (!ptoken.isEmpty()) addLocalPtokenWithInfo(px::Dictionary{{"qxuss", model->qxuss()}, {"ptoken", ptoken}});
    px::Array list = removeFirstWithUid(localList(), uidOf(model));
    list.addObject(model->toDictionary());
    storeLocalList(list);
    return true;
}

bool KIRULoginShareService::removeLocalLoginModel(const KIRUTOLoginModelRef& model) {
    if (!model || model->uid().isEmpty()) return false;
    deleteLocalPtokenForQxuss(model->qxuss());
    storeLocalList(removeFirstWithUid(localList(), uidOf(model)));
    return true;
}

// ---- shared list --------------------------------------------------------------

bool KIRULoginShareService::addSharedLoginModel(const KIRUTOLoginModelRef& model) {
    if (!model || model->uid().isEmpty()) return false;
    int status = -1;
    const px::Value stored = fetchItem(kKIRUShareService, kKIRUShareModelAccount, &status);
    if (status == px::storage::errSecItemNotFound)
        return saveItem(kKIRUShareService, kKIRUShareModelAccount, px::Array{model->toDictionary()});
    if (status != 0) return false;
    px::Array list = removeFirstWithUid(stored.array(), uidOf(model));
    list.insertObjectAtIndex(model->toDictionary(), 0);
    return saveItem(kKIRUShareService, kKIRUShareModelAccount, cut(list, long(kSharedListLimit)));
}

bool KIRULoginShareService::updateSharedLoginModel(const KIRUTOLoginModelRef& model) {
    if (!model || model->uid().isEmpty()) return false;
    int status = -1;
    const px::Value stored = fetchItem(kKIRUShareService, kKIRUShareModelAccount, &status);
    if (status == px::storage::errSecItemNotFound)
        return saveItem(kKIRUShareService, kKIRUShareModelAccount, px::Array{model->toDictionary()});
    if (status != 0) return false;
    px::Array list = stored.array();
    for (std::size_t i = 0; i < list.count(); ++i)
        if (uidOf(list[i]) == uidOf(model)) {
            list.removeObjectAtIndex(i);
            list.insertObjectAtIndex(model->toDictionary(), 0);
            break;
        }
    return saveItem(kKIRUShareService, kKIRUShareModelAccount, list);
}

bool KIRULoginShareService::removeSharedLoginModel(const KIRUTOLoginModelRef& model) {
    if (!model || model->uid().isEmpty()) return false;
    int status = -1;
    const px::Value stored = fetchItem(kKIRUShareService, kKIRUShareModelAccount, &status);
    if (status == px::storage::errSecItemNotFound) return saveEmptyItem(kKIRUShareService, kKIRUShareModelAccount);
    if (status != 0) return false;
    px::Array kept;
    for (const px::Value& d : stored.array())
        if (uidOf(d) != uidOf(model)) kept.addObject(d);
    return saveItem(kKIRUShareService, kKIRUShareModelAccount, kept);
}

px::Value KIRULoginShareService::readAllSharedModelInfos() {
    int status = -1;
    const px::Value stored = fetchItem(kKIRUShareService, kKIRUShareModelAccount, &status);
    if (status == px::storage::errSecItemNotFound) {
        saveEmptyItem(kKIRUShareService, kKIRUShareModelAccount);
        return {};
    }
    if (status != 0 || !stored.isArray()) return {};
    return stored;
}

std::vector<KIRUTOLoginModelRef> KIRULoginShareService::readAllSharedLoginModels(bool* readable) {
    const px::Value infos = readAllSharedModelInfos();
    if (readable) *readable = !infos.isNil();
    std::vector<KIRUTOLoginModelRef> out;
    for (const px::Value& d : infos.array())
        if (auto m = KIRUTOLoginModel::initWithDictionary(d)) out.push_back(m);
    return out;
}

px::Array KIRULoginShareService::readSharedModelInfos() {
    syncLoginModelInfo();
    const px::Array local = localList();
    px::Array out;
    for (const px::Value& d : readAllSharedModelInfos().array()) {
        bool mine = false;
        for (const px::Value& l : local) mine = mine || uidOf(l) == uidOf(d);
        if (!mine) out.addObject(d);
    }
    return out;
}

std::vector<KIRUTOLoginModelRef> KIRULoginShareService::readSharedLoginModels() {
    std::vector<KIRUTOLoginModelRef> out;
    for (const px::Value& d : readSharedModelInfos())
        if (auto m = KIRUTOLoginModel::initWithDictionary(d)) out.push_back(m);
    return out;
}

// ---- ptokens ----------------------------------------------------------------------

bool KIRULoginShareService::addPtokenWithInfo(const px::Value& info) {
    const px::String qxuss = info["qxuss"].string(), ptoken = info["ptoken"].string();
    if (qxuss.isEmpty() || ptoken.isEmpty()) return false;
    px::Array list = fetchArrayForAccount(ptokenAccount()).array();
    const std::size_t i = indexOfSession(list, qxuss);
    if (i != px::NotFound) {
        if (i == 0 && list[0][qxuss].string() == ptoken) return true;
        list.removeObjectAtIndex(i);
    }
    list.insertObjectAtIndex(px::Dictionary{{qxuss, ptoken}}, 0);
    return saveObjectForAccount(cut(list, KIRULoginParamManager::sharedInstance()->maxPStokenListCount()),
                                ptokenAccount());
}

bool KIRULoginShareService::addPtokenForQxuss(const px::String& ptoken, const px::String& qxuss) {
    if (ptoken.isEmpty() || qxuss.isEmpty()) return false;
    return addPtokenWithInfo(px::Dictionary{{"qxuss", qxuss}, {"ptoken", ptoken}});
}

bool KIRULoginShareService::deletePtokenForQxuss(const px::String& qxuss) {
    if (qxuss.isEmpty()) return false;
    px::Array list = fetchArrayForAccount(ptokenAccount()).array();
    const std::size_t i = indexOfSession(list, qxuss);
    if (list.isEmpty() || i == px::NotFound) return false;
    list.removeObjectAtIndex(i);
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ptokenCache_.erase(qxuss);
    keychainPtokenCache_.erase(qxuss);
    return saveObjectForAccount(list, ptokenAccount());
}

px::String KIRULoginShareService::ptokenInKeychainForQxuss(const px::String& qxuss) {
    if (qxuss.isEmpty()) return {};
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (!shouldIgnoreCachedKeychainPtokens_) {
            if (auto it = keychainPtokenCache_.find(qxuss); it != keychainPtokenCache_.end()) return it->second;
        }
        shouldIgnoreCachedKeychainPtokens_ = false;
    }
    const px::Array list = fetchArrayForAccount(ptokenAccount()).array();
    const std::size_t i = indexOfSession(list, qxuss);
    if (i == px::NotFound) return {};
    const px::String ptoken = list[i][qxuss].string();
    if (!ptoken.isNil()) {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        keychainPtokenCache_[qxuss] = ptoken;
    }
    return ptoken;
}

px::String KIRULoginShareService::ptokenForQxuss(const px::String& qxuss) {
    if (qxuss.isEmpty()) return {};
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (!shouldIgnoreCachedPtokens_) {
            if (auto it = ptokenCache_.find(qxuss); it != ptokenCache_.end()) return it->second;
        }
        shouldIgnoreCachedPtokens_ = false;
    }
    px::Array list = fetchArrayForAccount(ptokenAccount()).array();
    const std::size_t i = indexOfSession(list, qxuss);
    px::String ptoken;
    if (i != px::NotFound) {
        ptoken = list[i][qxuss].string();
        if (i > 0) {
            const px::Value entry = list[i];
            list.removeObjectAtIndex(i);
            list.insertObjectAtIndex(entry, 0);
            saveObjectForAccount(list, ptokenAccount());
        }
    } else {
        ptoken = localPtokenForQxuss(qxuss);
        if (ptoken.isEmpty()) return {};
        list.insertObjectAtIndex(px::Dictionary{{qxuss, ptoken}}, 0);
        saveObjectForAccount(cut(list, KIRULoginParamManager::sharedInstance()->maxPStokenListCount()),
                             ptokenAccount());
    }
    if (ptoken.isNil()) return {};
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ptokenCache_[qxuss] = ptoken;
    return ptoken;
}

bool KIRULoginShareService::addLocalPtokenWithInfo(const px::Value& info) {
    const px::String qxuss = info["qxuss"].string(), ptoken = info["ptoken"].string();
    if (qxuss.isEmpty() || ptoken.isEmpty()) return false;
    px::Dictionary store = localPdata();
    if (store.count() >= kLocalPdataPruneAt) {
        px::Dictionary kept;
        const px::Array local = localList();
        for (const auto& [session, value] : store)
            for (const px::Value& l : local)
                if (l["qxuss"].string() == session) {
                    kept.setObjectForKey(value, session);
                    break;
                }
        store = kept;
    }
    store.setObjectForKey(ptoken, qxuss);
    return storeLocalPdata(store);
}

bool KIRULoginShareService::deleteLocalPtokenForQxuss(const px::String& qxuss) {
    if (qxuss.isEmpty() || defaults()->objectForKey(kLocalPdataKey).isNil()) return false;
    px::Dictionary d = localPdata();
    d.removeObjectForKey(qxuss);
    return storeLocalPdata(d);
}

px::String KIRULoginShareService::localPtokenForQxuss(const px::String& qxuss) {
    if (qxuss.isEmpty()) return {};
    const px::Value ptoken = localPdata().objectForKey(qxuss);
    return ptoken.isString() ? ptoken.string() : px::String();
}

// ---- stokens ------------------------------------------------------------------------

bool KIRULoginShareService::addStokenListWithInfo(const px::Value& info) {
    const px::String qxuss = info["qxuss"].string();
    const px::Dictionary pairs = info["stoken_list"].dictionary();
    if (qxuss.isEmpty() || pairs.isEmpty()) return false;
    return updateTPLStokenPairsQxuss(pairs, qxuss);
}

bool KIRULoginShareService::updateTPLStokenPairsQxuss(const px::Dictionary& pairs, const px::String& qxuss) {
    if (qxuss.isEmpty() || pairs.isEmpty()) return false;
    px::Array list = fetchArrayForAccount(stokenAccount()).array();
    const std::size_t i = indexOfSession(list, qxuss);
    if (i != px::NotFound) {
        px::Dictionary merged = list[i][qxuss].dictionary();
        for (const auto& [tpl, stoken] : pairs) merged.setObjectForKey(stoken, tpl);
        list.replaceObjectAtIndex(i, px::Dictionary{{qxuss, merged}});
    } else {
        list.insertObjectAtIndex(px::Dictionary{{qxuss, pairs}}, 0);
        list = cut(list, KIRULoginParamManager::sharedInstance()->maxPStokenListCount());
    }
    return saveObjectForAccount(list, stokenAccount());
}

px::Value KIRULoginShareService::tplStokenPairsForQxuss(const px::String& qxuss) {
    if (qxuss.isEmpty()) return {};
    const px::Array list = fetchArrayForAccount(stokenAccount()).array();
    const std::size_t i = indexOfSession(list, qxuss);
    if (i == px::NotFound) return {};
    const px::Value pairs = list[i][qxuss];
    return pairs.isDictionary() ? pairs : px::Value();
}

px::String KIRULoginShareService::stokenForQxussTargetTPL(const px::String& qxuss, const px::String& tpl) {
    if (qxuss.isEmpty() || tpl.isEmpty()) return {};
    return tplStokenPairsForQxuss(qxuss)[tpl].string();
}

bool KIRULoginShareService::deleteStokenForQxussTargetTPLList(const px::String& qxuss, const px::Array& tpls) {
    if (qxuss.isEmpty() || tpls.isEmpty()) return false;
    px::Array list = fetchArrayForAccount(stokenAccount()).array();
    const std::size_t i = indexOfSession(list, qxuss);
    if (i == px::NotFound) return true;
    px::Dictionary pairs = list[i][qxuss].dictionary();
    for (const px::Value& tpl : tpls)
        if (tpl.isString()) pairs.setObjectForKey(px::Value(), tpl.string());
    list.replaceObjectAtIndex(i, px::Dictionary{{qxuss, pairs}});
    return saveObjectForAccount(list, stokenAccount());
}

void KIRULoginShareService::addPtokenAndStokenList(const px::Value& info) {
    addPtokenWithInfo(info);
    addStokenListWithInfo(info);
}

// ---- login action record ----------------------------------------------------------------

bool KIRULoginShareService::saveLoginActionInfo(const px::Value& info) {
    if (!info.isDictionary()) return false;
    addPtokenAndStokenList(info);
    px::Dictionary record;
    for (const char* key : {"uid", "account", "accounttype", "password", "ubi"}) {
        const px::String v = info[key].string();
        if (v.isEmpty()) return false;
        record.setObjectForKey(v, key);
    }
    int status = -1;
    const px::Value stored = fetchItem(kKIRUShareActionService, kKIRUShareActionAccount, &status);
    px::Dictionary all;
    if (status == 0) {
        all = stored.dictionary();
    } else if (status != px::storage::errSecItemNotFound) {
        return false;
    }
    all.setObjectForKey(record, record["uid"].string());
    return saveItem(kKIRUShareActionService, kKIRUShareActionAccount, all);
}

px::Value KIRULoginShareService::readLoginActionInfoByUid(const px::String& uid) {
    if (uid.isEmpty()) return {};
    int status = -1;
    const px::Value stored = fetchItem(kKIRUShareActionService, kKIRUShareActionAccount, &status);
    if (status == px::storage::errSecItemNotFound) {
        saveItem(kKIRUShareActionService, kKIRUShareActionAccount, px::Dictionary());
        return {};
    }
    const px::Value record = stored[uid];
    return record.isDictionary() ? record : px::Value();
}

// ---- maintenance -------------------------------------------------------------------------

px::Value KIRULoginShareService::READ_PTOKEN_LIST() { return fetchObjectForAccount(ptokenAccount()); }
px::Value KIRULoginShareService::READ_STOKEN_LIST() { return fetchObjectForAccount(stokenAccount()); }

bool KIRULoginShareService::DELETE_PTOKEN_LIST() {
    auto q = px::storage::KeychainQuery::create();
    q->setService(kKIRUShareService);
    q->setAccount(ptokenAccount());
    q->setAccessGroup(accessGroup());
    return q->deleteItem();
}

bool KIRULoginShareService::DELETE_STOKEN_LIST() {
    auto q = px::storage::KeychainQuery::create();
    q->setService(kKIRUShareService);
    q->setAccount(stokenAccount());
    q->setAccessGroup(accessGroup());
    return q->deleteItem();
}

px::Dictionary KIRULoginShareService::READ_LOCAL_PTOKEN_LIST() { return localPdata(); }

}  // namespace qxw
