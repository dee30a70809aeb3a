/*
 * Tests the payment models on their own, with no server or session: which stored values their
 * getters hide, and what a copy shares with its source. Some members are duplicated by copy() and
 * others stay shared, so the tests change the copy and then look at the original, or compare
 * pointers. The usable state of a credit option is checked as well.
 */
#include <gtest/gtest.h>

#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPlanItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"

using namespace qxw;
using px::String;
using px::Value;

namespace {

TEST(UserConsumptionInfoItem, DerivedGettersHideZeroAmountsAndCopiesStoreWhatTheyAnswer) {
    struct Case {
        const char* stored;
        bool balanceShown;  // balance_pay_amount / score_pay_amount: only the text "0" is hidden
        bool easypayShown;  // easypay_amount: any text that reads as zero is hidden
    };
    // "0.00" and "" tell the two rules apart: neither is the exact text "0", so the balance and
    // score getters return them, but both read as zero and easypay_amount hides them.
    for (const Case& c : {Case{"0", false, false}, Case{"0.00", true, false}, Case{"1000", true, true},
                          Case{"", true, false}, Case{"12.5", true, true}}) {
        SCOPED_TRACE(c.stored);
        auto item = UserConsumptionInfoItem::create();
        item->setBalance_pay_amount(c.stored);
        item->setScore_pay_amount(c.stored);
        item->setEasypay_amount(c.stored);
        EXPECT_EQ(item->balance_pay_amount(), c.balanceShown ? String(c.stored) : String());
        EXPECT_EQ(item->score_pay_amount(), c.balanceShown ? String(c.stored) : String());
        EXPECT_EQ(item->easypay_amount(), c.easypayShown ? String(c.stored) : String());
        auto copy = item->copy();
        // Compared through the getters, so a copy of an item holding "0" must hide the amount just
        // as its source does.
        EXPECT_EQ(copy->balance_pay_amount(), item->balance_pay_amount());
        EXPECT_EQ(copy->easypay_amount(), item->easypay_amount());
    }
    auto unset = UserConsumptionInfoItem::create();
    // An amount that was not set reads as nil, the same as a hidden one.
    EXPECT_TRUE(unset->easypay_amount().isNil());
    EXPECT_TRUE(unset->balance_pay_amount().isNil());
}

TEST(UserConsumptionInfoItem, EmptyChannelActivityIsNoneAndCopyCarriesTheRest) {
    auto item = UserConsumptionInfoItem::create();
    item->setChannel_activity_id("");
    // The getter answers nil for an empty id, so callers need a single test for "no activity".
    EXPECT_TRUE(item->channel_activity_id().isNil());
    item->total_amount = "1000";
    item->balance_trans_amount = "300";
    item->coupon_no = "c1,c2";
    item->cashback_desc = "返现1元";
    auto copy = item->copy();
    EXPECT_TRUE(copy->channel_activity_id().isNil());
    EXPECT_EQ(copy->total_amount, "1000");
    EXPECT_EQ(copy->balance_trans_amount, "300");
    EXPECT_EQ(copy->coupon_no, "c1,c2");
    EXPECT_EQ(copy->cashback_desc, "返现1元");
    item->setChannel_activity_id("act9");
    // A real id does survive copy(), so the nil seen in the first copy came from the empty id and
    // not from a field left out of copying.
    EXPECT_EQ(item->copy()->channel_activity_id(), "act9");
}

// The copy goes down to the list but not into it: credit_info and its instalment_plan array are
// new objects, while the plans inside are the same ones. Adding to or removing from the copied
// list leaves the source alone; editing a plan shows in both.
TEST(QXWalletCreditPayItem, CopyOwnsItsCreditInfoAndPlanList) {
    auto plan = QXWalletCreditPlanItem::create();
    plan->instalment = "3";
    auto info = QXWalletCreditPayInfoItem::create();
    info->available_credit = "500000";
    info->instalment_plan = px::MutableArray::create(px::Array{Value(plan)});
    auto credit = QXWalletCreditPayItem::create();
    credit->status = "1";
    credit->credit_info = info;
    credit->post_info = px::Dictionary{{"k", "v"}};

    auto copy = credit->copy();
    ASSERT_TRUE(copy->credit_info);
    EXPECT_NE(copy->credit_info, info);
    // Written through the copy and read through the original, which must keep "500000".
    copy->credit_info->available_credit = "1";
    EXPECT_EQ(info->available_credit, "500000");
    EXPECT_NE(copy->credit_info->instalment_plan, info->instalment_plan);
    EXPECT_EQ(copy->credit_info->instalment_plan->objectAtIndex(0).as<QXWalletCreditPlanItem>(), plan);
    copy->post_info.set("k", "changed");
    EXPECT_EQ(credit->post_info["k"], Value("v"));
    EXPECT_TRUE(copy->isUsable());
}

TEST(QXWalletCreditPayItem, UsableOnlyWithStatusOne) {
    auto credit = QXWalletCreditPayItem::create();
    // A new item has no status set and counts as not usable.
    EXPECT_FALSE(credit->isUsable());
    credit->status = "0";
    EXPECT_FALSE(credit->isUsable());
    credit->status = "1";
    EXPECT_TRUE(credit->isUsable());
}

TEST(PayPostInfoItem, CopyOwnsDictionariesAndSharesCreditOption) {
    auto item = PayPostInfoItem::create();
    item->easyPayPostInfo = px::Dictionary{{"trans_need_to_pay", "800"}};
    // Has to be set, or the pointer comparison at the end would hold for two null pointers.
    item->credit_pay = QXWalletCreditPayItem::create();
    auto copy = item->copy();
    copy->easyPayPostInfo.set("trans_need_to_pay", "1");
    EXPECT_EQ(item->easyPayPostInfo["trans_need_to_pay"], Value("800"));
    // The same object, not an equal one: a change made to credit_pay through the copy reaches the
    // original too.
    EXPECT_EQ(copy->credit_pay, item->credit_pay);
}

}  // namespace
