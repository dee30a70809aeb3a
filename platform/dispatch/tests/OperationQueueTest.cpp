/*
 * Checks how many operations a queue runs at once, their order, cancellation, and the threads they
 * run on. Gates and condition variables fix the moment of the steps: several tests hold one
 * operation running, set up the rest behind it and then let it go, so the expected order does not
 * depend on timing. Blocks capture locals by reference, so a test waits for its queue or last
 * operation before those locals go out of scope.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <px/dispatch/OperationQueue.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/RunLoop.h>
#include <px/testing/Waits.h>

using namespace px::dispatch;

namespace {
// Holds the operations that wait at it until it is opened (bounded), to keep a queue busy.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool isOpen = false;
    void pass() {
        std::unique_lock<std::mutex> lk(m);
        EXPECT_TRUE(px::testing::waitBounded(cv, lk, [&] { return isOpen; }));
    }
    void open() {
        {
            std::lock_guard<std::mutex> lk(m);
            isOpen = true;
        }
        cv.notify_all();
    }
};

// Counts operations running at once; each waits (bounded) until `want` run
// together, or until every operation has started.
struct Concurrency {
    std::mutex m;
    std::condition_variable cv;
    int active = 0, maxActive = 0, started = 0;
    void run(int want, int total) {
        std::unique_lock<std::mutex> lk(m);
        maxActive = std::max(maxActive, ++active);
        ++started;
        cv.notify_all();
        // The second condition frees the tail: with want 8 and total 12, four operations may be
        // left after the first eight, and they would otherwise sit out the full two seconds.
        cv.wait_for(lk, std::chrono::seconds(2), [&] { return active >= want || started == total; });
        // Let a faulty queue start more meanwhile.
        lk.unlock();
        // Still counted in active here, with the lock free, so an operation started beyond the
        // width would raise maxActive.
        for (int i = 0; i < 200; ++i) std::this_thread::yield();
        lk.lock();
        --active;
    }
};
}  // namespace

TEST(OperationQueue, NeverRunsMoreThanItsWidth) {
    // hardware_concurrency() may answer 0.
    long cores = std::max(1u, std::thread::hardware_concurrency());
    struct Case {
        long width;
        long expected;
    };
    // The case of -1 expects one operation per core, capped by the 12 added: 8 on 8 cores, 12 on
    // 16.
    for (Case c : {Case{1, 1}, Case{4, 4}, Case{-1, std::min(cores, 12L)}}) {
        auto q = OperationQueue::create();
        q->setMaxConcurrentOperationCount(c.width);
        EXPECT_EQ(q->maxConcurrentOperationCount(), c.width);
        Concurrency conc;
        for (int i = 0; i < 12; ++i) q->addOperation([&, want = c.expected] { conc.run(static_cast<int>(want), 12); });
        q->waitUntilAllOperationsAreFinished();
        EXPECT_EQ(q->operationCount(), 0);
        EXPECT_EQ(conc.maxActive, c.expected) << "width " << c.width;
    }
}

TEST(OperationQueue, DependenciesPrioritiesAndCompletion) {
    auto q = OperationQueue::create();
    q->setMaxConcurrentOperationCount(1);
    std::mutex m;
    std::vector<std::string> order;
    auto rec = [&](std::string s) {
        std::lock_guard<std::mutex> lk(m);
        order.push_back(std::move(s));
    };
    // A gate keeps the queue busy while the rest are added.
    Gate gate;
    q->addOperation([&] {
        gate.pass();
        rec("gate");
    });
    auto a = BlockOperation::create([&] { rec("a"); });
    auto b = BlockOperation::create([&] { rec("b"); });
    auto hi = BlockOperation::create([&] { rec("hi"); });
    hi->setQueuePriority(OperationQueuePriority::High);
    b->addDependency(a);  // b waits for a although added first
    // Captures b by reference, since a copy of the pointer stored inside b would keep it alive for
    // good.
    b->setCompletionBlock([&] {
        EXPECT_TRUE(b->isFinished());
        rec("b done");
    });
    q->addOperation(b);
    q->addOperation(a);
    q->addOperation(hi);
    EXPECT_FALSE(b->isReady());
    // The gate operation has not finished and still counts, along with b, a and hi.
    EXPECT_EQ(q->operationCount(), 4);
    gate.open();
    b->waitUntilFinished();
    q->waitUntilAllOperationsAreFinished();
    // When the gate ends, b is not ready, so hi goes ahead of a by priority; b follows a. "b done"
    // in the list means that the queue wait covers completion blocks.
    EXPECT_EQ(order, (std::vector<std::string>{"gate", "hi", "a", "b", "b done"}));
    EXPECT_TRUE(a->isFinished());
    EXPECT_FALSE(a->isExecuting());
}

TEST(OperationQueue, CancelAllSkipsPendingButRunsTheirCompletions) {
    auto q = OperationQueue::create();
    q->setMaxConcurrentOperationCount(1);
    std::mutex gm;
    std::condition_variable gcv;
    bool open = false, running = false;
    std::atomic<int> ran{0}, completions{0};
    std::atomic<bool> sawCancel{false};
    // Created empty so that its block can capture a pointer to the operation itself, raw to avoid
    // an ownership cycle.
    auto first = BlockOperation::create();
    first->addExecutionBlock([&, op = first.get()] {
        std::unique_lock<std::mutex> lk(gm);
        running = true;
        gcv.notify_all();
        EXPECT_TRUE(px::testing::waitBounded(gcv, lk, [&] { return open; }));
        sawCancel = op->isCancelled();
        ++ran;
    });
    first->setCompletionBlock([&] { ++completions; });
    q->addOperation(first);
    std::vector<OperationRef> pending;
    for (int i = 0; i < 5; ++i) {
        auto op = BlockOperation::create([&] { ++ran; });
        op->setCompletionBlock([&] { ++completions; });
        pending.push_back(op);
        q->addOperation(op);
    }
    {
        std::unique_lock<std::mutex> lk(gm);
        // Cancelling earlier could catch first before it starts, and ran would then stay 0.
        EXPECT_TRUE(px::testing::waitBounded(gcv, lk, [&] { return running; }));
    }
    q->cancelAllOperations();
    {
        std::lock_guard<std::mutex> lk(gm);
        open = true;
    }
    gcv.notify_all();
    q->waitUntilAllOperationsAreFinished();
    // The running operation sees the cancel flag but finishes; the five pending ones skip their
    // blocks. Completions still run for both kinds, 1 + 5 = 6.
    EXPECT_EQ(ran.load(), 1);
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(completions.load(), 6);
    for (auto& op : pending) {
        EXPECT_TRUE(op->isCancelled());
        EXPECT_TRUE(op->isFinished());
    }
    EXPECT_EQ(q->operationCount(), 0);
}

TEST(OperationQueue, MainQueueRunsOnTheMainThread) {
    setMainThread();  // the first use below comes from another thread
    std::atomic<bool> onMain{false}, done{false};
    std::thread other([&] {
        OperationQueue::mainQueue()->addOperation([&] {
            onMain = isMainThread();
            done = true;
        });
    });
    // Joined before the check, so done is false because main has not pumped, not because nothing
    // was added.
    other.join();
    EXPECT_FALSE(done);  // only when main pumps
    EXPECT_TRUE(runUntil([&] { return done.load(); }, 10));
    EXPECT_TRUE(onMain);
}

TEST(OperationQueue, DroppedQueueStillRunsItsOperations) {
    std::atomic<int> ran{0};
    OperationRef last;
    {
        auto q = OperationQueue::create();
        q->setMaxConcurrentOperationCount(1);
        for (int i = 0; i < 5; ++i) last = q->addOperation([&] { ++ran; });
    }
    // With width 1 and equal priorities the last operation ends after the other four, so waiting
    // for it covers all five.
    last->waitUntilFinished();
    EXPECT_EQ(ran.load(), 5);
}

TEST(OperationQueue, LastStepOfAPoolTaskRunsOnItsThreadWhenThereIsRoom) {
    auto q = OperationQueue::create();
    q->setMaxConcurrentOperationCount(1);
    std::mutex m;
    std::condition_variable cv;
    std::thread::id task, op, fromMain;
    std::vector<std::string> order;
    bool done = false;
    auto record = [&](const char* what, std::thread::id* where) {
        std::lock_guard<std::mutex> lk(m);
        order.push_back(what);
        if (where) *where = std::this_thread::get_id();
        cv.notify_all();
    };
    // Room in the queue: the operation runs on the task's own thread.
    px::dispatch::Queue::global()->async([&] {
        task = std::this_thread::get_id();
        q->addOperationAsLastStep([&] { record("first", &op); });
    });
    {
        std::unique_lock<std::mutex> lk(m);
        // Waiting on the queue alone could return at once, before the pool task has added its
        // operation.
        EXPECT_TRUE(px::testing::waitBounded(cv, lk, [&] { return order.size() == 1; }));
    }
    q->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(op, task);

    // A full queue: the operation waits its turn behind the running one, as addOperation does.
    Gate gate;
    q->addOperation([&] {
        gate.pass();
        record("gate", nullptr);
    });
    std::atomic<bool> added{false};
    px::dispatch::Queue::global()->async([&] {
        q->addOperationAsLastStep([&] { record("behind the gate", nullptr); });
        added = true;  // the queue was full: it only queued the operation
    });
    // Fixes the order: the pool task's operation is in the queue before main adds its own.
    EXPECT_TRUE(px::dispatch::RunLoop::runUntil([&] { return added.load(); }, 10));
    // Not a pool thread: queued, never run on the caller's thread.
    q->addOperationAsLastStep([&] {
        // record() has released m when it returns; locking it around this call would deadlock.
        record("from main", &fromMain);
        std::lock_guard<std::mutex> lk(m);
        done = true;
    });
    gate.open();
    q->waitUntilAllOperationsAreFinished();
    std::lock_guard<std::mutex> lk(m);
    EXPECT_TRUE(done);
    EXPECT_NE(fromMain, std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "gate", "behind the gate", "from main"}));
}
