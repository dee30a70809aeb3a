/*
 * Checks a pull-down-to-refresh header by dragging a real scroll view above its top and letting
 * go. HeaderOwner forwards two events: scrolling during the drag moves the header between its idle
 * and release states, and the end of the drag decides whether to refresh and hold a top inset. The
 * header first asks the owner whether it is loading, then tells it of the trigger, and goes to
 * kLoading after that. Loading lasts until QXWalletRefreshScrollViewDataSourceDidFinishedLoading
 * is called, so a test that pulls twice calls it in between. Offsets above the top are negative.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <px/testing/TestSession.h>
#include <px/ui/Screen.h>
#include <px/ui/ScrollView.h>

#include "commonui/UI/Views/QXWalletRefresh/QXWalletRefreshTableHeaderView.h"

using namespace px::ui;
using qxw::QXWalletRefreshTableHeaderView;

namespace {

// The owning screen: forwards its scroll view's events and answers the header's questions.
class HeaderOwner : public px::Object,
                    public ScrollViewDelegateDidScroll,
                    public ScrollViewDelegateDidEndDragging,
                    public qxw::QXWalletRefreshTableHeaderDelegate_QXWalletRefreshTableHeaderDataSourceIsLoading,
                    public qxw::QXWalletRefreshTableHeaderDelegate_QXWalletRefreshTableHeaderDidTriggerRefresh {
public:
    std::shared_ptr<QXWalletRefreshTableHeaderView> header;
    bool loading = false;
    int triggers = 0;
    // Runs inside the trigger callback, so a test can look at the header in the moment between the
    // release and kLoading. When empty it is skipped.
    std::function<void()> onTrigger;
    void scrollViewDidScroll(const ScrollViewRef& sv) override { header->QXWalletRefreshScrollViewDidScroll(sv); }
    // The deceleration flag is dropped: the header judges the release from the scroll view alone.
    void scrollViewDidEndDraggingWillDecelerate(const ScrollViewRef& sv, bool) override {
        header->QXWalletRefreshScrollViewDidEndDragging(sv);
    }
    bool QXWalletRefreshTableHeaderDataSourceIsLoading(
        const std::shared_ptr<QXWalletRefreshTableHeaderView>&) override {
        return loading;
    }
    void QXWalletRefreshTableHeaderDidTriggerRefresh(
        const std::shared_ptr<QXWalletRefreshTableHeaderView>& h) override {
        ++triggers;
        if (onTrigger) onTrigger();
        EXPECT_EQ(h, header);
        EXPECT_NE(h->state(), QXWalletRefreshTableHeaderView::kLoading);  // told before the state changes
    }
};

class QXWalletRefreshTableHeaderViewTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        owner = std::make_shared<HeaderOwner>();
        // The frame ends at y 0, directly above the content. The header is not added to the scroll
        // view and sees just what the owner forwards.
        owner->header = QXWalletRefreshTableHeaderView::createWithFrame(Rect(0, -320, 320, 320));
        owner->header->setDelegate(owner);
        scroll = ScrollView::createWithFrame(Rect(0, 0, 320, 400));
        scroll->setContentSize(Size(320, 800));
        scroll->setBounces(true);
        // Set last, because the owner dereferences its header on every scroll event.
        scroll->setDelegate(owner);
    }
    // A pull from the top to the offset y, released there (the view then
    // decelerates back; the tests look before it settles).
    void pullTo(double y) {
        // Going back to 0 first makes y the absolute offset. For y = -65 the translation is 65, a
        // finger moving down, and the release is what can start the refresh.
        scroll->setContentOffset(Point(0, 0));
        scroll->dragByTranslation(Point(0, -y), true);
    }
    std::shared_ptr<HeaderOwner> owner;
    ScrollViewRef scroll;
};

TEST_F(QXWalletRefreshTableHeaderViewTest, StartsIdleWithTheLookOfTheStatusLabel) {
    auto h = owner->header;
    EXPECT_EQ(h->state(), QXWalletRefreshTableHeaderView::kNormal);
    EXPECT_EQ(h->statusLabel()->text(), "下拉可以刷新");
    // The label is as wide as the main screen, not as the header's own frame, so the expected
    // width is read from the screen.
    EXPECT_EQ(h->statusLabel()->frame(), Rect(0, 16, Screen::mainScreen()->bounds().size.width, 20));
    EXPECT_EQ(h->statusLabel()->font()->pointSize(), 14);
    EXPECT_EQ(h->statusLabel()->textAlignment(), TextAlignment::Center);
    EXPECT_EQ(h->activityView()->frame(), Rect(25, 16, 20, 20));
    EXPECT_FALSE(h->activityView()->isAnimating());
}

TEST_F(QXWalletRefreshTableHeaderViewTest, StateTexts) {
    struct Case {
        long state;
        bool pullToGetMore;
        const char* text;
        bool spinning;
    };
    // The pull-to-get-more flag changes the texts of states 1 and 4; the spinner runs in state 4
    // with either text.
    const Case cases[] = {
        {0, false, "松开即可刷新", false}, {1, false, "下拉可以刷新", false}, {1, true, "下拉加载更多", false},
        {2, false, "已全部加载", false},   {3, false, "无数据", false},       {4, false, "正在刷新...", true},
        {4, true, "加载中……", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // A new header per row, so neither text nor spinner can be left over from the row before.
        auto h = QXWalletRefreshTableHeaderView::createWithFrame(Rect(0, 0, 320, 60));
        h->setIsPullToGetMore(c.pullToGetMore);
        h->setState(c.state);
        EXPECT_EQ(h->statusLabel()->text(), c.text);
        EXPECT_EQ(h->activityView()->isAnimating(), c.spinning);
    }
    // A value without a row is stored and changes nothing else.
    auto h = owner->header;
    h->setState(9);
    EXPECT_EQ(h->state(), 9);
    EXPECT_EQ(h->statusLabel()->text(), "下拉可以刷新");
}

TEST_F(QXWalletRefreshTableHeaderViewTest, ReleaseAtTheThresholdRefreshesAndHoldsTheInset) {
    // -64.9 falls just short and -65 refreshes, so the threshold is inclusive, unlike the
    // footer's, where exactly 65 is not enough.
    pullTo(-64.9);
    EXPECT_EQ(owner->triggers, 0);
    EXPECT_EQ(owner->header->state(), QXWalletRefreshTableHeaderView::kNormal);

    pullTo(-65);
    EXPECT_EQ(owner->triggers, 1);
    EXPECT_EQ(owner->header->state(), QXWalletRefreshTableHeaderView::kLoading);
    // The held inset is 60, smaller than the 65 needed to trigger, so the content settles back a
    // little after the release.
    EXPECT_EQ(scroll->contentInset(), EdgeInsets(60, 0, 0, 0));
    // While loading, scrolling keeps the top inset at the pull, within 0...60.
    scroll->setContentOffset(Point(0, -30));
    EXPECT_EQ(scroll->contentInset(), EdgeInsets(30, 0, 0, 0));
    // Offset 40 means a pull of -40, which is raised to 0; offset -90 means a pull of 90, which is
    // cut to 60.
    scroll->setContentOffset(Point(0, 40));
    EXPECT_EQ(scroll->contentInset(), EdgeInsets());
    scroll->setContentOffset(Point(0, -90));
    EXPECT_EQ(scroll->contentInset(), EdgeInsets(60, 0, 0, 0));

    // Finishing clears the inset and goes back to idle. Until then the state stays kLoading and
    // each scroll sets the inset again.
    owner->header->QXWalletRefreshScrollViewDataSourceDidFinishedLoading(scroll);
    EXPECT_EQ(scroll->contentInset(), EdgeInsets());
    EXPECT_EQ(owner->header->state(), QXWalletRefreshTableHeaderView::kNormal);
    EXPECT_EQ(owner->header->statusLabel()->text(), "下拉可以刷新");
}

TEST_F(QXWalletRefreshTableHeaderViewTest, PullingPastShowsReleaseTextAndPushingBackTheIdleText) {
    // The pull's scroll event (while dragging) reads "release" before the release refreshes.
    std::vector<long> seen;
    // The trigger fires before kLoading is set, so the state recorded here is the one the drag
    // itself produced.
    owner->onTrigger = [&] { seen.push_back(owner->header->state()); };
    pullTo(-70);
    EXPECT_EQ(seen, std::vector<long>{QXWalletRefreshTableHeaderView::kPulling});
    // Ends the first refresh so that the second half starts from an idle header and not from
    // kLoading.
    owner->header->QXWalletRefreshScrollViewDataSourceDidFinishedLoading(scroll);

    // Pushed back above the threshold while dragging: idle again.
    scroll->setContentOffset(Point(0, 0));
    scroll->setContentInset(EdgeInsets(10, 0, 0, 0));
    owner->header->setState(QXWalletRefreshTableHeaderView::kPulling);
    // A pull of 30 is short of 65, so the release state set by hand falls back to idle. The
    // trigger count below stays at the 1 from the first pull.
    scroll->dragByTranslation(Point(0, 30), false);
    EXPECT_EQ(owner->header->state(), QXWalletRefreshTableHeaderView::kNormal);
    EXPECT_EQ(owner->header->statusLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(scroll->contentInset(), EdgeInsets());  // a drag clears a stale top inset
    EXPECT_EQ(owner->triggers, 1);
}

TEST_F(QXWalletRefreshTableHeaderViewTest, NothingChangesWhileTheOwnerIsLoading) {
    owner->loading = true;
    // 100 is far past the threshold, so the owner's answer is the one thing holding the refresh
    // back; state and inset stay as they were.
    pullTo(-100);
    EXPECT_EQ(owner->triggers, 0);
    EXPECT_EQ(owner->header->state(), QXWalletRefreshTableHeaderView::kNormal);
    EXPECT_EQ(scroll->contentInset(), EdgeInsets());
}

TEST_F(QXWalletRefreshTableHeaderViewTest, ADelegateThatAnswersNothingCountsAsNotLoading) {
    // Implements none of the header's delegate interfaces. The unanswered loading question counts
    // as "no", and the refresh goes ahead with nobody told.
    struct Plain : px::Object {};
    auto plain = std::make_shared<Plain>();
    // Only the header's delegate changes. The owner is still the scroll view's delegate and keeps
    // forwarding events, which is why the pull works while its trigger count stays 0.
    owner->header->setDelegate(plain);
    pullTo(-80);
    EXPECT_EQ(owner->header->state(), QXWalletRefreshTableHeaderView::kLoading);
    EXPECT_EQ(owner->triggers, 0);
}

}  // namespace
