#pragma once
#include <px/rt/ClassRegistry.h>

namespace px::rt {

// Name-driven dispatch over the selector tables of the class registry. A
// selector is looked up in the object's registered class and then along its
// superclass chain; a subclass entry overrides its superclass's.
//
// Arguments: a selector takes as many arguments as its name has colons; fewer
// given are filled with nil, extra ones are dropped.

std::size_t selectorArgumentCount(const String& selector);

bool respondsToSelector(const Object& o, const String& selector);
template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
bool respondsToSelector(const std::shared_ptr<T>& o, const String& selector) {  // false for null
    return o && respondsToSelector(static_cast<const Object&>(*o), selector);
}
bool respondsToSelector(const Value& v, const String& selector);  // an object value only

// Sends the selector. An object that does not answer it (or null) gives nil and,
// when `error` is given, a kRuntimeErrorDomain error; it never throws for that.
// An exception the method itself raises passes on.
Value perform(Object& o, const String& selector, const Arguments& args = {}, ErrorRef* error = nullptr);
Value performOn(const ObjectRef& o, const String& selector, const Arguments& args, ErrorRef* error);
template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
Value perform(const std::shared_ptr<T>& o, const String& selector, const Arguments& args = {},
              ErrorRef* error = nullptr) {
    return performOn(std::const_pointer_cast<Object>(std::static_pointer_cast<const Object>(o)), selector, args, error);
}
Value perform(const Value& v, const String& selector, const Arguments& args = {}, ErrorRef* error = nullptr);

// Class-side selectors ("sharedManager"), looked up along the chain too.
bool classRespondsToSelector(const String& className, const String& selector);
Value performClassSelector(const String& className, const String& selector, const Arguments& args = {},
                           ErrorRef* error = nullptr);

}  // namespace px::rt
