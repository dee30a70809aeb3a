/*
 * Gives objects their default behaviour: a class name taken from the runtime type, identity for
 * equality and hashing, and an empty Value for a key.
 */
#include <px/base/Object.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <typeinfo>

#include <px/base/Value.h>

namespace px {

Object::~Object() = default;

String demangledClassName(const Object& o) {
    const char* mangled = typeid(o).name();
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails the mangled name is used; free accepts a null d.
    std::string name = (status == 0 && d) ? d : mangled;
    std::free(d);
    auto pos = name.rfind("::");
    if (pos != std::string::npos) name = name.substr(pos + 2);
    return String(name);
}

String Object::className() const { return demangledClassName(*this); }

String Object::description() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, ": %p>", static_cast<const void*>(this));
    return String("<" + className().utf8() + buf);
}

bool Object::isEqual(const Object& other) const { return this == &other; }

std::size_t Object::hash() const { return std::hash<const void*>()(this); }

Value Object::valueForKey(const String&) const { return Value(); }

bool isEqual(const ObjectRef& a, const ObjectRef& b) {
    // Two nulls are equal, a null and an object are not; identity is tested before the object's
    // own isEqual.
    if (!a || !b) return !a && !b;
    return a == b || a->isEqual(*b);
}

}  // namespace px
