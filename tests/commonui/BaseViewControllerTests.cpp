/*
 * Shows base screens in a real window and navigation controller and checks their bars, titles,
 * back action, pop-ups, tracker reports, hooks and delegate messages. The fixture registers the
 * classes and makes a key window before a test body runs, and releases the window before the
 * session ends. Looks come from a replaceable appearance source, and screen size and system
 * version from the simulated device, so a test sets these before it creates the screen.
 * Transitions and delayed work finish on simulated time, which is why most checks follow settle()
 * or drain().
 */
#include <gtest/gtest.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Hooks.h>
#include <px/rt/Responds.h>
#include <px/testing/UiDriver.h>
#include <px/ui/ActionSheet.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/BarButtonItem.h>
#include <px/ui/NavigationBar.h>
#include <px/ui/PopupPresenter.h>
#include <px/ui/Window.h>

#include "CommonUITestSupport.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/UI/Controllers/QXBaseVC/QXBarButton.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseNavigationViewController.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletNavigationAppearance.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Service/QXWalletTrackerMessages.h"
#include "qxwallet/QXWallet.h"

using namespace qxw;
using namespace px::ui;

namespace {

// A tracker answering the screen messages by name, as the tracker module does.
class RecordingTracker : public px::Object {
    PX_CLASS("CommonUITestRecordingTracker")
    static std::shared_ptr<RecordingTracker> create() {
        return std::shared_ptr<RecordingTracker>(new RecordingTracker());
    }
    // Selector names in order of arrival, with repeats kept, so a test can tell one report from
    // two.
    std::vector<std::string> calls;
    // Matches the whole selector, the colon included; a name without it would count 0.
    int count(const std::string& s) const { return static_cast<int>(std::count(calls.begin(), calls.end(), s)); }
};

// Builds the class at run time with one handler for each listed selector. A screen's message
// reaches the tracker by its selector name, so a new message must be added to this list before a
// test can count it.
void registerTracker() {
    auto b = px::rt::ClassBuilder<RecordingTracker>("NSObject");
    for (const char* sel : {"initViewController:", "deallocViewController:", "viewDidLoadStart:", "viewDidLoadEnd:",
                            "willPresentViewController:", "didPresentViewController:", "willDismissViewController:",
                            "didDismissViewController:"}) {
        std::string name = sel;
        // Each handler owns a copy of its selector's name, which is how the shared calls list
        // tells the messages apart.
        b.method(sel, [name](RecordingTracker& self, const px::rt::Arguments&) { self.calls.push_back(name); });
    }
    b.registerClass();
}

// A screen that shows an action sheet and keeps the button it was told about.
class SheetScreen : public QXWalletBaseViewController {
public:
    void actionSheetClickedButtonAtIndex(const ActionSheetRef&, long index) override { clicked = index; }
    // Starts at -1 because 0 is a valid button index; -1 therefore means that no click arrived.
    long clicked = -1;

protected:
    friend struct px::ui::UiAccess;
};

class BaseScreenTest : public CommonUITest {
protected:
    // The session must be up before classes are registered and the window made, so the base SetUp
    // goes first.
    void SetUp() override {
        CommonUITest::SetUp();
        qxw::registerAll();
        window = Window::create();
        window->makeKeyAndVisible();
    }
    // Letting the window go can leave work on the main queue. It is drained while the session
    // still exists, and only then does the base class close the session and reset the screen.
    void TearDown() override {
        window.reset();
        drain();
        CommonUITest::TearDown();
    }
    // Call this before creating a screen whose messages are to be counted, since screens already
    // report from their initialisers.
    void withTracker() {
        registerTracker();
        tracker = RecordingTracker::create();
        QXWalletContextGet()->registerServiceForName(tracker, kQXWalletTrackerServiceName);
    }
    // One simulated second outlasts the transitions and the 0.5 s lock of the back button; the
    // drain then runs what they left on the main queue.
    void settle() {
        fastForward(1);
        drain();
    }
    // `first` in a navigation controller shown by the window, `second` pushed over it when given.
    NavigationControllerRef showInNavigation(const ViewControllerRef& first,
                                             const ViewControllerRef& second = nullptr) {
        auto nav = NavigationController::createWithRootViewController(first);
        window->setRootViewController(nav);
        // Pushed without animation and before settling, so a single settle() finishes both the
        // showing of the root and the push.
        if (second) nav->pushViewControllerAnimated(second, false);
        settle();
        return nav;
    }
    WindowRef window;
    std::shared_ptr<RecordingTracker> tracker;
};

}  // namespace

TEST_F(BaseScreenTest, TitleViewsExistFromCreation) {
    auto vc = QXWalletBaseViewController::create();
    EXPECT_EQ(vc->myTitleLabel()->frame(), Rect(0, 0, 200, 44));
    EXPECT_EQ(vc->titleViewBase()->frame(), Rect(0, 0, 200, 44));
    // The smaller labels are centred in the 200-point title view: 25 + 150 + 25. The icon ends at
    // 14 + 8 = 22, 3 points before the bottom label.
    EXPECT_EQ(vc->myTopTitleLabel()->frame(), Rect(25, 5, 150, 20));
    EXPECT_EQ(vc->myBottomTitleLabel()->frame(), Rect(25, 30, 150, 10));
    EXPECT_EQ(vc->myBottomTitleIcon()->frame(), Rect(14, 30, 8, 10));
    auto& subs = vc->titleViewBase()->subviews();
    ASSERT_EQ(subs.size(), 4u);
    EXPECT_EQ(subs[0], vc->myTitleLabel());
    EXPECT_EQ(subs[3], vc->myBottomTitleIcon());
    EXPECT_EQ(vc->leftButton(), nullptr);  // the bar buttons come with the view
}

// Runs the same checks on three screen widths. With narrow buttons the title's upper limit of 200
// decides its width, so the expected frames are equal on all of them.
class TitleWidthTest : public BaseScreenTest, public ::testing::WithParamInterface<double> {};

TEST_P(TitleWidthTest, ChromeFromTheFallbacks) {
    const double width = GetParam();
    // The size is set before the screen exists, so that its layout is worked out for this width.
    // The fixture's TearDown puts the default screen back.
    useScreen(width, 667);
    auto vc = QXWalletBaseViewController::create();
    auto nav = NavigationController::createWithRootViewController(vc);
    window->setRootViewController(nav);
    settle();
    // The bundled arrow is 12 points wide: back button 32; right 44; the title 200 at most.
    EXPECT_EQ(vc->leftButton()->frame(), Rect(0, 0, 32, 44));
    EXPECT_EQ(vc->rightButton()->frame(), Rect(0, 0, 44, 44));
    EXPECT_TRUE(vc->rightButton()->isHidden());
    EXPECT_EQ(vc->myTitleLabel()->frame().width(), 200);
    EXPECT_EQ(vc->titleViewBase()->frame().width(), 200);
    EXPECT_EQ(vc->navigationItem()->titleView(), vc->titleViewBase());
    ASSERT_EQ(vc->navigationItem()->leftBarButtonItems().size(), 2u);
    EXPECT_EQ(vc->navigationItem()->leftBarButtonItems()[1]->customView(), vc->leftButton());
    // Both sides begin with the very same item object, and the back button comes second on the
    // left. Code that looks for the button by index must allow for this leading item.
    EXPECT_EQ(vc->navigationItem()->rightBarButtonItems()[0], vc->navigationItem()->leftBarButtonItems()[0]);
    // A fresh appearance's bar colour is black.
    EXPECT_EQ(nav->navigationBar()->barTintColor()->hexString(), px::String("#000000"));
    EXPECT_EQ(vc->myTitleLabel()->textColor()->hexString(), px::String("#111111"));
    EXPECT_EQ(vc->myTitleLabel()->font()->pointSize(), 20);
    EXPECT_EQ(vc->myBottomTitleLabel()->textColor()->hexString(), px::String("#999999"));
    EXPECT_EQ(vc->myBottomTitleLabel()->font()->pointSize(), 9);
    EXPECT_EQ(vc->rightButton()->titleLabel()->font()->pointSize(), 14);
    EXPECT_EQ(vc->view()->backgroundColor()->hexString(), px::String("#FAFAFA"));
    EXPECT_FALSE(vc->hasGoBack());
    EXPECT_EQ(ApplicationServices::shared()->statusBarStyle(), StatusBarStyle::LightContent);
}

// A TEST_P body runs once per value listed here and not at all without an instantiation.
INSTANTIATE_TEST_SUITE_P(Screens, TitleWidthTest, ::testing::Values(320.0, 375.0, 414.0));

TEST_F(BaseScreenTest, BeforeSystemSevenTheBarItemsStandAlone) {
    // The version decides how the bar is built, so it is changed before the screen is created and
    // its view loaded.
    device()->setProfileValue(px::system::kProfileSystemVersion, px::Value("6.1"));
    auto vc = QXWalletBaseViewController::create();
    auto nav = NavigationController::createWithRootViewController(vc);
    window->setRootViewController(nav);
    settle();
    ASSERT_EQ(vc->navigationItem()->leftBarButtonItems().size(), 1u);
    EXPECT_EQ(vc->navigationItem()->leftBarButtonItems()[0]->customView(), vc->leftButton());
    ASSERT_EQ(vc->navigationItem()->rightBarButtonItems().size(), 1u);
    // Without the leading item the button's own frame starts 5 points in, where newer systems have
    // it at 0.
    EXPECT_EQ(vc->rightButton()->frame(), Rect(5, 0, 44, 44));
    // The bar's tint, not its bar tint, takes the colour; the layout edges stay as they were.
    ASSERT_TRUE(nav->navigationBar()->tintColor());
    EXPECT_EQ(nav->navigationBar()->tintColor()->hexString(), px::String("#000000"));  // a fresh appearance's colour
    EXPECT_EQ(nav->navigationBar()->barTintColor(), nullptr);
    EXPECT_EQ(vc->edgesForExtendedLayout(), static_cast<unsigned>(RectEdgeAll));
}

TEST_F(BaseScreenTest, BackTitleCapsTheButtonAndNarrowsTheTitle) {
    useScreen(320, 568);
    // The source is a function that returns a whole appearance. Replacing it changes what later
    // screens read, as the second half of this test relies on.
    QXWalletNavigationAppearance::setSource([] {
        QXWalletNavigationAppearance look;
        // Thirteen characters of 16 points, the arrow's 12 and 20 more would make 208 + 32 = 240,
        // so the limit of 100 applies.
        look.qxWalletNavGobackTitle = "返回上一个页面的很长的标题";
        // A null colour is not the same as an untouched one: null leads to the #2C2C2C fallback,
        // while a fresh appearance carries black.
        look.qxWalletSDKNavColor = nullptr;
        look.statusBarStyle = 0;
        return look;
    });
    auto vc = QXWalletBaseViewController::create();
    auto nav = NavigationController::createWithRootViewController(vc);
    window->setRootViewController(nav);
    settle();
    EXPECT_EQ(vc->leftButton()->frame(), Rect(0, 0, 100, 44));
    EXPECT_EQ(nav->navigationBar()->barTintColor()->hexString(), px::String("#2C2C2C"));  // no colour: the fallback
    // The title gives up the button's 100 points and 10 more on both sides, which keeps it centred
    // although the back button is on the left alone.
    EXPECT_EQ(vc->myTitleLabel()->frame().width(), 100);                                  // 320 - 2 x 110
    EXPECT_EQ(vc->leftButton()->titleColorForState(ControlStateNormal)->hexString(), px::String("#E94643"));
    EXPECT_EQ(ApplicationServices::shared()->statusBarStyle(), StatusBarStyle::Default);

    // A short title: 2 characters of 16 points plus the arrow and 20.
    QXWalletNavigationAppearance::setSource([] {
        QXWalletNavigationAppearance look;
        look.qxWalletNavGobackTitle = "返回";
        return look;
    });
    // A new screen is needed to see the short title; 2 x 16 + 12 + 20 = 64, below the limit of
    // 100.
    auto second = QXWalletBaseViewController::create();
    nav->pushViewControllerAnimated(second, false);
    settle();
    EXPECT_EQ(second->leftButton()->frame(), Rect(0, 0, 64, 44));
}

TEST_F(BaseScreenTest, RightButtonTitleSizesTheButton) {
    auto vc = QXWalletBaseViewController::create();
    vc->setRightButtonTitleWithFont("完成", Font::systemFontOfSize(15));  // before the view: nothing to title
    EXPECT_EQ(vc->rightButton(), nullptr);
    // The bar buttons are made while the view loads. The title given earlier was dropped, not
    // remembered, so it has to be set again.
    vc->loadViewIfNeeded();
    vc->setRightButtonTitleWithFont("完成", Font::systemFontOfSize(15));
    // Two characters of 15 points take 30; the button is 20 wider than that, and here 50 high
    // rather than 44.
    EXPECT_EQ(vc->rightButton()->frame(), Rect(0, 0, 50, 50));
    // Giving the button a title does not show it; that remains a separate step.
    EXPECT_TRUE(vc->rightButton()->isHidden());
}

TEST_F(BaseScreenTest, GoBackPopsOneScreenLocksTheButtonAndHidesHUDs) {
    auto first = QXWalletBaseViewController::create();
    auto second = QXWalletBaseViewController::create();
    auto nav = showInNavigation(first, second);
    // The root has nothing of the wallet below it, so going back from it means leaving; the pushed
    // screen still has a screen to return to.
    EXPECT_TRUE(first->isLeaveTulVanWallet());
    EXPECT_FALSE(second->isLeaveTulVanWallet());
    QXWalletProgressHUD::showHUDAddedToAnimated(nav->view(), false);

    auto button = second->leftButton();
    button->sendActionsForControlEvents(ControlEventTouchUpInside);
    // Checked before any time passes: the button is locked within the press itself, so a second
    // tap during the transition cannot pop another screen.
    EXPECT_FALSE(button->isUserInteractionEnabled());
    EXPECT_TRUE(second->hasGoBack());
    // The HUD was added to the navigation controller's view, not to the screen's own, and is
    // hidden all the same.
    EXPECT_FALSE(QXWalletProgressHUD::isHUD_Show());
    settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(button->isUserInteractionEnabled());  // 0.5 s later

    // Without a navigation controller nothing is popped.
    auto alone = QXWalletBaseViewController::create();
    EXPECT_FALSE(alone->isLeaveTulVanWallet());
    alone->goBack(px::Value());
    // The flag records that going back was asked for, not that a screen was popped.
    EXPECT_TRUE(alone->hasGoBack());
}

TEST_F(BaseScreenTest, GoBackWithANumberNoPopsAtOnce) {
    auto first = QXWalletBaseViewController::create();
    auto second = QXWalletBaseViewController::create();
    auto nav = showInNavigation(first, second);
    // A boxed number is read as the animation choice, false meaning none. A button press passes
    // the sender instead, and the pop is then animated.
    second->goBack(px::Value(false));
    drain();  // a transition without animation ends on the next turn of the main queue
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->topViewController(), first);
}

TEST_F(BaseScreenTest, APopupOverTheScreenGoesWhenTheScreenDisappears) {
    auto first = QXWalletBaseViewController::create();
    auto nav = showInNavigation(first);
    auto pop = QXWalletBaseViewController::create();
    // The pop-up's view gets its size before it is presented.
    pop->view()->setFrame(Rect(0, 0, 264, 200));
    presentPopupViewControllerAnimatedPopupOffsetCompletion(first, pop, false, 0, nullptr);
    settle();
    ASSERT_EQ(popupViewController(first), pop);
    ASSERT_TRUE(pop->view()->superview());

    // Another screen covers it: the pop-up is taken away at once.
    nav->pushViewControllerAnimated(QXWalletBaseViewController::create(), true);
    // There is no settle() between the push and this check. The pop-up must go when the screen
    // begins to disappear, not after the animated transition has ended.
    EXPECT_EQ(popupViewController(first), nullptr);
    EXPECT_EQ(pop->view()->superview(), nullptr);
    settle();
    // A screen without a pop-up disappears as before.
    nav->popViewControllerAnimated(false);
    // The screen popped here never had a pop-up, so its disappearance takes the path with nothing
    // to remove.
    settle();
    EXPECT_EQ(nav->topViewController(), first);
}

TEST_F(BaseScreenTest, FirstScreenLeavesTheWalletThroughTheUIStack) {
    withTracker();
    auto host = ViewController::create();
    auto hostNav = NavigationController::createWithRootViewController(host);
    window->setRootViewController(hostNav);
    settle();
    auto screen = QXWalletBaseViewController::create();
    // The wallet is entered through the UI stack manager from a host's screen, so the manager
    // knows where the wallet begins. That makes this screen the one to leave from, though a host
    // screen lies beneath it.
    QXWalletUIStackManager::shareInstance()->pushRootViewControllerToViewControllerAnimated(host, screen, false);
    settle();
    ASSERT_TRUE(screen->isLeaveTulVanWallet());
    screen->goBack(px::Value(false));  // a number: no animation
    settle();
    // The host's root is left alone on its stack, and the manager agrees that no wallet screen
    // remains.
    EXPECT_EQ(hostNav->viewControllers().size(), 1u);
    EXPECT_TRUE(QXWalletUIStackManager::shareInstance()->isCompleteExitUIStack());
}

TEST_F(BaseScreenTest, ReportsItsLifeToTheTracker) {
    withTracker();
    {
        auto vc = QXWalletBaseViewController::create();  // the plain initialiser reports twice
        EXPECT_EQ(tracker->count("initViewController:"), 2);
        auto once = QXWalletBaseViewController::createWithNibNameBundle(px::String(), nullptr);
        // The named initialiser reports once, so the total goes from 2 to 3.
        EXPECT_EQ(tracker->count("initViewController:"), 3);
        auto nav = NavigationController::createWithRootViewController(vc);
        window->setRootViewController(nav);
        settle();
        // Still 1 although two screens exist: the second has not been shown, so its view has not
        // been loaded.
        EXPECT_EQ(tracker->count("viewDidLoadStart:"), 1);
        EXPECT_EQ(tracker->count("viewDidLoadEnd:"), 1);
        EXPECT_EQ(tracker->count("willPresentViewController:"), 1);
        EXPECT_EQ(tracker->count("didPresentViewController:"), 1);
        // Covering the first screen is what makes it report a dismissal; it stays on the stack and
        // is not released.
        nav->pushViewControllerAnimated(once, false);
        settle();
        EXPECT_EQ(tracker->count("willDismissViewController:"), 1);
        EXPECT_EQ(tracker->count("didDismissViewController:"), 1);
        // The window lets go of the controller first, then the local reference, and settle() ends
        // work that may still hold the screens. The block's end then drops the last references.
        window->setRootViewController(nullptr);
        nav.reset();
        settle();
    }
    drain();
    // One for each screen, also for the one whose initialiser reported twice.
    EXPECT_EQ(tracker->count("deallocViewController:"), 2);
}

TEST_F(BaseScreenTest, WorksWithoutATracker) {
    // The shipped run-once list starts the tracker, which registers itself from its own queue:
    // wait for that, then take it away, as for a host that leaves the tracker out.
    ASSERT_TRUE(
        runUntil([] { return QXWalletContextGet()->findServiceByName(kQXWalletTrackerServiceName) != nullptr; }));
    // Taken away before a screen is created, so that creation, loading, showing and release all
    // run with no tracker to answer.
    QXWalletContextGet()->unregisterServiceForName(kQXWalletTrackerServiceName);
    {
        auto vc = QXWalletBaseViewController::create();
        EXPECT_EQ(vc->tracker(), nullptr);
        auto nav = NavigationController::createWithRootViewController(vc);
        window->setRootViewController(nav);
        settle();
        // Cleared inside the block, so the window does not keep the screen alive past it and the
        // release is tested as well.
        window->setRootViewController(nullptr);
    }
    drain();
}

TEST_F(BaseScreenTest, HookPointsAtLifeCycleAndActions) {
    std::vector<std::string> seen;
    std::vector<px::rt::HookToken> tokens;
    for (const char* sel : {"viewDidLoad", "viewWillAppear:", "goBack:", "rightItemClick:"}) {
        px::ErrorRef error;
        // The hooks belong to the class, not to one screen, and are installed before the screen is
        // created so that its first viewDidLoad is seen.
        tokens.push_back(px::rt::installHook(
            QXWalletBaseViewController::kClassName, sel, px::rt::HookPosition::Before,
            [&seen](const px::rt::Invocation& inv) { seen.push_back(inv.selector().str()); }, &error));
        // Token 0 means that the hook was not installed; the selector is printed to show which one
        // failed.
        EXPECT_NE(tokens.back(), 0u) << sel;
    }
    auto vc = QXWalletBaseViewController::create();
    auto nav = NavigationController::createWithRootViewController(vc);
    window->setRootViewController(nav);
    settle();
    // The button is hidden at this point, but sending the event to it directly still runs its
    // action.
    vc->rightButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    vc->goBack(px::Value());
    // The hooks hold a reference to the local list and would stay on the class after the test, so
    // they must be removed before the list goes away.
    for (auto t : tokens) px::rt::removeHook(t);
    // Exact equality also proves that each point was passed once, and that plain C++ calls such as
    // goBack reach the hooks.
    EXPECT_EQ(seen, (std::vector<std::string>{"viewDidLoad", "viewWillAppear:", "rightItemClick:", "goBack:"}));
}

TEST_F(BaseScreenTest, ScreensAreTheDelegatesOfTheirActionSheets) {
    auto vc = ViewController::createAs<SheetScreen>();
    window->setRootViewController(NavigationController::createWithRootViewController(vc));
    settle();
    auto sheet = ActionSheet::createWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
        "选择", vc, "取消", px::String(), {"拍照", "相册"});
    sheet->showInView(vc->view());
    // The button is picked by its title. It is the second of the other titles, counted from 0,
    // hence the index 1 below.
    ASSERT_TRUE(px::testing::UiDriver::answerAlert("相册"));
    drain();
    EXPECT_EQ(vc->clicked, 1);
    // The base screen itself answers the message and does nothing.
    auto plain = QXWalletBaseViewController::create();
    // The question is put to the object as a plain Object, the way a sender that does not know the
    // screen's type would ask.
    EXPECT_TRUE(px::rt::responds<ActionSheetDelegateClickedButton>(std::static_pointer_cast<px::Object>(plain)));
}

TEST_F(BaseScreenTest, PortraitOnlyAndUnlockHelper) {
    auto vc = QXWalletBaseViewController::create();
    // The value is a bit mask: 2 is 1 << 1, the bit of orientation 1, which is the one accepted
    // below.
    EXPECT_EQ(vc->supportedInterfaceOrientations(), 2u);
    EXPECT_TRUE(vc->shouldAutorotateToInterfaceOrientation(1));
    EXPECT_FALSE(vc->shouldAutorotateToInterfaceOrientation(3));
    EXPECT_EQ(vc->preferredStatusBarStyle(), StatusBarStyle::LightContent);
    auto button = Button::create();
    button->setUserInteractionEnabled(false);
    // The helper takes a boxed value, so the button is first turned into an object reference.
    vc->btnSetUserInteractionEnabled(px::Value(std::static_pointer_cast<px::Object>(button)));
    EXPECT_TRUE(button->isUserInteractionEnabled());
}

TEST_F(BaseScreenTest, WalletNavigationControllerBarLooks) {
    useScreen(375, 667);
    auto bg = TulvanWalletCommonUIConstant::imageWithColorSize(Color::redColor(), Size(2, 2));
    // The image source has to be in place before the controller loads its view, which is when the
    // bar takes its background.
    QXWalletNavigationAppearance::setMainManagerNavBgImageSource([bg] { return bg; });
    auto nc = QXWalletBaseNavigationViewController::createWithRootViewController(QXWalletBaseViewController::create());
    nc->loadViewIfNeeded();
    EXPECT_EQ(nc->navigationBar()->backgroundImageForBarMetrics(BarMetrics::Default), bg);
    // Null selects the appearance's own colour, black here because no appearance source was set in
    // this test.
    nc->setCurNavColor(nullptr);
    EXPECT_EQ(nc->navigationBar()->barTintColor()->hexString(), px::String("#000000"));
    nc->setCurNavBgImage(nullptr);
    ASSERT_TRUE(nc->navigationBar()->shadowImage());
    // With no background image the bar gets a shadow image as wide as the screen, so its width
    // follows useScreen.
    EXPECT_EQ(nc->navigationBar()->shadowImage()->size().width, 375);
    EXPECT_EQ(nc->supportedInterfaceOrientations(), 2u);
}

TEST_F(BaseScreenTest, BarButtonFactory) {
    int left = 0, right = 0;
    auto couple = QXBarButtonItem::coupleButtonItemWithLeftTitleRightTitleTargetLeftActionRightAction(
        "上", "下", {}, [&](const px::ObjectRef&) { ++left; }, [&](const px::ObjectRef&) { ++right; });
    auto l = std::dynamic_pointer_cast<Button>(couple->leftButton());
    auto r = std::dynamic_pointer_cast<Button>(couple->rightButton());
    ASSERT_TRUE(l && r);
    EXPECT_NE(l, r);
    // The right button begins where the left one ends, and the container is exactly as wide as
    // both.
    EXPECT_EQ(r->frame().x(), l->frame().width());
    EXPECT_EQ(couple->button()->frame().width(), l->frame().width() + r->frame().width());
    r->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(right, 1);
    // Each half has its own action; pressing the right one must not run the left one's.
    EXPECT_EQ(left, 0);

    auto titled = QXBarButtonItem::buttonItemWithTitleTargetAction("完成", {}, nullptr);
    auto b = std::dynamic_pointer_cast<QXBarButton>(titled->button());
    ASSERT_TRUE(b);
    // With a single button, button() and leftButton() give the same object, so callers can use
    // leftButton() for either kind of item.
    EXPECT_EQ(titled->leftButton(), titled->button());
    EXPECT_EQ(b->titleLabel()->font()->pointSize(), 14);
    EXPECT_EQ(b->titleColorForState(ControlStateNormal)->hexString(), px::String("#CCCCCC"));
    auto back = QXBarButton::backBarButton();
    EXPECT_TRUE(back->imageForState(ControlStateNormal));
    EXPECT_EQ(back->contentMode(), ContentMode::Left);
}
