#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

#include "accountlib/Models/KIRUTOLoginModel.h"

namespace qxw {

// The accounts that the apps of one developer team share through their keychain access group,
// with their ptokens and stokens, plus this app's own current account and account list.
class KIRULoginShareService : public px::Object {
public:
    static std::shared_ptr<KIRULoginShareService> create();
    static std::shared_ptr<KIRULoginShareService> sharedInstance();

    bool shouldSyncLoginModelInfo() const { return shouldSyncLoginModelInfo_; }
    void setShouldSyncLoginModelInfo(bool v) { shouldSyncLoginModelInfo_ = v; }
    bool shouldIgnoreCachedPtokens() const { return shouldIgnoreCachedPtokens_; }
    void setShouldIgnoreCachedPtokens(bool v) { shouldIgnoreCachedPtokens_ = v; }
    bool shouldIgnoreCachedKeychainPtokens() const { return shouldIgnoreCachedKeychainPtokens_; }
    void setShouldIgnoreCachedKeychainPtokens(bool v) { shouldIgnoreCachedKeychainPtokens_ = v; }
    px::String teamIdentifier();
    px::String accessGroup();

    // The shared device id. Never empty.
    px::String KIRUUDID();
    static px::String generateUDID();

    // Generic access to the encrypted items of "kiru_share_login_model_service" (the account name
    // gets the environment suffix where the item has one).
    px::Value fetchObjectForAccount(const px::String& account, int* status = nullptr);
    bool saveObjectForAccount(const px::Value& object, const px::String& account);

    // The account suffix of the environment: "RD" for 2, "QA" for 3, else none.
    static px::String environmentSuffix();

    px::String className() const override { return "KIRULoginShareService"; }

protected:
    KIRULoginShareService() = default;

    bool shouldSyncLoginModelInfo_ = true;
    bool shouldIgnoreCachedPtokens_ = false;
    bool shouldIgnoreCachedKeychainPtokens_ = false;
    std::recursive_mutex mutex_;
    px::String teamIdentifier_, accessGroup_;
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
