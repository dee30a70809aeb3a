#include <gtest/gtest.h>
#include <px/ui/Application.h>
#include <px/ui/GestureRecognizer.h>
#include <px/ui/Window.h>

#include "CommonUITestSupport.h"
#include "commonui/UI/Views/QXWalletCopyrightView/QXWalletCopyrightView.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressIndicator.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"

using namespace qxw;
using namespace px::ui;

namespace {
void expectRGB(const ColorRef& c, int r, int g, int b) {
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->red(), r / 255.0);
    EXPECT_DOUBLE_EQ(c->green(), g / 255.0);
    EXPECT_DOUBLE_EQ(c->blue(), b / 255.0);
    EXPECT_DOUBLE_EQ(c->alpha(), 1.0);
}
}  // namespace

TEST(ColorWithStrTest, ReadsHexTextsThePlatformWay) {
    struct Case {
        const char* text;
        int r, g, b;
    } cases[] = {
        {"#999999", 153, 153, 153},
        {"ec6d6b", 236, 109, 107},
        {"#ec6d6b", 236, 109, 107},
        {"0x2C2C2C", 44, 44, 44},
        {"  d9d9d9", 217, 217, 217},
        {"zzz", 0, 0, 0},
        {"", 0, 0, 0},
        {"1234567", 0x23, 0x45, 0x67},
        {"ff0000junk", 255, 0, 0},
        {"ffffffffffffffffffff", 255, 255, 255},  // overflow reads as the largest value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        expectRGB(CommonUI::colorWithStr(c.text), c.r, c.g, c.b);
    }
    expectRGB(CommonUI::colorWithStr(px::String()), 0, 0, 0);
    auto rgb = CommonUI::colorWithRGB(0xcccccc);
    EXPECT_DOUBLE_EQ(rgb->red(), static_cast<double>(204.0f / 255.0f));
}

TEST(KitColoursTest, FixedValuesKeptAsTheKitHasThem) {
    expectRGB(QXColorTextContentGray(), 153, 153, 153);
    expectRGB(QXColorTextContentBlack(), 0, 0, 0);
    expectRGB(QXColorBakgroundGray(), 242, 242, 242);
    expectRGB(QXColorWhite(), 0, 0, 0);  // black under this name
    expectRGB(QXColorSpererateLineGray(), 204, 204, 204);
    EXPECT_EQ(QXColorWhite(), QXColorWhite());  // made once
    EXPECT_EQ(QXFontNormalContent()->pointSize(), 15);
    EXPECT_EQ(QXFontBidBoldTitle()->pointSize(), 40);
}

class BundleImageTest : public CommonUITest {
protected:
    // A PNG whose pixel width tells the files apart.
    static void put(const std::string& name, int pixelWidth) {
        putBundleImage(name, Color::redColor(), Size(pixelWidth, 1));
    }
};

TEST_F(BundleImageTest, ScaleOrderForPlainAndForcedNames) {
    useScreen(375, 667, 2);
    put("a.png", 1);
    put("a@2x.png", 2);
    put("a@3x.png", 3);
    auto plain = CommonUI::qxw_bundleImageNamed(px::String("a"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->CGImage()->width(), 2);
    EXPECT_EQ(plain->scale(), 2);
    // "a.png" is the same request as "a".
    EXPECT_EQ(CommonUI::qxw_bundleImageNamed(px::String("a.png"))->CGImage()->width(), 2);
    auto forced = CommonUI::qxw_bundleImageNamed(px::String("a@3x"));
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->CGImage()->width(), 3);
    EXPECT_EQ(forced->scale(), 3);

    removeBundleImage("a@3x.png");
    auto fallback = CommonUI::qxw_bundleImageNamed(px::String("a@3x"));  // then @2x at 2
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->CGImage()->width(), 2);
    removeBundleImage("a@2x.png");
    auto last = CommonUI::qxw_bundleImageNamed(px::String("a"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->scale(), 1);

    useScreen(375, 667, 3);
    put("b@2x.png", 2);
    put("b@3x.png", 3);
    EXPECT_EQ(CommonUI::qxw_bundleImageNamed(px::String("b"))->CGImage()->width(), 3);
    EXPECT_EQ(CommonUI::qxw_bundleImageNamed(px::String("b@2x"))->CGImage()->width(), 2);
}

TEST_F(BundleImageTest, OneXSuffixIsNotForcedAndShortNamesAndNonTexts) {
    useScreen(375, 667, 2);
    put("c@1x@2x.png", 5);
    auto image = CommonUI::qxw_bundleImageNamed(px::String("c@1x"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->CGImage()->width(), 5);
    // A three-character name skips the forced-scale test: "@2x.png" is then its plain file.
    put("@2x.png", 7);
    put("@2x@3x.png", 8);
    auto shortName = CommonUI::qxw_bundleImageNamed(px::String("@2x"));
    ASSERT_TRUE(shortName);
    EXPECT_EQ(shortName->CGImage()->width(), 8);
    EXPECT_EQ(shortName->scale(), 3);
    EXPECT_EQ(CommonUI::qxw_bundleImageNamed(px::Value(12)), nullptr);
    EXPECT_EQ(CommonUI::qxw_bundleImageNamed(px::String("missing")), nullptr);
}

class CommonButtonTest : public CommonUITest, public ::testing::WithParamInterface<std::pair<double, double>> {};

TEST_P(CommonButtonTest, KeepsOnlyYAndScalesHeight) {
    auto [width, height] = GetParam();
    useScreen(width, 667);
    auto button = CommonUI::createCommonButtonFrame(Rect(99, 30, 7, 7));
    EXPECT_EQ(button->frame(), Rect(15, 30, width - 30, height));
    EXPECT_EQ(button->titleForState(ControlStateNormal), px::String("确定"));
    EXPECT_EQ(button->titleLabel()->font()->pointSize(), 16);
    expectRGB(button->titleColorForState(ControlStateDisabled), 0xec, 0x6d, 0x6b);
    auto background = button->backgroundImageForState(ControlStateNormal);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->leftCapWidth(), 24);
    EXPECT_EQ(button->backgroundImageForState(ControlStateDisabled), background);
    EXPECT_TRUE(button->allTargets().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, CommonButtonTest,
                         ::testing::Values(std::pair<double, double>{320, 44}, std::pair<double, double>{375, 52},
                                           std::pair<double, double>{414, 57}));

class TextHelpersTest : public CommonUITest {};

TEST_F(TextHelpersTest, MeasuresWithTheDeterministicMetrics) {
    auto font = Font::systemFontOfSize(16);
    EXPECT_EQ(TulvanWalletCommonUIConstant::getTextWidthFont(px::String(), font), 0);
    EXPECT_EQ(TulvanWalletCommonUIConstant::getTextSizeFont(px::String(), font), Size());
    EXPECT_EQ(TulvanWalletCommonUIConstant::getTextWidthFont("1234", font), 32);
    EXPECT_EQ(TulvanWalletCommonUIConstant::getTextWidthFont("确定", font), 32);
    Size wrapped =
        TulvanWalletCommonUIConstant::stringSizeWithFontWithSizeWithString(font, Size(40, 1000), "1234 5678");
    EXPECT_EQ(wrapped.width, 32);
    EXPECT_EQ(wrapped.height, 39);  // two lines of 19.2, rounded up
    auto label = TulvanWalletCommonUIConstant::qxw_templateLabelWithFontColorText(font, Color::redColor(), "途万");
    EXPECT_EQ(label->frame().size.width, 32);
    EXPECT_TRUE(label->backgroundColor()->isEqual(*Color::clearColor()));
    useScreen(320, 568);
    auto divider = TulvanWalletCommonUIConstant::horDivideViewWithOrigin(Point(15, 3));
    EXPECT_EQ(divider->frame(), Rect(15, 3, 290, 0.5));
}

class HUDTest : public CommonUITest {};

TEST_F(HUDTest, LeavesTheBarAreaAndSizesItsPanel) {
    useScreen(320, 568);
    auto host = View::createWithFrame(Rect(0, 0, 320, 568));
    EXPECT_FALSE(QXWalletProgressHUD::isHUD_Show());
    auto hud = QXWalletProgressHUD::showHUDAddedToAnimated(host, true);
    EXPECT_TRUE(QXWalletProgressHUD::isHUD_Show());
    EXPECT_EQ(hud->frame(), Rect(0, 64, 320, 504));
    EXPECT_EQ(hud->labelText(), px::String("途万钱包"));
    hud->layoutIfNeeded();
    // logo 33 + 6 + label 17 + 10 + dots 7, margins 20: 120 x 113 (the 120 x 105 minimum).
    EXPECT_EQ(hud->panel()->frame().size, Size(120, 113));
    EXPECT_EQ(hud->logoView()->frame().size, Size(33, 33));
    auto dots = std::dynamic_pointer_cast<QXWalletProgressIndicator>(hud->indicator());
    ASSERT_TRUE(dots);
    EXPECT_TRUE(dots->isAnimating());

    auto block = QXWalletProgressHUD::showBlockHUDAddedToAnimated(host, false);
    EXPECT_EQ(block->frame(), host->bounds());
    EXPECT_EQ(block->gestureRecognizers().size(), 1u);
    EXPECT_EQ(QXWalletProgressHUD::hideAllHUDsForViewAnimated(host, true), 2);
    EXPECT_FALSE(QXWalletProgressHUD::isHUD_Show());
    EXPECT_TRUE(host->subviews().empty());
    EXPECT_FALSE(dots->isAnimating());
}

TEST_F(HUDTest, MinimumPanelFollowsTheScreenWidth) {
    for (auto [w, minW, minH] : {std::tuple{375.0, 141.0, 124.0}, std::tuple{414.0, 156.0, 136.0}}) {
        useScreen(w, 736);
        auto host = View::createWithFrame(Rect(0, 0, w, 736));
        auto hud = QXWalletProgressHUD::showHUDAddedToAnimated(host, false);
        hud->setMode(QXWalletProgressHUDModeText);
        hud->setLabelText("ok");
        EXPECT_EQ(hud->panel()->frame().size, Size(minW, minH)) << w;
    }
}

TEST_F(HUDTest, BlockingHUDKeepsTheFlagAndTextHUDHidesAfterItsDelay) {
    auto host = View::createWithFrame(Rect(0, 0, 375, 667));
    QXWalletProgressHUD::showBlockHUDAddedToAnimated(host, false);
    EXPECT_FALSE(QXWalletProgressHUD::isHUD_Show());
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(host, false);

    TulvanWalletCommonUIConstant::sharePublic()->showProgressHUDTextWithStrMsgInTheView("稍后再试", host);
    auto hud = std::dynamic_pointer_cast<QXWalletProgressHUD>(host->subviews().at(0));
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->mode(), QXWalletProgressHUDModeText);
    EXPECT_EQ(hud->labelText(), px::String("稍后再试"));
    EXPECT_EQ(hud->indicator(), nullptr);
    fastForward(1.4);
    EXPECT_EQ(host->subviews().size(), 1u);
    fastForward(0.2);
    EXPECT_TRUE(host->subviews().empty());
}

class IndicatorTest : public CommonUITest {};

TEST_F(IndicatorTest, DotsAndTheirColourWalk) {
    auto dots = QXWalletProgressIndicator::create();
    EXPECT_EQ(dots->frame(), Rect(0, 0, 30, 7));
    ASSERT_EQ(dots->dotViews().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dots->dotViews()[i]->frame(), Rect(12 * i, 0, 6, 6));
    auto colours = [&] {
        std::vector<px::String> out;
        for (auto& d : dots->dotViews()) out.push_back(d->backgroundColor()->hexString());
        return out;
    };
    EXPECT_EQ(colours(), (std::vector<px::String>{"#FFFFFF", "#A5A5A5", "#818181"}));
    dots->updateDots(nullptr);
    EXPECT_EQ(colours(), (std::vector<px::String>{"#818181", "#FFFFFF", "#A5A5A5"}));
    dots->updateDots(nullptr);
    dots->updateDots(nullptr);
    EXPECT_EQ(colours(), (std::vector<px::String>{"#FFFFFF", "#A5A5A5", "#818181"}));

    // Driven by every 15th refresh: four steps a second; a second start keeps one timer.
    dots->startAnimation();
    dots->startAnimation();
    fastForward(1.0 - 1e-6);
    fastForward(2e-6);
    EXPECT_EQ(colours(), (std::vector<px::String>{"#818181", "#FFFFFF", "#A5A5A5"}));  // 4 steps
    dots->stopAnimation();
    dots->stopAnimation();
    fastForward(1.0);
    EXPECT_EQ(colours(), (std::vector<px::String>{"#818181", "#FFFFFF", "#A5A5A5"}));
}

class ToastTest : public CommonUITest {};

TEST_F(ToastTest, CentredOnTheKeyWindowForItsDuration) {
    auto window = Window::create();
    window->makeKeyAndVisible();
    auto toast = QXWalletToast::makeText("网络不给力，请稍后重试");
    toast->setGravity(QXWalletToastGravityCenter);
    toast->setDuration(3000);
    toast->show();
    auto label = toast->label();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->superview(), window);
    EXPECT_DOUBLE_EQ(label->center().y, window->bounds().height() / 2);
    fastForward(2.9);
    EXPECT_TRUE(label->superview());
    fastForward(0.2);
    EXPECT_FALSE(label->superview());
}

class CopyrightViewTest : public CommonUITest {};

TEST_F(CopyrightViewTest, LogoAndNameCentredAboveTheBottom) {
    for (auto [w, h] : {std::pair{320.0, 568.0}, std::pair{375.0, 667.0}, std::pair{414.0, 736.0}}) {
        useScreen(w, h);
        auto footer = QXWalletCopyrightView::view();
        // Logo 15, gap 4, "途万钱包" at 12 points: 48 x 15.
        EXPECT_EQ(footer->frame(), Rect(0, h - 64 - 33, w, 33)) << w;
        EXPECT_EQ(footer->logoView()->frame(), Rect((w - 67) / 2, 4, 15, 15)) << w;
        EXPECT_EQ(footer->nameLabel()->frame(), Rect((w - 67) / 2 + 19, 4, 48, 15)) << w;
        EXPECT_TRUE(footer->logoView()->image());
    }
}
