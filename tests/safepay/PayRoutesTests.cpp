// The payment requests end to end against the sandbox server over loopback HTTPS.
#include "PayServerTestSupport.h"

#include <sandbox/FingerprintRoutes.h>

#include <px/base/Format.h>

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "safepay/Logic/Models/QXWalletCheckCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletVcodeInfo.h"
#include "safepay/Logic/Parser/TulvanWalletPayBankCardParser.h"
#include "safepay/Logic/Parser/TulvanWalletSafePayPayParser.h"
#include "safepay/Logic/Models/QXWalletBSCPayInfo.h"
#include "safepay/Logic/Request/TulvanWalletBSCPayBScanCRequest.h"
#include "safepay/Logic/Request/TulvanWalletCalculatingMoneyRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckCardInfoRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckResultRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayDoPayRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayVerifiedSMSRequest.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

using namespace qxw;
using px::String;

namespace {

class PayRoutesTest : public testsupport::PayServerTest {
protected:
    std::shared_ptr<QXWalletPayInfo> payInfo(const String& password) {
        auto info = QXWalletPayInfo::create();
        info->orderInfo = QXWalletOrderInfo::create();
        info->orderInfo->order_no = "o-77";
        info->userInfo = QXWalletUserInfo::create();
        info->userInfo->mobilePassword = password;
        info->userInfo->mobileNumber = "13800000000";
        auto card = QXWalletCardInfo::create();
        card->card_no = "6222020000000001";
        info->setCardInfo(card);
        return info;
    }
};

// The sandbox's fingerprint token codes are the time-based codes of RFC 6238 (its SHA-1 vectors,
// last six digits) for the RFC's secret.
TEST(SandboxTokenCodeTest, FollowsThePublishedTimeBasedVectors) {
    const struct {
        double time;
        const char* code;
    } vectors[] = {{59, "287082"},         {1111111109, "081804"}, {1111111111, "050471"},
                   {1234567890, "005924"}, {2000000000, "279037"}, {20000000000, "353130"}};
    for (const auto& v : vectors) EXPECT_EQ(sandbox::FingerprintRoutes::tokenCodeAt(v.time), String(v.code)) << v.time;
}

TEST_F(PayRoutesTest, CardCheckPassesOrReturnsTheOriginalAmounts) {
    auto check = TulvanWalletPayCheckCardInfoRequest::create();
    check->card_no = TulvanWalletEncrypt::safePayEncrypt("6217020000000001");
    check->sendHttpSecretRequest();
    ASSERT_EQ(check->resultCode(), kTulvanWalletResultSuccess) << check->retMsg().utf8();
    EXPECT_TRUE(check->needCheckVcode());
    EXPECT_EQ(TulvanWalletPayBankCardParser::parseCheckCardInfoResult(check->resultDictionary())->sms_length, 6);

    check->card_no = TulvanWalletEncrypt::safePayEncrypt("6217020000000000");
    check->sendHttpSecretRequest();
    EXPECT_NE(check->resultCode(), kTulvanWalletResultSuccess);
    auto failed = TulvanWalletPayBankCardParser::parseCheckCardInfoError(check->resultDictionary());
    ASSERT_TRUE(failed && failed->orgAoumtItem);
    EXPECT_EQ(failed->orgAoumtItem->activity_list, String("act1,"));
}

TEST_F(PayRoutesTest, PayChecksTheSaltedPasswordAndAsksForTheSmsCode) {
    auto pay = TulvanWalletPayDoPayRequest::create();
    pay->payInfo = payInfo(sandbox::PayRoutes::kPaymentPassword);
    pay->sendHttpSecretRequest();
    ASSERT_EQ(pay->resultCode(), kTulvanWalletResultSuccess) << pay->retMsg().utf8();
    auto result = TulvanWalletSafePayPayParser::parsePayResult(pay->resultDictionary());
    EXPECT_EQ(result->bank_no, String("sandbox-bank"));

    pay->payInfo = payInfo("111111");
    pay->sendHttpSecretRequest();
    EXPECT_EQ(pay->resultCode(), 100015);
    EXPECT_EQ(pay->ret(), 100015);

    pay->payInfo->vcode = "000000";
    pay->sendHttpSecretRequest();
    EXPECT_EQ(pay->ret(), 65301);
    auto asked = TulvanWalletSafePayPayParser::parseUseVcodeToPayWithDic(QXWalletPayResultInfo::create(),
                                                                         pay->resultDictionary());
    EXPECT_TRUE(asked->use_vcode_to_pay);
}

TEST_F(PayRoutesTest, ResultQueryIsSignedWithTheConfiguredKey) {
    String key = TulvanWalletPayCheckResultRequest::resultQueryKey();
    ASSERT_FALSE(key.isNil());
    EXPECT_EQ(key, sandbox::PayRoutes::resultQueryKey());
    String text = "order_no=o-77&name=get_pay_result&bank_no=sandbox-bank";
    auto query = TulvanWalletPayCheckResultRequest::create();
    query->paramString =
        px::format("?%@&sign=%@", text,
                   TulvanWalletEncrypt::safepayCapitalString(TulvanWalletEncrypt::safePayMD5(text + "&key=" + key)));
    query->sendHttpSecretRequest();
    ASSERT_EQ(query->resultCode(), kTulvanWalletResultSuccess) << query->retMsg().utf8();
    EXPECT_EQ(query->score(), String("积分+10"));

    query->paramString = px::format("?%@&sign=%@", text, String("0000"));
    query->sendHttpSecretRequest();
    EXPECT_NE(query->resultCode(), kTulvanWalletResultSuccess);
    EXPECT_TRUE(query->score().isNil());
}

TEST_F(PayRoutesTest, AmountCalculationAndSmsStep) {
    auto calc = TulvanWalletCalculatingMoneyRequest::create();
    calc->total_amount = "1000";
    calc->balance_amount = "300";
    calc->sendHttpSecretRequest();
    ASSERT_EQ(calc->resultCode(), kTulvanWalletResultSuccess);
    EXPECT_EQ(calc->resultDictionary()["content"]["easypay_amount"].string(), String("700"));

    auto sms = TulvanWalletPayVerifiedSMSRequest::create();
    sms->vcodeInfo = QXWalletVcodeInfo::create();
    sms->vcodeInfo->payInfo = payInfo(String());
    sms->vcodeInfo->payInfo->vcode = sandbox::PayRoutes::kSmsCode;
    sms->sendHttpSecretRequest();
    EXPECT_EQ(sms->resultCode(), kTulvanWalletResultSuccess) << sms->retMsg().utf8();
    sms->vcodeInfo->payInfo->vcode = "999999";
    sms->sendHttpSecretRequest();
    EXPECT_NE(sms->resultCode(), kTulvanWalletResultSuccess);
}

}  // namespace

namespace {

TEST_F(PayRoutesTest, ARequestsOwnImeiWinsOverTheCommonOne) {
    recordingRoute("POST", "/_u/o2o/b2c/pay");
    auto bsc = TulvanWalletBSCPayBScanCRequest::create();
    bsc->payInfo = QXWalletBSCPayInfo::create();
    bsc->payInfo->imei = "0123456789abcdef0123456789abcdef";
    bsc->payInfo->pay_code = "28001";
    bsc->sendHttpSecretRequest();
    EXPECT_EQ(lastRecorded().param("imei"), String("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(lastRecorded().param("pay_code"), String("28001"));
}

}  // namespace
