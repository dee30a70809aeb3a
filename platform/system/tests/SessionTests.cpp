#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <px/dispatch/NotificationCenter.h>
#include <px/system/Session.h>
#include <px/testing/TestSession.h>

namespace fs = std::filesystem;
using namespace px;
using px::system::Session;

namespace {

std::atomic<int> gMade{0};
std::atomic<int> gDestroyed{0};

class Counter : public Object {
public:
    static std::shared_ptr<Counter> create() {
        ++gMade;
        return std::shared_ptr<Counter>(new Counter());
    }
    ~Counter() override { ++gDestroyed; }
    virtual int answer() const { return 1; }

protected:
    Counter() = default;
};

class FakeCounter : public Counter {
public:
    static std::shared_ptr<FakeCounter> make() { return std::shared_ptr<FakeCounter>(new FakeCounter()); }
    int answer() const override { return 2; }
};

// An interface: no create(), made only by a registered factory.
class Service {
public:
    virtual ~Service() = default;
    virtual int id() const = 0;
};
class ServiceImpl : public Service {
public:
    int id() const override { return 7; }
};

// Makes itself by asking for itself.
class Loop {
public:
    static std::shared_ptr<Loop> create() {
        px::system::session().singleton<Loop>();
        return std::make_shared<Loop>();
    }
};

// Asks for another singleton while being made, and again when destroyed.
class Dependent {
public:
    static std::shared_ptr<Dependent> create() {
        auto d = std::make_shared<Dependent>();
        d->counter = px::system::session().singleton<Counter>();
        return d;
    }
    ~Dependent() {
        if (auto s = Session::current()) s->hasSingleton<Counter>();
    }
    std::shared_ptr<Counter> counter;
};

// Uses a singleton when made and again when destroyed, as a screen that reports its end does.
class UsesCounterToTheEnd {
public:
    static std::shared_ptr<UsesCounterToTheEnd> create() {
        px::system::session().singleton<Counter>();
        return std::make_shared<UsesCounterToTheEnd>();
    }
    ~UsesCounterToTheEnd() {
        if (auto s = Session::current()) answer = s->singleton<Counter>()->answer();
    }
    static inline int answer = 0;
};

class SessionTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        gMade = 0;
        gDestroyed = 0;
        px::testing::SessionTest::SetUp();
    }
};

TEST_F(SessionTest, CurrentSessionIsTheStartedOne) {
    EXPECT_EQ(&px::system::session(), Session::current().get());
    EXPECT_EQ(session().app(), app());
    EXPECT_EQ(session().device(), device());
    EXPECT_EQ(session().launchCount(), 1);
}

TEST_F(SessionTest, OneSessionPerProcess) {
    auto other = px::system::App::create({}, ts().path("other"));
    EXPECT_THROW(Session::start(device(), other), px::Exception);
    EXPECT_EQ(session().app(), app());  // the running one is untouched
}

TEST_F(SessionTest, EndedSessionIsGoneAndANewOneMayStart) {
    auto s = Session::current();
    s->end();
    EXPECT_EQ(Session::current(), nullptr);
    EXPECT_FALSE(Session::isRunning());
    try {
        px::system::session();
        FAIL() << "session() without a session must throw";
    } catch (const px::Exception& e) {
        EXPECT_EQ(e.name(), kInternalInconsistencyException);
    }
    Session::start(device(), app());
    EXPECT_TRUE(Session::isRunning());
}

TEST_F(SessionTest, SingletonIsMadeOncePerLaunch) {
    auto a = session().singleton<Counter>();
    EXPECT_EQ(session().singleton<Counter>(), a);
    EXPECT_EQ(gMade, 1);
    EXPECT_TRUE(session().hasSingleton<Counter>());

    std::weak_ptr<Counter> weak = a;
    a.reset();
    relaunch();
    EXPECT_TRUE(weak.expired());  // the session held the only reference
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_FALSE(session().hasSingleton<Counter>());
    EXPECT_NE(session().singleton<Counter>(), nullptr);
    EXPECT_EQ(gMade, 2);
    EXPECT_EQ(session().launchCount(), 2);
}

TEST_F(SessionTest, ConcurrentFirstUseMakesOneInstance) {
    std::vector<std::shared_ptr<Counter>> got(16);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] { got[i] = session().singleton<Counter>(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(gMade, 1);
    for (const auto& p : got) EXPECT_EQ(p, got[0]);
}

TEST_F(SessionTest, ProvidedFakeReplacesTheSingletonUntilRelaunch) {
    session().provide<Counter>(FakeCounter::make());
    EXPECT_EQ(session().singleton<Counter>()->answer(), 2);
    EXPECT_EQ(gMade, 0);
    relaunch();
    EXPECT_EQ(session().singleton<Counter>()->answer(), 1);
    session().provide<Counter>(nullptr);
    EXPECT_FALSE(session().hasSingleton<Counter>());
}

TEST_F(SessionTest, FactoriesMakeInterfacesAndSurviveRelaunch) {
    EXPECT_THROW(session().singleton<Service>(), px::Exception);  // no way to make it
    int calls = 0;
    session().setFactory<Service>([&] {
        ++calls;
        return std::make_shared<ServiceImpl>();
    });
    EXPECT_EQ(session().singleton<Service>()->id(), 7);
    session().singleton<Service>();
    EXPECT_EQ(calls, 1);
    relaunch();
    EXPECT_EQ(session().singleton<Service>()->id(), 7);
    EXPECT_EQ(calls, 2);
    session().setFactory<Service>(nullptr);
    relaunch();
    EXPECT_THROW(session().singleton<Service>(), px::Exception);
}

TEST_F(SessionTest, SingletonsMayUseOtherSingletonsButNotThemselves) {
    auto d = session().singleton<Dependent>();
    EXPECT_EQ(d->counter, session().singleton<Counter>());
    d.reset();
    relaunch();  // the destructor asking the session must not dead-lock
    EXPECT_EQ(gDestroyed, 1);

    EXPECT_THROW(session().singleton<Loop>(), px::Exception);
    // A failed make leaves the slot usable: it fails again, it does not hang.
    EXPECT_THROW(session().singleton<Loop>(), px::Exception);
}

TEST_F(SessionTest, RelaunchKeepsAppDeviceAndFilesAndResetsNotifications) {
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    int heard = 0;
    center->addObserver("ping", nullptr, nullptr, [&](const px::dispatch::Notification&) { ++heard; });
    std::ofstream(fs::path(app()->documentsPath().utf8()) / "kept.txt") << "x";
    auto appBefore = app();
    auto deviceBefore = device();

    relaunch();

    EXPECT_EQ(session().app(), appBefore);
    EXPECT_EQ(session().device(), deviceBefore);
    EXPECT_TRUE(fs::exists(fs::path(app()->documentsPath().utf8()) / "kept.txt"));
    px::dispatch::NotificationCenter::defaultCenter()->postNotification("ping");
    EXPECT_EQ(heard, 0);
}

TEST_F(SessionTest, EndDropsSingletons) {
    session().singleton<Counter>();
    Session::current()->end();
    EXPECT_EQ(gDestroyed, 1);
}

TEST_F(SessionTest, EndDropsTheLatestMadeFirstSoDestructorsFindWhatTheyWereMadeWith) {
    std::weak_ptr<UsesCounterToTheEnd> user = session().singleton<UsesCounterToTheEnd>();
    std::weak_ptr<Counter> counter = session().singleton<Counter>();
    UsesCounterToTheEnd::answer = 0;
    Session::current()->end();
    EXPECT_EQ(UsesCounterToTheEnd::answer, 1);
    EXPECT_EQ(gMade, 1);  // the destructor found the launch's counter, it made no other
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_TRUE(user.expired());
    EXPECT_TRUE(counter.expired());
}

TEST_F(SessionTest, RelaunchDropsInTheSameOrder) {
    session().singleton<UsesCounterToTheEnd>();
    relaunch();
    EXPECT_EQ(gMade, 1);
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_FALSE(session().hasSingleton<Counter>());
    EXPECT_FALSE(session().hasSingleton<UsesCounterToTheEnd>());
}

}  // namespace
