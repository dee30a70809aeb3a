#pragma once
#include <functional>
#include <memory>

#include <px/dispatch/Clock.h>

namespace px::dispatch {

class Timer;

// The main run loop. Only the main thread pumps it; main-queue work, timers
// and main-queue delays run only while it does.
//
// Under the mock clock, time advances only inside a pump, when no main-queue
// work is pending and no background work is in flight (tasks running or
// queued on serial and concurrent queues, running operations; a task blocked
// in a dispatch wait does not count): the clock then jumps to the earliest
// due timer, delay or timed-wait deadline, never past the pump's own deadline.
class RunLoop {
public:
    // Pumps until pred() holds (true) or timeout seconds pass on the clock in
    // use (false). Under the mock clock a real-time safety bound also applies,
    // so a broken test cannot hang; at the timeout the mock clock stands at
    // the deadline.
    static bool runUntil(const std::function<bool()>& pred, double timeoutSeconds);
    // Pumps for the given seconds (under the mock clock: exactly that much mock
    // time passes, firing everything due on the way in order).
    static void runFor(double seconds);
    // Runs the main-queue work that is runnable now and the end of the turn, without moving
    // the clock. Answers how many tasks ran (end-of-turn blocks included).
    static int drain();
    // Main thread: runs main-queue work until no background work is in flight (queues,
    // operations, HTTP calls) or `realSeconds` of real time pass; true when everything settled.
    // For the end of a launch, so nothing still runs when the session's objects go away.
    static bool settleBackgroundWork(double realSeconds);
    // Drops the main-queue work not yet run and every delay and timer not yet due, on any
    // queue: the end of a launch takes its pending work with it, so nothing of one launch runs
    // in the next. The dropped blocks are released outside the scheduler's lock. Answers how
    // many were dropped.
    static int discardPendingWork();
    // Runs `block` once on the main thread at the end of the current turn of the main run loop:
    // when a pump has run out of runnable main-queue work, before it waits or moves the mock
    // clock (drain() runs it too), as the run loop's before-waiting observers do. Work the block
    // queues belongs to the next turn. Any thread may ask; a launch's end drops what is not run.
    static void performAtEndOfTurn(std::function<void()> block);
    // Schedules a timer on the main run loop (Timer::scheduled does this).
    static void addTimer(const std::shared_ptr<Timer>& timer);
    // Real seconds after which a mock-clock pump or timed wait gives up.
    static void setRealTimeSafetyBound(double seconds);
    static double realTimeSafetyBound();
};

// Shorthands.
inline bool runUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    return RunLoop::runUntil(pred, timeoutSeconds);
}
inline void runFor(double seconds) { RunLoop::runFor(seconds); }
inline int drain() { return RunLoop::drain(); }

}  // namespace px::dispatch
