/*
 * Checks how a pop-up is laid over a presenter: where the card and its dimming view go, when
 * completions run, and what dismissal removes. The fixture puts a presenter's view in a window and
 * keeps a second controller as the pop-up. Each test presents it, reads the state back through the
 * presenter, and runs the session where an animation has to end.
 */
#include <gtest/gtest.h>

#include <px/dispatch/Clock.h>
#include <px/system/Device.h>
#include <px/testing/TestSession.h>
#include <px/ui/Color.h>
#include <px/ui/Layer.h>
#include <px/ui/PopupPresenter.h>
#include <px/ui/Window.h>

using namespace px;
using namespace px::ui;

namespace {

class PopupPresenterTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // With the 264 by 200 card below, this size gives the frames the tests expect: x is (320 -
        // 264) / 2 = 28 and a centred y is (568 - 200) / 2 = 184.
        window = Window::createWithFrame(Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
        presenter = ViewController::create();
        presenter->view()->setFrame(window->bounds());
        // The presenter's view has to be in the window, because a presenter without one gets the
        // card on its own view.
        window->addSubview(presenter->view());
        popup = ViewController::create();
        popup->view()->setFrame(Rect(28, 0, 264, 200));
    }
    void TearDown() override {
        // Work still queued after the window is let go runs here, while the session is still up.
        window.reset();
        drain();
        SessionTest::TearDown();
    }
    WindowRef window;
    ViewControllerRef presenter, popup;
};

}  // namespace

TEST_F(PopupPresenterTest, GrowsCentredOverTheDimmingAndGoesAgain) {
    // Taken before presenting, so that the difference at the end is the whole length of the
    // animation. The comparison leaves no room for scheduling delay.
    const double start = dispatch::Clock::now();
    bool shown = false;
    presentPopupViewControllerAnimatedPopupOffsetCompletion(presenter, popup, false, 0, [&] { shown = true; });
    auto card = popup->view();
    auto dimming = popupDimmingView(presenter);
    ASSERT_NE(dimming, nullptr);
    EXPECT_EQ(popupViewController(presenter), popup);
    // On the window, above the dimming, which covers it.
    EXPECT_EQ(card->superview(), window);
    EXPECT_EQ(dimming->superview(), window);
    EXPECT_EQ(window->subviews().back(), card);
    EXPECT_EQ(dimming->frame(), window->bounds());
    EXPECT_TRUE(dimming->backgroundColor()->isEqual(*Color::blackColor()));
    EXPECT_EQ(card->frame(), Rect(28, 184, 264, 200));
    EXPECT_EQ(card->layer()->cornerRadius(), kPopupCornerRadius);
    EXPECT_TRUE(card->layer()->masksToBounds());
    EXPECT_TRUE(card->autoresizesSubviews());
    EXPECT_EQ(popupParallaxAmplitude(presenter), 10);
    // The new values stand at once; the completion comes when the growth ends.
    EXPECT_DOUBLE_EQ(dimming->alpha(), 0.4);
    EXPECT_EQ(card->transform(), AffineTransform::identity());
    EXPECT_FALSE(shown);
    ASSERT_TRUE(runUntil([&] { return shown; }));
    EXPECT_DOUBLE_EQ(dispatch::Clock::now() - start, 0.25);

    // One pop-up per presenter.
    auto other = ViewController::create();
    presentPopupViewControllerAnimatedPopupOffsetCompletion(presenter, other, false, 0, nullptr);
    EXPECT_EQ(popupViewController(presenter), popup);
    EXPECT_EQ(other->view()->superview(), nullptr);

    bool gone = false;
    dismissPopupViewControllerAnimatedCompletion(presenter, false, [&] { gone = true; });
    // Checked without running the session: a dismissal that is not animated calls its completion
    // before it returns.
    EXPECT_TRUE(gone);
    EXPECT_EQ(card->superview(), nullptr);
    EXPECT_EQ(dimming->superview(), nullptr);
    EXPECT_EQ(popupViewController(presenter), nullptr);
    // Nothing to dismiss: no completion either.
    gone = false;
    dismissPopupViewControllerAnimatedCompletion(presenter, false, [&] { gone = true; });
    drain();
    EXPECT_FALSE(gone);
}

TEST_F(PopupPresenterTest, OffsetTopAndDimmingAlpha) {
    // An offset moves the card up from the centre, so 40 gives 184 - 40 = 144, while a top value
    // is the y itself. Without an alpha the dimming takes 0.4.
    struct Case {
        bool byTop;
        double value;
        std::optional<double> alpha;
        Rect frame;
        double dimming;
    } cases[] = {
        {false, 40, std::nullopt, Rect(28, 144, 264, 200), 0.4},
        {true, 100, std::nullopt, Rect(28, 100, 264, 200), 0.4},
        {true, 60, 0.7, Rect(28, 60, 264, 200), 0.7},
    };
    for (const auto& c : cases) {
        if (c.byTop)
            presentPopupViewControllerAnimatedPopupYDimmingAlphaCompletion(presenter, popup, false, c.value, c.alpha,
                                                                           nullptr);
        else presentPopupViewControllerAnimatedPopupOffsetCompletion(presenter, popup, false, c.value, nullptr);
        EXPECT_EQ(popup->view()->frame(), c.frame);
        ASSERT_NE(popupDimmingView(presenter), nullptr);
        EXPECT_DOUBLE_EQ(popupDimmingView(presenter)->alpha(), c.dimming);
        // Needed before the next case, since a presenter that still has a pop-up ignores a further
        // one.
        dismissPopupViewControllerAnimatedCompletion(presenter, false, nullptr);
    }
}

TEST_F(PopupPresenterTest, AnimatedDropsInAndFadesOut) {
    const double start = dispatch::Clock::now();
    bool shown = false;
    presentPopupViewControllerAnimatedPopupOffsetCompletion(presenter, popup, true, 0, [&] { shown = true; });
    // The final frame is readable at once, although the drop still has half a second to run.
    EXPECT_EQ(popup->view()->frame(), Rect(28, 184, 264, 200));
    ASSERT_TRUE(runUntil([&] { return shown; }));
    EXPECT_DOUBLE_EQ(dispatch::Clock::now() - start, 0.5);

    // Held from before the dismissal, so that its superview can still be checked once the pop-up
    // is gone.
    auto dimming = popupDimmingView(presenter);
    bool gone = false;
    dismissPopupViewControllerAnimatedCompletion(presenter, true, [&] { gone = true; });
    EXPECT_FALSE(gone);
    EXPECT_EQ(popup->view()->superview(), window);  // still fading
    ASSERT_TRUE(runUntil([&] { return gone; }));
    EXPECT_EQ(popup->view()->superview(), nullptr);
    EXPECT_EQ(dimming->superview(), nullptr);
    // Shown again, the card is whole.
    presentPopupViewControllerAnimatedPopupOffsetCompletion(presenter, popup, false, 0, nullptr);
    // The same card has just faded out, so presenting must bring its alpha back to 1.
    EXPECT_DOUBLE_EQ(popup->view()->alpha(), 1);
}

TEST_F(PopupPresenterTest, NoParallaxBeforeSystemSeven) {
    // The version must be in the profile before presenting, as the amplitude is checked for this
    // one presentation.
    device()->setProfileValue(system::kProfileSystemVersion, Value("6.1"));
    presentPopupViewControllerAnimatedPopupOffsetCompletion(presenter, popup, false, 0, nullptr);
    EXPECT_EQ(popupParallaxAmplitude(presenter), 0);
}

TEST_F(PopupPresenterTest, WithoutAWindowTheCardGoesOnThePresentersView) {
    auto loose = ViewController::create();
    // Centred in the view instead of a window: (300 - 264) / 2 = 18 and (400 - 200) / 2 = 100.
    loose->view()->setFrame(Rect(0, 0, 300, 400));
    presentPopupViewControllerAnimatedPopupOffsetCompletion(loose, popup, false, 0, nullptr);
    EXPECT_EQ(popup->view()->superview(), loose->view());
    EXPECT_EQ(popup->view()->frame(), Rect(18, 100, 264, 200));
    EXPECT_EQ(popupDimmingView(loose)->frame(), Rect(0, 0, 300, 400));
}
