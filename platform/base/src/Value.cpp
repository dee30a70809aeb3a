/*
 * Implements a dynamically typed Value with its Array and Dictionary containers. Copies of a
 * container share storage until one is written to: writers go through mut(), which creates or
 * unshares the storage, and readers tolerate its absence. Reading something that is not there
 * gives a nil Value or an empty container instead of an error. MutableArray and MutableDictionary
 * are Objects that wrap the plain containers, and Value looks through them, so both kinds read,
 * print and compare alike. Equality and hashing treat numbers by value, whichever numeric kind
 * holds them.
 */
#include <px/base/Value.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>

#include <px/base/Format.h>

namespace px {

namespace {
// One lasting instance, so that lookups returning a reference have something to refer to when
// nothing is found.
const Value& nilValue() {
    static const Value v;
    return v;
}
const std::vector<Value>& emptyVec() {
    static const std::vector<Value> v;
    return v;
}
const std::vector<std::pair<String, Value>>& emptyEntries() {
    static const std::vector<std::pair<String, Value>> v;
    return v;
}
}  // namespace

// ---- Array

Array::Array(std::initializer_list<Value> v) : v_(std::make_shared<std::vector<Value>>(v)) {}
Array::Array(std::vector<Value> v) : v_(std::make_shared<std::vector<Value>>(std::move(v))) {}

// Every write must pass through here. It copies the vector when another Array shares it, which
// keeps that other Array unchanged. The copy may move the elements, so references and iterators
// taken earlier should not be used to reach this Array's contents afterwards.
std::vector<Value>& Array::mut() {
    if (!v_) v_ = std::make_shared<std::vector<Value>>();
    else if (v_.use_count() > 1) v_ = std::make_shared<std::vector<Value>>(*v_);
    return *v_;
}

std::size_t Array::count() const { return v_ ? v_->size() : 0; }
// An index past the end gives nil, which also covers firstObject on an empty array.
const Value& Array::operator[](std::size_t i) const { return (v_ && i < v_->size()) ? (*v_)[i] : nilValue(); }
const Value& Array::firstObject() const { return (*this)[0]; }
// The count is tested first because count() - 1 would wrap round on an empty array.
const Value& Array::lastObject() const { return count() ? (*v_)[count() - 1] : nilValue(); }
bool Array::containsObject(const Value& v) const { return indexOfObject(v) != NotFound; }
// Linear search with Value equality, so the integer 1 finds a stored 1.0.
Index Array::indexOfObject(const Value& v) const {
    for (std::size_t i = 0; i < count(); ++i)
        if ((*v_)[i] == v) return i;
    return NotFound;
}
void Array::addObject(const Value& v) { mut().push_back(v); }
void Array::addObject(Value&& v) { mut().push_back(std::move(v)); }
void Array::reserve(std::size_t n) {
    // Asking for no more than is already held does nothing, which avoids copying shared storage
    // for no gain.
    if (n > count()) mut().reserve(n);
}
void Array::insertObjectAtIndex(const Value& v, std::size_t i) {
    auto& m = mut();
    // An index past the end is clamped, so the object is appended.
    m.insert(m.begin() + std::min(i, m.size()), v);
}
void Array::removeObjectAtIndex(std::size_t i) {
    // The range test comes before mut(), so a call that changes nothing does not copy shared
    // storage.
    if (i >= count()) return;
    auto& m = mut();
    m.erase(m.begin() + i);
}
// Removes every equal element, not just the first.
void Array::removeObject(const Value& v) {
    auto& m = mut();
    std::erase_if(m, [&](const Value& x) { return x == v; });
}
void Array::removeAllObjects() {
    if (count()) mut().clear();
}
void Array::replaceObjectAtIndex(std::size_t i, const Value& v) {
    if (i >= count()) return;
    mut()[i] = v;
}
const std::vector<Value>& Array::values() const { return v_ ? *v_ : emptyVec(); }
std::vector<Value>::const_iterator Array::begin() const { return values().begin(); }
std::vector<Value>::const_iterator Array::end() const { return values().end(); }
bool operator==(const Array& a, const Array& b) { return a.values() == b.values(); }

// ---- Dictionary

Dictionary::Dictionary(std::initializer_list<std::pair<String, Value>> kv) {
    reserve(kv.size());
    for (auto& [k, v] : kv) setObjectForKey(v, k);
}

Dictionary::Impl& Dictionary::mut() {
    if (!d_) d_ = std::make_shared<Impl>();
    else if (d_.use_count() > 1) d_ = std::make_shared<Impl>(*d_);
    return *d_;
}

std::size_t Dictionary::count() const { return d_ ? d_->entries.size() : 0; }

namespace {
std::size_t keyHash(const std::string& k) { return std::hash<std::string_view>()(k); }
}  // namespace

// Returns the position in entries, or entries.size() if the key is absent. d_ must not be null;
// callers test it or call mut() first. Small dictionaries have no slots and are searched in order.
std::size_t Dictionary::find(const std::string& key) const {
    const auto& e = d_->entries;
    if (d_->slots.empty()) {
        for (std::size_t i = 0; i < e.size(); ++i)
            if (e[i].first.utf8() == key) return i;
        return e.size();
    }
    // The slot count is a power of two, so the mask replaces a division. Probing ends because at
    // least half the slots are empty.
    const std::size_t mask = d_->slots.size() - 1;
    for (std::size_t s = keyHash(key) & mask;; s = (s + 1) & mask) {
        uint32_t at = d_->slots[s];
        if (!at) return e.size();
        // Slots store the position plus one, which leaves 0 free to mean empty.
        if (e[at - 1].first.utf8() == key) return at - 1;
    }
}

// Rebuilds the slots from entries, or leaves them empty below the threshold. It is needed whenever
// positions shift.
void Dictionary::reindex(Impl& m) {
    m.slots.clear();
    if (m.entries.size() < kIndexFrom) return;
    // Doubles until there are two slots per entry: 16 entries fit in 32 slots, 17 need 64.
    std::size_t n = 32;
    while (n < m.entries.size() * 2) n *= 2;
    m.slots.assign(n, 0);
    for (std::size_t i = 0; i < m.entries.size(); ++i) {
        std::size_t s = keyHash(m.entries[i].first.utf8()) & (n - 1);
        while (m.slots[s]) s = (s + 1) & (n - 1);
        m.slots[s] = uint32_t(i + 1);
    }
}

void Dictionary::reserve(std::size_t n) {
    if (n > count()) mut().entries.reserve(n);
}

const Value& Dictionary::objectForKey(const String& key) const {
    if (!d_ || key.isNil()) return nilValue();
    std::size_t i = find(key.utf8());
    return i == d_->entries.size() ? nilValue() : d_->entries[i].second;
}

bool Dictionary::contains(const String& key) const {
    return d_ && !key.isNil() && find(key.utf8()) != d_->entries.size();
}

// Shared by the setters so that keys and values can be moved instead of copied. A nil key is
// ignored and a nil value removes the key, so no entry made here holds nil.
template <class V, class K>
void Dictionary::put(V&& v, K&& key) {
    if (key.isNil()) return;
    if (v.isNil()) {
        removeObjectForKey(key);
        return;
    }
    // mut() has to precede find, which needs d_ to exist. The reference m stays valid below, as
    // nothing else replaces the storage.
    auto& m = mut();
    std::size_t i = find(key.utf8());
    if (i != m.entries.size()) {
        // Replacing the value leaves the entry where it is, so the insertion order and the slots
        // stay right.
        m.entries[i].second = std::forward<V>(v);
        return;
    }
    m.entries.emplace_back(std::forward<K>(key), std::forward<V>(v));
    const std::size_t n = m.entries.size();
    if (n < kIndexFrom) return;
    // True when the threshold is first reached, with no slots yet, and when the table becomes more
    // than half full: the 17th entry with 32 slots needs 34.
    if (m.slots.size() < n * 2) {
        reindex(m);
        return;
    }
    const std::size_t mask = m.slots.size() - 1;
    // Hashes the stored key, since the key parameter may have been moved from by now.
    std::size_t s = keyHash(m.entries.back().first.utf8()) & mask;
    while (m.slots[s]) s = (s + 1) & mask;
    m.slots[s] = uint32_t(n);
}

void Dictionary::setObjectForKey(const Value& v, const String& key) { put(v, key); }
void Dictionary::setObjectForKey(Value&& v, const String& key) { put(std::move(v), key); }
void Dictionary::setObjectForKey(Value&& v, String&& key) { put(std::move(v), std::move(key)); }

void Dictionary::removeObjectForKey(const String& key) {
    // Checked first so that removing an unknown key neither creates nor copies storage.
    if (!contains(key)) return;
    auto& m = mut();
    std::size_t i = find(key.utf8());
    m.entries.erase(m.entries.begin() + i);
    // Erasing moves each later entry down by one, so the positions in the slots no longer hold.
    reindex(m);
}

void Dictionary::removeAllObjects() {
    // Takes new storage instead of clearing through mut(), which would first copy entries that are
    // shared, just to discard them.
    if (count()) d_ = std::make_shared<Impl>();
}

// On a key present in both, the value from other wins.
void Dictionary::addEntriesFromDictionary(const Dictionary& other) {
    for (auto& [k, v] : other) setObjectForKey(v, k);
}

std::vector<String> Dictionary::allKeys() const {
    std::vector<String> out;
    for (auto& e : entries()) out.push_back(e.first);
    return out;
}

std::vector<Value> Dictionary::allValues() const {
    std::vector<Value> out;
    for (auto& e : entries()) out.push_back(e.second);
    return out;
}

const std::vector<std::pair<String, Value>>& Dictionary::entries() const { return d_ ? d_->entries : emptyEntries(); }
std::vector<std::pair<String, Value>>::const_iterator Dictionary::begin() const { return entries().begin(); }
std::vector<std::pair<String, Value>>::const_iterator Dictionary::end() const { return entries().end(); }

// Order does not matter. Keys are unique, so with equal counts it is enough to look up the keys of
// one side in the other.
bool operator==(const Dictionary& a, const Dictionary& b) {
    if (a.count() != b.count()) return false;
    for (auto& [k, v] : a)
        if (!b.contains(k) || !(b.objectForKey(k) == v)) return false;
    return true;
}

// ---- Value

bool Value::isArray() const { return kind() == Kind::Array || mutableArray() != nullptr; }
bool Value::isDictionary() const { return kind() == Kind::Dictionary || mutableDictionary() != nullptr; }

// Does no conversion: a number gives a default String here, while stringValue() formats it.
String Value::string() const {
    if (auto* s = std::get_if<String>(&v_)) return *s;
    return String();
}
Data Value::data() const {
    if (auto* d = std::get_if<Data>(&v_)) return *d;
    return Data();
}
std::optional<Date> Value::date() const {
    if (auto* d = std::get_if<Date>(&v_)) return *d;
    return std::nullopt;
}
// For a mutable array the result shares its storage until one of them is written to; later changes
// to the object do not show in it.
Array Value::array() const {
    if (auto* a = std::get_if<Array>(&v_)) return *a;
    if (auto m = mutableArray()) return m->array();
    return Array();
}
Dictionary Value::dictionary() const {
    if (auto* d = std::get_if<Dictionary>(&v_)) return *d;
    if (auto m = mutableDictionary()) return m->dictionary();
    return Dictionary();
}
std::shared_ptr<Object> Value::object() const {
    if (auto* o = std::get_if<std::shared_ptr<Object>>(&v_)) return *o;
    return nullptr;
}
// The cast of a null pointer is null, so this is also right for values that hold no object.
std::shared_ptr<MutableArray> Value::mutableArray() const { return std::dynamic_pointer_cast<MutableArray>(object()); }
std::shared_ptr<MutableDictionary> Value::mutableDictionary() const {
    return std::dynamic_pointer_cast<MutableDictionary>(object());
}

bool Value::boolValue() const {
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(v_);
    case Kind::Int:
        return std::get<int64_t>(v_) != 0;
    case Kind::Double:
        return std::get<double>(v_) != 0;
    case Kind::String:
        return std::get<String>(v_).boolValue();
    default:
        return false;
    }
}

long long Value::integerValue() const {
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(v_) ? 1 : 0;
    case Kind::Int:
        return std::get<int64_t>(v_);
    case Kind::Double: {
        double d = std::get<double>(v_);
        if (std::isnan(d)) return 0;
        // Converting a double outside the integer range is undefined, so both ends are clamped.
        // The constant is 2^63, one more than INT64_MAX, hence >=. Values in between are truncated
        // toward zero, -2.7 to -2.
        if (d >= 9.2233720368547758e18) return INT64_MAX;
        if (d <= -9.2233720368547758e18) return INT64_MIN;
        return static_cast<long long>(d);
    }
    case Kind::String:
        return std::get<String>(v_).longLongValue();
    default:
        return 0;
    }
}

int Value::intValue() const {
    if (kind() == Kind::String) return std::get<String>(v_).intValue();
    // Keeps the low 32 bits without clamping: 4294967297 becomes 1. Strings use their own
    // conversion above.
    return static_cast<int>(static_cast<int32_t>(integerValue()));
}

double Value::doubleValue() const {
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(v_) ? 1 : 0;
    case Kind::Int:
        return double(std::get<int64_t>(v_));
    case Kind::Double:
        return std::get<double>(v_);
    case Kind::String:
        return std::get<String>(v_).doubleValue();
    default:
        return 0;
    }
}

String numberDescription(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    // "%.*g" as the C locale writes it, whatever the process locale: a decimal point always.
    char buf[40];
    // to_chars writes no terminator, so one byte is held back for the NUL that strchr and
    // String(buf) need.
    auto general = [&](int precision) {
        auto r = std::to_chars(buf, buf + sizeof buf - 1, d, std::chars_format::general, precision);
        *r.ptr = '\0';
        return r.ptr;
    };
    // Tries growing precision until the text reads back as the same double, so 0.1 stops at one
    // digit and prints as "0.1".
    int prec = 1;
    for (; prec <= 17; ++prec) {
        char* end = general(prec);
        double back = 0;
        if (std::from_chars(buf, end, back).ec == std::errc() && back == d) break;
    }
    // The loop leaves prec at 18 if nothing matched; 17 significant digits are then used.
    if (prec > 17) general(17);
    // The shortest digits of a whole number such as 120 or a time in seconds ending in 0 come out
    // as "1.2e+02": below 10^15 such numbers are written out in full.
    if (std::strchr(buf, 'e') && std::fabs(d) >= 1 && std::fabs(d) < 1e15) {
        // Counts the digits before the decimal point. For 120, log10 is about 2.08, so whole is 3
        // and the precision rises from 2 to 3, giving "120".
        const int whole = int(std::floor(std::log10(std::fabs(d)))) + 1;
        general(std::max(std::min(prec, 17), whole));
    }
    return String(buf);
}

// Scalars convert to text, with true as "1". Other kinds give a default String, which tells them
// apart from an empty string value.
String Value::stringValue() const {
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(v_) ? "1" : "0";
    case Kind::Int:
        return String(std::to_string(std::get<int64_t>(v_)));
    case Kind::Double:
        return numberDescription(std::get<double>(v_));
    case Kind::String:
        return std::get<String>(v_);
    default:
        return String();
    }
}

Value Value::operator[](const String& key) const {
    if (auto* d = std::get_if<Dictionary>(&v_)) return d->objectForKey(key);
    // Objects answer through valueForKey, which is how a wrapped mutable dictionary is reached
    // too.
    if (auto o = object()) return o->valueForKey(key);
    return Value();
}

Value Value::operator[](std::size_t i) const {
    if (auto* a = std::get_if<Array>(&v_)) return (*a)[i];
    if (auto m = mutableArray()) return m->objectAtIndex(i);
    return Value();
}

// The number of elements of a container; a string counts as 0.
std::size_t Value::count() const {
    if (auto* a = std::get_if<Array>(&v_)) return a->count();
    if (auto* d = std::get_if<Dictionary>(&v_)) return d->count();
    if (auto m = mutableArray()) return m->count();
    if (auto m = mutableDictionary()) return m->count();
    return 0;
}

namespace {

// Leaves simple words bare and quotes the rest. The empty string is quoted as well, or it would
// vanish from the output. The bytes are read as unsigned because isalnum is undefined for negative
// values.
std::string quoteIfNeeded(const std::string& s) {
    bool plain = !s.empty();
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '.' || c == '$' || c == '/' || c == ':')) {
            plain = false;
            break;
        }
    if (plain) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

// Appends to out and calls itself for nested containers, passing the depth along. Mutable
// containers are opened here too; through their own description() they would start again at depth
// 0 and lose the indentation.
void describe(const Value& v, std::string& out, int indent) {
    std::string pad(indent * 4, ' ');
    std::string inner((indent + 1) * 4, ' ');
    if (v.isDictionary()) {
        Dictionary d = v.dictionary();
        out += "{\n";
        for (auto& [k, x] : d) {
            out += inner + quoteIfNeeded(k.utf8()) + " = ";
            describe(x, out, indent + 1);
            out += ";\n";
        }
        out += pad + "}";
    } else if (v.isArray()) {
        Array a = v.array();
        out += "(\n";
        for (std::size_t i = 0; i < a.count(); ++i) {
            out += inner;
            describe(a[i], out, indent + 1);
            // Array elements are separated by commas, with none after the last, whereas each
            // dictionary entry ends in a semicolon.
            if (i + 1 < a.count()) out += ",";
            out += "\n";
        }
        out += pad + ")";
    } else if (v.isString() && indent > 0) {
        out += quoteIfNeeded(v.string().utf8());
    } else {
        out += v.description().utf8();
    }
}

}  // namespace

// A string comes back unquoted at the top level; inside a container, describe quotes it where
// needed. An Object supplies its own text.
String Value::description() const {
    switch (kind()) {
    case Kind::Nil:
        return "(null)";
    case Kind::Null:
        return "<null>";
    case Kind::Bool:
    case Kind::Int:
    case Kind::Double:
        return stringValue();
    case Kind::String:
        return std::get<String>(v_);
    case Kind::Data:
        return std::get<Data>(v_).description();
    case Kind::Date:
        return std::get<Date>(v_).description();
    case Kind::Array:
    case Kind::Dictionary: {
        std::string out;
        describe(*this, out, 0);
        return String(out);
    }
    case Kind::Object:
        return object()->description();
    }
    return String();
}

std::size_t Value::hash() const {
    switch (kind()) {
    case Kind::Nil:
        return 0;
    case Kind::Null:
        return 1;
    case Kind::Bool:
    case Kind::Int:
    case Kind::Double:
        // Numbers hash as double because 1 and 1.0 compare equal, and equal values need equal
        // hashes.
        return std::hash<double>()(doubleValue());
    case Kind::String:
        return std::get<String>(v_).hash();
    case Kind::Data:
        return std::hash<std::string>()(std::get<Data>(v_).toStdString());
    case Kind::Date:
        return std::hash<double>()(std::get<Date>(v_).timeIntervalSince1970());
    case Kind::Array:
    case Kind::Dictionary:
        // Equal containers have equal counts, so this agrees with equality at little cost, though
        // containers of the same size collide.
        return count();
    case Kind::Object:
        return object()->hash();
    }
    return 0;
}

bool operator==(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) {
        // Doubles are compared as such if either side is one. Two integers are compared exactly,
        // since 2^53 and 2^53 + 1 would become the same double.
        if (a.isDouble() || b.isDouble()) return a.doubleValue() == b.doubleValue();
        return a.integerValue() == b.integerValue();
    }
    // The container tests must come before the comparison of kinds: a plain Array and a
    // MutableArray differ in kind but are equal when their contents are.
    if (a.isDictionary() && b.isDictionary()) return a.dictionary() == b.dictionary();
    if (a.isArray() && b.isArray()) return a.array() == b.array();
    if (a.kind() != b.kind()) return false;
    if (a.kind() == Value::Kind::Object) return isEqual(a.object(), b.object());
    return a.v_ == b.v_;
}

// ---- mutable containers

std::shared_ptr<MutableArray> MutableArray::create(Array a) {
    auto m = std::shared_ptr<MutableArray>(new MutableArray());
    m->a_ = std::move(a);
    return m;
}
String MutableArray::className() const { return "NSMutableArray"; }
String MutableArray::description() const { return Value(a_).description(); }
// Compares contents, and just with another MutableArray, because a plain Array is not an Object.
// Mixed pairs are handled by operator== on Value.
bool MutableArray::isEqual(const Object& o) const {
    auto* m = dynamic_cast<const MutableArray*>(&o);
    return m && m->a_ == a_;
}

std::shared_ptr<MutableDictionary> MutableDictionary::create(Dictionary d) {
    auto m = std::shared_ptr<MutableDictionary>(new MutableDictionary());
    m->d_ = std::move(d);
    return m;
}
String MutableDictionary::className() const { return "NSMutableDictionary"; }
String MutableDictionary::description() const { return Value(d_).description(); }
bool MutableDictionary::isEqual(const Object& o) const {
    auto* m = dynamic_cast<const MutableDictionary*>(&o);
    return m && m->d_ == d_;
}

}  // namespace px
