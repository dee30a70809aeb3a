#include <px/storage/PendingWrites.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/RunLoop.h>

#include "SessionAccess.h"
#include "WriteBehind.h"

namespace px::storage {

namespace {

// The application's notifications (posted by the UI layer above this one) after which nothing
// may be left in memory only: the app may be suspended or killed without another word.
constexpr const char* kAppDidEnterBackground = "UIApplicationDidEnterBackgroundNotification";
constexpr const char* kAppWillTerminate = "UIApplicationWillTerminateNotification";

// What observes the application's notifications.
class Observer : public Object {
public:
    Observer() = default;
};

struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<PendingWriter>> writers;  // for the end of the turn
    std::vector<std::weak_ptr<PendingWriter>> leaving;  // for the launch's end or the background
    bool turnEndAsked = false;
    // The notification centre observed for the background (each launch has its own).
    std::weak_ptr<px::dispatch::NotificationCenter> observed;
    std::shared_ptr<Object> observer = std::make_shared<Observer>();
};

Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}

void writeEveryPending(bool finishing);

bool sameWriter(const std::weak_ptr<PendingWriter>& a, const std::weak_ptr<PendingWriter>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

void observeTheAppLocked(Registry& r) {
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    if (!center || r.observed.lock() == center) return;
    r.observed = center;
    std::weak_ptr<Object> observer = r.observer;
    for (const char* name : {kAppDidEnterBackground, kAppWillTerminate})
        center->addObserver(observer, name, nullptr, [](const px::dispatch::Notification&) { writeAllPending(); });
}

// Adds `writer` to `list` once; the lock is held.
void rememberLocked(Registry& r, std::vector<std::weak_ptr<PendingWriter>>& list,
                    const std::weak_ptr<PendingWriter>& writer) {
#ifdef PX_STORAGE_HAS_SESSION
    static std::once_flag registered;
    std::call_once(registered, [] {
        // The launch's end hands every store's changes to the writers and then tears the launch
        // down while they write; it returns once they are on disk.
        px::system::Session::addLaunchEndHandler([] { writeEveryPending(true); });
        px::system::Session::addLaunchEndedHandler(detail::waitForAllWrites);
    });
#endif
    observeTheAppLocked(r);
    std::erase_if(list, [](const std::weak_ptr<PendingWriter>& w) { return w.expired(); });
    if (std::none_of(list.begin(), list.end(),
                     [&](const std::weak_ptr<PendingWriter>& w) { return sameWriter(w, writer); }))
        list.push_back(writer);
}

}  // namespace

void writeBeforeLeaving(const std::weak_ptr<PendingWriter>& writer) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    rememberLocked(r, r.leaving, writer);
}

void writeAtEndOfTurn(const std::weak_ptr<PendingWriter>& writer) {
    Registry& r = registry();
    bool ask = false;
    {
        std::lock_guard lock(r.mutex);
        rememberLocked(r, r.writers, writer);
        ask = !r.turnEndAsked;
        r.turnEndAsked = true;
    }
    if (!ask) return;
    // A launch's end may drop the asked block unrun: the ask is then forgotten with it, so the
    // next change asks again.
    struct Ask {
        bool ran = false;
        ~Ask() {
            if (ran) return;
            Registry& r = registry();
            std::lock_guard lock(r.mutex);
            r.turnEndAsked = false;
        }
    };
    auto token = std::make_shared<Ask>();
    px::dispatch::RunLoop::performAtEndOfTurn([token] {
        token->ran = true;
        writeEveryPending(false);
    });
}

namespace {
void writeEveryPending(bool finishing) {
    Registry& r = registry();
    std::vector<std::weak_ptr<PendingWriter>> writers;
    {
        std::lock_guard lock(r.mutex);
        writers.swap(r.writers);
        r.turnEndAsked = false;
        if (finishing) {
            for (auto& w : r.leaving)
                if (std::none_of(writers.begin(), writers.end(),
                                 [&](const std::weak_ptr<PendingWriter>& x) { return sameWriter(x, w); }))
                    writers.push_back(std::move(w));
            r.leaving.clear();
        }
    }
    for (auto& w : writers)
        if (auto writer = w.lock()) writer->writePending(finishing);
}
}  // namespace

void writeAllPending() {
    writeEveryPending(true);
    detail::waitForAllWrites();
}

}  // namespace px::storage
