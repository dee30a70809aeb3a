/*
 * A counting semaphore kept under the scheduler lock: signal() passes its unit to a blocked thread
 * or else stores it, and wait() takes a stored unit or blocks on the list.
 */
#include <px/dispatch/Semaphore.h>

#include "Scheduler.h"

namespace px::dispatch {

struct Semaphore::State {
    long value = 0;
    WaitList waiters;
};

namespace {
struct SemaphoreMaker : Semaphore {
    explicit SemaphoreMaker(long v) : Semaphore(v) {}
};
}  // namespace

Semaphore::Semaphore(long value) : s_(std::make_unique<State>()) { s_->value = value; }
Semaphore::~Semaphore() = default;
String Semaphore::className() const { return "DispatchSemaphore"; }

SemaphoreRef Semaphore::create(long value) {
    Scheduler::get();
    return std::make_shared<SemaphoreMaker>(value < 0 ? 0 : value);
}

bool Semaphore::signal() {
    Scheduler& sch = Scheduler::get();
    std::lock_guard<std::mutex> lk(sch.m);
    // Hand the unit straight to the longest waiter, if any.
    if (sch.wakeOneLocked(s_->waiters)) return true;
    ++s_->value;
    return false;
}

bool Semaphore::wait(double timeoutSeconds) {
    Scheduler& sch = Scheduler::get();
    std::unique_lock<std::mutex> lk(sch.m);
    if (s_->value > 0) {
        --s_->value;
        return true;
    }
    // A woken waiter takes nothing from value, because signal() returned before raising it;
    // decrementing here would spend the unit twice.
    return sch.waitLocked(lk, s_->waiters, timeoutSeconds);
}

}  // namespace px::dispatch
