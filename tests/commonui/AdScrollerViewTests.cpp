/*
 * Builds banner views of zero to three pictures and checks how they page, what they show beside
 * the active picture and what they report to a delegate. The tests read the scroll view's subviews
 * as slots from left to right and compare them by pointer with the view's own picture views. Time
 * moves through fastForward, so the paging timer runs without real waiting.
 */
#include <gtest/gtest.h>
#include <px/base/Format.h>
#include <px/testing/TestSession.h>
#include <px/ui/Control.h>
#include <px/ui/GestureRecognizer.h>

#include "commonui/UI/Views/AdScrollerView/AdScrollerView.h"

using namespace px::ui;
using qxw::AdScrollerView;

namespace {

class BannerOwner : public px::Object,
                    public qxw::AdScrollerViewDelegate_AdScrollerViewDidClickedAtSender,
                    public qxw::AdScrollerViewDelegate_AdScrollerViewDidClose {
public:
    std::vector<long> clicked;
    int closed = 0;
    void AdScrollerViewDidClickedAtSender(long index, const std::shared_ptr<AdScrollerView>&) override {
        clicked.push_back(index);
    }
    void AdScrollerViewDidClose(const std::shared_ptr<AdScrollerView>&) override { ++closed; }
};

class AdScrollerViewTest : public px::testing::SessionTest {
protected:
    static px::Array urls(int n) {
        px::Array a;
        for (int i = 0; i < n; ++i) a.addObject(px::format("https://127.0.0.1:9/banner%d.png", i));
        return a;
    }
    // Returned by value, so a result is a snapshot: a test must call this again after paging to
    // see the new order.
    static std::vector<ViewRef> slots(const std::shared_ptr<AdScrollerView>& v) { return v->scrollView()->subviews(); }
};

TEST_F(AdScrollerViewTest, ThreeSlotsAroundTheActivePictureWithDotsAndTimer) {
    auto v = AdScrollerView::createWithFrameImageUrlArrayTitleArray(Rect(0, 0, 320, 100), urls(3), px::Array());
    auto s = slots(v);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0], v->imageViewArray()[2]);
    EXPECT_EQ(s[1], v->imageViewArray()[0]);
    EXPECT_EQ(s[2], v->imageViewArray()[1]);
    EXPECT_EQ(s[2]->frame(), Rect(640, 0, 320, 100));
    // The middle slot is the resting place: three slots of 320 make a 960-point content, and
    // offset 320 shows the second.
    EXPECT_EQ(v->scrollView()->contentOffset().x, 320);
    EXPECT_EQ(v->scrollView()->contentSize(), Size(960, 100));
    // Centred in its strip, (320 - 60) / 2 = 130; the strip lies on the bottom edge, 100 - 14 =
    // 86.
    EXPECT_EQ(v->pageControl()->frame(), Rect(130, 0, 60, 14));
    EXPECT_EQ(v->pageControl()->superview()->frame(), Rect(0, 86, 320, 14));
    EXPECT_EQ(v->pageControl()->indicatorMargin(), 5);
    EXPECT_EQ(v->pageControl()->indicatorDiameter(), 10);
    ASSERT_NE(v->timer(), nullptr);
    EXPECT_TRUE(v->tempImageViewArray().empty());

    // The timer turns to the next picture and recentres.
    fastForward(5.0);
    EXPECT_EQ(v->activeIndex(), 1);
    EXPECT_EQ(v->pageControl()->currentPage(), 1);
    EXPECT_EQ(v->scrollView()->contentOffset().x, 320);
    EXPECT_EQ(slots(v)[1], v->imageViewArray()[1]);
    // Two more turns of 5 seconds: 1 to 2, then 2 back to 0.
    fastForward(10.0);
    EXPECT_EQ(v->activeIndex(), 0);  // wrapped around
}

TEST_F(AdScrollerViewTest, DraggingLeftGoesBackAndReplacesTheTimer) {
    auto v = AdScrollerView::createWithFrameImageUrlArrayTitleArray(Rect(0, 0, 320, 100), urls(3), px::Array());
    auto first = v->timer();
    // A drag to the right by one width uncovers the left slot, which holds picture 2 while 0 is
    // active. The running timer ends at once; its successor is looked for after 0.3 s.
    v->scrollView()->dragByTranslation(Point(320, 0), true);
    EXPECT_FALSE(first->isValid());
    EXPECT_EQ(v->activeIndex(), 2);
    EXPECT_EQ(v->scrollView()->contentOffset().x, 320);
    fastForward(0.3);
    ASSERT_NE(v->timer(), nullptr);
    EXPECT_NE(v->timer(), first);
    EXPECT_TRUE(v->timer()->isValid());
}

TEST_F(AdScrollerViewTest, TwoPicturesShowTheOtherOnBothSidesFromTheSecondSet) {
    auto v = AdScrollerView::createWithFrameImageUrlArrayTitleArray(Rect(0, 0, 320, 100), urls(2), px::Array());
    ASSERT_EQ(v->tempImageViewArray().size(), 2u);
    auto s = slots(v);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0], v->imageViewArray()[1]);
    EXPECT_EQ(s[1], v->imageViewArray()[0]);
    // A view can have just one superview, so picture 1 cannot stand on both sides of picture 0.
    // The right side takes its twin from the second set.
    EXPECT_EQ(s[2], v->tempImageViewArray()[1]);
    v->setActiveIndex(1);
    s = slots(v);
    EXPECT_EQ(s[0], v->imageViewArray()[0]);
    EXPECT_EQ(s[2], v->tempImageViewArray()[0]);
}

// An index outside the pictures changes nothing (it read past the pictures before).
TEST_F(AdScrollerViewTest, AnIndexOutsideThePicturesIsIgnored) {
    for (int n : {0, 1, 3}) {
        SCOPED_TRACE(n);
        auto v = AdScrollerView::createWithFrameImageUrlArrayTitleArray(Rect(0, 0, 320, 100), urls(n), px::Array());
        const auto before = slots(v);
        // The count itself is the first index out of range. With no pictures that is 0, so even
        // index 0 must leave the empty view alone.
        for (long i : {-1L, long(n), long(n) + 5, -100L}) {
            v->setActiveIndex(i);
            EXPECT_EQ(v->activeIndex(), 0) << i;
            EXPECT_EQ(slots(v), before) << i;
        }
    }
}

TEST_F(AdScrollerViewTest, OnePictureFillsTheViewWithoutScrollingDotsOrTimer) {
    auto v = AdScrollerView::createWithFrameImageUrlArrayTitleArray(Rect(0, 0, 320, 100), urls(1), px::Array());
    EXPECT_EQ(v->contents().size(), 1u);
    ASSERT_EQ(slots(v).size(), 1u);
    EXPECT_EQ(slots(v)[0]->frame(), Rect(0, 0, 320, 100));
    EXPECT_FALSE(v->scrollView()->isScrollEnabled());
    EXPECT_EQ(v->timer(), nullptr);
    EXPECT_EQ(v->pageControl()->superview(), nullptr);
}

TEST_F(AdScrollerViewTest, TapsAndCloseReachTheDelegate) {
    auto owner = std::make_shared<BannerOwner>();
    px::Array titles;
    titles.addObject("a");
    auto v =
        AdScrollerView::createWithFrameImageUrlArrayTitleArrayWithClose(Rect(0, 0, 320, 100), urls(3), titles, true);
    v->setDelegate(owner);
    EXPECT_EQ(v->titleArray().count(), 1u);
    // Called directly with the third picture's view; the index reported is that view's place in
    // imageViewArray, not its slot on screen.
    v->imagePressed(v->imageViewArray()[2]);
    EXPECT_EQ(owner->clicked, std::vector<long>{2});
    ASSERT_NE(v->closeBtn(), nullptr);
    // The button takes the right end at full height: 320 - 30 = 290.
    EXPECT_EQ(v->closeBtn()->frame(), Rect(290, 0, 30, 100));
    v->closeBtn()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(owner->closed, 1);
    // Each picture has a one-finger single-tap recogniser.
    auto tap = std::dynamic_pointer_cast<TapGestureRecognizer>(v->imageViewArray()[0]->gestureRecognizers().at(0));
    ASSERT_NE(tap, nullptr);
}

}  // namespace
