/*
 * Checks the order in which view controllers are told to load, appear and disappear, and the
 * application services around them. Probe controllers write their callbacks to a shared log, and a
 * test compares that log with an exact sequence after each step. The stack and the will-callbacks
 * change inside the call, while the did-callbacks of a push, pop or presentation come later, so
 * tests drain the session or run it until the transition ends. The fixture owns the log and a
 * visible window, and clears both before the session is torn down.
 */
#include <gtest/gtest.h>

#include <px/dispatch/Clock.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/testing/TestSession.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

using namespace px;
using namespace px::ui;

namespace {

// Points at the running fixture's log and is null outside a test, so that callbacks arriving
// during teardown are dropped.
std::vector<std::string>* gLog = nullptr;

// Records its callbacks as "name:event(animated)" and whether it sat on a stack.
class Probe : public ViewController {
public:
    std::string name;
    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool a) override { note("willAppear", a); }
    void viewDidAppear(bool a) override { note("didAppear", a); }
    void viewWillDisappear(bool a) override { note("willDisappear", a); }
    // Asks for the navigation controller at the moment of the callback, which tells a covered
    // controller (still on the stack) from a popped one (already off it).
    void viewDidDisappear(bool a) override {
        note("didDisappear", a);
        onStackAtDidDisappear = navigationController() != nullptr;
    }
    bool onStackAtDidDisappear = false;

protected:
    friend struct px::ui::UiAccess;
    // The default of -1 marks an event without an animated flag and leaves the suffix off, giving
    // "A:load" as against "A:willAppear(0)".
    void note(const char* what, int a = -1) {
        if (gLog) gLog->push_back(name + ":" + what + (a < 0 ? "" : a ? "(1)" : "(0)"));
    }
};

// The name can be set after creation because the view loads lazily: no callback has run yet, so
// even "load" is logged under the right name.
std::shared_ptr<Probe> probe(const std::string& n) {
    auto p = ViewController::createAs<Probe>();
    p->name = n;
    return p;
}

class ControllerTest : public px::testing::SessionTest {
protected:
    std::vector<std::string> log;
    WindowRef window;
    // The base session must be up before the window is made. The window is shown here so that a
    // root controller set by a test appears at once.
    void SetUp() override {
        SessionTest::SetUp();
        gLog = &log;
        window = Window::create();
        window->makeKeyAndVisible();
    }
    // The log is detached first, since removing the root makes controllers disappear and they
    // would still report it. Draining then runs what is pending while the session still exists,
    // and the base teardown comes last.
    void TearDown() override {
        gLog = nullptr;
        window->setRootViewController(nullptr);
        window->setHidden(true);
        window.reset();
        ts().drain();
        SessionTest::TearDown();
    }
    // Hands over the log and leaves it empty, so each check sees just the events since the
    // previous take().
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

TEST_F(ControllerTest, ViewLoadsLazilyOnceAndRootAppearsAtOnce) {
    auto a = probe("A");
    EXPECT_FALSE(a->isViewLoaded());
    EXPECT_TRUE(take().empty());
    window->setRootViewController(a);
    // Setting the root runs both appearance callbacks before the call returns; unlike a push,
    // nothing has to be drained.
    EXPECT_EQ(take(), (std::vector<std::string>{"A:load", "A:willAppear(0)", "A:didAppear(0)"}));
    EXPECT_EQ(a->view()->superview(), window);
    EXPECT_EQ(a->view()->frame(), window->bounds());
    // Asking for the view again must not load it a second time.
    a->view();
    EXPECT_TRUE(take().empty());
}

TEST_F(ControllerTest, PushAndPopOrderUnderTheClock) {
    auto a = probe("A"), b = probe("B");
    auto nav = NavigationController::createWithRootViewController(a);
    window->setRootViewController(nav);
    take();
    // Read before the push, so the difference below is the whole transition measured on the
    // session's clock.
    double t0 = dispatch::Clock::now();
    nav->pushViewControllerAnimated(b, true);
    // The stack changes at once; the did-callbacks wait for the transition.
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(take(), (std::vector<std::string>{"B:load", "A:willDisappear(1)", "B:willAppear(1)"}));
    ASSERT_TRUE(ts().runUntil([&] { return !nav->isTransitioning(); }));
    EXPECT_NEAR(dispatch::Clock::now() - t0, kTransitionDuration, 1e-6);
    EXPECT_EQ(take(), (std::vector<std::string>{"A:didDisappear(1)", "B:didAppear(1)"}));
    EXPECT_TRUE(a->onStackAtDidDisappear);  // covered, not removed
    EXPECT_EQ(a->navigationController(), nav);
    EXPECT_EQ(b->view()->superview(), nav->view());
    // Once the transition is over the covered controller's view is out of the hierarchy, although
    // the controller stays on the stack.
    EXPECT_EQ(a->view()->superview(), nullptr);

    auto popped = nav->popViewControllerAnimated(false);
    EXPECT_EQ(popped, b);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // Even without animation the did-callbacks don't run inside the call; they wait for the drain
    // below.
    EXPECT_EQ(take(), (std::vector<std::string>{"B:willDisappear(0)", "A:willAppear(0)"}));
    ts().drain();
    EXPECT_EQ(take(), (std::vector<std::string>{"B:didDisappear(0)", "A:didAppear(0)"}));
    // A popped controller has left the stack before it hears didDisappear, the reverse of the
    // covered A above.
    EXPECT_FALSE(b->onStackAtDidDisappear);
    EXPECT_EQ(b->parentViewController(), nullptr);
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);  // only the root left
}

TEST_F(ControllerTest, PopToAnswersThePoppedAndOnlyTheTopDisappears) {
    auto a = probe("A"), b = probe("B"), c = probe("C");
    auto nav = NavigationController::createWithRootViewController(a);
    window->setRootViewController(nav);
    nav->pushViewControllerAnimated(b, false);
    nav->pushViewControllerAnimated(c, false);  // ends the running push first
    ts().drain();
    take();
    auto popped = nav->popToRootViewControllerAnimated(false);
    // The popped controllers come back in stack order, lowest first: B, then C.
    EXPECT_EQ(popped, (std::vector<ViewControllerRef>{b, c}));
    // A is already on top, so there is nothing to pop and the log gains no entries.
    EXPECT_TRUE(nav->popToViewControllerAnimated(a, false).empty());
    ts().drain();
    // B was covered by C and had disappeared earlier, so it gets no callbacks on its way out.
    EXPECT_EQ(take(), (std::vector<std::string>{"C:willDisappear(0)", "A:willAppear(0)", "C:didDisappear(0)",
                                                "A:didAppear(0)"}));
    EXPECT_EQ(b->parentViewController(), nullptr);
    // A controller may be on the stack once; pushing A again while it is there throws.
    EXPECT_THROW(nav->pushViewControllerAnimated(a, false), Exception);
}

TEST_F(ControllerTest, PresentAndDismissWithCompletions) {
    auto a = probe("A"), m = probe("M");
    window->setRootViewController(a);
    take();
    int presented = 0, dismissed = 0;
    a->presentViewControllerAnimatedCompletion(m, true, [&] { ++presented; });
    EXPECT_EQ(a->presentedViewController(), m);
    EXPECT_EQ(m->presentingViewController(), a);
    EXPECT_EQ(take(), (std::vector<std::string>{"M:load", "A:willDisappear(1)", "M:willAppear(1)"}));
    // Stops 0.01 short of the end to show that the completion waits for the whole transition.
    ts().fastForward(kTransitionDuration - 0.01);
    EXPECT_EQ(presented, 0);
    ASSERT_TRUE(ts().runUntil([&] { return presented == 1; }));
    EXPECT_EQ(take(), (std::vector<std::string>{"A:didDisappear(1)", "M:didAppear(1)"}));
    // A second presentation while one is up is refused.
    a->presentViewControllerAnimatedCompletion(probe("X"), false, nullptr);
    // The refused X isn't even loaded: its name is absent from the log taken at the end of this
    // test.
    EXPECT_EQ(a->presentedViewController(), m);
    // The presented controller dismisses itself here; the request takes down the presentation held
    // by A.
    m->dismissViewControllerAnimatedCompletion(false, [&] { ++dismissed; });
    ASSERT_TRUE(ts().runUntil([&] { return dismissed == 1; }));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(m->presentingViewController(), nullptr);
    EXPECT_EQ(m->view()->superview(), nullptr);
    EXPECT_EQ(take(), (std::vector<std::string>{"M:willDisappear(0)", "A:willAppear(0)", "M:didDisappear(0)",
                                                "A:didAppear(0)"}));
}

TEST_F(ControllerTest, PresentingFromAPushedControllerUsesTheNavigationController) {
    auto a = probe("A"), m = probe("M");
    auto nav = NavigationController::createWithRootViewController(a);
    window->setRootViewController(nav);
    take();
    a->presentViewControllerAnimatedCompletion(m, false, nullptr);
    // A sits inside nav, so nav becomes the presenter. The appearance callbacks still go to A, the
    // controller that was on screen.
    EXPECT_EQ(m->presentingViewController(), nav);
    // The visible controller takes the presentation into account; the top controller is about the
    // stack alone.
    EXPECT_EQ(nav->visibleViewController(), m);
    EXPECT_EQ(nav->topViewController(), a);
    ts().drain();
    EXPECT_EQ(take(), (std::vector<std::string>{"M:load", "A:willDisappear(0)", "M:willAppear(0)", "A:didDisappear(0)",
                                                "M:didAppear(0)"}));
    bool done = false;
    // A presented nothing itself, so its dismissal has to be passed on to nav, whose presentation
    // then ends.
    a->dismissViewControllerAnimatedCompletion(true, [&] { done = true; });
    ASSERT_TRUE(ts().runUntil([&] { return done; }));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(nav->visibleViewController(), a);
}

TEST_F(ControllerTest, NavigationShownOnlyByItsViewTellsItsControllersWhileInAWindow) {
    using Log = std::vector<std::string>;
    // A navigation controller whose view is put into a shown controller's view by hand:
    // nothing drives its appearance, its view alone puts it on screen.
    auto box = probe("Box"), a = probe("A"), b = probe("B"), c = probe("C");
    window->setRootViewController(box);
    auto nav = NavigationController::createWithRootViewController(a);
    box->view()->addSubview(nav->view());
    take();
    // Both rounds use the same B, so its view loads in the first round alone; that one entry is
    // removed below before the sequences are compared.
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        nav->pushViewControllerAnimated(b, animated);
        ASSERT_TRUE(ts().runUntil([&] { return !nav->isTransitioning(); }));
        std::string f = animated ? "(1)" : "(0)";
        auto got = take();
        if (!got.empty() && got.front() == "B:load") got.erase(got.begin());
        EXPECT_EQ(got, (Log{"A:willDisappear" + f, "B:willAppear" + f, "A:didDisappear" + f, "B:didAppear" + f}));
        EXPECT_TRUE(b->isVisible());
        nav->popViewControllerAnimated(animated);
        ASSERT_TRUE(ts().runUntil([&] { return !nav->isTransitioning(); }));
        EXPECT_EQ(take(), (Log{"B:willDisappear" + f, "A:willAppear" + f, "B:didDisappear" + f, "A:didAppear" + f}));
        EXPECT_FALSE(b->isVisible());
    }

    // Out of the window: no appearance callbacks.
    nav->view()->removeFromSuperview();
    // The stack changes and C's view is loaded, but with nav's view outside a window nobody is
    // told to appear or disappear.
    nav->pushViewControllerAnimated(c, false);
    ts().drain();
    EXPECT_EQ(take(), (Log{"C:load"}));

    // A window's root covered by a full-screen presentation is off screen, its view notwithstanding.
    auto d = probe("D"), m = probe("M");
    auto rootNav = NavigationController::createWithRootViewController(d);
    window->setRootViewController(rootNav);
    rootNav->presentViewControllerAnimatedCompletion(m, false, nullptr);
    ts().drain();
    take();
    // D's view is still in the window while M covers it. Being in a window is therefore not
    // enough: the push of E below must give no appearance callbacks.
    ASSERT_NE(d->view()->window(), nullptr);
    rootNav->pushViewControllerAnimated(probe("E"), false);
    ts().drain();
    EXPECT_EQ(take(), (Log{"E:load"}));
}

// Writes the delegate calls into the same log as the probes, so their order relative to the
// appearance callbacks can be checked. It casts the controller to Probe and uses gLog without a
// null check, so use it with stacks of probes while a test is running.
class NavDelegate : public Object,
                    public NavigationControllerDelegateWillShow,
                    public NavigationControllerDelegateDidShow {
public:
    void navigationControllerWillShowViewControllerAnimated(const NavigationControllerRef&, const ViewControllerRef& vc,
                                                            bool) override {
        gLog->push_back("willShow:" + std::static_pointer_cast<Probe>(vc)->name);
    }
    void navigationControllerDidShowViewControllerAnimated(const NavigationControllerRef&, const ViewControllerRef& vc,
                                                           bool) override {
        gLog->push_back("didShow:" + std::static_pointer_cast<Probe>(vc)->name);
    }
};

TEST_F(ControllerTest, NavigationDelegateAndBar) {
    auto a = probe("A"), b = probe("B");
    auto nav = NavigationController::createWithRootViewController(a);
    auto d = std::make_shared<NavDelegate>();
    nav->setDelegate(d);
    window->setRootViewController(nav);
    take();
    // A is already on the stack and B is the new top, so this runs like a push: B alone is loaded,
    // and A is covered.
    nav->setViewControllersAnimated({a, b}, false);
    ts().drain();
    // The delegate hears willShow after both will-callbacks and didShow after both did-callbacks.
    EXPECT_EQ(take(), (std::vector<std::string>{"B:load", "A:willDisappear(0)", "B:willAppear(0)", "willShow:B",
                                                "A:didDisappear(0)", "B:didAppear(0)", "didShow:B"}));
    nav->setNavigationBarHiddenAnimated(true, true);
    // The hidden state changes at once, even though the hiding was asked for with animation.
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(nav->navigationBar()->isHidden());
    auto g = nav->interactivePopGestureRecognizer();
    ASSERT_TRUE(g);
    // Disabling the recognizer must last: the navigation controller is asked for it again and has
    // to answer a disabled one.
    g->setEnabled(false);
    EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
}

TEST_F(ControllerTest, LifeCycleNotificationsInOrder) {
    std::vector<std::string> names;
    auto c = dispatch::NotificationCenter::defaultCenter();
    std::vector<ObjectRef> tokens;
    // Dropping the first 13 characters removes the prefix these names share. The termination
    // notice is observed too, so that an unexpected one would show up in the list.
    for (auto n : {ApplicationDidFinishLaunchingNotification, ApplicationDidBecomeActiveNotification,
                   ApplicationWillResignActiveNotification, ApplicationDidEnterBackgroundNotification,
                   ApplicationWillEnterForegroundNotification, ApplicationWillTerminateNotification})
        tokens.push_back(c->addObserver(
            n, nullptr, nullptr, [&](const dispatch::Notification& x) { names.push_back(x.name.utf8().substr(13)); }));
    auto app = ApplicationServices::shared();
    app->finishLaunching();
    app->enterBackground();
    EXPECT_EQ(app->applicationState(), ApplicationState::Background);
    app->enterForeground();
    app->enterForeground();  // already in front: nothing
    // Launching posts two notifications, going to the background two and coming back two, which
    // makes six; the second return to the foreground adds none.
    EXPECT_EQ(names, (std::vector<std::string>{"DidFinishLaunchingNotification", "DidBecomeActiveNotification",
                                               "WillResignActiveNotification", "DidEnterBackgroundNotification",
                                               "WillEnterForegroundNotification", "DidBecomeActiveNotification"}));
    // The observers hold a reference to the local names, so they must be removed before this test
    // returns.
    for (auto& t : tokens) c->removeObserver(t);
    auto pb = Pasteboard::generalPasteboard();
    pb->setString("6222 0001");
    EXPECT_EQ(pb->string(), String("6222 0001"));
    // A nil string clears the pasteboard, and reading it then gives nil again.
    pb->setString(String());
    EXPECT_TRUE(pb->string().isNil());
}

TEST_F(ControllerTest, OpenURLGoesThroughTheDeviceRouter) {
    std::vector<std::string> got;
    device()->router()->registerScheme(
        "merchantdemo", "com.example.merchant",
        [&](const String& url, const String& src) { got.push_back(url.utf8() + " from " + src.utf8()); });
    auto app = ApplicationServices::shared();
    EXPECT_TRUE(app->canOpenURL(String("merchantdemo://pay?x=1")));
    EXPECT_FALSE(app->canOpenURL(String("nobody://x")));
    // True means a handler was found for the scheme. The test then waits for the delivery and
    // doesn't rely on it happening inside this call.
    EXPECT_TRUE(app->openURL(String("merchantdemo://pay?x=1")));
    EXPECT_FALSE(app->openURL(String("nobody://x")));
    ASSERT_TRUE(ts().runUntil([&] { return !got.empty(); }));
    // The source is the bundle identifier of the calling app, not the one registered with the
    // scheme. this-> is needed because the local app hides the method of that name.
    EXPECT_EQ(got[0], "merchantdemo://pay?x=1 from " + this->app()->bundleIdentifier().utf8());
}

}  // namespace
