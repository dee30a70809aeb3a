#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <px/dispatch/Clock.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/RunLoop.h>
#include <px/testing/TestSession.h>
#include <px/ui/Animation.h>
#include <px/ui/Application.h>
#include <px/ui/Control.h>
#include <px/ui/DisplayLink.h>
#include <px/ui/GestureRecognizer.h>
#include <px/ui/Window.h>

using namespace px;
using namespace px::ui;

namespace {

class ViewsTest : public px::testing::SessionTest {};

class LayoutCounter : public View {
public:
    static std::shared_ptr<LayoutCounter> create(Rect f) {
        auto v = make<LayoutCounter>();
        v->initWithFrame(f);
        return v;
    }
    void layoutSubviews() override {
        ++layouts;
        // Growing itself in layout must not loop.
        setFrame(Rect(frame().origin, Size(frame().size.width + 1, frame().size.height)));
    }
    void drawRect(const Rect& r) override {
        auto ctx = UIGraphicsGetCurrentContext();
        ctx->setFillColorWithColor(Color::redColor());
        ctx->fillRect(r);
    }
    int layouts = 0;
};

class FirstResponderView : public View {
public:
    static std::shared_ptr<FirstResponderView> create(bool can) {
        auto v = make<FirstResponderView>();
        v->initWithFrame(Rect(0, 0, 10, 10));
        v->can_ = can;
        return v;
    }
    bool canBecomeFirstResponder() const override { return can_; }
    bool canResignFirstResponder() const override { return resign_; }
    bool can_ = true, resign_ = true;
};

}  // namespace

TEST_F(ViewsTest, HierarchyOrderTagsAndHooks) {
    auto root = View::createWithFrame(Rect(0, 0, 100, 100));
    auto a = View::create(), b = View::create(), c = View::create();
    a->setTag(1), b->setTag(2), c->setTag(2);
    root->addSubview(a);
    root->addSubview(b);
    root->insertSubviewBelowSubview(c, a);
    EXPECT_EQ(root->subviews(), (std::vector<ViewRef>{c, a, b}));
    // Layers mirror the views.
    EXPECT_EQ(root->layer()->sublayers(), (std::vector<LayerRef>{c->layer(), a->layer(), b->layer()}));
    root->bringSubviewToFront(c);
    EXPECT_EQ(root->subviews(), (std::vector<ViewRef>{a, b, c}));
    root->exchangeSubviewAtIndexWithSubviewAtIndex(0, 2);
    EXPECT_EQ(root->subviews(), (std::vector<ViewRef>{c, b, a}));
    // Depth first, self first: the first tag-2 view in z-order.
    EXPECT_EQ(root->viewWithTag(2), c);
    EXPECT_EQ(root->viewWithTag(0), root);
    b->removeFromSuperview();
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(root->subviews().size(), 2u);

    auto win = Window::createWithFrame(Rect(0, 0, 320, 480));
    win->makeKeyAndVisible();
    win->addSubview(root);
    EXPECT_EQ(a->window(), win);
    root->removeFromSuperview();
    EXPECT_EQ(a->window(), nullptr);
}

TEST_F(ViewsTest, FrameCenterTransformAndConversion) {
    auto root = View::createWithFrame(Rect(0, 0, 320, 480));
    auto v = View::createWithFrame(Rect(10, 20, 100, 50));
    root->addSubview(v);
    EXPECT_EQ(v->center(), Point(60, 45));
    v->setBounds(Rect(5, 5, 100, 50));  // scrolled content
    EXPECT_EQ(v->frame(), Rect(10, 20, 100, 50));
    EXPECT_EQ(v->convertPointToView(Point(5, 5), root), Point(10, 20));
    v->setTransform(AffineTransform::makeScale(2, 2));
    EXPECT_EQ(v->frame(), Rect(-40, -5, 200, 100));
    EXPECT_EQ(v->convertPointFromView(Point(60, 45), root), Point(55, 30));
    v->setTransform(AffineTransform());
    v->layer()->setAnchorPoint(Point(0, 0));
    EXPECT_EQ(v->frame().origin, Point(60, 45));
}

TEST_F(ViewsTest, AutoresizingSharesTheChange) {
    struct Case {
        unsigned mask;
        Rect expected;
    } cases[] = {
        {ViewAutoresizingNone, Rect(10, 10, 80, 80)},
        {ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight, Rect(10, 10, 180, 280)},
        {ViewAutoresizingFlexibleLeftMargin | ViewAutoresizingFlexibleTopMargin, Rect(110, 210, 80, 80)},
        {ViewAutoresizingFlexibleLeftMargin | ViewAutoresizingFlexibleRightMargin, Rect(60, 10, 80, 80)},
        // Width and right margin in proportion 80 : 10.
        {ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleRightMargin, Rect(10, 10, 80 + 100.0 * 80 / 90, 80)},
    };
    for (auto& c : cases) {
        auto sup = View::createWithFrame(Rect(0, 0, 100, 100));
        auto sub = View::createWithFrame(Rect(10, 10, 80, 80));
        sub->setAutoresizingMask(c.mask);
        sup->addSubview(sub);
        sup->setFrame(Rect(0, 0, 200, 300));
        EXPECT_EQ(sub->frame(), c.expected) << c.mask;
    }
}

TEST_F(ViewsTest, LayoutPassRunsEachPendingViewOnceAndDisplayRecords) {
    auto win = Window::createWithFrame(Rect(0, 0, 320, 480));
    win->makeKeyAndVisible();
    auto v = LayoutCounter::create(Rect(0, 0, 50, 50));
    win->addSubview(v);
    v->setNeedsLayout();
    win->layoutPass();
    EXPECT_EQ(v->layouts, 1);
    EXPECT_EQ(v->frame().size.width, 51);
    win->layoutPass();
    EXPECT_EQ(v->layouts, 1);  // nothing pending any more

    EXPECT_EQ(v->lastDrawing(), nullptr);
    v->setNeedsDisplay();
    win->displayPass();
    ASSERT_NE(v->lastDrawing(), nullptr);
    ASSERT_EQ(v->lastDrawing()->operations().size(), 1u);
    EXPECT_EQ(v->lastDrawing()->operations()[0].kind, DrawOp::Kind::FillRect);
    win->displayPass();
    EXPECT_EQ(v->drawCount(), 1);
}

// A pass skips subtrees with nothing marked; a mark deep in the tree, under an ancestor marked
// before it, or in a subtree marked while detached and then moved in must still be reached.
TEST_F(ViewsTest, PassesReachEveryMarkedViewAndOnlyThose) {
    auto win = Window::createWithFrame(Rect(0, 0, 320, 480));
    win->makeKeyAndVisible();
    auto outer = LayoutCounter::create(Rect(0, 0, 200, 200));
    auto middle = LayoutCounter::create(Rect(0, 0, 100, 100));
    auto deep = LayoutCounter::create(Rect(0, 0, 50, 50));
    auto sibling = LayoutCounter::create(Rect(0, 0, 50, 50));
    win->addSubview(outer);
    outer->addSubview(middle);
    middle->addSubview(deep);
    outer->addSubview(sibling);
    win->layoutPass();
    win->displayPass();
    const int outerLayouts = outer->layouts, middleLayouts = middle->layouts, siblingLayouts = sibling->layouts;
    const int deepLayouts = deep->layouts;

    // Only the marked leaf runs; its ancestors and the sibling's subtree stay as they were.
    deep->setNeedsLayout();
    deep->setNeedsDisplay();
    win->layoutPass();
    win->displayPass();
    EXPECT_EQ(deep->layouts, deepLayouts + 1);
    EXPECT_EQ(deep->drawCount(), 1);
    EXPECT_EQ(outer->layouts, outerLayouts);
    EXPECT_EQ(middle->layouts, middleLayouts);
    EXPECT_EQ(sibling->layouts, siblingLayouts);
    EXPECT_EQ(middle->drawCount(), 0);

    // An ancestor marked first, then a view below it: both run in one pass.
    middle->setNeedsLayout();
    deep->setNeedsLayout();
    sibling->setNeedsDisplay();
    win->layoutPass();
    win->displayPass();
    EXPECT_EQ(middle->layouts, middleLayouts + 1);
    EXPECT_EQ(deep->layouts, deepLayouts + 2);
    EXPECT_EQ(sibling->drawCount(), 1);

    // Marked while detached, then moved in under a clean view.
    auto holder = View::createWithFrame(Rect(0, 0, 60, 60));
    auto leaf = LayoutCounter::create(Rect(0, 0, 10, 10));
    holder->addSubview(leaf);
    leaf->setNeedsDisplay();
    const int leafLayouts = leaf->layouts;
    leaf->setNeedsLayout();
    win->layoutPass();
    win->displayPass();
    EXPECT_EQ(leaf->layouts, leafLayouts);  // not in the window yet
    deep->addSubview(holder);
    win->layoutPass();
    win->displayPass();
    EXPECT_EQ(leaf->layouts, leafLayouts + 1);
    EXPECT_EQ(leaf->drawCount(), 1);

    // Moved from one superview to another with its marks.
    leaf->setNeedsDisplay();
    sibling->addSubview(holder);
    win->displayPass();
    EXPECT_EQ(leaf->drawCount(), 2);
    win->displayPass();
    EXPECT_EQ(leaf->drawCount(), 2);
}

TEST_F(ViewsTest, HitTestingSkipsHiddenTransparentAndNonInteractive) {
    auto win = Window::createWithFrame(Rect(0, 0, 320, 480));
    win->makeKeyAndVisible();
    auto back = View::createWithFrame(Rect(0, 0, 100, 100));
    auto front = View::createWithFrame(Rect(0, 0, 100, 100));
    win->addSubview(back);
    win->addSubview(front);
    EXPECT_EQ(win->hitTestWithEvent(Point(50, 50), nullptr), front);
    front->setHidden(true);
    EXPECT_EQ(win->hitTestWithEvent(Point(50, 50), nullptr), back);
    front->setHidden(false);
    front->setAlpha(0.005);
    EXPECT_EQ(win->hitTestWithEvent(Point(50, 50), nullptr), back);
    front->setAlpha(1);
    front->setUserInteractionEnabled(false);
    EXPECT_EQ(win->hitTestWithEvent(Point(50, 50), nullptr), back);
    EXPECT_EQ(win->hitTestWithEvent(Point(200, 200), nullptr), win);
    // A view covering the window takes every touch.
    auto cover = View::createWithFrame(win->bounds());
    win->addSubview(cover);
    EXPECT_EQ(win->hitTestWithEvent(Point(50, 50), nullptr), cover);
}

TEST_F(ViewsTest, OneFirstResponderPerWindow) {
    auto win = Window::createWithFrame(Rect(0, 0, 320, 480));
    win->makeKeyAndVisible();
    auto a = FirstResponderView::create(true), b = FirstResponderView::create(true);
    auto no = FirstResponderView::create(false);
    EXPECT_FALSE(a->becomeFirstResponder());  // not in a window
    win->addSubview(a), win->addSubview(b), win->addSubview(no);
    EXPECT_TRUE(a->becomeFirstResponder());
    EXPECT_FALSE(no->becomeFirstResponder());
    EXPECT_TRUE(a->isFirstResponder());
    a->resign_ = false;
    EXPECT_FALSE(b->becomeFirstResponder());
    a->resign_ = true;
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_EQ(win->firstResponder(), b);
    b->removeFromSuperview();
    EXPECT_EQ(win->firstResponder(), nullptr);
}

TEST_F(ViewsTest, ControlActionsInOrderAndTouchUpInsideOrOutside) {
    auto win = Window::createWithFrame(Rect(0, 0, 320, 480));
    win->makeKeyAndVisible();
    auto c = Control::createWithFrame(Rect(0, 0, 100, 40));
    win->addSubview(c);
    std::vector<std::string> calls;
    auto t1 = View::create(), t2 = View::create();
    c->addTarget(
        t1, "first", [&](const ObjectRef&, const EventRef&) { calls.push_back("1"); }, ControlEventTouchUpInside);
    c->addTarget(
        t2, "second", [&](const ObjectRef&, const EventRef&) { calls.push_back("2"); },
        ControlEventTouchUpInside | ControlEventTouchDown);
    c->addAction([&](const ObjectRef&, const EventRef&) { calls.push_back("out"); }, ControlEventTouchUpOutside);
    auto t = win->touchBegan(Point(10, 10));
    EXPECT_TRUE(c->isHighlighted());
    win->touchEnded(t);
    EXPECT_FALSE(c->isHighlighted());
    EXPECT_EQ(calls, (std::vector<std::string>{"2", "1", "2"}));
    calls.clear();
    t = win->touchBegan(Point(10, 10));
    win->touchMoved(t, Point(10, 300));  // beyond the 70-point margin
    win->touchEnded(t);
    EXPECT_EQ(calls, (std::vector<std::string>{"2", "out"}));
    calls.clear();
    c->removeTargetActionForControlEvents(t2, String(), ControlEventAllEvents);
    t2.reset();
    c->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(calls, (std::vector<std::string>{"1"}));
    calls.clear();
    c->setEnabled(false);
    EXPECT_EQ(win->tapAt(Point(10, 10)), win);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ViewsTest, PanSwallowsTouchesOfControlsTapDoesNotTakeButtonTaps) {
    auto win = Window::createWithFrame(Rect(0, 0, 320, 480));
    win->makeKeyAndVisible();
    auto cover = View::createWithFrame(win->bounds());
    auto c = Control::createWithFrame(Rect(0, 0, 100, 40));
    cover->addSubview(c);
    win->addSubview(cover);
    int ups = 0, cancels = 0, taps = 0;
    std::vector<GestureRecognizerState> pans;
    c->addAction([&](const ObjectRef&, const EventRef&) { ++ups; }, ControlEventTouchUpInside);
    c->addAction([&](const ObjectRef&, const EventRef&) { ++cancels; }, ControlEventTouchCancel);
    auto pan = PanGestureRecognizer::create([&](const GestureRecognizerRef& g) { pans.push_back(g->state()); });
    auto tap = TapGestureRecognizer::create([&](const GestureRecognizerRef&) { ++taps; });
    cover->addGestureRecognizer(pan);
    cover->addGestureRecognizer(tap);

    win->tapAt(Point(10, 10));  // the control's own tap wins over the tap recogniser
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(taps, 0);
    win->tapAt(Point(200, 200));
    EXPECT_EQ(taps, 1);

    auto t = win->touchBegan(Point(10, 10));
    win->touchMoved(t, Point(15, 10));
    EXPECT_TRUE(pans.empty());
    win->touchMoved(t, Point(30, 10));
    win->touchMoved(t, Point(40, 12));
    EXPECT_EQ(pan->translationInView(cover), Point(30, 2));
    win->touchEnded(t);
    EXPECT_EQ(pans, (std::vector<GestureRecognizerState>{GestureRecognizerState::Began, GestureRecognizerState::Changed,
                                                         GestureRecognizerState::Ended}));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(ViewsTest, LongPressBeginsAfterTheDurationOnTheClock) {
    auto win = Window::createWithFrame(Rect(0, 0, 320, 480));
    win->makeKeyAndVisible();
    auto key = Control::createWithFrame(Rect(0, 0, 100, 40));
    win->addSubview(key);
    std::vector<GestureRecognizerState> states;
    int ups = 0;
    key->addAction([&](const ObjectRef&, const EventRef&) { ++ups; }, ControlEventTouchUpInside);
    auto lp = LongPressGestureRecognizer::create([&](const GestureRecognizerRef& g) { states.push_back(g->state()); });
    lp->setCancelsTouchesInView(false);
    key->addGestureRecognizer(lp);

    auto t = win->touchBegan(Point(10, 10));
    fastForward(0.4);
    EXPECT_TRUE(states.empty());
    fastForward(0.2);
    EXPECT_EQ(states, (std::vector<GestureRecognizerState>{GestureRecognizerState::Began}));
    win->touchMoved(t, Point(12, 10));
    win->touchEnded(t);
    EXPECT_EQ(states.back(), GestureRecognizerState::Ended);
    EXPECT_EQ(states.size(), 3u);
    EXPECT_EQ(ups, 1);  // touches were not cancelled

    // A short press fails and the recogniser is ready again.
    states.clear();
    t = win->touchBegan(Point(10, 10));
    fastForward(0.1);
    win->touchEnded(t);
    fastForward(1);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(lp->state(), GestureRecognizerState::Possible);
}

// An animation whose launch ends before it completes is no longer pending in the next one.
TEST(ViewAnimationLaunches, AnAnimationCutShortByTheEndOfItsLaunchIsNoLongerPending) {
    const int before = View::pendingAnimationCount();
    bool completed = false;
    {
        px::testing::TestSession first;
        auto v = View::createWithFrame(Rect(0, 0, 10, 10));
        View::animateWithDurationAnimationsCompletion(
            30, [&] { v->setAlpha(0); }, [&](bool) { completed = true; });
        EXPECT_EQ(View::pendingAnimationCount(), before + 1);
    }
    px::testing::TestSession second;
    EXPECT_EQ(View::pendingAnimationCount(), before);
    second.fastForward(60);
    EXPECT_FALSE(completed);
}

TEST_F(ViewsTest, AnimationsApplyAtOnceAndCompleteWhenTheClockPassesTheDuration) {
    auto v = View::createWithFrame(Rect(0, 0, 10, 10));
    std::vector<std::string> done;
    double start = dispatch::Clock::now();
    View::animateWithDurationDelayOptionsAnimationsCompletion(
        0.3, 0.2, 0,
        [&] {
            v->setAlpha(0);
            View::animateWithDurationAnimationsCompletion(
                1.0, [&] { v->setCenter(Point(50, 50)); }, [&](bool f) { done.push_back(f ? "inner" : "x"); });
        },
        [&](bool f) { done.push_back(f ? "outer" : "x"); });
    EXPECT_EQ(v->alpha(), 0);
    EXPECT_EQ(v->center(), Point(50, 50));
    EXPECT_EQ(View::pendingAnimationCount(), 2);
    ASSERT_TRUE(runUntil([&] { return done.size() == 1; }));
    EXPECT_DOUBLE_EQ(dispatch::Clock::now() - start, 0.5);
    EXPECT_EQ(done[0], "outer");
    ASSERT_TRUE(runUntil([&] { return done.size() == 2; }));
    EXPECT_DOUBLE_EQ(dispatch::Clock::now() - start, 1.0);

    // No change: the completion comes at the next turn, not after the duration.
    bool quick = false;
    start = dispatch::Clock::now();
    View::animateWithDurationAnimationsCompletion(
        5, [] {}, [&](bool) { quick = true; });
    EXPECT_FALSE(quick);
    ASSERT_TRUE(runUntil([&] { return quick; }));
    EXPECT_DOUBLE_EQ(dispatch::Clock::now() - start, 0);

    // Begin/commit with the did-stop callback.
    String stopped;
    View::beginAnimationsContext("slide");
    View::setAnimationDuration(0.25);
    View::setAnimationDidStopCallback([&](const String& id, bool f) {
        if (f) stopped = id;
    });
    v->setFrame(Rect(0, 0, 20, 20));
    View::commitAnimations();
    ASSERT_TRUE(runUntil([&] { return !stopped.isNil(); }));
    EXPECT_EQ(stopped, "slide");
}

TEST_F(ViewsTest, TransactionsAndLayerAnimationsByKey) {
    auto layer = Layer::layer();
    bool completed = false;
    std::vector<bool> stops;
    double start = dispatch::Clock::now();
    Transaction::begin();
    Transaction::setCompletionBlock([&] { completed = true; });
    auto a = BasicAnimation::animationWithKeyPath("opacity");
    a->setDuration(0.5);
    a->didStop = [&](const AnimationRef&, bool f) { stops.push_back(f); };
    layer->addAnimationForKey(a, "fade");
    Transaction::commit();
    EXPECT_EQ(layer->animationForKey("fade"), a);
    ASSERT_TRUE(runUntil([&] { return completed; }));
    EXPECT_DOUBLE_EQ(dispatch::Clock::now() - start, 0.5);
    EXPECT_EQ(stops, std::vector<bool>{true});
    EXPECT_EQ(layer->animationForKey("fade"), nullptr);

    auto b = BasicAnimation::animationWithKeyPath("position");
    b->setDuration(2);
    b->didStop = [&](const AnimationRef&, bool f) { stops.push_back(f); };
    layer->addAnimationForKey(b, "move");
    layer->removeAnimationForKey("move");
    EXPECT_EQ(stops, (std::vector<bool>{true, false}));
    fastForward(3);
    EXPECT_EQ(stops.size(), 2u);
}

TEST_F(ViewsTest, DisplayLinkFiresAtTheFrameInterval) {
    int fires = 0;
    auto link = DisplayLink::displayLink([&](const DisplayLinkRef&) { ++fires; });
    link->setFrameInterval(2);  // 30 Hz
    link->addToRunLoop();
    dispatch::runFor(1.0);
    EXPECT_EQ(fires, 30);
    link->invalidate();
    dispatch::runFor(1.0);
    EXPECT_EQ(fires, 30);
}

TEST_F(ViewsTest, UiObjectsDroppedOffTheMainThreadDieOnIt) {
    struct Probe : View {
        ~Probe() override {
            *ran = true;
            *onMain = dispatch::isMainThread();
        }
        bool* onMain = nullptr;
        bool* ran = nullptr;
    };
    bool onMain = false, ran = false;
    auto p = make<Probe>();
    p->onMain = &onMain;
    p->ran = &ran;
    std::thread([q = std::move(p)]() mutable { q.reset(); }).join();
    EXPECT_FALSE(ran);
    ASSERT_TRUE(runUntil([&] { return ran; }));
    EXPECT_TRUE(onMain);
}

TEST_F(ViewsTest, ApplicationListsVisibleWindowsAndTheChainEndsThere) {
    auto app = Application::sharedApplication();
    auto alert = Window::createWithFrame(Rect(0, 0, 320, 480));
    alert->setWindowLevel(WindowLevelAlert);
    auto main = Window::createWithFrame(Rect(0, 0, 320, 480));
    EXPECT_TRUE(app->windows().empty());  // windows start hidden
    alert->setHidden(false);
    main->makeKeyAndVisible();
    EXPECT_EQ(app->windows(), (std::vector<WindowRef>{main, alert}));
    EXPECT_TRUE(main->isKeyWindow());
    alert->makeKeyWindow();
    EXPECT_FALSE(main->isKeyWindow());
    EXPECT_EQ(app->keyWindow(), alert);

    auto owner = View::create();  // stands for a controller
    auto v = View::create(), leaf = View::create();
    v->addSubview(leaf);
    main->addSubview(v);
    EXPECT_EQ(leaf->nextResponder(), v);
    EXPECT_EQ(v->nextResponder(), main);
    v->setOwnerController(owner);
    EXPECT_EQ(v->nextResponder(), owner);
    EXPECT_EQ(main->nextResponder(), app);
    EXPECT_EQ(app->nextResponder(), nullptr);
    main->setHidden(true);
    EXPECT_EQ(app->windows(), (std::vector<WindowRef>{alert}));
}
