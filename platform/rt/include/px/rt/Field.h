/*
 * Turns a data member, or a getter and setter, into a Field: a record through which code that
 * knows only px::Object reads and writes the member as a px::Value. At compile time fieldOf picks
 * the FieldTraits specialisation for the member's type, copies its kind and wraps its get and set
 * in lambdas. Those lambdas cast the object to the model class first; on an object of another
 * class a read gives an empty Value and a write does nothing. Range limits and type conversions
 * live in the traits, so supporting a new member type means adding a specialisation.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <px/base/Value.h>

namespace px::rt {

// What a model field holds. Every kind but Object and ObjectArray is a
// platform value type (the "Foundation-type flag" of a field list).
enum class FieldKind {
    Bool,
    Integer,   // any signed integer width or enum
    Unsigned,  // any unsigned integer width
    Double,    // float or double
    String,
    Data,
    Date,               // std::optional<Date>
    Array,              // px::Array (elements may be models when an element class is named)
    Dictionary,         // px::Dictionary (values may be models likewise)
    MutableArray,       // std::shared_ptr<px::MutableArray>
    MutableDictionary,  // std::shared_ptr<px::MutableDictionary>
    Value,              // px::Value: anything
    Object,             // std::shared_ptr<U>: a model or another object
    ObjectArray,        // std::vector<std::shared_ptr<U>>
};

// One field of a model class: its name, kind and accessors. `get` answers the
// field as a Value; `set` takes a Value already of the field's kind (see
// coerceForField in Model.h) and stores it.
struct Field {
    String name;
    FieldKind kind = FieldKind::Value;
    // Object / ObjectArray: the class of the held objects, as registered (nil: the
    // class registered for the C++ element type). Array / Dictionary: the class of
    // model elements (nil: elements stay as they are).
    String elementClass;
    std::optional<std::type_index> elementType;  // Object / ObjectArray: the C++ element type
    // Object / ObjectArray: whether an object may be stored (a dynamic_cast test).
    std::function<bool(const px::Object&)> acceptsObject;
    std::function<px::Value(const px::Object&)> get;
    std::function<void(px::Object&, const px::Value&)> set;  // empty: read-only

    // The two mutable containers count as value types although the model holds them by shared
    // pointer.
    bool isValueType() const { return kind != FieldKind::Object && kind != FieldKind::ObjectArray; }
    bool isScalar() const {
        return kind == FieldKind::Bool || kind == FieldKind::Integer || kind == FieldKind::Unsigned ||
               kind == FieldKind::Double;
    }
};

namespace detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
    using Element = U;
};
// Element exists only in the matching specialisation, so code may name it only once the test is
// known to be true.
template <class T>
struct IsVectorOfShared : std::false_type {};
template <class U>
struct IsVectorOfShared<std::vector<std::shared_ptr<U>>> : std::true_type {
    using Element = U;
};

// Narrow types saturate instead of wrapping: for int8_t, 300 becomes 127 and -300 becomes -128.
// Types as wide as long long take the value unchanged.
template <class I>
I clampInteger(long long v) {
    if constexpr (sizeof(I) >= sizeof(long long)) {
        return static_cast<I>(v);
    } else {
        return static_cast<I>(std::clamp<long long>(v, std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
    }
}

// Doubles are tested against the range before the cast, because converting a negative or too large
// one to an unsigned integer is undefined in C++. So -2.5 gives 0, 3.9 gives 3 and 1e20 gives the
// maximum.
inline unsigned long long unsignedOf(const px::Value& v) {
    if (v.isDouble()) {
        double d = v.doubleValue();
        if (d <= 0) return 0;
        // As a double this literal rounds up to 2^64, the first value that does not fit. The next
        // double below it still converts exactly.
        if (d >= 18446744073709551615.0) return std::numeric_limits<unsigned long long>::max();
        return static_cast<unsigned long long>(d);
    }
    return static_cast<unsigned long long>(v.integerValue());  // negative values wrap, as the platform's do
}

// Kind, reading and writing of one C++ member type.
template <class M>
struct FieldTraits {
    // Types without a specialisation land here, and the static_assert in fieldOf then stops the
    // build. A plain px::Date is one of them: only the optional form is covered.
    static constexpr bool supported = false;
};

// bool is an integral type as well, so the integer specialisations rule it out and it keeps a kind
// of its own.
template <>
struct FieldTraits<bool> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Bool;
    static px::Value get(const bool& m) { return px::Value(m); }
    static void set(bool& m, const px::Value& v) { m = v.boolValue(); }
};

// Plain char lands here or in the unsigned case, depending on whether the platform makes it
// signed.
template <class M>
requires(std::is_integral_v<M> && !std::is_same_v<M, bool> && std::is_signed_v<M>) struct FieldTraits<M> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Integer;
    static px::Value get(const M& m) { return px::Value(static_cast<long long>(m)); }
    static void set(M& m, const px::Value& v) { m = clampInteger<M>(v.integerValue()); }
};

template <class M>
requires(std::is_integral_v<M> && !std::is_same_v<M, bool> && std::is_unsigned_v<M>) struct FieldTraits<M> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Unsigned;
    static px::Value get(const M& m) { return px::Value(static_cast<unsigned long long>(m)); }
    static void set(M& m, const px::Value& v) {
        unsigned long long u = unsignedOf(v);
        if constexpr (sizeof(M) < sizeof(unsigned long long)) {
            // The limit is applied after unsignedOf, so for uint8_t both 300 and an integer -1,
            // which has wrapped to the 64-bit maximum, end as 255, while a double of -1.0 ends as
            // 0.
            m = static_cast<M>(std::min<unsigned long long>(u, std::numeric_limits<M>::max()));
        } else {
            m = static_cast<M>(u);
        }
    }
};

// is_integral_v is false for enums, so this does not overlap with the integer cases. A scoped enum
// has no implicit conversion, hence the casts in both directions.
template <class M>
requires std::is_enum_v<M>
struct FieldTraits<M> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Integer;
    static px::Value get(const M& m) { return px::Value(static_cast<long long>(m)); }
    static void set(M& m, const px::Value& v) { m = static_cast<M>(v.integerValue()); }
};

// A float widens to double without loss on reading, but a write may round to the nearest float.
template <class M>
requires std::is_floating_point_v<M>
struct FieldTraits<M> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Double;
    static px::Value get(const M& m) { return px::Value(static_cast<double>(m)); }
    static void set(M& m, const px::Value& v) { m = static_cast<M>(v.doubleValue()); }
};

template <>
struct FieldTraits<px::String> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::String;
    static px::Value get(const px::String& m) { return px::Value(m); }
    static void set(px::String& m, const px::Value& v) { m = v.string(); }
};

template <>
struct FieldTraits<px::Data> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Data;
    static px::Value get(const px::Data& m) { return px::Value(m); }
    static void set(px::Data& m, const px::Value& v) { m = v.data(); }
};

template <>
struct FieldTraits<std::optional<px::Date>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Date;
    // An unset date reads as an empty Value, which keeps it apart from a real date.
    static px::Value get(const std::optional<px::Date>& m) { return m ? px::Value(*m) : px::Value(); }
    static void set(std::optional<px::Date>& m, const px::Value& v) { m = v.date(); }
};

template <>
struct FieldTraits<px::Array> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Array;
    static px::Value get(const px::Array& m) { return px::Value(m); }
    static void set(px::Array& m, const px::Value& v) { m = v.array(); }
};

template <>
struct FieldTraits<px::Dictionary> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Dictionary;
    static px::Value get(const px::Dictionary& m) { return px::Value(m); }
    static void set(px::Dictionary& m, const px::Value& v) { m = v.dictionary(); }
};

template <>
struct FieldTraits<px::Value> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Value;
    static px::Value get(const px::Value& m) { return m; }
    static void set(px::Value& m, const px::Value& v) { m = v; }
};

template <>
struct FieldTraits<std::shared_ptr<px::MutableArray>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::MutableArray;
    static px::Value get(const std::shared_ptr<px::MutableArray>& m) { return px::Value(m); }
    static void set(std::shared_ptr<px::MutableArray>& m, const px::Value& v) { m = v.mutableArray(); }
};

template <>
struct FieldTraits<std::shared_ptr<px::MutableDictionary>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::MutableDictionary;
    static px::Value get(const std::shared_ptr<px::MutableDictionary>& m) { return px::Value(m); }
    static void set(std::shared_ptr<px::MutableDictionary>& m, const px::Value& v) { m = v.mutableDictionary(); }
};

// U must be a complete type where the field is declared, since is_base_of_v needs its definition.
// The mutable containers are ruled out because they have specialisations and kinds of their own.
template <class U>
requires(std::is_base_of_v<px::Object, U> && !std::is_same_v<U, px::MutableArray> &&
         !std::is_same_v<U, px::MutableDictionary>) struct FieldTraits<std::shared_ptr<U>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Object;
    using Element = U;
    static px::Value get(const std::shared_ptr<U>& m) { return px::Value(m); }
    // The cast gives null for an object of another class, so such a write empties the field
    // instead of keeping the old object. A caller that wants to refuse it asks acceptsObject
    // first.
    static void set(std::shared_ptr<U>& m, const px::Value& v) { m = std::dynamic_pointer_cast<U>(v.object()); }
};

template <class U>
requires std::is_base_of_v<px::Object, U>
struct FieldTraits<std::vector<std::shared_ptr<U>>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::ObjectArray;
    using Element = U;
    static px::Value get(const std::vector<std::shared_ptr<U>>& m) {
        std::vector<px::Value> out;
        out.reserve(m.size());
        // Null entries become null Values, so the array keeps its length and positions: {a, null,
        // b} reads as three elements.
        for (auto& e : m) out.emplace_back(e ? px::Value(e) : px::Value::null());
        return px::Value(px::Array(std::move(out)));
    }
    static void set(std::vector<std::shared_ptr<U>>& m, const px::Value& v) {
        // The write replaces the old contents rather than adding to them.
        m.clear();
        for (auto& e : v.array()) {
            // Elements that are not a U are dropped and the rest move up, so an array of a, a
            // foreign object and b is stored as {a, b}, and indexes may differ from the source.
            if (auto o = std::dynamic_pointer_cast<U>(e.object())) m.push_back(std::move(o));
        }
    }
};

}  // namespace detail

// A field backed by a data member: fieldOf<Model>("name", &Model::name).
template <class T, class M>
Field fieldOf(String name, M T::*member, String elementClass = String()) {
    using Tr = detail::FieldTraits<M>;
    static_assert(Tr::supported, "unsupported model field type");
    Field f;
    f.name = std::move(name);
    f.kind = Tr::kind;
    f.elementClass = std::move(elementClass);
    // Must be decided at compile time, because only the traits of these two kinds have an Element
    // to name.
    if constexpr (Tr::kind == FieldKind::Object || Tr::kind == FieldKind::ObjectArray) {
        using U = typename Tr::Element;
        f.elementType = std::type_index(typeid(U));
        f.acceptsObject = [](const px::Object& o) { return dynamic_cast<const U*>(&o) != nullptr; };
    }
    // Captures the pointer to member and no object, so one Field serves all instances of the
    // model, subclasses included.
    f.get = [member](const px::Object& o) {
        auto* t = dynamic_cast<const T*>(&o);
        return t ? Tr::get(t->*member) : px::Value();
    };
    f.set = [member](px::Object& o, const px::Value& v) {
        if (auto* t = dynamic_cast<T*>(&o)) Tr::set(t->*member, v);
    };
    return f;
}

// A field backed by a getter and an optional setter taking the member type.
template <class T, class M>
Field fieldOf(String name, std::function<M(const T&)> getter, std::function<void(T&, M)> setter = {},
              String elementClass = String()) {
    using Tr = detail::FieldTraits<M>;
    static_assert(Tr::supported, "unsupported model field type");
    Field f;
    f.name = std::move(name);
    f.kind = Tr::kind;
    f.elementClass = std::move(elementClass);
    if constexpr (Tr::kind == FieldKind::Object || Tr::kind == FieldKind::ObjectArray) {
        using U = typename Tr::Element;
        f.elementType = std::type_index(typeid(U));
        f.acceptsObject = [](const px::Object& o) { return dynamic_cast<const U*>(&o) != nullptr; };
    }
    // The getter returns its value by copy or reference as M says, and the traits turn it into a
    // Value within the same expression, while a temporary is still alive.
    f.get = [getter](const px::Object& o) {
        auto* t = dynamic_cast<const T*>(&o);
        return t ? Tr::get(getter(*t)) : px::Value();
    };
    // Without a setter `set` stays empty, so code that writes fields must test it first: calling
    // an empty std::function throws std::bad_function_call.
    if (setter) {
        f.set = [setter](px::Object& o, const px::Value& v) {
            auto* t = dynamic_cast<T*>(&o);
            if (!t) return;
            // The Value is converted into a fresh M, which must be default constructible, so the
            // setter gets the same conversion as a data member would: with int8_t, 300 reaches it
            // as 127.
            M m{};
            Tr::set(m, v);
            setter(*t, std::move(m));
        };
    }
    return f;
}

}  // namespace px::rt
