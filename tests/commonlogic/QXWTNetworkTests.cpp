#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/base/URL.h>
#include <px/device/DeviceInfo.h>

#include "QXWTNetworkTestSupport.h"
#include "commonlogic/Utils/QXWTNetLogic/QXWTNetLogic.h"
#include "commonlogic/Utils/QXWTNetwork/QXWTRspModel.h"
#include "safepay/Logic/Models/QXWTFindPasswordCheckVCodeRsp.h"
#include "safepay/Logic/Request/QXWTFindPasswordCheckVcodeRequest.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::String;
using px::Value;

namespace {

class QXWTNetworkTest : public WTServerTest {};

TEST_F(QXWTNetworkTest, ARequestStartsEmptyWithGB18030AndSixtySeconds) {
    auto r = QXWTRequest::create();
    EXPECT_TRUE(r->httpMethod().isNil());
    EXPECT_EQ(r->stringEncoding(), px::StringEncoding::GB18030);
    EXPECT_EQ(r->timeout(), 60);
    EXPECT_TRUE(r->requestBaseURL().isNil());
    EXPECT_EQ(r->allParamters().count(), 0u);

    r->setParamtersFromDictionary({{"a", "1"}, {"n", 2}});
    r->setObjectParamterForKey(Value(), "nil");
    r->setStringParamterForKey(String(), "nilText");
    const px::Dictionary all = r->allParamters();
    EXPECT_EQ(all["a"].string(), "1");
    EXPECT_EQ(all["n"].integerValue(), 2);
    EXPECT_EQ(all["nil"].string(), "");
    EXPECT_EQ(all["nilText"].string(), "");
    // allParamters answers a copy.
    px::Dictionary copy = r->allParamters();
    copy.set("b", "2");
    EXPECT_FALSE(r->allParamters().contains("b"));

    try {
        r->setObjectParamterForKey("x", String());
        ADD_FAILURE() << "no exception for a nil key";
    } catch (const px::Exception& e) {
        EXPECT_EQ(e.name(), "NSInvalidArgumentException");
        EXPECT_EQ(e.reason(), "您传入的key为nil，请检查");
    }
    EXPECT_EQ(r->allParamters().count(), 4u);
}

TEST_F(QXWTNetworkTest, RequestIdsCountFromOneThousandPerLaunch) {
    recordingRoute("POST", "/ids", R"({"ret":0})");
    int64_t first = 0, second = 0;
    auto a = submit(TestWTRequest::create(url("/ids")), &first);
    auto b = submit(TestWTRequest::create(url("/ids")), &second);
    EXPECT_EQ(first, 1000);
    EXPECT_EQ(second, 1001);
    ASSERT_TRUE(runUntil([&] { return a->done() && b->done(); }, 60));
    QXWTNetClient::shareClient()->cancelRequest(first);  // does nothing
    EXPECT_EQ(a->calls.load(), 1);
    drain();
    relaunch();
    EXPECT_EQ(QXWTRequestOperation::create(TestWTRequest::create(url("/ids")))->requestID(), 1000);
}

TEST_F(QXWTNetworkTest, UserAgentCarriesTheScreenInPixelsAndTheSystemVersionTwice) {
    const String ua = QXWTClientUserAgent();
    px::device::DeviceInfo device;
    const String expected = px::format("TulvanWallet-3.2.1-IOS-sandbox_750_1334_%@_%@_%@_%@_%@",
                                       device.model().stringByReplacingOccurrencesOfString(" ", ""),
                                       device.systemVersion(), device.systemVersion(), session().app()->shortVersion(),
                                       QXWalletSystemInfo::shareSystemInfo()->app_version());
    EXPECT_EQ(ua, expected);
    // Made once per launch: later changes of the defaults do not show.
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey("9.9.9", "QXWalletSDKVersion");
    EXPECT_EQ(QXWTClientUserAgent(), ua);
}

// Outcomes of the server's answers, as the failure or success block sees them.
TEST_F(QXWTNetworkTest, AnswersBecomeContentOrErrorsWithTheServerCodeAndMessage) {
    struct Case {
        const char* path;
        std::string body;
        int status;
        bool success;
        long code;
        const char* message;
    };
    const Case cases[] = {
        {"/ok", R"({"ret":"0","content":{"a":1}})", 200, true, 0, ""},
        {"/ok-number", R"({"ret":0,"msg":"ok","content":{"a":1}})", 200, true, 0, ""},
        {"/5003", R"({"ret":"5003"})", 200, false, 5003, "未知错误！"},
        {"/msg", R"({"ret":"80306","msg":"余额不足"})", 200, false, 80306, "余额不足"},
        {"/folded", R"({"ret":"38601","msg":"m"})", 200, false, 38601, "m"},
        {"/404", R"({"ret":"0"})", 404, false, 2, "网络出错，请稍候重试！"},
        {"/abc", "abc", 200, false, -8888, "网络错误，请稍后重试！"},
        {"/empty", "", 200, false, -8888, "网络错误，请稍后重试！"},
        {"/array", "[1,2]", 200, false, -8888, "网络出错，请稍候重试！"},
        {"/no-ret", R"({"content":{"a":1}})", 200, false, -8888, "网络出错，请稍候重试！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        recordingRoute("POST", c.path, c.body, c.status);
        auto out = send(TestWTRequest::create(url(c.path)));
        EXPECT_EQ(out->calls.load(), 1);
        EXPECT_TRUE(out->onMain);
        if (c.success) {
            EXPECT_EQ(out->error, nullptr);
            EXPECT_EQ(Value(out->content).description(), Value(px::Dictionary{{"a", 1}}).description());
        } else {
            ASSERT_NE(out->error, nullptr);
            EXPECT_EQ(out->error->code(), c.code);
            EXPECT_EQ(out->error->domain(), c.message);
            EXPECT_EQ(out->error->localizedDescription(), c.message);
        }
    }
}

TEST_F(QXWTNetworkTest, AFormCarriesTheCommonParametersTheServerAccepts) {
    auto out = send(TestWTRequest::create(url("/sandbox/common_params"), kQXWTHttpPOST, {{"own", "值"}}));
    ASSERT_EQ(out->error, nullptr) << (out->error ? out->error->domain().utf8() : "");
    EXPECT_EQ(out->content["login_token"].string(), kAliceToken);
    // No session token, tpl or session id in this generation.
    EXPECT_TRUE(out->content["stoken"].isNil());
    EXPECT_TRUE(out->content["session_id"].isNil());
    EXPECT_EQ(out->content["ua"].string(), QXWTClientUserAgent());
    EXPECT_EQ(out->content["imei"].string(),
              TulvanWalletEncrypt::safePayMD5(QXWalletSystemInfo::shareSystemInfo()->cuid()));
    // The device block always names the IPv4 address.
    EXPECT_TRUE(out->content["device_block"].dictionary().contains("wmip"));
    const auto request = routes_->lastCheck();
    EXPECT_EQ(request.sessionCookie, kAliceToken);
}

TEST_F(QXWTNetworkTest, AQueryEscapesEveryValueSoBase64AndAmpersandsArriveIntact) {
    recordingRoute("GET", "/query");
    auto out = send(TestWTRequest::create(url("/query"), kQXWTHttpGET, {{"own", "a&b=c+d"}, {"n", 7}}));
    ASSERT_EQ(out->error, nullptr);
    const auto got = lastRecorded();
    EXPECT_EQ(got.queryValue("own"), "a&b=c+d");
    EXPECT_EQ(got.queryValue("n"), "7");
    EXPECT_EQ(got.queryValue("ua"), QXWTClientUserAgent());
    EXPECT_EQ(got.header("User-Agent"), QXWTClientUserAgent());
    // atbc (Base64 with "+" and "/") decrypts to the cookie text.
    auto check = routes_->check(got);
    EXPECT_TRUE(check.valid) << (check.problems.empty() ? "" : check.problems.front().utf8());
    EXPECT_EQ(check.cookieText, String("QXUSS=") + kAliceToken);

    auto common = send(TestWTRequest::create(url("/sandbox/common_params"), kQXWTHttpGET));
    EXPECT_EQ(common->error, nullptr) << (common->error ? common->error->domain().utf8() : "");
}

TEST_F(QXWTNetworkTest, TheLoginAndTheSessionKeyGoOnlyToTheConfiguredWalletHosts) {
    recordingRoute("POST", "/foreign");
    // The payment hosts point elsewhere: the server is no wallet host any more.
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setObjectForKey("https://pay.example.invalid/", kQXWalletPayApiHttpsHostKey);
    defaults->setObjectForKey("http://pay.example.invalid/", kQXWalletPayApiHttpHostKey);
    auto out = send(TestWTRequest::create(url("/foreign"), kQXWTHttpPOST, {{"own", "1"}}));
    ASSERT_EQ(out->error, nullptr);
    const auto got = lastRecorded();
    EXPECT_EQ(got.form["own"].string(), "1");
    EXPECT_FALSE(got.form["ua"].isNil());
    for (const char* name : {"atbc", "key", "wcp", "imei"}) EXPECT_TRUE(got.form[name].isNil()) << name;
    EXPECT_TRUE(got.cookies["QXUSS"].isNil());
}

TEST_F(QXWTNetworkTest, ARequestsOwnParameterWinsOverTheCommonOne) {
    recordingRoute("POST", "/own-ua");
    auto out = send(TestWTRequest::create(url("/own-ua"), kQXWTHttpPOST, {{"ua", "mine"}}));
    ASSERT_EQ(out->error, nullptr);
    EXPECT_EQ(lastRecorded().form["ua"].string(), "mine");
}

TEST_F(QXWTNetworkTest, RequestsThatCannotBeSentFailWithoutAnExchange) {
    const long before = server_->server().requestCount();
    auto noURL = send(TestWTRequest::create(String()));
    ASSERT_NE(noURL->error, nullptr);
    EXPECT_EQ(noURL->error->code(), 2);
    auto put = send(TestWTRequest::create(url("/put"), "PUT"));
    ASSERT_NE(put->error, nullptr);
    EXPECT_EQ(put->error->code(), 2);
    auto none = send(TestWTRequest::create(url("/none"), String()));
    ASSERT_NE(none->error, nullptr);
    // Plain HTTP is never used, not even for a configured host.
    auto plain =
        send(TestWTRequest::create(String("http://127.0.0.1:") + String(std::to_string(server_->port())) + "/x"));
    ASSERT_NE(plain->error, nullptr);
    EXPECT_EQ(plain->error->code(), 2);
    EXPECT_EQ(server_->server().requestCount(), before);
}

TEST_F(QXWTNetworkTest, AServerCertificateOutsideTheTrustedCAFails) {
    px::net::TrustStore::shared()->removeAll();
    auto out = send(TestWTRequest::create(url("/sandbox/common_params")));
    ASSERT_NE(out->error, nullptr);
    EXPECT_EQ(out->error->code(), 2);
}

TEST_F(QXWTNetworkTest, AtMostFourRequestsRunAtOnceAndEveryOneCallsBack) {
    std::mutex m;
    std::condition_variable cv;
    int running = 0, most = 0;
    bool released = false;
    server_->server().route("POST", "/held", [&](const sandbox::Request&) {
        std::unique_lock<std::mutex> lock(m);
        most = std::max(most, ++running);
        cv.notify_all();
        cv.wait_for(lock, std::chrono::seconds(30), [&] { return released; });
        --running;
        return sandbox::Reply::json(px::Dictionary{{"ret", "0"}, {"content", px::Dictionary{}}});
    });
    std::vector<std::shared_ptr<WTOutcome>> outs;
    for (int i = 0; i < 6; ++i) outs.push_back(submit(TestWTRequest::create(url("/held"))));
    ASSERT_TRUE(runUntil(
        [&] {
            std::lock_guard<std::mutex> lock(m);
            return running == 4;
        },
        30));
    EXPECT_EQ(QXWTNetClient::shareClient()->requestQueue()->maxConcurrentOperationCount(), 4);
    {
        std::lock_guard<std::mutex> lock(m);
        released = true;
    }
    cv.notify_all();
    ASSERT_TRUE(runUntil([&] { return std::all_of(outs.begin(), outs.end(), [](auto& o) { return o->done(); }); }, 60));
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(most, 4);
}

TEST_F(QXWTNetworkTest, DecodingAnAnswerGivesTheEnvelopeAndItsError) {
    px::ErrorRef error;
    auto ok =
        QXWTDecodeNetData(px::Dictionary{{"ret", "0"}, {"content", px::Dictionary{{"a", 1}}}, {"token", "t"}}, &error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(ok->content["a"].integerValue(), 1);
    EXPECT_EQ(ok->token, "t");

    auto failed =
        QXWTDecodeNetData(px::Dictionary{{"ret", 5003}, {"errContent", px::Dictionary{{"order_url", "u"}}}}, &error);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->errContent["order_url"].string(), "u");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), 5003);
    EXPECT_EQ(error->domain(), "未知错误！");

    for (const Value& notEnvelope : {Value(px::Dictionary{{"a", 1}}), Value(px::Array{1}), Value()}) {
        error = nullptr;
        EXPECT_EQ(QXWTDecodeNetData(notEnvelope, &error), nullptr);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code(), -8888);
        EXPECT_EQ(error->domain(), "模型解析出错");
        EXPECT_TRUE(error->localizedDescription().hasPrefix("模型解析出错"));
    }
    EXPECT_EQ(QXWTDecodeNetData(Value(), nullptr), nullptr);
}

TEST_F(QXWTNetworkTest, APasswordResetCodeIsCheckedAndItsTokenRead) {
    auto request = QXWTFindPasswordCheckVcodeRequest::create();
    request->card_no = "6222020000001234";
    request->sms_vcode = "123456";
    EXPECT_EQ(request->requestBaseURL(), host() + "cashdesk/wireless/find_pwd_check_sms");
    auto out = send(request);
    ASSERT_EQ(out->error, nullptr) << out->error->domain().utf8();
    auto rsp = px::rt::modelWithDictionary<QXWTFindPasswordCheckVCodeRsp>(out->content);
    ASSERT_TRUE(rsp);
    EXPECT_EQ(rsp->sms_token, "sandbox-sms-token");

    auto wrong = QXWTFindPasswordCheckVcodeRequest::create();
    wrong->card_no = "6222020000001234";
    wrong->sms_vcode = "000000";
    auto failed = send(wrong);
    ASSERT_NE(failed->error, nullptr);
    EXPECT_EQ(failed->error->code(), 5004);
    EXPECT_EQ(failed->error->domain(), "验证码错误");
}

}  // namespace
