#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <px/base/Date.h>
#include <px/dispatch/Clock.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/Timer.h>
#include <px/system/Session.h>
#include <px/testing/PeerApp.h>
#include <px/testing/TestSession.h>
#include <px/ui/Screen.h>

namespace fs = std::filesystem;
using namespace px;
using px::testing::TestSession;

namespace {

bool isInside(const fs::path& child, const fs::path& parent) {
    auto rel = child.lexically_relative(parent);
    return !rel.empty() && *rel.begin() != "..";
}

TEST(TestSessionLifecycle, MakesAPrivateWorldAndRemovesItAfterwards) {
    std::string root;
    {
        TestSession ts;
        root = ts.root().utf8();
        EXPECT_TRUE(fs::is_directory(root));
        EXPECT_TRUE(px::system::Session::isRunning());
        EXPECT_EQ(px::system::session().app(), ts.app());
        for (const String& p : {ts.devicePath(), ts.bundlePath(), ts.sandboxPath()})
            EXPECT_TRUE(isInside(p.utf8(), root)) << p;
        EXPECT_TRUE(fs::is_directory(ts.devicePath().utf8()));
        EXPECT_TRUE(fs::is_directory(ts.bundlePath().utf8()));
        // The sandbox and the device folder are apart, so uninstalling keeps the device.
        EXPECT_FALSE(isInside(ts.devicePath().utf8(), ts.sandboxPath().utf8()));
        std::ofstream(fs::path(ts.app()->documentsPath().utf8()) / "f") << "x";
        EXPECT_TRUE(ts.isMockClock());
    }
    EXPECT_FALSE(fs::exists(root));
    EXPECT_FALSE(px::system::Session::isRunning());
    EXPECT_FALSE(px::dispatch::Clock::isMock());
}

TEST(TestSessionLifecycle, EachSessionGetsItsOwnFolder) {
    std::string first;
    {
        TestSession a;
        first = a.root().utf8();
    }
    TestSession b;
    EXPECT_NE(b.root().utf8(), first);
}

TEST(TestSessionLifecycle, ASecondSessionIsRefusedAndLeavesTheFirstAlone) {
    // Sessions make their folders under TMPDIR; a private one keeps other test processes'
    // folders out of the count.
    fs::path privateTmp = fs::temp_directory_path() / ("px-lifecycle-" + std::to_string(::getpid()));
    fs::create_directories(privateTmp);
    const char* oldTmp = std::getenv("TMPDIR");
    std::string savedTmp = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", privateTmp.c_str(), 1);
    {
        TestSession ts;
        std::size_t before = std::distance(fs::directory_iterator(privateTmp), fs::directory_iterator());
        EXPECT_EQ(before, 1u);
        EXPECT_THROW(TestSession second, px::Exception);
        std::size_t after = std::distance(fs::directory_iterator(privateTmp), fs::directory_iterator());
        EXPECT_EQ(after, before);  // its folder did not leak
        EXPECT_TRUE(ts.isMockClock());
        EXPECT_EQ(px::system::session().app(), ts.app());
    }
    if (oldTmp) ::setenv("TMPDIR", savedTmp.c_str(), 1);
    else ::unsetenv("TMPDIR");
    fs::remove_all(privateTmp);
}

TEST(TestSessionLifecycle, DefaultsAndOptions) {
    {
        TestSession ts;
        EXPECT_EQ(ts.app()->bundleIdentifier(), "com.tulvan.testhost");
        EXPECT_EQ(ts.app()->defaultAccessGroup(), "TEAM.com.tulvan.testhost");
        EXPECT_EQ(ts.app()->urlSchemes(), (std::vector<String>{"pxtesthost"}));
        EXPECT_EQ(Date::now().timeIntervalSince1970(), px::testing::kDefaultMockStart);
    }
    px::testing::TestSessionOptions o;
    o.info = Dictionary{{"CFBundleIdentifier", "../escape"}, {"CFBundleDisplayName", "Other"}};
    o.profile = Dictionary{{"systemVersion", "8.0"}};
    o.mockStart = 1000;
    o.teamIdentifier = "T2";
    TestSession ts(o);
    EXPECT_EQ(ts.app()->displayName(), "Other");
    EXPECT_EQ(ts.app()->defaultAccessGroup(), "T2.../escape");
    EXPECT_TRUE(isInside(ts.sandboxPath().utf8(), ts.root().utf8()));  // the odd id cannot leave the folder
    EXPECT_EQ(ts.device()->systemVersion(), "8.0");
    EXPECT_EQ(Date::now().timeIntervalSince1970(), 1000);
}

TEST(TestSessionLifecycle, RealClockOnRequest) {
    px::testing::TestSessionOptions o;
    o.mockClock = false;
    TestSession ts(o);
    EXPECT_FALSE(ts.isMockClock());
    EXPECT_NEAR(Date::now().timeIntervalSince1970(), px::clock::systemNow(), 5);
    bool ran = false;
    px::dispatch::Queue::main()->async([&] { ran = true; });
    EXPECT_TRUE(ts.runUntil([&] { return ran; }, 5));
    ts.useMockClock(500);
    EXPECT_EQ(Date::now().timeIntervalSince1970(), 500);
}

// What one launch leaves pending (main-queue delays, a repeating timer, a delay on a
// background queue) never runs in the next launch: not after the session ends, and not
// after a relaunch. Work scheduled in the new launch still runs.
TEST(TestSessionLifecycle, PendingWorkEndsWithItsLaunch) {
    auto ran = std::make_shared<std::vector<std::string>>();
    auto schedule = [ran](const std::string& tag) {
        px::dispatch::Queue::main()->after(5, [ran, tag] { ran->push_back(tag + " main"); });
        px::dispatch::Queue::createSerial("leftover")->after(5, [ran, tag] { ran->push_back(tag + " serial"); });
        px::dispatch::Timer::scheduled(1, true,
                                       [ran, tag](const px::dispatch::TimerRef&) { ran->push_back(tag + " timer"); });
    };
    {
        TestSession first;
        schedule("ended");
    }
    TestSession second;
    schedule("relaunched");
    second.relaunch();
    px::dispatch::Queue::main()->after(5, [ran] { ran->push_back("new launch"); });
    EXPECT_TRUE(second.runUntil([&] { return !ran->empty(); }, 60));
    second.fastForward(60);
    EXPECT_EQ(*ran, std::vector<std::string>{"new launch"});
}

// A screen size one test sets (to lay a screen out for a small phone) does not carry over.
TEST(TestSessionLifecycle, EachSessionStartsOnTheDefaultScreen) {
    {
        TestSession first;
        px::ui::Screen::mainScreen()->setSize(px::ui::Size(320, 568));
        ASSERT_EQ(px::ui::Screen::mainScreen()->bounds().size.height, 568);
    }
    TestSession second;
    EXPECT_EQ(px::ui::Screen::mainScreen()->bounds().size, px::ui::Size(375, 667));
}

class SessionFixtureTest : public px::testing::SessionTest {};

TEST_F(SessionFixtureTest, RelaunchKeepsFilesAndIdentity) {
    fs::path file = fs::path(app()->documentsPath().utf8()) / "kept.txt";
    std::ofstream(file) << "kept";
    auto before = app();
    relaunch();
    EXPECT_EQ(session().launchCount(), 2);
    EXPECT_EQ(session().app(), before);
    std::ifstream in(file);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "kept");
}

TEST_F(SessionFixtureTest, FastForwardRunsDelaysInOrderWithoutWaiting) {
    std::vector<int> order;
    auto main = px::dispatch::Queue::main();
    main->after(300, [&] { order.push_back(300); });
    main->after(20, [&] { order.push_back(20); });
    main->after(600, [&] { order.push_back(600); });
    double start = Date::now().timeIntervalSince1970();
    fastForward(300);
    EXPECT_EQ(order, (std::vector<int>{20, 300}));
    EXPECT_EQ(Date::now().timeIntervalSince1970(), start + 300);
    // runUntil gives up at its deadline on the mock clock.
    EXPECT_FALSE(runUntil([] { return false; }, 100));
    EXPECT_EQ(Date::now().timeIntervalSince1970(), start + 400);
    EXPECT_TRUE(runUntil([&] { return order.size() == 3; }, 1000));
    EXPECT_EQ(Date::now().timeIntervalSince1970(), start + 600);
}

TEST_F(SessionFixtureTest, PeerAppHasItsOwnSandboxOnTheSameDevice) {
    auto peer = px::testing::PeerApp::create(ts(), "com.example.sibling", {"sibling"});
    EXPECT_EQ(peer->app()->defaultAccessGroup(), "TEAM.com.example.sibling");
    EXPECT_NE(peer->app()->sandboxPath(), app()->sandboxPath());
    EXPECT_TRUE(isInside(peer->app()->sandboxPath().utf8(), ts().root().utf8()));
    EXPECT_TRUE(fs::is_directory(peer->app()->bundlePath().utf8()));
    EXPECT_TRUE(device()->router()->canOpenURL("sibling://x"));
    EXPECT_THROW(px::testing::PeerApp::create(ts(), Dictionary{}), px::Exception);
}

}  // namespace
