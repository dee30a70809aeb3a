#pragma once
#include <cstddef>
#include <memory>

#include <px/base/Fwd.h>

namespace px {

// Root of every platform and SDK class. Objects live in std::shared_ptr and are
// made by a static create(); the constructor is trivial and protected.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();

    // The class name as registered (or the demangled C++ name when unregistered).
    virtual String className() const;
    // Default: "<ClassName: 0x...>".
    virtual String description() const;
    // Default: identity.
    virtual bool isEqual(const Object& other) const;
    virtual std::size_t hash() const;
    // Key-value reading; unknown keys answer nil. The runtime's key-value coding
    // extends this for registered model fields.
    virtual Value valueForKey(const String& key) const;

    template <class T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::shared_ptr<const T> self() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

// Compares two possibly-null objects the platform way (both nil are equal).
bool isEqual(const ObjectRef& a, const ObjectRef& b);

// The readable C++ class name of an object (without namespaces).
String demangledClassName(const Object& o);

}  // namespace px
