#include <gtest/gtest.h>
#include <px/base/Date.h>
#include <px/testing/TestSession.h>
#include <px/ui/ScrollView.h>

#include <vector>

#include "commonui/UI/Views/TulvanWalletPageScrollView/TulvanWalletPageScrollView.h"

using namespace px::ui;
using qxw::TulvanWalletPageScrollView;
using qxw::TulvanWalletPageScrollViewCell;
using qxw::TulvanWalletPageScrollViewCellRef;

namespace {

// Pages tagged with their data index, made through the reuse pool.
class Pages : public px::Object,
              public qxw::TulvanWalletPageScrollViewDataSource,
              public qxw::TulvanWalletPageScrollViewDataSource_timeIntervalOfAutoScrollForPageScrollView,
              public qxw::TulvanWalletPageScrollViewDelegate_pageScrollViewDidEndDeceleratingAtIndex,
              public qxw::TulvanWalletPageScrollViewDelegate_pageScrollViewDidSelectPageAtIndex {
public:
    long count = 3;
    double interval = 0;
    std::vector<long> asked, ended, selected;
    int made = 0;
    long numberOfCellsInPageScrollView(const std::shared_ptr<TulvanWalletPageScrollView>&) override { return count; }
    TulvanWalletPageScrollViewCellRef pageScrollViewCellForIndex(const std::shared_ptr<TulvanWalletPageScrollView>& v,
                                                                 long index) override {
        asked.push_back(index);
        auto cell = v->dequeueReusableCellWithIdentifier("page");
        if (!cell) {
            cell = TulvanWalletPageScrollViewCell::createWithReuseIdentifier("page");
            ++made;
        }
        cell->setTag(index);
        return cell;
    }
    double timeIntervalOfAutoScrollForPageScrollView(const std::shared_ptr<TulvanWalletPageScrollView>&) override {
        return interval;
    }
    void pageScrollViewDidEndDeceleratingAtIndex(const std::shared_ptr<TulvanWalletPageScrollView>&, long i) override {
        ended.push_back(i);
    }
    void pageScrollViewDidSelectPageAtIndex(const std::shared_ptr<TulvanWalletPageScrollView>&, long i) override {
        selected.push_back(i);
    }
};

class TulvanWalletPageScrollViewTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        pages = std::make_shared<Pages>();
        view = TulvanWalletPageScrollView::createWithFrame(Rect(0, 0, 320, 150));
        view->setDataSource(pages);
        view->setDelegate(pages);
    }
    // Layout index -> data index of the placed cells.
    std::vector<std::pair<long, long>> placed() const {
        std::vector<std::pair<long, long>> out;
        for (const auto& c : view->visibleCells()) out.emplace_back(static_cast<long>(c->index()), c->tag());
        std::sort(out.begin(), out.end());
        return out;
    }
    double offset() const { return view->scrollView()->contentOffset().x; }
    using Placed = std::vector<std::pair<long, long>>;
    std::shared_ptr<Pages> pages;
    std::shared_ptr<TulvanWalletPageScrollView> view;
};

TEST_F(TulvanWalletPageScrollViewTest, InnerScrollViewPagesWithoutIndicators) {
    auto sv = view->scrollView();
    EXPECT_EQ(sv->frame(), Rect(0, 0, 320, 150));
    EXPECT_TRUE(sv->isPagingEnabled());
    EXPECT_FALSE(sv->showsHorizontalScrollIndicator());
    EXPECT_FALSE(sv->showsVerticalScrollIndicator());
    EXPECT_FALSE(sv->scrollsToTop());
    EXPECT_FALSE(view->cycleScrollEnabled());
    EXPECT_TRUE(view->timerShouldInvoke());
}

TEST_F(TulvanWalletPageScrollViewTest, OnePageWithoutCyclingSitsAtZeroWithNoTimer) {
    pages->count = 1;
    view->reloadData();
    EXPECT_EQ(placed(), (Placed{{0, 0}}));
    EXPECT_EQ(view->visibleCells()[0]->frame(), Rect(0, 0, 320, 150));
    EXPECT_EQ(view->scrollView()->contentSize(), Size(320, 150));
    EXPECT_EQ(view->timer(), nullptr);
    EXPECT_EQ(view->visibleCells()[0]->pageScrollView(), view);
    EXPECT_TRUE(view->visibleCells()[0]->clipsToBounds());
}

TEST_F(TulvanWalletPageScrollViewTest, ReloadBetweenPagesPlacesBothAndNeverPastTheLast) {
    view->scrollView()->setContentOffset(Point(480, 0));
    view->reloadData();
    EXPECT_EQ(placed(), (Placed{{1, 1}, {2, 2}}));
    EXPECT_EQ(view->scrollView()->contentSize(), Size(960, 150));
    pages->asked.clear();
    view->scrollView()->setContentOffset(Point(800, 0));
    view->reloadData();
    EXPECT_EQ(placed(), (Placed{{2, 2}}));
    EXPECT_EQ(pages->asked, std::vector<long>{2});
    // Reloading recycles: the cells come from the pool, none is made anew.
    EXPECT_EQ(pages->made, 2);
}

TEST_F(TulvanWalletPageScrollViewTest, ScrolledAwayCellsGoToThePoolAndComeBack) {
    view->reloadData();
    auto first = view->visibleCells().at(0);
    view->scrollView()->setContentOffset(Point(160, 0));
    EXPECT_EQ(placed(), (Placed{{0, 0}, {1, 1}}));
    // A cell whose right edge touches the offset stays.
    view->scrollView()->setContentOffset(Point(640, 0));
    EXPECT_EQ(placed(), (Placed{{1, 1}, {2, 2}}));
    // The first cell was recycled and placed again at 2: the pool is empty.
    EXPECT_EQ(view->cellForIndex(2), first);
    EXPECT_EQ(view->dequeueReusableCellWithIdentifier("page"), nullptr);
    view->scrollView()->setContentOffset(Point(700, 0));
    EXPECT_EQ(placed(), (Placed{{2, 2}}));
    auto idle = view->dequeueReusableCellWithIdentifier("page");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(view->dequeueReusableCellWithIdentifier("page"), idle);  // stays in the pool until placed
    EXPECT_EQ(view->dequeueReusableCellWithIdentifier("other"), nullptr);
    EXPECT_EQ(idle->superview(), nullptr);
    view->scrollView()->setContentOffset(Point(0, 0));
    EXPECT_EQ(placed(), (Placed{{0, 0}}));
    EXPECT_EQ(view->cellForIndex(0), first);  // the last one recycled is handed out first
    EXPECT_EQ(view->dequeueReusableCellWithIdentifier("page"), idle);
    EXPECT_EQ(pages->made, 2);
}

TEST_F(TulvanWalletPageScrollViewTest, CyclingAddsTheExtraPagesAndJumpsOffThem) {
    view->setCycleScrollEnabled(true);  // reloads
    EXPECT_EQ(offset(), 320);
    EXPECT_EQ(view->scrollView()->contentSize(), Size(1600, 150));
    EXPECT_EQ(placed(), (Placed{{1, 0}}));
    EXPECT_EQ(view->getDataIndex(), 0);
    // Scrolling left from the first page shows the third, at layout index 3.
    view->scrollView()->dragByTranslation(Point(320, 0), false);
    EXPECT_EQ(offset(), 960);
    EXPECT_EQ(view->getDataIndex(), 2);
    EXPECT_EQ(placed(), (Placed{{3, 2}}));
    // Between the third and the extra first page: the neighbour shows the first page.
    view->scrollView()->setContentOffset(Point(1120, 0));
    EXPECT_EQ(placed(), (Placed{{3, 2}, {4, 0}}));
    // Onto the extra first page: back to the real one, keeping the part of a page.
    view->scrollView()->setContentOffset(Point(1290, 0));
    EXPECT_EQ(offset(), 330);
    EXPECT_EQ(view->getDataIndex(), 0);
}

TEST_F(TulvanWalletPageScrollViewTest, AutoScrollTurnsPagesAndWrapsToTheFirst) {
    pages->interval = 2;
    view->setCycleScrollEnabled(true);
    ASSERT_NE(view->timer(), nullptr);
    EXPECT_EQ(view->scrollTime(), 2);
    fastForward(2.0);
    EXPECT_EQ(offset(), 640);
    fastForward(0.3);
    EXPECT_EQ(pages->ended, std::vector<long>{1});
    fastForward(1.7);
    EXPECT_EQ(offset(), 960);
    EXPECT_EQ(view->getDataIndex(), 2);
    fastForward(2.0);  // past the third page: layout index 1, the first page
    EXPECT_EQ(offset(), 320);
    EXPECT_EQ(view->getDataIndex(), 0);
    EXPECT_EQ(view->cellForIndex(1)->tag(), 0);
}

TEST_F(TulvanWalletPageScrollViewTest, WithoutCyclingAutoScrollReturnsToTheFirstPage) {
    pages->interval = 1;
    view->reloadData();
    fastForward(1.0);
    EXPECT_EQ(offset(), 320);
    fastForward(1.0);
    EXPECT_EQ(offset(), 640);
    fastForward(1.0);
    EXPECT_EQ(offset(), 0);
}

TEST_F(TulvanWalletPageScrollViewTest, DragsAndTouchesPauseTheTimer) {
    pages->interval = 2;
    view->setCycleScrollEnabled(true);
    auto timer = view->timer();
    fastForward(1.0);
    view->setTimerShouldInvoke(false);
    EXPECT_EQ(timer->fireDate(), px::Date::distantFuture());
    fastForward(5.0);
    EXPECT_EQ(offset(), 320);
    view->setTimerShouldInvoke(true);
    EXPECT_EQ(timer->fireDate(), px::Date::now().dateByAddingTimeInterval(2));

    // A touch on a cell pauses until it ends, then reports the page.
    auto cell = view->visibleCells().at(0);
    cell->touchesBeganWithEvent({}, nullptr);
    EXPECT_FALSE(view->timerShouldInvoke());
    cell->touchesEndedWithEvent({}, nullptr);
    EXPECT_EQ(pages->selected, std::vector<long>{0});
    EXPECT_TRUE(view->timerShouldInvoke());
    cell->touchesBeganWithEvent({}, nullptr);
    cell->touchesCancelledWithEvent({}, nullptr);
    EXPECT_TRUE(view->timerShouldInvoke());
    EXPECT_EQ(pages->selected.size(), 1u);

    // A drag pauses while it lasts and reports where deceleration ends.
    view->scrollView()->dragByTranslation(Point(-320, 0), true);
    EXPECT_EQ(timer->fireDate(), px::Date::now().dateByAddingTimeInterval(2));
    fastForward(0.3);
    EXPECT_EQ(pages->ended, std::vector<long>{1});
    // The same timer throughout: paused, never replaced.
    EXPECT_EQ(view->timer(), timer);
}

TEST_F(TulvanWalletPageScrollViewTest, WithoutAnIntervalTheTimerSwitchIsIgnored) {
    view->reloadData();
    view->setTimerShouldInvoke(false);
    EXPECT_TRUE(view->timerShouldInvoke());
}

TEST_F(TulvanWalletPageScrollViewTest, RemovalFromTheSuperviewEndsTheTimer) {
    pages->interval = 2;
    auto parent = View::createWithFrame(Rect(0, 0, 320, 480));
    parent->addSubview(view);
    view->reloadData();
    auto timer = view->timer();
    ASSERT_TRUE(timer && timer->isValid());
    view->removeFromSuperview();
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(view->timer(), nullptr);
}

TEST_F(TulvanWalletPageScrollViewTest, LayoutKeepsThePageWhenTheWidthChanges) {
    view->scrollView()->setContentOffset(Point(640, 0));
    view->reloadData();
    view->setFrame(Rect(0, 0, 160, 100));
    view->layoutIfNeeded();
    EXPECT_EQ(offset(), 320);
    EXPECT_EQ(view->scrollView()->contentSize(), Size(480, 100));
    EXPECT_EQ(view->cellForIndex(2)->frame(), Rect(320, 0, 160, 100));
}

TEST_F(TulvanWalletPageScrollViewTest, NothingWithoutADataSourceOrPages) {
    view->setDataSource(std::weak_ptr<px::Object>());
    view->reloadData();
    EXPECT_TRUE(view->visibleCells().empty());
    view->setDataSource(pages);
    pages->count = 0;
    view->reloadData();
    EXPECT_TRUE(view->visibleCells().empty());
    EXPECT_TRUE(pages->asked.empty());
}

}  // namespace

namespace {

TEST_F(TulvanWalletPageScrollViewTest, SwitchingCyclingOffKeepsTheShownPage) {
    view->setCycleScrollEnabled(true);
    view->scrollView()->setContentOffset(Point(640, 0));  // layout 2: the second page
    view->setCycleScrollEnabled(false);
    EXPECT_EQ(offset(), 320);
    EXPECT_EQ(view->getDataIndex(), 1);
    EXPECT_EQ(placed(), (Placed{{1, 1}}));
}

}  // namespace
