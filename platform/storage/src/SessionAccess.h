#pragma once
#include <memory>

#include <px/base/String.h>

#if __has_include(<px/system/Session.h>)
#include <px/system/Session.h>
#define PX_STORAGE_HAS_SESSION 1
#endif

namespace px::storage::detail {

// The running session's instance of T, or null when no session runs.
template <class T>
std::shared_ptr<T> sessionSingleton() {
#ifdef PX_STORAGE_HAS_SESSION
    if (auto s = px::system::Session::current()) return s->template singleton<T>();
#endif
    return nullptr;
}

}  // namespace px::storage::detail
