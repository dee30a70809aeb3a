#include <px/rt/Hooks.h>

#include <px/base/Format.h>
#include <px/base/Log.h>

namespace px::rt {

namespace {

// The class whose implementation of the selector instances of `className` use.
String implementingClass(const String& className, const String& selector) {
    return ClassRegistry::shared().hookPointOwner(className, selector);
}

}  // namespace

HookRegistry& HookRegistry::shared() {
    static HookRegistry registry;
    return registry;
}

bool HookRegistry::declareHookPoint(const String& className, const String& selector) {
    return ClassRegistry::shared().addHookPoint(className, selector);
}

bool HookRegistry::hasHookPoint(const String& className, const String& selector) const {
    return !implementingClass(className, selector).isNil();
}

HookToken HookRegistry::installHook(const String& className, const String& selector, HookPosition position, Hook hook,
                                    ErrorRef* error) {
    if (!ClassRegistry::shared().classExists(className)) {
        if (error)
            *error = Error::withDescription(kRuntimeErrorDomain, kRuntimeErrorUnknownClass,
                                            format("no class named %@", className));
        return 0;
    }
    if (!hasHookPoint(className, selector) || !hook) {
        if (error)
            *error = Error::withDescription(kRuntimeErrorDomain, kRuntimeErrorNoHookPoint,
                                            format("%@ has no hookable method %@", className, selector));
        return 0;
    }
    std::unique_lock lock(mutex_);
    HookToken token = next_++;
    bySelector_[selector.utf8()].push_back(Entry{token, className, position, std::make_shared<Hook>(std::move(hook))});
    count_.fetch_add(1, std::memory_order_release);
    return token;
}

bool HookRegistry::removeHook(HookToken token) {
    std::unique_lock lock(mutex_);
    for (auto it = bySelector_.begin(); it != bySelector_.end(); ++it) {
        auto& list = it->second;
        for (auto e = list.begin(); e != list.end(); ++e) {
            if (e->token == token) {
                list.erase(e);
                if (list.empty()) bySelector_.erase(it);
                count_.fetch_sub(1, std::memory_order_release);
                return true;
            }
        }
    }
    return false;
}

void HookRegistry::removeAllHooks() {
    std::unique_lock lock(mutex_);
    bySelector_.clear();
    count_.store(0, std::memory_order_release);
}

std::size_t HookRegistry::hookCount() const { return count_.load(std::memory_order_acquire); }

bool HookRegistry::hasHooksFor(const String& selector) const {
    std::shared_lock lock(mutex_);
    return bySelector_.count(selector.utf8()) != 0;
}

void HookRegistry::run(HookPosition position, Object* target, const String& className, const String& selector,
                       const Arguments& args) const {
    std::vector<Entry> entries;
    {
        std::shared_lock lock(mutex_);
        auto it = bySelector_.find(selector.utf8());
        if (it == bySelector_.end()) return;
        for (auto& e : it->second) {
            if (e.position == position) entries.push_back(e);
        }
    }
    if (entries.empty()) return;
    Invocation inv(target, className, selector, &args);
    for (auto& e : entries) {
        if (target && !isKindOf(*target, e.className)) continue;
        if (implementingClass(e.className, selector) != className) continue;
        try {
            (*e.hook)(inv);
        } catch (const std::exception& ex) {
            log::error("hook on %@ %@ failed: %s", e.className, selector, ex.what());
        }
    }
}

}  // namespace px::rt
