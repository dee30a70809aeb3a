/*
 * Decides when and on which thread blocks run: a growing pool for serial and concurrent queues, a
 * task list for the main thread, and a time-ordered map for delayed blocks. One mutex guards the
 * shared state, and user blocks run outside it. Blocking waits go through waitLocked(), which
 * tells the scheduler how much pool work is stuck. Under the mock clock this shows when time may
 * jump to the next event; with the real clock a timer thread releases what is due.
 */
#include "Scheduler.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <px/base/Date.h>
#include <px/base/Log.h>

namespace px::dispatch {

// The queue whose block this thread is running, or null. It is put back after each block, so
// nested runs unwind properly.
thread_local Queue* tlCurrent = nullptr;
// True while this thread runs a pool item. Its waits then count in blocked, to be set against
// inflight.
thread_local bool tlTracked = false;

namespace {
// Beyond this many threads, items wait for a thread to come free.
constexpr int kMaxPoolThreads = 512;
constexpr auto kPoolIdleExit = std::chrono::seconds(10);
constexpr auto kSlice = std::chrono::milliseconds(20);
}  // namespace

void WaitList::remove(Waiter* w) { list.erase(std::remove(list.begin(), list.end(), w), list.end()); }

Scheduler& Scheduler::get() {
    // Never destroyed: pool threads may outlive static destruction.
    static Scheduler* s = new Scheduler();
    return *s;
}

namespace {
struct QueueMaker : Queue {
    QueueMaker(Kind k, String l) : Queue(k, std::move(l)) {}
};
}  // namespace

Scheduler::Scheduler() : mainThread(std::this_thread::get_id()) {
    mainQueue = std::make_shared<QueueMaker>(Queue::Kind::Main, String("main"));
    const char* names[4] = {"global.high", "global.default", "global.low", "global.background"};
    for (int i = 0; i < 4; ++i) globals[i] = std::make_shared<QueueMaker>(Queue::Kind::Concurrent, String(names[i]));
    px::clock::setSource([] { return Clock::now(); });
}

double Scheduler::nowLocked() const { return mock.load() ? mockNow.load() : px::clock::systemNow(); }

void Scheduler::setMockLocked(double t) {
    // Mock time does not go back: setting 3 when it is at 5 leaves 5. Whatever is due is still
    // released.
    if (t > mockNow.load()) mockNow.store(t);
    double now = mockNow.load();
    // Timed waits that are due now end, counted at once.
    while (!deadlines.empty() && deadlines.begin()->first <= now) {
        Waiter* w = deadlines.begin()->second;
        deadlines.erase(deadlines.begin());
        w->expired = true;
        if (w->counted) --blocked;
    }
    releaseDueLocked();
    cv.notify_all();
}

void Scheduler::submitLocked(const QueueRef& q, Block fn) {
    switch (q->kind()) {
    case Queue::Kind::Main:
        mainTasks.push_back(std::move(fn));
        cv.notify_all();
        break;
    case Queue::Kind::Concurrent:
        // The captured q keeps the queue alive until its block has run.
        poolSubmitLocked([q, fn = std::move(fn)] {
            Queue* prev = tlCurrent;
            tlCurrent = q.get();
            fn();
            tlCurrent = prev;
        });
        break;
    case Queue::Kind::Serial: {
        Queue::State& st = *q->state_;
        st.tasks.push_back(std::move(fn));
        // One pool item at a time drains a serial queue, which keeps its blocks in order and
        // apart. Three quick submissions make one pool item that runs all three.
        if (!st.draining) {
            st.draining = true;
            poolSubmitLocked([this, q] {
                Queue::State& st = *q->state_;
                std::unique_lock<std::mutex> lk(m);
                while (!st.tasks.empty()) {
                    Block task = std::move(st.tasks.front());
                    st.tasks.pop_front();
                    lk.unlock();
                    Queue* prev = tlCurrent;
                    tlCurrent = q.get();
                    task();
                    task = nullptr;  // release captures outside the lock
                    tlCurrent = prev;
                    lk.lock();
                }
                // Cleared under the same lock that saw the list empty. A later submission
                // therefore starts a new drain, and an earlier one was still seen by the loop.
                st.draining = false;
            });
        }
        break;
    }
    }
}

void Scheduler::poolSubmitLocked(Block item) {
    // Counted from submission on, so an item waiting for a thread already keeps background work
    // from looking settled.
    ++inflight;
    poolItems.push_back([this, item = std::move(item)]() mutable {
        tlTracked = true;
        item();
        // Captures go before inflight drops, so their destructors still count as running work.
        item = nullptr;
        tlTracked = false;
        std::lock_guard<std::mutex> lk(m);
        --inflight;
        cv.notify_all();
    });
    // Every pending item gets a thread: idle ones first, new ones beyond them.
    if (poolIdle > 0) poolCv.notify_one();
    // One idle thread and two pending items give 2 > 1, so a second thread is started. Counting
    // only idle threads would leave an item stuck behind one that blocks.
    if (static_cast<int>(poolItems.size()) > poolIdle && poolThreads < kMaxPoolThreads) {
        ++poolThreads;
        std::thread([this] { poolWorker(); }).detach();
    }
}

void Scheduler::poolWorker() {
    std::unique_lock<std::mutex> lk(m);
    for (;;) {
        if (poolItems.empty()) {
            ++poolIdle;
            // The predicate guards against spurious wakes and against an item already taken by
            // another worker. A false result means the idle time ran out with nothing to do.
            bool got = poolCv.wait_for(lk, kPoolIdleExit, [this] { return !poolItems.empty(); });
            --poolIdle;
            if (!got) break;
        }
        Block item = std::move(poolItems.front());
        poolItems.pop_front();
        lk.unlock();
        item();
        item = nullptr;
        lk.lock();
    }
    --poolThreads;
}

uint64_t Scheduler::scheduleLocked(double due, const QueueRef& q, Block fn) {
    uint64_t id = nextSeq++;
    // The id in the key makes it unique and keeps blocks with the same due time in the order they
    // were scheduled.
    entries.emplace(std::make_pair(due, id), Entry{q, std::move(fn)});
    entryDue[id] = due;
    if (due <= nowLocked()) {
        releaseDueLocked();
    } else if (!mock.load()) {
        ensureTimerThreadLocked();
        // The new entry may be due before the one the timer thread is sleeping towards.
        timerCv.notify_all();
    }
    cv.notify_all();  // a new event for a mock-clock pump
    return id;
}

// Hands the block back instead of destroying it, so the caller can let it go after unlocking. An
// id that is unknown, or whose block was already released to its queue, gives an empty block.
Block Scheduler::cancelLocked(uint64_t id) {
    auto it = entryDue.find(id);
    if (it == entryDue.end()) return nullptr;
    auto node = entries.extract(std::make_pair(it->second, id));
    entryDue.erase(it);
    return node ? std::move(node.mapped().fn) : Block();
}

void Scheduler::ensureTimerThreadLocked() {
    if (timerThreadStarted) return;
    timerThreadStarted = true;
    std::thread([this] { timerThread(); }).detach();
}

void Scheduler::releaseDueLocked() {
    double now = nowLocked();
    while (!entries.empty() && entries.begin()->first.first <= now) {
        auto node = entries.extract(entries.begin());
        // Forgotten in both maps before it is submitted, so a late cancel finds nothing.
        entryDue.erase(node.key().second);
        submitLocked(node.mapped().queue, std::move(node.mapped().fn));
    }
}

void Scheduler::timerThread() {
    std::unique_lock<std::mutex> lk(m);
    for (;;) {
        if (mock.load() || entries.empty()) {
            // No time limit here: a new entry under the real clock ends the sleep through timerCv.
            timerCv.wait(lk);
            continue;
        }
        double wait = entries.begin()->first.first - px::clock::systemNow();
        if (wait <= 0) {
            releaseDueLocked();
            continue;
        }
        // The sleep is recomputed on each wake, so the cap of an hour only costs an extra look.
        timerCv.wait_for(lk, std::chrono::duration<double>(std::min(wait, 3600.0)));
    }
}

double Scheduler::nextEventLocked() const {
    double next = kForever;
    if (!entries.empty()) next = entries.begin()->first.first;
    if (!deadlines.empty()) next = std::min(next, deadlines.begin()->first);
    return next;
}

// Marks a waiter as woken once; repeated calls and expired waiters change nothing. blocked drops
// here and not when the thread resumes, so its work counts as active from this moment. Callers
// take the waiter off its list themselves.
void Scheduler::wakeLocked(Waiter* w) {
    if (w->woken || w->expired) return;
    w->woken = true;
    if (w->counted) --blocked;
    if (std::isfinite(w->deadline)) deadlines.erase(std::make_pair(w->deadline, w));
    cv.notify_all();
}

bool Scheduler::wakeOneLocked(WaitList& wl) {
    for (auto it = wl.list.begin(); it != wl.list.end(); ++it) {
        Waiter* w = *it;
        // An expired waiter stays listed until its thread removes it. Spending the wake on it
        // would lose the signal for the next one.
        if (!w->expired && !w->woken) {
            wl.list.erase(it);
            wakeLocked(w);
            return true;
        }
    }
    return false;
}

void Scheduler::wakeAllLocked(WaitList& wl) {
    auto list = std::move(wl.list);
    wl.list.clear();
    for (Waiter* w : list) wakeLocked(w);
}

// Returns true if woken and false on timeout. The lock must be held on entry and is held again on
// return, but is released while sleeping. The waiter lives on this stack, so it must be out of the
// list and of deadlines before returning.
bool Scheduler::waitLocked(std::unique_lock<std::mutex>& lk, WaitList& wl, double timeoutSeconds) {
    Waiter w;
    w.counted = tlTracked;
    w.deadline = timeoutSeconds == kForever ? kForever : nowLocked() + std::max(0.0, timeoutSeconds);
    bool onMain = std::this_thread::get_id() == mainThread;
    auto realStart = std::chrono::steady_clock::now();
    wl.list.push_back(&w);
    if (w.counted) ++blocked;
    if (std::isfinite(w.deadline)) deadlines.emplace(w.deadline, &w);
    cv.notify_all();

    while (!w.woken && !w.expired) {
        // A zero timeout ends here without sleeping.
        if (nowLocked() >= w.deadline) break;
        if (mock.load()) {
            // Only the main thread moves mock time from here. Waiting from 10 with a timeout of 5
            // and a timer due at 12, it jumps to 12 and, if that wakes nobody, to 15, where its
            // own wait expires.
            if (onMain && quiescentLocked()) {
                double next = nextEventLocked();
                if (next != kForever) {
                    setMockLocked(next);
                    continue;
                }
            }
            if (std::isfinite(w.deadline) &&
                std::chrono::steady_clock::now() - realStart > std::chrono::duration<double>(safetyBound.load())) {
                lk.unlock();  // a log sink may use dispatch
                px::log::warning("dispatch: a timed wait passed the real-time safety bound under the mock clock");
                lk.lock();
                break;
            }
            cv.wait_for(lk, kSlice);
        } else {
            double left = w.deadline - px::clock::systemNow();
            if (left <= 0) break;
            // cv is shared by many kinds of event, so a return from it proves nothing and the loop
            // tests the flags again.
            cv.wait_for(lk, std::chrono::duration<double>(std::min(left, 0.05)));
        }
    }
    // Tested after the loop because a wake may arrive while the lock was released for the warning.
    // The waker has already cleared the list, the count and the deadline.
    if (w.woken) return true;
    // Timed out (or the clock expired us): leave the list and the counts.
    wl.remove(&w);
    // setMockLocked() did this bookkeeping for an expired waiter; repeating it would lower blocked
    // twice.
    if (!w.expired) {
        if (w.counted) --blocked;
        if (std::isfinite(w.deadline)) deadlines.erase(std::make_pair(w.deadline, &w));
    }
    cv.notify_all();
    return false;
}

}  // namespace px::dispatch
