// The cash desk's view model: the texts it derives from a choice (hand-computed amounts), the
// payloads it builds, and its three requests against the sandbox server on loopback.
#include "SMSAndPasswordTestSupport.h"

#include <sandbox/Digests.h>
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPlanItem.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "safepay/Logic/Models/QXWalletBSCPayInfo.h"
#include "safepay/Logic/Models/QXWalletBScanCBigAmoutItem.h"
#include "safepay/Logic/Models/QXWalletWithdrawInfo.h"
#include "safepay/UI/Controllers/PayVC/QXWTCashDeskViewModel.h"

using namespace qxw;
using px::String;

namespace {

class CashDeskViewModelTest : public testsupport::SandboxUserTest {
protected:
    static std::shared_ptr<QXWalletCardInfo> card(int32_t type, const char* bank, const char* number) {
        auto c = QXWalletCardInfo::create();
        c->cardType = type;
        c->bankName = bank;
        c->card_no = number;
        c->card_state = true;
        return c;
    }
    // A view model over a choice paid by the card; the split is set after the pay rules ran, as
    // the composite pay screen leaves it.
    static std::shared_ptr<QXWTCashDeskViewModel> deskFor(const std::shared_ptr<QXWalletMethodsOfPayItem>& item,
                                                          const char* discount, const char* easypay,
                                                          const char* balance, const char* total) {
        auto vm = QXWTCashDeskViewModel::createWithPayItem(item);
        auto split = item->userConsumptionItem;
        split->total_discount_amount = discount;
        split->setEasypay_amount(easypay);
        split->setBalance_pay_amount(balance);
        split->total_amount = total;
        return vm;
    }
    static std::shared_ptr<QXWalletBScanCBigAmoutItem> bscItem(const char* money, const char* payAmount) {
        auto item = QXWalletBScanCBigAmoutItem::create();
        item->spNo = "sandbox-sp-1001";
        item->orderNo = "bsc-order-1";
        item->paycode = "2860001";
        item->goodValue = "咖啡一杯";
        item->money = money;
        item->payAmount = payAmount;
        return item;
    }
    std::shared_ptr<QXWalletPayResultInfo> awaitPay(const std::shared_ptr<QXWTCashDeskViewModel>& vm, bool passFree,
                                                    std::shared_ptr<QXWalletPayInfo>* payload = nullptr) {
        std::shared_ptr<QXWalletPayResultInfo> result;
        bool done = false;
        vm->doPasswordPayRequestWithOpenPassFreeResult(
            passFree, [&](const std::shared_ptr<QXWalletPayResultInfo>& r, const std::shared_ptr<QXWalletPayInfo>& p) {
                EXPECT_TRUE(px::dispatch::isMainThread());
                result = r;
                if (payload) *payload = p;
                done = true;
            });
        EXPECT_TRUE(settled(done, 60));
        return result;
    }
};

struct TextCase {
    const char* name;
    int32_t intoType;
    bool lunaro;
    const char* discount;
    const char* easypay;
    const char* balance;
    const char* total;
    const char* orderTotal;
    // Expected, computed by hand from the amounts in cents.
    const char* title;
    const char* originalPrice;
    const char* tail;
    const char* payMoney;
};

TEST_F(CashDeskViewModelTest, DerivesTheAmountTextsOfTheChoiceInWholeCents) {
    const TextCase cases[] = {
        {"plain card pay", 0, false, "0", "1234", "0", "1234", "1234", "需付款", "", "", "12.34"},
        {"no discount text", 0, false, "", "1000", "0", "1000", "1000", "需付款", "", "", "10.00"},
        {"one cent off", 0, false, "1", "1233", "0", "1233", "1234", "需付款", "12.34", "优惠0.01元", "12.33"},
        {"balance plus card", 0, false, "0", "1001", "233", "1234", "1234", "需付款", "", "", "12.34"},
        // Floats would turn 0.29 + 0.58 into 0.86; whole cents give 0.87.
        {"cents that floats round", 0, false, "0", "29", "58", "87", "87", "需付款", "", "", "0.87"},
        {"credit product", 0, true, "0", "1", "1", "5000", "5000", "需付款", "", "", "50.00"},
        {"withdrawal", 4, false, "0", "1", "1", "8800", "8800", "余额提现", "", "", "88.00"},
        {"recharge", 3, false, "250", "750", "0", "750", "1000", "需付款", "10.00", "优惠2.50元", "7.50"},
    };
    signIn(kAliceToken);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mm()->intoType = c.intoType;
        runningOrder("text-order", c.orderTotal);
        auto item = payItemWith(card(2, "沙箱储蓄银行", "6217000000006666"));
        auto vm = deskFor(item, c.discount, c.easypay, c.balance, c.total);
        item->isSelectLunaro = c.lunaro;
        EXPECT_EQ(vm->orderInfoType(), c.intoType);
        EXPECT_EQ(vm->titleDescText(), String(c.title));
        EXPECT_EQ(vm->originalPriceText(), String(c.originalPrice));
        EXPECT_EQ(vm->cellTailText(), String(c.tail));
        EXPECT_EQ(vm->payMoneyDescText(), String(c.payMoney));
        EXPECT_EQ(vm->inDrawLogicProcessing(), c.intoType == 4);
        EXPECT_FALSE(vm->isInBSCanCLogicProcessing());
    }
}

TEST_F(CashDeskViewModelTest, ABScanCPayShowsItsOwnAmountsAndNoDiscountTail) {
    auto same = QXWTCashDeskViewModel::createWithBScanCItem(bscItem("2000", "2000"));
    EXPECT_EQ(same->payType(), 0);
    EXPECT_TRUE(same->isInBSCanCLogicProcessing());
    EXPECT_FALSE(same->hasDiscount());
    EXPECT_EQ(same->originalPriceText(), String(""));
    EXPECT_EQ(same->payMoneyDescText(), String("20.00"));

    auto off = QXWTCashDeskViewModel::createWithBScanCItem(bscItem("2000", "1850"));
    EXPECT_TRUE(off->hasDiscount());
    EXPECT_EQ(off->originalPriceText(), String("20.00"));
    EXPECT_EQ(off->cellTailText(), String(""));
    EXPECT_EQ(off->payMoneyDescText(), String("18.50"));
}

TEST_F(CashDeskViewModelTest, NamesTheBalanceAndCardPayAndTakesTheCashBackText) {
    auto item = payItemWith(card(1, "沙箱信用卡银行", "6225000000008888"));
    auto vm = QXWTCashDeskViewModel::createWithPayItem(item);
    EXPECT_EQ(vm->payTypeDescText(), String("余额+沙箱信用卡银行 信用卡 8888"));
    item->selectedBandCard = card(2, "沙箱储蓄银行", "6217000000006666");
    EXPECT_EQ(vm->payTypeDescText(), String("余额+沙箱储蓄银行 储蓄卡 6666"));
    item->selectedBandCard = card(0, "某银行", "1234567890");
    EXPECT_EQ(vm->payTypeDescText(), String("余额+"));
    item->selectedBandCard = nullptr;
    EXPECT_EQ(vm->payTypeDescText(), String("余额+"));

    mm()->miscItem = QXWalletMiscItem::create();
    mm()->miscItem->cashback_desc = "订单返现";
    item->userConsumptionItem->cashback_desc = px::String::empty();
    EXPECT_EQ(vm->cashBackLabelText(), String("订单返现"));
    item->userConsumptionItem->cashback_desc = "本单返现1元";
    EXPECT_EQ(vm->cashBackLabelText(), String("本单返现1元"));
}

TEST_F(CashDeskViewModelTest, TheSameChoiceKeepsItsPayTypeAndASelectedCardIsFound) {
    auto item = payItemWith(nullptr);
    auto debit = card(2, "沙箱储蓄银行", "6217000000006666");
    auto credit = card(1, "沙箱信用卡银行", "6225000000008888");
    item->bindCardArray = std::make_shared<px::MutableArray>();
    item->bindCardArray->addObject(debit);
    item->bindCardArray->addObject(credit);
    auto vm = QXWTCashDeskViewModel::createWithPayItem(item);
    vm->updateSelectCard();
    EXPECT_EQ(item->selectedBandCard, nullptr);  // none marked
    credit->isSelected = true;
    vm->updateSelectCard();
    EXPECT_EQ(item->selectedBandCard, credit);

    const int32_t before = vm->payType();
    item->isSelectLunaro = true;  // a change the rules would read
    vm->setPayItem(item);
    EXPECT_EQ(vm->payType(), before);
    auto changed = item->copy();
    changed->selectedBandCard = nullptr;
    changed->isSelectBalance = true;
    changed->isSelectLunaro = false;
    vm->setPayItem(changed);
    EXPECT_EQ(vm->payItem(), changed);
    EXPECT_EQ(vm->payType(), kQXWalletPayTypeBalance);
}

TEST_F(CashDeskViewModelTest, AskingForAnSMSCodeFollowsTheCardUnlessTheCreditProductPays) {
    auto sms = card(1, "沙箱信用卡银行", "6225000000008888");
    sms->pay_need_sms_code = true;
    auto item = payItemWith(sms);
    auto vm = QXWTCashDeskViewModel::createWithPayItem(item);
    EXPECT_TRUE(vm->needCheckVCode());
    item->isSelectLunaro = true;
    EXPECT_FALSE(vm->needCheckVCode());

    auto result = QXWalletPayResultInfo::create();
    result->use_vcode_to_pay = true;
    const struct {
        int32_t payType;
        bool smsOffered;
    } rows[] = {{kQXWalletPayTypeEasyPay, true},
                {kQXWalletPayTypeComposite, true},
                {kQXWalletPayTypeCredit, false},
                {kQXWalletPayTypeBalance, false},
                {kQXWalletPayTypeBalanceAndCard, true}};
    for (const auto& row : rows) {
        auto choice = payItemWith(row.payType == kQXWalletPayTypeBalance ? nullptr : card(2, "沙箱储蓄银行", "6666"));
        choice->isSelectBalance =
            row.payType == kQXWalletPayTypeBalance || row.payType == kQXWalletPayTypeBalanceAndCard;
        choice->isSelectLunaro = row.payType == kQXWalletPayTypeCredit;
        if (row.payType == kQXWalletPayTypeComposite) {
            choice->compositeArr = std::make_shared<px::MutableArray>();
            auto coupon = CompositeCouponItem::create();
            coupon->selected = true;
            choice->compositeArr->addObject(coupon);
        }
        auto desk = QXWTCashDeskViewModel::createWithPayItem(payItemWith(nullptr));
        desk->setPayItem(choice);
        ASSERT_EQ(desk->payType(), row.payType);
        EXPECT_EQ(desk->canToVcodePayWithResult(result), row.smsOffered) << row.payType;
    }
    result->use_vcode_to_pay = false;
    EXPECT_FALSE(vm->canToVcodePayWithResult(result));
}

TEST_F(CashDeskViewModelTest, ACreditProductPayCarriesTheFirstPlanAndNoCardOrSplit) {
    signIn(kAliceToken);
    mm()->intoType = kQXWalletIntoTypeRecharge;
    runningOrder("credit-order", "5000");
    auto item = payItemWith(card(2, "沙箱储蓄银行", "6217000000006666"));
    item->payPostInfoItem = PayPostInfoItem::create();
    item->payPostInfoItem->credit_pay = QXWalletCreditPayItem::create();
    item->payPostInfoItem->credit_pay->post_info = px::Dictionary{{"pay_type", "credit_pay"}};
    item->payPostInfoItem->credit_pay->credit_info = QXWalletCreditPayInfoItem::create();
    auto vm = QXWTCashDeskViewModel::createWithPayItem(item);
    item->isSelectLunaro = true;  // chosen on the composite pay screen
    vm->setMPass("135790");

    auto bare = vm->passwordPayInfoWithOpenPassFree(false);
    EXPECT_EQ(bare->postInfoDic["pay_type"].string(), String("credit_pay"));
    EXPECT_TRUE(bare->credit_rate.isNil());
    EXPECT_TRUE(bare->stage_number.isNil());
    EXPECT_TRUE(bare->each_repayment.isNil());

    auto plans = std::make_shared<px::MutableArray>();
    for (const char* n : {"3", "6"}) {
        auto plan = QXWalletCreditPlanItem::create();
        plan->instalment = n;
        plan->rate = px::format("0.0%@", String(n));
        plan->amount = px::format("%@00", String(n));
        plans->addObject(plan);
    }
    item->payPostInfoItem->credit_pay->credit_info->instalment_plan = plans;
    auto pay = vm->passwordPayInfoWithOpenPassFree(true);
    EXPECT_EQ(pay->credit_rate, String("0.03"));
    EXPECT_EQ(pay->stage_number, String("3"));
    EXPECT_EQ(pay->each_repayment, String("300"));
    EXPECT_EQ(pay->cardInfo, nullptr);
    EXPECT_EQ(pay->consumptionItem, nullptr);
    EXPECT_FALSE(pay->isRecharge);
    EXPECT_TRUE(pay->orderInfo->deposit_amount.isNil());
    EXPECT_EQ(pay->userInfo->mobilePassword, String("135790"));
    EXPECT_TRUE(pay->userInfo->passfree_selected);
}

TEST_F(CashDeskViewModelTest, ACardPayCarriesACopyOfTheCardAndTheRechargeAndDiscountFields) {
    signIn(kAliceToken);
    mm()->intoType = kQXWalletIntoTypeRecharge;
    runningOrder("recharge-order", "3000");
    mm()->consumptionItem = UserConsumptionInfoItem::create();
    mm()->consumptionItem->activity_no = "act-1";
    auto chosen = card(2, "沙箱储蓄银行", "6217000000006666");
    chosen->bankCode = "SBDB";
    auto item = payItemWith(chosen);
    auto vm = QXWTCashDeskViewModel::createWithPayItem(item);

    auto pay = vm->passwordPayInfoWithOpenPassFree(false);
    ASSERT_TRUE(pay->cardInfo);
    EXPECT_NE(pay->cardInfo, chosen);
    EXPECT_EQ(pay->cardInfo->card_no, String("6217000000006666"));
    EXPECT_EQ(pay->cardInfo->bankCode, String(""));
    EXPECT_EQ(chosen->bankCode, String("SBDB"));  // the choice's card is untouched
    EXPECT_TRUE(pay->cardInfo->bind_flag);
    EXPECT_FALSE(pay->need_bind_card);
    EXPECT_EQ(pay->cardInfo->identity_code, user()->identityCode);
    EXPECT_EQ(pay->consumptionItem, item->userConsumptionItem);
    EXPECT_TRUE(pay->isRecharge);
    EXPECT_EQ(pay->orderInfo->deposit_amount, String("3000"));
    EXPECT_EQ(pay->orderInfo->order_type, kQXWalletIntoTypeRecharge);
    EXPECT_EQ(pay->orderInfo->discount_flag, String("1"));
    // No password typed (a pass-free pay): no SMS pay either.
    EXPECT_TRUE(pay->userInfo->mobilePassword.isEmpty());
    EXPECT_FALSE(pay->use_vcode_to_pay);

    mm()->consumptionItem->activity_no = px::String::empty();
    EXPECT_EQ(vm->passwordPayInfoWithOpenPassFree(false)->orderInfo->discount_flag, String("0"));
}

TEST_F(CashDeskViewModelTest, PaysWithTheTypedPasswordAndForgetsItInThePayload) {
    signIn(kAliceToken);
    runningOrder("cashdesk-vm-1");
    auto vm = QXWTCashDeskViewModel::createWithPayItem(payItemWith(newCard()));
    vm->setMPass(sandbox::PayRoutes::kPaymentPassword);
    std::shared_ptr<QXWalletPayInfo> payload;
    auto paid = awaitPay(vm, false, &payload);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->resultCode, 0) << paid->retMsg.utf8();
    ASSERT_TRUE(payload);
    EXPECT_TRUE(payload->userInfo->mobilePassword.isEmpty());
    EXPECT_TRUE(user()->mobilePassword.isEmpty());

    vm->setMPass("000111");
    auto refused = awaitPay(vm, false);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->resultCode, 0);
    EXPECT_FALSE(refused->retMsg.isEmpty());
}

TEST_F(CashDeskViewModelTest, TheWithdrawalTypesThePasswordIntoACopyOfTheUser) {
    signIn(kAliceToken);
    mm()->intoType = 4;
    auto item = payItemWith(card(2, "沙箱储蓄银行", "6217000000006666"), "0", "0", "5000");
    auto vm = QXWTCashDeskViewModel::createWithPayItem(item);
    item->userConsumptionItem->total_amount = "5000";
    vm->setMPass(sandbox::PayRoutes::kPaymentPassword);

    auto payload = vm->withdrawPayInfo();
    EXPECT_NE(payload->userInfo, user());
    EXPECT_EQ(payload->userInfo->mobilePassword, String(sandbox::PayRoutes::kPaymentPassword));
    EXPECT_EQ(payload->userInfo->user_id, user()->user_id);
    EXPECT_TRUE(user()->mobilePassword.isEmpty());
    EXPECT_EQ(payload->orderInfo->total_amount, String("5000"));

    std::shared_ptr<QXWalletWithdrawInfo> withdrawn;
    px::ErrorRef error;
    bool done = false;
    // Started off the main thread, as the screen starts it; answered on the main thread.
    px::dispatch::Queue::global()->async([&, vm] {
        vm->doPayWithDraw([&](const std::shared_ptr<QXWalletWithdrawInfo>& r, const px::ErrorRef& e) {
            EXPECT_TRUE(px::dispatch::isMainThread());
            withdrawn = r;
            error = e;
            done = true;
        });
    });
    ASSERT_TRUE(settled(done, 60));
    ASSERT_FALSE(error) << error->domain().utf8();
    ASSERT_TRUE(withdrawn);
    EXPECT_EQ(withdrawn->cash_amount, String("5000"));
    EXPECT_EQ(withdrawn->estimated_msg, String("预计2小时内到账"));
    EXPECT_TRUE(user()->mobilePassword.isEmpty());

    vm->setMPass("000111");
    done = false;
    vm->doPayWithDraw([&](const std::shared_ptr<QXWalletWithdrawInfo>& r, const px::ErrorRef& e) {
        withdrawn = r;
        error = e;
        done = true;
    });
    ASSERT_TRUE(settled(done, 60));
    EXPECT_FALSE(withdrawn);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->domain().isEmpty());
}

TEST_F(CashDeskViewModelTest, TheBScanCPaySendsTheSaltedDigestAndReportsOnlyToALiveScreen) {
    signIn(kAliceToken);
    auto vm = QXWTCashDeskViewModel::createWithBScanCItem(bscItem("2000", "2000"));
    vm->setMPass(sandbox::PayRoutes::kPaymentPassword);

    // The digest the sandbox expects, from its own implementation.
    auto info = vm->bscPayInfo();
    const String seed = dec(info->seed);
    ASSERT_FALSE(seed.isEmpty());
    EXPECT_EQ(dec(info->mobile_pwd).utf8(),
              sandbox::saltedPasswordDigest(sandbox::PayRoutes::kPaymentPassword, seed.utf8()));
    EXPECT_EQ(info->order_no, String("bsc-order-1"));
    EXPECT_EQ(info->pay_code, String("2860001"));

    // Without a screen the completion alone runs.
    std::shared_ptr<QXWalletPayResultInfo> result;
    vm->doBSCPasswordPayRequest([&](const std::shared_ptr<QXWalletPayResultInfo>& r) { result = r; });
    ASSERT_TRUE(runUntil([&] { return result != nullptr; }, 60));
    EXPECT_EQ(result->resultCode, 0) << result->retMsg.utf8();
}

}  // namespace
