/*
 * Hands blocks to the pool, counts outside work as in flight and puts threads to sleep on the
 * scheduler's clock.
 */
#include <px/dispatch/Thread.h>

#include "Scheduler.h"

namespace px::dispatch {

void detachNewThread(Block fn) {
    if (!fn) return;
    Scheduler& s = Scheduler::get();
    std::lock_guard<std::mutex> lk(s.m);
    s.poolSubmitLocked(std::move(fn));
}

std::shared_ptr<void> markInFlight() {
    Scheduler& s = Scheduler::get();
    {
        std::lock_guard<std::mutex> lk(s.m);
        ++s.inflight;
    }
    // The count drops when the last copy of the token goes. The deleter takes the scheduler lock,
    // so release that copy without holding it.
    return std::shared_ptr<void>(new char(0), [](void* p) {
        delete static_cast<char*>(p);
        Scheduler& s = Scheduler::get();
        std::lock_guard<std::mutex> lk(s.m);
        --s.inflight;
        s.cv.notify_all();
    });
}

void sleepForTimeInterval(double seconds) {
    // Negated so that NaN returns too.
    if (!(seconds > 0)) return;
    Scheduler& s = Scheduler::get();
    WaitList nobody;  // nothing wakes a sleeper but the clock
    std::unique_lock<std::mutex> lk(s.m);
    s.waitLocked(lk, nobody, seconds);
}

void sleepUntilDate(const Date& date) { sleepForTimeInterval(date.timeIntervalSinceNow()); }

}  // namespace px::dispatch
