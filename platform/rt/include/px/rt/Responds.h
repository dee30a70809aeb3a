#pragma once
#include <memory>

#include <px/base/Value.h>

namespace px::rt {

// Capability test: answers the object as P when it implements the capability
// interface P, else null. This is how an optional message is guarded:
//   if (auto d = px::rt::responds<P_didFinish>(delegate)) d->didFinish(x);
template <class P, class T>
P* responds(T* p) {
    return dynamic_cast<P*>(p);
}
template <class P, class T>
const P* responds(const T* p) {
    return dynamic_cast<const P*>(p);
}

template <class P, class T>
std::shared_ptr<P> responds(const std::shared_ptr<T>& p) {
    return std::dynamic_pointer_cast<P>(p);
}
template <class P, class T>
std::shared_ptr<const P> responds(const std::shared_ptr<const T>& p) {
    return std::dynamic_pointer_cast<const P>(p);
}
// A weak reference is locked first; a released object answers null.
template <class P, class T>
std::shared_ptr<P> responds(const std::weak_ptr<T>& p) {
    return std::dynamic_pointer_cast<P>(p.lock());
}
// An object held in a dynamic value.
template <class P>
std::shared_ptr<P> responds(const Value& v) {
    return std::dynamic_pointer_cast<P>(v.object());
}

}  // namespace px::rt
