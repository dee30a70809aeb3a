#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/base/String.h>

namespace px {

class Value;

// An ordered list of values with value semantics.
class Array {
public:
    Array() = default;
    Array(std::initializer_list<Value> v);
    Array(std::vector<Value> v);
    std::size_t count() const;
    std::size_t size() const { return count(); }
    bool isEmpty() const { return count() == 0; }
    // Out of range answers nil (lookups never throw).
    const Value& operator[](std::size_t i) const;
    const Value& objectAtIndex(std::size_t i) const { return (*this)[i]; }
    const Value& firstObject() const;
    const Value& lastObject() const;
    bool containsObject(const Value& v) const;
    Index indexOfObject(const Value& v) const;  // NotFound when absent
    void addObject(const Value& v);
    void addObject(Value&& v);
    void reserve(std::size_t n);
    void insertObjectAtIndex(const Value& v, std::size_t i);  // clamps to the end
    void removeObjectAtIndex(std::size_t i);                  // ignores out of range
    void removeObject(const Value& v);
    void removeAllObjects();
    void replaceObjectAtIndex(std::size_t i, const Value& v);
    const std::vector<Value>& values() const;
    std::vector<Value>::const_iterator begin() const;
    std::vector<Value>::const_iterator end() const;
    friend bool operator==(const Array& a, const Array& b);

private:
    std::vector<Value>& mut();
    std::shared_ptr<std::vector<Value>> v_;  // shared until written (copy on write)
};

// A dictionary keyed by text that keeps insertion order.
class Dictionary {
public:
    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<String, Value>> kv);
    std::size_t count() const;
    std::size_t size() const { return count(); }
    bool isEmpty() const { return count() == 0; }
    // Absent keys answer nil.
    const Value& objectForKey(const String& key) const;
    const Value& operator[](const String& key) const { return objectForKey(key); }
    bool contains(const String& key) const;
    // Setting nil removes the key; setting an existing key keeps its position.
    void setObjectForKey(const Value& v, const String& key);
    void setObjectForKey(Value&& v, const String& key);
    void setObjectForKey(Value&& v, String&& key);
    void set(const String& key, const Value& v) { setObjectForKey(v, key); }
    void set(const String& key, Value&& v) { setObjectForKey(std::move(v), key); }
    void reserve(std::size_t n);
    void removeObjectForKey(const String& key);
    void removeAllObjects();
    void addEntriesFromDictionary(const Dictionary& other);
    std::vector<String> allKeys() const;
    std::vector<Value> allValues() const;
    const std::vector<std::pair<String, Value>>& entries() const;
    std::vector<std::pair<String, Value>>::const_iterator begin() const;
    std::vector<std::pair<String, Value>>::const_iterator end() const;
    friend bool operator==(const Dictionary& a, const Dictionary& b);  // order-insensitive

private:
    // Each key is stored once, in its entry. Small dictionaries are searched in order; from
    // kIndexFrom entries on, an open-addressed table of entry positions (plus one; 0 is free)
    // finds a key by its hash.
    struct Impl {
        std::vector<std::pair<String, Value>> entries;
        std::vector<uint32_t> slots;
    };
    static constexpr std::size_t kIndexFrom = 12;
    Impl& mut();
    std::size_t find(const std::string& key) const;  // entries.size() when absent
    void reindex(Impl& m);
    template <class V, class K>
    void put(V&& v, K&& key);
    std::shared_ptr<Impl> d_;
};

// A dynamically typed value: nil and null are distinct; lookups never throw
// and a value of the wrong kind reads as absent.
class Value {
    struct Null {
        friend bool operator==(Null, Null) { return true; }
    };
    using Storage = std::variant<std::monostate, Null, bool, int64_t, double, String, Data, Date, Array, Dictionary,
                                 std::shared_ptr<Object>>;

public:
    enum class Kind { Nil, Null, Bool, Int, Double, String, Data, Date, Array, Dictionary, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(int64_t(i)) {}
    Value(long i) : v_(int64_t(i)) {}
    Value(long long i) : v_(int64_t(i)) {}
    Value(unsigned i) : v_(int64_t(i)) {}
    Value(unsigned long i) : v_(i > uint64_t(INT64_MAX) ? Storage(double(i)) : Storage(int64_t(i))) {}
    Value(unsigned long long i) : v_(i > uint64_t(INT64_MAX) ? Storage(double(i)) : Storage(int64_t(i))) {}
    Value(double d) : v_(d) {}
    Value(float d) : v_(double(d)) {}
    Value(const char* s) : v_(s ? Storage(String(s)) : Storage()) {}
    Value(std::string s) : v_(String(std::move(s))) {}
    Value(String s) : v_(s.isNil() ? Storage() : Storage(std::move(s))) {}
    Value(Data d) : v_(d.isNil() ? Storage() : Storage(std::move(d))) {}
    Value(Date d) : v_(d) {}
    Value(Array a) : v_(std::move(a)) {}
    Value(Dictionary d) : v_(std::move(d)) {}
    Value(std::shared_ptr<Object> o) : v_(o ? Storage(std::move(o)) : Storage()) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(std::shared_ptr<T> o) : v_(o ? Storage(std::static_pointer_cast<Object>(std::move(o))) : Storage()) {}
    static Value null() {
        Value v;
        v.v_.template emplace<Null>();
        return v;
    }

    Kind kind() const { return Kind(v_.index()); }
    bool isNil() const { return kind() == Kind::Nil; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Bool || kind() == Kind::Int || kind() == Kind::Double; }
    bool isInteger() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isString() const { return kind() == Kind::String; }
    bool isData() const { return kind() == Kind::Data; }
    bool isDate() const { return kind() == Kind::Date; }
    // Arrays and dictionaries include the shared mutable containers.
    bool isArray() const;
    bool isDictionary() const;
    bool isObject() const { return kind() == Kind::Object; }
    explicit operator bool() const { return !isNil(); }

    // Typed reading: the wrong kind gives nil / empty / 0.
    String string() const;  // a String value only
    Data data() const;
    std::optional<Date> date() const;
    Array array() const;            // snapshot (for a MutableArray: its current contents)
    Dictionary dictionary() const;  // snapshot likewise
    std::shared_ptr<Object> object() const;
    template <class T>
    std::shared_ptr<T> as() const {
        return std::dynamic_pointer_cast<T>(object());
    }
    std::shared_ptr<MutableArray> mutableArray() const;
    std::shared_ptr<MutableDictionary> mutableDictionary() const;

    // The platform's number reading of numbers and texts (texts read as String does).
    bool boolValue() const;
    int intValue() const;
    long long integerValue() const;
    long long longLongValue() const { return integerValue(); }
    double doubleValue() const;
    float floatValue() const { return float(doubleValue()); }
    // A number's or text's text (numbers as the platform prints them); nil otherwise.
    String stringValue() const;

    // Keyed and indexed lookups through dictionaries and arrays (mutable ones too).
    Value operator[](const String& key) const;
    Value operator[](const char* key) const { return (*this)[String(key)]; }
    Value operator[](std::size_t i) const;
    Value operator[](int i) const { return i < 0 ? Value() : (*this)[std::size_t(i)]; }
    std::size_t count() const;  // elements of an array or dictionary, else 0

    // The platform's description text ("(null)" for nil, "<null>" for null,
    // property-list style for containers).
    String description() const;
    std::size_t hash() const;
    friend bool operator==(const Value& a, const Value& b);

private:
    Storage v_;
};

// Mutable containers the code shares and changes in place.
class MutableArray : public Object {
public:
    static std::shared_ptr<MutableArray> create(Array a = {});
    Array& array() { return a_; }
    const Array& array() const { return a_; }
    std::size_t count() const { return a_.count(); }
    const Value& objectAtIndex(std::size_t i) const { return a_[i]; }
    void addObject(Value v) { a_.addObject(std::move(v)); }
    void removeObjectAtIndex(std::size_t i) { a_.removeObjectAtIndex(i); }
    void removeAllObjects() { a_.removeAllObjects(); }
    String className() const override;
    String description() const override;
    bool isEqual(const Object& o) const override;

protected:
    Array a_;
};

class MutableDictionary : public Object {
public:
    static std::shared_ptr<MutableDictionary> create(Dictionary d = {});
    Dictionary& dictionary() { return d_; }
    const Dictionary& dictionary() const { return d_; }
    std::size_t count() const { return d_.count(); }
    const Value& objectForKey(const String& k) const { return d_.objectForKey(k); }
    void setObjectForKey(Value v, const String& k) { d_.setObjectForKey(std::move(v), k); }
    void removeObjectForKey(const String& k) { d_.removeObjectForKey(k); }
    void removeAllObjects() { d_.removeAllObjects(); }
    Value valueForKey(const String& key) const override { return d_.objectForKey(key); }
    String className() const override;
    String description() const override;
    bool isEqual(const Object& o) const override;

protected:
    Dictionary d_;
};

// A number formatted the way the platform's number description prints it
// ("1", "1.5", "0.1", "1e+20").
String numberDescription(double d);

}  // namespace px
