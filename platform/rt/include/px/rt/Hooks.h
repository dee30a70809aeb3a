#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include <px/rt/ClassRegistry.h>

namespace px::rt {

// Method interception. A method that may be intercepted has a hook point: the
// class declares it (ClassBuilder::hookPoint or declareHookPoint) and the method
// body starts with
//   PX_HOOK_POINT(this, "QXWalletBaseViewController", "viewDidAppear:", animated);
// naming the class whose implementation this is. Installed hooks run on the
// caller's thread, before the body (Before) or when it returns normally (After).
//
// A hook installed on (C, selector) runs for receivers that are kind of C, at the
// hook point of the implementation C uses: C's own, else the nearest
// superclass's that declares the selector. So a hook on a superclass applies to
// its subclasses, and a subclass that overrides and calls the superclass runs it
// once. Installing on a method without a hook point answers an error.

enum class HookPosition { Before, After };

// What a hook receives about the intercepted call.
class Invocation {
public:
    Invocation(Object* target, String className, String selector, const Arguments* args)
        : target_(target), className_(std::move(className)), selector_(std::move(selector)), args_(args) {}
    Object* target() const { return target_; }
    // The receiver as a shared reference (null when no shared_ptr owns it).
    ObjectRef instance() const { return target_ ? target_->weak_from_this().lock() : nullptr; }
    // The call's arguments in order, each boxed.
    const Arguments& arguments() const { return *args_; }
    const String& className() const { return className_; }  // the implementing class
    const String& selector() const { return selector_; }

private:
    Object* target_;
    String className_, selector_;
    const Arguments* args_;
};

using Hook = std::function<void(const Invocation&)>;
using HookToken = std::uint64_t;  // 0 is never a valid token

class HookRegistry {
public:
    static HookRegistry& shared();

    // Declares a hook point on a registered class; false when the class is unknown.
    bool declareHookPoint(const String& className, const String& selector);
    // The class, or its nearest superclass, has a hook point for the selector.
    bool hasHookPoint(const String& className, const String& selector) const;

    // 0 and an error (kRuntimeErrorDomain: unknown class, or no hook point) on failure.
    HookToken installHook(const String& className, const String& selector, HookPosition position, Hook hook,
                          ErrorRef* error = nullptr);
    bool removeHook(HookToken token);
    void removeAllHooks();
    std::size_t hookCount() const;

    // Hook point side.
    bool active() const { return count_.load(std::memory_order_acquire) > 0; }
    bool hasHooksFor(const String& selector) const;
    // Runs the hooks for one position. A hook that throws is logged; the call goes on.
    void run(HookPosition position, Object* target, const String& className, const String& selector,
             const Arguments& args) const;

private:
    HookRegistry() = default;
    struct Entry {
        HookToken token;
        String className;
        HookPosition position;
        std::shared_ptr<Hook> hook;
    };
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, std::vector<Entry>> bySelector_;
    std::atomic<std::size_t> count_{0};
    HookToken next_ = 1;
};

inline bool declareHookPoint(const String& className, const String& selector) {
    return HookRegistry::shared().declareHookPoint(className, selector);
}
inline HookToken installHook(const String& className, const String& selector, HookPosition position, Hook hook,
                             ErrorRef* error = nullptr) {
    return HookRegistry::shared().installHook(className, selector, position, std::move(hook), error);
}
inline bool removeHook(HookToken token) { return HookRegistry::shared().removeHook(token); }

// The guard PX_HOOK_POINT places: runs Before hooks when made and After hooks
// when the scope ends without an exception. Arguments are boxed only when a
// hook for the selector is installed.
class HookPoint {
public:
    template <class ArgsFn>
    HookPoint(const Object* target, const char* className, const char* selector, ArgsFn&& args)
        : target_(const_cast<Object*>(target)), className_(className), selector_(selector) {
        auto& reg = HookRegistry::shared();
        if (!reg.active() || !reg.hasHooksFor(selector_)) return;
        armed_ = true;
        exceptions_ = std::uncaught_exceptions();
        args_ = args();
        reg.run(HookPosition::Before, target_, className_, selector_, args_);
    }
    ~HookPoint() {
        if (armed_ && std::uncaught_exceptions() == exceptions_) {
            HookRegistry::shared().run(HookPosition::After, target_, className_, selector_, args_);
        }
    }
    HookPoint(const HookPoint&) = delete;
    HookPoint& operator=(const HookPoint&) = delete;

private:
    Object* target_;
    const char* className_;
    const char* selector_;
    bool armed_ = false;
    int exceptions_ = 0;
    Arguments args_;
};

}  // namespace px::rt

#define PX_HOOK_CONCAT_(a, b) a##b
#define PX_HOOK_CONCAT(a, b) PX_HOOK_CONCAT_(a, b)
#define PX_HOOK_POINT(self, className, selector, ...)                                           \
    ::px::rt::HookPoint PX_HOOK_CONCAT(pxHookPoint_, __LINE__)((self), (className), (selector), \
                                                               [&]() { return ::px::rt::Arguments{__VA_ARGS__}; })
