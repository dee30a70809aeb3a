#include <functional>
#include <string>
#include <vector>

#include "PayRequestTestSupport.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "safepay/Logic/Request/TulvanWalletBankInfoRequest.h"
#include "safepay/Logic/Request/TulvanWalletCardSignRequest.h"
#include "safepay/Logic/Request/TulvanWalletChannelBankListRequest.h"
#include "safepay/Logic/Request/TulvanWalletFindPasswordCheckVcodeRequest.h"
#include "safepay/Logic/Request/TulvanWalletFindPasswordGetVcodeRequest.h"
#include "safepay/Logic/Request/TulvanWalletFindPwdBankCardListRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayActiveCompleteRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayBindCardRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckCardInfoRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayGetCardInfoRequest.h"
#include "safepay/Logic/Request/TulvanWalletRealnameVerifySMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletRequestAuthAppleySMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletSendSMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletTransferSendSMSRequest.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"

using namespace qxw;
using px::String;

namespace {

class BankCardRequestTest : public testsupport::PayRequestTest {
protected:
    void realNameSession() {
        QXWalletRealNameAuthManager::getInstance()->setAuthInParams(
            px::Dictionary{{"service_type", "3"}, {"host_id", "a b&c"}});
    }
};

TEST_F(BankCardRequestTest, AddressesAndMethods) {
    auto check13 = TulvanWalletPayCheckCardInfoRequest::create();
    check13->request_type = kTulvanWalletCardRequestVoiceCashDesk;
    auto info13 = TulvanWalletPayGetCardInfoRequest::create();
    info13->request_type = kTulvanWalletCardRequestVoiceCashDesk;
    struct Case {
        std::shared_ptr<TulvanWalletRequest> request;
        std::string path;
        int method;
    };
    std::vector<Case> cases = {
        {TulvanWalletPayCheckCardInfoRequest::create(), "_u/wireless/card_check", 0},
        {check13, "cashdesk/cobaltpay/voice/cardcheck", 0},
        {TulvanWalletPayGetCardInfoRequest::create(), "_u/wireless/card_info", 0},
        {info13, "cashdesk/cobaltpay/voice/cardinfo", 0},
        {TulvanWalletPayBindCardRequest::create(), "_u/wireless/card_bind", 0},
        {TulvanWalletPayActiveCompleteRequest::create(), "_u/wireless/card_repair", 0},
        {TulvanWalletBankInfoRequest::create(), "cashdesk/wireless/querycardbin", 0},
        {TulvanWalletSendSMSRequest::create(), "_u/wireless/send_sms", 0},
        {TulvanWalletTransferSendSMSRequest::create(), "_u/transfer/sendsms", 0},
        {TulvanWalletChannelBankListRequest::create(), "wireless/0/pay_bank_query/0", 1},
        {TulvanWalletFindPasswordGetVcodeRequest::create(), "cashdesk/wireless/find_pwd_send_sms", 0},
        {TulvanWalletFindPasswordCheckVcodeRequest::create(), "cashdesk/wireless/find_pwd_check_sms", 0},
        {TulvanWalletFindPwdBankCardListRequest::create(), "cashdesk/wireless/find_pwd_card_check", 0},
        {TulvanWalletCardSignRequest::create(), "cashdesk/cobaltpay/voice/cardsign", 0},
        {TulvanWalletRequestAuthAppleySMSRequest::create(), "user/0/pwd_mobile_send/0", 1},
        {TulvanWalletRealnameVerifySMSRequest::create(), "user/0/pwd_mobile_check/0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        String url = c.request->requestURL();
        EXPECT_EQ(url, String(kHost) + String(c.path));
        EXPECT_EQ(c.request->requestMethod(), c.method);
        EXPECT_TRUE(c.request->requestUseGBK());
    }
}

TEST_F(BankCardRequestTest, CardCheckOrdinaryRealNameAndVoice) {
    auto r = TulvanWalletPayCheckCardInfoRequest::create();
    r->request_type = 2;
    r->sp_no = "sp1";
    r->card_no = "enc-card";
    r->phone_number = "enc-phone";
    r->valid_date = "";
    r->service = "svc";
    r->hd_tag = "tag";
    px::Value p = r->requestParams();
    EXPECT_EQ(p["sp_no"].string(), String("sp1"));
    EXPECT_EQ(p["request_type"].string(), String("2"));
    EXPECT_EQ(p["phone_number"].string(), String("enc-phone"));
    EXPECT_EQ(p["valid_date"].string(), String(""));  // present fields pass as given
    EXPECT_EQ(p["hd_tag"].string(), String("tag"));
    EXPECT_TRUE(p["service"].isNil());
    EXPECT_TRUE(p["mobile"].isNil());

    realNameSession();
    r->request_type = kTulvanWalletCardRequestRealName;
    p = r->requestParams();
    EXPECT_TRUE(p["sp_no"].isNil());
    EXPECT_EQ(p["service_type"].string(), String("3"));
    EXPECT_EQ(p["request_type"].string(), String("12"));

    r->request_type = kTulvanWalletCardRequestVoiceCashDesk;
    r->identity_code = "enc-id";
    r->cvv2 = "enc-cvv";
    r->sub_bank_code = "0105";
    p = r->requestParams();
    EXPECT_EQ(p["mobile"].string(), String("enc-phone"));
    EXPECT_TRUE(p["phone_number"].isNil());
    EXPECT_TRUE(p["valid_date"].isNil());  // empty: left out on the voice path
    EXPECT_EQ(p["certificate_code"].string(), String("enc-id"));
    EXPECT_EQ(p["verify_code"].string(), String("enc-cvv"));
    EXPECT_EQ(p["front_bank_code"].string(), String("0105"));
    EXPECT_EQ(p["service"].string(), String("svc"));
    EXPECT_TRUE(p["sp_no"].isNil());
    EXPECT_TRUE(p["service_type"].isNil());
}

TEST_F(BankCardRequestTest, CardCheckAsksForSmsOnlyAfterASuccessfulAnswerSaysSo) {
    auto r = TulvanWalletPayCheckCardInfoRequest::create();
    EXPECT_FALSE(r->needCheckVcode());
    r->setResultDictionary(px::Dictionary{{"content", px::Dictionary{{"send_sms_by_vrp", true}}}});
    EXPECT_TRUE(r->needCheckVcode());
    r->setResultDictionary(px::Dictionary{{"content", px::Value::null()}});
    EXPECT_FALSE(r->needCheckVcode());
    r->setResultDictionary(px::Dictionary{{"content", px::Dictionary{{"send_sms_by_vrp", true}}}});
    r->setResultCode(kTulvanWalletResultFailure);
    EXPECT_FALSE(r->needCheckVcode());
}

TEST_F(BankCardRequestTest, CardInfoRealNameSessionAndSplit) {
    realNameSession();
    auto r = TulvanWalletPayGetCardInfoRequest::create();
    r->request_type = kTulvanWalletCardRequestRealName;
    r->sp_no = "sp1";
    r->card_no = "enc-card";
    r->source_flag = "";
    r->total_amount = "1000";
    r->easypay_amount = "600";
    r->service = "";
    r->couponDictionary = px::Dictionary{{"activity_list", "a1,"}, {"coupon_list", "c1,"}};
    px::Value p = r->requestParams();
    EXPECT_TRUE(p["sp_no"].isNil());
    EXPECT_EQ(p["host_id"].string(), String("a b&c"));
    EXPECT_TRUE(p["source_flag"].isNil());
    EXPECT_TRUE(p["service"].isNil());
    EXPECT_EQ(p["total_amount"].string(), String("1000"));
    EXPECT_EQ(p["pay_amount"].string(), String("600"));
    EXPECT_EQ(p["activity_list"].string(), String("a1,"));
    EXPECT_EQ(p["coupon_list"].string(), String("c1,"));

    r->request_type = 2;
    EXPECT_EQ(r->requestParams()["sp_no"].string(), String("sp1"));
    EXPECT_TRUE(r->requestParams()["host_id"].isNil());
}

TEST_F(BankCardRequestTest, BindEncryptsTheCardAndHashesANewPasswordWithOneSeed) {
    auto card = QXWalletCardInfo::create();
    card->card_no = "6222020000000001";
    card->trueName = "张三";
    card->identity_code = "110101199001011234";
    card->identity_type = "1";
    card->phone_number = "13800000000";
    card->needCompletePhone = true;
    card->cvv2 = "123";
    card->vertifyCode = "654321";
    card->sp_no = "sp9";
    card->order_no = "o9";
    card->sub_bank_code = "0105";
    card->mobile_pass = "135790";
    card->mobile_pass_confirm = "135790";
    auto r = TulvanWalletPayBindCardRequest::create();
    r->cardInfo = card;
    r->request_type = 4;
    px::Value p = r->requestParams();
    EXPECT_EQ(dec(p["card_no"]), String("6222020000000001"));
    EXPECT_EQ(p["true_name"].string(), String("张三"));
    EXPECT_TRUE(p["identity_code"].isNil());  // not asked for
    EXPECT_TRUE(p["identity_type"].isNil());
    EXPECT_EQ(dec(p["phone_number"]), String("13800000000"));
    EXPECT_EQ(dec(p["cvv2"]), String("123"));
    EXPECT_EQ(p["valid_date"].string(), String(""));
    EXPECT_EQ(p["vcode"].string(), String("654321"));
    String seed = dec(p["seed"]);
    ASSERT_FALSE(seed.isEmpty());
    EXPECT_EQ(dec(p["mobile_pass"]), unsalted("135790"));
    EXPECT_EQ(dec(p["mobile_pass_confirm"]), salted("135790", seed));
    EXPECT_EQ(dec(p["mobile_pwd_psp"]), md5(md5("135790")));
    EXPECT_EQ(p["sp_no"].string(), String("sp9"));
    EXPECT_EQ(p["order_no"].string(), String("o9"));
    EXPECT_EQ(p["sub_bank_code"].string(), String("0105"));
    EXPECT_EQ(p["request_type"].string(), String("4"));
    for (auto [k, v] : std::vector<std::pair<const char*, const char*>>{{"imei", ""},
                                                                        {"imsi", ""},
                                                                        {"mac", ""},
                                                                        {"apikey", "1"},
                                                                        {"from", "JT"},
                                                                        {"fommat", "JSON"},
                                                                        {"_ie", "utf-8"},
                                                                        {"needCompress", "0"}})
        EXPECT_EQ(p[k].string(), String(v)) << k;

    // Without a new password: no password fields. Repair: no bind-only fields.
    card->mobile_pass = String();
    card->needCompleteIdentify = true;
    auto repair = TulvanWalletPayActiveCompleteRequest::create();
    repair->cardInfo = card;
    p = repair->requestParams();
    for (const char* k : {"mobile_pass", "mobile_pass_confirm", "seed", "mobile_pwd_psp", "sp_no", "order_no",
                          "request_type", "sub_bank_code"})
        EXPECT_TRUE(p[k].isNil()) << k;
    EXPECT_EQ(dec(p["identity_code"]), String("110101199001011234"));
    EXPECT_EQ(p["apikey"].string(), String("1"));

    realNameSession();
    r->request_type = kTulvanWalletCardRequestRealName;
    p = r->requestParams();
    EXPECT_TRUE(p["sp_no"].isNil());
    EXPECT_EQ(p["service_type"].string(), String("3"));
}

TEST_F(BankCardRequestTest, SmsAndPasswordResetRequests) {
    auto sms = TulvanWalletSendSMSRequest::create();
    sms->card_no = "enc-card";
    sms->phone_number = "enc-phone";
    px::Value p = sms->requestParams();
    EXPECT_EQ(p["request_type"].string(), String("1"));
    EXPECT_EQ(p["card_no"].string(), String("enc-card"));
    EXPECT_TRUE(p["token"].isNil());

    auto transfer = TulvanWalletTransferSendSMSRequest::create();
    transfer->idt = "idt1";
    p = transfer->requestParams();
    EXPECT_EQ(p["token"].string(), String(""));
    EXPECT_EQ(p["recv_card_num"].string(), String(""));
    EXPECT_EQ(p["idt"].string(), String("idt1"));

    auto send = TulvanWalletFindPasswordGetVcodeRequest::create();
    send->card_no = "6222020000000001";
    send->accounBankCode = "ICBC";
    p = send->requestParams();
    EXPECT_EQ(dec(p["card_no"]), String("6222020000000001"));
    EXPECT_EQ(p["account_bank_code"].string(), String("ICBC"));
    auto check = TulvanWalletFindPasswordCheckVcodeRequest::create();
    check->card_no = "6222020000000001";
    check->sms_vcode = "112233";
    p = check->requestParams();
    EXPECT_EQ(dec(p["card_no"]), String("6222020000000001"));
    EXPECT_EQ(p["sms_vcode"].string(), String("112233"));

    auto bin = TulvanWalletBankInfoRequest::create();
    bin->cardNo = "enc-card";
    EXPECT_EQ(bin->requestParams()["card_no"].string(), String("enc-card"));
    EXPECT_EQ(TulvanWalletFindPwdBankCardListRequest::create()->requestParams().count(), 0u);
}

TEST_F(BankCardRequestTest, ChannelBankListQueryAndRealNameSmsQuery) {
    auto banks = TulvanWalletChannelBankListRequest::create();
    banks->sp_no = "sp1";
    banks->request_type = 11;
    EXPECT_EQ(banks->requestGetParamsString(), String(""));
    px::Value p = banks->requestParams();
    EXPECT_EQ(p["query_name"].string(), String("query_bank_list"));
    EXPECT_EQ(p["source_flag"].string(), String("3"));
    EXPECT_EQ(p["request_type"].string(), String("11"));
    banks->paramsString = "?query_name=query_bank_list&sp_no=x";
    EXPECT_EQ(banks->requestGetParamsString(), String("?query_name=query_bank_list&sp_no=x"));
    EXPECT_TRUE(banks->requestParams().isNil());

    realNameSession();
    EXPECT_EQ(TulvanWalletRequestAuthAppleySMSRequest::create()->requestParams()["host_id"].string(), String("a b&c"));
    auto verify = TulvanWalletRealnameVerifySMSRequest::create();
    verify->phone_vcode = "123456";
    EXPECT_EQ(verify->requestGetParamsString(), String("?service_type=3&host_id=a%20b%26c&phone_vcode=123456"));
}

TEST_F(BankCardRequestTest, CardSignSendsValidDateOnlyWhenGiven) {
    auto r = TulvanWalletCardSignRequest::create();
    r->card_no = "enc-card";
    r->true_name = "李·四";
    r->valid_date = "";
    r->sms_vcode = "1234";
    px::Value p = r->requestParams();
    EXPECT_EQ(p["card_no"].string(), String("enc-card"));
    EXPECT_EQ(p["true_name"].string(), String("李·四"));
    EXPECT_TRUE(p["valid_date"].isNil());
    EXPECT_EQ(p["sms_vcode"].string(), String("1234"));
    r->valid_date = "enc-date";
    EXPECT_EQ(r->requestParams()["valid_date"].string(), String("enc-date"));
}

}  // namespace
