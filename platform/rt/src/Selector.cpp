/*
 * Calls methods by selector name through the class registry. An instance call takes the receiver's
 * class name, gets that class's chain, uses the first entry that declares the selector, and checks
 * the receiver against that class before calling; class methods use the same walk over a separate
 * table. Failures return an empty Value and fill the optional error. Success leaves error
 * untouched, so set it to empty beforehand to tell the two apart.
 */
#include <px/rt/Selector.h>

#include <algorithm>

#include <px/base/Format.h>

namespace px::rt {

namespace {

// The first class along the chain that declares the selector, with its method.
const Method* findMethod(const std::vector<ClassInfoRef>& chain, const String& selector, ClassInfoRef* owner) {
    for (auto& c : chain) {
        auto it = c->methods.find(selector.utf8());
        if (it != c->methods.end()) {
            *owner = c;
            return &it->second;
        }
    }
    return nullptr;
}

// Makes the argument list match the colons in the selector: for setX:y: a single argument is
// extended to two and a third is dropped.
Arguments fitted(const String& selector, const Arguments& args) {
    Arguments out = args;
    out.resize(selectorArgumentCount(selector));
    return out;
}

void fail(ErrorRef* error, long code, const String& text) {
    if (error) *error = Error::withDescription(kRuntimeErrorDomain, code, text);
}

}  // namespace

std::size_t selectorArgumentCount(const String& selector) {
    return std::size_t(std::count(selector.utf8().begin(), selector.utf8().end(), ':'));
}

bool respondsToSelector(const Object& o, const String& selector) {
    auto chain = ClassRegistry::shared().chain(classNameOf(o));
    ClassInfoRef owner;
    auto* m = findMethod(chain, selector, &owner);
    // Applies the same receiver check as perform, so both agree. A class without isInstance
    // accepts the object.
    return m && (!owner->isInstance || owner->isInstance(o));
}

bool respondsToSelector(const Value& v, const String& selector) {
    auto o = v.object();
    return o && respondsToSelector(*o, selector);
}

Value perform(Object& o, const String& selector, const Arguments& args, ErrorRef* error) {
    String name = classNameOf(o);
    auto chain = ClassRegistry::shared().chain(name);
    ClassInfoRef owner;
    auto* m = findMethod(chain, selector, &owner);
    if (!m) {
        fail(error, kRuntimeErrorUnrecognizedSelector,
             format("-[%@ %@]: unrecognized selector sent to instance", name, selector));
        return Value();
    }
    if (owner->isInstance && !owner->isInstance(o)) {
        fail(error, kRuntimeErrorWrongReceiver,
             format("-[%@ %@]: receiver is not an instance of %@", name, selector, owner->name));
        return Value();
    }
    return (*m)(o, fitted(selector, args));
}

// Messaging nil is reported as an error here, before the reference is dereferenced.
Value performOn(const ObjectRef& o, const String& selector, const Arguments& args, ErrorRef* error) {
    if (!o) {
        fail(error, kRuntimeErrorUnrecognizedSelector, format("%@ sent to nil", selector));
        return Value();
    }
    return perform(*o, selector, args, error);
}

Value perform(const Value& v, const String& selector, const Arguments& args, ErrorRef* error) {
    return performOn(v.object(), selector, args, error);
}

bool classRespondsToSelector(const String& className, const String& selector) {
    for (auto& c : ClassRegistry::shared().chain(className)) {
        if (c->classMethods.count(selector.utf8())) return true;
    }
    return false;
}

Value performClassSelector(const String& className, const String& selector, const Arguments& args, ErrorRef* error) {
    auto chain = ClassRegistry::shared().chain(className);
    // An empty chain means an unknown class, which gets its own error code, distinct from a
    // missing selector.
    if (chain.empty()) {
        fail(error, kRuntimeErrorUnknownClass, format("no class named %@", className));
        return Value();
    }
    for (auto& c : chain) {
        auto it = c->classMethods.find(selector.utf8());
        if (it != c->classMethods.end()) return it->second(fitted(selector, args));
    }
    fail(error, kRuntimeErrorUnrecognizedSelector,
         format("+[%@ %@]: unrecognized selector sent to class", className, selector));
    return Value();
}

}  // namespace px::rt
