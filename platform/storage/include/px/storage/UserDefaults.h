#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/storage/PendingWrites.h>

namespace px::storage {

// An app's preferences: a property-list file (binary, mode 0600) in
// Library/Preferences/<bundle id>.plist. Values set here shadow the
// registration domain, which is never written. Changes are written atomically
// (temporary file, fsync, rename, directory fsync), coalesced: everything
// changed in one turn of the main run loop is written once at its end, and at
// the latest when the launch ends or the app goes to the background; reads
// see every change at once. A new launch reads the file again. Thread-safe.
class UserDefaults : public Object, public PendingWriter {
public:
    // The session's instance (for the session's app).
    static std::shared_ptr<UserDefaults> standardUserDefaults();
    // Defaults of the current session's app (memory only without a session).
    static std::shared_ptr<UserDefaults> create();
    // Defaults kept in the given file (nil: memory only).
    static std::shared_ptr<UserDefaults> createWithPath(String plistPath);
    // An app group's shared defaults, kept in the device folder
    // (AppGroups/<suite>/<suite>.plist); nil or the app's own bundle id gives the
    // app's defaults; nil for a name that is not a plain file name.
    static std::shared_ptr<UserDefaults> initWithSuiteName(const String& suiteName);
    ~UserDefaults() override;

    Value objectForKey(const String& key) const;
    // A text, or a number's text; nil otherwise.
    String stringForKey(const String& key) const;
    // Numbers as numbers; texts read as numbers; 0 otherwise.
    long long integerForKey(const String& key) const;
    double doubleForKey(const String& key) const;
    float floatForKey(const String& key) const { return float(doubleForKey(key)); }
    // Numbers != 0; texts "YES"/"true" (any case) or a non-zero number; NO otherwise.
    bool boolForKey(const String& key) const;
    Data dataForKey(const String& key) const;                        // nil unless data
    Value arrayForKey(const String& key) const;                      // nil unless an array
    Value dictionaryForKey(const String& key) const;                 // nil unless a dictionary
    std::vector<String> stringArrayForKey(const String& key) const;  // empty unless an array of texts

    // Only property-list values (texts, numbers, booleans, data, dates, arrays
    // and dictionaries of them) are accepted: anything else is refused with an
    // error log and answers false. Nil removes the key. Containers are copied.
    bool setObjectForKey(const Value& value, const String& key);
    void setIntegerForKey(long long value, const String& key) { setObjectForKey(Value(value), key); }
    void setBoolForKey(bool value, const String& key) { setObjectForKey(Value(value), key); }
    void setDoubleForKey(double value, const String& key) { setObjectForKey(Value(value), key); }
    void removeObjectForKey(const String& key);

    // Adds fallbacks (merged with earlier ones); never written to disk.
    void registerDefaults(const Dictionary& registrationDictionary);
    // Set values over registered ones.
    Dictionary dictionaryRepresentation() const;

    // Asks for the pending changes to be written. On the main thread the write is the one due
    // at the end of the current run-loop turn (answers true); on any other thread it happens
    // now (false when the file cannot be written).
    bool synchronize();
    // Writes the pending changes now, on any thread; false when the file cannot be written.
    bool flush();
    // What the end of a launch does: writes the pending changes unless the app's folder is gone.
    void writeAtLaunchEnd();
    void writePending(bool finishing) override;

    const String& path() const { return path_; }
    String className() const override;

protected:
    UserDefaults() = default;

private:
    void load();
    // Writes the values when they differ from the file; `wait`: until they are on disk.
    bool writeLocked(bool wait);
    void writeIfFolderStays(bool wait);
    bool hasFile() const;
    void scheduleWriteLocked();

    String path_;
    mutable std::mutex mutex_;
    Dictionary values_;
    Dictionary registered_;
    Data written_;  // what the file holds, as written or read by this object
    bool dirty_ = false;
    // A background write of this object's file failed: the next write must not skip the bytes.
    std::shared_ptr<std::atomic<bool>> writeFailed_ = std::make_shared<std::atomic<bool>>(false);
    bool folderExisted_ = false;
};

using UserDefaultsRef = std::shared_ptr<UserDefaults>;

}  // namespace px::storage
