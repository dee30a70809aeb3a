/*
 * Tests timers and delayed performs against a mock clock, so long intervals pass without real
 * waiting. The fixture starts the clock at 5000 and restores the real one afterwards, keeping mock
 * time out of other tests. A test schedules work, moves time with runFor, or with Clock::advance
 * followed by drain, and then checks what ran and the next fire date.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <px/base/Date.h>
#include <px/dispatch/Clock.h>
#include <px/dispatch/RunLoop.h>
#include <px/dispatch/Timer.h>

using namespace px::dispatch;

namespace {
struct Timers : ::testing::Test {
    void SetUp() override { Clock::useMock(5000); }
    void TearDown() override { Clock::useReal(); }
    static double t() { return Clock::now() - 5000; }
};
struct Target {
    int fired = 0;
};
}  // namespace

TEST_F(Timers, OneShotFiresOnceThenIsInvalid) {
    auto target = std::make_shared<Target>();
    TimerRef timer;
    timer = Timer::scheduled(10, false, target, [&](const TimerRef& tm) {
        EXPECT_TRUE(isMainThread());
        // The lambda captures timer by reference because it is still null while scheduled runs; it
        // is assigned before runFor lets the callback compare it.
        EXPECT_EQ(tm.get(), timer.get());
        ++target->fired;
    });
    EXPECT_TRUE(timer->isValid());
    EXPECT_DOUBLE_EQ(timer->fireDate().timeIntervalSince1970(), 5010);
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 0);  // one-shot
    runFor(100);
    EXPECT_EQ(target->fired, 1);
    EXPECT_FALSE(timer->isValid());
    timer->fire();  // invalid: nothing
    EXPECT_EQ(target->fired, 1);
}

TEST_F(Timers, TargetGoneInvalidatesInsteadOfFiring) {
    auto target = std::make_shared<Target>();
    int calls = 0;
    auto timer = Timer::scheduled(5, true, std::weak_ptr<Target>(target), [&](const TimerRef&) { ++calls; });
    runFor(12);
    // Fires at 5 and 10; the next is due at 15, inside the second runFor, which finds the target
    // expired.
    EXPECT_EQ(calls, 2);
    target.reset();
    runFor(12);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(Timers, SetFireDateReschedulesAndFireKeepsTheRepeatSchedule) {
    std::vector<double> times;
    auto timer = Timer::scheduled(10, true, [&](const TimerRef&) { times.push_back(t()); });
    timer->setFireDate(px::Date::dateWithTimeIntervalSince1970(5000 + 25));
    runFor(40);
    // The first fire moves from 10 to 25 and the 10-second interval counts on from there.
    EXPECT_EQ(times, (std::vector<double>{25, 35}));
    timer->fire();  // manual fire: schedule unchanged
    EXPECT_EQ(times.size(), 3u);
    // 35 + 10 = 45: the manual fire at 40 does not push the next one to 50.
    EXPECT_DOUBLE_EQ(timer->fireDate().timeIntervalSince1970(), 5045);
    EXPECT_TRUE(timer->isValid());
    // Far future: it does not fire; moving it back brings it in.
    timer->setFireDate(px::Date::distantFuture());
    runFor(100);
    EXPECT_EQ(times.size(), 3u);
    timer->setFireDate(px::Date::dateWithTimeIntervalSince1970(Clock::now() + 1));
    runFor(1);
    EXPECT_EQ(times.size(), 4u);
    timer->invalidate();
    runFor(100);
    EXPECT_EQ(times.size(), 4u);
}

// Repeating timers do not drift, and intervals missed entirely coalesce
// into one fire (as after a sleep).
TEST_F(Timers, RepeatingDoesNotDriftAndCoalescesMissedIntervals) {
    std::vector<double> times;
    auto timer = Timer::scheduled(300, true, [&](const TimerRef&) { times.push_back(t()); });
    Clock::advance(1000);  // passes 300, 600, 900 in one step
    drain();
    // The callback reads the clock when drain runs it, so it records 1000 rather than 300.
    EXPECT_EQ(times, (std::vector<double>{1000}));
    // The next date stays on the 300 grid: the first multiple after 1000 is 1200, not 1000 + 300.
    EXPECT_DOUBLE_EQ(timer->fireDate().timeIntervalSince1970(), 5000 + 1200);
    runFor(300);
    EXPECT_EQ(times, (std::vector<double>{1000, 1200}));
    timer->invalidate();
}

TEST_F(Timers, CreatedTimerRunsOnlyOnceAddedToTheRunLoop) {
    int calls = 0;
    auto timer =
        Timer::create(px::Date::dateWithTimeIntervalSince1970(5003), 0, false, {}, [&](const TimerRef&) { ++calls; });
    runFor(10);
    EXPECT_EQ(calls, 0);
    // The clock is at 5010, past the original 5003, so a new date of 5012 is set before adding.
    timer->setFireDate(px::Date::dateWithTimeIntervalSince1970(Clock::now() + 2));
    RunLoop::addTimer(timer);
    runFor(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, DelayedPerformsFollowTheirTargetAndCancel) {
    auto a = std::make_shared<Target>();
    auto b = std::make_shared<Target>();
    auto gone = std::make_shared<Target>();
    int goneCalls = 0;
    // Distinct increments (1, 10, 100, 1000) let the final sums show which performs ran.
    performAfterDelay(
        a, 0.5, [&] { ++a->fired; }, "enable");
    performAfterDelay(
        a, 0.5, [&] { a->fired += 10; }, "other");
    performAfterDelay(
        b, 0.5, [&] { ++b->fired; }, "enable");
    performAfterDelay(b, 0.7, [&] { b->fired += 100; });
    performAfterDelay(gone, 0.5, [&] { ++goneCalls; });
    // The lambdas hold no copy of the pointer, so this destroys the target and its pending perform
    // is dropped.
    gone.reset();
    cancelPreviousPerformRequests(a, "enable");
    // Without a key, both of b's pending performs go, named or not.
    cancelPreviousPerformRequests(std::weak_ptr<Target>(b));
    performAfterDelay(b, 1, [&] { b->fired += 1000; });  // after the cancel: kept
    runFor(2);
    EXPECT_EQ(a->fired, 10);
    EXPECT_EQ(b->fired, 1000);
    EXPECT_EQ(goneCalls, 0);
}
