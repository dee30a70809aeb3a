// The bank-card manager: how it fills the card requests, and its operations against the sandbox
// server over loopback HTTPS.
#include "CardPasswordTestSupport.h"
#include "PayModelTestSupport.h"

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPasswordManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Models/QXWalletBankItem.h"
#include "safepay/Logic/Models/QXWalletBindResult.h"
#include "safepay/Logic/Models/QXWalletChannelBankListResult.h"
#include "safepay/Logic/Models/QXWalletCheckCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletGetCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Request/TulvanWalletCardSignRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckCardInfoRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayGetCardInfoRequest.h"

using namespace qxw;
using px::String;

namespace {

class BankCardManagerTest : public testsupport::CardPasswordTest {
protected:
    void SetUp() override {
        CardPasswordTest::SetUp();
        manager_ = TulvanWalletSafePayBankCardManager::create();
    }
    static std::shared_ptr<QXWalletCardInfo> card(const char* number) {
        auto c = QXWalletCardInfo::create();
        c->card_no = number;
        c->trueName = "张\u2022三";
        c->phone_number = "13800000001";
        c->cvv2 = "123";
        c->valid_date = "1230";
        c->accountBankCode = "SBDB01";
        return c;
    }
    static std::shared_ptr<QXWalletOrderInfo> order(int32_t requestType) {
        auto o = QXWalletOrderInfo::create();
        o->requestType = requestType;
        o->sp_no = "sp-1";
        o->order_no = "o-1";
        o->total_amount = "1000";
        return o;
    }
    std::shared_ptr<TulvanWalletPayCheckCardInfoRequest> checkOf(const std::shared_ptr<QXWalletCardInfo>& c,
                                                                 const std::shared_ptr<QXWalletOrderInfo>& o) {
        auto r = TulvanWalletPayCheckCardInfoRequest::create();
        manager_->createCheckCardInfoRequestElementsCardInfoOrderInfo(r, c, o);
        return r;
    }
    std::shared_ptr<TulvanWalletSafePayBankCardManager> manager_;
};

TEST_F(BankCardManagerTest, CardCheckCarriesTheCardElementsItIsAskedFor) {
    auto c = card("6217000000001234");
    c->needCompleteCvv = true;
    c->needCompleteDate = true;
    auto o = order(3);
    o->without_pay = true;
    auto r = checkOf(c, o);
    px::Dictionary params = r->requestParams().dictionary();
    EXPECT_EQ(dec(params["card_no"]), String("6217000000001234"));
    EXPECT_EQ(params["true_name"].string(), String("张\u00B7三"));
    EXPECT_EQ(dec(params["cvv2"]), String("123"));
    EXPECT_EQ(dec(params["valid_date"]), String("1230"));
    EXPECT_EQ(params["without_pay"].string(), String("1"));
    EXPECT_EQ(params["need_cvv2"].string(), String("1"));
    EXPECT_EQ(params["need_valid_date"].string(), String("1"));
    // The phone is not asked for: neither the number nor its flag goes out.
    EXPECT_TRUE(params["phone_number"].isNil());
    EXPECT_TRUE(params["need_phone_num"].isNil());
    EXPECT_EQ(params["sp_no"].string(), String("sp-1"));
    EXPECT_EQ(params["order_no"].string(), String("o-1"));

    // Adding a card sends none of the completion flags.
    c->needCompletePhone = true;
    for (int32_t type : {2, 11}) {
        px::Dictionary added = checkOf(c, order(type))->requestParams().dictionary();
        EXPECT_EQ(dec(added["phone_number"]), String("13800000001")) << type;
        for (const char* flag : {"need_cvv2", "need_phone_num", "need_valid_date"})
            EXPECT_TRUE(added[flag].isNil()) << type << " " << flag;
    }
}

TEST_F(BankCardManagerTest, CompositeFlagNeedsTwoPartsOfTheSplit) {
    struct Case {
        const char* activity;
        const char* coupon;
        const char* easypay;
        const char* balance;
        bool composite;
    };
    const Case cases[] = {{"act", nullptr, nullptr, nullptr, false}, {nullptr, nullptr, "500", nullptr, false},
                          {"act", "cp", nullptr, nullptr, true},     {nullptr, nullptr, "500", "500", true},
                          {nullptr, "cp", "0", "0", false},          {"act", nullptr, "900", nullptr, true}};
    for (const Case& k : cases) {
        auto o = order(3);
        o->consumer = UserConsumptionInfoItem::create();
        if (k.activity) o->consumer->activity_no = k.activity;
        if (k.coupon) o->consumer->coupon_no = k.coupon;
        if (k.easypay) o->consumer->setEasypay_amount(k.easypay);
        if (k.balance) o->consumer->setBalance_pay_amount(k.balance);
        px::Dictionary params = checkOf(card("6217000000001234"), o)->requestParams().dictionary();
        EXPECT_EQ(params["composite_flag"].string() == String("1"), k.composite)
            << (k.activity ? k.activity : "-") << (k.coupon ? k.coupon : "-") << (k.easypay ? k.easypay : "-");
    }

    // The original amounts of a failed check win over the order's, and a card amount takes the
    // activity tag of the card channel.
    auto main = QXWalletPayMainManager::getInstance();
    main->orgAoumtItem = QXWalletOriginalAoumtItem::create();
    main->orgAoumtItem->activity_list = "act1,";
    main->orgAoumtItem->easypay_amount = "900";
    main->orgAoumtItem->balance_trans_amount = "100";
    main->payPostInfoItem = PayPostInfoItem::create();
    main->payPostInfoItem->easyPayPostInfo = px::Dictionary{{"hd_tag", "tag-7"}};
    auto o = order(3);
    o->consumer = UserConsumptionInfoItem::create();
    o->consumer->coupon_no = "ignored";
    px::Dictionary params = checkOf(card("6217000000001234"), o)->requestParams().dictionary();
    EXPECT_EQ(params["activity_id"].string(), String("act1,"));
    EXPECT_TRUE(params["coupon_id"].isNil());
    EXPECT_EQ(params["pay_amount"].string(), String("900"));
    EXPECT_EQ(params["balance_amount"].string(), String("100"));
    EXPECT_EQ(params["composite_flag"].string(), String("1"));
    EXPECT_EQ(params["hd_tag"].string(), String("tag-7"));

    // A failed check whose lists selected nothing gives empty texts: the empty activity list is
    // still sent and counted, the empty coupon list neither.
    main->orgAoumtItem = QXWalletOriginalAoumtItem::create();
    main->orgAoumtItem->activity_list = px::String::empty();
    main->orgAoumtItem->coupon_list = px::String::empty();
    params = checkOf(card("6217000000001234"), o)->requestParams().dictionary();
    EXPECT_EQ(params["activity_id"].string(), String(""));
    EXPECT_TRUE(params["coupon_id"].isNil());
    EXPECT_TRUE(params["composite_flag"].isNil());
}

TEST_F(BankCardManagerTest, CardInfoServiceAndCouponLists) {
    const std::pair<int32_t, const char*> services[] = {
        {11, "bind_card"}, {4, "find_password"}, {6, "repair_card_info"}, {12, "easypay_auth"}, {3, nullptr}};
    for (const auto& [type, service] : services) {
        auto info = QXWalletPayInfo::create();
        info->orderInfo = order(type);
        auto r = TulvanWalletPayGetCardInfoRequest::create();
        manager_->buildGetCardInfoRequestPayInfo(r, info);
        EXPECT_EQ(r->service, service ? String(service) : String()) << type;
    }

    auto info = QXWalletPayInfo::create();
    info->orderInfo = order(3);
    info->orderInfo->isRecharge = true;
    auto c = card("6217000000001234");
    c->channel_activity_id = "ch-act";
    c->bankCode = "SBDB";
    info->setCardInfo(c);
    auto main = QXWalletPayMainManager::getInstance();
    main->payPostInfoItem = PayPostInfoItem::create();
    main->payPostInfoItem->easyPayPostInfo = px::Dictionary{{"service", "from-post-info"}};
    auto r = TulvanWalletPayGetCardInfoRequest::create();
    manager_->buildGetCardInfoRequestPayInfo(r, info);
    EXPECT_EQ(r->service, String("from-post-info"));
    EXPECT_EQ(r->is_transfer, String("2"));
    EXPECT_EQ(dec(r->card_no), String("6217000000001234"));
    EXPECT_EQ(r->channel_activity_id, String("ch-act"));
    EXPECT_EQ(r->easypay_channel, String("SBDB"));

    // An empty choice gives no lists; chosen items land in the list of their kind.
    EXPECT_EQ(manager_->getActivityAndCouponToJson(info).count(), 0u);
    info->composite = px::MutableArray::create();
    info->composite->addObject(testsupport::compositeItem(1, "a-1", true));
    px::Dictionary lists = manager_->getActivityAndCouponToJson(info);
    EXPECT_TRUE(lists["coupon_list"].isNil());
    String text = lists["activity_list"].string();
    EXPECT_FALSE(text.containsString("\n"));
    px::Value parsed = px::JSONSerialization::JSONObjectWithString(text);
    EXPECT_EQ(parsed[0]["id"].string(), String("a-1"));
    EXPECT_EQ(parsed[0]["selected"].string(), String("1"));
}

TEST_F(BankCardManagerTest, SupportedBanksQueryTextIsOrderedAndEscaped) {
    auto main = QXWalletPayMainManager::getInstance();
    main->spItem = SpItem::create();
    main->spItem->seller_user_id = "s&x=1";
    main->orderInfo = order(3);
    auto info = QXWalletPayInfo::create();
    info->intoType = 2;
    info->requestType = 3;
    EXPECT_EQ(manager_->requestGetParamsString(info),
              String("?debit_only=1&buyer_user_id=&source_flag=3&seller_user_id=s%26x%3D1&trans_need_to_pay="
                     "&sp_no=sp-1&total_amount=1000&request_type=3"));
    info->intoType = 0;
    info->requestType = 11;
    EXPECT_EQ(
        manager_->requestGetParamsString(info),
        String("?buyer_user_id=&source_flag=3&seller_user_id=s%26x%3D1&trans_need_to_pay=&sp_no=sp-1&request_type=11"));
}

TEST_F(BankCardManagerTest, CardCheckAnswersLaterAndASecondCheckReplacesTheFirst) {
    int firstCalls = 0, secondCalls = 0;
    std::shared_ptr<QXWalletCheckCardInfoResult> result;
    int32_t code = manager_->checkCardInfoPayInfoBlock(card("6217000000001234"), order(3),
                                                       [&](const px::ErrorRef&, const auto&) { ++firstCalls; });
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(manager_->checkCardInfoReq());
    bool done = false;
    manager_->checkCardInfoPayInfoBlock(card("6217000000005678"), order(3),
                                        [&](const px::ErrorRef& error, const auto& r) {
                                            EXPECT_FALSE(error) << (error ? error->domain().utf8() : "");
                                            result = r;
                                            ++secondCalls;
                                            done = true;
                                        });
    ASSERT_TRUE(settled(done));
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->sms_length, 6);
    EXPECT_FALSE(manager_->checkCardInfoReq());

    // A failed check hands back the order's original amounts.
    done = false;
    px::ErrorRef failure;
    manager_->checkCardInfoPayInfoBlock(card("6217000000000000"), order(3),
                                        [&](const px::ErrorRef& error, const auto& r) {
                                            failure = error;
                                            result = r;
                                            done = true;
                                        });
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(failure);
    ASSERT_TRUE(result && result->orgAoumtItem);
    EXPECT_EQ(result->orgAoumtItem->activity_list, String("act1,"));
}

TEST_F(BankCardManagerTest, CardInfoBinAndSupportedBanks) {
    auto info = QXWalletPayInfo::create();
    info->orderInfo = order(3);
    info->setCardInfo(card("6225000000001234"));
    bool done = false;
    std::shared_ptr<QXWalletGetCardInfoResult> cardInfo;
    manager_->getCardInfoBlock(info, [&](const px::ErrorRef& error, const auto& r) {
        EXPECT_FALSE(error);
        cardInfo = r;
        done = true;
    });
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(cardInfo && cardInfo->cardInfo);
    EXPECT_EQ(cardInfo->cardInfo->bankCode, String("SBCB"));
    EXPECT_TRUE(cardInfo->cardInfo->needCompleteCvv);

    done = false;
    std::shared_ptr<QXWalletBankItem> bank;
    manager_->queryCardBinByCardNOWithBlock("6217000000001234", [&](const px::ErrorRef& error, const auto& r) {
        EXPECT_FALSE(error);
        bank = r;
        done = true;
    });
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->bankCode, String("SBDB"));
    EXPECT_EQ(bank->cardType, 2);

    done = false;
    px::ErrorRef unknown;
    manager_->queryCardBinByCardNOWithBlock("4000000000000000", [&](const px::ErrorRef& error, const auto& r) {
        unknown = error;
        EXPECT_FALSE(r);
        done = true;
    });
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->code(), 5010);

    auto banks = QXWalletPayInfo::create();
    banks->intoType = 2;
    banks->requestType = 3;
    done = false;
    std::shared_ptr<QXWalletChannelBankListResult> list;
    manager_->queryChannelBankListWithBlock(banks, [&](const px::ErrorRef& error, const auto& r) {
        EXPECT_FALSE(error);
        list = r;
        done = true;
    });
    EXPECT_TRUE(manager_->bankListReq());
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->creditList->count(), 0u);
    EXPECT_EQ(list->debitList->count(), 2u);  // the two debit banks of the card data
    EXPECT_FALSE(manager_->bankListReq());
}

TEST_F(BankCardManagerTest, FindPasswordCardsAndSmsCode) {
    bool done = false;
    std::shared_ptr<px::MutableArray> cards;
    manager_->queryBandCardArrayForFindPwdWithBlock([&](const px::ErrorRef& error, const auto& r) {
        EXPECT_FALSE(error);
        cards = r;
        done = true;
    });
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(cards);
    ASSERT_GT(cards->count(), 0u);
    auto first = std::dynamic_pointer_cast<QXWalletCardInfo>(cards->array()[0].object());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->phone_number, String("13800000001"));
    EXPECT_TRUE(first->find_pwd_by_sms);

    auto c = card("6217000000001234");
    done = false;
    std::shared_ptr<QXWalletCheckCardInfoResult> sent;
    manager_->getFindPasswordVerificationCodeWithBlock(c, [&](const px::ErrorRef& error, const auto& r) {
        EXPECT_FALSE(error);
        sent = r;
        done = true;
    });
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->send_sms_phone, String("13800000001"));

    for (const auto& [code, token] : {std::pair<const char*, const char*>{"000000", nullptr},
                                      {sandbox::CardRoutes::kSmsCode, sandbox::CardRoutes::kFindPasswordSmsToken}}) {
        c->vertifyCode = code;
        done = false;
        String answered;
        px::ErrorRef error;
        manager_->checkFindPasswordVerificationCodeWithBlock(c, [&](const px::ErrorRef& e, const String& t) {
            error = e;
            answered = t;
            done = true;
        });
        ASSERT_TRUE(settled(done));
        EXPECT_EQ(!error, token != nullptr) << code;
        EXPECT_EQ(answered, token ? String(token) : String()) << code;
    }
}

TEST_F(BankCardManagerTest, BindRepairAndSmsOperations) {
    auto c = card("6217000000001234");
    c->vertifyCode = sandbox::CardRoutes::kSmsCode;
    bool done = false;
    std::shared_ptr<QXWalletBindResult> bound;
    manager_->bindCardRequestTypeBlock(c, 11u, [&](const px::ErrorRef& error, const auto& r) {
        EXPECT_FALSE(error);
        bound = r;
        done = true;
    });
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->notify, String("绑卡成功"));

    done = false;
    px::ErrorRef repaired = px::Error::create("not called", -1);
    manager_->activeCompleteBlock(c, [&](const px::ErrorRef& error) {
        repaired = error;
        done = true;
    });
    ASSERT_TRUE(settled(done));
    EXPECT_FALSE(repaired);

    done = false;
    std::shared_ptr<QXWalletCheckCardInfoResult> sms;
    manager_->sendSMSTokenBlock(c, "tok", [&](const px::ErrorRef& error, const auto& r) {
        EXPECT_FALSE(error);
        sms = r;
        done = true;
    });
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->sms_type, 2);

    recordingRoute("POST", "/_u/transfer/sendsms", R"({"ret":"0","msg":"ok","content":{"sms_length":4}})");
    done = false;
    manager_->transferSendSMSWithNumWithTokenBlock("idt-1", "6217000000009999", String(),
                                                   [&](const px::ErrorRef& error, const auto& r) {
                                                       EXPECT_FALSE(error);
                                                       ASSERT_TRUE(r);
                                                       EXPECT_EQ(r->sms_length, 4);
                                                       done = true;
                                                   });
    ASSERT_TRUE(settled(done));
    EXPECT_EQ(lastRecorded().param("token"), String(""));
    EXPECT_EQ(lastRecorded().param("idt"), String("idt-1"));
}

TEST_F(BankCardManagerTest, CancelledRequestsCallNothingBack) {
    recordingRoute("POST", "/cashdesk/cobaltpay/voice/cardsign", R"({"ret":"0","msg":"ok","content":{"x":1}})");
    int signCalls = 0;
    manager_->cardSignWithRequestWithBlock(TulvanWalletCardSignRequest::create(),
                                           [&](const px::ErrorRef&, const px::Value&) { ++signCalls; });
    EXPECT_TRUE(manager_->cardSignRequest());
    manager_->cancelCardSignRequest();
    EXPECT_FALSE(manager_->cardSignRequest());
    int checkCalls = 0;
    manager_->checkCardInfoPayInfoBlock(card("6217000000001234"), order(3),
                                        [&](const px::ErrorRef&, const auto&) { ++checkCalls; });
    manager_->cancelCheckCardInfo();
    EXPECT_FALSE(manager_->checkCardInfoReq());

    // The client is serial: once a later request has answered, the cancelled ones are over.
    bool done = false;
    manager_->cardSignWithRequestWithBlock(TulvanWalletCardSignRequest::create(),
                                           [&](const px::ErrorRef& error, const px::Value& content) {
                                               EXPECT_FALSE(error);
                                               EXPECT_EQ(content["x"].integerValue(), 1);
                                               done = true;
                                           });
    ASSERT_TRUE(settled(done));
    EXPECT_EQ(signCalls, 0);
    EXPECT_EQ(checkCalls, 0);
}

TEST_F(BankCardManagerTest, NothingGoesOutToAPlainHttpHost) {
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(
        px::String("http://127.0.0.1:") + px::String(std::to_string(server_->port())) + "/",
        kQXWalletPayApiHttpsHostKey);
    const long before = routes_->requestCount();
    bool done = false;
    px::ErrorRef refused;
    manager_->queryCardBinByCardNOWithBlock("6217000000001234", [&](const px::ErrorRef& error, const auto& bank) {
        refused = error;
        EXPECT_FALSE(bank);
        done = true;
    });
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->domain(), String(kTulvanWalletPayInsecureAddressMessage));

    done = false;
    refused = nullptr;
    auto password = ModifyMobilePasswordInfo::create();
    password->mobile_pass = sandbox::PasswordRoutes::kPaymentPassword;
    TulvanWalletSafePayPasswordManager::create()->verifyMobilePasswordBlock(
        password, [&](const px::ErrorRef& error, const px::Value&) {
            refused = error;
            done = true;
        });
    ASSERT_TRUE(settled(done));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->domain(), String(kTulvanWalletPayInsecureAddressMessage));
    EXPECT_EQ(routes_->requestCount(), before);
}

TEST_F(BankCardManagerTest, BindSendsThePasswordSetWithTheCardAsDigests) {
    recordingRoute("POST", "/_u/wireless/card_bind", R"({"ret":"0","msg":"ok","content":{"notify":"ok"}})");
    auto c = card("6217000000001234");
    c->mobile_pass = "135790";
    c->mobile_pass_confirm = "135790";
    bool done = false;
    manager_->bindCardRequestTypeBlock(c, 2u, [&](const px::ErrorRef& error, const auto&) {
        EXPECT_FALSE(error);
        done = true;
    });
    ASSERT_TRUE(settled(done));
    sandbox::Request sent = lastRecorded();
    String seed = dec(sent.param("seed"));
    EXPECT_EQ(dec(sent.param("mobile_pass")), unsalted("135790"));
    EXPECT_EQ(dec(sent.param("mobile_pass_confirm")), salted("135790", seed));
    EXPECT_EQ(sent.param("request_type"), String("2"));
    // The caller's card is left as the screens hold it.
    EXPECT_EQ(c->mobile_pass, String("135790"));
}

}  // namespace
