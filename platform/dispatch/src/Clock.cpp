#include <px/dispatch/Clock.h>

#include <px/base/Date.h>

#include "Scheduler.h"

namespace px::dispatch {

void Clock::useMock(double startSeconds1970) {
    Scheduler& s = Scheduler::get();
    std::lock_guard<std::mutex> lk(s.m);
    s.mockNow.store(startSeconds1970);
    s.mock.store(true);
    s.releaseDueLocked();
    s.timerCv.notify_all();
    s.cv.notify_all();
}

void Clock::useReal() {
    Scheduler& s = Scheduler::get();
    std::lock_guard<std::mutex> lk(s.m);
    s.mock.store(false);
    if (!s.entries.empty()) s.ensureTimerThreadLocked();
    s.releaseDueLocked();
    s.timerCv.notify_all();
    s.cv.notify_all();
}

bool Clock::isMock() { return Scheduler::get().mock.load(); }

double Clock::now() {
    Scheduler& s = Scheduler::get();
    return s.mock.load() ? s.mockNow.load() : px::clock::systemNow();
}

void Clock::advance(double seconds) {
    Scheduler& s = Scheduler::get();
    std::lock_guard<std::mutex> lk(s.m);
    if (!s.mock.load() || !(seconds > 0)) return;
    s.setMockLocked(s.mockNow.load() + seconds);
}

}  // namespace px::dispatch
