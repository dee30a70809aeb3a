// The pay manager against the sandbox server over loopback HTTPS, polling under the mock clock.
#include "PayModelTestSupport.h"
#include "PayServerTestSupport.h"
#include <sandbox/Digests.h>

#include <px/base/Date.h>
#include <px/base/Json.h>

#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPasswordManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletBSCPayInfo.h"
#include "safepay/Logic/Models/QXWalletCalculatingMoneyResult.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletVcodeInfo.h"
#include "safepay/Logic/Models/QXWalletVcodeResultInfo.h"
#include "safepay/Logic/Models/QXWalletWithdrawInfo.h"
#include "safepay/Logic/Request/TulvanWalletCalculatingMoneyRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckResultRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/UI/Models/Result/QXWalletBSCPayResultInfo.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

using namespace qxw;
using px::String;
using Sandbox = sandbox::PayRoutes;

namespace {

double now() { return px::Date::now().timeIntervalSince1970(); }

// What an operation's block got, when, and how often.
template <class R>
struct Answer : std::enable_shared_from_this<Answer<R>> {
    std::shared_ptr<R> result;
    px::ErrorRef error;
    int calls = 0;
    double at = 0;
    bool done() const { return calls > 0; }
    // A block (result) or (result, error) that records into this answer.
    auto block() {
        struct Block {
            std::shared_ptr<Answer> a;
            void operator()(const std::shared_ptr<R>& r) const { (*this)(r, nullptr); }
            void operator()(const std::shared_ptr<R>& r, const px::ErrorRef& e) const {
                a->result = r;
                a->error = e;
                a->at = now();
                ++a->calls;
            }
        };
        return Block{this->shared_from_this()};
    }
};
template <class R>
std::shared_ptr<Answer<R>> answer() {
    return std::make_shared<Answer<R>>();
}

class PayManagerTest : public testsupport::PayServerTest {
protected:
    void SetUp() override {
        PayServerTest::SetUp();
        manager_ = TulvanWalletSafePayPayManager::create();
    }
    // A card pay of `orderNo` with the sandbox password.
    static std::shared_ptr<QXWalletPayInfo> payInfo(const String& orderNo,
                                                    const String& password = Sandbox::kPaymentPassword) {
        auto info = QXWalletPayInfo::create();
        info->orderInfo->order_type = 0;
        info->orderInfo->order_no = orderNo;
        info->postInfoDic = px::Dictionary{{"order_no", orderNo}, {"service", "easypay"}};
        info->userInfo->mobilePassword = password;
        auto card = QXWalletCardInfo::create();
        card->card_no = "6222020000000001";
        info->setCardInfo(card);
        return info;
    }
    std::shared_ptr<Answer<QXWalletPayResultInfo>> pay(const std::shared_ptr<QXWalletPayInfo>& info) {
        auto a = answer<QXWalletPayResultInfo>();
        manager_->payBlock(info, a->block());
        return a;
    }
    template <class A>
    bool wait(const A& a, double seconds = 60) {
        return runUntil([&] { return a->done(); }, seconds);
    }

    std::shared_ptr<TulvanWalletSafePayPayManager> manager_;
};

TEST_F(PayManagerTest, PayPollsTheSignedResultQueryUntilTheServerSettlesIt) {
    auto info = payInfo("settle2-o1");
    const double start = now();
    auto a = pay(info);
    ASSERT_TRUE(wait(a));
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(a->result->resultCode, 0) << a->result->retMsg.utf8();
    EXPECT_EQ(a->result->score, String("积分+10"));
    // Two answers "in progress", then paid: queries at 0, 3 and 6 seconds.
    EXPECT_GE(a->at - start, 6.0);
    EXPECT_LT(a->at - start, 9.0);
    auto queries = pay_->resultQueries();
    ASSERT_EQ(queries.size(), 3u);
    for (const auto& q : queries) {
        EXPECT_TRUE(q.signatureValid);
        EXPECT_EQ(q.orderNo, String("settle2-o1"));
        EXPECT_EQ(q.name, String(kTulvanWalletPayResultQueryName));
        EXPECT_EQ(q.bankNo, String("sandbox-bank"));
        EXPECT_TRUE(q.service.isNil());
    }
    EXPECT_TRUE(info->postParamString.hasPrefix(
        "?order_no=settle2-o1&name=get_easypay_trans_state_android&bank_no=sandbox-bank&sign="));
    EXPECT_FALSE(manager_->repeatFlag());
    EXPECT_FALSE(manager_->repeatTimer());
}

TEST_F(PayManagerTest, APayThatNeverSettlesAnswersStillUnknownAtTheFirstCheckAfterTheLimit) {
    const double start = now();
    auto a = pay(payInfo("pending-o2"));
    ASSERT_TRUE(wait(a));
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(a->result->resultCode, kTulvanWalletPayResultStillUnknown);
    EXPECT_TRUE(a->result->score.isNil());
    EXPECT_EQ(a->result->order_no, String("pending-o2"));
    // Queries at 0, 3, …, 18; the check at 21 finds the limit passed.
    EXPECT_GE(a->at - start, kTulvanWalletPayResultPollLimitSeconds);
    EXPECT_LT(a->at - start, kTulvanWalletPayResultPollLimitSeconds + kTulvanWalletPayResultPollIntervalSeconds + 1);
    EXPECT_EQ(pay_->resultQueries().size(), 7u);
    fastForward(30);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(pay_->resultQueries().size(), 7u);
}

TEST_F(PayManagerTest, EachPollKeepsItsOwnLimit) {
    const double start = now();
    auto first = pay(payInfo("pending-a"));
    fastForward(10);
    ASSERT_FALSE(first->done());
    // The second pay starts while the first still polls; it settles on its sixth query (10 + 15 s),
    // after the first one's limit has passed.
    auto second = pay(payInfo("settle5-b"));
    ASSERT_TRUE(runUntil([&] { return first->done() && second->done(); }, 60));
    EXPECT_EQ(first->result->resultCode, kTulvanWalletPayResultStillUnknown);
    EXPECT_GE(first->at - start, 20.0);
    EXPECT_LT(first->at - start, 24.0);
    EXPECT_EQ(second->result->resultCode, 0) << second->result->retMsg.utf8();
    EXPECT_GE(second->at - start, 25.0);
    EXPECT_EQ(first->calls + second->calls, 2);
}

TEST_F(PayManagerTest, ABalancePayAnswersAtOnceWithoutAResultQuery) {
    auto info = payInfo("settle3-balance");
    info->isBalancePay = true;
    auto a = pay(info);
    ASSERT_TRUE(wait(a, 5));
    EXPECT_EQ(a->result->resultCode, 0);
    EXPECT_EQ(a->result->order_no, String("settle3-balance"));
    EXPECT_TRUE(pay_->resultQueries().empty());
    EXPECT_TRUE(info->postParamString.hasPrefix("?order_no=settle3-balance&"));
}

TEST_F(PayManagerTest, TheQueryNameServiceAndEscapingFollowThePay) {
    struct Case {
        const char* order;
        bool credit;
        const char* deposit;
        const char* name;
        const char* service;
    } cases[] = {
        {"o-credit", true, nullptr, kTulvanWalletCreditPayResultQueryName, nullptr},
        {"o-charge", false, "500", kTulvanWalletPayResultQueryName, "wireless_charge"},
        {"o-empty-deposit", false, "", kTulvanWalletPayResultQueryName, "wireless_charge"},
        {"o&name=x+y 1", false, nullptr, kTulvanWalletPayResultQueryName, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        auto info = payInfo(c.order);
        if (c.credit) info->postInfoDic.set("pay_type", String("credit_pay"));
        if (c.deposit) info->orderInfo->deposit_amount = c.deposit;
        const std::size_t before = pay_->resultQueries().size();
        auto a = pay(info);
        ASSERT_TRUE(wait(a));
        EXPECT_EQ(a->result->resultCode, 0) << a->result->retMsg.utf8();
        auto queries = pay_->resultQueries();
        ASSERT_EQ(queries.size(), before + 1);
        const auto& q = queries.back();
        EXPECT_TRUE(q.signatureValid);
        EXPECT_EQ(q.orderNo, String(c.order));
        EXPECT_EQ(q.name, String(c.name));
        EXPECT_EQ(q.service, c.service ? String(c.service) : String());
    }
}

TEST_F(PayManagerTest, AFailedPayCarriesTheServerAnswer) {
    auto wrong = pay(payInfo("o-wrong", "111111"));
    ASSERT_TRUE(wait(wrong, 5));
    // The server's wrong password passes through as it is.
    EXPECT_EQ(wrong->result->resultCode, 100015);
    EXPECT_EQ(wrong->result->ret, 100015);
    EXPECT_EQ(wrong->result->retMsg, String("支付密码错误"));
    EXPECT_FALSE(wrong->result->use_vcode_to_pay);

    auto info = payInfo("o-sms");
    info->vcode = "000000";
    auto sms = pay(info);
    ASSERT_TRUE(wait(sms, 5));
    EXPECT_EQ(sms->result->ret, 65301);
    EXPECT_TRUE(sms->result->use_vcode_to_pay);
    EXPECT_TRUE(sms->result->errContent.isDictionary());
    EXPECT_TRUE(pay_->resultQueries().empty());
}

TEST_F(PayManagerTest, APayThatCannotGoOutFailsToTheBlock) {
    // An order type without a pay address, then a payment host that is not HTTPS.
    auto noAddress = payInfo("o-type4");
    noAddress->orderInfo->order_type = 4;
    auto a = pay(noAddress);
    ASSERT_TRUE(wait(a, 5));
    EXPECT_EQ(a->result->resultCode, kTulvanWalletResultFailure);
    EXPECT_EQ(a->result->retMsg, String(kTulvanWalletPayNoAddressMessage));

    const long served = server_->server().requestCount();
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(
        String("http://127.0.0.1:") + String(std::to_string(server_->port())) + "/", kQXWalletPayApiHttpsHostKey);
    auto plain = pay(payInfo("o-plain"));
    ASSERT_TRUE(wait(plain, 5));
    EXPECT_EQ(plain->result->resultCode, kTulvanWalletResultFailure);
    EXPECT_EQ(plain->result->retMsg, String(kTulvanWalletPayInsecureAddressMessage));

    auto withdraw = answer<QXWalletWithdrawInfo>();
    manager_->doWithdrawBlock(payInfo("o-plain"), withdraw->block());
    ASSERT_TRUE(wait(withdraw, 5));
    ASSERT_TRUE(withdraw->error);
    EXPECT_EQ(withdraw->error->domain(), String(kTulvanWalletPayInsecureAddressMessage));
    EXPECT_EQ(server_->server().requestCount(), served);
}

TEST_F(PayManagerTest, BScanCPayPollsWithTheBankTransactionNumberAndForgetsItsSecrets) {
    auto bsc = QXWalletBSCPayInfo::create();
    const String seed = TulvanWalletEncrypt::safePaySeed();
    auto fill = [&](const String& password, const String& order) {
        bsc->sp_no = "sp-1";
        bsc->order_no = order;
        bsc->pay_code = "28001";
        bsc->seed = TulvanWalletEncrypt::safePayEncrypt(seed);
        bsc->mobile_pwd =
            TulvanWalletEncrypt::safePayEncrypt(String(sandbox::saltedPasswordDigest(password.utf8(), seed.utf8())));
    };
    auto send = [&] {
        auto a = answer<QXWalletPayResultInfo>();
        manager_->bscPayBlock(bsc, a->block());
        return a;
    };

    fill(Sandbox::kPaymentPassword, "settle1-bsc");
    auto paid = send();
    ASSERT_TRUE(wait(paid));
    EXPECT_EQ(paid->result->resultCode, 0) << paid->result->retMsg.utf8();
    ASSERT_EQ(pay_->resultQueries().size(), 2u);
    const auto q = pay_->resultQueries().back();
    EXPECT_TRUE(q.signatureValid);
    EXPECT_EQ(q.orderNo, String("settle1-bsc"));
    EXPECT_EQ(q.name, String(kTulvanWalletPayResultQueryName));
    EXPECT_TRUE(q.service.isNil());
    EXPECT_TRUE(bsc->mobile_pwd.isEmpty());
    EXPECT_TRUE(bsc->seed.isEmpty());

    fill(Sandbox::kPaymentPassword, "bsc-balance");
    bsc->isBalancePay = true;
    auto balance = send();
    ASSERT_TRUE(wait(balance, 5));
    auto direct = std::dynamic_pointer_cast<QXWalletBSCPayResultInfo>(balance->result);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->bank_send_trans_no, String("bsc-balance"));
    EXPECT_EQ(direct->score_tip, String("积分+5"));
    EXPECT_EQ(pay_->resultQueries().size(), 2u);

    fill("000000", "bsc-wrong");
    auto wrong = send();
    ASSERT_TRUE(wait(wrong, 5));
    EXPECT_EQ(wrong->result->ret, 100015);
    EXPECT_EQ(wrong->result->resultCode, 100015);
    EXPECT_TRUE(bsc->mobile_pwd.isEmpty());
}

TEST_F(PayManagerTest, SmsStepAnswersSuccessOrTheRequestsFailure) {
    for (const char* code : {Sandbox::kSmsCode, "999999"}) {
        SCOPED_TRACE(code);
        auto vcode = QXWalletVcodeInfo::create();
        vcode->payInfo = payInfo("o-sms-step");
        vcode->payInfo->userInfo->mobileNumber = "13800000000";
        vcode->payInfo->vcode = code;
        auto a = answer<QXWalletVcodeResultInfo>();
        manager_->sendVcodeBlock(vcode, a->block());
        ASSERT_TRUE(wait(a, 5));
        const bool right = String(code) == String(Sandbox::kSmsCode);
        EXPECT_EQ(a->result->resultCode == 0, right);
        EXPECT_EQ(a->result->retMsg, right ? String("") : String("验证码错误"));
        EXPECT_FALSE(a->result->resultDictionary.isEmpty());
    }
}

class AmountCalculationTest : public PayManagerTest {
protected:
    static std::shared_ptr<QXWalletPayInfo> compositePay() {
        auto info = QXWalletPayInfo::create();
        info->total_amount = "1000";
        info->balance_amount = "300";
        info->balance_pay_amount = "300";
        info->composite = px::MutableArray::create();
        info->composite->addObject(testsupport::compositeItem(1, "act-1", true));
        info->composite->addObject(testsupport::compositeItem(2, "cpn-1", false));
        info->consumptionItem = UserConsumptionInfoItem::create();
        return info;
    }
    static px::Value json(const px::Value& text) { return px::JSONSerialization::JSONObjectWithString(text.string()); }
};

TEST_F(AmountCalculationTest, DiscountParametersListTheChosenItemsAndTheChannelActivity) {
    auto info = compositePay();
    EXPECT_TRUE(manager_->getActivityAndCouponToJson(QXWalletPayInfo::create()).isEmpty());

    px::Dictionary d = manager_->getActivityAndCouponToJson(info);
    EXPECT_FALSE(d.contains("easypay_channel"));
    EXPECT_FALSE(d["activity_list"].string().containsString("\n"));
    EXPECT_EQ(json(d["activity_list"]), px::Value(px::Array{px::Dictionary{{"id", "act-1"}, {"selected", "1"}}}));
    EXPECT_EQ(json(d["coupon_list"]), px::Value(px::Array{px::Dictionary{{"id", "cpn-1"}, {"selected", "0"}}}));

    // A bank channel with the card's channel activity, while the card pays part of the order.
    info->isBankChannel = true;
    info->cardInfo->channel_activity_id = "ch-9";
    info->cardInfo->bankCode = "0308";
    d = manager_->getActivityAndCouponToJson(info);
    EXPECT_EQ(d["easypay_channel"].string(), String("0308"));
    EXPECT_EQ(json(d["activity_list"]).array().count(), 2u);

    // Without a card the pay state's split gives the channel; the balance covering all gives none.
    info->cardInfo = nullptr;
    auto split = UserConsumptionInfoItem::create();
    split->setChannel_activity_id("ch-7");
    split->bankCode = "0102";
    QXWalletPayMainManager::getInstance()->consumptionItem = split;
    EXPECT_EQ(manager_->getActivityAndCouponToJson(info)["easypay_channel"].string(), String("0102"));
    info->balance_pay_amount = "1000";
    info->composite = nullptr;
    EXPECT_TRUE(manager_->getActivityAndCouponToJson(info).isEmpty());
}

TEST_F(AmountCalculationTest, CalculationUpdatesThePayInfoAndBalanceOnlyWithSupport) {
    auto info = compositePay();
    info->isSelectBalance = true;
    info->pay_quota_balance = "300";
    auto request = TulvanWalletCalculatingMoneyRequest::create();
    manager_->buildCalculatingMoneyRequestPayInfo(request, info);
    EXPECT_EQ(request->source_flag, String("3"));
    EXPECT_TRUE(request->balance_amount.isNil());
    EXPECT_TRUE(request->need_calc_balance.isNil());

    installPrivacyService();
    auto user = QXWalletUserInfo::create();
    user->balance_support_status = true;
    QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(user);
    manager_->buildCalculatingMoneyRequestPayInfo(request, info);
    EXPECT_EQ(request->balance_amount, String("300"));
    EXPECT_EQ(request->pay_quota_balance, String("300"));
    EXPECT_EQ(request->need_calc_balance, String("1"));

    auto a = answer<QXWalletCalculatingMoneyResult>();
    manager_->calculatingMoneyBlock(info, a->block());
    ASSERT_TRUE(wait(a, 5));
    ASSERT_FALSE(a->error);
    ASSERT_TRUE(a->result);
    EXPECT_EQ(a->result->userConsumptionInfo, info->consumptionItem);
    EXPECT_EQ(info->consumptionItem->easypay_amount(), String("700"));
    auto activity = info->composite->objectAtIndex(0).as<CompositeCouponItem>();
    EXPECT_TRUE(activity->selectable);
    EXPECT_EQ(activity->discount_amount, String("100"));
}

TEST_F(AmountCalculationTest, ACancelledCalculationCallsNoBlock) {
    manager_->cancelCaluatingMoneyRequest();  // nothing running: no effect
    auto cancelled = answer<QXWalletCalculatingMoneyResult>();
    manager_->calculatingMoneyBlock(compositePay(), cancelled->block());
    manager_->cancelCaluatingMoneyRequest();
    // A later calculation goes out and answers; the cancelled one never does.
    auto later = answer<QXWalletCalculatingMoneyResult>();
    manager_->calculatingMoneyBlock(compositePay(), later->block());
    // The client sends one request after the other, so the cancelled one's answer came first.
    ASSERT_TRUE(wait(later, 5));
    EXPECT_EQ(cancelled->calls, 0);
    EXPECT_TRUE(later->result);
}

TEST_F(PayManagerTest, WithdrawAnswersTheCashAmountOrTheServerError) {
    struct Case {
        const char* password;
        const char* amount;
        long code;
    } cases[] = {
        {Sandbox::kPaymentPassword, "2500", 0}, {"111111", "2500", 100015}, {Sandbox::kPaymentPassword, "0", 5007}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto info = payInfo("o-withdraw", c.password);
        info->postInfoDic = px::Dictionary();
        info->cardInfo->trueName = "张三";
        info->orderInfo->total_amount = c.amount;
        auto a = answer<QXWalletWithdrawInfo>();
        manager_->doWithdrawBlock(info, a->block());
        ASSERT_TRUE(wait(a, 5));
        if (c.code == 0) {
            ASSERT_FALSE(a->error);
            EXPECT_EQ(a->result->cash_amount, String("2500"));
            EXPECT_FALSE(a->result->estimated_msg.isEmpty());
        } else {
            EXPECT_FALSE(a->result);
            ASSERT_TRUE(a->error);
            EXPECT_EQ(a->error->code(), c.code);
        }
    }
}

TEST_F(PayManagerTest, TheFacadeHoldsOneOfEachManagerPerLaunch) {
    auto logic = TulvanWalletSafePayLogic::sharedLogic();
    ASSERT_TRUE(logic);
    EXPECT_EQ(logic, TulvanWalletSafePayLogic::sharedLogic());
    EXPECT_TRUE(logic->bankCardManager());
    EXPECT_TRUE(logic->passwordManager());
    ASSERT_TRUE(logic->payManager());
    EXPECT_EQ(logic->payManager(), TulvanWalletSafePayLogic::sharedLogic()->payManager());
}

}  // namespace
