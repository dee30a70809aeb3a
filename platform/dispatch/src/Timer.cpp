/*
 * Runs timer callbacks and delayed blocks on the main queue through the scheduler's timed entries.
 * A timer's entry calls fireFromLoop(), which runs the callback with the lock released and then
 * books the next date or ends the timer. Timer state and the table of pending performs share the
 * scheduler lock, which is not recursive, so callbacks run outside it and discarded blocks are
 * declared before the guard, to be destroyed after it unlocks. Cancelling also has to stop a block
 * already on its way: timers compare a generation number and performs look up their id.
 */
#include <px/dispatch/Timer.h>

#include <cmath>
#include <map>
#include <vector>

#include <px/dispatch/RunLoop.h>

#include "Scheduler.h"

namespace px::dispatch {

struct Timer::State {
    double interval = 0;
    bool repeats = false;
    bool hasTarget = false;
    std::weak_ptr<void> target;
    TimerBlock fn;
    double fireDate = 0;
    double tolerance = 0;
    bool valid = true;
    bool scheduled = false;
    uint64_t entry = 0;
    // Raised when the entry is replaced or invalidate() ends the timer; a block carrying an older
    // number returns without firing.
    unsigned long generation = 0;
};

namespace {
struct TimerMaker : Timer {};

}  // namespace

Timer::Timer() : s_(std::make_unique<State>()) {}
Timer::~Timer() = default;
String Timer::className() const { return "Timer"; }

TimerRef Timer::create(const Date& fireDate, double interval, bool repeats, std::weak_ptr<void> target, TimerBlock fn) {
    Scheduler::get();
    auto t = std::make_shared<TimerMaker>();
    State& s = *t->s_;
    // Must stay above zero, since fireFromLoop() divides by it.
    s.interval = interval > 0 ? interval : 0.0001;
    s.repeats = repeats;
    std::weak_ptr<void> empty;
    // owner_before() compares control blocks, so a target that has already expired still counts as
    // one, while a default-made weak_ptr does not.
    s.hasTarget = target.owner_before(empty) || empty.owner_before(target);
    s.target = std::move(target);
    s.fn = std::move(fn);
    s.fireDate = fireDate.timeIntervalSince1970();
    return t;
}

TimerRef Timer::scheduled(double interval, bool repeats, std::weak_ptr<void> target, TimerBlock fn) {
    auto t = create(Date::dateWithTimeIntervalSince1970(Clock::now() + std::max(0.0, interval)), interval, repeats,
                    std::move(target), std::move(fn));
    RunLoop::addTimer(t);
    return t;
}

TimerRef Timer::scheduled(double interval, bool repeats, TimerBlock fn) {
    return scheduled(interval, repeats, std::weak_ptr<void>(), std::move(fn));
}

void Timer::schedule() {
    Scheduler& sch = Scheduler::get();
    Block dead;
    std::lock_guard<std::mutex> lk(sch.m);
    State& s = *s_;
    if (!s.valid || s.scheduled) return;
    s.scheduled = true;
    if (s.entry) dead = sch.cancelLocked(s.entry);
    unsigned long gen = ++s.generation;
    // The block holds a strong reference, so a pending timer lives on without outside owners.
    auto self = this->self<Timer>();
    s.entry = sch.scheduleLocked(s.fireDate, sch.mainQueue, [self, gen] { self->fireFromLoop(gen); });
}

void Timer::fireFromLoop(unsigned long generation) {
    Scheduler& sch = Scheduler::get();
    TimerBlock fn;
    std::shared_ptr<void> keepTarget;
    {
        std::lock_guard<std::mutex> lk(sch.m);
        State& s = *s_;
        if (!s.valid || s.generation != generation) return;
        s.entry = 0;
        // A dead target ends the timer without a call; a live one is held by keepTarget until the
        // callback returns.
        if (s.hasTarget && !(keepTarget = s.target.lock())) {
            s.valid = false;
            fn = std::move(s.fn);  // released below, outside the lock
            s.fn = nullptr;
            return;
        }
        fn = s.fn;
    }
    if (fn) fn(self<Timer>());
    std::lock_guard<std::mutex> lk(sch.m);
    State& s = *s_;
    // A one-shot timer moved by its own callback leaves here still valid, so it fires again at the
    // new date.
    if (!s.valid || s.generation != generation) return;  // invalidated or moved by the callback
    if (!s.repeats) {
        s.valid = false;
        fn = std::move(s.fn);
        s.fn = nullptr;
        return;
    }
    double now = sch.nowLocked();
    double next = s.fireDate + s.interval;
    // Dates stay on the original grid and missed ones are skipped, not replayed: with fireDate
    // 100, interval 10 and now 135, floor(3.5) + 1 = 4 gives 140. At exactly 130 the result is
    // also 140, so next lies after now.
    if (next <= now) next = s.fireDate + s.interval * (std::floor((now - s.fireDate) / s.interval) + 1);
    s.fireDate = next;
    unsigned long gen = ++s.generation;
    auto self = this->self<Timer>();
    s.entry = sch.scheduleLocked(s.fireDate, sch.mainQueue, [self, gen] { self->fireFromLoop(gen); });
}

// Runs the callback at once on the calling thread. A repeating timer keeps its booked date; a
// one-shot timer is spent.
void Timer::fire() {
    Scheduler& sch = Scheduler::get();
    TimerBlock fn;
    Block dead;
    std::shared_ptr<void> keepTarget;
    {
        std::lock_guard<std::mutex> lk(sch.m);
        State& s = *s_;
        if (!s.valid) return;
        if (s.hasTarget && !(keepTarget = s.target.lock())) {
            s.valid = false;
            if (s.entry) dead = sch.cancelLocked(s.entry);
            s.entry = 0;
            fn = std::move(s.fn);
            s.fn = nullptr;
            return;
        }
        fn = s.fn;
    }
    if (fn) fn(self<Timer>());
    if (!s_->repeats) invalidate();
}

// Repeated calls return early. Taking fn out frees what the callback captured even if the timer
// itself is kept.
void Timer::invalidate() {
    Scheduler& sch = Scheduler::get();
    TimerBlock fn;
    Block dead;
    std::lock_guard<std::mutex> lk(sch.m);
    State& s = *s_;
    if (!s.valid) return;
    s.valid = false;
    ++s.generation;
    if (s.entry) dead = sch.cancelLocked(s.entry);
    s.entry = 0;
    fn = std::move(s.fn);
    s.fn = nullptr;
}

bool Timer::isValid() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->valid;
}

Date Timer::fireDate() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return Date::dateWithTimeIntervalSince1970(s_->fireDate);
}

void Timer::setFireDate(const Date& date) {
    Scheduler& sch = Scheduler::get();
    Block dead;
    std::lock_guard<std::mutex> lk(sch.m);
    State& s = *s_;
    s.fireDate = date.timeIntervalSince1970();
    if (!s.valid || !s.scheduled) return;
    if (s.entry) dead = sch.cancelLocked(s.entry);
    unsigned long gen = ++s.generation;
    auto self = this->self<Timer>();
    s.entry = sch.scheduleLocked(s.fireDate, sch.mainQueue, [self, gen] { self->fireFromLoop(gen); });
}

double Timer::timeInterval() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->repeats ? s_->interval : 0;
}

double Timer::tolerance() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->tolerance;
}

void Timer::setTolerance(double t) {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    s_->tolerance = t;
}

// Delayed performs.
namespace {
struct Perform {
    std::weak_ptr<void> target;
    String key;
    uint64_t entry = 0;
};
struct Performs {
    std::map<uint64_t, Perform> pending;
    uint64_t next = 1;
};
Performs& performs() {
    static Performs* p = new Performs();  // lives as long as the scheduler
    return *p;
}
// Works for expired pointers as well, which lock() could not tell apart. Two empty pointers also
// match.
bool sameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

// Runs fn on the main queue if target is still alive when the delay ends; an empty target
// therefore never runs it. A negative delay counts as zero.
void performAfterDelay(const std::weak_ptr<void>& target, double seconds, Block fn, const String& key) {
    if (!fn) return;
    Scheduler& sch = Scheduler::get();
    std::lock_guard<std::mutex> lk(sch.m);
    Performs& ps = performs();
    uint64_t id = ps.next++;
    Perform& p = ps.pending[id];
    p.target = target;
    p.key = key;
    p.entry =
        sch.scheduleLocked(sch.nowLocked() + std::max(0.0, seconds), sch.mainQueue, [id, target, fn = std::move(fn)] {
            {
                std::lock_guard<std::mutex> g(Scheduler::mutex());
                // Erasing claims the request under the lock; whichever of this block and a cancel
                // erases it first wins.
                if (!performs().pending.erase(id)) return;  // cancelled
            }
            if (auto keep = target.lock()) fn();
        });
}

void cancelPreviousPerformRequests(const std::weak_ptr<void>& target) {
    Scheduler& sch = Scheduler::get();
    // Holds the cancelled blocks until the lock is released, since destroying a capture may run
    // code that needs the same lock.
    std::vector<Block> dead;
    std::lock_guard<std::mutex> lk(sch.m);
    auto& pending = performs().pending;
    for (auto it = pending.begin(); it != pending.end();) {
        if (sameOwner(it->second.target, target)) {
            dead.push_back(sch.cancelLocked(it->second.entry));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
}

void cancelPreviousPerformRequests(const std::weak_ptr<void>& target, const String& key) {
    Scheduler& sch = Scheduler::get();
    std::vector<Block> dead;
    std::lock_guard<std::mutex> lk(sch.m);
    auto& pending = performs().pending;
    for (auto it = pending.begin(); it != pending.end();) {
        if (sameOwner(it->second.target, target) && it->second.key == key) {
            dead.push_back(sch.cancelLocked(it->second.entry));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace px::dispatch
