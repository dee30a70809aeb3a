#include "PayRequestTestSupport.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Request/QXWalletBalanceWithdrawalsRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayDoPayRequest.h"

using namespace qxw;
using px::String;

namespace {

class DoPayRequestTest : public testsupport::PayRequestTest {
protected:
    void SetUp() override {
        PayRequestTest::SetUp();
        pay_ = QXWalletPayInfo::create();
        pay_->orderInfo = QXWalletOrderInfo::create();
        pay_->userInfo = QXWalletUserInfo::create();
        auto card = QXWalletCardInfo::create();
        card->card_no = "6222020000000001";
        card->trueName = "张三";
        card->phone_number = "13800000000";
        card->cvv2 = "123";
        card->channel_no = "0105";
        card->bankCode = "";
        card->cardType = 2;
        pay_->setCardInfo(card);
        request_ = TulvanWalletPayDoPayRequest::create();
        request_->payInfo = pay_;
    }
    px::Value params() { return request_->requestParams(); }
    std::shared_ptr<QXWalletPayInfo> pay_;
    std::shared_ptr<TulvanWalletPayDoPayRequest> request_;
};

TEST_F(DoPayRequestTest, AddressByOrderType) {
    for (int type : {0, 1, 2, 3, 7}) {
        pay_->orderInfo->order_type = type;
        EXPECT_EQ(request_->requestURL(), String(kHost) + "_u/cashdesk/wireless_pay") << type;
    }
    for (int type : {4, 5, 8}) {
        pay_->orderInfo->order_type = type;
        EXPECT_TRUE(request_->requestURL().isNil()) << type;
    }
    EXPECT_EQ(request_->requestMethod(), kTulvanWalletMethodPOST);
}

TEST_F(DoPayRequestTest, PasswordIsSaltedWithAFreshSeedPerBuild) {
    pay_->userInfo->mobilePassword = "246810";
    px::Value a = params(), b = params();
    String seedA = dec(a["seed"]), seedB = dec(b["seed"]);
    ASSERT_FALSE(seedA.isEmpty());
    EXPECT_EQ(dec(a["mobilepwd"]), salted("246810", seedA));
    EXPECT_NE(seedA, seedB);
    EXPECT_NE(a["mobilepwd"], b["mobilepwd"]);
    EXPECT_TRUE(a["confirm_mobilepwd"].isNil());
    EXPECT_TRUE(a["use_vcode_to_pay"].isNil());

    // A new password set during this pay: the unsalted first entry, the salted confirmation.
    pay_->passwordType = 1;
    pay_->passwordInfo = ModifyMobilePasswordInfo::create();
    pay_->passwordInfo->mobile_pass_confirm = "246810";
    px::Value c = params();
    String seed = dec(c["seed"]);
    EXPECT_EQ(dec(c["mobilepwd"]), unsalted("246810"));
    EXPECT_EQ(dec(c["confirm_mobilepwd"]), salted("246810", seed));
    EXPECT_EQ(dec(c["mobile_pwd_psp"]), md5(md5("246810")));

    pay_->userInfo->mobilePassword = String();
    pay_->use_vcode_to_pay = true;
    px::Value v = params();
    for (const char* k : {"mobilepwd", "seed", "confirm_mobilepwd", "mobile_pwd_psp"}) EXPECT_TRUE(v[k].isNil()) << k;
    EXPECT_EQ(v["use_vcode_to_pay"], px::Value(true));
    pay_->use_vcode_to_pay = false;
    EXPECT_TRUE(params()["use_vcode_to_pay"].isNil());
}

TEST_F(DoPayRequestTest, CardElementsEncryptedAndPlainEntries) {
    px::Value p = params();
    EXPECT_EQ(dec(p["card_no"]), String("6222020000000001"));
    EXPECT_EQ(dec(p["phone_number"]), String("13800000000"));
    EXPECT_EQ(dec(p["reser"]), String("13800000000"));
    EXPECT_EQ(dec(p["cvv2"]), String("123"));
    EXPECT_EQ(p["valid_date"].string(), String(""));
    EXPECT_EQ(p["true_name"].string(), String("张三"));
    EXPECT_EQ(p["bank_code"].string(), String("0105"));
    EXPECT_TRUE(p["account_bank_code"].isNil());
    EXPECT_EQ(p["sub_bank_code"].string(), String(""));
    EXPECT_EQ(p["card_type"].string(), String("2"));
    EXPECT_EQ(p["bind_flag"].string(), String("0"));
    EXPECT_EQ(p["need_bind_card"].string(), String("0"));
    EXPECT_EQ(p["need_open_passfree"].string(), String("0"));
    EXPECT_TRUE(p["identity_code"].isNil());
    EXPECT_EQ(p["from"].string(), String("JT"));

    pay_->isBalancePay = true;
    pay_->cardInfo->trueName = "";
    pay_->userInfo->passfree_msg = "免密支付";
    pay_->userInfo->passfree_selected = false;
    p = params();
    EXPECT_TRUE(p["bind_flag"].isNil());
    EXPECT_TRUE(p["need_bind_card"].isNil());
    EXPECT_EQ(p["need_open_passfree"].string(), String("2"));
}

TEST_F(DoPayRequestTest, StartingDictionaryAndSplit) {
    auto main = QXWalletPayMainManager::getInstance();
    auto post = PayPostInfoItem::create();
    post->easyPayPostInfo = px::Dictionary{{"service", "easypay"}, {"cvv2", "stale"}};
    post->balancePostInfo = px::Dictionary{{"service", "balance"}};
    main->payPostInfoItem = post;
    auto split = UserConsumptionInfoItem::create();
    split->setEasypay_amount("0");
    pay_->consumptionItem = split;
    EXPECT_EQ(params()["service"].string(), String("balance"));
    split->setEasypay_amount("100");
    EXPECT_EQ(params()["service"].string(), String("easypay"));
    EXPECT_EQ(params()["composite_flag"].string(), String("0"));  // case B: always written
    EXPECT_TRUE(params()["activity_id"].isNil());
    pay_->postInfoDic = px::Dictionary{{"service", "own"}};
    EXPECT_EQ(params()["service"].string(), String("own"));

    auto original = QXWalletOriginalAoumtItem::create();
    original->activity_list = "";
    original->easypay_amount = "100";
    main->orgAoumtItem = original;
    px::Value p = params();
    EXPECT_EQ(p["activity_id"].string(), String(""));
    EXPECT_EQ(p["composite_flag"].string(), String("1"));
    original->activity_list = String();
    p = params();
    EXPECT_TRUE(p["composite_flag"].isNil());  // case A with only the card amount
    EXPECT_EQ(p["pay_amount"].string(), String("100"));
    main->orgAoumtItem = nullptr;
    main->payPostInfoItem = nullptr;
}

TEST_F(DoPayRequestTest, WithdrawSendsThePasswordWithItsSeedAndTheOrderAmount) {
    auto withdraw = QXWalletBalanceWithdrawalsRequest::create();
    withdraw->payInfo = pay_;
    pay_->postInfoDic = px::Dictionary{{"amount", "100"}, {"phone", "stale"}, {"pay_password", "stale"}};
    pay_->cardInfo->phone_number = String();
    pay_->orderInfo->total_amount = "2500";
    pay_->userInfo->mobilePassword = "246810";
    px::Value p = withdraw->requestParams();
    String seed = dec(p["seed"]);
    ASSERT_FALSE(seed.isEmpty());
    EXPECT_EQ(dec(p["pay_password"]), salted("246810", seed));
    EXPECT_EQ(dec(p["bank_card_num"]), String("6222020000000001"));
    EXPECT_EQ(p["true_name"].string(), String("张三"));
    EXPECT_EQ(p["amount"].string(), String("2500"));
    EXPECT_EQ(p["phone"].string(), String("stale"));  // no phone number of its own: the server's stays

    // Without a password neither half of the pair goes; without an order amount the post
    // information's amount stays.
    pay_->postInfoDic = px::Dictionary{{"amount", "100"}};
    pay_->userInfo->mobilePassword = String();
    pay_->orderInfo->total_amount = String();
    p = withdraw->requestParams();
    EXPECT_TRUE(p["pay_password"].isNil());
    EXPECT_TRUE(p["seed"].isNil());
    EXPECT_EQ(p["amount"].string(), String("100"));
}

}  // namespace
