/*
 * Gives callers the main, global, serial and concurrent queues and the ways to run a block on
 * them: async, sync and after. Queues hold little themselves; blocks go to Scheduler, which picks
 * the thread and sets tlCurrent while a pool block runs. The main-thread test and its optional
 * enforcement live here too.
 */
#include <cstdio>
#include <cstdlib>
#include <px/dispatch/Queue.h>

#include "Scheduler.h"

namespace px::dispatch {

namespace {
struct QueueMaker : Queue {
    QueueMaker(Kind k, String l) : Queue(k, std::move(l)) {}
};
}  // namespace

Queue::Queue(Kind kind, String label) : kind_(kind), label_(std::move(label)), state_(std::make_unique<State>()) {}
Queue::~Queue() = default;

String Queue::className() const { return "DispatchQueue"; }

QueueRef Queue::main() { return Scheduler::get().mainQueue; }

// The priority's numeric value is the index into Scheduler's four global queues, so the two orders
// must agree.
QueueRef Queue::global(Priority priority) { return Scheduler::get().globals[static_cast<int>(priority)]; }

QueueRef Queue::createSerial(const String& label) {
    Scheduler::get();
    return std::make_shared<QueueMaker>(Kind::Serial, label);
}

QueueRef Queue::createConcurrent(const String& label) {
    Scheduler::get();
    return std::make_shared<QueueMaker>(Kind::Concurrent, label);
}

// Null on a thread that is neither the main one nor running a queue's block.
QueueRef Queue::current() {
    if (tlCurrent) return tlCurrent->self<Queue>();
    if (isMainThread()) return main();
    return nullptr;
}

String Queue::currentLabel() {
    QueueRef q = current();
    return q ? q->label() : String::empty();
}

void Queue::async(Block fn) {
    if (!fn) return;
    Scheduler& s = Scheduler::get();
    std::lock_guard<std::mutex> lk(s.m);
    s.submitLocked(self<Queue>(), std::move(fn));
}

void Queue::sync(Block fn) {
    if (!fn) return;
    Scheduler& s = Scheduler::get();
    bool inline_ = false;
    // Runs the block directly where waiting would deadlock, on the main thread for main or inside
    // the same serial queue, and also for concurrent queues, which have no order to keep.
    switch (kind_) {
    case Kind::Main:
        inline_ = isMainThread();
        break;
    case Kind::Serial:
        inline_ = tlCurrent == this;
        break;
    case Kind::Concurrent:
        inline_ = true;
        break;
    }
    if (inline_) {
        Queue* prev = tlCurrent;
        if (!isMain()) tlCurrent = this;
        fn();
        tlCurrent = prev;
        return;
    }
    WaitList done;
    std::unique_lock<std::mutex> lk(s.m);
    // Capturing locals by reference works because the wait below has no timeout and ends only
    // after the block has run. The lock is held from submission until the waiter is listed, so the
    // wake cannot come too early.
    s.submitLocked(self<Queue>(), [&s, &done, &fn] {
        fn();
        std::lock_guard<std::mutex> g(s.m);
        s.wakeAllLocked(done);
    });
    s.waitLocked(lk, done, kForever);
}

void Queue::after(double seconds, Block fn) {
    if (!fn) return;
    Scheduler& s = Scheduler::get();
    std::lock_guard<std::mutex> lk(s.m);
    // A negative delay counts as zero and is submitted at once. Under the mock clock, 2 seconds
    // asked at time 5 fall due when that clock reaches 7.
    s.scheduleLocked(s.nowLocked() + std::max(0.0, seconds), self<Queue>(), std::move(fn));
}

bool isMainThread() { return std::this_thread::get_id() == Scheduler::get().mainThread; }

// Replaces the thread recorded when Scheduler was created.
void setMainThread() { Scheduler::get().mainThread.store(std::this_thread::get_id()); }

bool mainThreadChecksEnabled() {
#ifdef QXW_MAIN_THREAD_CHECKS
    return true;
#else
    return false;
#endif
}

void requireMainThread(const char* what) {
    if (!mainThreadChecksEnabled() || isMainThread()) return;
    std::fprintf(stderr, "%s must run on the main thread; it was called from another thread\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace px::dispatch
