// The sandbox as a test-mode payment server: pays are booked against the order and the user's
// money (the test data's balances, card limits and card states), refused as the real server
// refuses them, and recorded (GET /_sandbox/records). The SDK's pay manager sends each pay.
#include "PayServerTestSupport.h"

#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/net/HTTPClient.h>
#include <px/net/URLRequest.h>

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"

using namespace qxw;
using px::String;

namespace {

// The test data's users (apps/sandbox-server/data/payment-users.json).
constexpr const char* kGinaToken = "sandbox-login-gina";  // balance 20.00; cards 3333 (50.00 left), 2222 frozen,
                                                          // 1111 expired
constexpr const char* kAliceUserId = "20260001";
constexpr const char* kGinaUserId = "20260008";

class SandboxBooksTest : public testsupport::PayServerTest {
protected:
    void SetUp() override {
        PayServerTest::SetUp();
        manager_ = TulvanWalletSafePayPayManager::create();
    }
    // A pay of `orderNo` (its total in cents) by card (a number) or, without one, by balance.
    static std::shared_ptr<QXWalletPayInfo> payInfo(const String& orderNo, const char* total, const char* cardNo,
                                                    const char* vcode = nullptr) {
        auto info = QXWalletPayInfo::create();
        info->orderInfo->order_type = 0;
        info->orderInfo->order_no = orderNo;
        info->postInfoDic = px::Dictionary{{"order_no", orderNo},
                                           {"sp_no", "sandbox-sp-1001"},
                                           {"total_amount", total},
                                           {"pay_type", cardNo ? "2" : "1"}};
        info->userInfo->mobilePassword = sandbox::PayRoutes::kPaymentPassword;
        if (vcode) info->vcode = vcode;
        auto card = QXWalletCardInfo::create();
        card->card_no = cardNo ? cardNo : "";
        info->setCardInfo(card);
        return info;
    }
    // 0 for a paid order, else the server's code (-100 when no answer came).
    long pay(const std::shared_ptr<QXWalletPayInfo>& info) {
        std::shared_ptr<QXWalletPayResultInfo> result;
        manager_->payBlock(info, [&](const std::shared_ptr<QXWalletPayResultInfo>& r) { result = r; });
        if (!runUntil([&] { return result != nullptr; }, 60)) return -100;
        return result->resultCode == 0 ? 0 : long(result->ret);
    }
    std::vector<sandbox::Record> pays() const {
        std::vector<sandbox::Record> out;
        for (const auto& r : server_->server().records())
            if (r.what == String("pay")) out.push_back(r);
        return out;
    }
    // The records route's answer, as a host's test reads it over HTTPS.
    px::Value recordsRoute(const String& query) {
        bool done = false;
        px::Value answer;
        auto request = px::net::URLRequest::create(server_->url("/_sandbox/records" + query));
        px::net::HTTPClient::shared()->sendAsynchronousRequest(
            request, px::dispatch::Queue::main(),
            [&](const px::net::HTTPURLResponseRef&, const px::Data& data, const px::ErrorRef&) {
                answer = px::JSONSerialization::JSONObjectWithData(data);
                done = true;
            });
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        return answer;
    }

    std::shared_ptr<TulvanWalletSafePayPayManager> manager_;
};

TEST_F(SandboxBooksTest, APayIsBookedAtTheOrdersOwnAmountAndRecordedOnce) {
    ASSERT_EQ(pay(payInfo("books-3745", "3745", "6217000000006666")), 0);
    auto booked = pays();
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].who, String(kAliceUserId));
    EXPECT_EQ(booked[0].amount, String("3745"));
    EXPECT_EQ(booked[0].method, String("card"));
    EXPECT_EQ(booked[0].card, String("6217********6666"));
    EXPECT_EQ(booked[0].order, String("books-3745"));
    EXPECT_EQ(booked[0].merchant, String("sandbox-sp-1001"));

    // The route a host reads says the same.
    const px::Value answer = recordsRoute("?what=pay");
    ASSERT_EQ(answer["records"].array().count(), 1u);
    const px::Value r = answer["records"][0];
    EXPECT_EQ(r["amount"].string(), String("3745"));
    EXPECT_EQ(r["who"].string(), String(kAliceUserId));
    EXPECT_EQ(r["order"].string(), String("books-3745"));
    EXPECT_EQ(r["seq"].integerValue(), booked[0].seq);
    EXPECT_EQ(recordsRoute(px::format("?since=%ld", booked[0].seq))["records"].array().count(), 0u);

    // A second pay of the paid order gets the repeated-order answer and books nothing.
    EXPECT_EQ(pay(payInfo("books-3745", "3745", "6217000000006666")), 5139);
    EXPECT_EQ(pays().size(), 1u);
}

TEST_F(SandboxBooksTest, BalancesAndCardLimitsGoDownAndTheBooksRefuseWhatTheyCannotPay) {
    login_->setToken(kGinaToken);
    struct Case {
        const char* order;
        const char* total;
        const char* card;  // nullptr: by balance
        long ret;
    };
    const Case cases[] = {
        {"gina-1", "2500", nullptr, 60500},             // more than the 20.00 balance
        {"gina-2", "1500", nullptr, 0},                 // paid: 5.00 left
        {"gina-3", "600", nullptr, 60500},              // more than what is left
        {"gina-4", "6000", "6217000000003333", 70001},  // more than the card's 50.00 limit
        {"gina-5", "4000", "6217000000003333", 0},      // paid: 10.00 left on the card
        {"gina-6", "1001", "6217000000003333", 70001},  // more than what is left
        {"gina-7", "100", "6217000000002222", 70001},   // frozen
        {"gina-8", "100", "6217000000001111", 15500},   // expired
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        const auto before = pays().size();
        EXPECT_EQ(pay(payInfo(c.order, c.total, c.card)), c.ret);
        ASSERT_EQ(pays().size(), before + (c.ret == 0 ? 1 : 0));
        if (c.ret != 0) continue;
        EXPECT_EQ(pays().back().who, String(kGinaUserId));
        EXPECT_EQ(pays().back().amount, String(c.total));
        EXPECT_EQ(pays().back().method, String(c.card ? "card" : "balance"));
    }
    EXPECT_EQ(routes_->ledger().balance(kGinaToken), 500);
}

TEST_F(SandboxBooksTest, AWrongSmsCodePaysNothingEvenWithTheRightPassword) {
    EXPECT_EQ(pay(payInfo("books-sms", "500", "6225000000008888", "654321")), 5005);
    EXPECT_TRUE(pays().empty());
    EXPECT_EQ(pay(payInfo("books-sms", "500", "6225000000008888", sandbox::PayRoutes::kSmsCode)), 0);
    ASSERT_EQ(pays().size(), 1u);
    EXPECT_EQ(pays()[0].amount, String("500"));
    EXPECT_EQ(pays()[0].card, String("6225********8888"));
}

}  // namespace
