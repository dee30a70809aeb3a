// The mobile-recharge result page against the sandbox's life-pay banner route
// (apps/sandbox-server/include/sandbox/WebCashierRoutes.h), on a key window through the UI driver. The life-pay
// host is the sandbox, chosen in the developer settings as a host does.
#include "SMSAndPasswordScreenTestSupport.h"

#include <px/base/PropertyList.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>

#include <sandbox/WebCashierRoutes.h>
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultViewController.h"

using namespace qxw;
using namespace px::ui;
using px::String;
using Routes = sandbox::WebCashierRoutes;

namespace {

class MobileRechargeResultTest : public testsupport::SandboxScreenTest {
protected:
    void SetUp() override {
        SandboxScreenTest::SetUp();
        // A developer build: Settings.bundle present, the custom environment with the sandbox as
        // the life-pay host.
        auto fm = px::storage::FileManager::defaultManager();
        const String settings = ts().bundlePath().stringByAppendingPathComponent("Settings.bundle");
        ASSERT_TRUE(fm->createDirectoryAtPath(settings, true));
        px::Data plist = px::PropertyListSerialization::dataWithPropertyList(
            px::Dictionary{{"PreferenceSpecifiers", px::Array()}}, px::PropertyListSerialization::XMLFormat);
        ASSERT_TRUE(fm->writeData(plist, settings.stringByAppendingPathComponent("Root.plist")));
        auto defaults = px::storage::UserDefaults::standardUserDefaults();
        defaults->setObjectForKey("自定义", "kServiceSelected");
        defaults->setObjectForKey(server_->baseURL() + "/", "kLifePayApiHost");
    }
    Routes& routes() { return *pay_->webCashier(); }
    // The page as the top-up module opens it, once its banner query has been answered.
    std::shared_ptr<QXWalletMobileRechargePayResultViewController> open(const String& orderNo, int chargeType) {
        const std::size_t before = routes().bannerQueries().size();
        mm()->showMobileRechargeResultViewControllerWithPayDescChargeTypeOrderNo("话费充值100元", chargeType, orderNo);
        std::shared_ptr<QXWalletMobileRechargePayResultViewController> page;
        runUntil([&] { return (page = screens.find<QXWalletMobileRechargePayResultViewController>()) != nullptr; });
        EXPECT_TRUE(runUntil([&] { return routes().bannerQueries().size() > before; }, 30));
        fastForward(1);  // the answer reaches the page
        return page;
    }
};

TEST_F(MobileRechargeResultTest, TheBannerOfEachChargeType) {
    struct Case {
        int chargeType;
        const char* subBizType;  // nil: not sent
    };
    for (const Case& c : {Case{0, "1003003"}, Case{1, "1003002"}, Case{7, nullptr}}) {
        SCOPED_TRACE(c.chargeType);
        const String order = px::format("%s-%d", Routes::kBannerOrderPrefix, c.chargeType);
        auto page = open(order, c.chargeType);
        ASSERT_TRUE(page);
        const auto query = routes().bannerQueries().back();
        EXPECT_EQ(query.orderNo, order);
        EXPECT_EQ(query.returnType, String("2"));
        if (c.subBizType) EXPECT_EQ(query.subBizType, String(c.subBizType));
        else EXPECT_TRUE(query.subBizType.isNil());
        EXPECT_TRUE(query.ua.hasPrefix("TulvanWallet-")) << query.ua.utf8();  // the wallet's, not "WAP"

        EXPECT_TRUE(UiDriver::findByText("付款成功"));
        EXPECT_TRUE(UiDriver::findByText("话费充值100元"));
        ASSERT_TRUE(runUntil([&] { return page->bannerImageView()->image() != nullptr; }, 30));
        EXPECT_FALSE(page->bannerImageView()->isHidden());
        EXPECT_EQ(page->bannerLinkUrl(), server_->url("/webcashier/promotion"));
        // "完成" is the one way out.
        ASSERT_TRUE(UiDriver::tapButton("完成"));
        ASSERT_TRUE(runUntil([&] { return !screens.find<QXWalletMobileRechargePayResultViewController>(); }));
    }
}

TEST_F(MobileRechargeResultTest, NoPictureNoBanner) {
    // A link without a picture, an answer whose content is no object, an order without promotion.
    for (const char* prefix : {Routes::kLinkOnlyOrderPrefix, Routes::kNoContentOrderPrefix, "SBRECHARGE-PLAIN"}) {
        SCOPED_TRACE(prefix);
        auto page = open(px::format("%s-1", prefix), 0);
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->bannerImageView()->isHidden());
        EXPECT_FALSE(page->bannerImageView()->image());
        page->bannerTapped();  // nothing to open, nothing happens
        EXPECT_EQ(screens.find<QXWalletMobileRechargePayResultViewController>(), page);
        ASSERT_TRUE(UiDriver::tapButton("完成"));
        ASSERT_TRUE(runUntil([&] { return !screens.find<QXWalletMobileRechargePayResultViewController>(); }));
    }
}

TEST_F(MobileRechargeResultTest, TheLookAndNoWayBack) {
    auto page = open(px::format("%s-look", Routes::kBannerOrderPrefix), 0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->myTitleLabel()->text(), String("充值结果"));
    EXPECT_TRUE(page->leftButton()->isHidden());
    EXPECT_FALSE(page->leftButton()->isEnabled());
    EXPECT_FALSE(page->interactivePopGestureRecognizer_enabled());
    EXPECT_TRUE(page->FAQButton()->isHidden());
    EXPECT_TRUE(page->iconImageView()->image());
    // On a 375-point screen every scaled value is its base number.
    const double V = page->view()->frame().width();
    ASSERT_EQ(V, 375);
    EXPECT_EQ(page->iconImageView()->frame(), Rect(151, 50, 73, 73));
    EXPECT_EQ(page->resultTitleLabel()->font()->pointSize(), 24);
    EXPECT_EQ(page->resultTitleLabel()->frame().midY(), 154);
    EXPECT_EQ(page->resultTitleLabel()->frame().width(), 345);
    EXPECT_EQ(page->payDescTitleLabel()->frame().midY(), 187);
    EXPECT_EQ(page->payDescTitleLabel()->font()->pointSize(), 14);
    EXPECT_EQ(page->finishButton()->frame().y(), 244);
    EXPECT_EQ(page->bannerImageView()->frame(), Rect(15, 329, 345, 75));
    EXPECT_EQ(page->FAQButton()->frame().midY(), page->view()->frame().height() - 32);
    // The back button takes no finger.
    EXPECT_FALSE(UiDriver::tap(page->leftButton()));
    EXPECT_EQ(screens.find<QXWalletMobileRechargePayResultViewController>(), page);
}

}  // namespace
