// The payment result page through the UI driver against the sandbox server, under the mock clock:
// a paid order's amounts and coupon strip, leaving (the host hears once; a withdrawal only posts
// its notification), fingerprint payment switched on only with the user's consent on leaving, the
// Touch ID hint, and the cash-back pop-up with its picture cached from the sandbox.
#include <px/crypto/Digest.h>
#include <px/device/Profile.h>
#include <px/storage/FileManager.h>
#include <px/ui/NavigationController.h>

#include <sandbox/ResultRoutes.h>
#include "ResultScreenTestSupport.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletSchemeUserInfo.h"
#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"
#include "safepay/UI/Models/Result/QXWalletCashBackDialogDetailItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"

using namespace qxw;
using px::String;
using px::testing::UiDriver;

namespace {

constexpr const char* kResultText = "statecode={0};order_no={cashback-1};notify={};";

class ResultPageTest : public testsupport::ResultScreenTest {
protected:
    void TearDown() override {
        mm()->intoType = kQXWalletIntoTypePay;
        testsupport::ResultScreenTest::TearDown();
    }
    // Pays the running order with the sandbox's password on a new card; the result as parsed.
    std::shared_ptr<QXWalletPayResultInfo> pay(const char* orderNo) {
        runningOrder(orderNo);
        auto info = QXWalletPayInfo::create();
        info->orderInfo = mm()->orderInfo;
        info->postInfoDic = mm()->orderInfo->postInfoDic;
        info->userInfo = QXWalletUserInfo::create();
        info->userInfo->mobilePassword = sandbox::PayRoutes::kPaymentPassword;
        info->setCardInfo(newCard());
        std::shared_ptr<QXWalletPayResultInfo> paid;
        TulvanWalletSafePayLogic::sharedLogic()->payManager()->payBlock(
            info, [&](const std::shared_ptr<QXWalletPayResultInfo>& r) { paid = r; });
        EXPECT_TRUE(runUntil([&] { return paid != nullptr; }, 60));
        return paid;
    }
    static std::shared_ptr<QXWTResultViewModel> model(const std::shared_ptr<QXWalletPayResultShowInfoItem>& show,
                                                      int32_t type = kQXWTResultTypeSuccess) {
        return QXWTResultViewModel::createWithTypeShowInfosDesc(type, show, kResultText);
    }
    int successes() const {
        int n = 0;
        for (const auto& m : host->messages)
            if (m.name == String("QXWalletPaySuccessed")) ++n;
        return n;
    }
    static String cachedPictureName() {
        return px::storage::UserDefaults::standardUserDefaults()->objectForKey(kQXWalletCashBackImageNameKey).string();
    }
    static px::Data documentsFile(const String& name) {
        return px::storage::FileManager::defaultManager()->contentsAtPath(
            px::storage::FileManager::documentsPath().stringByAppendingPathComponent(name));
    }
    // A finger on the view's centre moving right by dx in steps, then lifting (after `held`).
    void drag(const px::ui::ViewRef& view, double dx, const std::function<void()>& held = nullptr) {
        auto w = window;
        const px::ui::Rect b = view->bounds();
        const px::ui::Point start = view->convertPointToView({b.width() / 2, b.height() / 2}, w);
        auto touch = w->touchBegan(start);
        ASSERT_TRUE(touch);
        for (int i = 1; i <= 10; ++i) {
            fastForward(0.016);
            w->touchMoved(touch, {start.x + dx * i / 10, start.y});
        }
        if (held) held();
        w->touchEnded(touch);
        ts().drain();
    }
};

TEST_F(ResultPageTest, APaidOrderShowsItsAmountsAndCouponAndTheHostHearsOnce) {
    auto paid = pay("cashback-1");
    ASSERT_EQ(paid->resultCode, 0) << paid->retMsg.utf8();
    auto page = open(model(paid->payResultShowInfoItem));
    EXPECT_EQ(page->myTitleLabel()->text(), String("支付结果"));
    for (const char* text : {"支付成功", "¥900", "银行卡支付立减1元", "订单金额", "¥ 1000", "银行卡", "¥ 900",
                             "恭喜获得1张优惠券", "优惠券已放入您的账户，可在我的优惠券中查看", "完成"})
        EXPECT_TRUE(UiDriver::findByText(text)) << text << "\n" << UiDriver::screenText().utf8();
    EXPECT_EQ(page->headerView()->viewStyle(), 0u);
    EXPECT_EQ(page->footerView()->style(), kQXWalletResultFooterStyleCoupon);
    EXPECT_TRUE(page->leftButton()->isHidden());

    ASSERT_TRUE(UiDriver::tapButton("完成"));
    ts().drain();
    ASSERT_EQ(successes(), 1);
    EXPECT_EQ(host->last()->entry(kQXWalletPayDescKey).string(), String(kResultText));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).integerValue(), 0);
    // A second tap (before the screens close) tells the host nothing more.
    page->completeButton()->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    ts().drain();
    EXPECT_EQ(successes(), 1);
}

TEST_F(ResultPageTest, TitlesAndLeavingFollowTheResultAndTheEntryKind) {
    struct Case {
        int32_t intoType, type;
        const char* header;
        int code;  // the pay code the host gets; -1: the withdraw notification only
    };
    const Case cases[] = {{0, kQXWTResultTypeSuccess, "支付成功", 0},
                          {3, kQXWTResultTypeSuccess, "充值成功", 0},
                          {2, kQXWTResultTypeSuccess, "转账成功", 0},
                          {0, kQXWTResultTypeInProgress, "支付进行中", 1},
                          {4, kQXWTResultTypeSuccess, "提现申请已提交", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        host->messages.clear();
        auto withdrawals = countNotifications(kQXWalletWithdrawCodeNotification);
        mm()->intoType = c.intoType;
        auto page = open(model(nullptr, c.type));
        EXPECT_TRUE(UiDriver::findByText(c.header));
        EXPECT_EQ(page->headerView()->viewStyle(), 1u);  // no amount
        EXPECT_EQ(page->footerView()->style(), kQXWalletResultFooterStyleButton);
        EXPECT_TRUE(page->footerView()->topLineView()->isHidden());
        ASSERT_TRUE(UiDriver::tapButton("完成"));
        ts().drain();
        if (c.code < 0) {
            EXPECT_EQ(*withdrawals, 1);
            EXPECT_EQ(successes(), 0);
            screens.nav->popToRootViewControllerAnimated(false);
        } else {
            EXPECT_EQ(*withdrawals, 0);
            ASSERT_EQ(successes(), 1);
            EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).integerValue(), c.code);
        }
        ts().drain();
    }
}

TEST_F(ResultPageTest, FingerprintPayIsSwitchedOnOnlyWhenTheUserLeavesWithTheOfferTicked) {
    paidWithPassword();
    QXWalletPaySDKPublic::CachePwdSeed(sandbox::PayRoutes::kPaymentPassword);
    auto page = open(model(nullptr));
    ASSERT_EQ(page->footerView()->style(), kQXWalletResultFooterStyleFingerprint);
    EXPECT_TRUE(page->viewModel()->showFingerPrint);
    EXPECT_FALSE(page->footerView()->fingerPrintView()->isHidden());
    EXPECT_TRUE(page->footerView()->isOpenFingerPrintButtonSelected());
    ts().drain();
    EXPECT_EQ(fingerprint->createCount(), 0);  // nothing is asked before the user agrees
    EXPECT_FALSE(QXWalletFPSettingUtil::isFingerprintInfoExist());
    ASSERT_TRUE(UiDriver::tapButton("完成"));
    ASSERT_TRUE(runUntil([&] { return QXWalletFPSettingUtil::isFingerprintInfoExist(); }, 30));
    EXPECT_EQ(fingerprint->createCount(), 1);
    EXPECT_TRUE(fingerprint->isOpen(kAliceToken));
}

TEST_F(ResultPageTest, TheAgreementOpensTheFingerprintPageAndASchemePayNamesTheCaller) {
    paidWithPassword();
    auto app = QXWalletSchemeAppInfo::create();
    app->originSchemeAppName = "商户App";
    mm()->isSchemePaying = true;
    mm()->originAppInfo = app;
    auto page = open(model(nullptr));
    mm()->isSchemePaying = false;
    mm()->originAppInfo = nullptr;
    EXPECT_TRUE(UiDriver::findByText("返回商户App"));
    ASSERT_TRUE(UiDriver::tap(page->footerView()->fingerPrintView()->agreementLabel()));
    std::shared_ptr<QXWalletWebViewController> web;
    ASSERT_TRUE(runUntil(
        [&] {
            web = std::dynamic_pointer_cast<QXWalletWebViewController>(screens.nav->topViewController());
            return web != nullptr;
        },
        5));
    // The page's address, with the wallet user agent the web page screen appends.
    EXPECT_TRUE(web->urlStr().hasPrefix(server_->baseURL() + "/content/mywallet/fingerprintPay/index.html?ua="))
        << web->urlStr().utf8();
    EXPECT_EQ(web->myTitleLabel()->text(), String("指纹支付"));
    EXPECT_EQ(px::ui::description(web->view()->frame()), px::ui::description(page->view()->bounds()));
}

TEST_F(ResultPageTest, AnUntickedOfferAsksNothingAndCountsOnce) {
    paidWithPassword();
    QXWalletPaySDKPublic::CachePwdSeed(sandbox::PayRoutes::kPaymentPassword);
    auto page = open(model(nullptr));
    auto row = page->footerView()->fingerPrintView();
    ASSERT_TRUE(UiDriver::tap(row->openButton()));
    EXPECT_FALSE(page->viewModel()->isOpenFingerprintPay);
    EXPECT_EQ(stored(kQXWTFingerprintAgreementCountKey), 1);
    ASSERT_TRUE(UiDriver::tapButton("完成"));
    ts().drain();
    EXPECT_EQ(successes(), 1);
    fastForward(1);
    EXPECT_EQ(fingerprint->createCount(), 0);
    EXPECT_FALSE(QXWalletFPSettingUtil::isFingerprintInfoExist());
}

TEST_F(ResultPageTest, TheTouchIdHintCountsOncePerAlertAndStopsAtTwo) {
    device()->setProfileValue(px::device::kBiometryEnrolled, false);  // no finger enrolled
    paidWithPassword();
    open(model(nullptr));
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("提示"));
    EXPECT_EQ(UiDriver::alertMessage(),
              String("途万钱包已经推出更加安全便捷的指纹支付功能，您可以在iPhone系统设置中开启Touch ID功能进行使用"));
    EXPECT_EQ(UiDriver::alertButtonTitles(), std::vector<String>{"知道了"});
    fastForward(4.9);
    EXPECT_TRUE(UiDriver::isAlertShown());
    fastForward(0.2);  // closes itself after five seconds
    EXPECT_FALSE(UiDriver::isAlertShown());
    EXPECT_EQ(stored(kQXWTFingerprintAlertCountKey), 1);

    open(model(nullptr));
    ASSERT_TRUE(UiDriver::isAlertShown());
    ASSERT_TRUE(UiDriver::answerAlert("知道了"));
    ts().drain();
    fastForward(6);
    EXPECT_EQ(stored(kQXWTFingerprintAlertCountKey), 2);

    open(model(nullptr));
    EXPECT_FALSE(UiDriver::isAlertShown());
    // Without a password pay there is no hint at all.
    store(kQXWTFingerprintAlertCountKey, 0);
    paidWithPassword(false);
    open(model(nullptr));
    EXPECT_FALSE(UiDriver::isAlertShown());
}

TEST_F(ResultPageTest, TheCashBackPictureIsCachedAndThePopUpShownOnceUntilSlidAway) {
    auto paid = pay("cashback-1");
    ASSERT_EQ(paid->resultCode, 0) << paid->retMsg.utf8();
    auto show = paid->payResultShowInfoItem;
    ASSERT_TRUE(show->cashBackDetailItem);
    const String url = show->cashBackDetailItem->background_pic_url;
    ASSERT_TRUE(url.hasPrefix("https://127.0.0.1:")) << url.utf8();
    const String name = px::crypto::md5Hex(url);

    // The first result with a picture only fetches it.
    auto first = open(model(show));
    EXPECT_FALSE(first->cashBackDialogView());
    ASSERT_TRUE(runUntil([&] { return cachedPictureName() == name; }, 30));
    EXPECT_EQ(documentsFile(name), sandbox::cashBackPicture());

    // The next one shows it over the whole screen.
    auto page = open(model(show));
    auto popup = page->cashBackDialogView();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->isHidden());
    EXPECT_EQ(popup->superview(), screens.nav->view());
    for (const char* text : {"支付返现", "¥2.00", "累计返现¥12.00", "存入余额"})
        EXPECT_TRUE(UiDriver::findByText(text)) << text;
    ASSERT_TRUE(popup->headerView()->image());
    EXPECT_EQ(popup->headerView()->image()->size().width, 4);

    // The arrows pulse on every third screen refresh.
    auto slide = popup->slideView();
    EXPECT_EQ(slide->currentIndex(), 0u);
    fastForward(3.0 / 60 + 0.001);
    EXPECT_EQ(slide->currentIndex(), 1u);
    EXPECT_DOUBLE_EQ(slide->animationView(0)->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(slide->animationView(3)->alpha(), 0.2);

    // Let go short of the middle: the knob springs back and the pulse goes on.
    auto knob = slide->slideLabel();
    const double left = knob->center().x;
    const double middle = (slide->frame().width() + 2) / 2;
    drag(knob, middle - left - 6, [&] { EXPECT_GT(knob->center().x, left + 20); });
    EXPECT_DOUBLE_EQ(knob->center().x, left);
    EXPECT_TRUE(slide->displayLink());
    EXPECT_FALSE(popup->isHidden());
    // Dragging left of the start does not move it.
    drag(knob, -30);
    EXPECT_DOUBLE_EQ(knob->center().x, left);

    // Past the middle: saved, hidden, and the toast once.
    drag(knob, slide->frame().width(), [&] {
        EXPECT_DOUBLE_EQ(knob->center().x, slide->frame().width() - knob->frame().width() / 2 - 2);  // the right end
    });
    EXPECT_TRUE(popup->isHidden());
    EXPECT_FALSE(slide->displayLink());
    EXPECT_FALSE(knob->isUserInteractionEnabled());
    EXPECT_EQ(UiDriver::findAllByText("存入成功").size(), 1u);

    // Coming back to the page does not bring it back.
    auto other = px::ui::ViewController::create();
    screens.nav->pushViewControllerAnimated(other, false);
    ts().drain();
    screens.nav->popViewControllerAnimated(false);
    ts().drain();
    EXPECT_TRUE(popup->isHidden());

    // A new picture address: the cached picture is shown once more while the new one is fetched.
    show->cashBackDetailItem->background_pic_url = url + "&v=2";
    auto third = open(model(show));
    ASSERT_TRUE(third->cashBackDialogView());
    EXPECT_FALSE(third->cashBackDialogView()->isHidden());
    ASSERT_TRUE(runUntil([&] { return cachedPictureName() == px::crypto::md5Hex(url + "&v=2"); }, 30));
}

}  // namespace
