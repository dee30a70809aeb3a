#include <px/rt/Hooks.h>

#include <typeinfo>

#include <px/base/Format.h>
#include <px/base/Log.h>

namespace px::rt {

namespace {

// The class whose implementation of the selector instances of `className` use.
String implementingClass(const String& className, const String& selector) {
    return ClassRegistry::shared().hookPointOwner(className, selector);
}

// Answers kept per hook before the list starts over (a hook sees few receiver types).
constexpr std::size_t kMaxRememberedAnswers = 32;

}  // namespace

// The answers are valid for one state of the class registry: a registration, a new hook
// point or a changed superclass drops them all.
struct HookRegistry::Applies {
    struct Answer {
        const std::type_info* type;  // null for a call without a receiver
        std::string implementingClass;
        bool applies;
        bool kept;  // false: the receiver's type is not registered, so it is asked each time
    };
    std::mutex mutex;
    std::uint64_t generation = 0;
    std::vector<Answer> answers;
};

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
    Entry entry{0, className, position, std::make_shared<Hook>(std::move(hook)), std::make_shared<Applies>()};
    std::unique_lock lock(mutex_);
    const HookToken token = next_++;
    entry.token = token;
    auto& slot = bySelector_[selector.utf8()];
    // Calls running now keep the list they hold; later ones see the new list.
    std::vector<Entry> entries = slot ? slot->entries : std::vector<Entry>();
    entries.push_back(std::move(entry));
    slot = publish(std::move(entries));
    count_.fetch_add(1, std::memory_order_release);
    version_.fetch_add(1, std::memory_order_release);
    return token;
}

bool HookRegistry::removeHook(HookToken token) {
    std::unique_lock lock(mutex_);
    for (auto it = bySelector_.begin(); it != bySelector_.end(); ++it) {
        const auto& list = it->second->entries;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].token != token) continue;
            if (list.size() == 1) {
                bySelector_.erase(it);
            } else {
                auto changed = list;
                changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(i));
                it->second = publish(std::move(changed));
            }
            count_.fetch_sub(1, std::memory_order_release);
            version_.fetch_add(1, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void HookRegistry::removeAllHooks() {
    std::unique_lock lock(mutex_);
    bySelector_.clear();
    count_.store(0, std::memory_order_release);
    version_.fetch_add(1, std::memory_order_release);
}

std::shared_ptr<HookRegistry::HookList> HookRegistry::publish(std::vector<Entry> entries) {
    auto list = std::make_shared<HookList>();
    list->entries = std::move(entries);
    for (const auto& e : list->entries) (e.position == HookPosition::Before ? list->before : list->after) = true;
    return list;
}

std::size_t HookRegistry::hookCount() const { return count_.load(std::memory_order_acquire); }

bool HookRegistry::hasHooksFor(const String& selector) const { return hooksFor(selector.utf8()) != nullptr; }

HookRegistry::Snapshot HookRegistry::hooksFor(std::string_view selector, std::uint64_t* version) const {
    std::shared_lock lock(mutex_);
    if (version) *version = version_.load(std::memory_order_acquire);
    auto it = bySelector_.find(selector);
    return it == bySelector_.end() ? nullptr : it->second;
}

void HookRegistry::run(HookPosition position, Object* target, const String& className, const String& selector,
                       const Arguments& args) const {
    auto hooks = hooksFor(selector.utf8());
    if (!hooks) return;
    run(position, hooks, Invocation(target, className, selector, &args));
}

bool HookRegistry::applies(const Entry& e, const Invocation& invocation) const {
    Object* target = invocation.target();
    auto& classes = ClassRegistry::shared();
    const std::type_info* type = target ? &typeid(*target) : nullptr;
    const std::string& implementing = invocation.className().utf8();
    auto answer = [&] {
        return (!target || isKindOf(*target, e.className)) &&
               implementingClass(e.className, invocation.selector()) == invocation.className();
    };
    // Read before answering: a registry change while answering leaves the answer unused.
    const std::uint64_t generation = classes.generation();
    Applies& memo = *e.applies;
    {
        std::lock_guard lock(memo.mutex);
        if (memo.generation == generation) {
            for (const auto& a : memo.answers) {
                if (a.type != type || a.implementingClass != implementing) continue;
                if (a.kept) return a.applies;
                break;
            }
        }
    }
    const bool applies = answer();
    // The kind check of an object whose C++ type is not registered asks the object itself,
    // which may answer differently per instance: such answers are not kept.
    const bool kept = !target || !classes.nameForType(std::type_index(*type)).isNil();
    std::lock_guard lock(memo.mutex);
    if (memo.generation > generation) return applies;  // answered for a registry that has changed since
    if (memo.generation != generation) {
        memo.answers.clear();
        memo.generation = generation;
    }
    bool known = false;
    for (const auto& a : memo.answers) known = known || (a.type == type && a.implementingClass == implementing);
    if (known) return applies;
    if (memo.answers.size() >= kMaxRememberedAnswers) memo.answers.clear();
    memo.answers.push_back({type, implementing, applies, kept});
    return applies;
}

void HookRegistry::run(HookPosition position, const Snapshot& hooks, const Invocation& invocation) const {
    if (!hasHooks(hooks, position)) return;
    for (const auto& e : hooks->entries) {
        if (e.position != position || !applies(e, invocation)) continue;
        try {
            (*e.hook)(invocation);
        } catch (const std::exception& ex) {
            log::error("hook on %@ %@ failed: %s", e.className, invocation.selector(), ex.what());
        }
    }
}

}  // namespace px::rt
