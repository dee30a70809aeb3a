#pragma once
#include <functional>
#include <mutex>

namespace px::dispatch {

// A once-only token: the first caller runs fn, concurrent callers wait for it.
struct OnceFlag {
    std::once_flag flag;
};

inline void once(OnceFlag& f, const std::function<void()>& fn) { std::call_once(f.flag, fn); }

}  // namespace px::dispatch
