/*
 * Checks which observers a posted notification reaches, in what order and on which thread.
 * Expected lists are worked out across several posts, so a wrong filter, a late removal or a lost
 * delivery shows up as a differing sequence or count. Observers without a queue run before the
 * post returns, while those given the main queue run when the main thread pumps. Cases use their
 * own center, except the last, which replaces the shared one.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <px/base/Value.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/RunLoop.h>

using namespace px::dispatch;

namespace {
struct Sender : px::Object {};
struct Observer : px::Object {
    std::vector<std::string> got;
};
std::shared_ptr<Sender> makeSender() { return std::make_shared<Sender>(); }
}  // namespace

TEST(NotificationCenter, DeliversInRegistrationOrderWithFilters) {
    auto c = NotificationCenter::create();
    auto s1 = makeSender(), s2 = makeSender();
    std::vector<std::string> got;
    c->addObserver("N", nullptr, nullptr, [&](const Notification& n) {
        got.push_back("any:" + std::string(n.userInfo["k"].stringValue().utf8()));
    });
    c->addObserver("N", s1, nullptr, [&](const Notification& n) {
        EXPECT_EQ(n.object, s1);
        got.push_back("s1");
    });
    c->addObserver(px::String(), nullptr, nullptr,
                   [&](const Notification& n) { got.push_back("all:" + std::string(n.name.utf8())); });
    c->postNotification("N", s1, px::Dictionary{{"k", px::Value("v")}});
    c->postNotification("N", s2);
    c->postNotification("Other");
    // The post from s1 reaches three observers, the one from s2 skips the s1 filter and has no
    // "k", hence the bare "any:", and "Other" reaches only the observer registered without a name.
    EXPECT_EQ(got, (std::vector<std::string>{"any:v", "s1", "all:N", "any:", "all:N", "all:Other"}));
}

TEST(NotificationCenter, RemovalDuringDeliveryIsSafeAndTakesEffect) {
    auto c = NotificationCenter::create();
    std::vector<int> got;
    px::ObjectRef second, self;
    self = c->addObserver("N", nullptr, nullptr, [&](const Notification&) {
        got.push_back(1);
        c->removeObserver(self);    // itself
        c->removeObserver(second);  // a later one, not yet called
    });
    second = c->addObserver("N", nullptr, nullptr, [&](const Notification&) { got.push_back(2); });
    c->addObserver("N", nullptr, nullptr, [&](const Notification&) { got.push_back(3); });
    c->postNotification("N");
    c->postNotification("N");
    // First post: 1 runs and removes itself and 2, then 3 still runs. Second post: 3 alone.
    EXPECT_EQ(got, (std::vector<int>{1, 3, 3}));
}

TEST(NotificationCenter, WeakObserversAndSelectiveRemoval) {
    auto c = NotificationCenter::create();
    auto o = std::make_shared<Observer>();
    auto keep = std::make_shared<Observer>();
    // Captures a raw pointer because a shared one would keep the observer alive and o.reset()
    // could not end it.
    c->addObserver(o, "A", nullptr, [raw = o.get()](const Notification& n) { raw->got.push_back(n.name.utf8()); });
    c->addObserver(o, "B", nullptr, [raw = o.get()](const Notification& n) { raw->got.push_back(n.name.utf8()); });
    c->addObserver(keep, "A", nullptr,
                   [raw = keep.get()](const Notification& n) { raw->got.push_back(n.name.utf8()); });
    c->removeObserver(o, "B");
    c->postNotification("A");
    c->postNotification("B");
    EXPECT_EQ(o->got, (std::vector<std::string>{"A"}));
    o.reset();  // gone: skipped from now on, no crash
    c->postNotification("A");
    EXPECT_EQ(keep->got, (std::vector<std::string>{"A", "A"}));
    c->removeObserver(keep);
    c->postNotification("A");
    // Removal without a name drops keep's remaining registration, so the last post adds nothing to
    // its two.
    EXPECT_EQ(keep->got.size(), 2u);
}

TEST(NotificationCenter, PostsFromManyThreadsAndQueueObservers) {
    auto c = NotificationCenter::create();
    std::atomic<int> sync{0};
    std::atomic<bool> wrongThread{false};
    int onMain = 0;  // touched on the main thread only
    c->addObserver("N", nullptr, nullptr, [&](const Notification&) { ++sync; });
    c->addObserver("N", nullptr, Queue::main(), [&](const Notification&) {
        if (!isMainThread()) wrongThread = true;
        ++onMain;
    });
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                c->postNotification("N");
                if (i % 10 == 0) {
                    auto tok = c->addObserver("N", nullptr, nullptr, [](const Notification&) {});
                    c->removeObserver(tok);
                }
            }
        });
    // Main is blocked in join(), so the posts must not wait for the main-queue observer; its
    // blocks pile up until runUntil() pumps.
    for (auto& p : posters) p.join();
    // Four threads times 50 posts; the short-lived observers come and go meanwhile without
    // disturbing the count.
    EXPECT_EQ(sync.load(), 200);
    EXPECT_TRUE(runUntil([&] { return onMain == 200; }, 10));
    EXPECT_FALSE(wrongThread);
}

TEST(NotificationCenter, DefaultCenterResets) {
    auto before = NotificationCenter::defaultCenter();
    EXPECT_EQ(before, NotificationCenter::defaultCenter());
    int calls = 0;
    before->addObserver("N", nullptr, nullptr, [&](const Notification&) { ++calls; });
    NotificationCenter::resetDefault();
    NotificationCenter::defaultCenter()->postNotification("N");
    EXPECT_EQ(calls, 0);
    // before still owns the old center, so the new one cannot have the same address.
    EXPECT_NE(before, NotificationCenter::defaultCenter());
}
