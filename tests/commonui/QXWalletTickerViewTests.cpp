/*
 * Checks an amount display in which each digit is a tall column of 0 to 9, moved up until the
 * wanted digit stands in a clipped band one digit high. refreshToValue builds the subviews in text
 * order, with a currency sign first if there is one, sizes the view to fit and starts one roll per
 * digit. The tests therefore find a character by its subview index. Font, duration, colour and
 * currency are set before the refresh that uses them.
 */
#include <gtest/gtest.h>
#include <px/testing/TestSession.h>
#include <px/ui/Color.h>
#include <px/ui/Label.h>

#include "commonui/UI/Views/QXWalletTickerView/QXWalletTickerView.h"

using namespace px::ui;
using qxw::QXWalletTickerView;

namespace {

class QXWalletTickerViewTest : public px::testing::SessionTest {
protected:
    // 20-point digits: a column is 10 wide and 10 x 24 high.
    std::shared_ptr<QXWalletTickerView> ticker(long currency) {
        // Width 0 and height 60 are starting values which a refresh replaces. The vertical centre
        // is kept: 100 + 60 / 2 = 130, and a 24-high band around it starts at 118.
        auto t = QXWalletTickerView::createWithFrame(Rect(5, 100, 0, 60));
        t->setFontSize(20);
        t->setAnimationDuration(0.8);
        t->setTextColor(Color::redColor());
        t->setCurrencyType(currency);
        return t;
    }
    // at() throws for an index out of range, so the tests assert the number of subviews first. The
    // result is null if the subview is not a label.
    static LabelRef labelAt(const std::shared_ptr<QXWalletTickerView>& t, std::size_t i) {
        return std::dynamic_pointer_cast<Label>(t->subviews().at(i));
    }
};

TEST_F(QXWalletTickerViewTest, AmountWithYuanSignRollsEachDigitIntoTheBand) {
    auto t = ticker(QXWalletTickerView::kCurrencyYuan);
    // The count covers the animations of all views, so the test compares with the value before the
    // refresh and not with zero.
    const int pendingBefore = View::pendingAnimationCount();
    t->refreshToValue("12.5");
    EXPECT_TRUE(t->clipsToBounds());
    EXPECT_EQ(t->currentValue(), "12.5");
    // One digit band high, centred on the old frame; 4.5 columns wide.
    EXPECT_EQ(t->frame(), Rect(5, 118, 45, 24));
    // One subview each for "¥", "1", "2", "." and "5". Their widths, 10 + 10 + 10 + 5 + 10, add up
    // to the 45 above.
    ASSERT_EQ(t->subviews().size(), 5u);
    EXPECT_EQ(labelAt(t, 0)->text(), "¥");
    EXPECT_EQ(labelAt(t, 0)->frame(), Rect(0, 0, 10, 24));
    EXPECT_EQ(labelAt(t, 3)->text(), ".");
    EXPECT_EQ(labelAt(t, 3)->frame(), Rect(30, 0, 5, 24));
    struct Column {
        std::size_t subview;
        double x;
        int digit;
    };
    // The last column starts at 35 because the point takes half a column. For digit 5 its y is -24
    // x 5 = -120, which brings the row from 120 to 144 into the band.
    for (const Column& c : {Column{1, 10, 1}, Column{2, 20, 2}, Column{4, 35, 5}}) {
        SCOPED_TRACE(c.digit);
        auto column = labelAt(t, c.subview);
        EXPECT_EQ(column->text(), "0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
        EXPECT_EQ(column->numberOfLines(), 10);
        EXPECT_EQ(column->textAlignment(), TextAlignment::Center);
        EXPECT_TRUE(column->textColor()->isEqual(*Color::redColor()));
        // The column moved up by digit x 24 from its frame at (x, 0, 10, 240).
        EXPECT_EQ(column->frame(), Rect(c.x, -24.0 * c.digit, 10, 240));
    }
    // The three rolls end together after the duration.
    EXPECT_EQ(View::pendingAnimationCount(), pendingBefore + 3);
    // 0.7 of the 0.8 seconds: the three rolls must still be pending, so none ends early.
    fastForward(0.7);
    EXPECT_EQ(View::pendingAnimationCount(), pendingBefore + 3);
    EXPECT_TRUE(runUntil([&] { return View::pendingAnimationCount() == pendingBefore; }, 1));
}

TEST_F(QXWalletTickerViewTest, NewValuesRebuildEveryColumnAndEmptyClears) {
    auto t = ticker(QXWalletTickerView::kCurrencyDollar);
    t->refreshToValue("88");
    // Going from two digits to one leaves just the sign and one column, so the old columns are
    // removed.
    t->refreshToValue("7");
    ASSERT_EQ(t->subviews().size(), 2u);
    EXPECT_EQ(labelAt(t, 0)->text(), "$");
    EXPECT_EQ(t->frame().size.width, 20);
    EXPECT_EQ(t->currentValue(), "7");
    // An empty value also turns currentValue into nil, not "". The origin stays where the first
    // refresh put it.
    t->refreshToValue("");
    EXPECT_TRUE(t->subviews().empty());
    EXPECT_EQ(t->frame().size.width, 0);
    EXPECT_EQ(t->frame().origin, Point(5, 118));
    EXPECT_TRUE(t->currentValue().isNil());
}

TEST_F(QXWalletTickerViewTest, OtherCharactersAreSkippedAndOtherCurrenciesShowNoSign) {
    auto t = ticker(0);
    // "a" and "," get no subview and take no width, so the 2 follows the 1 directly at x = 10.
    t->refreshToValue("1a,2");
    ASSERT_EQ(t->subviews().size(), 2u);
    EXPECT_EQ(labelAt(t, 0)->frame().origin.x, 0);
    EXPECT_EQ(labelAt(t, 1)->frame().origin.x, 10);
    EXPECT_EQ(t->frame().size.width, 20);
}

}  // namespace
