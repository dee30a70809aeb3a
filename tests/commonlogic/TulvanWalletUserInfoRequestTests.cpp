/*
 * Checks how a user-info request turns an order into a URL, a method, a query text and parameters,
 * without sending anything. The order's order_type selects the scene, and each getter is asked
 * directly on a freshly built request. The host comes from the user defaults filled in by the
 * fixture, and fingerprint data from a fake source placed in the test session. A request without
 * an order is covered as a case of its own, since its getters still have to answer.
 */
#include <gtest/gtest.h>

#include <px/storage/UserDefaults.h>
#include <px/testing/TestSession.h>

#include "commonlogic/Logic/Request/QXWalletFingerprintInfoSource.h"
#include "commonlogic/Logic/Request/TulvanWalletUserInfoRequest.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

using namespace qxw;
using px::String;
using px::Value;

namespace {

// Calls back before fingerprintInfoIsExist returns, so a getter that asks for the information can
// use it in the same call. A null Value plays the part of nothing stored.
class FakeFingerprintInfo : public QXWalletFingerprintInfoSource {
public:
    explicit FakeFingerprintInfo(Value info) : info_(std::move(info)) {}
    void fingerprintInfoIsExist(const std::function<void(const Value&)>& callback) override { callback(info_); }

private:
    Value info_;
};

class TulvanWalletUserInfoRequestTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The host ends in a slash, which is why the expected paths in the tests start without
        // one.
        px::storage::UserDefaults::standardUserDefaults()->setObjectForKey("https://pay.example.test/",
                                                                           kQXWalletPayApiHttpsHostKey);
    }
    static std::shared_ptr<QXWalletOrderInfo> order(int32_t type, String orderString = String()) {
        auto o = QXWalletOrderInfo::create();
        o->order_type = type;
        o->orderInfo = orderString;
        return o;
    }
    // Takes the pointer by value, so a test keeps its own reference to the order and can change it
    // between requests.
    static std::shared_ptr<TulvanWalletUserInfoRequest> request(std::shared_ptr<QXWalletOrderInfo> o) {
        auto r = TulvanWalletUserInfoRequest::create();
        r->setOrderInfo(std::move(o));
        return r;
    }
    String host() const { return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost(); }
    // May be called repeatedly in one test; the information given last is the one the next request
    // reads.
    void provideFingerprint(Value info) {
        session().provide<QXWalletFingerprintInfoSource>(std::make_shared<FakeFingerprintInfo>(std::move(info)));
    }
};

TEST_F(TulvanWalletUserInfoRequestTest, SceneSelectsPathAndMethod) {
    // Pins the host to a literal first: the URLs below are compared with host() itself, so a wrong
    // host could otherwise appear on both sides and go unnoticed.
    ASSERT_EQ(host(), "https://pay.example.test/");
    struct Case {
        int32_t type;
        const char* path;  // nullptr: no URL
        int32_t method;
    };
    // Type 6 is the one scene with method 0, and type 7 shares the path of type 0. Types 4, 10 and
    // -1 have no scene: their URL is nil while the method is still 1.
    for (const Case& c :
         {Case{6, "_u/wireless/user_info/", 0}, Case{0, "api/0/pay/0/wireless/0/direct", 1},
          Case{7, "api/0/pay/0/wireless/0/direct", 1}, Case{1, "api/0/pay/0/wireless/0/reservable/0/", 1},
          Case{2, "api/0/pay/0/wireless/0/transfer2card/0/", 1}, Case{3, "api/0/pay/0/wireless/0/charge_request/0", 1},
          Case{5, "api/0/pay/0/wireless/0/cashdesk/0", 1}, Case{8, "wireless/0/card_add/0", 1},
          Case{9, "cashdesk/cobaltpay/voice/userinfo", 1}, Case{4, nullptr, 1}, Case{10, nullptr, 1},
          Case{-1, nullptr, 1}}) {
        SCOPED_TRACE(c.type);
        auto r = request(order(c.type));
        if (c.path) {
            EXPECT_EQ(r->requestURL(), host() + c.path);
        } else {
            EXPECT_TRUE(r->requestURL().isNil());
        }
        EXPECT_EQ(r->requestMethod(), c.method);
    }
    // With no order, path and method are those of type 6.
    auto withoutOrder = TulvanWalletUserInfoRequest::create();
    EXPECT_EQ(withoutOrder->requestURL(), host() + "_u/wireless/user_info/");
    EXPECT_EQ(withoutOrder->requestMethod(), 0);
}

TEST_F(TulvanWalletUserInfoRequestTest, GetTextFollowsTheScene) {
    auto recharge = order(3, "?order_no=1");
    recharge->total_amount = "1000";
    // Type 3 builds its text from total_amount alone; the order string "?order_no=1" does not
    // appear.
    EXPECT_EQ(request(recharge)->requestGetParamsString(), "?total_amount=1000");
    // The amount is a value the request puts into the query itself: it cannot add parameters.
    recharge->total_amount = "10&sp_no=1 x";
    // "&" becomes %26, "=" becomes %3D and the space %20, so the whole text stays one value of
    // total_amount.
    EXPECT_EQ(request(recharge)->requestGetParamsString(), "?total_amount=10%26sp_no%3D1%20x");
    // Type 5 passes the order string on untouched. It is already encoded, and a second pass would
    // turn %2B into %252B.
    EXPECT_EQ(request(order(5, "?order_no=A1&sign=x%2By"))->requestGetParamsString(), "?order_no=A1&sign=x%2By");
    EXPECT_EQ(request(order(8))->requestGetParamsString(), "");
    EXPECT_EQ(request(order(6))->requestGetParamsString(), "");
    // "?version=1" is a fallback for type 9; an order string, as on the next line, replaces it
    // instead of being joined to it.
    EXPECT_EQ(request(order(9))->requestGetParamsString(), "?version=1");
    EXPECT_EQ(request(order(9, "?a=1"))->requestGetParamsString(), "?a=1");
    EXPECT_EQ(request(order(0))->requestGetParamsString(), "");  // no fingerprint information stored
}

TEST_F(TulvanWalletUserInfoRequestTest, PayScenesCarryStoredFingerprintInformationOnlyWhenComplete) {
    provideFingerprint(px::Dictionary{{"tokenCode", "123456"}, {"serialNum", "SN-9"}});
    // The text opens with "&" and not "?", so it continues a query instead of starting one.
    EXPECT_EQ(request(order(0))->requestGetParamsString(), "&f_token_code=123456&f_serial_num=SN-9");
    // For the query text a missing order counts as a pay scene like type 0, although its URL is
    // that of type 6.
    EXPECT_EQ(TulvanWalletUserInfoRequest::create()->requestGetParamsString(),
              "&f_token_code=123456&f_serial_num=SN-9");
    EXPECT_EQ(request(order(8))->requestGetParamsString(), "");
    // Characters with a meaning in a query are escaped in both values: "+" to %2B, "/" to %2F, "="
    // to %3D and "&" to %26.
    provideFingerprint(px::Dictionary{{"tokenCode", "t+k/=="}, {"serialNum", "S&N=9"}});
    EXPECT_EQ(request(order(0))->requestGetParamsString(), "&f_token_code=t%2Bk%2F%3D%3D&f_serial_num=S%26N%3D9");

    // In turn: serial number missing, token code empty, token code a number instead of a string,
    // nothing stored. Each leaves out both fields, so half a pair is not sent.
    for (const Value& info : {Value(px::Dictionary{{"tokenCode", "123456"}}),
                              Value(px::Dictionary{{"tokenCode", ""}, {"serialNum", "SN-9"}}),
                              Value(px::Dictionary{{"tokenCode", 123456}, {"serialNum", "SN-9"}}), Value()}) {
        SCOPED_TRACE(info.description().utf8());
        provideFingerprint(info);
        EXPECT_EQ(request(order(2))->requestGetParamsString(), "");
    }
}

TEST_F(TulvanWalletUserInfoRequestTest, ParametersAreTheBindCardOnesElseTheGivenOnes) {
    auto bind = order(8);
    bind->bindParamInfo = px::MutableDictionary::create(px::Dictionary{{"card_no", "6222"}, {"sp_no", "9000"}});
    auto r = request(bind);
    r->setParams(Value(px::Dictionary{{"ignored", "1"}}));
    // bindParamInfo replaces the given parameters as a whole; "ignored" is not merged in.
    EXPECT_EQ(r->requestParams().dictionary(), (px::Dictionary{{"card_no", "6222"}, {"sp_no", "9000"}}));

    auto withoutOrder = TulvanWalletUserInfoRequest::create();
    // Nil, not an empty dictionary, when there is neither bind-card information nor given
    // parameters.
    EXPECT_TRUE(withoutOrder->requestParams().isNil());
    withoutOrder->setParams(Value(px::Dictionary{{"scene", "home"}}));
    EXPECT_EQ(withoutOrder->requestParams()["scene"], Value("home"));
    EXPECT_TRUE(request(order(0))->requestParams().isNil());
}

}  // namespace
