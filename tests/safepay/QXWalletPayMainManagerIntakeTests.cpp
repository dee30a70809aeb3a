// The pay main manager's order intake and routing: the order string's grammar and decoding,
// the entry checks, the answers that lead to web pages, and the routing rule.
#include <gtest/gtest.h>

#include "PayMainFlowTestSupport.h"
#include "QXWalletPayMainManagerTestSupport.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonui/UI/Controllers/WebVC/QXKIRUFillAccountWebViewController.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewController.h"
#include "safepay/UI/Controllers/Public/WebCashDesk/QXWalletPayWebViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXConfirmPayViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXInfoModelLayout.h"
#include "safepay/UI/Controllers/SchemePay/QXWalletMiniStartpageViewController.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::String;

namespace {

class PayMainIntakeTest : public PayMainScreensTest {
protected:
    // The order the manager holds after taking the string (no delegate: nothing is sent).
    std::shared_ptr<QXWalletOrderInfo> parse(const char* order, int32_t intoType = kQXWalletIntoTypePay) {
        m()->setDelegate(nullptr);
        m()->intoType = intoType;
        EXPECT_FALSE(m()->qxWalletPayMainEnterWithOrderInfo(order));
        return m()->orderInfo;
    }
};

TEST_F(PayMainIntakeTest, OrderStringsAreSplitAtTheFirstEqualsSignAndDecoded) {
    auto o = parse("order_no=1&total_amount=1234&goods_name=%E5%95%86&sign=c2lnbg==&junk&sp_no=a=b");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->order_no, String("1"));
    EXPECT_EQ(o->goodsName, String("商"));
    EXPECT_EQ(o->notify, String("c2lnbg=="));  // a Base64 sign keeps its padding
    EXPECT_EQ(o->sp_no, String("a=b"));
    EXPECT_EQ(o->orderInfo, String("order_no=1&total_amount=1234&goods_name=%E5%95%86&sign=c2lnbg==&junk&sp_no=a=b"));
    EXPECT_EQ(m()->money(), String("12.34"));
    auto cache = QXWalletMemoryCache::defaultCache();
    EXPECT_EQ(cache->objectForKey(kQXWalletPageOrderNoKey), px::Value("1"));
    EXPECT_EQ(cache->objectForKey(kQXWalletPageSpNoKey), px::Value("a=b"));

    struct Case {
        const char* order;
        const char* goodsName;  // nullptr: none
        const char* money;
    };
    const Case cases[] = {
        {"goods_name=%C9%CC&total_amount=5", "商", "0.05"},        // GB18030
        {"goods_name=a+b%20c&total_amount=100", "a+b c", "1.00"},  // "+" stays
        {"goods_name=%ZZ&total_amount=1", nullptr, "0.01"},        // unreadable: removed
        {"goods_name=first&goods_name=second", "second", "0.00"},  // later wins; no amount
        {"total_amount=123456789012", nullptr, "1234567890.12"},   // whole cents
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        auto order = parse(c.order);
        ASSERT_TRUE(order);
        if (c.goodsName) {
            EXPECT_EQ(order->goodsName, String(c.goodsName));
        } else {
            EXPECT_TRUE(order->goodsName.isNil());
        }
        EXPECT_EQ(m()->money(), String(c.money));
    }
}

TEST_F(PayMainIntakeTest, GoodsNameFollowsTheCashierType) {
    auto o = parse("cashier_type=1&goods_name=&goods_desc=desc");
    EXPECT_EQ(m()->intoType, kQXWalletIntoTypeCashier);
    EXPECT_EQ(o->cashierType, String("1"));
    EXPECT_EQ(o->goodsName, String("desc"));
    EXPECT_EQ(o->goodsDesc, String("desc"));
    EXPECT_EQ(parse("goods_name=x", kQXWalletIntoTypeCashier)->goodsName, String("转账"));
    EXPECT_EQ(parse("goods_name=x", kQXWalletIntoTypeQuietFailure)->goodsName, String("x"));
    EXPECT_TRUE(parse("goods_name=x", kQXWalletIntoTypeRecharge)->goodsName.isNil());
}

TEST_F(PayMainIntakeTest, AnEntryWithoutDelegateOrAmountDoesNothing) {
    m()->setDelegate(nullptr);
    EXPECT_FALSE(m()->qxWalletPayMainEnterWithOrderInfo("order_no=1&total_amount=100"));
    drain();
    EXPECT_EQ(QXWalletUserInfoManager::shareUserInfoManager()->currentRequest(), nullptr);

    // An empty order string keeps the amount held; none at all stops the entry.
    m()->setDelegate(host);
    m()->setMoney(String());
    EXPECT_FALSE(m()->qxWalletPayMainEnterWithOrderInfo(""));
    EXPECT_EQ(m()->orderInfo, nullptr);
    drain();
    EXPECT_EQ(QXWalletUserInfoManager::shareUserInfoManager()->currentRequest(), nullptr);
}

TEST_F(PayMainIntakeTest, AnOrderKindWithoutPayAddressEndsWithAFailureToTheHost) {
    m()->intoType = kQXWalletIntoTypeHostCashDesk;  // no pay address serves it
    ASSERT_TRUE(m()->qxWalletPayMainEnterWithOrderInfo("order_no=o4&total_amount=100"));
    ASSERT_TRUE(runUntil([&] { return host->last() != nullptr; }));
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayDescKey).string(), String("statecode={2};order_no={o4};notify={};"));
}

TEST_F(PayMainIntakeTest, WebPagesForTheAnswersThatAskForThem) {
    // 65015 with a web cashier address: the web cashier opens at it.
    auto web = answer(65015);
    web->orderInfo->h5CashDeskUrl = "https://127.0.0.1/h5";
    EXPECT_TRUE(m()->qxWalletPayMainEnterWithPreOrderInfoUserResultInfo("order_no=o1", web));
    auto cashier = waitFor<QXWalletPayWebViewController>();
    ASSERT_TRUE(cashier);
    EXPECT_TRUE(cashier->urlStr().hasPrefix("https://127.0.0.1/h5"));

    // Without one it is an order error the host hears of.
    m()->setSdkRootController(screens.root);
    EXPECT_TRUE(m()->qxWalletPayMainEnterWithPreOrderInfoUserResultInfo("order_no=o1", answer(65015, "订单错误")));
    ASSERT_TRUE(host->last());
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).intValue(), 65015);
    EXPECT_EQ(host->last()->entry(kQXWalletPayDescKey).string(), String("statecode={2};order_no={o1};notify={};"));

    // 100035: the complete-account page at the answer's address, going on to pay afterwards.
    m()->setSdkRootController(screens.root);
    m()->qxWalletPayMainEnterWithPreOrderInfoUserResultInfo("order_no=o1",
                                                            answer(100035, "https://127.0.0.1/fill?a=1"));
    auto fill = waitFor<QXKIRUFillAccountWebViewController>();
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->backNum(), 2);
    EXPECT_TRUE(fill->isGoToPay());
}

TEST_F(PayMainIntakeTest, AFailedAnswerEndsThePayThroughTheFailureNotification) {
    m()->isDoPay = true;
    m()->qxWalletPayMainEnterWithPreOrderInfoUserResultInfo("order_no=o9&sign=s", answer(2001, "订单信息不完整"));
    ASSERT_TRUE(host->last());
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry(kQXWalletPayCodeKey).intValue(), 2001);
    EXPECT_EQ(host->last()->entry(kQXWalletPayDescKey).string(), String("statecode={2};order_no={o9};notify={};"));
    EXPECT_EQ(m()->sdkRootController(), nullptr);  // the wallet's screens are closed
}

// The routing rule over the user's state.
struct Route {
    const char* name;
    bool password;
    bool card;            // one usable saving card
    const char* balance;  // the user's balance in cents (the order is 100)
    bool coupon;
    bool creditPay;
    const char* expected;  // screen class
    int32_t cardType;      // card request type of the card screens
};

class PayMainRoutingTest : public PayMainIntakeTest, public ::testing::WithParamInterface<Route> {};

TEST_P(PayMainRoutingTest, TheFirstScreenOfThePay) {
    const Route& r = GetParam();
    user->hasPassword = r.password;
    user->balance_support_status = true;
    user->account->can_amount = r.balance;
    if (r.card) addCard(card(2, true));
    user->composite = px::MutableArray::create();
    auto coupon = CompositeCouponItem::create();
    coupon->compositeType = 2;
    coupon->selected = r.coupon;
    user->composite->addObject(coupon);
    auto mm = m();
    mm->orderInfo = QXWalletOrderInfo::create();
    mm->orderInfo->total_amount = "100";
    mm->isDoPay = true;
    if (r.creditPay) {
        mm->payPostInfoItem = PayPostInfoItem::create();
        mm->payPostInfoItem->credit_pay = QXWalletCreditPayItem::create();
        mm->payPostInfoItem->credit_pay->status = "1";
    }
    mm->payEntranceLogic(nullptr);
    const String expected = r.expected;
    if (expected == "QXWalletCashDeskViewController") {
        auto desk = waitFor<QXWalletCashDeskViewController>();
        ASSERT_TRUE(desk);
        EXPECT_EQ(desk, mm->cashDeskVC);
        EXPECT_EQ(desk->viewModel()->payItem()->userConsumptionItem, mm->consumptionItem);
    } else if (expected == "QXWalletCompositePayViewController") {
        auto composite = waitFor<QXWalletCompositePayViewController>();
        ASSERT_TRUE(composite);
        EXPECT_EQ(composite->viewModel()->interfaceType(), 1);
        EXPECT_TRUE(composite->viewModel()->payItem());
    } else if (expected == "QXWalletCardElementsViewController") {
        auto form = waitFor<QXWalletCardElementsViewController>();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->viewModel()->cardInfoRequestType, r.cardType);
    } else {
        auto list = waitFor<QXWalletCardListViewController>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->viewModel()->cardInfoType, r.cardType);
    }
    EXPECT_EQ(mm->consumptionItem->total_amount, String("100"));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, PayMainRoutingTest,
    ::testing::Values(Route{"BalanceEnough", true, false, "100", false, false, "QXWalletCashDeskViewController", 0},
                      Route{"CouponTakesCompositePay", true, false, "1000", true, false,
                            "QXWalletCompositePayViewController", 0},
                      Route{"UsableCard", true, true, "0", true, false, "QXWalletCashDeskViewController", 0},
                      Route{"CreditPay", true, false, "10", false, true, "QXWalletCashDeskViewController", 0},
                      Route{"NoPasswordNoCard", false, false, "1000", false, false,
                            "QXWalletCardElementsViewController", kQXWalletCardRequestTypeAddCardAndPay},
                      Route{"NoPasswordWithCard", false, true, "1000", false, false, "QXWalletCardListViewController",
                            kQXWalletCardRequestTypePayWithCard}),
    [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

TEST_F(PayMainIntakeTest, SchemePayStartsOnTheStartPageAndConfirmsTheOrder) {
    auto mm = m();
    mm->isSchemePaying = true;
    auto origin = px::MutableDictionary::create(px::Dictionary{{"uid", "u-1"}, {"name", "下单人"}});
    auto current = px::MutableDictionary::create(px::Dictionary{{"uid", "u-2"}, {"name", "付款人"}});
    mm->originAppUserInfo = origin;
    mm->currentSchemeUserInfo = current;
    user->hasPassword = true;
    addCard(card(2, true));
    ASSERT_TRUE(mm->qxWalletPayMainEnterWithOrderInfo("order_no=s1&total_amount=250&goods_name=g"));
    EXPECT_EQ(mm->orderInfo, nullptr);  // nothing parsed before the start page is up
    auto start = waitFor<QXWalletMiniStartpageViewController>();
    ASSERT_TRUE(start);
    // Loading the start page starts the pay; it never waits for the user.
    ASSERT_TRUE(runUntil([&] { return mm->orderInfo != nullptr; }));
    EXPECT_EQ(mm->orderInfo->order_no, String("s1"));
    EXPECT_EQ(mm->money(), String("2.50"));
    auto ok = answer(0);
    ok->userInfo = user;
    mm->afterUserInfoRequest(ok);
    auto confirm = waitFor<QXConfirmPayViewController>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->money, String("250"));
    EXPECT_FALSE(confirm->needAddCard);
    std::vector<String> rows;
    for (const auto& v : confirm->payOrderLayouts) {
        auto row = v.as<QXInfoModelLayout>();
        rows.push_back(row->title() + "|" + (row->detail().isNil() ? String("") : row->detail()));
    }
    EXPECT_EQ(rows, (std::vector<String>{"商户|", "商品|g", "下单账号|下单人", "支付账号|付款人",
                                         "(支付相关信息请在支付账号中查询)|"}));
    EXPECT_NE(std::dynamic_pointer_cast<QXInfoAdditionLayout>(confirm->payOrderLayouts.objectAtIndex(4).object()),
              nullptr);

    // Agreeing routes over the confirm page.
    confirm->userAgree();
    EXPECT_TRUE(waitFor<QXWalletCashDeskViewController>());
}

}  // namespace
