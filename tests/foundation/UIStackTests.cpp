/*
 * Drives the shared QXWalletUIStackManager against two kinds of host, one inside a navigation
 * controller and one without, and checks what entering, moving within and leaving the SDK does to
 * that host. The fixture registers a counting tracker with the context and shows a window; each
 * test then puts a host in the window, adds SDK screens through the manager and reads back the
 * navigation stacks. Stack changes can land after the call that asks for them, so the tests settle
 * between an action and its checks. Some tests add a screen directly, while others start an
 * application whose delegate supplies the root screen, which also shows when applications end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <px/rt/ClassRegistry.h>
#include <px/testing/TestSession.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/GestureRecognizer.h>
#include <px/ui/Window.h>

#include "foundation/Utils/Context/QXWalletApplicationManager.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackBaseViewController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Service/QXWalletTrackerMessages.h"

using namespace qxw;

namespace {

// Counts the two tracker messages and nothing else. The fixture makes a new one for each test, so
// expected totals such as one push or one trigger start from zero.
class StackTracker : public px::Object,
                     public QXWalletTracker_willPushViewController,
                     public QXWalletTracker_triggerTrackerPoint {
public:
    static std::shared_ptr<StackTracker> create() { return std::shared_ptr<StackTracker>(new StackTracker()); }
    void willPushViewController(const px::ui::ViewControllerRef&) override { ++pushes; }
    void triggerTrackerPoint() override { ++triggers; }
    int pushes = 0, triggers = 0;
};

// A module whose root is an SDK screen.
class ScreenModule : public px::Object, public QXWalletApplicationDelegate {
    // The name under which startScreenModule passes this class: the start parameters carry a class
    // name, not an instance.
    PX_CLASS("FoundationTestScreenModule")
    static std::shared_ptr<ScreenModule> create() { return std::shared_ptr<ScreenModule>(new ScreenModule()); }
    px::ui::ViewControllerRef rootControllerInApplication(const QXWalletApplicationRef&) override {
        // The screen is made on the first request and kept, so repeated requests get the same
        // controller rather than a second root.
        if (!screen) screen = QXWalletUIStackBaseViewController::create();
        return screen;
    }
    px::ui::ViewControllerRef screen;
};

// An SDK screen that records its appearance callbacks as "name:event".
class RecordingScreen : public QXWalletUIStackBaseViewController {
public:
    // Name and log are filled in after construction, so log_ is still null while the constructors
    // run. The screen keeps the raw pointer and does not own the vector.
    static std::shared_ptr<RecordingScreen> create(std::string name, std::vector<std::string>* log) {
        auto s = px::ui::ViewController::createAs<RecordingScreen>();
        s->name_ = std::move(name);
        s->log_ = log;
        return s;
    }
    void viewWillAppear(bool a) override {
        // Each override notes its event before calling the base class, so the log shows the order
        // in which callbacks arrive even if the base call leads to further ones.
        note("willAppear");
        QXWalletUIStackBaseViewController::viewWillAppear(a);
    }
    void viewDidAppear(bool a) override {
        note("didAppear");
        QXWalletUIStackBaseViewController::viewDidAppear(a);
    }
    void viewWillDisappear(bool a) override {
        note("willDisappear");
        QXWalletUIStackBaseViewController::viewWillDisappear(a);
    }
    void viewDidDisappear(bool a) override {
        note("didDisappear");
        QXWalletUIStackBaseViewController::viewDidDisappear(a);
    }

protected:
    RecordingScreen() = default;
    // The constructor is protected; this gives px::ui::UiAccess access to it, while tests go
    // through create().
    friend struct px::ui::UiAccess;

private:
    // Writes through log_ without a null check. With name_ "first" and what "didAppear", the entry
    // is "first:didAppear".
    void note(const char* what) { log_->push_back(name_ + ":" + what); }
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class UIStackTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        tracker = StackTracker::create();
        // Registered before the test body runs, so messages from the very first stack change reach
        // the counters.
        QXWalletContextGet()->registerServiceForName(tracker, kQXWalletTrackerServiceName);
        window = px::ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // The window is let go before the drain, so work queued by its release still runs while
        // the session is up.
        window.reset();
        drain();
        SessionTest::TearDown();
    }
    // Time moves on first and the queue is drained second, so work that the time step queues is
    // run as well.
    void settle() {
        fastForward(1);
        drain();
    }
    std::shared_ptr<QXWalletUIStackManager> manager() { return QXWalletUIStackManager::shareInstance(); }
    // Starts the screen module's "pay" application over `host`; answers whether it started.
    bool startScreenModule(const px::ui::ViewControllerRef& host) {
        // Registration comes before the start, because the delegate is given by name and the name
        // must resolve to a class.
        px::rt::ClassBuilder<ScreenModule>("NSObject").registerClass();
        px::Dictionary params{{kQXWalletHostViewControllerKey, host},
                              {kQXWalletApplicationDelegateKey, ScreenModule::kClassName}};
        // Holds the answer of the start call itself; settling afterwards lets the root screen
        // reach the stack but does not change what is returned.
        const bool started = QXWalletContextGet()->startApplicationParamsAnimated("pay", params, false);
        settle();
        return started;
    }
    std::shared_ptr<StackTracker> tracker;
    px::ui::WindowRef window;
};

// Follows two stacks at once. The host's navigation goes 1, 2, 2, 1 as the first screen enters,
// the second is added and the SDK leaves, while the SDK's own navigation goes from 2 back to 1 in
// between.
TEST_F(UIStackTest, EmbedsOneRootOnTheHostAndLaterScreensGoOnTheSDKNavigation) {
    auto host = px::ui::ViewController::create();
    auto hostNav = px::ui::NavigationController::createWithRootViewController(host);
    window->setRootViewController(hostNav);
    settle();
    ASSERT_FALSE(hostNav->isNavigationBarHidden());

    auto first = QXWalletUIStackBaseViewController::create();
    manager()->pushRootViewControllerToViewControllerAnimated(host, first, false);
    EXPECT_EQ(hostNav->viewControllers().size(), 1u);  // deferred
    settle();
    ASSERT_EQ(hostNav->viewControllers().size(), 2u);
    // What the host's navigation gained is this root, not `first` itself; `first` sits on the
    // navigation controller of the root's loader.
    auto root = manager()->topSDKRootViewController();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(hostNav->isNavigationBarHidden());
    EXPECT_TRUE(manager()->isExistInUIStackWithViewController(first));
    EXPECT_FALSE(manager()->isExistInUIStackWithViewController(host));

    auto second = QXWalletUIStackBaseViewController::create();
    // The same host is passed again, yet no second root appears: with one already embedded, the
    // screen goes on the SDK's navigation.
    manager()->pushRootViewControllerToViewControllerAnimated(host, second, false);
    settle();
    EXPECT_EQ(hostNav->viewControllers().size(), 2u);
    EXPECT_EQ(root->loader()->navigationController()->viewControllers().size(), 2u);
    // Two screens have been added by now but only one push message was sent.
    EXPECT_EQ(tracker->pushes, 1);

    manager()->popToViewControllerAnimated(first, false);
    settle();
    EXPECT_EQ(root->loader()->navigationController()->viewControllers().size(), 1u);

    // A host controller as target leaves the SDK.
    manager()->popToViewControllerAnimated(host, false);
    settle();
    EXPECT_EQ(hostNav->viewControllers().size(), 1u);
    EXPECT_FALSE(hostNav->isNavigationBarHidden());
    EXPECT_TRUE(manager()->isCompleteExitUIStack());
    EXPECT_EQ(tracker->triggers, 1);
    // After the exit the manager no longer reports the host's navigation controller.
    EXPECT_EQ(manager()->hostNavigationController(), nullptr);
}

TEST_F(UIStackTest, HostWithoutNavigationGetsTheSDKPresentedAndDismissed) {
    auto host = px::ui::ViewController::create();
    window->setRootViewController(host);
    settle();
    auto screen = QXWalletUIStackBaseViewController::create();
    manager()->pushRootViewControllerToViewControllerAnimated(host, screen, false);
    settle();
    auto presented = manager()->presentNavigationController();
    ASSERT_NE(presented, nullptr);
    EXPECT_EQ(host->presentedViewController(), presented);
    EXPECT_TRUE(manager()->isExistInUIStackWithViewController(screen));
    // Drops the test's own strong reference before the exit, so it cannot keep the presented
    // controller alive through the dismissal.
    presented.reset();

    manager()->popUIStackRootViewController(false);
    settle();
    EXPECT_EQ(host->presentedViewController(), nullptr);
    EXPECT_EQ(tracker->triggers, 1);
    EXPECT_TRUE(manager()->isCompleteExitUIStack());
}

TEST_F(UIStackTest, LeavingEndsTheApplicationsWhoseScreensAreGone) {
    auto host = px::ui::ViewController::create();
    auto hostNav = px::ui::NavigationController::createWithRootViewController(host);
    window->setRootViewController(hostNav);
    settle();
    auto context = QXWalletContextGet();
    ASSERT_TRUE(startScreenModule(host));
    EXPECT_EQ(hostNav->viewControllers().size(), 2u);
    EXPECT_EQ(context->applicationManager()->applicationStack().size(), 1u);

    manager()->popUIStackRootViewController(false);
    settle();
    EXPECT_EQ(hostNav->viewControllers().size(), 1u);
    // No call here ends the application; leaving the stack alone empties the application stack.
    EXPECT_TRUE(context->applicationManager()->applicationStack().empty());
}

TEST_F(UIStackTest, ScreensOnTheSDKNavigationGetTheirAppearanceCallbacks) {
    std::vector<std::string> log;
    // Hands over the entries so far and leaves the log empty, so each check sees only the events
    // since the previous one.
    auto take = [&log] { return std::exchange(log, {}); };
    using Log = std::vector<std::string>;
    auto host = px::ui::ViewController::create();
    auto hostNav = px::ui::NavigationController::createWithRootViewController(host);
    window->setRootViewController(hostNav);
    settle();

    auto first = RecordingScreen::create("first", &log);
    manager()->pushRootViewControllerToViewControllerAnimated(host, first, true);
    settle();
    ASSERT_NE(manager()->topSDKRootViewController(), nullptr);
    // The stack root tells the first screen that it appeared.
    EXPECT_EQ(take(), (Log{"first:didAppear"}));

    // Each pass ends with `first` on top again, so the animated and unanimated passes start from
    // the same state and must give the same callbacks.
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        auto second = RecordingScreen::create("second", &log);
        manager()->pushRootViewControllerToViewControllerAnimated(host, second, animated);
        settle();
        // The exact interleaving matters: both "will" callbacks come before either "did", and the
        // leaving screen goes first in each pair.
        EXPECT_EQ(take(), (Log{"first:willDisappear", "second:willAppear", "first:didDisappear", "second:didAppear"}));

        manager()->popToViewControllerAnimated(first, animated);
        settle();
        EXPECT_EQ(take(), (Log{"second:willDisappear", "first:willAppear", "second:didDisappear", "first:didAppear"}));
        EXPECT_TRUE(manager()->isExistInUIStackWithViewController(first));
        // The test still holds `second` here, so the answer reflects membership of the stack, not
        // whether the object is alive.
        EXPECT_FALSE(manager()->isExistInUIStackWithViewController(second));
    }
}

}  // namespace

namespace {

// Stands in for a host object that is the navigation controller's delegate.
class HostNavigationDelegate : public px::Object {
public:
    static std::shared_ptr<HostNavigationDelegate> create() {
        return std::shared_ptr<HostNavigationDelegate>(new HostNavigationDelegate());
    }
};

TEST_F(UIStackTest, LeavingRestoresTheHostsBarStyleDelegateAndSwipeBack) {
    auto services = px::ui::ApplicationServices::shared();
    for (bool hostSwipeBack : {false, true}) {
        // Ties the two settings together so the passes use opposite values: off and shown, then on
        // and hidden. A fixed default put back on leaving would fail one of them.
        const bool hostBarHidden = hostSwipeBack;
        SCOPED_TRACE(hostSwipeBack ? "host swipe-back on, bar hidden" : "host swipe-back off, bar shown");
        auto host = px::ui::ViewController::create();
        auto hostNav = px::ui::NavigationController::createWithRootViewController(host);
        hostNav->setNavigationBarHidden(hostBarHidden);
        auto hostDelegate = HostNavigationDelegate::create();
        hostNav->setDelegate(hostDelegate);
        hostNav->interactivePopGestureRecognizer()->setEnabled(hostSwipeBack);
        // The style in force before the SDK enters, and so the one expected back after it leaves.
        services->setStatusBarStyle(px::ui::StatusBarStyle::LightContent);
        window->setRootViewController(hostNav);
        settle();

        auto first = QXWalletUIStackBaseViewController::create();
        manager()->pushRootViewControllerToViewControllerAnimated(host, first, false);
        settle();
        ASSERT_NE(manager()->topSDKRootViewController(), nullptr);
        EXPECT_TRUE(hostNav->isNavigationBarHidden());
        EXPECT_EQ(hostNav->delegate(), nullptr);
        // The SDK's first screen allows swipe-back, so the host's swipe pops the whole SDK.
        EXPECT_TRUE(hostNav->interactivePopGestureRecognizer()->isEnabled());
        first->setInteractivePopGestureRecognizer_enabled(false);
        // Checked without settling: the screen's setting reaches the host's recognizer within the
        // call.
        EXPECT_FALSE(hostNav->interactivePopGestureRecognizer()->isEnabled());
        first->setInteractivePopGestureRecognizer_enabled(true);
        EXPECT_TRUE(hostNav->interactivePopGestureRecognizer()->isEnabled());
        // On a deeper screen the SDK's navigation takes the swipe, not the host's.
        auto sdkNav = manager()->topSDKRootViewController()->loader()->navigationController();
        auto second = QXWalletUIStackBaseViewController::create();
        manager()->pushRootViewControllerToViewControllerAnimated(host, second, false);
        settle();
        EXPECT_FALSE(hostNav->interactivePopGestureRecognizer()->isEnabled());
        EXPECT_TRUE(sdkNav->interactivePopGestureRecognizer()->isEnabled());
        manager()->popToViewControllerAnimated(first, false);
        second.reset();
        settle();
        EXPECT_TRUE(hostNav->interactivePopGestureRecognizer()->isEnabled());
        EXPECT_FALSE(sdkNav->interactivePopGestureRecognizer()->isEnabled());
        sdkNav.reset();
        // Moves the style away from the host's LightContent, so the later check passes only if
        // leaving puts it back.
        services->setStatusBarStyle(px::ui::StatusBarStyle::Default);  // an SDK screen's own style

        manager()->popUIStackRootViewController(false);
        first.reset();
        settle();
        EXPECT_EQ(hostNav->viewControllers().size(), 1u);
        EXPECT_EQ(hostNav->isNavigationBarHidden(), hostBarHidden);
        EXPECT_EQ(services->statusBarStyle(), px::ui::StatusBarStyle::LightContent);
        EXPECT_EQ(hostNav->delegate(), hostDelegate);
        // In the first pass the SDK had turned the recognizer on, so leaving must turn it off
        // again; in the second it must stay on.
        EXPECT_EQ(hostNav->interactivePopGestureRecognizer()->isEnabled(), hostSwipeBack);
    }
}

}  // namespace

namespace {

// Covers the host without a navigation controller, where the presented controller's own stack
// carries the screens: it grows to 2 with the second screen and returns to 1.
TEST_F(UIStackTest, LeavingAPresentedSDKEndsItsApplications) {
    auto host = px::ui::ViewController::create();
    window->setRootViewController(host);
    settle();
    auto context = QXWalletContextGet();
    ASSERT_TRUE(startScreenModule(host));
    auto presented = manager()->presentNavigationController();
    ASSERT_NE(presented, nullptr);
    auto rootScreen = context->currentApplication()->rootController();
    // A second screen of the flow goes on the presented navigation; going back pops to the first.
    auto second = QXWalletUIStackBaseViewController::create();
    // The target is the application's root screen rather than the host, as when one SDK screen
    // opens the next.
    manager()->pushRootViewControllerToViewControllerAnimated(rootScreen, second, false);
    settle();
    EXPECT_EQ(presented->viewControllers().size(), 2u);
    EXPECT_TRUE(manager()->isExistInUIStackWithViewController(second));
    manager()->popToViewControllerAnimated(rootScreen, false);
    settle();
    EXPECT_EQ(presented->viewControllers().size(), 1u);
    // Going back within the flow leaves the application running; only the exit below ends it.
    EXPECT_EQ(context->applicationManager()->applicationStack().size(), 1u);
    presented.reset();

    manager()->popUIStackRootViewController(false);
    settle();
    EXPECT_EQ(host->presentedViewController(), nullptr);
    EXPECT_TRUE(manager()->isCompleteExitUIStack());
    EXPECT_EQ(tracker->triggers, 1);
    // The test still holds `rootScreen` and `second`, so the application ends without waiting for
    // its screens to be freed.
    EXPECT_TRUE(context->applicationManager()->applicationStack().empty());
}

}  // namespace
