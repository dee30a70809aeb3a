#include <px/system/Session.h>

#include <algorithm>
#include <condition_variable>
#include <unordered_map>
#include <vector>

#include <px/base/Format.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/RunLoop.h>

namespace px::system {

// One singleton of one launch. Made outside the session's lock so that making
// one singleton may ask for others.
struct Session::Slot {
    std::mutex mutex;
    std::condition_variable ready;
    std::shared_ptr<void> instance;
    // When the instance was stored (made or provided), in the session's order: 0 while empty.
    std::uint64_t made = 0;
    bool making = false;
    std::thread::id maker;
};

namespace {
std::mutex gCurrentMutex;
std::shared_ptr<Session> gCurrent;

std::mutex gTypeKeysMutex;
std::unordered_map<std::type_index, std::size_t>& typeKeys() {
    static std::unordered_map<std::type_index, std::size_t> keys;
    return keys;
}
std::vector<const char*>& typeNames() {
    static std::vector<const char*> names;
    return names;
}
const char* typeName(std::size_t key) {
    std::lock_guard lock(gTypeKeysMutex);
    return key < typeNames().size() ? typeNames()[key] : "?";
}

std::mutex gLaunchEndMutex;
std::vector<std::function<void()>>& launchEndHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}

std::vector<std::function<void()>>& launchEndedHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}

void runHandlers(const std::vector<std::function<void()>>& list) {
    std::vector<std::function<void()>> handlers;
    {
        std::lock_guard lock(gLaunchEndMutex);
        handlers = list;
    }
    for (auto& h : handlers) h();
}

void runLaunchEndHandlers() { runHandlers(launchEndHandlers()); }
void runLaunchEndedHandlers() { runHandlers(launchEndedHandlers()); }
}  // namespace

void Session::addLaunchEndHandler(std::function<void()> handler) {
    std::lock_guard lock(gLaunchEndMutex);
    launchEndHandlers().push_back(std::move(handler));
}

void Session::addLaunchEndedHandler(std::function<void()> handler) {
    std::lock_guard lock(gLaunchEndMutex);
    launchEndedHandlers().push_back(std::move(handler));
}

Session& Session::start(DeviceRef device, AppRef app) {
    if (!device || !app) throw Exception(kInvalidArgumentException, "a session needs a device and an app");
    std::lock_guard lock(gCurrentMutex);
    if (gCurrent)
        throw Exception(kInternalInconsistencyException,
                        format("a session of %@ is already running; one session per process at a time",
                               gCurrent->app()->bundleIdentifier()));
    auto s = std::shared_ptr<Session>(new Session());
    s->device_ = std::move(device);
    s->app_ = std::move(app);
    s->launchCount_ = 1;
    gCurrent = s;
    // The thread that starts the app is its main thread.
    px::dispatch::setMainThread();
    return *s;
}

std::shared_ptr<Session> Session::current() {
    std::lock_guard lock(gCurrentMutex);
    return gCurrent;
}

Session& session() {
    std::lock_guard lock(gCurrentMutex);
    if (!gCurrent) throw Exception(kInternalInconsistencyException, "no session is running");
    return *gCurrent;
}

int Session::launchCount() const {
    std::lock_guard lock(mutex_);
    return launchCount_;
}

std::size_t Session::keyFor(std::type_index type) {
    std::lock_guard lock(gTypeKeysMutex);
    auto [it, added] = typeKeys().try_emplace(type, typeNames().size());
    if (added) typeNames().push_back(type.name());
    return it->second;
}

std::shared_ptr<void> Session::singletonFor(std::size_t key, std::shared_ptr<void> (*make)()) {
    std::shared_ptr<Slot> slot;
    std::function<std::shared_ptr<void>()> factory;
    {
        std::lock_guard lock(mutex_);
        if (slots_.size() <= key) slots_.resize(key + 1);
        auto& s = slots_[key];
        if (!s) {
            s = std::make_shared<Slot>();
        } else {
            std::lock_guard slotLock(s->mutex);
            if (s->instance) return s->instance;
        }
        slot = s;
        if (key < factories_.size()) factory = factories_[key];
    }
    std::unique_lock lock(slot->mutex);
    for (;;) {
        if (slot->instance) return slot->instance;
        if (!slot->making) break;
        if (slot->maker == std::this_thread::get_id())
            throw Exception(kInternalInconsistencyException,
                            format("singleton %s asked for while it is being made", typeName(key)));
        slot->ready.wait(lock);
    }
    slot->making = true;
    slot->maker = std::this_thread::get_id();
    lock.unlock();
    std::shared_ptr<void> made;
    try {
        made = factory ? factory() : make();
    } catch (...) {
        lock.lock();
        slot->making = false;
        slot->ready.notify_all();
        throw;
    }
    lock.lock();
    slot->making = false;
    slot->ready.notify_all();
    if (!made) throw Exception(kInternalInconsistencyException, format("no way to make singleton %s", typeName(key)));
    if (!slot->instance) {  // a provide() in between wins
        slot->instance = std::move(made);
        slot->made = ++madeCount_;
    }
    return slot->instance;
}

void Session::provideFor(std::size_t key, std::shared_ptr<void> instance) {
    std::shared_ptr<void> old;
    {
        std::lock_guard lock(mutex_);
        if (slots_.size() <= key) slots_.resize(key + 1);
        auto& s = slots_[key];
        if (!s) s = std::make_shared<Slot>();
        std::lock_guard slotLock(s->mutex);
        old = std::move(s->instance);
        s->made = instance ? ++madeCount_ : 0;
        s->instance = std::move(instance);
    }
}

void Session::setFactoryFor(std::size_t key, std::function<std::shared_ptr<void>()> factory) {
    std::lock_guard lock(mutex_);
    if (factories_.size() <= key) {
        if (!factory) return;
        factories_.resize(key + 1);
    }
    factories_[key] = std::move(factory);
}

bool Session::hasSingletonFor(std::size_t key) const {
    std::lock_guard lock(mutex_);
    if (key >= slots_.size() || !slots_[key]) return false;
    std::lock_guard slotLock(slots_[key]->mutex);
    return slots_[key]->instance != nullptr;
}

void Session::dropSingletons() {
    // The latest made first, as statics die: a singleton's destructor may still use the ones it
    // was made with (which a destructor asking for them would otherwise make again, reading
    // their state anew). Each is released outside the lock, since a destructor may ask the
    // session for things; one made meanwhile stays for the next drop.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Slot>>> order;
    {
        std::lock_guard lock(mutex_);
        for (auto& slot : slots_) {
            if (!slot) continue;
            std::lock_guard slotLock(slot->mutex);
            if (slot->instance) order.emplace_back(slot->made, slot);
        }
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [made, slot] : order) {
        std::shared_ptr<void> instance;
        {
            std::lock_guard slotLock(slot->mutex);
            if (slot->made != made) continue;  // made again by a destructor: the next drop's
            instance = std::move(slot->instance);
            slot->made = 0;
        }
        instance.reset();
    }
    // The emptied slots go; those a destructor filled (or is filling) stay.
    std::lock_guard lock(mutex_);
    for (auto& slot : slots_) {
        if (!slot) continue;
        bool empty;
        {
            std::lock_guard slotLock(slot->mutex);
            empty = !slot->instance && !slot->making;
        }
        if (empty) slot.reset();  // `order` may hold the last reference, released after the lock
    }
}

void Session::relaunch() {
    runLaunchEndHandlers();
    // Delays, timers and queued main work of the ending launch die with it.
    px::dispatch::RunLoop::discardPendingWork();
    dropSingletons();
    px::dispatch::NotificationCenter::resetDefault();
    runLaunchEndedHandlers();
    std::lock_guard lock(mutex_);
    ++launchCount_;
}

void Session::end() {
    runLaunchEndHandlers();
    px::dispatch::RunLoop::discardPendingWork();
    dropSingletons();
    std::shared_ptr<Session> keep;
    {
        std::lock_guard lock(gCurrentMutex);
        if (gCurrent.get() == this) keep = std::move(gCurrent);
    }
    dropSingletons();  // anything made by destructors during the first drop
    px::dispatch::NotificationCenter::resetDefault();
    runLaunchEndedHandlers();
    std::lock_guard lock(mutex_);
    factories_.clear();
}

String Session::description() const {
    return format("<Session: %@ on %@, launch %d>", app_->bundleIdentifier(), device_->model(), launchCount());
}

}  // namespace px::system
