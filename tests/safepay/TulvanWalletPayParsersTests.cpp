#include <px/base/Json.h>
#include <px/testing/TestSession.h>

#include "PayModelTestSupport.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletSessionItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletBankItem.h"
#include "safepay/Logic/Models/QXWalletBindResult.h"
#include "safepay/UI/Models/Result/QXWalletCashBackDialogDetailItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultBusinessResultItem.h"
#include "safepay/Logic/Models/QXWalletChannelBankListResult.h"
#include "safepay/Logic/Models/QXWalletCheckCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletGetCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Parser/TulvanWalletPayBankCardParser.h"
#include "safepay/Logic/Parser/TulvanWalletSafePayPasswordParser.h"
#include "safepay/Logic/Parser/TulvanWalletSafePayPayParser.h"
#include "safepay/UI/Models/Result/QXWalletBSCPayResultInfo.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"
#include "safepay/UI/Models/Result/QXWalletPayResultPayInfoItem.h"

using namespace qxw;
using px::String;
using BankCard = TulvanWalletPayBankCardParser;
using Pay = TulvanWalletSafePayPayParser;
using testsupport::compositeItem;

namespace {

px::Value json(const char* text) { return px::JSONSerialization::JSONObjectWithData(px::Data::fromString(text)); }

class PayParsersTest : public px::testing::SessionTest {};

TEST_F(PayParsersTest, SmsTypeAndCashDeskSession) {
    auto main = QXWalletPayMainManager::getInstance();
    main->orderInfo = QXWalletOrderInfo::create();
    for (auto [answer, type] : std::vector<std::pair<const char*, int64_t>>{{R"({"content":{"sms_type":""}})", -1},
                                                                            {R"({"content":{}})", -1},
                                                                            {R"({"content":{"sms_type":"2"}})", 2}}) {
        EXPECT_EQ(BankCard::parseCheckCardInfoResult(json(answer))->sms_type, type) << answer;
        EXPECT_EQ(BankCard::parserTradeSMS(json(answer))->sms_type, type) << answer;
    }
    auto r = BankCard::parseCheckCardInfoResult(json(
        R"({"ret":"0","content":{"send_sms_by_vrp":true,"sms_length":6,"send_sms_phone":"138****0000",
            "cashdesk":{"service":"s1","session_id":"sid","session_content":{"k":"v"}}},"errContent":{"x":1}})"));
    ASSERT_TRUE(r->cardInfo);
    EXPECT_TRUE(r->cardInfo->needCheckVcode);
    EXPECT_EQ(r->sms_length, 6);
    EXPECT_EQ(r->send_sms_phone, String("138****0000"));
    EXPECT_TRUE(r->errContent.isDictionary());
    ASSERT_TRUE(main->orderInfo->sessionItem);
    EXPECT_EQ(main->orderInfo->sessionItem->session_id, String("sid"));
    EXPECT_EQ(BankCard::parseCheckCardInfoResult(json(R"({"content":null})"))->cardInfo, nullptr);
}

TEST_F(PayParsersTest, OriginalAmountsOfAFailedCheckOrPay) {
    const char* failed = R"({"ret":"5001","errContent":{"order_amount":"1000","mkt_solution":{
        "easypay_amount":"900","balance_amount":"100",
        "activity_list":[{"id":"a","selected":1},{"id":"b","selected":0}],
        "coupon_list":[{"id":"c","selected":"1"}]}}})";
    auto check = BankCard::parseCheckCardInfoError(json(failed));
    ASSERT_TRUE(check && check->orgAoumtItem);
    EXPECT_EQ(check->orgAoumtItem->activity_list, String("a,"));
    EXPECT_EQ(check->orgAoumtItem->coupon_list, String("c,"));
    EXPECT_EQ(check->orgAoumtItem->balance_pay_amount, String("100"));
    EXPECT_EQ(check->orgAoumtItem->order_amount, String("1000"));
    auto pay = Pay::parserPayInfoErrorConten(json(failed));
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->easypay_amount, String("900"));
    EXPECT_EQ(Pay::parserPayInfoErrorConten(json(R"({"errContent":"busy"})")), nullptr);
    EXPECT_EQ(BankCard::parseCheckCardInfoError(px::Value()), nullptr);
    auto bare = BankCard::parseCheckCardInfoError(json(R"({"errContent":{"order_amount":"5"}})"));
    ASSERT_TRUE(bare->orgAoumtItem);
    EXPECT_TRUE(bare->orgAoumtItem->activity_list.isNil());
}

TEST_F(PayParsersTest, CardInfoElementsAndChannelActivity) {
    auto main = QXWalletPayMainManager::getInstance();
    main->consumptionItem = UserConsumptionInfoItem::create();
    auto r = BankCard::parseGetCardInfoResult(json(R"({"content":{
        "card_info":{"card_type":"1","bank_no":"ICBC","bank_name":"工商银行","activity_id":"act9",
                     "amount_before_channel":"1000","desc":"立减","easypay_amount":"900"},
        "channel_info":{"channel_no":"0102","card_item_required":null},
        "need_pay_one_cent_desc":"验证","bind_card_info":{"bind_card_desc":"绑卡"},
        "algorithm_check_info":{"code":"1","msg":null}}})"));
    auto card = r->cardInfo;
    ASSERT_TRUE(card);
    EXPECT_EQ(card->cardType, 1);
    EXPECT_EQ(card->bankCode, String("ICBC"));
    EXPECT_EQ(card->channel_no, String("0102"));
    for (bool need : {card->needCompleteName, card->needCompletePhone, card->needCompleteIdentify,
                      card->needCompleteIdentifyType, card->needCompleteCvv, card->needCompleteDate})
        EXPECT_TRUE(need);
    EXPECT_EQ(card->oneCentBindDesc, String("验证"));
    EXPECT_EQ(card->card_algorithm_check, String("1"));
    EXPECT_TRUE(card->card_algorithm_check_msg.isNil());
    EXPECT_EQ(r->desc, String("立减"));
    EXPECT_EQ(r->easypay_amount, String("900"));
    EXPECT_EQ(r->initiativeBindCardDesp, String("绑卡"));
    EXPECT_EQ(main->consumptionItem->channel_activity_id(), String("act9"));
    EXPECT_EQ(main->consumptionItem->amount_before_channel, String("1000"));
    EXPECT_EQ(main->consumptionItem->bankCode, String("ICBC"));
    EXPECT_EQ(main->consumptionItem->channel_activity_desc, String("立减"));

    r = BankCard::parseGetCardInfoResult(json(R"({"content":{"card_info":{"card_type":"2"},
        "channel_info":{"card_item_required":{"true_name":true,"mobile":false}}}})"));
    EXPECT_TRUE(r->cardInfo->needCompleteName);
    EXPECT_FALSE(r->cardInfo->needCompletePhone);
    EXPECT_TRUE(main->consumptionItem->channel_activity_id().isNil());
    EXPECT_TRUE(main->consumptionItem->amount_before_channel.isNil());
    EXPECT_TRUE(main->consumptionItem->bankCode.isNil());
    EXPECT_TRUE(main->consumptionItem->channel_activity_desc.isNil());
    EXPECT_TRUE(BankCard::parseGetCardInfoResult(json(R"({"content":null})"))->cardInfo);
}

TEST_F(PayParsersTest, CardInfoOneCentAndBankSmsFlags) {
    // The one-cent flag comes as a number or a text; another kind leaves it as it was. The flags
    // are read only with a channel section.
    struct Case {
        const char* oneCent;
        bool expected;
    };
    const Case cases[] = {{"1", true}, {"\"1\"", true}, {"0", false}, {"\"0\"", false}, {"[1]", false}};
    for (const Case& k : cases) {
        std::string answer = std::string(R"({"content":{"card_info":{"must_bank_sms":true},"channel_info":{},)") +
                             R"("need_pay_one_cent":)" + k.oneCent + "}}";
        auto card = BankCard::parseGetCardInfoResult(json(answer.c_str()))->cardInfo;
        EXPECT_EQ(card->needOneCentBind, k.expected) << k.oneCent;
        EXPECT_TRUE(card->must_bank_sms) << k.oneCent;
    }
    auto card = BankCard::parseGetCardInfoResult(json(R"({"content":{"card_info":{},"channel_info":null,
        "need_pay_one_cent":1}})"))
                    ->cardInfo;
    EXPECT_FALSE(card->needOneCentBind);
    EXPECT_FALSE(card->must_bank_sms);
}

TEST_F(PayParsersTest, BankListsSkipEntriesThatAreNotBanks) {
    auto r = BankCard::parseChannelBankListResult(json(R"({"content":{
        "arr_credit":[{"bank_code":"CMB","bank_name":"招商银行","bank_url":"u1"},null,"x"],
        "arr_debit":[{"bank_code":"ICBC"}]}})"));
    ASSERT_EQ(r->creditList->count(), 1u);
    EXPECT_EQ(r->creditList->objectAtIndex(0).as<QXWalletBankItem>()->bankName, String("招商银行"));
    EXPECT_EQ(r->debitList->count(), 1u);
    auto bin = BankCard::parseBankItemByResponse(json(
        R"({"content":{"card_info":{"front_bank_code":"0105","bank_name":"建设银行","card_no_length":"19","card_type":2}}})"));
    ASSERT_TRUE(bin);
    EXPECT_EQ(bin->bankCode, String("0105"));
    EXPECT_EQ(bin->cardNoLength, 19);
    EXPECT_EQ(BankCard::parseBankItemByResponse(json(R"({"content":{}})")), nullptr);
    EXPECT_EQ(BankCard::parseFindPasswordCheckVcode(json(R"({"content":{"sms_token":"tk"}})")), String("tk"));
    EXPECT_EQ(BankCard::parserFindPasswordBankCardList(json(R"({"content":{"bind_card_arr":[{"account_no":"1234",
        "find_pwd_by_sms":"1"},7]}})"))
                  ->count(),
              1u);
    EXPECT_EQ(BankCard::parseBindResult(json(R"({"content":{"notify":"n"}})"))->notify, String("n"));
    EXPECT_EQ(BankCard::parseBindResult(json(R"({"content":null})")), nullptr);
}

TEST_F(PayParsersTest, PayResultLines) {
    auto r = Pay::parsePayResult(json(R"({"ret":"0","content":{"order_no":"o1","bank_no":"b1",
        "paytype_info":[["余额","100"],["银行卡"],null],"total_amount":null,"discount_amount":"50",
        "business":{"expected_time":"2小时"},"cashback_dialog_detail":{"amount":"5","title_desc":"返现"}}})"));
    EXPECT_EQ(r->resultCode, 0);
    EXPECT_EQ(r->retMsg, String(""));
    EXPECT_EQ(r->order_no, String("o1"));
    auto show = r->payResultShowInfoItem;
    ASSERT_EQ(show->paytype_info->count(), 3u);
    auto line = [&](std::size_t i) { return show->paytype_info->objectAtIndex(i).as<QXWalletPayResultPayInfoItem>(); };
    EXPECT_EQ(line(0)->amount, String("100"));
    EXPECT_EQ(line(1)->desc, String("银行卡"));
    EXPECT_TRUE(line(1)->amount.isNil());
    EXPECT_TRUE(line(2)->desc.isNil());
    ASSERT_EQ(show->order_info->count(), 1u);
    EXPECT_EQ(show->order_info->objectAtIndex(0).as<QXWalletPayResultPayInfoItem>()->desc, String("优惠金额"));
    EXPECT_EQ(show->businessItem->expected_time, String("2小时"));
    EXPECT_TRUE(show->cashBackDetailItem->showCashBackDialog);
    EXPECT_EQ(r->orgAoumtItem, nullptr);

    auto bare = Pay::parsePayResult(json(R"({"errContent":{"order_amount":"10"}})"));
    EXPECT_EQ(bare->payResultShowInfoItem->paytype_info, nullptr);
    ASSERT_TRUE(bare->orgAoumtItem);
    EXPECT_EQ(bare->orgAoumtItem->order_amount, String("10"));

    auto poll = Pay::parsePostPayResult(json(R"({"content":{"order_no":"o1","score_tip":"积分+5","notify":"",
        "business":{"stream_recharge_msg":"流量"}},"errContent":{"order_amount":"1"}})"));
    EXPECT_TRUE(poll->order_no.isNil());
    EXPECT_EQ(poll->score, String("积分+5"));
    EXPECT_TRUE(poll->notify.isNil());
    EXPECT_EQ(poll->payResultShowInfoItem->businessItem->stream_recharge_msg, String("流量"));
    EXPECT_EQ(poll->orgAoumtItem, nullptr);

    auto bsc = Pay::parseBSCPayResult(json(R"({"content":{"bank_send_trans_no":"t9","notify":"ok",
        "pay_result":{"coupon_msg":"减1元","total_amount":"100"}}})"));
    EXPECT_EQ(bsc->bank_send_trans_no, String("t9"));
    EXPECT_EQ(bsc->notify, String("ok"));
    EXPECT_EQ(bsc->payResultShowInfoItem->coupon_msg, String("减1元"));
    EXPECT_EQ(bsc->payResultShowInfoItem->order_info->count(), 1u);
}

TEST_F(PayParsersTest, SmsInsteadOfPassword) {
    auto r = QXWalletPayResultInfo::create();
    Pay::parseUseVcodeToPayWithDic(r, json(R"({"errContent":{"use_vcode_to_pay":"true"}})"));
    EXPECT_TRUE(r->use_vcode_to_pay);
    Pay::parseUseVcodeToPayWithDic(r, json(R"({"errContent":{}})"));
    EXPECT_TRUE(r->use_vcode_to_pay);
    Pay::parseUseVcodeToPayWithDic(r, json(R"({"errContent":{"use_vcode_to_pay":"0"}})"));
    EXPECT_FALSE(r->use_vcode_to_pay);
}

TEST_F(PayParsersTest, CalculationUpdatesTheSplitAndCoupons) {
    auto split = UserConsumptionInfoItem::create();
    split->setChannel_activity_id("keep");
    auto got = Pay::userConsumptionInfoDicWithIsChannel(
        split,
        json(
            R"({"content":{"easypay_amount":"900","amount_before_channel":"900","attended_bank_activity_list_id":"x"}})"),
        false);
    ASSERT_EQ(got, split);
    EXPECT_EQ(split->easypay_amount(), String("900"));
    EXPECT_TRUE(split->amount_before_channel.isNil());
    EXPECT_EQ(split->channel_activity_id(), String("keep"));
    EXPECT_EQ(Pay::userConsumptionInfoDicWithIsChannel(split, json(R"({"content":null})"), true), nullptr);
    EXPECT_EQ(split->easypay_amount(), String("900"));

    // The chooser texts and the card's least amount always come over; the channel activity's
    // id and text only with the bank channel.
    const char* texts = R"({"content":{"easypay_amount":"800","easypay_least_amount":"100",
        "balance_select_desc":"余额支付","easypay_select_desc":"银行卡支付",
        "attended_bank_activity_list_id":"ch1","channel_activity_desc":"立减5元"}})";
    for (bool channel : {false, true}) {
        split = UserConsumptionInfoItem::create();
        split->setChannel_activity_id("keep");
        split->channel_activity_desc = "keep";
        Pay::userConsumptionInfoDicWithIsChannel(split, json(texts), channel);
        EXPECT_EQ(split->easypay_least_amount, String("100")) << channel;
        EXPECT_EQ(split->balance_select_desc, String("余额支付")) << channel;
        EXPECT_EQ(split->easypay_select_desc, String("银行卡支付")) << channel;
        EXPECT_EQ(split->channel_activity_id(), String(channel ? "ch1" : "keep"));
        EXPECT_EQ(split->channel_activity_desc, String(channel ? "立减5元" : "keep"));
    }

    auto activity = compositeItem(1, "a1", false);
    auto coupon = compositeItem(2, "a1", false);
    auto items = px::MutableArray::create(px::Array{activity, coupon});
    Pay::compositeDic(
        items,
        json(R"({"content":{"activity_list":[{"id":"a1","selectable":1,"selected":"1","description":"满减"}]}})"));
    EXPECT_TRUE(activity->selectable);
    EXPECT_TRUE(activity->selected);
    EXPECT_EQ(activity->description_, String("满减"));
    EXPECT_FALSE(coupon->selected);
    EXPECT_TRUE(coupon->description_.isNil());
}

// A server answer of the wrong shape at any level leaves the parsed fields empty; nothing fails and
// a pay answer is still a success result.
TEST_F(PayParsersTest, AnswersOfTheWrongShapeParseToEmptyResults) {
    QXWalletPayMainManager::getInstance()->orderInfo = QXWalletOrderInfo::create();
    const std::vector<px::Value> answers{
        px::Value(),
        json("null"),
        json("1"),
        json(R"("x")"),
        json("[1,2]"),
        json(R"({"content":1})"),
        json(R"({"content":"x"})"),
        json(R"({"content":[1]})"),
        json(R"({"errContent":"x","content":{"paytype_info":"x","business":1,"cashback_dialog_detail":[],
            "cashdesk":"x","bank_list":"x","bind_card_arr":"x","channel_info":"x","pay_result":"x",
            "activity_list":"x","coupon_list":"x"}})"),
        json(R"({"errContent":{"mkt_solution":{"activity_list":[null,1,"x",{"id":null}],"coupon_list":"x"}},
            "content":{"paytype_info":[[],[null],"x",1],"bank_list":[null,1,"x",[]],"bind_card_arr":[null,"x"],
            "channel_info":{"card_item_required":[1]},"activity_list":[null,{"id":1}],"coupon_list":[1]}})")};
    for (const px::Value& a : answers) {
        SCOPED_TRACE(px::JSONSerialization::stringWithJSONObject(a).utf8());
        BankCard::parseCheckCardInfoResult(a);
        BankCard::parseCheckCardInfoError(a);
        BankCard::parseGetCardInfoResult(a);
        BankCard::parseGetFindPasswrodVerificationCode(a);
        BankCard::parserTradeSMS(a);
        BankCard::parseBindResult(a);
        BankCard::parseBankItemByResponse(a);
        BankCard::parseChannelBankListResult(a);
        BankCard::parserFindPasswordBankCardList(a);
        BankCard::parseFindPasswordCheckVcode(a);
        BankCard::parseCardSignResult(a);
        BankCard::originalAmounts(a["errContent"]);
        EXPECT_EQ(Pay::parsePayResult(a)->resultCode, 0);
        EXPECT_EQ(Pay::parsePostPayResult(a)->resultCode, 0);
        EXPECT_EQ(Pay::parseBSCPayResult(a)->resultCode, 0);
        auto info = QXWalletPayInfo::create();
        info->consumptionItem = UserConsumptionInfoItem::create();
        auto item = compositeItem(1, "1", false);
        info->composite = px::MutableArray::create(px::Array{item});
        Pay::parseCalculatingMoneyResult(a, info);
        EXPECT_FALSE(item->selected);
        Pay::parseWithdrawResult(a);
        Pay::parseUseVcodeToPayWithDic(QXWalletPayResultInfo::create(), a);
        EXPECT_EQ(Pay::parseUseVcodeToPayWithDic(nullptr, a), nullptr);
        TulvanWalletSafePayPasswordParser::parseCheckMobilePasswordResponse(a);
        TulvanWalletSafePayPasswordParser::parsePCPasswordSessionKey(a);
    }
}

}  // namespace
