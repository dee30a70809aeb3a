#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <px/dispatch/Clock.h>
#include <px/dispatch/Group.h>
#include <px/dispatch/Once.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/RunLoop.h>
#include <px/dispatch/Semaphore.h>

using namespace px::dispatch;

namespace {
struct MockWaits : ::testing::Test {
    void SetUp() override { Clock::useMock(1000); }
    void TearDown() override { Clock::useReal(); }
};
}  // namespace

TEST(SerialQueue, RunsTasksOneAtATimeInOrderUnderItsLabel) {
    auto q = Queue::createSerial("test.serial");
    std::mutex m;
    std::vector<int> order;
    std::atomic<int> active{0}, maxActive{0};
    std::atomic<bool> labelsOk{true};
    // Submitted from several threads, each thread's tasks in its own order.
    std::vector<std::thread> submitters;
    for (int t = 0; t < 3; ++t)
        submitters.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                q->async([&, v = t * 1000 + i] {
                    int a = ++active;
                    maxActive = std::max(maxActive.load(), a);
                    if (Queue::currentLabel() != "test.serial" || Queue::current() != q) labelsOk = false;
                    {
                        std::lock_guard<std::mutex> lk(m);
                        order.push_back(v);
                    }
                    --active;
                });
        });
    for (auto& s : submitters) s.join();
    // sync waits for everything queued before it; from the queue's own task it runs inline.
    bool nested = false;
    q->sync([&] { q->sync([&] { nested = true; }); });
    EXPECT_TRUE(nested);
    ASSERT_EQ(order.size(), 150u);
    EXPECT_EQ(maxActive.load(), 1);
    EXPECT_TRUE(labelsOk);
    int last[3] = {-1, -1, -1};
    for (int v : order) {
        EXPECT_GT(v % 1000, last[v / 1000]);
        last[v / 1000] = v % 1000;
    }
    EXPECT_EQ(Queue::current(), Queue::main());
    EXPECT_EQ(Queue::main()->label(), "main");
}

TEST(Group, NotifiesOnMainAfterAllWorkAndWaits) {
    auto g = Group::create();
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i) g->async(Queue::global(Priority::Low), [&] { ++done; });
    int seenAtNotify = -1;
    bool notified = false;
    g->notify(Queue::main(), [&] {
        EXPECT_TRUE(isMainThread());
        seenAtNotify = done;
        notified = true;
    });
    EXPECT_TRUE(g->wait(10));
    EXPECT_TRUE(runUntil([&] { return notified; }, 10));
    EXPECT_EQ(seenAtNotify, 20);

    // notify on an empty group runs soon; an unbalanced leave is ignored.
    bool again = false;
    g->leave();
    g->notify(Queue::main(), [&] { again = true; });
    EXPECT_TRUE(runUntil([&] { return again; }, 10));
}

TEST_F(MockWaits, GroupAndSemaphoreTimeoutsFollowTheMockClock) {
    // On main, nothing else to run: the clock jumps to the wait's deadline.
    auto g = Group::create();
    g->enter();
    EXPECT_FALSE(g->wait(5));
    EXPECT_DOUBLE_EQ(Clock::now(), 1005);
    g->leave();
    EXPECT_TRUE(g->wait(5));

    auto sem = Semaphore::create(0);
    EXPECT_FALSE(sem->wait(2));
    EXPECT_DOUBLE_EQ(Clock::now(), 1007);
    sem->signal();
    EXPECT_TRUE(sem->wait(0));
    EXPECT_DOUBLE_EQ(Clock::now(), 1007);

    // A zero timeout answers at once on any thread, pump or no pump.
    auto t0 = std::chrono::steady_clock::now();
    bool acquired = true;
    std::thread([&] { acquired = sem->wait(0); }).join();
    EXPECT_FALSE(acquired);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
}

// A background task blocked in a timed wait does not hold the clock back:
// earlier timers fire first, the wait times out at its own deadline, and a
// signal before the deadline wins.
TEST_F(MockWaits, BackgroundTimedWaitsEndOnTimeAndSignalsWin) {
    auto never = Semaphore::create(0);
    auto later = Semaphore::create(0);
    std::mutex m;
    std::vector<std::pair<const char*, double>> events;
    auto add = [&](const char* what) {
        std::lock_guard<std::mutex> lk(m);
        events.emplace_back(what, Clock::now() - 1000);
    };
    Queue::global()->async([&] {
        bool got = never->wait(10);
        add(got ? "never acquired" : "never timed out");
    });
    Queue::createSerial("test.waiter")->async([&] {
        bool got = later->wait(60);
        add(got ? "later acquired" : "later timed out");
    });
    Queue::main()->after(3, [&] { add("timer"); });
    Queue::main()->after(20, [&] { later->signal(); });
    EXPECT_TRUE(runUntil(
        [&] {
            std::lock_guard<std::mutex> lk(m);
            return events.size() == 3;
        },
        100));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_STREQ(events[0].first, "timer");
    EXPECT_DOUBLE_EQ(events[0].second, 3);
    EXPECT_STREQ(events[1].first, "never timed out");
    EXPECT_DOUBLE_EQ(events[1].second, 10);
    EXPECT_STREQ(events[2].first, "later acquired");
    EXPECT_DOUBLE_EQ(events[2].second, 20);
}

TEST(Semaphore, RealTimeoutAndCounting) {
    auto sem = Semaphore::create(2);
    EXPECT_TRUE(sem->wait(0));
    EXPECT_TRUE(sem->wait(0));
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(sem->wait(0.05));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(45));
    // Signals from other threads wake waiters one unit each.
    std::atomic<int> acquired{0};
    auto g = Group::create();
    for (int i = 0; i < 4; ++i)
        g->async(Queue::global(), [&] {
            if (sem->wait(10)) ++acquired;
        });
    for (int i = 0; i < 4; ++i) sem->signal();
    EXPECT_TRUE(g->wait(10));
    EXPECT_EQ(acquired.load(), 4);
    EXPECT_FALSE(sem->wait(0));
}

TEST(Once, RunsExactlyOnceAcrossThreads) {
    OnceFlag flag;
    std::atomic<int> runs{0};
    auto g = Group::create();
    for (int i = 0; i < 8; ++i) g->async(Queue::global(), [&] { once(flag, [&] { ++runs; }); });
    EXPECT_TRUE(g->wait(10));
    EXPECT_EQ(runs.load(), 1);
}
