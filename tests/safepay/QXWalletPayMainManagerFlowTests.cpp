// The pay main manager driven as the host's entries drive it, against the sandbox payment
// server on loopback HTTPS: an order paid end to end, the failures the host hears of, binding
// and verifying cards, and a balance recharge.
#include <gtest/gtest.h>

#include <px/dispatch/NotificationCenter.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Window.h>

#include "PayMainFlowTestSupport.h"
#include "PayServerTestSupport.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::String;

namespace {

class PayMainServerTest : public PayServerTest {
protected:
    void SetUp() override {
        PayServerTest::SetUp();
        installPrivacyService();
        host = RecordingPayHost::create();
        m()->setDelegate(host);
        m()->setSdkRootController(screens.root);
    }
    static QXWalletPayMainManagerRef m() { return QXWalletPayMainManager::getInstance(); }
    template <class T>
    std::shared_ptr<T> waitFor(double seconds = 30) {
        std::shared_ptr<T> found;
        runUntil([&] { return (found = screens.find<T>()) != nullptr; }, seconds);
        return found;
    }
    bool waitForHost(std::size_t count = 1) {
        return runUntil([&] { return host->messages.size() >= count; }, 30);
    }
    // A GET route answering every request with the envelope {ret, msg}.
    void failingRoute(const char* path, const char* ret, const char* msg) {
        recordingRoute("GET", path, std::string(R"({"ret":")") + ret + R"(","msg":")" + msg + R"(","content":{}})");
    }
    static constexpr const char* kOrder =
        "order_no=SB20260101001&sp_no=sandbox-sp-1001&total_amount=100&goods_name=%E6%B2%99%E7%AE%B1&sign=c2lnbg==";

    HostScreens screens;
    std::shared_ptr<RecordingPayHost> host;
};

TEST_F(PayMainServerTest, AnOrderIsPaidEndToEndAndTheHostGetsTheResult) {
    auto mm = m();
    mm->intoType = kQXWalletIntoTypePay;
    ASSERT_TRUE(mm->qxWalletPayMainEnterWithOrderInfo(kOrder));
    EXPECT_EQ(mm->money(), String("1.00"));

    // The user (with a password and usable cards) gets the cash desk.
    auto desk = waitFor<QXWalletCashDeskViewController>();
    ASSERT_TRUE(desk);
    EXPECT_TRUE(routes_->lastCheck().valid) << String::componentsJoinedByString(routes_->lastCheck().problems, "; ");
    ASSERT_TRUE(mm->orderInfo);
    EXPECT_EQ(mm->orderInfo->order_no, String("SB20260101001"));
    EXPECT_EQ(mm->orderInfo->notify, String("c2lnbg=="));
    EXPECT_EQ(mm->orderInfo->goodsName, String("沙箱"));
    ASSERT_TRUE(mm->spItem);
    EXPECT_EQ(mm->spItem->sp_company, String("沙箱测试商户"));
    ASSERT_TRUE(mm->consumptionItem);
    EXPECT_EQ(mm->consumptionItem->balance_amount, String("12345"));
    EXPECT_EQ(mm->consumptionItem->total_amount, String("100"));
    auto item = desk->viewModel()->payItem();
    ASSERT_TRUE(item && item->bindCardArray);
    EXPECT_EQ(item->bindCardArray->count(), 2u);
    EXPECT_TRUE(host->messages.empty());

    // The cash desk's part: the pay goes out with the typed password, and its result is
    // announced with the result text.
    ASSERT_NO_FATAL_FAILURE(payAtTheCashDesk(desk, ts()));

    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->last()->name, String("QXWalletPaySuccessed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).intValue(), 0);
    EXPECT_EQ(host->last()->entry(kQXWalletPayDescKey).string(),
              String("statecode={0};order_no={SB20260101001};notify={c2lnbg==};"));
    // The wallet's screens are gone and the pay state with them.
    EXPECT_TRUE(runUntil([&] { return screens.find<QXWalletCashDeskViewController>() == nullptr; }, 10));
    EXPECT_EQ(screens.nav->topViewController(), screens.root);
    EXPECT_EQ(mm->orderInfo, nullptr);
    EXPECT_EQ(mm->sdkRootController(), nullptr);
    EXPECT_TRUE(mm->verifiedPayPassword.isNil());
}

TEST_F(PayMainServerTest, AnOrderTheServerRefusesEndsWithTheFailureToTheHost) {
    // No merchant: the server answers "订单信息不完整".
    ASSERT_TRUE(m()->qxWalletPayMainEnterWithOrderInfo("order_no=SB2&total_amount=100&sign=s"));
    ASSERT_TRUE(waitForHost());
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).intValue(), 2001);
    EXPECT_EQ(host->last()->entry(kQXWalletPayDescKey).string(), String("statecode={2};order_no={SB2};notify={};"));
    EXPECT_EQ(screens.find<QXWalletCashDeskViewController>(), nullptr);
}

TEST_F(PayMainServerTest, CancellingAPayReportsCodeTwo) {
    ASSERT_TRUE(m()->qxWalletPayMainEnterWithOrderInfo(kOrder));
    ASSERT_TRUE(waitFor<QXWalletCashDeskViewController>());
    m()->verifiedPayPassword = "135790";
    m()->cancelDoPay(px::Value());
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).intValue(), 2);
    EXPECT_EQ(host->last()->entry(kQXWalletPayDescKey).string(),
              String("statecode={2};order_no={SB20260101001};notify={};"));
    EXPECT_TRUE(m()->verifiedPayPassword.isNil());
    EXPECT_TRUE(runUntil([&] { return screens.find<QXWalletCashDeskViewController>() == nullptr; }, 10));

    // Outside a pay the host hears of a cancel in the wallet.
    m()->isDoPay = false;
    m()->cancelDoPay(px::Value());
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailedInWallet"));
    EXPECT_TRUE(host->last()->data.isNil());
}

TEST_F(PayMainServerTest, APayAskedForAgainStartsAgainWithTheKeptOrder) {
    ASSERT_TRUE(m()->qxWalletPayMainEnterWithOrderInfo(kOrder));
    auto first = waitFor<QXWalletCashDeskViewController>();
    ASSERT_TRUE(first);
    auto failure = px::MutableDictionary::create();
    failure->setObjectForKey(65208, kQXWalletPayCodeKey);
    failure->setObjectForKey(1, kQXWalletPayLocalCodeKey);
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(kQXWalletPayFailedNotification, failure);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(m()->sdkRootController(), screens.root);
    ASSERT_TRUE(runUntil(
        [&] {
            auto desk = screens.find<QXWalletCashDeskViewController>();
            return desk && desk != first;
        },
        30));
    EXPECT_EQ(m()->orderInfo->order_no, String("SB20260101001"));

    // A finished account verification that goes on paying does the same.
    auto second = m()->cashDeskVC;
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(kQXWalletVerificationCompleteNotification,
                                                                        nullptr, px::Dictionary{{"isGoToPay", true}});
    ASSERT_TRUE(runUntil([&] { return m()->cashDeskVC && m()->cashDeskVC != second; }, 30));
}

TEST_F(PayMainServerTest, BindingACardOpensTheFormOrReportsTheFailure) {
    std::vector<std::pair<px::ErrorRef, px::Value>> calls;
    auto block = [&](const px::ErrorRef& e, const px::Value& v) { calls.emplace_back(e, v); };
    m()->doBindCardWithBlock(px::Dictionary{{"from", "host"}}, block);
    auto form = waitFor<QXWalletCardElementsViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->viewModel()->cardInfoRequestType, kQXWalletCardRequestTypeAddCardWithoutPay);
    EXPECT_EQ(m()->intoType, kQXWalletIntoTypeBindCard);
    ASSERT_TRUE(m()->orderInfo && m()->orderInfo->bindParamInfo);
    EXPECT_EQ(m()->orderInfo->bindParamInfo->objectForKey("from"), px::Value("host"));
    EXPECT_EQ(m()->orderInfo->order_type, kQXWalletIntoTypeBindCard);
    EXPECT_TRUE(calls.empty());

    struct Case {
        const char* ret;
        long code;
    };
    for (const Case c : {Case{"5003", 5003}, Case{"4002", 2}}) {
        SCOPED_TRACE(c.ret);
        failingRoute("/wireless/0/card_add/0", c.ret, "绑卡失败");
        calls.clear();
        m()->doBindCardWithBlock(px::Dictionary(), block);
        ASSERT_TRUE(runUntil([&] { return !calls.empty(); }, 30));
        ASSERT_TRUE(calls[0].first);
        EXPECT_EQ(calls[0].first->code(), c.code);
        EXPECT_EQ(calls[0].first->domain(), String("绑卡失败"));
        EXPECT_EQ(calls[0].second["content"]["stateCode"].intValue(), String(c.ret).intValue());
    }
}

TEST_F(PayMainServerTest, VerifyingACardOpensTheVerifyListOrReportsTheFailure) {
    std::vector<std::pair<int, px::Value>> calls;
    auto block = [&](int code, const px::Value& v) { calls.emplace_back(code, v); };
    m()->doVerifyCardElementWithBlock(px::Dictionary{{"sp_voice_info", "v1"}, {"verify_type", "2"}}, block);
    auto list = waitFor<QXWalletCardListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->viewModel()->cardInfoType, kQXWalletCardRequestTypeVerifyCard);
    EXPECT_NE(std::dynamic_pointer_cast<QXWalletPayCardListViewModelVerifyCard>(list->viewModel()), nullptr);
    EXPECT_EQ(m()->orderInfo->sp_voice_info, String("v1"));
    EXPECT_EQ(m()->orderInfo->verify_type, String("2"));

    // A failure without message: the verify flow's own network text, and the block hears the code.
    auto window = px::ui::Window::create();
    window->setRootViewController(screens.nav);
    window->makeKeyAndVisible();
    failingRoute("/cashdesk/cobaltpay/voice/userinfo", "6001", "");
    m()->doVerifyCardElementWithBlock(px::Value(), block);
    ASSERT_TRUE(runUntil([&] { return !calls.empty(); }, 30));
    EXPECT_NE(calls[0].first, 0);
    EXPECT_EQ(calls[0].second["stateCode"].intValue(), calls[0].first);
    EXPECT_TRUE(px::testing::UiDriver::findByText("网络错误，请稍后再试"));
}

TEST_F(PayMainServerTest, ARechargeSendsWholeCentsAndItsFailureReachesTheHost) {
    recordingRoute("GET", "/api/0/pay/0/wireless/0/charge_request/0", R"({"ret":"0","msg":"","content":{}})");
    m()->qxWalletRechargeEnterWithOrderInfo("12.5");
    ASSERT_TRUE(runUntil([&] { return !recorded().empty(); }, 30));
    EXPECT_EQ(lastRecorded().queryValue("total_amount"), String("1250"));
    ASSERT_TRUE(runUntil([&] { return m()->deposit_amount == String("12.5"); }, 30));
    EXPECT_EQ(m()->orderInfo->goodsName, String("余额充值"));
    EXPECT_EQ(m()->orderInfo->total_amount, String("1250"));
    EXPECT_EQ(m()->consumptionItem->easypay_amount(), String("1250"));
    EXPECT_EQ(m()->money(), String("12.5"));
    EXPECT_TRUE(host->messages.empty());

    failingRoute("/api/0/pay/0/wireless/0/charge_request/0", "3001", "充值失败");
    m()->qxWalletRechargeEnterWithOrderInfo("0.1");
    ASSERT_TRUE(waitForHost());
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).intValue(), 3001);
    EXPECT_EQ(lastRecorded().queryValue("total_amount"), String("10"));
}

TEST_F(PayMainServerTest, TheHostsCardAndPasswordEntriesFetchTheUserFirst) {
    // No user info yet: the entries fetch it, then go on.
    auto users = QXWalletUserInfoManager::shareUserInfoManager();
    ASSERT_EQ(users->currentUserInfo(), nullptr);
    m()->addcardWithRootVC(screens.root);
    auto form = waitFor<QXWalletCardElementsViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->viewModel()->cardInfoRequestType, kQXWalletCardRequestTypeAddCardWithoutPay);
    ASSERT_TRUE(users->currentUserInfo());
    EXPECT_TRUE(users->currentUserInfo()->hasPassword);

    // When the fetch fails, each entry ends with the failure: no form and a failed bind, nil for
    // the password check, a failed reset for finding and for setting the password.
    users->updateCurrentUserInfo(nullptr);
    recordingRoute("POST", "/_u/wireless/user_info/", R"({"ret":"4001","msg":"查询失败","content":{}})");
    screens.nav->setViewControllers({screens.root});
    m()->addcardWithRootVC(screens.root);
    ASSERT_TRUE(waitForHost());
    EXPECT_EQ(host->last()->name, String("QXWalletBindFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).intValue(), 4001);
    EXPECT_EQ(screens.find<QXWalletCardElementsViewController>(), nullptr);

    m()->forgotPasswordWithVCWithRootVC(screens.root, screens.root);
    ASSERT_TRUE(waitForHost(2));
    EXPECT_EQ(host->last()->name, String("QXWalletResetPasswordFailed"));

    bool heard = false;
    String password = "unset";
    m()->externalVerPasswordWithRootVCVerificationTypeBlock(screens.root, 1, [&](const String& p) {
        heard = true;
        password = p;
    });
    ASSERT_TRUE(runUntil([&] { return heard; }, 30));
    EXPECT_TRUE(password.isNil());

    m()->externalSetMobilePayPasswordWithRootVC(screens.root);
    ASSERT_TRUE(waitForHost(3));
    EXPECT_EQ(host->last()->name, String("QXWalletResetPasswordFailed"));
    EXPECT_EQ(host->messages.size(), 3u);
}

TEST_F(PayMainServerTest, AUserInfoAnswerThatCannotBeReadIsAFailureTheHostHears) {
    // "ret" says success, but the content is missing, a text, or of the wrong kinds: the entry
    // must not go on to the add-card form as if the user had no card.
    const char* answers[] = {
        R"({"ret":"0","msg":""})",
        R"({"ret":"0","msg":"","content":"oops"})",
        R"({"ret":"0","msg":"","content":[]})",
        R"({"ret":"0","msg":"","content":{"user":"alice"}})",
        R"({"ret":"0","msg":"","content":{"user":{"has_mobile_password":"1"},"pay":{"easypay":{"bind_card_arr":{"0":{}}}}}})",
    };
    std::size_t heard = 0;
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(nullptr);
        recordingRoute("POST", "/_u/wireless/user_info/", answer);
        screens.nav->setViewControllers({screens.root});
        m()->addcardWithRootVC(screens.root);
        ASSERT_TRUE(waitForHost(++heard));
        EXPECT_EQ(host->last()->name, String("QXWalletBindFailed"));
        EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).intValue(), -1);
        EXPECT_EQ(screens.find<QXWalletCardElementsViewController>(), nullptr);
    }
}

}  // namespace
