/*
 * Checks a pull-up-to-load footer by dragging a real scroll view past the end of its content.
 * FooterOwner is the delegate of both views: a scripted drag reaches it as a scroll event, it
 * hands the event to the footer, and the footer asks it whether data is loading and reports
 * triggers and taps back to it. The content ends at offset 200, so a pull's length is the offset
 * minus 200. A test's pulls share one footer and one scroll view, so whatever state or bottom
 * inset a pull leaves is there for the next one.
 */
#include <gtest/gtest.h>
#include <px/testing/TestSession.h>
#include <px/ui/Control.h>
#include <px/ui/ScrollView.h>

#include "commonui/UI/Views/QXWalletRefresh/QXWalletRefreshTableFooterView.h"

using namespace px::ui;
using qxw::QXWalletRefreshTableFooterView;

namespace {

// Takes on one small interface per callback, because the delegate is split that way and a footer
// can ask for each part separately. The footer member must be set before the scroll view gets this
// object as its delegate, since every scroll event dereferences it unchecked.
class FooterOwner : public px::Object,
                    public ScrollViewDelegateDidScroll,
                    public qxw::QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterDataSourceIsLoading,
                    public qxw::QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterDidTriggerRefresh,
                    public qxw::QXWalletRefreshTableFooterDelegate_QXWalletRefreshTableFooterClick {
public:
    std::shared_ptr<QXWalletRefreshTableFooterView> footer;
    bool loading = false;
    int triggers = 0, clicks = 0;
    void scrollViewDidScroll(const ScrollViewRef& sv) override { footer->QXWalletRefreshScrollViewDidScroll(sv); }
    bool QXWalletRefreshTableFooterDataSourceIsLoading(
        const std::shared_ptr<QXWalletRefreshTableFooterView>&) override {
        return loading;
    }
    void QXWalletRefreshTableFooterDidTriggerRefresh(const std::shared_ptr<QXWalletRefreshTableFooterView>&) override {
        ++triggers;
    }
    void QXWalletRefreshTableFooterClick(const std::shared_ptr<QXWalletRefreshTableFooterView>&) override { ++clicks; }
};

class QXWalletRefreshTableFooterViewTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        owner = std::make_shared<FooterOwner>();
        // The frame starts at y 300, right below the content, but the footer is not added to the
        // scroll view. It works from the events the owner passes on, so no view tree is needed.
        owner->footer = QXWalletRefreshTableFooterView::createWithFrame(Rect(0, 300, 320, 60));
        owner->footer->setDelegate(owner);
        // 100 high over 300 of content: the end of the content is at offset 200.
        scroll = ScrollView::createWithFrame(Rect(0, 0, 320, 100));
        scroll->setContentSize(Size(320, 300));
        // Without bouncing a drag would stop at offset 200 and no pull could pass the end.
        scroll->setBounces(true);
        // Comes last, once owner->footer is set, because offset changes call straight into it.
        scroll->setDelegate(owner);
    }
    // A drag from the end of the content to the offset y.
    void pullTo(double y) {
        // Starting again from 200 makes y an absolute offset whatever the last pull left. For y =
        // 265 the translation is 200 - 265 = -65, a finger moving up 65 points.
        scroll->setContentOffset(Point(0, 200));
        scroll->dragByTranslation(Point(0, 200 - y), false);
    }
    std::shared_ptr<FooterOwner> owner;
    ScrollViewRef scroll;
};

TEST_F(QXWalletRefreshTableFooterViewTest, StateTexts) {
    struct Case {
        long state;
        bool pullToGetMore;
        const char* text;
        bool spinning;
    };
    // The flag changes the text of state 1. States 5 and 6 both show the custom string, while 7
    // shows an empty text even with a custom string set. Of these states only 4 spins.
    const Case cases[] = {
        {1, false, "上拉加载更多", false}, {1, true, "上拉刷新", false},  {2, false, "已全部加载", false},
        {3, false, "无数据", false},       {4, false, "加载中...", true}, {5, false, "没有更多了", false},
        {6, false, "没有更多了", false},   {7, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // A fresh footer per row keeps a text left by an earlier state from passing for this one.
        auto f = QXWalletRefreshTableFooterView::createWithFrame(Rect(0, 0, 320, 60));
        f->setIsPullToGetMore(c.pullToGetMore);
        f->setCustomString("没有更多了");
        f->setState(c.state);
        EXPECT_EQ(f->statusLabel()->text(), c.text);
        EXPECT_EQ(f->activityView()->isAnimating(), c.spinning);
    }
    auto f = owner->footer;
    EXPECT_EQ(f->button()->frame(), Rect(0, 0, 320, 60));
    // State 4 gives the label and spinner values that a new footer lacks, so the checks after
    // state 0 can tell "unchanged" from "reset".
    f->setState(4);
    f->setState(0);  // no row: stored, the rest unchanged
    EXPECT_EQ(f->state(), 0);
    EXPECT_EQ(f->statusLabel()->text(), "加载中...");
    EXPECT_TRUE(f->activityView()->isAnimating());
}

TEST_F(QXWalletRefreshTableFooterViewTest, PullingPastTheEndLoadsAndTheNextScrollHoldsTheInset) {
    pullTo(265);  // exactly 65 past: not yet
    EXPECT_EQ(owner->triggers, 0);
    // 66 past the end triggers where 65 did not, which pins a strict comparison.
    pullTo(266);
    EXPECT_EQ(owner->triggers, 1);
    EXPECT_EQ(owner->footer->state(), QXWalletRefreshTableFooterView::kLoading);
    // The trigger clears the inset; the next scroll event (here the view settling) holds 65.
    scroll->setContentInset(EdgeInsets());
    // Offset 250 is just 50 past the end, yet the full 65 is held: while loading, the bottom inset
    // does not shrink with the pull.
    scroll->setContentOffset(Point(0, 250));
    EXPECT_EQ(scroll->contentInset(), EdgeInsets(0, 0, 65, 0));

    owner->footer->QXWalletRefreshScrollViewDataSourceDidFinishedLoadingWithState(scroll, 2);
    EXPECT_EQ(scroll->contentInset(), EdgeInsets());
    EXPECT_EQ(owner->footer->statusLabel()->text(), "已全部加载");
}

TEST_F(QXWalletRefreshTableFooterViewTest, OnlyIdleAndLoadableCustomStatesStartLoading) {
    struct Case {
        long state;
        bool loads;
    };
    // This is where states 5 and 6 differ: they show the same custom text, but a pull loads from 6
    // and not from 5.
    for (const Case& c :
         {Case{1, true}, Case{6, true}, Case{2, false}, Case{3, false}, Case{5, false}, Case{7, false}}) {
        SCOPED_TRACE(c.state);
        owner->triggers = 0;
        owner->footer->setState(c.state);
        // 100 past the end is well over 65, so the state alone decides the outcome.
        pullTo(300);
        EXPECT_EQ(owner->triggers, c.loads ? 1 : 0);
        EXPECT_EQ(owner->footer->state(), c.loads ? QXWalletRefreshTableFooterView::kLoading : c.state);
        // The rows share one scroll view, and an inset held by a loading row would move the next
        // row's resting place.
        scroll->setContentInset(EdgeInsets());
    }
}

TEST_F(QXWalletRefreshTableFooterViewTest, NothingStartsWhileTheOwnerIsLoadingAndPushingBackIdles) {
    owner->loading = true;
    pullTo(300);
    EXPECT_EQ(owner->triggers, 0);
    EXPECT_EQ(owner->footer->state(), QXWalletRefreshTableFooterView::kNormal);
    owner->loading = false;
    // The state is set by hand so that a short pull has something to undo: 220 is 20 past the end,
    // under 65, and the scroll event puts the footer back to idle.
    owner->footer->setState(QXWalletRefreshTableFooterView::kPulling);
    pullTo(220);
    EXPECT_EQ(owner->footer->state(), QXWalletRefreshTableFooterView::kNormal);
}

TEST_F(QXWalletRefreshTableFooterViewTest, FinishingWithoutResetKeepsTheInset) {
    scroll->setContentInset(EdgeInsets(0, 0, 65, 0));
    // With false the state still moves to 3 and only the inset stays; the second call, with true,
    // clears it.
    owner->footer->QXWalletRefreshScrollViewDataSourceDidFinishedLoadingWithStateWithScrollResetAnimation(scroll, 3,
                                                                                                          false);
    EXPECT_EQ(scroll->contentInset(), EdgeInsets(0, 0, 65, 0));
    EXPECT_EQ(owner->footer->state(), 3);
    owner->footer->QXWalletRefreshScrollViewDataSourceDidFinishedLoadingWithStateWithScrollResetAnimation(scroll, 1,
                                                                                                          true);
    EXPECT_EQ(scroll->contentInset(), EdgeInsets());
}

TEST_F(QXWalletRefreshTableFooterViewTest, TapsReachTheDelegateOnlyWhenClickable) {
    // The action is sent straight to the button, with no touch or hit test. Clicks are withheld
    // until setCanClickFooter(true).
    owner->footer->button()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(owner->clicks, 0);
    owner->footer->setCanClickFooter(true);
    owner->footer->button()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(owner->clicks, 1);
}

}  // namespace
