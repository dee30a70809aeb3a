/*
 * Keeps passwords and their attributes in one encrypted and authenticated file, and lets a client
 * see only items of the access groups it holds. A call takes the database's lock, gets the items
 * through currentItems, from unsaved changes, from the last decoded file or from disk, and a
 * change goes back through saveItems. Changes in the app's own group are kept in memory and
 * written in the background at the end of the turn, while changes in other groups are written
 * before the call returns. KeychainQuery wraps this for one service and account, using the current
 * session's app as the client.
 */
#include <px/storage/Keychain.h>

#include <algorithm>
#include <cstring>
#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <px/base/Format.h>
#include <px/base/Log.h>
#include <px/crypto/Aes.h>
#include <px/crypto/Digest.h>
#include <px/crypto/Random.h>
#include <px/storage/FileManager.h>
#include <px/storage/PendingWrites.h>
#include <px/system/App.h>
#include <px/system/Device.h>

#include "PlistCodec.h"
#include "WriteBehind.h"
#include "SessionAccess.h"

namespace px::storage {

namespace {

constexpr uint8_t kMagic[4] = {'P', 'X', 'K', 'C'};
constexpr uint8_t kFormatVersion = 1;
// The file is laid out as 4 magic bytes, 1 version byte, the IV, the encrypted property list and
// the MAC. The header size is 4 + 1, and the MAC covers everything before it.
constexpr std::size_t kHeaderSize = 5;
constexpr std::size_t kIvSize = 16;
constexpr std::size_t kMacSize = 32;

}  // namespace

// One per database file, shared by every Keychain object on it: its lock, and the items changed
// this turn and not yet written (while there are such, they are the truth for every read).
// The file is replaced on a background thread: the items stay the truth until that write is known
// to be on disk (a failed one is tried again at the end of the next turn).
struct Keychain::Database {
    // Guards `pending`, `items`, `changes` and `handed`. The two shared atomics below are set by
    // the background writer without this lock, and being shared they stay valid for as long as its
    // callback holds them.
    std::mutex mutex;
    bool pending = false;
    std::vector<KeychainItem> items;
    uint64_t changes = 0;  // changes kept in `items` so far
    uint64_t handed = 0;   // the change whose items were last handed to the writer
    // The highest change number known to be written. Once it equals `changes`, the file holds
    // everything and the items in memory can be dropped.
    std::shared_ptr<std::atomic<uint64_t>> onDisk = std::make_shared<std::atomic<uint64_t>>(0);
    std::shared_ptr<std::atomic<bool>> failed = std::make_shared<std::atomic<bool>>(false);
};

namespace {

// By file and key: a keychain opened with another device's key never sees this one's changes.
std::shared_ptr<Keychain::Database> databaseFor(const String& path, const Data& key) {
    static std::mutex guard;
    // Entries are not removed, so a database and its unsaved changes outlive the Keychain object
    // that made them, and the next object on the same file finds them.
    static std::map<std::string, std::shared_ptr<Keychain::Database>> databases;
    std::lock_guard g(guard);
    std::string name = path.isNil() ? std::string() : path.utf8();
    // The zero byte keeps path and key apart: without it, path "a" with key "bc" and path "ab"
    // with key "c" would share one entry.
    name.push_back('\0');
    if (!key.isNil()) name.append(reinterpret_cast<const char*>(key.bytes()), key.length());
    auto& d = databases[name];
    if (!d) d = std::make_shared<Keychain::Database>();
    return d;
}

// Logs a refusal once per process and cause: each keychain call decides anew.
void warnOnce(const std::string& cause, const String& message) {
    static std::mutex guard;
    static std::set<std::string> told;
    {
        // The lock covers just the set, and is released before the message is logged. insert
        // reports false for a cause already told.
        std::lock_guard g(guard);
        if (!told.insert(cause).second) return;
    }
    log::warning("%@", message);
}

// Goes through all n bytes and collects the differences, so the time taken does not show where the
// first difference lies, as an early return or memcmp might.
bool constantTimeEqual(const uint8_t* a, const uint8_t* b, std::size_t n) {
    uint8_t d = 0;
    for (std::size_t i = 0; i < n; ++i) d |= uint8_t(a[i] ^ b[i]);
    return d == 0;
}

// A nil field in the match accepts any value, while an empty string accepts only an empty one. The
// group check comes first and holds even when the match names no group.
bool matches(const KeychainItem& item, const KeychainClient& client, const KeychainMatch& m) {
    if (!client.mayUse(item.accessGroup)) return false;
    if (!m.accessGroup.isNil() && item.accessGroup != m.accessGroup) return false;
    if (!m.service.isNil() && item.service != m.service) return false;
    if (!m.account.isNil() && item.account != m.account) return false;
    return true;
}

Dictionary toRecord(const KeychainItem& item) {
    Dictionary d = item.attributes();
    // attributes() leaves the secret out, so it is added here. The two dates set there are then
    // overwritten with plain numbers.
    d.set(kSecValueData, item.data.isNil() ? Data::empty() : item.data);
    // Times are kept as seconds since 1970 (exact, any year).
    d.set(kSecAttrCreationDate, item.creationDate.timeIntervalSince1970());
    d.set(kSecAttrModificationDate, item.modificationDate.timeIntervalSince1970());
    return d;
}

// The reverse of toRecord: dates are read as seconds, and the keys must stay the same in both, or
// stored items lose that field at the next load.
KeychainItem fromRecord(const Dictionary& d) {
    KeychainItem i;
    i.accessGroup = d.objectForKey(kSecAttrAccessGroup).string();
    i.service = d.objectForKey(kSecAttrService).string();
    i.account = d.objectForKey(kSecAttrAccount).string();
    i.label = d.objectForKey(kSecAttrLabel).string();
    i.generic = d.objectForKey(kSecAttrGeneric).data();
    i.data = d.objectForKey(kSecValueData).data();
    i.creationDate = Date::dateWithTimeIntervalSince1970(d.objectForKey(kSecAttrCreationDate).doubleValue());
    i.modificationDate = Date::dateWithTimeIntervalSince1970(d.objectForKey(kSecAttrModificationDate).doubleValue());
    return i;
}

}  // namespace

// Contains everything but the secret, which makes it fit for listings such as fetchAll. Group,
// service and account are present even when nil, as empty strings; label and generic appear only
// when set.
Dictionary KeychainItem::attributes() const {
    Dictionary d;
    d.set(kSecAttrAccessGroup, accessGroup.isNil() ? String::empty() : accessGroup);
    d.set(kSecAttrService, service.isNil() ? String::empty() : service);
    d.set(kSecAttrAccount, account.isNil() ? String::empty() : account);
    if (!label.isNil()) d.set(kSecAttrLabel, label);
    if (!generic.isNil()) d.set(kSecAttrGeneric, generic);
    d.set(kSecAttrCreationDate, creationDate);
    d.set(kSecAttrModificationDate, modificationDate);
    return d;
}

bool KeychainClient::mayUse(const String& group) const {
    return std::find(accessGroups.begin(), accessGroups.end(), group) != accessGroups.end();
}

// Works out the access groups of an app. The first one must stay the app's own, team plus bundle
// identifier: addItem uses it as the default, and the changing calls treat every other group as
// shared.
KeychainClient KeychainClient::forApp(const px::system::Device& device, const px::system::App& app) {
    KeychainClient c;
    const String bundleId = app.bundleIdentifier();
    const auto installed = device.installedApp(bundleId);
    if (!installed) {
        warnOnce("not-installed:" + bundleId.utf8(),
                 format("keychain: %@ is not among the device's installed apps; it is entitled to no access group",
                        bundleId));
        return c;
    }
    const String team = installed->teamIdentifier;
    c.accessGroups.push_back(team + "." + bundleId);
    const String owned = team + ".";
    for (const auto& group : installed->keychainAccessGroups) {
        // Skips groups already in the list, such as the app's own when it is declared again.
        if (c.mayUse(group)) continue;
        // The dot belongs to the prefix, so for team "T1" the group "T1.shared" is granted,
        // "T12.shared" is not, and a bare "T1." is refused because nothing follows the prefix.
        if (!group.hasPrefix(owned) || group.length() == owned.length()) {
            warnOnce("foreign:" + bundleId.utf8() + ":" + group.utf8(),
                     format("keychain: %@ of team %@ is not granted %@, a group its team does not own", bundleId, team,
                            group));
            continue;
        }
        c.accessGroups.push_back(group);
    }
    return c;
}

KeychainClient KeychainClient::currentApp() {
#ifdef PX_STORAGE_HAS_SESSION
    if (auto s = px::system::Session::current(); s && s->app() && s->device()) return forApp(*s->device(), *s->app());
#endif
    // A client without groups: the calls that take it answer errSecMissingEntitlement.
    return KeychainClient{};
}

// ---- the store --------------------------------------------------------------------------------

Keychain::Keychain() : db_(databaseFor(String(), Data())) {}

std::shared_ptr<Keychain> Keychain::create(String databasePath, Data deviceKey) {
    auto k = std::shared_ptr<Keychain>(new Keychain());
    k->path_ = std::move(databasePath);
    // A key under 32 bytes leaves both derived keys nil, and every later load then answers
    // errSecParam instead of working with a weak key.
    if (deviceKey.length() >= 32) {
        // Two labels give two independent keys from one device key, so encryption and
        // authentication do not share one.
        k->encKey_ = crypto::hmacSha256(deviceKey, Data::fromString("px.keychain.v1.encryption"));
        k->macKey_ = crypto::hmacSha256(deviceKey, Data::fromString("px.keychain.v1.authentication"));
    }
    // Must follow the lines above, since the entry is found by path and derived key. Two objects
    // made with the same path and device key therefore share one lock and one set of unsaved
    // changes.
    k->db_ = databaseFor(k->path_, k->macKey_);
    return k;
}

std::shared_ptr<Keychain> Keychain::create() {
#ifdef PX_STORAGE_HAS_SESSION
    if (auto s = px::system::Session::current(); s && s->device())
        return create(s->device()->keychainDatabasePath(), s->device()->secretKey());
#endif
    return nullptr;
}

std::shared_ptr<Keychain> Keychain::defaultKeychain() { return detail::sessionSingleton<Keychain>(); }

String Keychain::className() const { return "PXKeychain"; }

namespace {

// Two states of the file taken at `now` can be told apart by its inode, size and times only when
// it was last changed a while before: the file system stamps times from a clock that moves in
// ticks (whole seconds on some file systems), so two writes within one tick may leave the same
// times. A file changed more recently is compared by its bytes.
bool settledAt(long long modified, long long changed, long long now) {
    // Times are in nanoseconds. The tick is at least 10 ms: a coarse clock resolution of 4 ms
    // gives 2 * 4 = 8 ms, and 10 ms stays.
    constexpr long long kMillisecond = 1000000;
    long long tick = 10 * kMillisecond;
    struct timespec res {};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &res) == 0)
        tick = std::max(tick, 2 * (res.tv_sec * 1000000000LL + res.tv_nsec));
    // Two times without any fraction suggest a file system that keeps whole seconds, so the wait
    // becomes 2 s: a file stamped at exactly 100 s is settled only after 102 s.
    if (modified % 1000000000LL == 0 && changed % 1000000000LL == 0) tick = std::max(tick, 2000 * kMillisecond);
    // A time in the future does not count as settled, so after the clock was set back the file is
    // compared by its bytes.
    return modified + tick < now && changed + tick < now;
}

long long nanoseconds(const struct timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; }

long long wallClockNow() {
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

template <typename FileState>
FileState stateOf(const struct stat& st) {
    FileState f;
    f.valid = true;
    f.device = static_cast<unsigned long long>(st.st_dev);
    f.inode = static_cast<unsigned long long>(st.st_ino);
    f.size = static_cast<long long>(st.st_size);
    f.modified = nanoseconds(st.st_mtim);
    // The change time moves even when the modification time is set by hand, as utimensat does, so
    // it reveals a rewrite whose modification time was put back.
    f.changed = nanoseconds(st.st_ctim);
    return f;
}

// The file's bytes and the state of the file they were read from.
template <typename FileState>
bool readFile(const String& path, Data* bytes, FileState* state) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // The state comes from the open descriptor, not from the path, so it belongs to the very file
    // being read even if another one is renamed over the path meanwhile.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    *state = stateOf<FileState>(st);
    std::vector<uint8_t> b;
    // The size only reserves memory; the loop below decides how much is read.
    b.reserve(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)));
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        b.insert(b.end(), buf, buf + n);
    }
    ::close(fd);
    *bytes = Data(std::move(b));
    return true;
}

// Overwrites the secrets before the vector is cleared, since freeing memory does not erase it.
void wipeItems(std::vector<KeychainItem>& items) {
    for (auto& i : items)
        if (!i.data.isNil() && i.data.length()) crypto::secureZero(i.data.mutableBytes(), i.data.length());
    items.clear();
}

}  // namespace

void Keychain::LoadedFile::clear() {
    // With the state reset and `settled` false, the next read has to go to the file, and nil bytes
    // keep it from matching old contents.
    state = FileState{};
    settled = false;
    bytes = Data();
    wipeItems(items);
}

OSStatus Keychain::decodeFile(const Data& file, std::vector<KeychainItem>* items) const {
    items->clear();
    const auto& b = file.vec();
    // The smallest possible file is 5 + 16 + 32 + 16 = 69 bytes, the last 16 being one AES block,
    // which PKCS7 padding produces even for empty input. This also keeps the subtractions below
    // from going under zero.
    if (b.size() < kHeaderSize + kIvSize + kMacSize + 16 || std::memcmp(b.data(), kMagic, 4) != 0 ||
        b[4] != kFormatVersion) {
        log::error("keychain: %@ is not a keychain database", path_);
        return errSecDecode;
    }
    // The MAC is checked before anything is decrypted, so an altered file, or one made with
    // another device key, is refused without touching its contents. In a 69-byte file the body
    // ends at 37 and the encrypted part is 37 - 5 - 16 = 16 bytes.
    std::size_t bodyEnd = b.size() - kMacSize;
    Data mac = crypto::hmacSha256(macKey_, Data(b.data(), bodyEnd));
    if (mac.length() != kMacSize || !constantTimeEqual(mac.bytes(), b.data() + bodyEnd, kMacSize)) {
        log::error("keychain: %@ failed authentication", path_);
        return errSecDecode;
    }
    Data iv(b.data() + kHeaderSize, kIvSize);
    Data cipher(b.data() + kHeaderSize + kIvSize, bodyEnd - kHeaderSize - kIvSize);
    auto plain = crypto::aesCbcDecrypt(encKey_, iv, cipher, crypto::AesPadding::PKCS7);
    if (!plain.ok()) return errSecDecode;
    Value root = detail::readPropertyList(plain.data);
    // The decrypted list holds every secret in plain form, so it is wiped as soon as it has been
    // parsed, before the result is judged.
    if (plain.data.length()) crypto::secureZero(plain.data.mutableBytes(), plain.data.length());
    if (!root.isArray()) return errSecDecode;
    for (const auto& v : root.array())
        if (v.isDictionary()) items->push_back(fromRecord(v.dictionary()));
    return errSecSuccess;
}

// What was read or written last stands while the file is the same one: same inode, size and
// times, and settled (see settledAt), else the same bytes. Failures are not kept: the next call
// tries again.
OSStatus Keychain::currentItems(const std::vector<KeychainItem>** items) const {
    // Gives the caller a valid, empty list when there is no file or the call fails. In the other
    // cases the pointer leads into db_ or loaded_, so it may be used only while the database's
    // lock is held and before the next save.
    static const std::vector<KeychainItem> none;
    *items = &none;
    if (encKey_.isNil() || path_.isNil() || path_.isEmpty()) return errSecParam;
    // The items in memory are let go only when the newest change is on disk and no write has
    // failed. With `changes` at 3 and `onDisk` at 2 they stay, because the file is still one
    // change behind.
    if (db_->pending && !db_->failed->load() && db_->onDisk->load() == db_->changes) {
        db_->pending = false;
        db_->items.clear();
    }
    if (db_->pending) {
        *items = &db_->items;
        return errSecSuccess;
    }
    detail::waitForWritesOf(path_, true);  // a write of the file still running
    // Taken before the file is looked at, so a file changed while it is being read cannot pass as
    // settled.
    const long long now = wallClockNow();
    struct stat st;
    // No file yet means an empty keychain, not an error; the first saved item creates it.
    if (::stat(path_.c_str(), &st) != 0) {
        loaded_.clear();
        return errSecSuccess;
    }
    // The quick path: an unchanged, settled file is neither read nor decrypted again.
    if (loaded_.settled && stateOf<FileState>(st) == loaded_.state) {
        *items = &loaded_.items;
        return errSecSuccess;
    }
    Data file;
    FileState state;
    if (!readFile(path_, &file, &state)) {
        loaded_.clear();
        // The file may have disappeared since the stat above. That is an empty keychain again,
        // while a file that exists but cannot be read is an error.
        if (!FileManager::create()->fileExistsAtPath(path_)) return errSecSuccess;
        log::error("keychain: cannot read %@", path_);
        return errSecIO;
    }
    // Same bytes, so the decoded items still hold and just the state is renewed. This is also how
    // the items kept by writeItems are confirmed after a write.
    if (!loaded_.bytes.isNil() && file == loaded_.bytes) {
        loaded_.state = state;
        loaded_.settled = settledAt(state.modified, state.changed, now);
        *items = &loaded_.items;
        return errSecSuccess;
    }
    // Dropped before decoding, so that a damaged file does not leave older items behind as if they
    // were current.
    loaded_.clear();
    std::vector<KeychainItem> decoded;
    if (OSStatus s = decodeFile(file, &decoded); s != errSecSuccess) return s;
    loaded_.state = state;
    loaded_.settled = settledAt(state.modified, state.changed, now);
    loaded_.bytes = std::move(file);
    loaded_.items = std::move(decoded);
    *items = &loaded_.items;
    return errSecSuccess;
}

// Makes a copy, so the changing calls can edit it freely and a call that fails before saving
// leaves the current items as they were.
OSStatus Keychain::loadItems(std::vector<KeychainItem>* items) const {
    items->clear();
    const std::vector<KeychainItem>* current = nullptr;
    OSStatus s = currentItems(&current);
    if (s == errSecSuccess) *items = *current;
    return s;
}

// The change is the truth at once; the file follows at the end of the turn. A change to an item
// of a group shared with the team's other apps (which may run in other processes and read the
// file) is written at once, and a failed write fails the change as before.
OSStatus Keychain::saveItems(const std::vector<KeychainItem>& items, bool shared) const {
    if (shared) {
        if (OSStatus s = writeItems(items, true); s != errSecSuccess) return s;
        // The list just written began as a copy from loadItems, so it includes any earlier unsaved
        // changes and nothing is left pending. If the write failed, the return above keeps the
        // pending items.
        db_->pending = false;
        db_->items.clear();
        return errSecSuccess;
    }
    db_->items = items;
    // The call succeeds before the file is touched; a later write failure is retried, not reported
    // to this caller.
    db_->pending = true;
    ++db_->changes;
    writeAtEndOfTurn(std::const_pointer_cast<Keychain>(std::static_pointer_cast<const Keychain>(shared_from_this())));
    return errSecSuccess;
}

// Runs when the turn ends. It hands the changes over without waiting for the disk, and the
// argument makes no difference.
void Keychain::writePending(bool) {
    std::lock_guard lock(db_->mutex);
    writeChangesLocked(false);
}

// What is still to be written is on disk when the object is gone (a host may exit right after).
Keychain::~Keychain() {
    std::lock_guard lock(db_->mutex);
    // Writes what was not handed over yet. A change already handed over is not sent twice, which
    // is why the wait for the path below is needed as well.
    writeChangesLocked(true);
    loaded_.clear();
    if (!path_.isNil()) detail::waitForWritesOf(path_, true);
}

void Keychain::writeChangesLocked(bool wait) const {
    if (!db_->pending) return;
    // After a failure `handed` goes back to 0, so the same change is sent again. Pending changes
    // are numbered from 1, so 0 cannot be mistaken for one of them.
    if (db_->failed->exchange(false)) db_->handed = 0;
    // Several objects or turns may ask for the same write: with both numbers at 4, change 4 is
    // already on its way and nothing is done.
    if (db_->handed == db_->changes) return;
    db_->handed = db_->changes;
    writeItems(db_->items, wait);
}

// Hands the sealed file to the background writer; `wait`: until it is on disk (the answer then
// says whether it was written).
OSStatus Keychain::writeItems(const std::vector<KeychainItem>& items, bool wait) const {
    Array list;
    for (const auto& i : items) list.addObject(toRecord(i));
    Data plain = detail::writePropertyList(Value(list));
    // A fresh random IV for each write, so the same items do not produce the same encrypted bytes
    // twice.
    Data iv = crypto::secureRandomBytes(kIvSize);
    if (plain.isNil() || iv.length() != kIvSize) return errSecIO;
    auto cipher = crypto::aesCbcEncrypt(encKey_, iv, plain, crypto::AesPadding::PKCS7);
    if (!cipher.ok()) return errSecIO;
    // The order here must match what decodeFile expects. The MAC is computed over the file as
    // built so far and then appended, so it covers header, IV and encrypted data.
    Data file(kMagic, 4);
    file.appendBytes(&kFormatVersion, 1);
    file.appendData(iv);
    file.appendData(cipher.data);
    file.appendData(crypto::hmacSha256(macKey_, file));
    // Shared with the callback, which runs when the write finishes and may do so after this method
    // has returned.
    auto written = std::make_shared<std::atomic<bool>>(true);
    const uint64_t change = db_->changes;
    std::weak_ptr<PendingWriter> self;  // asked to write again after a failure nobody waits for
    // Taken only when nobody waits. The destructor passes `wait`, and shared_from_this would throw
    // there, as no shared_ptr owns the object any more. The weak pointer keeps a queued write from
    // holding the keychain alive.
    if (!wait) self = std::const_pointer_cast<Keychain>(std::static_pointer_cast<const Keychain>(shared_from_this()));
    detail::writeBehind(path_, file, 0600,
                        [written, change, onDisk = db_->onDisk, failed = db_->failed, self, wait](bool ok) {
                            *written = ok;
                            if (ok) {
                                uint64_t seen = onDisk->load();
                                // Raises the number but does not lower it: if change 5 is recorded
                                // and change 4 reports later, the loop ends at once. A failed
                                // exchange reloads `seen`, and the comparison is made again.
                                while (seen < change && !onDisk->compare_exchange_weak(seen, change)) {}
                                return;
                            }
                            if (wait) return;  // the caller hears of it
                            *failed = true;
                            writeAtEndOfTurn(self);
                        });
    // What is on disk once written, as far as this object knows: the next read compares the
    // file's bytes with these (another writer may have come in between, or the write failed), and
    // then trusts its state.
    loaded_.clear();
    loaded_.bytes = std::move(file);
    loaded_.items = items;
    if (!wait) return errSecSuccess;
    detail::waitForWritesOf(path_, true);
    if (!*written) {
        log::error("keychain: cannot write %@", path_);
        // The file does not hold these items, so they must not be offered for comparison at the
        // next read.
        loaded_.clear();
        return errSecIO;
    }
    return errSecSuccess;
}

OSStatus Keychain::addItem(const KeychainClient& client, KeychainItem item) {
    // Nil becomes empty before the duplicate check, so an item without an account is found to
    // equal a stored one with an empty account.
    if (item.service.isNil()) item.service = String::empty();
    if (item.account.isNil()) item.account = String::empty();
    if (item.accessGroup.isNil() || item.accessGroup.isEmpty()) {
        if (client.accessGroups.empty()) return errSecMissingEntitlement;
        // Without a named group the item goes to the app's own, the first in the list.
        item.accessGroup = client.accessGroups.front();
    }
    if (!client.mayUse(item.accessGroup)) return errSecMissingEntitlement;
    if (item.data.isNil()) item.data = Data::empty();
    std::lock_guard lock(db_->mutex);
    std::vector<KeychainItem> items;
    if (OSStatus s = loadItems(&items); s != errSecSuccess) return s;
    // Group, service and account together identify an item; a different label or secret does not
    // make it a new one.
    for (const auto& i : items)
        if (i.accessGroup == item.accessGroup && i.service == item.service && i.account == item.account)
            return errSecDuplicateItem;
    item.creationDate = item.modificationDate = Date::now();
    // Worked out before the item is moved into the list. front() is valid because mayUse has just
    // found the group, so the list is not empty.
    const bool shared = item.accessGroup != client.accessGroups.front();
    items.push_back(std::move(item));
    return saveItems(items, shared);
}

OSStatus Keychain::copyMatching(const KeychainClient& client, const KeychainMatch& match, KeychainItem* out) const {
    std::vector<KeychainItem> all;
    OSStatus s = Keychain::copyAllMatching(client, match, &all);
    // The first match in stored order. front() is valid because success means that at least one
    // was found.
    if (s == errSecSuccess && out) *out = all.front();
    return s;
}

OSStatus Keychain::copyAllMatching(const KeychainClient& client, const KeychainMatch& match,
                                   std::vector<KeychainItem>* out) const {
    // Naming a group the client does not hold is a missing entitlement, not an empty result. With
    // no group named, the search covers all groups of the client.
    if (!match.accessGroup.isNil() && !client.mayUse(match.accessGroup)) return errSecMissingEntitlement;
    if (client.accessGroups.empty()) return errSecMissingEntitlement;
    std::lock_guard lock(db_->mutex);
    // Reads through the pointer without copying the whole list, which the lock held here makes
    // possible.
    const std::vector<KeychainItem>* items = nullptr;
    if (OSStatus s = currentItems(&items); s != errSecSuccess) return s;
    std::vector<KeychainItem> found;
    for (const auto& i : *items)
        if (matches(i, client, match)) found.push_back(i);
    // `out` is left as it was when nothing matches.
    if (found.empty()) return errSecItemNotFound;
    if (out) *out = std::move(found);
    return errSecSuccess;
}

OSStatus Keychain::updateItems(const KeychainClient& client, const KeychainMatch& match,
                               const KeychainChanges& changes) {
    if (!match.accessGroup.isNil() && !client.mayUse(match.accessGroup)) return errSecMissingEntitlement;
    if (client.accessGroups.empty()) return errSecMissingEntitlement;
    std::lock_guard lock(db_->mutex);
    std::vector<KeychainItem> items;
    if (OSStatus s = loadItems(&items); s != errSecSuccess) return s;
    bool any = false, shared = false;
    Date now = Date::now();
    for (auto& i : items) {
        if (!matches(i, client, match)) continue;
        any = true;
        // One changed item outside the app's own group is enough to have the whole list written at
        // once.
        shared = shared || i.accessGroup != client.accessGroups.front();
        // A change that is absent leaves the field alone. One that is present but nil empties the
        // data, and for label and generic it is stored as nil, which removes the attribute.
        if (changes.data) i.data = changes.data->isNil() ? Data::empty() : *changes.data;
        if (changes.label) i.label = *changes.label;
        if (changes.generic) i.generic = *changes.generic;
        i.modificationDate = now;
    }
    if (!any) return errSecItemNotFound;
    return saveItems(items, shared);
}

OSStatus Keychain::deleteItems(const KeychainClient& client, const KeychainMatch& match) {
    if (!match.accessGroup.isNil() && !client.mayUse(match.accessGroup)) return errSecMissingEntitlement;
    if (client.accessGroups.empty()) return errSecMissingEntitlement;
    std::lock_guard lock(db_->mutex);
    std::vector<KeychainItem> items;
    if (OSStatus s = loadItems(&items); s != errSecSuccess) return s;
    auto before = items.size();
    // Determined before the erase, because afterwards the removed items can no longer be asked for
    // their group.
    const bool shared = std::any_of(items.begin(), items.end(), [&](const KeychainItem& i) {
        return matches(i, client, match) && i.accessGroup != client.accessGroups.front();
    });
    items.erase(
        std::remove_if(items.begin(), items.end(), [&](const KeychainItem& i) { return matches(i, client, match); }),
        items.end());
    // Nothing was removed, so nothing is saved and the file is not rewritten.
    if (items.size() == before) return errSecItemNotFound;
    return saveItems(items, shared);
}

// ---- wrapper ----------------------------------------------------------------------------------

namespace {

// Turns a status into the wrapper's bool and, on failure, an error with the status as its code. On
// success the caller's error is left untouched.
bool report(OSStatus s, ErrorRef* error) {
    if (s == errSecSuccess) return true;
    if (error) *error = Error::create(kKeychainErrorDomain, s);
    return false;
}

}  // namespace

std::shared_ptr<KeychainQuery> KeychainQuery::create() { return std::shared_ptr<KeychainQuery>(new KeychainQuery()); }

String KeychainQuery::className() const { return "PXKeychainQuery"; }

// Updates first and adds only when nothing matched, so saving the same service and account twice
// changes the secret and keeps the creation date.
bool KeychainQuery::save(ErrorRef* error) {
    if (service_.isNil() || account_.isNil() || passwordData_.isNil()) return report(errSecParam, error);
    auto kc = Keychain::defaultKeychain();
    // There is no default keychain, so the request cannot be served at all.
    if (!kc) return report(errSecInteractionNotAllowed, error);
    auto client = KeychainClient::currentApp();
    // With no access group set, the update reaches matching items in all groups of the client,
    // while the add below puts a new one in the app's own.
    KeychainMatch m{accessGroup_, service_, account_};
    KeychainChanges ch;
    ch.data = passwordData_;
    // A nil label is not passed on, so the label of an existing item survives a save that does not
    // mention one.
    if (!label_.isNil()) ch.label = label_;
    OSStatus s = kc->updateItems(client, m, ch);
    if (s == errSecItemNotFound) {
        KeychainItem item;
        item.accessGroup = accessGroup_;
        item.service = service_;
        item.account = account_;
        item.label = label_;
        item.data = passwordData_;
        s = kc->addItem(client, std::move(item));
    }
    return report(s, error);
}

bool KeychainQuery::fetch(ErrorRef* error) {
    if (service_.isNil() || account_.isNil()) return report(errSecParam, error);
    auto kc = Keychain::defaultKeychain();
    if (!kc) return report(errSecInteractionNotAllowed, error);
    KeychainItem item;
    OSStatus s = kc->copyMatching(KeychainClient::currentApp(), {accessGroup_, service_, account_}, &item);
    // A failed fetch keeps the password data the query already had.
    if (s == errSecSuccess) passwordData_ = item.data;
    return report(s, error);
}

bool KeychainQuery::deleteItem(ErrorRef* error) {
    if (service_.isNil() || account_.isNil()) return report(errSecParam, error);
    auto kc = Keychain::defaultKeychain();
    if (!kc) return report(errSecInteractionNotAllowed, error);
    // Removes all matches, which can be several when no access group narrows the search.
    return report(kc->deleteItems(KeychainClient::currentApp(), {accessGroup_, service_, account_}), error);
}

// Service and account may be nil here and then match anything. The result holds attributes without
// secrets; to get a secret, use fetch.
std::vector<Dictionary> KeychainQuery::fetchAll(ErrorRef* error) const {
    std::vector<Dictionary> r;
    auto kc = Keychain::defaultKeychain();
    if (!kc) {
        report(errSecInteractionNotAllowed, error);
        return r;
    }
    std::vector<KeychainItem> items;
    OSStatus s = kc->copyAllMatching(KeychainClient::currentApp(), {accessGroup_, service_, account_}, &items);
    if (!report(s, error)) return r;
    for (const auto& i : items) r.push_back(i.attributes());
    return r;
}

// Nil means failure, and the error tells why, for example errSecItemNotFound for an unknown
// account.
String KeychainQuery::passwordForServiceAccount(const String& service, const String& account, ErrorRef* error) {
    Data d = passwordDataForServiceAccount(service, account, error);
    return d.isNil() ? String() : d.utf8String();
}

Data KeychainQuery::passwordDataForServiceAccount(const String& service, const String& account, ErrorRef* error) {
    auto q = create();
    q->setService(service);
    q->setAccount(account);
    return q->fetch(error) ? q->passwordData() : Data();
}

bool KeychainQuery::setPasswordForServiceAccount(const String& password, const String& service, const String& account,
                                                 ErrorRef* error) {
    // A nil password stays nil data, which save refuses with errSecParam; it does not delete the
    // stored one.
    return setPasswordDataForServiceAccount(password.isNil() ? Data() : Data::fromUtf8(password), service, account,
                                            error);
}

bool KeychainQuery::setPasswordDataForServiceAccount(const Data& password, const String& service, const String& account,
                                                     ErrorRef* error) {
    auto q = create();
    q->setService(service);
    q->setAccount(account);
    q->setPasswordData(password);
    return q->save(error);
}

bool KeychainQuery::deletePasswordForServiceAccount(const String& service, const String& account, ErrorRef* error) {
    auto q = create();
    q->setService(service);
    q->setAccount(account);
    return q->deleteItem(error);
}

// The account is left unset, so the items of every account under this service are listed.
std::vector<Dictionary> KeychainQuery::accountsForService(const String& service, ErrorRef* error) {
    auto q = create();
    q->setService(service);
    return q->fetchAll(error);
}

}  // namespace px::storage
