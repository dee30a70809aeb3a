#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Value.h>

namespace px {

class KeyedArchiver;
class KeyedUnarchiver;

// An object that writes itself into a keyed archive and reads itself back.
// Implementers derive from px::Object and from Coding; their archive class
// name is Object::className() unless archiveClassName() says otherwise.
class Coding {
public:
    virtual ~Coding() = default;
    virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
    // Runs on a freshly made object; false (or coder.failWithError) refuses it.
    virtual bool initWithCoder(KeyedUnarchiver& coder) = 0;
    // The class names written as "$classes" after the class itself ("NSObject" is added).
    virtual std::vector<String> archiveSuperclassNames() const { return {}; }
    virtual String archiveClassName() const { return String(); }  // nil: className()
};

// Writes the platform's keyed archive: a binary property list with
// "$archiver" = "NSKeyedArchiver", "$version" = 100000, "$top" = {"root": UID},
// and "$objects" starting with "$null". Texts, numbers and data are stored as
// they are; dates, arrays, dictionaries (mutable ones too), null and Coding
// objects as dictionaries with a "$class" reference to {"$classname", "$classes"}.
class KeyedArchiver {
public:
    // Nil Data and an error (NSCocoaErrorDomain 4866) when something in the tree
    // cannot be archived (an object that is not Coding, NaN is fine, nil root is fine).
    static Data archivedDataWithRootObject(const Value& root, ErrorRef* error = nullptr);

    // For Coding::encodeWithCoder.
    void encodeObject(const Value& object, const String& key);  // nil writes the "$null" reference
    void encodeInt(int64_t v, const String& key);
    void encodeInteger(int64_t v, const String& key) { encodeInt(v, key); }
    void encodeBool(bool v, const String& key);
    void encodeDouble(double v, const String& key);
    void encodeFloat(float v, const String& key) { encodeDouble(double(v), key); }
    void failWithError(ErrorRef error);

    ~KeyedArchiver();

private:
    KeyedArchiver();
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Reads keyed archives. It makes only classes it knows: the built-in ones
// (NSArray, NSMutableArray, NSDictionary, NSMutableDictionary, NSString,
// NSMutableString, NSNumber, NSData, NSMutableData, NSDate, NSNull, NSSet and
// NSMutableSet as arrays) and those registered by name. Any other class, a UID
// out of range, a cycle, a nesting deeper than 512, or a malformed archive
// gives nil and an error (NSCocoaErrorDomain 4864), never a crash.
class KeyedUnarchiver {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    // Process-wide table of archivable classes (thread-safe). The factory
    // makes an empty object implementing Coding; initWithCoder fills it.
    static void registerClass(const String& name, Factory factory);
    template <class T>
    static void registerClass(const String& name) {
        registerClass(name, [] { return std::static_pointer_cast<Object>(T::create()); });
    }
    static void unregisterClass(const String& name);
    static bool isClassRegistered(const String& name);

    static Value unarchiveObjectWithData(const Data& data, ErrorRef* error = nullptr);
    // Secure form: besides the built-in classes only the named registered ones.
    static Value unarchivedObjectOfClasses(const std::vector<String>& allowedClassNames, const Data& data,
                                           ErrorRef* error = nullptr);

    // For Coding::initWithCoder: the current object's entries.
    bool containsValueForKey(const String& key) const;
    Value decodeObjectForKey(const String& key);
    int64_t decodeIntegerForKey(const String& key) const;
    int decodeIntForKey(const String& key) const { return int(decodeIntegerForKey(key)); }
    int64_t decodeInt64ForKey(const String& key) const { return decodeIntegerForKey(key); }
    bool decodeBoolForKey(const String& key) const;
    double decodeDoubleForKey(const String& key) const;
    float decodeFloatForKey(const String& key) const { return float(decodeDoubleForKey(key)); }
    // Stops the decoding with this error (the whole unarchive answers nil).
    void failWithError(ErrorRef error);

    ~KeyedUnarchiver();

private:
    KeyedUnarchiver();
    struct Impl;
    std::unique_ptr<Impl> d_;
    static Value unarchive(const std::vector<String>* allowed, const Data& data, ErrorRef* error);
};

}  // namespace px
