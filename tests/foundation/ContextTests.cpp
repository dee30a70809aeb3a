/*
 * Checks how module applications are started, stacked, shown and ended, and which lifecycle hooks
 * their delegate receives in what order. The code under test creates the delegate by class name,
 * so a recording delegate is registered first and writes to a static log that the tests clear
 * before use. ContextTest names that delegate in the start parameters, while LauncherTest puts a
 * configuration into the session's info and lets the manager find the launcher there. The
 * stand-alone test reuses that configuration and boots through the client delegate, which then
 * owns the context.
 */
#include <gtest/gtest.h>
#include <px/base/Exception.h>
#include <px/rt/ClassRegistry.h>
#include <px/testing/TestSession.h>

#include <px/ui/Application.h>

#include "foundation/Utils/Context/QXWalleNavigationController.h"
#include "foundation/Utils/Context/QXWalletApplicationManager.h"
#include "foundation/Utils/Context/QXWalletClientDelegate.h"
#include "foundation/Utils/Context/QXWalletContext.h"

using namespace qxw;

namespace {

// The log is static because the tests don't create the delegates and have no instance to ask. It
// outlives each test, so stale entries have to be cleared before hooks are compared.
std::vector<std::string>& hookLog() {
    static std::vector<std::string> log;
    return log;
}

// A module delegate answering every hook, both terminate hooks included.
class RecordingAppDelegate : public px::Object,
                             public QXWalletApplicationDelegate,
                             public QXWalletApplicationDelegate_applicationDidCreate,
                             public QXWalletApplicationDelegate_applicationWillStartLaunchWithOptions,
                             public QXWalletApplicationDelegate_applicationDidFinishLaunching,
                             public QXWalletApplicationDelegate_applicationWillPause,
                             public QXWalletApplicationDelegate_applicationWillResumeWithOptions,
                             public QXWalletApplicationDelegate_applicationWillTerminate,
                             public QXWalletApplicationDelegate_applicationWillTerminateAnimated {
    PX_CLASS("FoundationTestAppDelegate")
    static std::shared_ptr<RecordingAppDelegate> create() {
        return std::shared_ptr<RecordingAppDelegate>(new RecordingAppDelegate());
    }
    // With withScreen off this returns null and the application runs without a root screen.
    // Otherwise the controller is created on the first call and handed out again later, so
    // identity comparisons hold.
    px::ui::ViewControllerRef rootControllerInApplication(const QXWalletApplicationRef&) override {
        if (withScreen && !screen) screen = px::ui::ViewController::create();
        return screen;
    }
    // Static, since it has to be set before the delegate instance exists. ContextTest resets it
    // before and after each test so that it doesn't leak into the next.
    static inline bool withScreen = false;
    px::ui::ViewControllerRef screen;
    void applicationDidCreate(const QXWalletApplicationRef& a) override { log("didCreate", a); }
    void applicationWillStartLaunchWithOptions(const QXWalletApplicationRef& a, const px::Dictionary& o) override {
        // The option's value becomes part of the entry: a RechargeType of 2 logs "willStart:2",
        // and a start without it logs "willStart:", as the launcher tests expect.
        log("willStart:" + o.objectForKey("RechargeType").stringValue().utf8(), a);
    }
    void applicationDidFinishLaunching(const QXWalletApplicationRef& a) override { log("didFinish", a); }
    void applicationWillPause(const QXWalletApplicationRef& a) override { log("willPause", a); }
    void applicationWillResumeWithOptions(const QXWalletApplicationRef& a, const px::Dictionary&) override {
        log("willResume", a);
    }
    void applicationWillTerminate(const QXWalletApplicationRef& a) override { log("willTerminate", a); }
    // Implemented beside the plain terminate hook so that a test can show which of the two is
    // sent; the plain one wins.
    void applicationWillTerminateAnimated(const QXWalletApplicationRef& a, bool) override {
        log("willTerminateAnimated", a);
    }

private:
    // The application is left out of the entry, so the log proves the order of hooks but not which
    // application got them.
    void log(const std::string& what, const QXWalletApplicationRef&) { hookLog().push_back(what); }
};

// Refuses the host environment.
class RefusingContextDelegate : public px::Object, public QXWalletContextDelegate {
public:
    static std::shared_ptr<RefusingContextDelegate> create() {
        return std::shared_ptr<RefusingContextDelegate>(new RefusingContextDelegate());
    }
    // Answering false makes the context throw an invalid-argument exception when a module is
    // started, instead of returning false.
    bool initQXWalletContextWithPortal(const px::ObjectRef&) override { return false; }
};

class ContextTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        px::rt::ClassBuilder<RecordingAppDelegate>("NSObject")
            .protocol(kQXWalletApplicationDelegateProtocol)
            .registerClass();
        hookLog().clear();
        RecordingAppDelegate::withScreen = false;
    }
    void TearDown() override {
        RecordingAppDelegate::withScreen = false;
        SessionTest::TearDown();
    }
    // One entry names the delegate class to create; RechargeType is a plain option that has to
    // arrive in the module's launch hook.
    px::Dictionary params() const {
        return px::Dictionary{{kQXWalletApplicationDelegateKey, RecordingAppDelegate::kClassName}, {"RechargeType", 2}};
    }
};

TEST_F(ContextTest, StartingAModuleTwiceStacksTwoDistinctApplications) {
    auto context = QXWalletContextGet();
    EXPECT_EQ(context, QXWalletContext::sharedContext());
    ASSERT_TRUE(context->startApplicationParamsAnimated("recharge", params(), true));
    fastForward(1);
    ASSERT_TRUE(context->startApplicationParamsAnimated("recharge", params(), true));
    const auto& stack = context->applicationManager()->applicationStack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_NE(stack[0]->uniqueName(), stack[1]->uniqueName());
    EXPECT_EQ(stack[0]->name(), "recharge");
    EXPECT_EQ(stack[1]->name(), "recharge");
    EXPECT_EQ(context->currentApplication(), stack[1]);
    // The last three entries belong to the second start: the new module is told it will start, the
    // running one is paused, and then the new one finishes launching.
    EXPECT_EQ(hookLog(),
              (std::vector<std::string>{"willStart:2", "didFinish", "willStart:2", "willPause", "didFinish"}));

    hookLog().clear();
    EXPECT_TRUE(context->exitApplication());
    // Only the first of the two terminate hooks is sent.
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"willPause", "willTerminate", "willResume"}));
    EXPECT_EQ(context->applicationManager()->applicationStack().size(), 1u);

    context->exitAllApplication();
    EXPECT_TRUE(context->applicationManager()->applicationStack().empty());
    EXPECT_EQ(context->currentApplication(), nullptr);
    // A null application is answered with null, not with an exception.
    EXPECT_EQ(context->applicationManager()->exitApplicationAnimated(nullptr, false), nullptr);
}

TEST_F(ContextTest, MissingClassRefusedHostAndBadApplications) {
    auto context = QXWalletContextGet();
    EXPECT_FALSE(context->startApplicationParamsAnimated(
        "x", px::Dictionary{{kQXWalletApplicationDelegateKey, "NoSuchDelegate"}}, false));
    EXPECT_FALSE(context->startApplicationParamsAnimated("x", px::Dictionary(), false));

    auto manager = context->applicationManager();
    // The three calls differ in how they fail: a null application throws, an object of another
    // type gives false, and a lookup without permission to create gives null for a name that isn't
    // running.
    EXPECT_THROW(manager->startApplicationParamsAnimated(nullptr, px::Dictionary(), false), px::Exception);
    EXPECT_FALSE(manager->startApplicationParamsAnimated(px::MutableArray::create(), px::Dictionary(), false));
    EXPECT_EQ(manager->applicationForNameParamsCreateIfNotExists("x", params(), false), nullptr);

    context->setDelegate(RefusingContextDelegate::create());
    try {
        context->startApplicationParamsAnimated("x", params(), false);
        // Without this line the test would pass if nothing were thrown. The try block replaces
        // EXPECT_THROW because the exception's name and reason are checked too.
        ADD_FAILURE() << "no exception";
    } catch (const px::Exception& e) {
        EXPECT_EQ(e.name(), px::kInvalidArgumentException);
        EXPECT_EQ(e.reason(), "The parameter 'app' HOST APP SetUp environment Exception!");
    }
    // None of the failed starts, the one that threw included, left an application behind on the
    // stack.
    EXPECT_TRUE(manager->applicationStack().empty());
}

TEST_F(ContextTest, RootScreensGoOverTheHostsNavigationOrArePresented) {
    // Set before the start, because the delegate's root controller is requested while the
    // application launches.
    RecordingAppDelegate::withScreen = true;
    auto context = QXWalletContextGet();
    auto hostScreen = px::ui::ViewController::create();
    auto hostNav = px::ui::NavigationController::createWithRootViewController(hostScreen);
    px::Dictionary p = params();
    // The host's controller decides how the module appears: if it sits in a navigation controller
    // the module is pushed there, otherwise it is presented modally.
    p.set(kQXWalletHostViewControllerKey, hostScreen);
    ASSERT_TRUE(context->startApplicationParamsAnimated("pay", p, false));
    drain();
    // Two controllers: the host's screen and the module's root pushed on top of it.
    ASSERT_EQ(hostNav->viewControllers().size(), 2u);
    auto moduleScreen = hostNav->topViewController();
    EXPECT_EQ(context->currentApplication()->rootController(), moduleScreen);

    // Leaving pops back to the controller below the module's root.
    EXPECT_EQ(context->applicationManager()->exitApplicationAnimated(context->currentApplication(), false), hostScreen);
    drain();
    EXPECT_EQ(hostNav->viewControllers().size(), 1u);

    // A host controller without a navigation controller gets the module presented modally
    // inside the context's navigation controller.
    auto lonely = px::ui::ViewController::create();
    // Same parameters with the host entry replaced, so the missing navigation controller is the
    // one difference from the first start.
    p.set(kQXWalletHostViewControllerKey, lonely);
    ASSERT_TRUE(context->startApplicationParamsAnimated("pay", p, false));
    drain();
    EXPECT_EQ(lonely->presentedViewController(), context->navigationController());
    EXPECT_EQ(context->applicationManager()->navi(), context->navigationController());
    ASSERT_EQ(context->navigationController()->viewControllers().size(), 1u);
    // Its root sits at index 0 of its navigation: exiting pops nothing.
    auto root = context->currentApplication()->rootController();
    // There is no controller below the root to return to, so the root itself comes back and the
    // count stays at 1.
    EXPECT_EQ(context->applicationManager()->exitApplicationAnimated(context->currentApplication(), false), root);
    drain();
    EXPECT_EQ(context->navigationController()->viewControllers().size(), 1u);
}

class LauncherTest : public px::testing::SessionTest {
protected:
    px::testing::TestSessionOptions sessionOptions() const override {
        px::testing::TestSessionOptions o;
        o.info = px::testing::TestSession::defaultInfo();
        // "Launcher" selects an entry by name, not by position: "home" is second in the list and
        // still chosen. "other" names a class that isn't registered, to test a missing delegate.
        o.info.set(kQXWalletMerrowContextKey,
                   px::Dictionary{
                       {"Launcher", "home"},
                       {"Applications",
                        px::Array{px::Dictionary{{"name", "other"}, {"delegate", "NoSuchClass"}},
                                  px::Dictionary{{"name", "home"}, {"delegate", RecordingAppDelegate::kClassName}}}}});
        return o;
    }
};

TEST_F(LauncherTest, LauncherComesFromTheHostsConfiguration) {
    // Registered without the protocol that ContextTest declares; the launcher's delegate is still
    // created and receives its hooks.
    px::rt::ClassBuilder<RecordingAppDelegate>("NSObject").registerClass();
    hookLog().clear();
    auto manager = QXWalletApplicationManager::create();
    auto launcher = manager->launcherApplication();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->name(), "home");
    // Asking again returns the same application, so the launcher is created once per manager.
    EXPECT_EQ(manager->launcherApplication(), launcher);
    EXPECT_TRUE(manager->startLauncherApplication());
    // Applications from the configuration get didCreate first. Those started from parameters in
    // ContextTest don't, although the delegate implements the hook there too.
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"didCreate", "willStart:", "didFinish"}));
    auto other = manager->applicationFactory()->createWithName("other");
    ASSERT_NE(other, nullptr);
    // A missing delegate class still yields an application, just without a delegate, whereas a
    // name absent from the configuration yields null.
    EXPECT_EQ(other->delegate(), nullptr);
    EXPECT_EQ(manager->applicationFactory()->createWithName("none"), nullptr);

    EXPECT_FALSE(QXWalletApplicationManager::create()->applicationFactory()->createWithName("home") == nullptr);
}

// Uses a local session with default options instead of the fixture, so the info holds no launcher
// configuration.
TEST(ApplicationFactoryTest, NoLauncherWithoutConfiguration) {
    px::testing::TestSession ts;
    auto manager = QXWalletApplicationManager::create();
    EXPECT_EQ(manager->launcherApplication(), nullptr);
    EXPECT_FALSE(manager->startLauncherApplication());
}

}  // namespace

namespace {

// Adds nothing to LauncherTest except its own suite name; the launcher configuration is inherited.
class StandAloneTest : public LauncherTest {};

TEST_F(StandAloneTest, ClientDelegateOwnsTheContextAndBootsTheLauncher) {
    px::rt::ClassBuilder<RecordingAppDelegate>("NSObject").registerClass();
    hookLog().clear();
    auto client = QXWalletClientDelegate::create();
    // Installed before booting, so that the client is the application's delegate by the time the
    // context is looked up; the global getter then answers with the client's own context.
    px::ui::Application::sharedApplication()->setDelegate(client);
    client->startBootLoader();
    EXPECT_EQ(client->spProcessPhases(), 2);
    EXPECT_TRUE(client->isQXWalletBooted());
    ASSERT_NE(client->context(), nullptr);
    EXPECT_EQ(QXWalletContextGet(), client->context());
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"didCreate", "willStart:", "didFinish"}));

    client->bootLoader()->setupWindow();
    auto window = client->context()->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowLevel(), 1.0);
    EXPECT_NE(std::dynamic_pointer_cast<QXWalleNavigationController>(window->rootViewController()), nullptr);
    // Booting runs once per delegate.
    client->startBootLoader();
    // Still the three entries of the first boot, so the second call started no launcher.
    EXPECT_EQ(hookLog().size(), 3u);
    // The application object is shared, so the client is detached before the test ends.
    px::ui::Application::sharedApplication()->setDelegate(nullptr);
}

}  // namespace
