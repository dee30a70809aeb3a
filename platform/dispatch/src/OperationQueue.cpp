/*
 * Runs operations on queues that honour dependencies, priorities and a limit on how many run at
 * once, on top of Scheduler's thread pool and main queue. An added operation sits in its queue's
 * list until a pump finds it ready and there is room; the pump then hands Scheduler a block that
 * runs it, finishes it and pumps again. The one scheduler mutex guards operation and queue state,
 * and functions ending in Locked expect it to be held. User code, meaning main() and completion
 * blocks, runs with the mutex released, so it may call back in here.
 */
#include <px/dispatch/OperationQueue.h>

#include <algorithm>
#include <thread>

#include <px/base/Log.h>

#include "Scheduler.h"

namespace px::dispatch {

struct OperationQueue::State {
    std::vector<OperationRef> ops;  // added, not yet finished, in the order added
    long width = kDefaultMaxConcurrentOperationCount;
    // Counts operations that were started and have not left the queue yet, including those still
    // waiting for a thread and those running their completion block.
    long running = 0;
    bool onMain = false;
    String name;
    WaitList allDone;
    // Holds the queue's state while it has operations, so they run (and are
    // never destroyed under the lock) even when the queue object is dropped.
    std::shared_ptr<OperationQueue::State> keepAlive;
};

struct Operation::State {
    bool cancelled = false;
    // Set when a pump or a direct start() claims the operation, before main() runs, so that nobody
    // claims it a second time.
    bool started = false;
    bool executing = false;
    bool finished = false;
    // Stays set after the operation has left its queue, so an operation can be added once, to one
    // queue.
    bool enqueued = false;
    Block completion;
    std::vector<OperationRef> deps;
    OperationQueuePriority priority = OperationQueuePriority::Normal;
    String name;
    WaitList finishWaiters;
};

using QueueStateRef = std::shared_ptr<OperationQueue::State>;

struct OperationRunner {
    // Weak references let a dropped queue go; pumpAllLocked() sweeps out the expired ones.
    static std::vector<std::weak_ptr<OperationQueue::State>>& registry() {
        static auto* r = new std::vector<std::weak_ptr<OperationQueue::State>>();  // never destroyed
        return *r;
    }

    // A cancelled dependency holds its dependents back like any other until it is marked finished.
    // With no dependencies the answer is true.
    static bool depsFinishedLocked(const Operation::State& s) {
        for (auto& d : s.deps)
            if (!d->s_->finished) return false;
        return true;
    }

    static long width(const OperationQueue::State& q) {
        if (q.onMain) return 1;
        if (q.width > 0) return q.width;
        // Read once: the standard library reads the online processors from a file on each call,
        // which under the scheduler lock cost every operation tens of microseconds.
        static const long cores = [] {
            const long n = static_cast<long>(std::thread::hardware_concurrency());
            return n > 0 ? n : 1L;
        }();
        return cores;
    }

    // Starts ready operations while the queue has room. Lock held.
    static void pumpLocked(Scheduler& sch, const QueueStateRef& q) {
        while (q->running < width(*q)) {
            OperationRef best;
            for (auto& op : q->ops) {
                Operation::State& s = *op->s_;
                // A cancelled operation counts as ready whatever its dependencies, so it passes
                // through quickly, finishes and releases those waiting for it. Started ones stay
                // in the list until they finish and must be skipped.
                if (s.started || !(s.cancelled || depsFinishedLocked(s))) continue;
                // The strict comparison leaves ties to the operation added first. With A at
                // Normal, then B and C both at one higher priority, the order of starting is B, C,
                // A.
                if (!best || static_cast<int>(s.priority) > static_cast<int>(best->s_->priority)) best = op;
            }
            if (!best) return;
            // Both marks are made before the block is submitted, since the next turn of this loop
            // must neither pick the same operation nor exceed the width.
            best->s_->started = true;
            ++q->running;
            Block run = [best, q] { runOperation(best, q); };
            if (q->onMain) sch.submitLocked(sch.mainQueue, std::move(run));
            else sch.poolSubmitLocked(std::move(run));
        }
    }

    // Pumps every registered queue, not just one, because a finished, cancelled or detached
    // dependency may free an operation that sits in another queue.
    static void pumpAllLocked(Scheduler& sch) {
        auto& r = registry();
        r.erase(std::remove_if(r.begin(), r.end(), [](auto& w) { return w.expired(); }), r.end());
        for (auto& w : std::vector<std::weak_ptr<OperationQueue::State>>(r))
            if (auto q = w.lock()) pumpLocked(sch, q);
    }

    // Runs main() unless cancelled, finishes, runs the completion block, then
    // leaves the queue (q is null for a direct start()).
    static void runOperation(const OperationRef& op, const QueueStateRef& q) {
        Scheduler& sch = Scheduler::get();
        Operation::State& s = *op->s_;
        bool cancelled;
        {
            std::lock_guard<std::mutex> lk(sch.m);
            // Last point at which a cancel keeps main() from running. Later ones only set the
            // flag, which main() can read through isCancelled().
            cancelled = s.cancelled;
            s.executing = !cancelled;
        }
        if (!cancelled) op->main();
        Block completion;
        {
            std::lock_guard<std::mutex> lk(sch.m);
            s.executing = false;
            // Finished is set before the completion block runs, so waitUntilFinished() may return
            // while that block is still running. The operation's place in the queue is given up
            // only afterwards: with a width of 1, the next operation starts after this one's
            // completion block has returned.
            s.finished = true;
            completion = std::move(s.completion);
            s.completion = nullptr;
            sch.wakeAllLocked(s.finishWaiters);
        }
        if (completion) completion();
        // Frees what the block captured while the mutex is not held, as a destructor in there may
        // call back into dispatch.
        completion = nullptr;
        OperationRef removed;  // dropped after unlocking
        QueueStateRef released;
        std::lock_guard<std::mutex> lk(sch.m);
        if (q) {
            auto it = std::find(q->ops.begin(), q->ops.end(), op);
            if (it != q->ops.end()) {
                removed = *it;
                q->ops.erase(it);
            }
            // Matches the increment made when the operation was started for this queue. A direct
            // start() has no queue and skips this.
            --q->running;
            if (q->ops.empty()) {
                // Moved to a local declared before the lock, so the state's own reference to
                // itself ends after unlocking.
                released = std::move(q->keepAlive);
                sch.wakeAllLocked(q->allDone);
            }
        }
        pumpAllLocked(sch);
    }
};

namespace {
struct OperationQueueMaker : OperationQueue {};
struct BlockOperationMaker : BlockOperation {};
}  // namespace

// ---- Operation

Operation::Operation() : s_(std::make_unique<State>()) {}
Operation::~Operation() = default;
String Operation::className() const { return "Operation"; }

// Runs the operation on the calling thread and returns when it is done, completion block included.
// Dependencies are not consulted. The call does nothing if the operation belongs to a queue or was
// started before.
void Operation::start() {
    {
        std::lock_guard<std::mutex> lk(Scheduler::mutex());
        if (s_->started || s_->finished || s_->enqueued) return;
        s_->started = true;
    }
    OperationRunner::runOperation(self<Operation>(), nullptr);
}

void Operation::cancel() {
    Scheduler& sch = Scheduler::get();
    std::lock_guard<std::mutex> lk(sch.m);
    if (s_->cancelled || s_->finished) return;
    s_->cancelled = true;
    // An operation held back by dependencies has just become ready, so its queue gets a chance to
    // start it and let it finish.
    OperationRunner::pumpAllLocked(sch);
}

bool Operation::isCancelled() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->cancelled;
}
bool Operation::isExecuting() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->executing;
}
bool Operation::isFinished() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->finished;
}
// Answers whether the operation could start now, so it turns false again once it has started.
bool Operation::isReady() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    if (s_->started || s_->finished) return false;
    return s_->cancelled || OperationRunner::depsFinishedLocked(*s_);
}

void Operation::setCompletionBlock(Block fn) {
    // Declared before the lock guard and so destroyed after it: the replaced block's captures are
    // released with the mutex free. The block is taken once, when the operation finishes, and has
    // to be set before then.
    Block old;
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    old = std::move(s_->completion);
    s_->completion = std::move(fn);
}

void Operation::addDependency(const OperationRef& op) {
    // An operation that depended on itself could not become ready without being cancelled.
    if (!op || op.get() == this) return;
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    // Duplicates are dropped. No pump is needed, as a new dependency can only delay a start; it
    // has no effect on an operation that has started.
    if (std::find(s_->deps.begin(), s_->deps.end(), op) == s_->deps.end()) s_->deps.push_back(op);
}

void Operation::removeDependency(const OperationRef& op) {
    Scheduler& sch = Scheduler::get();
    OperationRef keep = op;  // a last reference goes after unlocking
    std::lock_guard<std::mutex> lk(sch.m);
    s_->deps.erase(std::remove(s_->deps.begin(), s_->deps.end(), op), s_->deps.end());
    OperationRunner::pumpAllLocked(sch);
}

std::vector<OperationRef> Operation::dependencies() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->deps;
}

OperationQueuePriority Operation::queuePriority() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->priority;
}
void Operation::setQueuePriority(OperationQueuePriority p) {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    // The new priority counts from the next pump on. It makes no room and readies nothing, so none
    // is run here.
    s_->priority = p;
}
String Operation::name() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->name;
}
void Operation::setName(const String& name) {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    s_->name = name;
}

void Operation::waitUntilFinished() {
    Scheduler& sch = Scheduler::get();
    std::unique_lock<std::mutex> lk(sch.m);
    if (s_->finished) return;
    sch.waitLocked(lk, s_->finishWaiters, kForever);
}

// ---- BlockOperation

std::shared_ptr<BlockOperation> BlockOperation::create(Block fn) {
    // Scheduler takes the thread of its first use as the main thread until setMainThread() says
    // otherwise.
    Scheduler::get();
    auto op = std::make_shared<BlockOperationMaker>();
    if (fn) op->blocks_.push_back(std::move(fn));
    return op;
}

void BlockOperation::addExecutionBlock(Block fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    blocks_.push_back(std::move(fn));
}

void BlockOperation::main() {
    std::vector<Block> blocks;
    {
        std::lock_guard<std::mutex> lk(Scheduler::mutex());
        // Works on a copy so the blocks run unlocked, one after another in the order added. A
        // block added while they run goes into blocks_ but not into this run.
        blocks = blocks_;
    }
    for (auto& b : blocks) b();
}

String BlockOperation::className() const { return "BlockOperation"; }

// ---- OperationQueue

OperationQueue::OperationQueue() : s_(std::make_shared<State>()) {}
OperationQueue::~OperationQueue() = default;
String OperationQueue::className() const { return "OperationQueue"; }

OperationQueueRef OperationQueue::create() {
    Scheduler& sch = Scheduler::get();
    auto q = std::make_shared<OperationQueueMaker>();
    std::lock_guard<std::mutex> lk(sch.m);
    // Without this entry pumpAllLocked() would miss the queue, and its operations would not start
    // when a dependency in another queue finishes.
    OperationRunner::registry().push_back(q->s_);
    return q;
}

OperationQueueRef OperationQueue::mainQueue() {
    static OperationQueueRef* q = [] {
        // create() takes the same non-recursive mutex, so it has to return before the lock below
        // is taken.
        auto* r = new OperationQueueRef(create());
        std::lock_guard<std::mutex> lk(Scheduler::mutex());
        (*r)->s_->onMain = true;
        (*r)->s_->width = 1;
        (*r)->s_->name = "main";
        return r;
    }();
    return *q;
}

void OperationQueue::addOperation(const OperationRef& op) {
    if (!op) return;
    Scheduler& sch = Scheduler::get();
    {
        std::lock_guard<std::mutex> lk(sch.m);
        Operation::State& s = *op->s_;
        // Testing and setting these flags under one lock lets just one of several competing add or
        // start() calls win.
        if (!s.enqueued && !s.started && !s.finished) {
            s.enqueued = true;
            // Set when the list goes from empty to non-empty and cleared by runOperation() when it
            // empties again.
            if (s_->ops.empty()) s_->keepAlive = s_;
            s_->ops.push_back(op);
            OperationRunner::pumpLocked(sch, s_);
            return;
        }
    }
    // Logged after unlocking, because a log sink may use dispatch itself.
    px::log::error("dispatch: an operation already queued, started or finished cannot be added again");
}

OperationRef OperationQueue::addOperation(Block fn) {
    OperationRef op = BlockOperation::create(std::move(fn));
    addOperation(op);
    return op;
}

// Meant as the caller's last action: on a pool thread with room in the queue the new operation
// runs right here, before this returns, and spares a trip through the pool. Otherwise it is queued
// as usual.
OperationRef OperationQueue::addOperationAsLastStep(Block fn) {
    OperationRef op = BlockOperation::create(std::move(fn));
    Scheduler& sch = Scheduler::get();
    // The block may drop the last reference to this object, so the code below uses q and not s_.
    QueueStateRef q = s_;
    {
        std::lock_guard<std::mutex> lk(sch.m);
        Operation::State& s = *op->s_;
        s.enqueued = true;
        if (q->ops.empty()) q->keepAlive = q;
        q->ops.push_back(op);
        // Room now means every ready operation added before has started (each freed place pumps
        // the queue), so running this one here overtakes none of them.
        if (!tlTracked || q->onMain || q->running >= OperationRunner::width(*q)) {
            OperationRunner::pumpLocked(sch, q);
            return op;
        }
        // The same claim pumpLocked() makes, done by hand because no block is submitted. The
        // operation is new and has no dependencies, so it is ready.
        s.started = true;
        ++q->running;
    }
    OperationRunner::runOperation(op, q);
    return op;
}

void OperationQueue::addOperations(const std::vector<OperationRef>& ops, bool waitUntilFinished) {
    // Everything is added before the first wait, so operations may depend on ones later in the
    // list.
    for (auto& op : ops) addOperation(op);
    if (waitUntilFinished)
        for (auto& op : ops)
            if (op) op->waitUntilFinished();
}

void OperationQueue::cancelAllOperations() {
    Scheduler& sch = Scheduler::get();
    std::lock_guard<std::mutex> lk(sch.m);
    // Operations already started but not yet in main() are caught too, as runOperation() reads the
    // flag first. One already in main() runs on.
    for (auto& op : s_->ops) op->s_->cancelled = true;
    OperationRunner::pumpAllLocked(sch);
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    Scheduler& sch = Scheduler::get();
    std::unique_lock<std::mutex> lk(sch.m);
    // Nothing would wake a waiter on an empty queue. Otherwise the wake comes when the list
    // empties, which is after the last completion block.
    if (s_->ops.empty()) return;
    sch.waitLocked(lk, s_->allDone, kForever);
}

long OperationQueue::operationCount() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    // Includes operations that are running, not just those waiting.
    return static_cast<long>(s_->ops.size());
}

std::vector<OperationRef> OperationQueue::operations() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->ops;
}

long OperationQueue::maxConcurrentOperationCount() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->width;
}

void OperationQueue::setMaxConcurrentOperationCount(long n) {
    Scheduler& sch = Scheduler::get();
    std::lock_guard<std::mutex> lk(sch.m);
    if (s_->onMain) return;
    // Lowering the limit stops nothing: with 4 running and a new limit of 2, no further operation
    // starts until fewer than 2 are left. Raising it may start some at once.
    s_->width = n > 0 ? n : kDefaultMaxConcurrentOperationCount;
    OperationRunner::pumpLocked(sch, s_);
}

String OperationQueue::name() const {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    return s_->name;
}

void OperationQueue::setName(const String& name) {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    s_->name = name;
}

}  // namespace px::dispatch
