#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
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
    struct Entry;

public:
    // The hooks installed for one selector, as a call sees them: a list that never changes
    // once published (installing or removing publishes a new one), so a call holds a
    // reference instead of copying it.
    struct HookList;
    using Snapshot = std::shared_ptr<const HookList>;
    // Whether a list holds hooks for the position.
    static bool hasHooks(const Snapshot& hooks, HookPosition position);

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

    // The hooks for a selector (null when none) and the registry's version they belong to.
    Snapshot hooksFor(std::string_view selector, std::uint64_t* version = nullptr) const;
    // Changes with every install and removal.
    std::uint64_t version() const { return version_.load(std::memory_order_acquire); }
    // Runs the hooks of a snapshot for one position on the invocation's receiver.
    void run(HookPosition position, const Snapshot& hooks, const Invocation& invocation) const;

private:
    HookRegistry() = default;
    // Whether an entry's hook applies to a call, remembered per receiver type and
    // implementing class until the class registry changes.
    struct Applies;
    struct Entry {
        HookToken token;
        String className;
        HookPosition position;
        std::shared_ptr<Hook> hook;
        std::shared_ptr<Applies> applies;
    };
    bool applies(const Entry& e, const Invocation& invocation) const;
    static std::shared_ptr<HookList> publish(std::vector<Entry> entries);
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Snapshot, TextHash, std::equal_to<>> bySelector_;
    std::atomic<std::size_t> count_{0};
    std::atomic<std::uint64_t> version_{0};
    HookToken next_ = 1;
};

struct HookRegistry::HookList {
    std::vector<Entry> entries;
    bool before = false, after = false;  // some entry runs at that position
};

inline bool HookRegistry::hasHooks(const Snapshot& hooks, HookPosition position) {
    return hooks && (position == HookPosition::Before ? hooks->before : hooks->after);
}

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
// hook for the selector is installed; the hooks seen on entry serve the After
// run too unless hooks were installed or removed meanwhile.
class HookPoint {
public:
    template <class ArgsFn>
    HookPoint(const Object* target, const char* className, const char* selector, ArgsFn&& args) {
        auto& reg = HookRegistry::shared();
        if (!reg.active()) return;
        std::uint64_t version = 0;
        auto hooks = reg.hooksFor(selector, &version);
        if (!hooks) return;
        armed_.emplace(const_cast<Object*>(target), className, selector, std::move(hooks), version, args());
        if (HookRegistry::hasHooks(armed_->hooks, HookPosition::Before))
            reg.run(HookPosition::Before, armed_->hooks, armed_->invocation);
    }
    ~HookPoint() {
        if (!armed_) return;
        auto& reg = HookRegistry::shared();
        if (reg.version() != armed_->version) armed_->hooks = reg.hooksFor(armed_->invocation.selector().utf8());
        if (!HookRegistry::hasHooks(armed_->hooks, HookPosition::After)) return;
        if (std::uncaught_exceptions() == armed_->exceptions)
            reg.run(HookPosition::After, armed_->hooks, armed_->invocation);
    }
    HookPoint(const HookPoint&) = delete;
    HookPoint& operator=(const HookPoint&) = delete;

private:
    struct Armed {
        Armed(Object* target, const char* className, const char* selector, HookRegistry::Snapshot h, std::uint64_t v,
              Arguments a)
            : args(std::move(a)), invocation(target, String(className), String(selector), &args), hooks(std::move(h)),
              version(v), exceptions(std::uncaught_exceptions()) {}
        Arguments args;
        Invocation invocation;
        HookRegistry::Snapshot hooks;
        std::uint64_t version;
        int exceptions;
    };
    std::optional<Armed> armed_;
};

}  // namespace px::rt

#define PX_HOOK_CONCAT_(a, b) a##b
#define PX_HOOK_CONCAT(a, b) PX_HOOK_CONCAT_(a, b)
#define PX_HOOK_POINT(self, className, selector, ...)                                           \
    ::px::rt::HookPoint PX_HOOK_CONCAT(pxHookPoint_, __LINE__)((self), (className), (selector), \
                                                               [&]() { return ::px::rt::Arguments{__VA_ARGS__}; })
