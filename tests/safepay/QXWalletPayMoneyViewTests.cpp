// The cash desk's amount header. Geometry is hand-computed from the platform's text metrics
// (system 12: a wide character 12 points, any other 6) on 320-point screens unless stated.
#include <gtest/gtest.h>

#include <px/testing/TestSession.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Screen.h>
#include <px/ui/ViewController.h>
#include <px/ui/Window.h>

#include "qxwallet/QXWallet.h"
#include "safepay/UI/Views/Public/QXWalletPayMoneyView.h"

using namespace qxw;
using namespace px::ui;
using px::String;

namespace {

// Gives each test a key window with a plain root controller on a 320 x 568 screen. The header
// fills its labels while drawing, so a test needs this window and a display pass before it can
// look at any of them.
class PayMoneyViewTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        useScreen(320, 568);
        qxw::registerAll();
        window = Window::create();
        window->makeKeyAndVisible();
        host = ViewController::create();
        window->setRootViewController(host);
        drain();
    }
    void TearDown() override {
        // The window goes and the default screen comes back before the base session ends. The main
        // screen is shared, so a size set by one test would otherwise carry over into the next.
        window->setHidden(true);
        window = nullptr;
        Screen::resetDefaultScreen();
        SessionTest::TearDown();
    }
    // Must be called before the header is created, because the header takes its frame from the
    // main screen at that moment.
    static void useScreen(double w, double h) {
        auto screen = Screen::mainScreen();
        screen->setSize(Size(w, h));
        screen->setScale(2);
    }
    // All values are set before the single display pass, which builds the labels from them. The
    // view stays on the host until the caller removes it.
    QXWalletPayMoneyViewRef shown(const String& desc, const String& original, const String& caption, const String& pay,
                                  double headerSpace = 0) {
        auto v = QXWalletPayMoneyView::create();
        v->setDesc(desc);
        v->setOriginalPrice(original);
        v->setTitleDesc(caption);
        v->setNeedToPayPrice(pay);
        v->setHeaderSpace(headerSpace);
        host->view()->addSubview(v);
        window->displayPass();
        return v;
    }
    WindowRef window;
    ViewControllerRef host;
};

TEST_F(PayMoneyViewTest, HeightFollowsTheScreen) {
    struct Case {
        // The height follows the width, rounded up: 100 x 375 / 320 = 117.2 gives 118, and 100 x
        // 414 / 320 = 129.4 gives 130. The screen height counts as well: at the same width of 320,
        // the 480-point screen gets 95 instead of 100.
        double w, h, height;
    } cases[] = {{320, 568, 100}, {320, 480, 95}, {375, 667, 118}, {414, 736, 130}};
    for (const auto& c : cases) {
        useScreen(c.w, c.h);
        auto v = QXWalletPayMoneyView::create();
        EXPECT_EQ(v->frame(), Rect(0, 0, c.w, c.height)) << c.w << "x" << c.h;
        EXPECT_TRUE(v->backgroundColor()->isEqual(*Color::clearColor()));
        // Nothing is built before the first drawing pass.
        EXPECT_FALSE(v->descLabel());
        EXPECT_FALSE(v->payMoneyLabel());
    }
}

TEST_F(PayMoneyViewTest, WithoutOriginalPriceOnlyDescriptionAndAmountShow) {
    auto v = shown("立减2.00元", String(), String(), "12.34", 20);
    ASSERT_TRUE(v->descLabel());
    // The header space of 20 plus a margin of 5 puts the first row at 25.
    EXPECT_EQ(v->descLabel()->frame(), Rect(0, 25, 320, 17));
    EXPECT_EQ(v->descLabel()->text(), "立减2.00元");
    EXPECT_TRUE(v->orginalPriceLabel()->isHidden());
    EXPECT_TRUE(v->orginalPriceMoneyLabel()->isHidden());
    EXPECT_TRUE(v->orginalLine()->isHidden());
    // 20 + 5 + 17 + 5 + 15: the hidden row keeps its height.
    EXPECT_EQ(v->payMoneyLabel()->frame(), Rect(0, 62, 320, 42));
    EXPECT_EQ(v->payMoneyLabel()->text(), "¥12.34");
    // Subviews in their order, with their look.
    const auto& subs = v->subviews();
    ASSERT_EQ(subs.size(), 5u);
    EXPECT_EQ(subs[0], v->descLabel());
    EXPECT_EQ(subs[1], v->orginalPriceLabel());
    EXPECT_EQ(subs[2], v->orginalPriceMoneyLabel());
    // The line comes after the price label it crosses, so it lies on top of it.
    EXPECT_EQ(subs[3], v->orginalLine());
    EXPECT_EQ(subs[4], v->payMoneyLabel());
    EXPECT_EQ(v->descLabel()->textColor()->hexString(), String("#E94643"));
    EXPECT_EQ(v->payMoneyLabel()->font()->pointSize(), 45);
    // The amount is centred by its alignment inside a full-width frame. The original price is
    // left-aligned instead, because its frame is fitted to the text and the frame itself is
    // positioned.
    EXPECT_EQ(v->payMoneyLabel()->textAlignment(), TextAlignment::Center);
    EXPECT_EQ(v->orginalPriceMoneyLabel()->textAlignment(), TextAlignment::Left);
    EXPECT_EQ(v->orginalLine()->backgroundColor()->hexString(), String("#AAAAAA"));
    EXPECT_EQ(v->orginalPriceLabel()->textColor()->hexString(), String("#AAAAAA"));
    EXPECT_TRUE(px::testing::UiDriver::findByText("¥12.34"));
}

TEST_F(PayMoneyViewTest, OriginalPriceRowIsCentredWithTheLineOverThePriceOnly) {
    struct Case {
        const char* original;
        const char* caption;
        const char* shownCaption;
        // The line takes its x and width from the price and lies at half the height of the row: 27
        // + 15 / 2 = 34.5.
        Rect captionFrame, priceFrame, lineFrame;
    } cases[] = {
        // "原价¥" 12 + 12 + 6 = 30, "20.00" 30: together 60, starting at (320 - 60) / 2.
        {"20.00", nullptr, "原价¥", Rect(130, 27, 30, 15), Rect(160, 27, 30, 15), Rect(160, 34.5, 30, 1)},
        // A caption of its own replaces "原价¥": "券前¥" is 30 too, "9.5" 18: 48 in all.
        {"9.5", "券前¥", "券前¥", Rect(136, 27, 30, 15), Rect(166, 27, 18, 15), Rect(166, 34.5, 18, 1)},
        // A caption without price: the caption centred, an empty price, a zero-width line.
        {nullptr, "到手价", "到手价", Rect(142, 27, 36, 15), Rect(178, 27, 0, 15), Rect(178, 34.5, 0, 1)},
    };
    for (const auto& c : cases) {
        // A null entry becomes a nil String, which stands for a value that was not given. One of
        // price and caption is enough to show the row.
        auto v = shown(String(), c.original ? String(c.original) : String(), c.caption ? String(c.caption) : String(),
                       "18.00");
        SCOPED_TRACE(c.shownCaption);
        EXPECT_FALSE(v->orginalPriceLabel()->isHidden());
        EXPECT_FALSE(v->orginalLine()->isHidden());
        EXPECT_EQ(v->orginalPriceLabel()->text(), c.shownCaption);
        EXPECT_EQ(v->orginalPriceMoneyLabel()->text(), c.original ? c.original : "");
        EXPECT_EQ(v->orginalPriceLabel()->frame(), c.captionFrame);
        EXPECT_EQ(v->orginalPriceMoneyLabel()->frame(), c.priceFrame);
        EXPECT_EQ(v->orginalLine()->frame(), c.lineFrame);
        // Without header space the sum is 5 + 17 + 5 + 15 = 42. The description is nil in these
        // cases, yet its row still takes up its 17 points.
        EXPECT_EQ(v->payMoneyLabel()->frame(), Rect(0, 42, 320, 42));
        // Taken off so that the next case has the host to itself.
        v->removeFromSuperview();
    }
}

TEST_F(PayMoneyViewTest, ChangesShowOnlyAfterARedraw) {
    auto v = shown("减1元", String(), String(), "10.00");
    auto amount = v->payMoneyLabel();
    v->setNeedToPayPrice("8.00");
    v->setOriginalPrice("10.00");
    v->setHeaderSpace(20);
    // The setters only store their values. This pass finds nothing marked for redrawing, so text,
    // hidden row and position all stay as first drawn.
    window->displayPass();
    EXPECT_EQ(amount->text(), "¥10.00");
    EXPECT_TRUE(v->orginalPriceLabel()->isHidden());
    EXPECT_EQ(amount->frame().y(), 42);

    v->setNeedsDisplay();
    window->displayPass();
    // The same subviews, refilled.
    EXPECT_EQ(v->payMoneyLabel(), amount);
    EXPECT_EQ(v->subviews().size(), 5u);
    EXPECT_EQ(amount->text(), "¥8.00");
    EXPECT_FALSE(v->orginalPriceLabel()->isHidden());
    // The caption falls back to "原价¥", 30 wide like "10.00", hence x = 130; the header space moves
    // the row from 27 to 47.
    EXPECT_EQ(v->orginalPriceLabel()->frame(), Rect(130, 47, 30, 15));
    EXPECT_EQ(amount->frame(), Rect(0, 62, 320, 42));

    // And back: the row hides again, the amount stays below its place.
    v->setOriginalPrice(String());
    v->setNeedsDisplay();
    window->displayPass();
    EXPECT_TRUE(v->orginalPriceLabel()->isHidden());
    EXPECT_TRUE(v->orginalLine()->isHidden());
    EXPECT_EQ(amount->frame(), Rect(0, 62, 320, 42));
}

TEST_F(PayMoneyViewTest, WideScreenScalesRows) {
    useScreen(375, 667);
    // s = 375 / 320: ceil(17 s) = 20, ceil(15 s) = 18, ceil(42 s) = 50.
    auto v = shown("d", "20.00", String(), "1.00");
    // Only the row heights scale. The margins stay 5 and the text keeps its size, so the second
    // row starts at 5 + 20 + 5 = 30 and the amount at 30 + 18 = 48.
    EXPECT_EQ(v->descLabel()->frame(), Rect(0, 5, 375, 20));
    // (375 - 60) / 2 = 157.5.
    EXPECT_EQ(v->orginalPriceLabel()->frame(), Rect(157.5, 30, 30, 18));
    // Starts where the caption ends, 157.5 + 30 = 187.5, at half of the taller row: 30 + 18 / 2 =
    // 39.
    EXPECT_EQ(v->orginalLine()->frame(), Rect(187.5, 39, 30, 1));
    EXPECT_EQ(v->payMoneyLabel()->frame(), Rect(0, 48, 375, 50));
}

}  // namespace
