/*
 * Pumps the main queue from the main thread and, under the mock clock, moves time forward when
 * nothing else can happen. A turn runs main tasks until none are left, then the end-of-turn
 * blocks; if there were any, the turn starts over. Tasks and predicates run with the scheduler
 * mutex released, so they may post more work.
 */
#include <px/dispatch/RunLoop.h>

#include <chrono>
#include <cmath>

#include <px/base/Log.h>
#include <px/dispatch/Timer.h>

#include "Scheduler.h"

namespace px::dispatch {

namespace {
constexpr auto kSlice = std::chrono::milliseconds(10);

// Runs one main-queue task if there is one.
bool runOne(Scheduler& s) {
    Block task;
    {
        std::lock_guard<std::mutex> lk(s.m);
        if (s.mainTasks.empty()) return false;
        // Taken off the queue before it runs, so a task that pumps the run loop itself goes on
        // with the next one.
        task = std::move(s.mainTasks.front());
        s.mainTasks.pop_front();
    }
    task();
    return true;
}

// Runs the blocks asked for the end of this turn (the main queue has run dry); answers how many.
int runEndOfTurn(Scheduler& s) {
    std::deque<Block> blocks;
    {
        std::lock_guard<std::mutex> lk(s.m);
        if (s.endOfTurn.empty()) return 0;
        // The swap leaves blocks added by these ones for another round.
        blocks.swap(s.endOfTurn);
    }
    for (auto& b : blocks) b();
    return int(blocks.size());
}
}  // namespace

// Returns true as soon as pred holds and otherwise its last answer at the deadline. An empty pred
// counts as false.
bool RunLoop::runUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    Scheduler& s = Scheduler::get();
    auto check = [&] { return pred && pred(); };
    if (!isMainThread()) {
        // Only the main thread pumps; elsewhere this just waits for pred.
        auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration<double>(std::min(timeoutSeconds, s.safetyBound.load()));
        while (!check()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            std::unique_lock<std::mutex> lk(s.m);
            // Sleeps at most one slice, since pred may change without anyone notifying cv.
            s.cv.wait_for(lk, kSlice);
        }
        return true;
    }
    double deadline = Clock::now() + std::max(0.0, timeoutSeconds);
    auto realStart = std::chrono::steady_clock::now();
    for (;;) {
        while (runOne(s)) {
            // Checked after each task, so the loop stops right behind the one that satisfied pred
            // and leaves the rest queued.
            if (check()) return true;
        }
        if (check()) return true;
        if (runEndOfTurn(s) > 0) continue;
        std::unique_lock<std::mutex> lk(s.m);
        // A pool thread may have posted since the queue was seen empty; this look is under the
        // lock that the waits below release.
        if (!s.mainTasks.empty()) continue;
        if (s.mock.load()) {
            // Measured in real time, because mock time stands still while background work keeps
            // running and could hold this loop forever.
            if (std::chrono::steady_clock::now() - realStart > std::chrono::duration<double>(s.safetyBound.load())) {
                lk.unlock();
                px::log::warning("dispatch: runUntil passed the real-time safety bound under the mock clock");
                return check();
            }
            if (s.quiescentLocked()) {
                double next = s.nextEventLocked();
                // Jumps straight to the next event. With a deadline of 10 and one timer at 3, the
                // clock goes to 3, the timer's block is released and runs, and then the clock goes
                // to 10 and the loop ends.
                if (next != kForever && next <= deadline) {
                    s.setMockLocked(next);
                    continue;
                }
                // Nothing more happens before the deadline.
                if (std::isfinite(deadline)) s.setMockLocked(deadline);
                if (!s.mainTasks.empty()) continue;
                lk.unlock();
                return check();
            }
            s.cv.wait_for(lk, kSlice);
        } else {
            double left = deadline - px::clock::systemNow();
            if (left <= 0) {
                lk.unlock();
                return check();
            }
            s.cv.wait_for(lk, std::chrono::duration<double>(std::min(left, 0.01)));
        }
    }
}

void RunLoop::runFor(double seconds) {
    // The predicate is never true, so the full time passes, on whichever clock is in use.
    runUntil([] { return false; }, seconds);
}

// Runs what is ready without waiting or moving the clock, and returns how many blocks ran. Off the
// main thread it does nothing.
int RunLoop::drain() {
    Scheduler& s = Scheduler::get();
    if (!isMainThread()) return 0;
    int n = 0;
    for (;;) {
        while (runOne(s)) ++n;
        const int ended = runEndOfTurn(s);
        if (ended == 0) return n;
        n += ended;
    }
}

bool RunLoop::settleBackgroundWork(double realSeconds) {
    Scheduler& s = Scheduler::get();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (;;) {
        drain();
        {
            std::unique_lock<std::mutex> lk(s.m);
            // Pool work blocked in a wait cannot proceed by itself and does not count: 3 in flight
            // with 3 blocked is settled. The test comes before the deadline, so even a zero time
            // gives one try.
            if (s.inflight - s.blocked <= 0 && s.mainTasks.empty()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            s.cv.wait_for(lk, std::chrono::milliseconds(2));
        }
    }
}

// Drops main tasks, end-of-turn blocks and delayed entries without running them and returns their
// number. Work already handed to the pool or to a serial queue is left alone.
int RunLoop::discardPendingWork() {
    Scheduler& s = Scheduler::get();
    int n = 0;
    for (;;) {
        std::deque<Block> tasks;
        std::map<std::pair<double, uint64_t>, Scheduler::Entry> entries;
        {
            std::lock_guard<std::mutex> lk(s.m);
            tasks.swap(s.mainTasks);
            for (auto& b : s.endOfTurn) tasks.push_back(std::move(b));
            s.endOfTurn.clear();
            entries.swap(s.entries);
            // entryDue mirrors entries by id, so both must be emptied together.
            s.entryDue.clear();
            s.cv.notify_all();
            s.timerCv.notify_all();
        }
        if (tasks.empty() && entries.empty()) return n;
        n += static_cast<int>(tasks.size() + entries.size());
        // Released here: a destructor may schedule more, which the next round drops.
    }
}

void RunLoop::performAtEndOfTurn(std::function<void()> block) {
    if (!block) return;
    Scheduler& s = Scheduler::get();
    std::lock_guard<std::mutex> lk(s.m);
    s.endOfTurn.push_back(std::move(block));
    // Wakes a sleeping runUntil(), which then comes round to these blocks.
    s.cv.notify_all();
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->schedule();
}

void RunLoop::setRealTimeSafetyBound(double seconds) { Scheduler::get().safetyBound.store(seconds); }

double RunLoop::realTimeSafetyBound() { return Scheduler::get().safetyBound.load(); }

}  // namespace px::dispatch
