#pragma once
#include <memory>
#include <utility>

#include <px/base/Object.h>

namespace px::ui {

// UI objects are released on the main thread whoever drops the last
// reference: off the main thread the deletion hops to the main queue.
void deleteOnMainThread(Object* object);

struct MainThreadDeleter {
    void operator()(Object* o) const { deleteOnMainThread(o); }
};

// Grants make<T>() access to a protected constructor: a class declares
// `friend struct px::ui::UiAccess;` (or uses adopt(new T(...)) in its own create()).
struct UiAccess {
    template <class T, class... A>
    static T* construct(A&&... a) {
        return new T(std::forward<A>(a)...);
    }
};

// Takes ownership of a freshly made UI object.
template <class T>
std::shared_ptr<T> adopt(T* p) {
    return std::shared_ptr<T>(p, [](T* q) { deleteOnMainThread(static_cast<Object*>(q)); });
}

// Constructs a UI object (no init step runs; create() functions call make and
// then their init).
template <class T, class... A>
std::shared_ptr<T> make(A&&... a) {
    return adopt(UiAccess::construct<T>(std::forward<A>(a)...));
}

}  // namespace px::ui
