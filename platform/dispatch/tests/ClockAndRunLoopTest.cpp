#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <px/base/Date.h>
#include <px/dispatch/Clock.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/RunLoop.h>
#include <px/dispatch/Thread.h>
#include <px/dispatch/Timer.h>
#include <px/testing/Waits.h>

using namespace px::dispatch;

namespace {
constexpr double kStart = 1767225600.0;

struct MockClock : ::testing::Test {
    void SetUp() override { Clock::useMock(kStart); }
    // What a case leaves scheduled (a poll that would stop at its next turn) ends with it, as a
    // session's pending work does, so it cannot run in the next case.
    void TearDown() override {
        RunLoop::discardPendingWork();
        Clock::useReal();
    }
    static double elapsed() { return Clock::now() - kStart; }
};

// A log written from any thread.
struct Log {
    std::mutex m;
    std::vector<std::pair<std::string, double>> events;
    void add(const std::string& what) {
        std::lock_guard<std::mutex> lk(m);
        events.emplace_back(what, px::Date::now().timeIntervalSince1970() - kStart);
    }
    int count(const std::string& what) {
        std::lock_guard<std::mutex> lk(m);
        int n = 0;
        for (auto& e : events) n += e.first == what;
        return n;
    }
};
}  // namespace

// A 300 s repeating timer, a 20 s poll re-armed on the main queue and a 15 s
// poll re-armed on a background queue all follow the mock clock: right counts,
// right times, in order, in far less real time.
TEST_F(MockClock, TimersAndDelaysOnEveryQueueFollowTheMockClockInOrder) {
    Log log;
    auto timer = Timer::scheduled(300, true, [&](const TimerRef&) { log.add("timer"); });
    auto stop = std::make_shared<std::atomic<bool>>(false);
    std::function<void()> poll = [&, stop] {
        if (*stop) return;
        log.add("poll");
        Queue::main()->after(20, poll);
    };
    Queue::main()->after(20, poll);
    auto bg = Queue::createSerial("test.poller");
    std::function<void()> bgPoll = [&, stop] {
        if (*stop) return;
        log.add("bg");
        EXPECT_EQ(Queue::currentLabel(), "test.poller");
        bg->after(15, bgPoll);
    };
    bg->after(15, bgPoll);

    auto realStart = std::chrono::steady_clock::now();
    runFor(700);
    timer->invalidate();
    *stop = true;
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(5));

    EXPECT_DOUBLE_EQ(elapsed(), 700);
    EXPECT_EQ(log.count("timer"), 2);
    EXPECT_EQ(log.count("poll"), 35);
    EXPECT_EQ(log.count("bg"), 46);
    double last = 0;
    std::vector<double> timerTimes, pollTimes;
    for (auto& [what, t] : log.events) {
        EXPECT_GE(t, last) << what;
        last = t;
        if (what == "timer") timerTimes.push_back(t);
        if (what == "poll") pollTimes.push_back(t);
    }
    EXPECT_EQ(timerTimes, (std::vector<double>{300, 600}));
    for (size_t i = 0; i < pollTimes.size(); ++i) EXPECT_DOUBLE_EQ(pollTimes[i], 20.0 * (i + 1));
    // Date::now() follows the clock.
    EXPECT_DOUBLE_EQ(px::Date::now().timeIntervalSince1970(), kStart + 700);
}

// While background work is in flight (here blocked outside dispatch, as an
// HTTP call would be) the mock clock does not move: a queue task, or work on
// a thread of its own marked with markInFlight().
TEST_F(MockClock, ClockWaitsForBackgroundWorkInFlight) {
    for (bool ownThread : {false, true}) {
        Clock::useMock(kStart);
        Log log;
        std::mutex m;
        std::condition_variable cv;
        bool release = false;
        std::atomic<bool> started{false};
        Queue::main()->after(5, [&] { log.add("timer"); });
        auto blockingIo = [&] {
            started = true;
            std::unique_lock<std::mutex> lk(m);
            cv.wait(lk, [&] { return release; });
            log.add("io done");
        };
        std::thread own;
        if (ownThread)
            own = std::thread([&, token = markInFlight()]() mutable {
                blockingIo();
                token.reset();
            });
        else Queue::global()->async(blockingIo);
        std::thread releaser([&] {
            EXPECT_TRUE(px::testing::spinUntil([&] { return started.load(); }));
            // Give a faulty pump every chance to jump the clock meanwhile.
            for (int i = 0; i < 20000 && log.count("timer") == 0; ++i) std::this_thread::yield();
            std::lock_guard<std::mutex> lk(m);
            release = true;
            cv.notify_all();
        });
        EXPECT_TRUE(runUntil([&] { return log.count("timer") == 1; }, 60));
        releaser.join();
        if (own.joinable()) own.join();
        ASSERT_EQ(log.events.size(), 2u) << ownThread;
        EXPECT_EQ(log.events[0].first, "io done") << ownThread;
        EXPECT_DOUBLE_EQ(log.events[0].second, 0);
        EXPECT_DOUBLE_EQ(log.events[1].second, 5);
    }
}

// A loop on a background thread that sends, sleeps 3 s and stops at the first
// flag test after a 20 s limit set by a main-run-loop timer.
TEST_F(MockClock, BackgroundSleepsFollowTheMockClock) {
    Log log;
    std::atomic<bool> repeat{true};
    std::atomic<bool> finished{false};
    auto limit = Timer::scheduled(20, false, [&](const TimerRef&) { repeat = false; });
    detachNewThread([&] {
        EXPECT_FALSE(isMainThread());
        // Bounded, so a clock that never moves fails the test instead of spinning forever.
        for (int rounds = 0; repeat && rounds < 1000; ++rounds) {
            log.add("send");
            sleepForTimeInterval(3);
        }
        log.add("end");
        finished = true;
    });
    EXPECT_TRUE(runUntil([&] { return finished.load(); }, 100));
    EXPECT_EQ(log.count("send"), 7);  // 0, 3, ... 18
    EXPECT_DOUBLE_EQ(log.events.back().second, 21);
    // On the main thread a sleep moves the clock itself.
    sleepUntilDate(px::Date::dateWithTimeIntervalSince1970(kStart + 50));
    EXPECT_DOUBLE_EQ(elapsed(), 50);
}

TEST_F(MockClock, RunUntilAnswersAndStopsAtItsDeadline) {
    bool fired = false;
    Queue::main()->after(30, [&] { fired = true; });
    EXPECT_FALSE(runUntil([&] { return fired; }, 10));
    EXPECT_DOUBLE_EQ(elapsed(), 10);
    EXPECT_TRUE(runUntil([&] { return fired; }, 100));
    EXPECT_DOUBLE_EQ(elapsed(), 30);  // stops as soon as pred holds
    // Nothing scheduled and no deadline: answers at once, clock unchanged.
    EXPECT_FALSE(runUntil([] { return false; }, kForever));
    EXPECT_DOUBLE_EQ(elapsed(), 30);
}

TEST_F(MockClock, AdvanceReleasesDueWorkWhichRunsWhenMainPumps) {
    std::vector<int> order;
    Queue::main()->after(2, [&] { order.push_back(2); });
    Queue::main()->after(1, [&] { order.push_back(1); });
    Queue::main()->after(9, [&] { order.push_back(9); });
    Clock::advance(5);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(drain(), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_DOUBLE_EQ(elapsed(), 5);
    runFor(5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 9}));
}

TEST(RealClock, DelaysAndSyncToMainFromBackground) {
    ASSERT_FALSE(Clock::isMock());
    std::atomic<bool> onMain{false};
    std::atomic<int> step{0};
    Queue::global()->async([&] {
        EXPECT_FALSE(isMainThread());
        Queue::main()->sync([&] {
            onMain = isMainThread();
            step = 1;
        });
        // sync returned only after the block ran
        EXPECT_EQ(step.load(), 1);
        step = 2;
    });
    EXPECT_TRUE(runUntil([&] { return step == 2; }, 10));
    EXPECT_TRUE(onMain);

    // From main, sync runs inline.
    bool inlineRan = false;
    Queue::main()->sync([&] { inlineRan = true; });
    EXPECT_TRUE(inlineRan);

    auto t0 = std::chrono::steady_clock::now();
    bool fired = false;
    Queue::main()->after(0.05, [&] { fired = true; });
    EXPECT_TRUE(runUntil([&] { return fired; }, 10));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(45));
}
