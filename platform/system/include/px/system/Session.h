#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <px/base/Exception.h>
#include <px/base/Object.h>
#include <px/system/App.h>
#include <px/system/Device.h>

namespace px::system {

// One launch of one app on one device. The session owns every singleton of
// the platform and the SDK: `session().singleton<T>()` answers the launch's
// instance, made on first use.
//
// One SDK session per process at a time, as on the phone: start() while a
// session is running throws. Other apps in the same process are plain App
// identities (with a URL handler on the device's router), not sessions.
class Session : public Object {
public:
    // Starts the session of `app` on `device` and makes it the current one.
    // Throws px::Exception (internal inconsistency) when one is already running.
    static Session& start(DeviceRef device, AppRef app);
    // The current session, nullptr when none.
    static std::shared_ptr<Session> current();
    static bool isRunning() { return current() != nullptr; }

    const DeviceRef& device() const { return device_; }
    const AppRef& app() const { return app_; }
    // How many times this session has been launched (1 after start, +1 per relaunch).
    int launchCount() const;

    // The launch's instance of T: made once (thread-safe) by the factory
    // registered for T, else by T::create(), and kept until the session ends
    // or relaunches. A singleton made while making itself throws.
    template <class T>
    std::shared_ptr<T> singleton() {
        auto p = singletonFor(keyOf<T>(), []() -> std::shared_ptr<void> {
            if constexpr (requires { T::create(); }) {
                return std::static_pointer_cast<void>(std::shared_ptr<T>(T::create()));
            } else {
                return std::shared_ptr<void>();
            }
        });
        return std::static_pointer_cast<T>(p);
    }
    // Installs `instance` as T's singleton for this launch (a fake in tests);
    // nullptr removes the current one.
    template <class T>
    void provide(std::shared_ptr<T> instance) {
        provideFor(keyOf<T>(), std::static_pointer_cast<void>(std::move(instance)));
    }
    // Registers how T's singleton is made (for interfaces, or fakes made
    // lazily). Factories survive relaunch; nullptr removes one.
    template <class T>
    void setFactory(std::function<std::shared_ptr<T>()> factory) {
        std::function<std::shared_ptr<void>()> f;
        if (factory) f = [factory] { return std::static_pointer_cast<void>(factory()); };
        setFactoryFor(keyOf<T>(), std::move(f));
    }
    // True when T's singleton exists in this launch.
    template <class T>
    bool hasSingleton() const {
        return hasSingletonFor(keyOf<T>());
    }

    // Ends this launch and starts the next: drops the launch's pending main-queue work, delays
    // and timers, every singleton (and the notification centre's observers); keeps the App and
    // the Device, so everything on disk survives.
    void relaunch();
    // Ends the session: drops the pending work and every singleton; current() becomes nullptr.
    void end();
    // Work that must happen when any launch ends (relaunch() or end()), before its pending work
    // is dropped: e.g. writing what is still waiting to be written. Process-wide, on the thread
    // that ends the launch; handlers stay registered.
    static void addLaunchEndHandler(std::function<void()> handler);
    // Work that must be done before a launch's end returns, after its singletons are gone: e.g.
    // waiting for writes still running on other threads. Process-wide, like the above.
    static void addLaunchEndedHandler(std::function<void()> handler);

    String description() const override;

protected:
    Session() = default;

private:
    struct Slot;
    // A number per C++ type, the same for the whole process (given when the type is first asked
    // for): a singleton's slot is found by it without hashing the type's name at each use.
    static std::size_t keyFor(std::type_index type);
    template <class T>
    static std::size_t keyOf() {
        static const std::size_t key = keyFor(std::type_index(typeid(T)));
        return key;
    }
    std::shared_ptr<void> singletonFor(std::size_t key, std::shared_ptr<void> (*make)());
    void provideFor(std::size_t key, std::shared_ptr<void> instance);
    void setFactoryFor(std::size_t key, std::function<std::shared_ptr<void>()> factory);
    bool hasSingletonFor(std::size_t key) const;
    void dropSingletons();

    DeviceRef device_;
    AppRef app_;
    mutable std::mutex mutex_;
    int launchCount_ = 0;
    std::vector<std::shared_ptr<Slot>> slots_;  // by type key; null: none
    std::atomic<std::uint64_t> madeCount_{0};   // singletons stored so far, for the order of the drop
    std::vector<std::function<std::shared_ptr<void>()>> factories_;  // by type key; empty: none
};

using SessionRef = std::shared_ptr<Session>;

// The current session. Throws px::Exception (internal inconsistency) when no
// session is running.
Session& session();

}  // namespace px::system
