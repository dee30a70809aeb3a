// The payment-password manager and its requests: the digests on the wire, and every operation
// against the sandbox server over loopback HTTPS.
#include "CardPasswordTestSupport.h"

#include <px/base/Encoding.h>

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPasswordManager.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Parser/TulvanWalletSafePayPasswordParser.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckPCPasswordRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordModifyRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordVerifyRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayResetPasswordBySMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayResetPasswordRequest.h"
#include "safepay/Logic/Request/TulvanWalletPaySetPwdWithPCPwdRequest.h"
#include "safepay/Logic/Request/TulvanWalletRealnameCheckPasswordRequest.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

using namespace qxw;
using px::String;
using Routes = sandbox::PasswordRoutes;

namespace {

class PasswordManagerTest : public testsupport::CardPasswordTest {
protected:
    void SetUp() override {
        CardPasswordTest::SetUp();
        manager_ = TulvanWalletSafePayPasswordManager::create();
    }
    static std::shared_ptr<ModifyMobilePasswordInfo> info(const char* pass, const char* confirm = nullptr) {
        auto i = ModifyMobilePasswordInfo::create();
        if (pass) i->mobile_pass = pass;
        if (confirm) i->mobile_pass_confirm = confirm;
        return i;
    }
    template <class R>
    px::Dictionary paramsOf(const std::shared_ptr<ModifyMobilePasswordInfo>& i) {
        auto r = R::create();
        r->passwordInfo = i;
        return r->requestParams().dictionary();
    }
    // Verifies a password; the error (nil when it is right).
    px::ErrorRef verify(const char* password) {
        bool done = false;
        px::ErrorRef error;
        manager_->verifyMobilePasswordBlock(info(password), [&](const px::ErrorRef& e, const px::Value&) {
            error = e;
            done = true;
        });
        EXPECT_TRUE(settled(done));
        return error;
    }
    px::ErrorRef answerOf(const std::function<void(TulvanWalletSafePayPasswordManager::AnswerBlock)>& call) {
        bool done = false;
        px::ErrorRef error;
        call([&](const px::ErrorRef& e, const px::Value&) {
            error = e;
            done = true;
        });
        EXPECT_TRUE(settled(done));
        return error;
    }
    std::shared_ptr<TulvanWalletSafePayPasswordManager> manager_;
};

TEST_F(PasswordManagerTest, PasswordsTravelAsSaltedOrUnsaltedDigests) {
    px::Dictionary first = paramsOf<TulvanWalletPayMobilePasswordVerifyRequest>(info("135790"));
    px::Dictionary second = paramsOf<TulvanWalletPayMobilePasswordVerifyRequest>(info("135790"));
    String seed = dec(first["seed"]);
    ASSERT_FALSE(seed.isEmpty());
    EXPECT_EQ(dec(first["mobile_pwd"]), salted("135790", seed));
    EXPECT_NE(dec(second["seed"]), seed);
    EXPECT_NE(dec(second["mobile_pwd"]), dec(first["mobile_pwd"]));

    auto change = info("111111", "111111");
    px::Dictionary modify = paramsOf<TulvanWalletPayMobilePasswordModifyRequest>(change);
    seed = dec(modify["seed"]);
    EXPECT_EQ(dec(modify["new_mobile_pwd"]), unsalted("111111"));
    EXPECT_EQ(dec(modify["confirm_new_mobile_pwd"]), salted("111111", seed));
    EXPECT_EQ(dec(modify["mobile_pwd_psp"]), md5(md5("111111")));
    EXPECT_TRUE(modify["sess_key"].isNil());
    change->sess_key = "k";
    EXPECT_EQ(paramsOf<TulvanWalletPayMobilePasswordModifyRequest>(change)["sess_key"].string(), String("k"));

    // A reset without a new password sends the card only, cvv2 and expiry as empty texts.
    auto reset = info(nullptr);
    reset->cardInfo = QXWalletCardInfo::create();
    reset->cardInfo->card_no = "6217000000001234";
    reset->cardInfo->vertifyCode = "123456";
    px::Dictionary cardOnly = paramsOf<TulvanWalletPayResetPasswordRequest>(reset);
    EXPECT_EQ(dec(cardOnly["card_no"]), String("6217000000001234"));
    EXPECT_EQ(cardOnly["cvv2"].string(), String(""));
    EXPECT_EQ(cardOnly["valid_date"].string(), String(""));
    for (const char* key : {"seed", "mobile_pass", "mobile_pass_confirm", "mobile_pwd_psp"})
        EXPECT_TRUE(cardOnly[key].isNil()) << key;
    reset->mobile_pass = "222222";
    reset->mobile_pass_confirm = "222222";
    px::Dictionary withPassword = paramsOf<TulvanWalletPayResetPasswordRequest>(reset);
    EXPECT_EQ(dec(withPassword["mobile_pass"]), unsalted("222222"));
    EXPECT_EQ(dec(withPassword["mobile_pass_confirm"]), salted("222222", dec(withPassword["seed"])));
}

TEST_F(PasswordManagerTest, PcPasswordIsHashedOverItsUtf16Bytes) {
    auto i = ModifyMobilePasswordInfo::create();
    i->pc_pwd = "abc";
    px::Dictionary params = paramsOf<TulvanWalletPayCheckPCPasswordRequest>(i);
    String seed = dec(params["seed"]);
    const unsigned char bytes[] = {'a', 0, 'b', 0, 'c', 0};
    String first = up(md5(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes)));
    EXPECT_EQ(dec(params["pc_pwd"]), up(md5(up(md5(first)) + seed)));
    // Without a PC password only the seed goes.
    px::Dictionary none = paramsOf<TulvanWalletPayCheckPCPasswordRequest>(ModifyMobilePasswordInfo::create());
    EXPECT_TRUE(none["pc_pwd"].isNil());
    EXPECT_FALSE(none["seed"].isNil());

    // Setting the password with the PC password sends only the entries that have a value.
    px::Dictionary pcOnly = paramsOf<TulvanWalletPaySetPwdWithPCPwdRequest>(i);
    EXPECT_FALSE(pcOnly["pc_pwd"].isNil());
    EXPECT_FALSE(pcOnly["seed"].isNil());
    for (const char* key : {"mobile_pwd", "confirm_mobile_pwd", "mobile_pwd_psp", "session_key"})
        EXPECT_TRUE(pcOnly[key].isNil()) << key;
    auto full = info("246810", "246810");
    full->pc_pwd = "abc";
    full->sess_key = "sk";
    px::Dictionary all = paramsOf<TulvanWalletPaySetPwdWithPCPwdRequest>(full);
    seed = dec(all["seed"]);
    EXPECT_EQ(dec(all["mobile_pwd"]), unsalted("246810"));
    EXPECT_EQ(dec(all["confirm_mobile_pwd"]), salted("246810", seed));
    EXPECT_EQ(dec(all["mobile_pwd_psp"]), md5(md5("246810")));
    EXPECT_EQ(all["session_key"].string(), String("sk"));
}

TEST_F(PasswordManagerTest, PreparedFormForgetsTheTypedPasswords) {
    auto i = info("135790");
    auto r = TulvanWalletPayMobilePasswordVerifyRequest::create();
    r->passwordInfo = i;
    r->prepareParams();
    EXPECT_TRUE(i->mobile_pass.isNil());
    px::Dictionary params = r->requestParams().dictionary();
    EXPECT_EQ(params, r->requestParams().dictionary());
    EXPECT_EQ(dec(params["mobile_pwd"]), salted("135790", dec(params["seed"])));

    // The manager's operations do the same with the caller's info.
    auto typed = info("135790");
    manager_->verifyMobilePasswordBlock(typed, nullptr);
    EXPECT_TRUE(typed->mobile_pass.isNil());
}

TEST_F(PasswordManagerTest, ParserReadsTheSessionKeys) {
    EXPECT_EQ(TulvanWalletSafePayPasswordParser::parseCheckMobilePasswordResponse(px::Dictionary{{"content", "sk"}})
                  ->sess_key,
              String("sk"));
    EXPECT_TRUE(TulvanWalletSafePayPasswordParser::parseCheckMobilePasswordResponse(
                    px::Dictionary{{"content", px::Value::null()}})
                    ->sess_key.isNil());
    EXPECT_EQ(TulvanWalletSafePayPasswordParser::parsePCPasswordSessionKey(
                  px::Dictionary{{"content", px::Dictionary{{"session_key", "pk"}}}}),
              String("pk"));
    EXPECT_TRUE(
        TulvanWalletSafePayPasswordParser::parsePCPasswordSessionKey(px::Dictionary{{"content", px::Value::null()}})
            .isNil());
}

TEST_F(PasswordManagerTest, CheckThenChangeThePassword) {
    px::ErrorRef wrong = verify("000000");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->code(), 100015);
    EXPECT_FALSE(verify(Routes::kPaymentPassword));

    bool done = false;
    std::shared_ptr<ModifyMobilePasswordInfo> checked;
    manager_->checkMobilePasswordBlock(info(Routes::kPaymentPassword), [&](const px::ErrorRef& error, const auto& r) {
        EXPECT_FALSE(error);
        checked = r;
        done = true;
    });
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->sess_key, String(Routes::kSessionKey));

    auto change = info("246810", "246810");
    change->sess_key = checked->sess_key;
    EXPECT_FALSE(answerOf([&](auto block) { manager_->modifyMobilePasswordBlock(change, block); }));
    EXPECT_TRUE(verify(Routes::kPaymentPassword));
    EXPECT_FALSE(verify("246810"));

    // A confirmation that differs is refused and the password stays.
    auto mismatch = info("111111", "222222");
    mismatch->sess_key = Routes::kSessionKey;
    EXPECT_TRUE(answerOf([&](auto block) { manager_->modifyMobilePasswordBlock(mismatch, block); }));
    EXPECT_FALSE(verify("246810"));
}

TEST_F(PasswordManagerTest, ResetWithCardDataOrBySms) {
    auto card = QXWalletCardInfo::create();
    card->card_no = "6217000000001234";
    card->vertifyCode = sandbox::CardRoutes::kSmsCode;
    auto reset = info("333333", "333333");
    reset->cardInfo = card;
    EXPECT_FALSE(answerOf([&](auto block) { manager_->resetMobilePasswordBlock(reset, block); }));
    EXPECT_FALSE(verify("333333"));

    // By SMS: the find-password code check gives the token the reset carries.
    auto cards = TulvanWalletSafePayBankCardManager::create();
    bool done = false;
    String token;
    cards->checkFindPasswordVerificationCodeWithBlock(card, [&](const px::ErrorRef& error, const String& t) {
        EXPECT_FALSE(error);
        token = t;
        done = true;
    });
    ASSERT_TRUE(settled(done));
    auto bySms = info("444444", "444444");
    bySms->cardInfo = card;
    bySms->sms_token = token;
    EXPECT_FALSE(answerOf([&](auto block) { manager_->resetMobileBySMSPasswordBlock(bySms, block); }));
    EXPECT_FALSE(verify("444444"));
    EXPECT_TRUE(verify("333333"));
}

TEST_F(PasswordManagerTest, SetThePasswordWithThePcPassword) {
    auto pc = ModifyMobilePasswordInfo::create();
    pc->pc_pwd = Routes::kPcPassword;
    bool done = false;
    String sessionKey;
    manager_->checkPCPasswordBlock(pc, [&](const px::ErrorRef& error, const String& key) {
        EXPECT_FALSE(error);
        sessionKey = key;
        done = true;
    });
    ASSERT_TRUE(settled(done));
    EXPECT_EQ(sessionKey, String(Routes::kPcSessionKey));

    auto create = info("555555", "555555");
    create->pc_pwd = Routes::kPcPassword;
    create->sess_key = sessionKey;
    EXPECT_FALSE(answerOf([&](auto block) { manager_->setPasswordWithPCPasswordBlock(create, block); }));
    EXPECT_FALSE(verify("555555"));
}

TEST_F(PasswordManagerTest, RealNameRepairUpdatesTheCurrentUser) {
    auto auth = QXWalletRealNameAuthManager::getInstance();
    auth->setAuthInParams(px::Dictionary{{"service_type", "realname"}});
    auto user = QXWalletAuthUserModel::create();
    user->repair_data = QXWalletAuthUserRepair_dataModel::create();
    user->repair_data->cert_flag = "0";
    auth->setCurAuthUserModel(user);

    auto request = TulvanWalletRealnameCheckPasswordRequest::create();
    request->true_name = "张三";
    request->certificate_code = "110101199001011234";
    request->vcode = sandbox::CardRoutes::kSmsCode;
    request->mobile_pwd = "666666";
    request->confirm_mobile_pwd = "666666";
    px::Dictionary params = request->requestParams().dictionary();
    EXPECT_EQ(params["service_type"].string(), String("realname"));
    EXPECT_EQ(dec(params["certificate_code"]), String("110101199001011234"));
    EXPECT_EQ(dec(params["mobile_pwd"]), unsalted("666666"));
    EXPECT_EQ(dec(params["confirm_mobile_pwd"]), salted("666666", dec(params["seed"])));

    bool done = false;
    px::ErrorRef error = px::Error::create("not called", -1);
    manager_->realnameCheckPasswordwithRequestWithBlock(request, [&](const px::ErrorRef& e) {
        error = e;
        done = true;
    });
    EXPECT_TRUE(request->mobile_pwd.isNil());
    EXPECT_TRUE(request->confirm_mobile_pwd.isNil());
    ASSERT_TRUE(settled(done));
    ASSERT_FALSE(error) << error->domain().utf8() << " " << error->code();
    EXPECT_EQ(user->auth_state, String("1"));
    EXPECT_EQ(user->certificate_code_ec, String("110101199001011234"));
    EXPECT_EQ(user->repair_data->mobile_pwd_flag, String("1"));
    EXPECT_FALSE(verify("666666"));

    // A success without a user in it leaves the current user as it is.
    recordingRoute("POST", "/_u/user/wireless_info_repair", R"({"ret":"0","msg":"ok"})");
    done = false;
    manager_->realnameCheckPasswordwithRequestWithBlock(TulvanWalletRealnameCheckPasswordRequest::create(),
                                                        [&](const px::ErrorRef& e) {
                                                            EXPECT_FALSE(e);
                                                            done = true;
                                                        });
    ASSERT_TRUE(settled(done));
    EXPECT_EQ(user->certificate_code_ec, String("110101199001011234"));

    // With the certificate already accepted, name and number stay home.
    user->repair_data->cert_flag = "1";
    px::Dictionary again = TulvanWalletRealnameCheckPasswordRequest::create()->requestParams().dictionary();
    EXPECT_TRUE(again["certificate_code"].isNil());
    EXPECT_TRUE(again["true_name"].isNil());
}

TEST_F(PasswordManagerTest, CancelledPcCheckCallsNothingBack) {
    auto pc = ModifyMobilePasswordInfo::create();
    pc->pc_pwd = Routes::kPcPassword;
    int calls = 0;
    manager_->checkPCPasswordBlock(pc, [&](const px::ErrorRef&, const String&) { ++calls; });
    manager_->cancelCheckPCPassword();
    // The client is serial: once a later request has answered, the cancelled one is over.
    EXPECT_FALSE(verify(Routes::kPaymentPassword));
    EXPECT_EQ(calls, 0);
}

}  // namespace
