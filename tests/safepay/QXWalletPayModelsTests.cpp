/*
 * Checks the payment models as plain data: which nested parts a new model has, what a copy shares
 * with its source, how a JSON answer lands in the fields, and how secrets are kept out of
 * descriptions and cleared. No session or screen is involved, only the registration done once for
 * the suite.
 */
#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <px/rt/Model.h>

#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "qxwallet/QXWallet.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Models/QXWalletBSCPayInfo.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/Logic/Models/QXWalletVcodeInfo.h"
#include "safepay/UI/Models/Result/QXWalletCashBackDialogDetailItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultBusinessResultItem.h"

using namespace qxw;
using px::String;

namespace {

class QXWalletPayModelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qxw::registerAll(); }
};

TEST_F(QXWalletPayModelsTest, NewPayloadsHaveTheirEmptyParts) {
    auto pay = QXWalletPayInfo::create();
    EXPECT_NE(pay->orderInfo, nullptr);
    EXPECT_NE(pay->cardInfo, nullptr);
    EXPECT_NE(pay->userInfo, nullptr);
    EXPECT_NE(pay->passwordInfo, nullptr);
    EXPECT_FALSE(pay->need_bind_card);
    EXPECT_NE(QXWalletVcodeInfo::create()->payInfo, nullptr);
    auto show = QXWalletPayResultShowInfoItem::create();
    EXPECT_NE(show->businessItem, nullptr);
    EXPECT_NE(show->cashBackDetailItem, nullptr);
    // The card of a pay is a copy of the one set.
    auto card = QXWalletCardInfo::create();
    card->card_no = "6222";
    pay->setCardInfo(card);
    // Changing the source after the set tells a copy from a shared pointer: had the pay kept the
    // same card, it would now read "changed".
    card->card_no = "changed";
    EXPECT_EQ(pay->cardInfo->card_no, String("6222"));
}

TEST_F(QXWalletPayModelsTest, CopiedChoiceHasItsOwnCardsButSharesTheAmounts) {
    auto item = QXWalletMethodsOfPayItem::create();
    auto card = QXWalletCardInfo::create();
    // Starts as false so that a write through the copy would show here if both arrays held the
    // same card object.
    card->isSelected = false;
    item->bindCardArray->addObject(card);
    auto coupon = CompositeCouponItem::create();
    item->compositeArr->addObject(coupon);
    item->isSelectBalance = true;
    item->selectedBandCard = card;
    auto copy = item->copy();
    copy->bindCardArray->objectAtIndex(0).as<QXWalletCardInfo>()->isSelected = true;
    EXPECT_FALSE(card->isSelected);
    EXPECT_NE(copy->bindCardArray, item->bindCardArray);
    EXPECT_NE(copy->compositeArr, item->compositeArr);
    // The coupon array is new but its elements are not: a coupon changed through the copy changes
    // for the original too, unlike a bank card.
    EXPECT_EQ(copy->compositeArr->objectAtIndex(0).as<CompositeCouponItem>(), coupon);
    EXPECT_EQ(copy->userConsumptionItem, item->userConsumptionItem);
    EXPECT_EQ(copy->payPostInfoItem, item->payPostInfoItem);
    // The selected card is carried over as a pointer to the original card, not to its counterpart
    // in the copied bindCardArray. Looking it up by pointer in the copy's own array would
    // therefore find nothing.
    EXPECT_EQ(copy->selectedBandCard, card);
    EXPECT_TRUE(copy->isSelectBalance);
}

TEST_F(QXWalletPayModelsTest, ResultModelsFromAServerAnswer) {
    // The raw string needs the delimiter J because the card text ends in a parenthesis followed by
    // a quote, which would close a plain raw string early.
    const px::Value answer = px::JSONSerialization::JSONObjectWithString(R"J({
        "pay_detail_info": "招商银行储蓄卡(0123)", "cash_amount": "9900",
        "businessItem": {"expected_time": "2小时内到账", "stream_recharge_msg": ""},
        "paytype_info": [["余额", "1000"], ["银行卡", "8900"]],
        "order_info": [["商品", "会员"]],
        "coupon_msg": "已减1元",
        "cashBackDetailItem": {"showCashBackDialog": true, "amount": "100", "title_desc": "返现"}})J");
    auto show = px::rt::modelWithDictionary<QXWalletPayResultShowInfoItem>(answer);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->cash_amount, String("9900"));
    // The nested objects of the answer arrive as typed models, while paytype_info stays an array,
    // here with its two inner arrays as elements.
    EXPECT_EQ(show->businessItem->expected_time, String("2小时内到账"));
    ASSERT_NE(show->paytype_info, nullptr);
    EXPECT_EQ(show->paytype_info->count(), 2u);
    EXPECT_TRUE(show->cashBackDetailItem->showCashBackDialog);
    EXPECT_EQ(show->cashBackDetailItem->amount, String("100"));

    auto amounts = px::rt::modelWithDictionary<QXWalletOriginalAoumtItem>(px::JSONSerialization::JSONObjectWithString(
        R"({"order_amount": "10000", "balance_trans_amount": "2500", "coupon_list": "c1,c2"})"));
    ASSERT_NE(amounts, nullptr);
    EXPECT_EQ(amounts->order_amount, String("10000"));
    EXPECT_EQ(amounts->coupon_list, String("c1,c2"));
    // A key absent from the answer leaves its field nil.
    EXPECT_TRUE(amounts->easypay_amount.isNil());
}

TEST_F(QXWalletPayModelsTest, SecretsStayOutOfDescriptionsAndAreCleared) {
    auto pwd = ModifyMobilePasswordInfo::create();
    pwd->mobile_pass = "135790";
    pwd->mobile_pass_confirm = "135790";
    pwd->sess_key = "session-key";
    const std::string text = px::rt::modelDescription(*pwd).utf8();
    // The search is for the values, not the field names, so a description may still list the
    // fields as long as their contents are missing.
    EXPECT_EQ(text.find("135790"), std::string::npos) << text;
    EXPECT_EQ(text.find("session-key"), std::string::npos) << text;
    pwd->clearSecrets();
    EXPECT_TRUE(pwd->mobile_pass.isNil());
    EXPECT_TRUE(pwd->sess_key.isNil());
    // mobile_pwd falls under the same rule: its value stays out of the description, and
    // clearSecrets() sets it to nil.
    auto bsc = QXWalletBSCPayInfo::create();
    bsc->mobile_pwd = "ENC-DIGEST";
    bsc->order_no = "o1";
    EXPECT_EQ(px::rt::modelDescription(*bsc).utf8().find("ENC-DIGEST"), std::string::npos);
    bsc->clearSecrets();
    EXPECT_TRUE(bsc->mobile_pwd.isNil());
}

}  // namespace
