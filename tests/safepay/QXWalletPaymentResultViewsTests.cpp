// The result page's views on a 320 x 568 screen (so s(k) = k and a hairline is 0.5): header,
// footer, amount row, coupon strip, cash-back pop-up and its pulsing slide strip. Frames are
// hand-computed from the platform's text metrics (a wide character is 1 em, any other 0.5 em).
#include <gtest/gtest.h>

#include <px/testing/TestSession.h>
#include <px/ui/Screen.h>
#include <px/ui/Window.h>

#include "qxwallet/QXWallet.h"
#include "safepay/UI/Views/Result/QXWalletPaymentAmountDetailCell.h"
#include "safepay/UI/Views/Result/QXWalletPaymentResultFooterView.h"
#include "safepay/UI/Views/Result/QXWalletPaymentResultHeaderView.h"
#include "safepay/UI/Views/Result/QXWalletRedEnvelopeView.h"
#include "safepay/UI/Views/Result/TulvanWalletCashBackDialogView.h"

using namespace qxw;
using namespace px::ui;
using px::String;

namespace {

// Fixes the screen at 320 x 568 for each case, because the expected frames hold for that size
// alone. The size is set before any view is created.
class ResultViewsTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Screen::mainScreen()->setSize(Size(320, 568));
        qxw::registerAll();
    }
    void TearDown() override {
        // Undone before the base class tears down, so that a later test doesn't inherit the small
        // screen.
        Screen::resetDefaultScreen();
        SessionTest::TearDown();
    }
    // Frames are compared as text, so a mismatch prints both rectangles in full.
    static String f(const Rect& r) { return description(r); }
};

TEST_F(ResultViewsTest, TheHeaderCentresTitleAndDetailInItsBand) {
    EXPECT_EQ(QXWalletPaymentResultHeaderView::defaultHeightWithStyle(0), 132);
    EXPECT_EQ(QXWalletPaymentResultHeaderView::defaultHeightWithStyle(1), 72);
    auto h = QXWalletPaymentResultHeaderView::createWithFrame(Rect(0, 0, 320, 132));
    h->layoutIfNeeded();
    // The title band is 72 high. A 21-point title alone sits at (72 - 21) / 2 = 25.5, and the
    // 25.5-point icon at 23.25. The amount row takes the 60 points below, which gives the 132 of
    // style 0.
    EXPECT_EQ(f(h->resultTitleLabel()->frame()), f(Rect(48, 25.5, 257, 21)));
    EXPECT_TRUE(h->DetailMessageLabel()->isHidden());
    EXPECT_EQ(f(h->resultIcon()->frame()), f(Rect(15, 23.25, 21, 25.5)));
    EXPECT_EQ(f(h->amountView()->frame()), f(Rect(0, 72, 320, 60)));
    EXPECT_EQ(f(h->amountLabel()->frame()), f(Rect(15, 0, 290, 60)));

    // Ten wide characters of 11 points fit one line of 269; thirty need two.
    h->setDetail(String("银行卡支付立减一元哦"));
    h->layoutIfNeeded();
    // Title and detail are centred as one block: 21 + 14 = 35 high, so it starts at (72 - 35) / 2
    // = 18.5 and the detail follows at 39.5.
    EXPECT_EQ(f(h->resultTitleLabel()->frame()), f(Rect(48, 18.5, 257, 21)));
    EXPECT_EQ(f(h->DetailMessageLabel()->frame()), f(Rect(48, 39.5, 257, 14)));
    h->setDetail(String("银行卡支付立减一元哦银行卡支付立减一元哦银行卡支付立减一元哦"));
    h->layoutIfNeeded();
    // With two detail lines the block is 21 + 28 = 49 high and starts at 11.5. The icon and the
    // amount row don't depend on this.
    EXPECT_EQ(f(h->resultTitleLabel()->frame()), f(Rect(48, 11.5, 257, 21)));
    EXPECT_EQ(f(h->DetailMessageLabel()->frame()), f(Rect(48, 32.5, 257, 28)));
    h->setDetail(px::Value::null());  // ignored
    // The count is in characters, not UTF-8 bytes: the thirty set before the null are still there.
    EXPECT_EQ(h->DetailMessageLabel()->text().length(), 30u);

    h->setAmount(String("900"));
    // An empty string, a nil and a null each leave the earlier amount standing. The yen sign is
    // put in front by the view, so callers pass the bare number.
    for (const px::Value& v : {px::Value(String("")), px::Value(), px::Value::null()}) h->setAmount(v);
    EXPECT_EQ(h->amountLabel()->text(), String("¥900"));

    // Style 1 drops the amount row, 132 - 60 = 72, and its frame collapses to zero as well as
    // being hidden.
    h->setStyle(1);
    h->layoutIfNeeded();
    EXPECT_TRUE(h->amountView()->isHidden());
    EXPECT_EQ(f(h->amountView()->frame()), f(Rect()));
}

TEST_F(ResultViewsTest, TheFooterStacksRowButtonAndCouponStripByStyle) {
    struct Case {
        unsigned long style;
        double height;
        Rect row, button, strip;
    };
    // The button with its margins makes 15 + 44 + 15 = 74. The row adds 15 + 43 = 58 and the strip
    // 130 + 15 = 145, so style 3 is 74 + 58 + 145 = 277. The row reaches half a point, one
    // hairline, past both screen edges.
    const Case cases[] = {
        {0, 74, Rect(), Rect(15, 15, 290, 44), Rect()},
        {1, 132, Rect(-0.5, 15, 321, 43), Rect(15, 73, 290, 44), Rect()},
        {2, 219, Rect(), Rect(15, 15, 290, 44), Rect(0, 74, 320, 130)},
        {3, 277, Rect(-0.5, 15, 321, 43), Rect(15, 73, 290, 44), Rect(0, 132, 320, 130)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(QXWalletPaymentResultFooterView::defaultHeightWithStyle(c.style), c.height);
        // The footer gets 32 points more than its default height. The expected frames don't change
        // with that, since the stack is laid out from the top.
        auto footer = QXWalletPaymentResultFooterView::createWithFrame(Rect(0, 0, 320, c.height + 32));
        footer->setStyle(c.style);
        footer->layoutIfNeeded();
        EXPECT_EQ(f(footer->fingerPrintView()->frame()), f(c.row));
        // A zero rectangle in the table stands for a hidden part, so frame and hidden flag are
        // checked together.
        EXPECT_EQ(footer->fingerPrintView()->isHidden(), c.row.width() == 0);
        EXPECT_EQ(f(footer->completeButton()->frame()), f(c.button));
        EXPECT_EQ(f(footer->redEnvelpoeView()->frame()), f(c.strip));
        EXPECT_EQ(footer->redEnvelpoeView()->isHidden(), c.strip.width() == 0);
        EXPECT_EQ(f(footer->topLineView()->frame()), f(Rect(0, 0, 320, 0.5)));
        EXPECT_TRUE(footer->isOpenFingerPrintButtonSelected());
    }
}

TEST_F(ResultViewsTest, AWideAmountIsCutAtTwoHundredPointsAndTheLabelKeepsTheRest) {
    auto cell = QXWalletPaymentAmountDetailCell::createWithStyleReuseIdentifier(TableViewCellStyle::Value1,
                                                                                "paymentDetailCell");
    cell->setFrame(Rect(0, 0, 320, 27));
    cell->setTitleLabelText("订单金额");
    cell->setDetailLabelTextTextColor("¥ 1000", nullptr);
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    // "¥ 1000": six narrow characters of 16 points, 48 wide.
    EXPECT_EQ(f(cell->detailLabel()->frame()), f(Rect(257, 0, 48, 17)));
    // The amount ends at 320 - 15 = 305 and the title takes what is left of the 290 between the
    // margins: 290 - 48 = 242.
    EXPECT_EQ(f(cell->titleLabel()->frame()), f(Rect(15, 0, 242, 17)));
    cell->setDetailLabelTextTextColor("优惠券优惠券优惠券优惠券优惠券优惠券", nullptr);  // 288 points
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    const Rect d = cell->detailLabel()->frame();
    // The exact width depends on where the text is cut, so a range is checked. Twelve whole
    // characters would give 192, for example, and leave the title 98.
    EXPECT_LE(d.width(), 200);
    EXPECT_GT(d.width(), 180);
    EXPECT_EQ(d.maxX(), 305);
    EXPECT_EQ(cell->titleLabel()->frame().width(), 290 - d.width());
}

TEST_F(ResultViewsTest, TheCouponStripKeepsThreeLinesInItsBox) {
    auto strip = QXWalletRedEnvelopeView::createWithFrame(Rect(0, 0, 320, 130));
    strip->setTitle("恭喜获得1张优惠券");
    strip->setDetail(String("优惠券已放入您的账户，可在我的优惠券中查看，") + String("有效期三十天，逾期作废。"));
    strip->layoutIfNeeded();
    EXPECT_EQ(f(strip->backgroundImageView()->frame()), f(Rect(40, 0, 240, 130)));
    // The image is centred in the 240-point box, not on the screen: (240 - 33) / 2 = 103.5, taken
    // down to 103.
    EXPECT_EQ(f(strip->yuanImageView()->frame()), f(Rect(103, 10, 33, 33)));
    EXPECT_EQ(f(strip->titleLabel()->frame()), f(Rect(0, 51, 240, 20)));
    EXPECT_EQ(f(strip->detailLabel()->frame()), f(Rect(20, 78.5, 200, 44)));
    EXPECT_EQ(strip->detailLabel()->numberOfLines(), 3);
}

TEST_F(ResultViewsTest, ThePopUpCentresItsCardAndTheArrowsPulseThirteenSteps) {
    auto popup = TulvanWalletCashBackDialogView::createWithFrame(Rect(0, 0, 320, 568));
    EXPECT_TRUE(popup->isHidden());
    popup->showCashBackDialog();
    // The header ends at 118 + 157 = 275 and the card starts at 274, so they overlap by one point.
    // Together they are 331 high, and (568 - 331) / 2 = 118.5 is taken down to 118.
    EXPECT_EQ(f(popup->headerView()->frame()), f(Rect(0, 118, 320, 157)));
    EXPECT_EQ(f(popup->cashBackView()->frame()), f(Rect(60, 274, 200, 175)));
    EXPECT_EQ(f(popup->amountLabel()->frame()), f(Rect(0, 49, 200, 35)));
    EXPECT_EQ(f(popup->slideView()->frame()), f(Rect(10, 122, 180, 40)));
    auto slide = popup->slideView();
    EXPECT_EQ(f(slide->slideLabel()->frame()), f(Rect(2, 2, 85, 36)));
    // Arrows are 18 wide and 20 apart: the fourth starts at 94.5 + 3 * 20 = 154.5.
    EXPECT_EQ(f(slide->animationView(0)->frame()), f(Rect(94.5, 10.5, 18, 19)));
    EXPECT_EQ(f(slide->animationView(3)->frame()), f(Rect(154.5, 10.5, 18, 19)));

    // Alpha of the first arrow at each of the thirteen steps; the index is the strip's
    // currentIndex.
    const double arrow1[] = {0.6, 0.8, 0.6, 0.4, 0.2, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2, 0.4};
    // A step takes 3 / 60 = 0.05 seconds; the extra millisecond carries the clock just past the
    // third refresh.
    fastForward(0.051);  // every third refresh of 60 per second
    EXPECT_EQ(slide->currentIndex(), 1u);
    EXPECT_DOUBLE_EQ(slide->animationView(0)->alpha(), arrow1[1]);
    for (int i = 0; i < 4; ++i) fastForward(0.05);
    EXPECT_EQ(slide->currentIndex(), 5u);
    // Stopped: all arrows rest at 0.1 and the step is kept; started again it goes on from there.
    popup->dismissCashBackDialog();
    EXPECT_TRUE(popup->isHidden());
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(slide->animationView(i)->alpha(), 0.1);
    // A running strip would make about twenty steps in this second and leave step 5.
    fastForward(1);
    EXPECT_EQ(slide->currentIndex(), 5u);
    popup->showCashBackDialog();
    fastForward(0.051);
    EXPECT_EQ(slide->currentIndex(), 6u);
    EXPECT_DOUBLE_EQ(slide->animationView(0)->alpha(), arrow1[6]);
    // Seven more steps from 6 reach 13, which wraps to 0.
    for (int i = 0; i < 7; ++i) fastForward(0.05);
    EXPECT_EQ(slide->currentIndex(), 0u);  // thirteen steps, then round again
    EXPECT_DOUBLE_EQ(slide->animationView(0)->alpha(), arrow1[0]);
    EXPECT_DOUBLE_EQ(slide->animationView(3)->alpha(), 0.1);
}

}  // namespace
