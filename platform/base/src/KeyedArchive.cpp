/*
 * Turns a graph of Values and Coding objects into a keyed-archive property list and rebuilds the
 * graph from one. The archive is flat: objects sit in slots of $objects and refer to each other by
 * UID, the slot's index, with slot 0 holding "$null" for nil. Both directions recurse: encode and
 * decode call an object's encodeWithCoder or initWithCoder, which calls back into the archiver,
 * and current marks whose entries those calls touch. On both sides the first error is kept and
 * makes later encode or decode calls return at once. Factories for custom classes come from a
 * process-wide registry guarded by a mutex.
 */
#include <px/base/KeyedArchive.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "PropertyListNodes.h"

namespace px {

using plistnodes::Node;

namespace {

constexpr long kCoderReadCorruptError = 4864;
constexpr long kCoderInvalidValueError = 4866;
// Limit for the depth counters in encode and decode, so that a very deep graph ends in an error
// rather than in unbounded recursion.
constexpr int kMaxDepth = 512;

// code also picks the general message: kCoderReadCorruptError gives the reading text, any other
// code the writing one.
ErrorRef coderError(long code, const std::string& detail) {
    Dictionary info;
    info.set(kLocalizedDescriptionKey,
             String(code == kCoderReadCorruptError
                        ? "The data couldn\u2019t be read because it isn\u2019t in the correct format."
                        : "The data couldn\u2019t be written because it isn\u2019t in the correct format."));
    info.set("NSDebugDescription", String(detail));
    return Error::create(kCocoaErrorDomain, code, std::move(info));
}

// Function-local statics are built on first use, so static initialisers in other source files can
// register classes whatever their order. Hold this mutex for each access to registry().
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<std::string, KeyedUnarchiver::Factory>& registry() {
    static std::unordered_map<std::string, KeyedUnarchiver::Factory> r;
    return r;
}

// Names that decode hands to decodeBuiltIn when no factory applies. They need not be in the
// caller's allowed list.
const std::unordered_set<std::string>& builtInClasses() {
    static const std::unordered_set<std::string> s = {
        "NSArray",         "NSMutableArray", "NSDictionary", "NSMutableDictionary", "NSString",
        "NSMutableString", "NSNumber",       "NSData",       "NSMutableData",       "NSDate",
        "NSNull",          "NSSet",          "NSMutableSet"};
    return s;
}

}  // namespace

// ---- archiving ---------------------------------------------------------------

struct KeyedArchiver::Impl {
    std::vector<Node> objects;  // by UID
    // Text to UID, so that equal strings and repeated class entries are stored once.
    std::unordered_map<std::string, uint64_t> strings, classes;
    // Keyed by bare address, so the objects must stay alive until archiving ends; a new object at
    // a freed address would be taken for the old one.
    std::unordered_map<const Object*, uint64_t> shared;  // mutable containers and Coding objects
    // Borrowed from the Node held by the running encode call; null outside encodeWithCoder.
    plist_t current = nullptr;                           // dictionary being filled
    ErrorRef error;
    int depth = 0;

    uint64_t add(Node n) {
        objects.push_back(std::move(n));
        return objects.size() - 1;
    }
    // Claims a UID before the contents are known. The caller fills objects[uid] by index later,
    // since encoding the contents can grow the vector and move its elements.
    uint64_t reserve() { return add(nullptr); }

    // $classes lists the class, then its superclasses, and closes with NSObject: NSMutableArray
    // gives NSMutableArray, NSArray, NSObject. The reading side walks this list to find a class it
    // can make. Entries are cached by name alone, so supers counts only on the first call for a
    // name.
    uint64_t classEntry(const String& name, const std::vector<String>& supers) {
        auto it = classes.find(name.utf8());
        if (it != classes.end()) return it->second;
        Node d(plist_new_dict());
        plist_dict_set_item(d.get(), "$classname", plist_new_string(name.c_str()));
        plist_t list = plist_new_array();
        plist_array_append_item(list, plist_new_string(name.c_str()));
        for (const String& s : supers) plist_array_append_item(list, plist_new_string(s.c_str()));
        if (name != "NSObject" && (supers.empty() || supers.back() != "NSObject"))
            plist_array_append_item(list, plist_new_string("NSObject"));
        plist_dict_set_item(d.get(), "$classes", list);
        uint64_t uid = add(std::move(d));
        classes[name.utf8()] = uid;
        return uid;
    }

    void fail(const std::string& m) {
        if (!error) error = coderError(kCoderInvalidValueError, m);
    }

    // Stores v and returns its UID. 0 stands for nil and is also returned after an error, when the
    // archive is dropped anyway. Take an immutable root array holding "a" twice: the array
    // reserves slot 1, "a" gets 2 and is found again for the second element, and the class entry
    // gets 3, so NS.objects holds 2, 2.
    uint64_t encode(const Value& v, KeyedArchiver& self) {
        if (error) return 0;
        if (depth > kMaxDepth) {
            fail("The object graph nests too deeply.");
            return 0;
        }
        switch (v.kind()) {
        case Value::Kind::Nil:
            return 0;
        // Booleans, numbers and data get a new slot at each use; they are not shared as strings
        // are.
        case Value::Kind::Bool:
            return add(Node(plist_new_bool(v.boolValue())));
        case Value::Kind::Int:
            return add(Node(plist_new_uint(uint64_t(v.integerValue()))));
        case Value::Kind::Double:
            return add(Node(plist_new_real(v.doubleValue())));
        case Value::Kind::String: {
            auto it = strings.find(v.string().utf8());
            if (it != strings.end()) return it->second;
            uint64_t uid = add(Node(plist_new_string(v.string().c_str())));
            strings[v.string().utf8()] = uid;
            return uid;
        }
        case Value::Kind::Data: {
            Data d = v.data();
            return add(Node(plist_new_data(reinterpret_cast<const char*>(d.bytes()), d.length())));
        }
        case Value::Kind::Date: {
            uint64_t uid = reserve();
            Node d(plist_new_dict());
            // Counted from the reference date, not from 1970; decodeBuiltIn adds the offset when
            // reading.
            plist_dict_set_item(d.get(), "NS.time", plist_new_real(v.date()->timeIntervalSinceReferenceDate()));
            plist_dict_set_item(d.get(), "$class", plist_new_uid(classEntry("NSDate", {})));
            objects[uid] = std::move(d);
            return uid;
        }
        case Value::Kind::Null: {
            uint64_t uid = reserve();
            Node d(plist_new_dict());
            plist_dict_set_item(d.get(), "$class", plist_new_uid(classEntry("NSNull", {})));
            objects[uid] = std::move(d);
            return uid;
        }
        default:
            break;
        }
        // Immutable arrays and dictionaries have no object behind them, so identity is null and
        // they are written out again at each use. Mutable containers and Coding objects are looked
        // up, so two references to one object lead to one object after decoding.
        const Object* identity = v.isObject() ? v.object().get() : nullptr;
        if (identity) {
            auto it = shared.find(identity);
            if (it != shared.end()) return it->second;
        }
        if (v.isArray()) {
            uint64_t uid = reserve();
            // Recorded before the elements are encoded, so an array that contains itself finds its
            // own UID instead of recursing. decode refuses such a cycle when the archive is read.
            if (identity) shared[identity] = uid;
            Node d(plist_new_dict());
            plist_t list = plist_new_array();
            // The dictionary owns list from here on; the raw pointer stays usable for the appends
            // below.
            plist_dict_set_item(d.get(), "NS.objects", list);
            ++depth;
            for (const Value& x : v.array()) plist_array_append_item(list, plist_new_uid(encode(x, self)));
            --depth;
            bool isMutable = identity != nullptr;
            plist_dict_set_item(
                d.get(), "$class",
                plist_new_uid(isMutable ? classEntry("NSMutableArray", {"NSArray"}) : classEntry("NSArray", {})));
            objects[uid] = std::move(d);
            return uid;
        }
        if (v.isDictionary()) {
            uint64_t uid = reserve();
            if (identity) shared[identity] = uid;
            Node d(plist_new_dict());
            plist_t keys = plist_new_array(), vals = plist_new_array();
            plist_dict_set_item(d.get(), "NS.keys", keys);
            plist_dict_set_item(d.get(), "NS.objects", vals);
            ++depth;
            // Entry i of NS.keys belongs to entry i of NS.objects, so both lists must grow
            // together.
            for (const auto& [k, x] : v.dictionary()) {
                plist_array_append_item(keys, plist_new_uid(encode(Value(k), self)));
                plist_array_append_item(vals, plist_new_uid(encode(x, self)));
            }
            --depth;
            bool isMutable = identity != nullptr;
            plist_dict_set_item(d.get(), "$class",
                                plist_new_uid(isMutable ? classEntry("NSMutableDictionary", {"NSDictionary"})
                                                        : classEntry("NSDictionary", {})));
            objects[uid] = std::move(d);
            return uid;
        }
        auto* coding = dynamic_cast<const Coding*>(identity);
        if (!coding) {
            fail("Class " + v.object()->className().utf8() + " does not support keyed archiving.");
            return 0;
        }
        uint64_t uid = reserve();
        shared[identity] = uid;
        Node d(plist_new_dict());
        String name = coding->archiveClassName();
        // Without an archive name the object is stored under its className(). The reader looks for
        // a factory under this name first.
        if (name.isNil()) name = identity->className();
        plist_dict_set_item(d.get(), "$class", plist_new_uid(classEntry(name, coding->archiveSuperclassNames())));
        // encodeWithCoder may call encodeObject, which re-enters encode for a nested object.
        // Putting current back lets the outer object go on filling its own dictionary, and the
        // catch below keeps an exception from skipping that step.
        plist_t saved = current;
        current = d.get();
        ++depth;
        try {
            coding->encodeWithCoder(self);
        } catch (const std::exception& e) {
            fail(std::string("Encoding failed: ") + e.what());
        }
        --depth;
        current = saved;
        objects[uid] = std::move(d);
        return uid;
    }

    // Takes ownership of node: the dictionary gets it, or it is freed here when no object is being
    // encoded. Scalars lie directly in the object's dictionary, without a UID, which is where the
    // scalar decode methods look for them.
    void set(const String& key, plist_t node) {
        if (!current) {
            plist_free(node);
            fail("Values can be encoded only inside encodeWithCoder.");
            return;
        }
        plist_dict_set_item(current, key.c_str(), node);
    }
};

KeyedArchiver::KeyedArchiver() : d_(new Impl) {}
KeyedArchiver::~KeyedArchiver() = default;

// Unlike the scalar methods this stores a reference: the object goes into its own slot and key
// gets the UID. Nil is stored as UID 0, so the key is present all the same.
void KeyedArchiver::encodeObject(const Value& object, const String& key) {
    if (!d_->current) return d_->fail("Values can be encoded only inside encodeWithCoder.");
    plist_t target = d_->current;
    uint64_t uid = d_->encode(object, *this);
    plist_dict_set_item(target, key.c_str(), plist_new_uid(uid));
}
void KeyedArchiver::encodeInt(int64_t v, const String& key) { d_->set(key, plist_new_uint(uint64_t(v))); }
void KeyedArchiver::encodeBool(bool v, const String& key) { d_->set(key, plist_new_bool(v)); }
void KeyedArchiver::encodeDouble(double v, const String& key) { d_->set(key, plist_new_real(v)); }
// Lets encodeWithCoder refuse. The first error wins, and a null error still fails the archive,
// with a default text.
void KeyedArchiver::failWithError(ErrorRef error) {
    if (!d_->error) d_->error = error ? error : coderError(kCoderInvalidValueError, "Encoding refused.");
}

Data KeyedArchiver::archivedDataWithRootObject(const Value& root, ErrorRef* error) {
    if (error) *error = nullptr;
    KeyedArchiver a;
    // Must be the first add, so that "$null" takes slot 0, the UID encode returns for nil.
    a.d_->add(Node(plist_new_string("$null")));
    uint64_t top = a.d_->encode(root, a);
    if (a.d_->error) {
        if (error) *error = a.d_->error;
        return Data();
    }
    Node archive(plist_new_dict());
    // unarchive accepts only this version and archiver name, so both sides must change together.
    plist_dict_set_item(archive.get(), "$version", plist_new_uint(100000));
    plist_dict_set_item(archive.get(), "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_t topDict = plist_new_dict();
    plist_dict_set_item(topDict, "root", plist_new_uid(top));
    plist_dict_set_item(archive.get(), "$top", topDict);
    plist_t list = plist_new_array();
    // release() hands each node to the list in slot order, so list position equals UID and archive
    // alone owns the tree.
    for (auto& n : a.d_->objects) plist_array_append_item(list, n.release());
    plist_dict_set_item(archive.get(), "$objects", list);
    Data out = plistnodes::serialize(archive.get(), true);
    if (out.isNil() && error) *error = coderError(kCoderInvalidValueError, "The archive could not be written.");
    return out;
}

// ---- unarchiving -------------------------------------------------------------

struct KeyedUnarchiver::Impl {
    Array objects;
    std::size_t count = 0;
    // Null means no restriction. Points at the caller's vector and is used only during that
    // unarchive call.
    const std::vector<String>* allowed = nullptr;
    // Finished objects by UID, so that two references to one UID yield the same object.
    std::unordered_map<uint64_t, Value> done;
    // UIDs being decoded further up the call stack; meeting one again means a cycle.
    std::unordered_set<uint64_t> inProgress;
    // Points at a local of the running decode call; null outside initWithCoder.
    const Dictionary* current = nullptr;  // the entries of the object being decoded
    ErrorRef error;
    int depth = 0;

    bool fail(const std::string& m) {
        if (!error) error = coderError(kCoderReadCorruptError, m);
        return false;
    }

    // A UID, or the XML form of one: a dictionary whose only key is "CF$UID".
    static bool uidOf(const Value& v, uint64_t& uid) {
        if (auto u = v.as<plistnodes::PlistUID>()) {
            uid = u->value;
            return true;
        }
        if (v.kind() != Value::Kind::Dictionary || v.count() != 1 || !v["CF$UID"].isInteger()) return false;
        // A negative number turns into a huge unsigned one, -1 into 18446744073709551615, which
        // the range checks against count then reject.
        uid = uint64_t(v["CF$UID"].integerValue());
        return true;
    }

    // Returns the object's class name, or nil with error set. chain receives that name first and
    // then the others from $classes, the order in which decode looks for a class it can make. UID
    // 0 is refused because slot 0 is "$null", never a class.
    String className(const Dictionary& obj, std::vector<String>& chain) {
        uint64_t cuid = 0;
        if (!uidOf(obj["$class"], cuid)) {
            fail("An archived object has no class.");
            return String();
        }
        if (cuid == 0 || cuid >= count) {
            fail("A class reference is out of range.");
            return String();
        }
        const Value& c = objects[cuid];
        if (c.kind() != Value::Kind::Dictionary) {
            fail("A class entry is not a dictionary.");
            return String();
        }
        String name = c["$classname"].string();
        if (name.isNil()) {
            fail("A class entry has no class name.");
            return String();
        }
        chain.push_back(name);
        for (const Value& s : c["$classes"].array())
            if (s.isString() && s.string() != name) chain.push_back(s.string());
        return name;
    }

    // Resolves the references in order and stops at the first failure, leaving out partly filled;
    // the callers then drop it.
    bool decodeUidList(const Value& list, Array& out, KeyedUnarchiver& self) {
        if (list.kind() != Value::Kind::Array) return fail("A collection has no object list.");
        for (const Value& x : list.array()) {
            uint64_t uid = 0;
            if (!uidOf(x, uid)) return fail("A collection entry is not a reference.");
            Value v;
            if (!decode(uid, v, self)) return false;
            out.addObject(v);
        }
        return true;
    }

    bool decodeBuiltIn(const std::string& cls, const Dictionary& obj, Value& out, KeyedUnarchiver& self) {
        // Sets come back as arrays in stored order, mutable ones as MutableArray.
        if (cls == "NSArray" || cls == "NSMutableArray" || cls == "NSSet" || cls == "NSMutableSet") {
            Array a;
            if (!decodeUidList(obj["NS.objects"], a, self)) return false;
            out = cls == "NSMutableArray" || cls == "NSMutableSet" ? Value(MutableArray::create(std::move(a)))
                                                                   : Value(std::move(a));
            return true;
        }
        if (cls == "NSDictionary" || cls == "NSMutableDictionary") {
            Array keys, vals;
            if (!decodeUidList(obj["NS.keys"], keys, self)) return false;
            if (!decodeUidList(obj["NS.objects"], vals, self)) return false;
            // Keys and values pair up by index, so unequal lengths would leave one without a
            // partner.
            if (keys.count() != vals.count()) return fail("A dictionary has unequal key and object lists.");
            Dictionary d;
            for (std::size_t i = 0; i < keys.count(); ++i) {
                if (!keys[i].isString()) return fail("A dictionary key is not a string.");
                d.setObjectForKey(vals[i], keys[i].string());
            }
            out = cls == "NSMutableDictionary" ? Value(MutableDictionary::create(std::move(d))) : Value(std::move(d));
            return true;
        }
        // Wrapped form of a text, as NS.data is for bytes below. encode writes string and data
        // values as bare slots, which decode returns without coming here.
        if (cls == "NSString" || cls == "NSMutableString") {
            if (!obj["NS.string"].isString()) return fail("A string object has no text.");
            out = obj["NS.string"];
            return true;
        }
        if (cls == "NSData" || cls == "NSMutableData") {
            if (!obj["NS.data"].isData()) return fail("A data object has no bytes.");
            out = obj["NS.data"];
            return true;
        }
        if (cls == "NSDate") {
            // A whole number is accepted as well as a double. An NS.time of 0 yields exactly
            // kTimeIntervalSince1970ToReference seconds after 1970.
            const Value& t = obj["NS.time"];
            if (!t.isDouble() && !t.isInteger()) return fail("A date has no time.");
            out = Value(Date::dateWithTimeIntervalSince1970(t.doubleValue() + kTimeIntervalSince1970ToReference));
            return true;
        }
        if (cls == "NSNull") {
            out = Value::null();
            return true;
        }
        return fail("Unsupported built-in class " + cls + ".");  // NSNumber objects are stored as plain numbers
    }

    // Gives an empty Factory when the name is not allowed or not registered. The result is a copy,
    // so the factory later runs without the lock held and may use the registry itself.
    Factory factoryFor(const String& name) {
        if (allowed) {
            bool ok = false;
            for (const String& a : *allowed) ok = ok || a == name;
            if (!ok) return nullptr;
        }
        std::lock_guard<std::mutex> lock(registryMutex());
        auto it = registry().find(name.utf8());
        return it == registry().end() ? nullptr : it->second;
    }

    // Resolves a UID into out. Nil and finished objects return early; the cycle and depth checks
    // come before any recursion. A false result goes with error being set, so callers need not add
    // one.
    bool decode(uint64_t uid, Value& out, KeyedUnarchiver& self) {
        if (error) return false;
        if (uid == 0) {
            out = Value();
            return true;
        }
        if (uid >= count) return fail("An object reference is out of range.");
        if (auto it = done.find(uid); it != done.end()) {
            out = it->second;
            return true;
        }
        if (inProgress.count(uid)) return fail("The archive holds a reference cycle.");
        if (depth >= kMaxDepth) return fail("The archive nests too deeply.");
        const Value& obj = objects[uid];
        if (obj.kind() != Value::Kind::Dictionary) {
            // Bare slots hold plain values such as strings and numbers. A list belongs inside an
            // object's dictionary, not in a slot of its own.
            if (obj.isArray() || obj.isObject() || obj.isNil())
                return fail("An archived object has an unexpected type.");
            out = obj.isString() && obj.string() == "$null" ? Value() : obj;
            done[uid] = out;
            return true;
        }
        // Lives until this call ends, so current can point at it while initWithCoder runs.
        const Dictionary entries = obj.dictionary();
        std::vector<String> chain;
        String name = className(entries, chain);
        if (name.isNil()) return false;
        inProgress.insert(uid);
        ++depth;
        bool ok = false;
        Factory factory;
        String chosen;
        for (const String& c : chain) {
            // The first name in the chain with a factory or built-in handling wins, so a subclass
            // with no factory can still be decoded as its superclass: for Card, NSMutableArray,
            // NSArray, NSObject without a factory for Card, NSMutableArray is chosen. A usable
            // factory goes before built-in handling of the same name. For a built-in choice
            // factory stays empty, which selects the branch below.
            if ((factory = factoryFor(c)) || builtInClasses().count(c.utf8())) {
                chosen = c;
                break;
            }
        }
        if (chosen.isNil()) {
            fail("Cannot decode an object of class " + name.utf8() + ": the class is not allowed.");
        } else if (!factory) {
            ok = decodeBuiltIn(chosen.utf8(), entries, out, self);
        } else {
            std::shared_ptr<Object> made;
            try {
                made = factory();
            } catch (const std::exception& e) {
                fail(std::string("Making an object failed: ") + e.what());
            }
            // Null if the factory threw or returned null, or if the object is not a Coding; the
            // error test below separates the first case.
            auto* coding = dynamic_cast<Coding*>(made.get());
            if (!error && !coding) {
                fail("Class " + chosen.utf8() + " does not support keyed archiving.");
            } else if (!error) {
                // Nested objects re-enter decode, so current is put back afterwards, also when
                // initWithCoder throws.
                const Dictionary* saved = current;
                current = &entries;
                try {
                    ok = coding->initWithCoder(self);
                } catch (const std::exception& e) {
                    fail(std::string("Decoding failed: ") + e.what());
                    ok = false;
                }
                current = saved;
                // Has no effect if initWithCoder or a nested decode already recorded a more exact
                // reason. The next line fails the object on such an error even when initWithCoder
                // returned true.
                if (!ok) fail("Class " + chosen.utf8() + " refused the archived values.");
                ok = ok && !error;
                if (ok) out = Value(made);
            }
        }
        --depth;
        inProgress.erase(uid);
        if (!ok) return false;
        // Stored only once complete, so no other reference can receive a half-initialised object.
        done[uid] = out;
        return true;
    }

    const Value& entry(const String& key) const {
        // Gives the returned reference something to refer to when no object is being decoded.
        static const Value nil;
        return current ? current->objectForKey(key) : nil;
    }
};

KeyedUnarchiver::KeyedUnarchiver() : d_(new Impl) {}
KeyedUnarchiver::~KeyedUnarchiver() = default;

// Registering a name again replaces its factory, and an empty factory removes the name.
void KeyedUnarchiver::registerClass(const String& name, Factory factory) {
    std::lock_guard<std::mutex> lock(registryMutex());
    if (factory) registry()[name.utf8()] = std::move(factory);
    else registry().erase(name.utf8());
}
void KeyedUnarchiver::unregisterClass(const String& name) {
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().erase(name.utf8());
}
bool KeyedUnarchiver::isClassRegistered(const String& name) {
    std::lock_guard<std::mutex> lock(registryMutex());
    return registry().count(name.utf8()) != 0;
}

Value KeyedUnarchiver::unarchiveObjectWithData(const Data& data, ErrorRef* error) {
    return unarchive(nullptr, data, error);
}
Value KeyedUnarchiver::unarchivedObjectOfClasses(const std::vector<String>& allowedClassNames, const Data& data,
                                                 ErrorRef* error) {
    return unarchive(&allowedClassNames, data, error);
}

Value KeyedUnarchiver::unarchive(const std::vector<String>* allowed, const Data& data, ErrorRef* error) {
    if (error) *error = nullptr;
    auto failWith = [&](const std::string& m) {
        if (error) *error = coderError(kCoderReadCorruptError, m);
        return Value();
    };
    if (data.isNil() || data.isEmpty()) return failWith("Cannot unarchive empty data.");
    std::string problem;
    Value root;
    plistnodes::ReadOptions ro;
    // Keeps references as PlistUID objects, the form uidOf looks for first.
    ro.keepUIDs = true;
    if (!plistnodes::read(data.bytes(), data.length(), ro, root, problem)) return failWith(problem);
    if (root.kind() != Value::Kind::Dictionary) return failWith("The archive is not a dictionary.");
    if (root["$archiver"].string() != "NSKeyedArchiver")
        return failWith("The archive was not written by a keyed archiver.");
    if (!root["$version"].isInteger() || root["$version"].integerValue() != 100000)
        return failWith("Unsupported keyed archive version.");
    const Value objects = root["$objects"];
    // decode takes UID 0 as nil without looking at the slot, so slot 0 has to hold the
    // placeholder.
    if (objects.kind() != Value::Kind::Array || objects.count() == 0 || objects[0].string() != "$null")
        return failWith("The archive's object list is malformed.");
    uint64_t rootUid = 0;
    if (root["$top"].kind() != Value::Kind::Dictionary || !Impl::uidOf(root["$top"]["root"], rootUid))
        return failWith("The archive has no root object.");
    KeyedUnarchiver u;
    u.d_->objects = objects.array();
    u.d_->count = u.d_->objects.count();
    u.d_->allowed = allowed;
    Value out;
    if (!u.d_->decode(rootUid, out, u)) {
        if (error) *error = u.d_->error ? u.d_->error : coderError(kCoderReadCorruptError, "Corrupt archive.");
        return Value();
    }
    // A root UID of 0 returns nil with no error set; only error tells an archived nil from a
    // failure.
    return out;
}

// A key encoded with nil holds a reference to UID 0 and counts as contained, though
// decodeObjectForKey gives nil for it.
bool KeyedUnarchiver::containsValueForKey(const String& key) const { return !d_->entry(key).isNil(); }

// A missing key, or one holding a scalar instead of a reference, gives nil without an error. A
// failed decode gives nil too, but its error stays recorded and fails the whole unarchiving.
Value KeyedUnarchiver::decodeObjectForKey(const String& key) {
    uint64_t uid = 0;
    if (!Impl::uidOf(d_->entry(key), uid)) return Value();
    const Dictionary* saved = d_->current;
    Value out;
    bool ok = d_->decode(uid, out, *this);
    d_->current = saved;
    return ok ? out : Value();
}

int64_t KeyedUnarchiver::decodeIntegerForKey(const String& key) const {
    const Value& v = d_->entry(key);
    if (v.isDouble()) {
        double d = v.doubleValue();
        // Casting a double outside the int64_t range is undefined, so values from 9.2e18 up, just
        // under the limit of about 9.223e18, give 0; so does NaN, which fails both comparisons.
        // Within the range the fraction is cut: 3.9 gives 3 and -3.9 gives -3.
        return d > -9.2e18 && d < 9.2e18 ? int64_t(d) : 0;
    }
    return v.isNumber() ? v.integerValue() : 0;
}

// Other numbers go by way of the integer, so 2 is true, while 0.5 is cut to 0 and is false, as is
// a missing key.
bool KeyedUnarchiver::decodeBoolForKey(const String& key) const {
    const Value& v = d_->entry(key);
    if (v.isBool()) return v.boolValue();
    return decodeIntegerForKey(key) != 0;
}

// Integers are converted; a missing key gives 0.0, which containsValueForKey can tell from a
// stored zero.
double KeyedUnarchiver::decodeDoubleForKey(const String& key) const {
    const Value& v = d_->entry(key);
    return v.isNumber() ? v.doubleValue() : 0.0;
}

// For use inside initWithCoder to state why the values are refused; an earlier error is kept, and
// a null one gets a default text.
void KeyedUnarchiver::failWithError(ErrorRef error) {
    if (!d_->error) d_->error = error ? error : coderError(kCoderReadCorruptError, "Decoding refused.");
}

}  // namespace px
