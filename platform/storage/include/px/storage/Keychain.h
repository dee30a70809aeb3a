#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Date.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/storage/PendingWrites.h>

namespace px::system {
class App;
class Device;
}  // namespace px::system

namespace px::storage {

// Result codes, numbered as the platform's.
using OSStatus = int;
inline constexpr OSStatus errSecSuccess = 0;
inline constexpr OSStatus errSecParam = -50;
inline constexpr OSStatus errSecIO = -36;
inline constexpr OSStatus errSecDuplicateItem = -25299;
inline constexpr OSStatus errSecItemNotFound = -25300;
inline constexpr OSStatus errSecInteractionNotAllowed = -25308;
inline constexpr OSStatus errSecDecode = -26275;
inline constexpr OSStatus errSecMissingEntitlement = -34018;

// Attribute keys of an item's dictionary form.
inline constexpr const char* kSecAttrAccessGroup = "agrp";
inline constexpr const char* kSecAttrService = "svce";
inline constexpr const char* kSecAttrAccount = "acct";
inline constexpr const char* kSecAttrLabel = "labl";
inline constexpr const char* kSecAttrGeneric = "gena";
inline constexpr const char* kSecAttrCreationDate = "cdat";
inline constexpr const char* kSecAttrModificationDate = "mdat";
inline constexpr const char* kSecValueData = "v_Data";

// The entitlement listing the keychain access groups an app may use besides its default
// "<team>.<bundle id>" (an array of texts). The keychain reads it from the device's record of the
// installed app (px::system::InstalledApp), never from the app's own Info values.
inline constexpr const char* kKeychainAccessGroupsEntitlement = "keychain-access-groups";

// A generic-password item: unique by access group, service and account.
struct KeychainItem {
    String accessGroup;
    String service;
    String account;
    String label;
    Data generic;
    Data data;  // the secret
    Date creationDate;
    Date modificationDate;
    Dictionary attributes() const;  // the keys above, without the secret
};

// Which items a call concerns: nil fields match anything (a nil access group
// means every group of the caller).
struct KeychainMatch {
    String accessGroup;
    String service;
    String account;
};

// What an update changes (nullopt: kept).
struct KeychainChanges {
    std::optional<Data> data;
    std::optional<String> label;
    std::optional<Data> generic;
};

// The caller's access groups: the first is where new items go by default.
struct KeychainClient {
    std::vector<String> accessGroups;
    bool mayUse(const String& group) const;
    // The groups the phone grants an app, decided from the device's record of installed apps
    // (the app's signature), never from what the app's Info values claim: its default group
    // "<team>.<bundle id>", then each entitled group its team owns ("<team>." and more); a listed
    // group of another team is not granted. An app the device has no record of gets no group, so
    // every call answers errSecMissingEntitlement.
    static KeychainClient forApp(const px::system::Device& device, const px::system::App& app);
    // The same for the current session's app on its device (no groups without a session).
    static KeychainClient currentApp();
};

// The device's keychain. The database is one file in the device folder, so it
// outlives every app's sandbox, encrypted at rest with the device's secret
// key (format in docs/platform/storage.md). A call reads the file unless this
// turn changed the database; an object keeps what it last read or wrote and
// opens it anew only when the file is another one than that (its inode, size or
// times differ, or it was changed too recently for them to tell, and then its
// bytes differ), so a change made by another process or object is seen by the
// next call. The changes of a turn of the main run loop are
// kept in memory (shared by every Keychain object on the file, so several
// apps of one process see one another's items at once) and written atomically
// (0600) once at its end, or sooner when the launch ends or the app goes to
// the background; a change to an item of a group shared with other apps is
// written at once (they may read the file from another process). Thread-safe.
class Keychain : public Object, public PendingWriter {
public:
    // A keychain in `databasePath` sealed with keys derived from `deviceKey`
    // (at least 32 bytes; anything shorter makes every call errSecParam).
    static std::shared_ptr<Keychain> create(String databasePath, Data deviceKey);
    // The current session's device keychain (nil without a session).
    static std::shared_ptr<Keychain> create();
    // The session's instance.
    static std::shared_ptr<Keychain> defaultKeychain();

    // The operations are virtual so a test can provide a failing keychain as the
    // session's instance (session().provide<Keychain>(fake)).
    virtual OSStatus addItem(const KeychainClient& client, KeychainItem item);
    // The first match (one item) or every match (in insertion order).
    virtual OSStatus copyMatching(const KeychainClient& client, const KeychainMatch& match, KeychainItem* out) const;
    virtual OSStatus copyAllMatching(const KeychainClient& client, const KeychainMatch& match,
                                     std::vector<KeychainItem>* out) const;
    virtual OSStatus updateItems(const KeychainClient& client, const KeychainMatch& match,
                                 const KeychainChanges& changes);
    virtual OSStatus deleteItems(const KeychainClient& client, const KeychainMatch& match);

    const String& databasePath() const { return path_; }
    String className() const override;

protected:
    Keychain();

public:
    struct Database;
    // Writes the changes not yet on disk.
    void writePending(bool finishing) override;
    ~Keychain() override;

private:
    // What a read of the file found, kept for the launch (see loadItems).
    struct FileState {
        bool valid = false;
        unsigned long long device = 0, inode = 0;
        long long size = 0, modified = 0, changed = 0;  // times in nanoseconds
        bool operator==(const FileState& o) const {
            return valid && o.valid && device == o.device && inode == o.inode && size == o.size &&
                   modified == o.modified && changed == o.changed;
        }
    };
    struct LoadedFile {
        FileState state;
        bool settled = false;  // a later change of the file is bound to change `state`
        Data bytes;            // the sealed file as read or written
        std::vector<KeychainItem> items;
        void clear();
    };
    // The items of the database (the pending changes, else the file's): points into this
    // object or its database, valid while the database's lock is held.
    OSStatus currentItems(const std::vector<KeychainItem>** items) const;
    OSStatus decodeFile(const Data& file, std::vector<KeychainItem>* items) const;
    OSStatus loadItems(std::vector<KeychainItem>* items) const;
    OSStatus saveItems(const std::vector<KeychainItem>& items, bool shared) const;
    OSStatus writeItems(const std::vector<KeychainItem>& items, bool wait) const;
    // Hands this turn's changes to the writer unless that is done; `wait`: until on disk.
    void writeChangesLocked(bool wait) const;

    String path_;
    Data encKey_, macKey_;
    std::shared_ptr<Database> db_;
    mutable LoadedFile loaded_;  // guarded by the database's lock
};

using KeychainRef = std::shared_ptr<Keychain>;

// Domain of the wrapper's errors (code: the OSStatus).
inline constexpr const char* kKeychainErrorDomain = kOSStatusErrorDomain;

// A small keychain wrapper over the session's keychain and app: one item
// named by service, account and (optionally) access group.
class KeychainQuery : public Object {
public:
    static std::shared_ptr<KeychainQuery> create();

    const String& service() const { return service_; }
    void setService(String s) { service_ = std::move(s); }
    const String& account() const { return account_; }
    void setAccount(String a) { account_ = std::move(a); }
    const String& accessGroup() const { return accessGroup_; }
    void setAccessGroup(String g) { accessGroup_ = std::move(g); }
    const String& label() const { return label_; }
    void setLabel(String l) { label_ = std::move(l); }
    const Data& passwordData() const { return passwordData_; }
    void setPasswordData(Data d) { passwordData_ = std::move(d); }
    // The secret as UTF-8 text (nil when not text).
    String password() const { return passwordData_.utf8String(); }
    void setPassword(const String& p) { passwordData_ = p.isNil() ? Data() : Data::fromUtf8(p); }

    // Writes the item (creating it or replacing its secret). Needs service,
    // account and password data (else errSecParam).
    bool save(ErrorRef* error = nullptr);
    // Reads the secret into passwordData; errSecItemNotFound when missing.
    bool fetch(ErrorRef* error = nullptr);
    bool deleteItem(ErrorRef* error = nullptr);
    // The attribute dictionaries of every item matching the set fields.
    std::vector<Dictionary> fetchAll(ErrorRef* error = nullptr) const;

    String className() const override;

    // Conveniences over a fresh query.
    static String passwordForServiceAccount(const String& service, const String& account, ErrorRef* error = nullptr);
    static Data passwordDataForServiceAccount(const String& service, const String& account, ErrorRef* error = nullptr);
    static bool setPasswordForServiceAccount(const String& password, const String& service, const String& account,
                                             ErrorRef* error = nullptr);
    static bool setPasswordDataForServiceAccount(const Data& password, const String& service, const String& account,
                                                 ErrorRef* error = nullptr);
    static bool deletePasswordForServiceAccount(const String& service, const String& account,
                                                ErrorRef* error = nullptr);
    static std::vector<Dictionary> accountsForService(const String& service, ErrorRef* error = nullptr);

protected:
    KeychainQuery() = default;

private:
    String service_, account_, accessGroup_, label_;
    Data passwordData_;
};

}  // namespace px::storage
