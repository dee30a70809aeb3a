#include <gtest/gtest.h>
#include <px/base/Format.h>
#include <px/testing/TestSession.h>
#include <px/ui/Control.h>
#include <px/ui/ImageView.h>

#include "commonui/UI/Views/TulvanWalletAdScrollView/TulvanWalletAdScrollView.h"
#include "commonui/Utils/UIColor+CommonUI.h"

using namespace px::ui;
using qxw::TulvanWalletAdScrollView;

namespace {

class TulvanWalletAdScrollViewTest : public px::testing::SessionTest {
protected:
    // Addresses nobody answers: the placeholders stay.
    static px::Array urls(int n) {
        px::Array a;
        for (int i = 0; i < n; ++i) a.addObject(px::format("https://127.0.0.1:9/ad%d.png", i));
        return a;
    }
};

TEST_F(TulvanWalletAdScrollViewTest, DotsCloseButtonAndLayout) {
    auto ad = TulvanWalletAdScrollView::createWithFrameSupportClose(Rect(0, 0, 375, 120), true);
    EXPECT_EQ(ad->pageControlHeight(), 18);
    EXPECT_TRUE(ad->pageScrollerView()->cycleScrollEnabled());
    EXPECT_EQ(ad->pageControl()->indicatorMargin(), 6);
    EXPECT_EQ(ad->pageControl()->indicatorDiameter(), 7);
    EXPECT_TRUE(ad->pageControl()->pageIndicatorTintColor()->isEqual(*qxw::CommonUI::colorWithStr("0xdddddd")));
    EXPECT_TRUE(ad->pageControl()->currentPageIndicatorTintColor()->isEqual(*qxw::CommonUI::colorWithStr("0xe94764")));
    ad->updateWithImageUrlArray(urls(3));
    EXPECT_EQ(ad->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(ad->pageControl()->frame(), Rect(0, 102, 375, 18));
    ASSERT_NE(ad->closeButton(), nullptr);
    EXPECT_EQ(ad->closeButton()->frame(), Rect(345, 0, 30, 120));
    int closed = 0;
    ad->clickCloseButtonBlock = [&] { ++closed; };
    ad->closeButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(closed, 1);

    auto red = Color::redColor(), blue = Color::blueColor();
    ad->setPageControlWithHeightIndicatorMarginPageIndicatorTintColorCurrentPageIndicatorTintColor(24, 9, red, blue);
    EXPECT_EQ(ad->pageControl()->frame(), Rect(0, 96, 375, 24));
    EXPECT_EQ(ad->pageControl()->indicatorMargin(), 9);
    EXPECT_EQ(ad->pageControl()->pageIndicatorTintColor(), red);

    EXPECT_EQ(TulvanWalletAdScrollView::createWithFrameSupportClose(Rect(0, 0, 375, 120), false)->closeButton(),
              nullptr);
}

TEST_F(TulvanWalletAdScrollViewTest, PagesHoldTaggedImageViewsAndTurnEveryFiveSeconds) {
    auto ad = TulvanWalletAdScrollView::createWithFrameSupportClose(Rect(0, 0, 375, 120), false);
    ad->updateWithImageUrlArray(urls(3));
    auto pages = ad->pageScrollerView();
    ASSERT_EQ(pages->visibleCells().size(), 1u);
    auto imageView = std::dynamic_pointer_cast<ImageView>(
        pages->visibleCells()[0]->viewWithTag(TulvanWalletAdScrollView::kImageViewTag));
    ASSERT_NE(imageView, nullptr);
    EXPECT_EQ(imageView->frame(), Rect(0, 0, 375, 120));
    EXPECT_EQ(pages->scrollTime(), 5.0);
    fastForward(5.0);
    EXPECT_EQ(pages->getDataIndex(), 1);
    fastForward(0.3);  // the page scroll view reports where its animation ended
    EXPECT_EQ(ad->pageControl()->currentPage(), 1);

    std::vector<long> taps;
    ad->clickImageViewBlock = [&](long i) { taps.push_back(i); };
    pages->visibleCells()[0]->touchesBeganWithEvent({}, nullptr);
    pages->visibleCells()[0]->touchesEndedWithEvent({}, nullptr);
    EXPECT_EQ(taps, std::vector<long>{1});
}

TEST_F(TulvanWalletAdScrollViewTest, OneUrlShowsNoDotsAndNeitherCyclesNorTurns) {
    auto ad = TulvanWalletAdScrollView::createWithFrameSupportClose(Rect(0, 0, 375, 120), false);
    ad->updateWithImageUrlArray(urls(1));
    EXPECT_EQ(ad->pageControl()->frame().size.width, 0);
    EXPECT_FALSE(ad->pageScrollerView()->cycleScrollEnabled());
    EXPECT_EQ(ad->pageScrollerView()->timer(), nullptr);
    EXPECT_EQ(ad->pageScrollerView()->scrollView()->contentOffset().x, 0);
}

}  // namespace
