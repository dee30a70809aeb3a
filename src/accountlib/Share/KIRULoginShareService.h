#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

#include "accountlib/Models/KIRULoginModel.h"
#include "accountlib/Models/KIRUTOLoginModel.h"

namespace qxw {

// The accounts that the apps of one developer team share through their keychain access group,
// with their ptokens and stokens, plus this app's own current account and account list.
class KIRULoginShareService : public px::Object {
public:
    static std::shared_ptr<KIRULoginShareService> create();
    static std::shared_ptr<KIRULoginShareService> sharedInstance();

    // The flags are set from the main queue and read from login completions: guarded.
    bool shouldSyncLoginModelInfo() const { return guarded(shouldSyncLoginModelInfo_); }
    void setShouldSyncLoginModelInfo(bool v) { guardedSet(shouldSyncLoginModelInfo_, v); }
    bool shouldIgnoreCachedPtokens() const { return guarded(shouldIgnoreCachedPtokens_); }
    void setShouldIgnoreCachedPtokens(bool v) { guardedSet(shouldIgnoreCachedPtokens_, v); }
    bool shouldIgnoreCachedKeychainPtokens() const { return guarded(shouldIgnoreCachedKeychainPtokens_); }
    void setShouldIgnoreCachedKeychainPtokens(bool v) { guardedSet(shouldIgnoreCachedKeychainPtokens_, v); }
    px::String teamIdentifier();
    px::String accessGroup();

    // The shared device id. Never empty.
    px::String KIRUUDID();
    static px::String generateUDID();

    // Choice share mode on ("kiru_select_share_model_on_key").
    void openSelectShareMode();

    // Current account (user defaults; its session token sealed, see localPdata).
    KIRUTOLoginModelRef readCurrentLoginModel();
    // The stored current account as it is, without a sync with the group first.
    KIRUTOLoginModelRef storedCurrentLoginModel();
    bool saveCurrentLoginModel(const KIRUTOLoginModelRef& model);
    void updateCurrentLoginModel(const KIRUTOLoginModelRef& model);
    bool removeCurrentLoginModel();

    // This app's account list, oldest first (user defaults).
    std::vector<KIRUTOLoginModelRef> readLocalLoginModelList();
    bool addLocalLoginModel(const KIRUTOLoginModelRef& model);
    bool removeLocalLoginModel(const KIRUTOLoginModelRef& model);

    // The shared account list, newest first, at most 5 (keychain).
    bool addSharedLoginModel(const KIRUTOLoginModelRef& model);
    bool updateSharedLoginModel(const KIRUTOLoginModelRef& model);
    bool removeSharedLoginModel(const KIRUTOLoginModelRef& model);
    px::Value readAllSharedModelInfos();
    std::vector<KIRUTOLoginModelRef> readAllSharedLoginModels(bool* readable = nullptr);
    // The shared accounts that other apps logged in with (not in this app's list).
    px::Array readSharedModelInfos();
    std::vector<KIRUTOLoginModelRef> readSharedLoginModels();

    // Ptokens: the shared list (newest first) and this app's local store.
    bool addPtokenWithInfo(const px::Value& info);
    bool addPtokenForQxuss(const px::String& ptoken, const px::String& qxuss);
    bool deletePtokenForQxuss(const px::String& qxuss);
    px::String ptokenInKeychainForQxuss(const px::String& qxuss);
    px::String ptokenForQxuss(const px::String& qxuss);
    bool addLocalPtokenWithInfo(const px::Value& info);
    bool deleteLocalPtokenForQxuss(const px::String& qxuss);
    px::String localPtokenForQxuss(const px::String& qxuss);

    // Stokens: the shared list of {session: {tpl: stoken}}.
    bool addStokenListWithInfo(const px::Value& info);
    bool updateTPLStokenPairsQxuss(const px::Dictionary& pairs, const px::String& qxuss);
    px::Value tplStokenPairsForQxuss(const px::String& qxuss);
    px::String stokenForQxussTargetTPL(const px::String& qxuss, const px::String& tpl);
    bool deleteStokenForQxussTargetTPLList(const px::String& qxuss, const px::Array& tpls);
    void addPtokenAndStokenList(const px::Value& info);

    // The login action record of a uid (encrypted keychain item).
    bool saveLoginActionInfo(const px::Value& info);
    px::Value readLoginActionInfoByUid(const px::String& uid);
    // Forgets the record of a uid (at its logout).
    bool removeLoginActionInfoByUid(const px::String& uid);

    px::Value READ_PTOKEN_LIST();
    px::Value READ_STOKEN_LIST();
    bool DELETE_PTOKEN_LIST();
    bool DELETE_STOKEN_LIST();
    px::Dictionary READ_LOCAL_PTOKEN_LIST();

    // Generic access to the encrypted items of "kiru_share_login_model_service" (the account name
    // gets the environment suffix where the item has one).
    px::Value fetchObjectForAccount(const px::String& account, int* status = nullptr);
    bool saveObjectForAccount(const px::Value& object, const px::String& account);

    px::Value fetchArrayForAccount(const px::String& account, int* status = nullptr);

    // The account suffix of the environment: "RD" for 2, "QA" for 3, else none.
    static px::String environmentSuffix();

    // ---- synchronisation with the other apps of the group, and silent login ----------
    // Brings the current account and the local list in line with the shared state; runs once
    // after launch and after each return from the background.
    void syncLoginModelInfo();
    bool syncPtokenIfPossible(const px::Value& info) { return syncPtokenIfPossibleIncludedLocal(info, false); }
    bool syncPtokenIfPossibleIncludedLocal(const px::Value& info, bool includedLocal);
    static bool checkTOLoginModelIsValid(const KIRUTOLoginModelRef& model);
    // Republishes the known ptokens into the shared ptoken list.
    void transPtokenIfNeeded();
    // Logs in with another app's account when the app returns to the foreground (silent mode).
    void autoSilenceLogin();
    void handleSilenceLoginSucceed(const KIRULoginModelRef& model);

    px::String className() const override { return "KIRULoginShareService"; }
    ~KIRULoginShareService() override;

protected:
    KIRULoginShareService() = default;
    bool guarded(const bool& flag) const {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        return flag;
    }
    void guardedSet(bool& flag, bool v) {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        flag = v;
    }
    virtual void init();
    void applicationWillResignActive();

    // An encrypted item of any service; status 0, -25300 (missing) or another failure.
    px::Value fetchItem(const char* service, const px::String& account, int* status);
    bool saveItem(const char* service, const px::String& account, const px::Value& object);
    bool saveEmptyItem(const char* service, const px::String& account);
    // The stored accounts with their session tokens opened; a reader finding one of the older
    // plain form writes the record again sealed.
    px::Value currentRecord();
    px::Array localList();
    void storeLocalList(const px::Array& list);
    // The local ptoken store opened ({session: ptoken}), and written sealed.
    px::Dictionary localPdata();
    bool storeLocalPdata(const px::Dictionary& store);
    // The local key follows the device id: what this app sealed under the old id (its sessions
    // and local ptokens) is sealed again under the new one.
    void resealLocalStores(const px::String& oldDeviceId, const px::String& newDeviceId);

    bool shouldSyncLoginModelInfo_ = true;
    bool shouldIgnoreCachedPtokens_ = false;
    bool shouldIgnoreCachedKeychainPtokens_ = false;
    mutable std::recursive_mutex mutex_;
    px::String teamIdentifier_, accessGroup_;
    px::String confirmedUdid_;  // the device id the keychain gave or took in this launch
    std::map<px::String, px::String> ptokenCache_, keychainPtokenCache_;
    px::ObjectRef foregroundObservation_, resignObservation_;
};

inline constexpr const char* kKIRUShareService = "kiru_share_login_model_service";
inline constexpr const char* kKIRUShareModelAccount = "kiru_share_login_model_account";
inline constexpr const char* kKIRUSharePtokenAccount = "kiru_share_login_ptoken_account";
inline constexpr const char* kKIRUShareStokenAccount = "kiru_share_login_stoken_list_account";
inline constexpr const char* kKIRUShareUdidAccount = "kiru_share_login_udid_account";
inline constexpr const char* kKIRUShareActionService = "kiru_share_login_action_info_service";
inline constexpr const char* kKIRUShareActionAccount = "kiru_share_login_action_info_account";
inline constexpr const char* kKIRUShareUdidKey = "kiru_share_login_udid_key";

}  // namespace qxw
