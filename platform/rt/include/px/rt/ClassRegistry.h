#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <px/base/Error.h>
#include <px/base/Value.h>
#include <px/rt/Field.h>

// Declares a class's registered name once, at the top of its body:
//   class QXWalletFoo : public px::Object { PX_CLASS("QXWalletFoo") ... };
// The object then reports that name from className(), and ClassBuilder<T>
// registers it under that name. Leaves the access at public.
#define PX_CLASS(NameLiteral)                              \
public:                                                    \
    static constexpr const char* kClassName = NameLiteral; \
    ::px::String className() const override { return ::px::String(kClassName); }

namespace px::rt {

inline constexpr const char* kRuntimeErrorDomain = "PXRuntimeErrorDomain";
enum RuntimeErrorCode : long {
    kRuntimeErrorUnknownClass = 1,          // no class registered under the name
    kRuntimeErrorUnrecognizedSelector = 2,  // the object's class has no such selector
    kRuntimeErrorNoHookPoint = 3,           // the method has no hook point to intercept
    kRuntimeErrorWrongReceiver = 4,         // the receiver is not of the class that published the method
    kRuntimeErrorBadPredicate = 5,          // a predicate format that cannot be parsed
};
// The exception name key-value coding raises for an unknown key.
inline constexpr const char* kUndefinedKeyException = "NSUnknownKeyException";

using Factory = std::function<ObjectRef()>;
using Arguments = std::vector<Value>;
// A selector's implementation: the receiver and the boxed arguments in order.
using Method = std::function<Value(Object& self, const Arguments& args)>;
using ClassMethod = std::function<Value(const Arguments& args)>;

// Everything the runtime knows about one class. Records are immutable once
// registered; changing a class registers a changed copy.
struct ClassInfo {
    String name;
    String superclass;              // nil for a root class
    Factory factory;                // empty: instances cannot be made by name
    std::vector<String> protocols;  // adopted here (a subclass inherits them)
    Dictionary metadata;
    std::vector<Field> fields;                        // declared here (a subclass inherits them)
    std::map<std::string, Method> methods;            // instance selectors declared here
    std::map<std::string, ClassMethod> classMethods;  // class selectors declared here
    std::vector<String> hookPoints;                   // selectors whose implementation here has a hook point
    // The mapper's class hooks: field name -> JSON key or key path ("a.b"), and
    // field name -> element class name. The nearest class in the chain that has
    // one answers it (entries are not merged along the chain).
    std::optional<Dictionary> customPropertyMapper;
    std::optional<Dictionary> containerPropertyGenericClass;
    std::optional<std::type_index> type;  // the C++ type, when one stands behind the name
    // Whether an object is an instance of that C++ type (or a subclass of it).
    std::function<bool(const Object&)> isInstance;
};
using ClassInfoRef = std::shared_ptr<const ClassInfo>;

// The process-wide class registry: the runtime's list of classes by name.
// Each module registers its classes from a hand-written registerClasses();
// nothing registers from static initialisers. Registering a name that is
// already registered replaces the record (tests install fakes this way).
// Thread-safe.
class ClassRegistry {
public:
    static ClassRegistry& shared();

    void registerClass(ClassInfo info);
    bool unregisterClass(const String& name);
    // A class made at run time: `name` under `superclass`, making instances with
    // the superclass's factory. An existing class of that name is kept as it is.
    // False when the superclass is unknown.
    bool registerSubclass(const String& name, const String& superclass);

    ClassInfoRef classNamed(const String& name) const;
    bool classExists(const String& name) const { return classNamed(name) != nullptr; }
    std::vector<String> allClassNames() const;
    // nullptr when the class is unknown or has no factory.
    ObjectRef createInstance(const String& name) const;
    String superclassOf(const String& name) const;  // nil for a root or unknown class
    // The class and its superclasses, nearest first (stops at an unknown name).
    std::vector<ClassInfoRef> chain(const String& name) const;
    bool isSubclassOf(const String& name, const String& ancestor) const;  // a class is its own subclass
    // The nearest class in the chain that declares the hook point (nil when none).
    String hookPointOwner(const String& name, const String& selector) const;
    bool conformsTo(const String& className, const String& protocol) const;
    // The registered name of an object's dynamic C++ type, else its className().
    String classNameOf(const Object& o) const;

    // Mapper hooks and hook points on a registered class (false when unknown).
    bool setCustomPropertyMapper(const String& name, std::optional<Dictionary> mapper);
    bool setContainerPropertyGenericClass(const String& name, std::optional<Dictionary> classes);
    bool addHookPoint(const String& name, const String& selector);

    // The mapper hooks answered for a class (nearest in the chain), if any.
    std::optional<Dictionary> customPropertyMapperFor(const String& name) const;
    std::optional<Dictionary> containerPropertyGenericClassFor(const String& name) const;
    // All fields of a class, superclass fields first; a subclass field replaces
    // one of the same name.
    std::vector<Field> fieldsOf(const String& name) const;
    // The same, shared and cached until the next registration change. Keep the pointer while
    // using the table: a registration change drops the cache's copy.
    std::shared_ptr<const std::vector<Field>> fieldTable(const String& name) const;
    // The registered name for a C++ type (nil when none).
    String nameForType(std::type_index t) const;
    // Grows with every change of a class record (registration, removal, hook points, mapper
    // hooks): answers derived from the registry stay valid while it stays the same.
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

private:
    ClassRegistry() = default;
    bool modify(const String& name, const std::function<void(ClassInfo&)>& change);
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, ClassInfoRef> classes_;
    // Visits the class and its superclasses, nearest first, under the lock, until `visit`
    // answers true (then true); nothing is copied.
    bool findInChain(const String& name, const std::function<bool(const ClassInfo&)>& visit) const;
    std::unordered_map<std::type_index, std::string> typeNames_;
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, std::shared_ptr<const std::vector<Field>>> fieldCache_;
    std::uint64_t cacheGeneration_ = 0;  // under cacheMutex_
    std::atomic<std::uint64_t> generation_{0};
    void clearCache();
};

// Shorthands on the shared registry.
inline ObjectRef createInstance(const String& name) { return ClassRegistry::shared().createInstance(name); }
template <class T>
std::shared_ptr<T> createInstanceAs(const String& name) {
    return std::dynamic_pointer_cast<T>(createInstance(name));
}
inline bool classExists(const String& name) { return ClassRegistry::shared().classExists(name); }
inline String superclassOf(const String& name) { return ClassRegistry::shared().superclassOf(name); }
inline String classNameOf(const Object& o) { return ClassRegistry::shared().classNameOf(o); }
// True when the object's class is the class or one of its subclasses. An object
// whose class is not registered is tested against the class's C++ type.
bool isKindOf(const Object& o, const String& className);
bool isKindOf(const ObjectRef& o, const String& className);
bool isMemberOf(const ObjectRef& o, const String& className);
bool conformsTo(const ObjectRef& o, const String& protocol);
inline bool classConformsTo(const String& className, const String& protocol) {
    return ClassRegistry::shared().conformsTo(className, protocol);
}

// Builds and registers the record of a C++ class:
//   ClassBuilder<QXWTServerRsp>("NSObject")
//       .field("ret", &QXWTServerRsp::ret)
//       .method("start", [](QXWTServerRsp& self) { self.start(); })
//       .registerClass();
// The name is T::kClassName (PX_CLASS) unless given; the factory is T::create()
// when T has one.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(String superclass = String()) requires requires {
        T::kClassName;
    } : ClassBuilder(String(T::kClassName), std::move(superclass)) {}
    ClassBuilder(String name, String superclass) {
        info_.name = std::move(name);
        info_.superclass = std::move(superclass);
        info_.type = std::type_index(typeid(T));
        info_.isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
        if constexpr (requires {
                          { T::create() } -> std::convertible_to<std::shared_ptr<T>>;
                      }) {
            info_.factory = [] { return ObjectRef(T::create()); };
        }
    }

    ClassBuilder& factory(Factory f) {
        info_.factory = std::move(f);
        return *this;
    }
    ClassBuilder& protocol(String p) {
        info_.protocols.push_back(std::move(p));
        return *this;
    }
    ClassBuilder& metadata(const String& key, const Value& v) {
        info_.metadata.set(key, v);
        return *this;
    }
    template <class M, class U>
    ClassBuilder& field(String name, M U::*member, String elementClass = String()) {
        static_assert(std::is_base_of_v<U, T>, "member of another class");
        reserveField();
        info_.fields.push_back(fieldOf<U, M>(std::move(name), member, std::move(elementClass)));
        return *this;
    }
    ClassBuilder& field(Field f) {
        reserveField();
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // fn(T& self, const Arguments& args) or fn(T& self); returning a Value or nothing.
    template <class F>
    ClassBuilder& method(const String& selector, F fn) {
        info_.methods[selector.utf8()] = [fn = std::move(fn)](Object& self, const Arguments& args) -> Value {
            T& t = dynamic_cast<T&>(self);  // the dispatcher checks the receiver first
            if constexpr (std::is_invocable_v<F&, T&, const Arguments&>) {
                if constexpr (std::is_void_v<std::invoke_result_t<F&, T&, const Arguments&>>) {
                    fn(t, args);
                    return Value();
                } else {
                    return Value(fn(t, args));
                }
            } else {
                (void)args;
                if constexpr (std::is_void_v<std::invoke_result_t<F&, T&>>) {
                    fn(t);
                    return Value();
                } else {
                    return Value(fn(t));
                }
            }
        };
        return *this;
    }
    // fn(const Arguments& args) or fn(); returning a Value or nothing.
    template <class F>
    ClassBuilder& classMethod(const String& selector, F fn) {
        info_.classMethods[selector.utf8()] = [fn = std::move(fn)](const Arguments& args) -> Value {
            if constexpr (std::is_invocable_v<F&, const Arguments&>) {
                if constexpr (std::is_void_v<std::invoke_result_t<F&, const Arguments&>>) {
                    fn(args);
                    return Value();
                } else {
                    return Value(fn(args));
                }
            } else {
                (void)args;
                if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
                    fn();
                    return Value();
                } else {
                    return Value(fn());
                }
            }
        };
        return *this;
    }
    ClassBuilder& hookPoint(String selector) {
        info_.hookPoints.push_back(std::move(selector));
        return *this;
    }
    ClassBuilder& customPropertyMapper(Dictionary d) {
        info_.customPropertyMapper = std::move(d);
        return *this;
    }
    ClassBuilder& containerPropertyGenericClass(Dictionary d) {
        info_.containerPropertyGenericClass = std::move(d);
        return *this;
    }

    const ClassInfo& info() const { return info_; }
    // Hands the record to the registry: the builder is spent afterwards (its record moved out).
    void registerClass() { ClassRegistry::shared().registerClass(std::move(info_)); }

private:
    // A model declares its fields in a row: room for a typical one at the first, rather than
    // growing (and moving every field) step by step.
    void reserveField() {
        if (info_.fields.capacity() == 0) info_.fields.reserve(16);
    }
    ClassInfo info_;
};

}  // namespace px::rt
