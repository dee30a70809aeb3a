#include <gtest/gtest.h>

#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/testing/TestSession.h>

#include "commonlogic/Logic/Parser/QXWalletUserInfoParser.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletAccountInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletCreditPayInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPlanItem.h"
#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletSessionItem.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

using namespace qxw;
using px::String;
using px::Value;

namespace {

Value json(const String& text) {
    Value v = px::JSONSerialization::JSONObjectWithString(text);
    EXPECT_FALSE(v.isNil()) << text;
    return v;
}

std::shared_ptr<QXWalletCardInfo> cardAt(const std::shared_ptr<QXWalletUserInfo>& u, std::size_t i) {
    return u && u->bandCardArray ? u->bandCardArray->objectAtIndex(i).as<QXWalletCardInfo>() : nullptr;
}

// A cashier answer as the payment server sends it for an ordinary pay.
const char* kCashierAnswer = R"({
  "ret": "0", "msg": "",
  "content": {
    "can_bind_card_flag": "0",
    "user": {
      "is_login": "1", "true_name": "张三", "certificate_code": "1101**********1234",
      "certificate_type": "1", "mobile_number": "138****0000", "user_id": "u1001",
      "has_mobile_password": 1, "balance_support_status": "0", "balance_unsupport_reason": "余额不足",
      "enable_fingerprint": "true", "passfree_msg": 5, "passfree_selected": "0",
      "display_flag": {"mobile": "1", "certificate_code": 2, "true_name": "2"},
      "account": {"can_amount": 12345}
    },
    "pay": {
      "easypay": {
        "post_info": {"trans_need_to_pay": "900", "channel": "e"},
        "bind_card_arr": [
          {"account_no": "6222****1111", "card_type": "1", "is_need_repaired": "0", "bank_name": "招商银行",
           "bank_code": "CMB", "bank_url": "https://img.example/cmb.png", "account_bank_code": "308",
           "pay_need_sms_code": "1", "true_name": "张三", "mobile": "138****0000",
           "certificate_type": "1", "certificate_code": "1101**1234", "valid_date": "12/29",
           "channel_activity_id": "act1", "find_pwd_by_sms": "",
           "need_identity_code": "1", "need_cvv2": "1", "card_state": "0", "bank_card_msg": "暂停使用",
           "certificate_type_info": [{"type": "1", "description": "身份证"}, "bad", {"type": 2, "description": 3}]},
          {"account_no": "6217****2222", "card_type": "2", "find_pwd_by_sms": "0", "bank_card_msg": "ignored"},
          {"account_no": "6228****3333", "card_type": 2, "find_pwd_by_sms": null, "card_state": null}
        ]
      },
      "balance": {"post_info": {"b": "1"}, "balance_trans_amount": "300"},
      "credit_pay": {"status": "1", "display_name": "信用付", "disable_msg": "", "need_pay_password": "1",
                     "total_amount": "1000", "post_info": {"c": "1"},
                     "credit_info": {"available_credit": "500000",
                                     "instalment_plan": [{"instalment": "3", "rate": "0.5", "amount": "334"}]}},
      "composite": {
        "balance_amount": "0", "easypay_amount": "0.00", "total_discount_amount": "100",
        "activity_list": [{"id": "a1", "description": "立减1元", "discount_amount": "100", "selectable": 1,
                           "selected": "1", "select_state_desc": "", "icon_url": "https://img.example/a.png"},
                          {"id": "a2", "selectable": "0", "selected": 0}],
        "coupon_list": [{"id": "c1", "selectable": "2"}],
        "discount_remark": {"promotion_txt": "满10减1"}
      },
      "default_pay_type_display": "easypay",
      "detainment": {"desc": "确定放弃支付吗？"}
    },
    "sp": {"sp_company": "示例商户", "goods_name": "会员", "seller_user_id": "s1"},
    "spinfo": {"sp_no": "9000", "order_no": "ord-1"},
    "misc": {"nopass_msg": "免密支付", "cashback_desc": "返现0.5元"}
  }
})";

class QXWalletUserInfoParserTest : public px::testing::SessionTest {};

TEST_F(QXWalletUserInfoParserTest, CashierAnswerFillsEveryModel) {
    auto r = QXWalletUserInfoParser::parserFetchUserInfo(json(kCashierAnswer));
    EXPECT_EQ(r->resultCode, 0);
    EXPECT_EQ(r->retMsg, "");
    auto u = r->userInfo;
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->isLogin);
    EXPECT_EQ(u->trueName, "张三");
    EXPECT_EQ(u->identityCode, "1101**********1234");
    EXPECT_EQ(u->identityType, "1");
    EXPECT_EQ(u->user_id, "u1001");
    EXPECT_TRUE(u->hasPassword);
    EXPECT_FALSE(u->balance_support_status);
    EXPECT_EQ(u->balance_unsupport_reason, "余额不足");
    EXPECT_TRUE(u->need_pay_password);
    EXPECT_TRUE(u->enable_fingerprint);
    EXPECT_EQ(u->passfree_msg, "");
    EXPECT_FALSE(u->passfree_selected);
    EXPECT_EQ(u->phoneDisPlayType, 1u);
    EXPECT_EQ(u->identityCodePlayType, 2u);
    EXPECT_EQ(u->nameDisPlayType, 2u);
    EXPECT_FALSE(u->can_bind_card_flag);
    EXPECT_TRUE(u->bank_card_detect_enabled);
    ASSERT_TRUE(u->account);
    EXPECT_EQ(u->account->can_amount, "12345");  // cents as decimal text, whichever way they came
    EXPECT_EQ(u->detainmentDesc, "确定放弃支付吗？");

    ASSERT_TRUE(u->composite);
    ASSERT_EQ(u->composite->count(), 3u);
    std::vector<std::shared_ptr<CompositeCouponItem>> coupons;
    for (auto& v : u->composite->array()) coupons.push_back(v.as<CompositeCouponItem>());
    EXPECT_EQ(coupons[0]->compositeType, 1);
    EXPECT_EQ(coupons[1]->compositeType, 1);
    EXPECT_EQ(coupons[2]->compositeType, 2);
    EXPECT_EQ(coupons[0]->id_, "a1");
    EXPECT_EQ(coupons[0]->description_, "立减1元");
    EXPECT_EQ(coupons[0]->discount_amount, "100");
    EXPECT_EQ(coupons[0]->icon_url, "https://img.example/a.png");
    EXPECT_TRUE(coupons[0]->selectable);
    EXPECT_TRUE(coupons[0]->selected);
    EXPECT_FALSE(coupons[1]->selectable);
    EXPECT_FALSE(coupons[1]->selected);
    EXPECT_TRUE(coupons[2]->selectable);

    auto o = r->orderInfo;
    ASSERT_TRUE(o);
    EXPECT_EQ(o->sp_company, "示例商户");
    EXPECT_EQ(o->promotion_txt, "满10减1");
    EXPECT_EQ(o->sp_no, "9000");
    EXPECT_EQ(o->order_no, "ord-1");
    ASSERT_TRUE(o->spInfo);
    EXPECT_EQ(o->spInfo->goods_name, "会员");
    EXPECT_EQ(o->spInfo->seller_user_id, "s1");
    ASSERT_TRUE(o->payPostInfoItem);
    EXPECT_EQ(o->payPostInfoItem->easyPayPostInfo["channel"], Value("e"));
    EXPECT_EQ(o->payPostInfoItem->balancePostInfo["b"], Value("1"));
    EXPECT_EQ(o->payPostInfoItem->trans_need_to_pay, "900");  // composite has none: from the card method
    EXPECT_EQ(o->payPostInfoItem->default_pay_type_display, "easypay");
    auto credit = o->payPostInfoItem->credit_pay;
    ASSERT_TRUE(credit);
    EXPECT_TRUE(credit->isUsable());
    EXPECT_EQ(credit->display_name, "信用付");
    EXPECT_EQ(credit->post_info["c"], Value("1"));
    ASSERT_TRUE(credit->credit_info);
    EXPECT_EQ(credit->credit_info->available_credit, "500000");
    auto plan = credit->credit_info->instalment_plan->objectAtIndex(0).as<QXWalletCreditPlanItem>();
    EXPECT_EQ(plan->instalment, "3");
    EXPECT_EQ(plan->rate, "0.5");
    EXPECT_EQ(plan->amount, "334");
    ASSERT_TRUE(o->consumer);
    EXPECT_EQ(o->consumer->balance_trans_amount, "300");
    EXPECT_TRUE(o->consumer->balance_pay_amount().isNil());
    EXPECT_TRUE(o->consumer->easypay_amount().isNil());
    EXPECT_EQ(o->consumer->total_discount_amount, "100");
    ASSERT_TRUE(r->miscItem);
    EXPECT_EQ(r->miscItem->nopass_msg, "免密支付");
    EXPECT_EQ(r->miscItem->cashback_desc, "返现0.5元");
}

TEST_F(QXWalletUserInfoParserTest, CashierCardListRules) {
    auto u = QXWalletUserInfoParser::parserFetchUserInfo(json(kCashierAnswer))->userInfo;
    ASSERT_TRUE(u && u->bandCardArray);
    ASSERT_EQ(u->bandCardArray->count(), 3u);
    auto first = cardAt(u, 0), second = cardAt(u, 1), third = cardAt(u, 2);
    EXPECT_TRUE(first->isSelected);
    EXPECT_FALSE(second->isSelected);
    EXPECT_FALSE(third->isSelected);

    EXPECT_EQ(first->card_no, "6222****1111");
    EXPECT_TRUE(first->cardNoBind.isNil());
    EXPECT_EQ(first->cardType, 1);
    EXPECT_FALSE(first->needComplete);
    EXPECT_EQ(first->bankName, "招商银行");
    EXPECT_EQ(first->bankCode, "CMB");
    EXPECT_EQ(first->bankImageUrl, "https://img.example/cmb.png");
    EXPECT_EQ(first->accountBankCode, "308");
    EXPECT_TRUE(first->pay_need_sms_code);
    EXPECT_EQ(first->phone_number, "138****0000");
    EXPECT_EQ(first->identity_code, "1101**1234");
    EXPECT_EQ(first->valid_date, "12/29");
    EXPECT_EQ(first->channel_activity_id, "act1");
    EXPECT_TRUE(first->needCompleteIdentify);
    EXPECT_TRUE(first->needCompleteCvv);
    EXPECT_FALSE(first->needCompleteName);
    EXPECT_FALSE(first->card_state);
    EXPECT_EQ(first->bank_card_msg, "暂停使用");
    EXPECT_TRUE(first->type_name.isNil());
    ASSERT_TRUE(first->supportIdentityTypes);
    ASSERT_EQ(first->supportIdentityTypes->count(), 2u);  // "bad" yields nothing
    auto passport = first->supportIdentityTypes->objectAtIndex(1).as<QXWalletIdentityTypeItem>();
    EXPECT_EQ(passport->typeId, Value(2));
    EXPECT_TRUE(passport->typeName.isNil());

    // find_pwd_by_sms: empty text and null allow reset by SMS, "0" does not.
    EXPECT_TRUE(first->find_pwd_by_sms);
    EXPECT_FALSE(second->find_pwd_by_sms);
    EXPECT_TRUE(third->find_pwd_by_sms);
    // card_state absent or null: usable, and its message is not read.
    EXPECT_TRUE(second->card_state);
    EXPECT_TRUE(second->bank_card_msg.isNil());
    EXPECT_TRUE(third->card_state);
    EXPECT_EQ(third->cardType, 2);
}

TEST_F(QXWalletUserInfoParserTest, FlagsDefaultToYesAndOnlyTheTextZeroClearsTheCardFlags) {
    struct Case {
        const char* flagJson;  // the value of content.can_bind_card_flag, or nothing
        bool expected;
    };
    for (const Case& c : {Case{R"("0")", false}, Case{"0", true}, Case{nullptr, true}, Case{R"("1")", true},
                          Case{"null", true}, Case{R"("")", true}}) {
        SCOPED_TRACE(c.flagJson ? c.flagJson : "(absent)");
        String flag = c.flagJson ? px::format(R"("can_bind_card_flag": %s, "bank_card_detect_enabled": %s,)",
                                              c.flagJson, c.flagJson)
                                 : String("");
        auto r =
            QXWalletUserInfoParser::parserFetchUserInfo(json(String(R"({"content": {)") + flag + R"("user": {}}})"));
        ASSERT_TRUE(r->userInfo);
        EXPECT_EQ(r->userInfo->can_bind_card_flag, c.expected);
        EXPECT_EQ(r->userInfo->bank_card_detect_enabled, c.expected);
    }
    auto u =
        QXWalletUserInfoParser::parserFetchUserInfo(json(R"({"content": {"user": {"passfree_msg": null}}})"))->userInfo;
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->need_pay_password);
    EXPECT_TRUE(u->passfree_selected);
    EXPECT_TRUE(u->balance_support_status);
    EXPECT_EQ(u->passfree_msg, "");
    EXPECT_FALSE(u->passfree_msg.isNil());
    EXPECT_FALSE(u->isLogin);
    EXPECT_EQ(u->phoneDisPlayType, 0u);
    // A user present without "account" still gets an account, with no amount.
    ASSERT_TRUE(u->account);
    EXPECT_TRUE(u->account->can_amount.isEmpty());
    // No "composite": no coupon list; no card list given: an empty one.
    EXPECT_EQ(u->composite, nullptr);
    ASSERT_TRUE(u->bandCardArray);
    EXPECT_EQ(u->bandCardArray->count(), 0u);
}

TEST_F(QXWalletUserInfoParserTest, MissingNullAndWrongKindSections) {
    // No content at all: no user, no misc, empty pay and merchant items, no consumption item.
    auto r = QXWalletUserInfoParser::parserFetchUserInfo(json(R"({"ret": "0"})"));
    EXPECT_EQ(r->userInfo, nullptr);
    EXPECT_EQ(r->miscItem, nullptr);
    ASSERT_TRUE(r->orderInfo);
    ASSERT_TRUE(r->orderInfo->payPostInfoItem);
    EXPECT_TRUE(r->orderInfo->payPostInfoItem->trans_need_to_pay.isNil());
    ASSERT_TRUE(r->orderInfo->spInfo);
    EXPECT_TRUE(r->orderInfo->spInfo->sp_company.isNil());
    EXPECT_EQ(r->orderInfo->consumer, nullptr);

    // A null content: neither item.
    r = QXWalletUserInfoParser::parserFetchUserInfo(json(R"({"content": null})"));
    EXPECT_EQ(r->orderInfo->payPostInfoItem, nullptr);
    EXPECT_EQ(r->orderInfo->spInfo, nullptr);

    // A user of the wrong kind, a null pay, a text where the misc block should be.
    r = QXWalletUserInfoParser::parserFetchUserInfo(json(R"({"content": {"user": [], "pay": null, "misc": "x"}})"));
    EXPECT_EQ(r->userInfo, nullptr);
    EXPECT_EQ(r->miscItem, nullptr);
    EXPECT_EQ(r->orderInfo->payPostInfoItem, nullptr);
    ASSERT_TRUE(r->orderInfo->spInfo);

    // A null card list gives no list; a null "balance" makes no consumption item.
    r = QXWalletUserInfoParser::parserFetchUserInfo(
        json(R"({"content": {"user": {}, "pay": {"easypay": {"bind_card_arr": null}, "balance": null}}})"));
    ASSERT_TRUE(r->userInfo);
    EXPECT_EQ(r->userInfo->bandCardArray, nullptr);
    EXPECT_EQ(r->orderInfo->consumer, nullptr);

    // "composite" present without activities or coupons: an empty list, and no promotion text.
    r = QXWalletUserInfoParser::parserFetchUserInfo(json(
        R"({"content": {"user": {}, "pay": {"composite": {"trans_need_to_pay": 700}, "coupon": {"coupon_remark": {"promotion_txt": "券"}}}}})"));
    ASSERT_TRUE(r->userInfo->composite);
    EXPECT_EQ(r->userInfo->composite->count(), 0u);
    EXPECT_TRUE(r->orderInfo->promotion_txt.isNil());
    EXPECT_EQ(r->orderInfo->payPostInfoItem->trans_need_to_pay, "700");
    ASSERT_TRUE(r->orderInfo->consumer);  // a pay dictionary whose balance is not null

    // Without "composite" the coupon remark gives the promotion line.
    r = QXWalletUserInfoParser::parserFetchUserInfo(
        json(R"({"content": {"pay": {"composite": null, "coupon": {"coupon_remark": {"promotion_txt": "券"}}}}})"));
    EXPECT_EQ(r->orderInfo->promotion_txt, "券");
}

TEST_F(QXWalletUserInfoParserTest, AnAnswerThatCannotBeReadIsAFailure) {
    struct Case {
        const char* answer;
        int code;
        const char* message;
    } cases[] = {
        {R"({"ret": "0", "msg": "ok", "content": {"user": {}, "pay": {"easypay": {"bind_card_arr": []}}}})", 0, ""},
        {R"({"ret": "0", "content": {}})", 0, ""},
        {R"({"ret": "0", "content": {"user": null, "pay": null}})", 0, ""},
        {R"({"ret": "0"})", -1, "网络不给力，请稍后重试"},
        {R"({"ret": "0", "msg": "busy", "content": null})", -1, "busy"},
        {R"({"ret": "0", "content": "{\"user\": {}}"})", -1, "网络不给力，请稍后重试"},
        {R"({"ret": "0", "content": [{"user": {}}]})", -1, "网络不给力，请稍后重试"},
        {R"({"ret": "0", "content": {"user": "alice"}})", -1, "网络不给力，请稍后重试"},
        {R"({"ret": "0", "content": {"user": {}, "pay": "none"}})", -1, "网络不给力，请稍后重试"},
        {R"({"ret": "0", "content": {"user": {}, "pay": {"easypay": []}}})", -1, "网络不给力，请稍后重试"},
        {R"({"ret": "0", "content": {"user": {}, "pay": {"easypay": {"bind_card_arr": {"0": {}}}}}})", -1,
         "网络不给力，请稍后重试"},
        {R"([1, 2])", -1, "网络不给力，请稍后重试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        for (auto parse :
             {&QXWalletUserInfoParser::parserFetchUserInfo, &QXWalletUserInfoParser::parserFetchVifyCardUserInfo}) {
            auto r = parse(json(c.answer));
            EXPECT_EQ(r->resultCode, c.code);
            EXPECT_EQ(r->retMsg, c.message);
        }
    }
    // Nothing at all (a send that got no answer) is no success either.
    EXPECT_EQ(QXWalletUserInfoParser::parserFetchUserInfo(px::Value())->resultCode, -1);
}

TEST_F(QXWalletUserInfoParserTest, EncryptedFieldsReplacePlainValuesOnlyWhenTheyDecrypt) {
    String idEc = TulvanWalletEncrypt::safePayLocalEncrypt("110101199001011234");
    String mobileEc = TulvanWalletEncrypt::safePayLocalEncrypt("13800001111");
    ASSERT_FALSE(idEc.isEmpty()) << "the test settings give a local key";
    String answer = px::format(R"({"content": {"user": {
        "certificate_code": "1101**1234", "certificate_code_ec": "%@",
        "mobile_number": "138****1111", "mobile_ec": "%@"},
      "pay": {"easypay": {"bind_card_arr": [
        {"mobile": "138****1111", "mobile_ec": "%@", "certificate_code": "1101**1234", "certificate_code_ec": "garbage"},
        {"mobile": "138****2222"}]}}}})",
                               idEc, mobileEc, mobileEc);
    auto u = QXWalletUserInfoParser::parserFetchUserInfo(json(answer))->userInfo;
    ASSERT_TRUE(u);
    EXPECT_EQ(u->identityCode, "110101199001011234");
    EXPECT_EQ(u->mobileNumber, "13800001111");
    EXPECT_EQ(cardAt(u, 0)->phone_number, "13800001111");
    EXPECT_EQ(cardAt(u, 0)->identity_code, "1101**1234");  // a cipher that does not decrypt keeps the plain value
    EXPECT_EQ(cardAt(u, 1)->phone_number, "138****2222");

    // Wrong-kind and empty cipher values keep the plain value too.
    u = QXWalletUserInfoParser::parserFetchUserInfo(
            json(
                R"({"content": {"user": {"mobile_number": "138", "mobile_ec": 5, "certificate_code": "x", "certificate_code_ec": ""}}})"))
            ->userInfo;
    EXPECT_EQ(u->mobileNumber, "138");
    EXPECT_EQ(u->identityCode, "x");
}

TEST_F(QXWalletUserInfoParserTest, VerifyCardAnswer) {
    auto r = QXWalletUserInfoParser::parserFetchVifyCardUserInfo(json(R"({"content": {
        "can_bind_card_flag": "0",
        "user": {"true_name": "李四", "account": {"can_amount": "5"}},
        "pay": {"easypay": {"bank_card_detect_enabled": "0", "bind_card_arr": [
            {"account_no": "6222****9999", "type_name": "储蓄卡", "status": "0", "disabled_msg": "已冻结",
             "bank_card_msg": "ignored", "card_state": "1",
             "required_card_items": {"certificate_code": "1", "mobile": "0", "valid_code": 1}},
            {"account_no": "6217****8888", "required_card_items": null}]}, "composite": {"activity_list": [{"id": "a"}]}},
        "cashdesk": {"service": "verify", "session_id": "s-1", "session_content": {"k": "v"}},
        "misc": {"nopass_msg": "x"}}})"));
    auto u = r->userInfo;
    ASSERT_TRUE(u);
    EXPECT_EQ(u->trueName, "李四");
    EXPECT_TRUE(u->can_bind_card_flag);  // read from pay.easypay here, not from content
    EXPECT_FALSE(u->bank_card_detect_enabled);
    EXPECT_EQ(u->account, nullptr);
    EXPECT_EQ(u->composite, nullptr);
    EXPECT_EQ(r->miscItem, nullptr);

    auto first = cardAt(u, 0), second = cardAt(u, 1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isSelected);
    EXPECT_FALSE(second->isSelected);
    EXPECT_EQ(first->cardNoBind, "6222****9999");
    EXPECT_EQ(first->type_name, "储蓄卡");
    EXPECT_FALSE(first->card_state);
    EXPECT_EQ(first->bank_card_msg, "已冻结");
    EXPECT_TRUE(first->needCompleteIdentify);
    EXPECT_FALSE(first->needCompletePhone);
    EXPECT_TRUE(first->needCompleteCvv);
    EXPECT_FALSE(first->needCompleteName);
    EXPECT_FALSE(first->needCompleteDate);
    // Without "required_card_items" every item must be completed.
    for (bool need : {second->needCompleteIdentify, second->needCompleteIdentifyType, second->needCompleteName,
                      second->needCompletePhone, second->needCompleteCvv, second->needCompleteDate}) {
        EXPECT_TRUE(need);
    }
    EXPECT_TRUE(second->card_state);

    ASSERT_TRUE(r->orderInfo && r->orderInfo->sessionItem);
    EXPECT_EQ(r->orderInfo->sessionItem->service, "verify");
    EXPECT_EQ(r->orderInfo->sessionItem->session_id, "s-1");
    EXPECT_EQ(r->orderInfo->sessionItem->session_content["k"], Value("v"));
    EXPECT_EQ(r->orderInfo->payPostInfoItem, nullptr);

    // Without "pay" the two flags keep their creation value; without "cashdesk" the session item is empty.
    r = QXWalletUserInfoParser::parserFetchVifyCardUserInfo(
        json(R"({"content": {"can_bind_card_flag": "0", "user": {}}})"));
    EXPECT_TRUE(r->userInfo->can_bind_card_flag);
    ASSERT_TRUE(r->orderInfo->sessionItem);
    EXPECT_TRUE(r->orderInfo->sessionItem->session_id.isNil());
}

TEST_F(QXWalletUserInfoParserTest, FailedAnswerKeepsTheWebCashierAddress) {
    auto failed = QXWalletUserResultInfo::create();
    failed->resultCode = 5003;
    failed->resultDictionary = json(R"({"ret": "5003", "errContent": {"order_url": "https://pay.example/h5?o=1"}})");
    auto r = QXWalletUserInfoParser::parserErrorConten(failed);
    EXPECT_EQ(r, failed);
    ASSERT_TRUE(r->orderInfo);
    EXPECT_EQ(r->orderInfo->h5CashDeskUrl, "https://pay.example/h5?o=1");

    for (const char* answer : {R"({"errContent": "x"})", R"({"errContent": {"order_url": null}})", R"({})"}) {
        auto other = QXWalletUserResultInfo::create();
        other->resultCode = -1;
        other->resultDictionary = json(answer);
        QXWalletUserInfoParser::parserErrorConten(other);
        ASSERT_TRUE(other->orderInfo) << answer;  // present but empty whenever there was an answer
        EXPECT_TRUE(other->orderInfo->h5CashDeskUrl.isEmpty()) << answer;
    }
    auto noAnswer = QXWalletUserResultInfo::create();
    noAnswer->resultCode = 2;
    EXPECT_EQ(QXWalletUserInfoParser::parserErrorConten(noAnswer)->orderInfo, nullptr);
}

TEST_F(QXWalletUserInfoParserTest, SectionsReadNothingFromAFailedResult) {
    auto failed = QXWalletUserResultInfo::create();
    failed->resultCode = 2;
    failed->resultDictionary = json(kCashierAnswer);
    EXPECT_EQ(QXWalletUserInfoParser::resolveUserInfoFromRespones(failed), nullptr);
    EXPECT_EQ(QXWalletUserInfoParser::resolveBanksInfoFromRespones(failed), nullptr);
    EXPECT_EQ(QXWalletUserInfoParser::payPostInfoItem(failed), nullptr);
    EXPECT_EQ(QXWalletUserInfoParser::spInfo(failed), nullptr);
    EXPECT_TRUE(QXWalletUserInfoParser::sp_company(failed).isNil());
}

}  // namespace
