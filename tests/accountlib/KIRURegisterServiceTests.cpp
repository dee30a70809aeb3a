// The upward-SMS registration check against the sandbox's account server, with the SMS going
// through the platform's carrier to the sandbox.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <px/device/TextMessageCarrier.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/NativeLogin/KIRURegisterService.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"

namespace qxw {
namespace {

constexpr const char* kRegistrationText = "0F1E2D3C4B5A69788796A5B4C3D2E1F0-1798761600,发送即可注册";
constexpr const char* kOtherText = "00000000000000000000000000000000-1798761601,发送即可注册";

class KIRURegisterServiceTest : public testsupport::AccountLoginTest {
protected:
    struct Outcome {
        int completions = 0, errors = 0;
        px::Value reply;
        bool done() const { return completions + errors > 0; }
    };
    std::shared_ptr<KIRURegisterService> service() { return KIRUMainManager::sharedManager()->registerService(); }
    void check(const px::String& sms, Outcome& o) {
        service()->registerAtOnceWithSMSContentOnCompletionOnError(
            sms,
            [&o](const px::Value& reply) {
                o.reply = reply;
                ++o.completions;
            },
            [&o](const px::Value& reply) {
                o.reply = reply;
                ++o.errors;
            });
    }
    bool logHas(const px::String& line) {
        const auto log = nativeRoutes().log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // The user sends the text from the phone to the registration number.
    void sendUplinkSMS(const px::String& body) {
        server().installCarrierSink();
        ASSERT_TRUE(px::device::TextMessageCarrier::send({"1069000000001"}, body));
    }
    void expectListsEmpty() {
        EXPECT_TRUE(service()->requestConnections().empty());
        EXPECT_TRUE(service()->completionBlocks().empty());
        EXPECT_TRUE(service()->errorBlocks().empty());
        EXPECT_TRUE(service()->recievedDatas().empty());
    }
};

TEST_F(KIRURegisterServiceTest, AnAccountIsFoundOnceTheUplinkSMSReachedTheServer) {
    // The body and its signature encode the text alike (space as "+"); the server checks both.
    auto request = KIRURegisterService::requestForSMSContent("a b,注册");
    const std::string body(reinterpret_cast<const char*>(request->HTTPBody().bytes()), request->HTTPBody().length());
    EXPECT_EQ(body.substr(0, body.find("&sig=")), "appid=1&sms=a+b%2C%E6%B3%A8%E5%86%8C&tpl=qxwalletsdk");
    EXPECT_EQ(request->HTTPMethod(), "POST");
    EXPECT_EQ(request->timeoutInterval(), 30.0);

    Outcome before;
    check(kRegistrationText, before);
    EXPECT_EQ(service()->requestConnections().size(), 1u);
    ASSERT_TRUE(runUntil([&] { return before.done(); }, 30));
    EXPECT_EQ(before.errors, 1);
    EXPECT_EQ(before.reply["errno"].integerValue(), 2);  // not registered yet: the server's own dictionary
    EXPECT_EQ(before.reply["errmsg"].string(), "未注册");
    EXPECT_EQ(nativeRoutes().lastForm("/v2/kiru/smsgetlogin")["sms"].string(), kRegistrationText);
    expectListsEmpty();

    const px::String phone = px::device::TextMessageCarrier::phoneNumber();
    sendUplinkSMS(kRegistrationText);
    ASSERT_TRUE(runUntil([&] { return logHas("registered 2070001 sms_" + phone + " by uplink SMS"); }, 30));

    Outcome after;
    check(kRegistrationText, after);
    ASSERT_TRUE(runUntil([&] { return after.done(); }, 30));
    ASSERT_EQ(after.completions, 1) << after.reply.description().utf8();
    EXPECT_EQ(after.reply["uid"].string(), "2070001");
    EXPECT_EQ(after.reply["uname"].string(), "sms_" + phone);
    EXPECT_EQ(after.reply["qxuss"].string(), "QXUSS-sms_" + phone + "-2070001");
    expectListsEmpty();
}

TEST_F(KIRURegisterServiceTest, ChecksInFlightAreAnsweredEachWithItsOwnBlocks) {
    sendUplinkSMS(kRegistrationText);
    ASSERT_TRUE(runUntil([&] { return nativeRoutes().registeredAccounts().size() == 1; }, 30));
    Outcome registered, unknown;
    check(kRegistrationText, registered);
    check(kOtherText, unknown);
    EXPECT_EQ(service()->requestConnections().size(), 2u);
    EXPECT_EQ(service()->recievedDatas().size(), 2u);
    ASSERT_TRUE(runUntil([&] { return registered.done() && unknown.done(); }, 30));
    EXPECT_EQ(registered.completions, 1);
    EXPECT_EQ(registered.errors, 0);
    EXPECT_EQ(registered.reply["uid"].string(), "2070001");
    EXPECT_EQ(unknown.completions, 0);
    EXPECT_EQ(unknown.errors, 1);
    EXPECT_EQ(unknown.reply["errno"].integerValue(), 2);
    expectListsEmpty();
}

TEST_F(KIRURegisterServiceTest, ACancelledCheckCallsNoBlockAndTheNextStartsAfresh) {
    Outcome cancelled, next;
    check(kRegistrationText, cancelled);
    check(kOtherText, cancelled);
    service()->cancelAllRequest();
    expectListsEmpty();
    check(kOtherText, next);
    ASSERT_EQ(service()->requestConnections().size(), 1u);
    ASSERT_EQ(service()->completionBlocks().size(), 1u);
    ASSERT_TRUE(runUntil([&] { return next.done(); }, 30));
    EXPECT_EQ(next.errors, 1);
    EXPECT_EQ(next.reply["errno"].integerValue(), 2);
    EXPECT_EQ(cancelled.completions + cancelled.errors, 0);
}

TEST_F(KIRURegisterServiceTest, RepliesGoToTheBlockTheirErrnoNames) {
    struct Case {
        const char* body;
        bool completes;
        long errnoValue;  // of the error block's dictionary
    } cases[] = {
        {R"({"errno":"0","uid":"2070009"})", true, 0},
        {R"({"errno":0,"uid":"2070009"})", true, 0},
        {R"({"errno":2,"errmsg":"未注册"})", false, 2},
        {R"({"errno":"400","errmsg":"x"})", false, 400},
        // Nothing readable is never a registered account.
        {"<html><body>502 Bad Gateway</body></html>", false, -100},
        {"[0, 1]", false, -100},
        {"", false, -100},
        {R"({"errno":0,"uid":)", false, -100},
    };
    for (const auto& c : cases) {
        nativeRoutes().setNextSmsReply(c.body);
        Outcome o;
        check(kRegistrationText, o);
        ASSERT_TRUE(runUntil([&] { return o.done(); }, 30)) << c.body;
        EXPECT_EQ(o.completions, c.completes ? 1 : 0) << c.body;
        EXPECT_EQ(o.errors, c.completes ? 0 : 1) << c.body;
        if (c.completes) EXPECT_EQ(o.reply["uid"].string(), "2070009") << c.body;
        else EXPECT_EQ(o.reply["errno"].integerValue(), c.errnoValue) << c.body;
    }
    expectListsEmpty();
}

TEST_F(KIRURegisterServiceTest, AConnectionFailureReachesTheErrorBlockWithItsCode) {
    // Nothing listens on port 1 of the loopback address.
    KIRUInterfaceFactory::factory()->setSmsGetLoginUrl("https://127.0.0.1:1/v2/kiru/smsgetlogin");
    Outcome o;
    check(kRegistrationText, o);
    ASSERT_TRUE(runUntil([&] { return o.done(); }, 30));
    EXPECT_EQ(o.errors, 1);
    EXPECT_EQ(o.reply["errno"].integerValue(), -1004);
    EXPECT_FALSE(o.reply["errmsg"].string().isEmpty());
    expectListsEmpty();
}

}  // namespace
}  // namespace qxw
