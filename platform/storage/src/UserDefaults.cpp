#include <px/storage/UserDefaults.h>

#include <map>
#include <mutex>

#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/storage/FileManager.h>
#include <px/storage/PendingWrites.h>

#include "PlistCodec.h"
#include "SessionAccess.h"
#include "WriteBehind.h"

namespace px::storage {

namespace {

// Copies shared mutable containers into plain values.
Value snapshot(const Value& v) {
    if (v.isArray()) {
        Array a;
        for (const auto& e : v.array()) a.addObject(snapshot(e));
        return Value(std::move(a));
    }
    if (v.isDictionary()) {
        Dictionary d;
        for (const auto& [k, e] : v.dictionary()) d.set(k, snapshot(e));
        return Value(std::move(d));
    }
    return v;
}

bool isPlainFileName(const String& s) {
    return !s.isNil() && !s.isEmpty() && s != "." && s != ".." && s.utf8().find('/') == std::string::npos &&
           s.utf8().find('\0') == std::string::npos;
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::createWithPath(String plistPath) {
    auto d = std::shared_ptr<UserDefaults>(new UserDefaults());
    d->path_ = std::move(plistPath);
    d->load();
    return d;
}

std::shared_ptr<UserDefaults> UserDefaults::create() {
    String path;
#ifdef PX_STORAGE_HAS_SESSION
    if (auto s = px::system::Session::current(); s && s->app()) {
        String id = s->app()->bundleIdentifier();
        if (isPlainFileName(id)) path = s->app()->preferencesPath().stringByAppendingPathComponent(id + ".plist");
    }
#endif
    return createWithPath(path);
}

std::shared_ptr<UserDefaults> UserDefaults::standardUserDefaults() {
    if (auto d = detail::sessionSingleton<UserDefaults>()) return d;
    static std::shared_ptr<UserDefaults> shared = createWithPath(String());
    return shared;
}

std::shared_ptr<UserDefaults> UserDefaults::initWithSuiteName(const String& suiteName) {
    if (suiteName.isNil()) return standardUserDefaults();
#ifdef PX_STORAGE_HAS_SESSION
    auto s = px::system::Session::current();
    if (s && s->app() && s->app()->bundleIdentifier() == suiteName) return standardUserDefaults();
    if (!isPlainFileName(suiteName)) return nullptr;
    if (s && s->device()) {
        // One object per group file in the process, so apps of one process
        // sharing a group see each other's values at once.
        static std::mutex suitesMutex;
        static std::map<std::string, std::weak_ptr<UserDefaults>> suites;
        String dir = s->device()
                         ->directoryPath()
                         .stringByAppendingPathComponent("AppGroups")
                         .stringByAppendingPathComponent(suiteName);
        String file = dir.stringByAppendingPathComponent(suiteName + ".plist");
        std::lock_guard lock(suitesMutex);
        if (auto existing = suites[file.utf8()].lock()) return existing;
        auto made = createWithPath(file);
        suites[file.utf8()] = made;
        return made;
    }
#endif
    if (!isPlainFileName(suiteName)) return nullptr;
    return createWithPath(String());
}

// What is still to be written is on disk when the object is gone (a host may exit right after).
UserDefaults::~UserDefaults() {
    writeAtLaunchEnd();
    if (hasFile()) detail::waitForWritesOf(path_, true);
}

// Pending changes are written at the end of the turn, when the launch ends or the app goes to the
// background, unless the app's folders are gone (the app was removed meanwhile).
// (A folder that did not exist when the object was made is made by the first write.)
void UserDefaults::writeAtLaunchEnd() { writeIfFolderStays(true); }

void UserDefaults::writeIfFolderStays(bool wait) {
    std::lock_guard lock(mutex_);
    if (!dirty_ || !hasFile()) return;
    if (folderExisted_ && !FileManager::create()->fileExistsAtPath(path_.stringByDeletingLastPathComponent())) return;
    writeLocked(wait);
}

String UserDefaults::className() const { return "NSUserDefaults"; }

void UserDefaults::load() {
    if (path_.isNil() || path_.isEmpty()) return;
    auto fm = FileManager::create();
    folderExisted_ = fm->fileExistsAtPath(path_.stringByDeletingLastPathComponent());
    if (!fm->fileExistsAtPath(path_)) return;
    Value root = detail::readPropertyList(fm->contentsAtPath(path_));
    if (!root.isDictionary()) {
        log::warning("user defaults file %@ is unreadable; starting empty", path_);
        return;
    }
    values_ = root.dictionary();
    written_ = detail::writePropertyList(Value(values_));
}

bool UserDefaults::writeLocked(bool wait) {
    if (path_.isNil() || path_.isEmpty()) {
        dirty_ = false;
        return true;
    }
    Data bytes = detail::writePropertyList(Value(values_));
    if (writeFailed_->exchange(false)) written_ = Data();
    // Changes that undid each other (a key set and removed again) leave the file as it is.
    if (!bytes.isNil() && bytes == written_) {
        dirty_ = false;
        if (wait) detail::waitForWritesOf(path_);
        return !writeFailed_->load();
    }
    if (bytes.isNil()) {
        log::error("cannot write user defaults to %@: the values are not a property list", path_);
        return false;
    }
    // The replace itself runs on a background thread; a failed one is logged there and makes the
    // next write happen even if nothing changes meanwhile.
    auto failed = writeFailed_;
    auto ok = std::make_shared<std::atomic<bool>>(true);
    detail::writeBehind(path_, bytes, 0600, [failed, ok](bool written) {
        if (written) return;
        *ok = false;
        *failed = true;
    });
    written_ = std::move(bytes);
    dirty_ = false;
    if (!wait) return true;
    detail::waitForWritesOf(path_);
    return ok->load();
}

bool UserDefaults::hasFile() const { return !path_.isNil() && !path_.isEmpty(); }

// Changes made in one turn of the main run loop are written once, at its end: the SDK changes
// several values in a row, and each write is a whole-file atomic replace with fsyncs.
void UserDefaults::scheduleWriteLocked() {
    if (!hasFile()) return;
    writeAtEndOfTurn(std::static_pointer_cast<UserDefaults>(shared_from_this()));
}

// No wait for the disk here: the launch's end and the background wait for every write at once
// (see PendingWrites).
void UserDefaults::writePending(bool) { writeIfFolderStays(false); }

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    if (!hasFile()) return writeLocked(true);
    // On the main thread the write joins the one due at the end of this turn (the SDK asks for
    // one after nearly every change); elsewhere (a background queue) it happens now.
    if (px::dispatch::isMainThread()) {
        scheduleWriteLocked();
        return true;
    }
    return writeLocked(true);
}

bool UserDefaults::flush() {
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    return writeLocked(true);
}

Value UserDefaults::objectForKey(const String& key) const {
    std::lock_guard lock(mutex_);
    const Value& v = values_.objectForKey(key);
    if (!v.isNil()) return v;
    return registered_.objectForKey(key);
}

String UserDefaults::stringForKey(const String& key) const {
    Value v = objectForKey(key);
    if (v.isString()) return v.string();
    if (v.isNumber()) return v.stringValue();
    return String();
}

long long UserDefaults::integerForKey(const String& key) const {
    Value v = objectForKey(key);
    if (v.isNumber() || v.isString()) return v.integerValue();
    return 0;
}

double UserDefaults::doubleForKey(const String& key) const {
    Value v = objectForKey(key);
    if (v.isNumber() || v.isString()) return v.doubleValue();
    return 0;
}

bool UserDefaults::boolForKey(const String& key) const {
    Value v = objectForKey(key);
    if (v.isNumber()) return v.doubleValue() != 0;
    if (v.isString()) {
        String t = v.string().trim().lowercaseString();
        if (t == "yes" || t == "true") return true;
        return t.integerValue() != 0;
    }
    return false;
}

Data UserDefaults::dataForKey(const String& key) const { return objectForKey(key).data(); }

Value UserDefaults::arrayForKey(const String& key) const {
    Value v = objectForKey(key);
    return v.isArray() ? v : Value();
}

Value UserDefaults::dictionaryForKey(const String& key) const {
    Value v = objectForKey(key);
    return v.isDictionary() ? v : Value();
}

std::vector<String> UserDefaults::stringArrayForKey(const String& key) const {
    Value v = objectForKey(key);
    std::vector<String> r;
    if (!v.isArray()) return r;
    for (const auto& e : v.array()) {
        if (!e.isString()) return {};
        r.push_back(e.string());
    }
    return r;
}

bool UserDefaults::setObjectForKey(const Value& value, const String& key) {
    if (key.isNil()) {
        log::error("user defaults: refused a value without a key");
        return false;
    }
    if (value.isNil()) {
        removeObjectForKey(key);
        return true;
    }
    if (!detail::isPropertyListValue(value)) {
        log::error("user defaults: refused non-property-list value for key %@", key);
        return false;
    }
    std::lock_guard lock(mutex_);
    // Setting the text, number or date a key already holds (the same kind too) changes nothing,
    // and writes nothing. (Containers compare numbers loosely inside: they are always taken.)
    if (const Value& old = values_.objectForKey(key);
        !old.isNil() && old.kind() == value.kind() && !old.isArray() && !old.isDictionary() && old == value)
        return true;
    values_.set(key, snapshot(value));
    dirty_ = true;
    scheduleWriteLocked();
    return true;
}

void UserDefaults::removeObjectForKey(const String& key) {
    std::lock_guard lock(mutex_);
    if (!values_.contains(key)) return;
    values_.removeObjectForKey(key);
    dirty_ = true;
    scheduleWriteLocked();
}

void UserDefaults::registerDefaults(const Dictionary& registrationDictionary) {
    std::lock_guard lock(mutex_);
    for (const auto& [k, v] : registrationDictionary)
        if (detail::isPropertyListValue(v)) registered_.set(k, snapshot(v));
}

Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    Dictionary d = registered_;
    for (const auto& [k, v] : values_) d.set(k, v);
    return d;
}

}  // namespace px::storage
