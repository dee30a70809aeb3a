#pragma once
// The machinery behind every queue, delay, timer and wait: one lock, one
// clock, the main queue, an elastic thread pool and the timed entries.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <px/dispatch/Clock.h>
#include <px/dispatch/Queue.h>

namespace px::dispatch {

// A thread blocked in a dispatch wait. Wakers and the clock mark it under the
// scheduler lock, so the in-flight count is right the moment it changes.
struct Waiter {
    double deadline = kForever;  // on the clock in use
    bool counted = false;        // the thread was running tracked background work
    bool woken = false;
    bool expired = false;
};

// Threads waiting on one primitive.
struct WaitList {
    std::vector<Waiter*> list;
    void remove(Waiter* w);
};

struct Queue::State {
    std::deque<Block> tasks;  // serial queues only
    bool draining = false;
};

struct Scheduler {
    static Scheduler& get();
    static std::mutex& mutex() { return get().m; }

    std::mutex m;
    std::condition_variable cv;       // main pump and waiters
    std::condition_variable poolCv;   // pool workers
    std::condition_variable timerCv;  // real-time timer thread

    std::atomic<std::thread::id> mainThread;
    std::atomic<bool> mock{false};
    std::atomic<double> mockNow{0};
    std::atomic<double> safetyBound{30.0};

    // Main queue.
    std::deque<Block> mainTasks;
    // Blocks for the end of the current turn of the main run loop.
    std::deque<Block> endOfTurn;
    // Background work in flight (serial queues draining, concurrent tasks,
    // running operations) and how many of those are blocked in a dispatch wait.
    long inflight = 0;
    long blocked = 0;
    std::set<std::pair<double, Waiter*>> deadlines;  // finite-deadline waiters

    // Elastic pool.
    std::deque<Block> poolItems;
    int poolThreads = 0;
    int poolIdle = 0;

    // Timed entries, by (due, sequence).
    struct Entry {
        QueueRef queue;
        Block fn;
    };
    std::map<std::pair<double, uint64_t>, Entry> entries;
    std::map<uint64_t, double> entryDue;
    uint64_t nextSeq = 1;
    bool timerThreadStarted = false;

    QueueRef mainQueue;
    QueueRef globals[4];

    Scheduler();

    double nowLocked() const;
    void setMockLocked(double t);

    // All of these need the lock held.
    void submitLocked(const QueueRef& q, Block fn);  // async
    void poolSubmitLocked(Block item);               // runs tracked on a pool thread
    uint64_t scheduleLocked(double due, const QueueRef& q, Block fn);
    // Answers the cancelled entry's block, for the caller to drop after unlocking.
    Block cancelLocked(uint64_t id);
    void releaseDueLocked();
    void ensureTimerThreadLocked();
    void wakeLocked(Waiter* w);
    void wakeAllLocked(WaitList& wl);
    bool quiescentLocked() const { return inflight - blocked <= 0; }
    double nextEventLocked() const;  // earliest timer due or waiter deadline, kForever if none

    // Joins wl and blocks until woken (true) or the timeout passes on the
    // clock in use (false). The lock is held on entry and exit. The main
    // thread under the mock clock moves the clock itself while it waits and
    // nothing else can run.
    bool waitLocked(std::unique_lock<std::mutex>& lk, WaitList& wl, double timeoutSeconds);
    bool wakeOneLocked(WaitList& wl);  // false when nobody was waiting

    void poolWorker();
    void timerThread();
};

// Thread-local: the queue running the current task, and whether the thread
// runs tracked background work.
extern thread_local Queue* tlCurrent;
extern thread_local bool tlTracked;

}  // namespace px::dispatch
