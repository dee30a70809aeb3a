// The signed requests of the account library against the sandbox over HTTPS.
#include <atomic>

#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <px/crypto/Digest.h>
#include <sandbox/LoopbackServer.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/Network/KIRUHTTPService.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"

namespace qxw {
namespace {

class KIRUHTTPServiceTest : public testsupport::AccountLoginTest {
protected:
    // The outcome of one signed POST.
    struct Outcome {
        bool done = false, succeeded = false;
        px::Dictionary answer;
        px::ErrorRef error;
    };
    Outcome post(const px::String& url, const px::Dictionary& params, int attempts = 3) {
        Outcome o;
        KIRUHTTPService::sharedInstance()->postWithInterfaceParamsRetryingNumberOfTimesSuccessFailure(
            url, params, attempts,
            [&](const px::Dictionary& a) {
                o.succeeded = o.done = true;
                o.answer = a;
            },
            [&](const px::ErrorRef& e) {
                o.done = true;
                o.error = e;
            });
        EXPECT_TRUE(runUntil([&] { return o.done; }, 60));
        return o;
    }
    // A route of this test that answers `body` and counts its requests.
    px::String answering(const char* path, const std::string& body, const char* type = "application/json") {
        server().server().routeForHost(sandbox::kPassportHost, "POST", path,
                                       [this, body, type](const sandbox::Request&) {
                                           ++hits_;
                                           return sandbox::Reply::text(px::String(body), 200, type);
                                       });
        return sandbox::LoopbackServer::namedURL(sandbox::kPassportHost, path);
    }
    std::atomic<int> hits_{0};
};

TEST_F(KIRUHTTPServiceTest, SigningFollowsTheKeyOrderAndTheAppKey) {
    EXPECT_EQ(KIRUHTTPService::genSig(px::Dictionary{{"b", 2}, {"a", 1}, {"client", "ios"}}), "a=1&b=2&client=ios&");
    // Upper case before "_" before lower case; values as they are.
    EXPECT_EQ(KIRUHTTPService::genSig(px::Dictionary{{"a_b", "x y"}, {"Z", "%"}, {"ab", "1"}}), "Z=%&a_b=x y&ab=1&");
    const px::Dictionary s = KIRUHTTPService::signedParameters(px::Dictionary{{"b", 2}, {"a", 1}, {"sig", "mine"}});
    EXPECT_EQ(s["client"].string(), "ios");
    // The caller's sig is signed like any field, then replaced.
    EXPECT_EQ(s["sig"].string(), px::crypto::md5Hex(px::String("a=1&b=2&client=ios&sig=mine&sign_key=") +
                                                    sandbox::AccountLoginRoutes::kAppKey));

    // The sandbox checks the signature on its own: a signed request with a caller's "client" passes.
    const Outcome o = post(KIRUInterfaceFactory::factory()->getUinfoUrl(),
                           px::Dictionary{{"qxuss", alice().qxuss()}, {"client", "android"}});
    ASSERT_TRUE(o.succeeded) << (o.error ? o.error->domain().utf8() : "");
    EXPECT_EQ(o.answer["userid"].string(), alice().uid);
    EXPECT_EQ(loginRoutes().lastForm("/v2/kiru/center/getuinfo")["client"].string(), "ios");
}

TEST_F(KIRUHTTPServiceTest, TheAnswerDecides) {
    struct Case {
        const char* path;
        std::string body;
        bool success;
        long code;
        const char* domain;
        int requests;
    } cases[] = {
        {"/t/110000", R"({"errno":110000})", true, 0, "", 1},
        {"/t/text0", R"({"errno":"0","x":1})", true, 0, "", 1},
        {"/t/140001", R"({"errno":140001})", true, 0, "", 1},
        {"/t/five", R"({"errno":5,"errmsg":"x"})", false, 5, "x", 1},
        {"/t/noerrno", R"({"errmsg":"x"})", false, -700, "x", 1},
        {"/t/nomsg", R"({"errno":7})", false, 7, "未知错误，请稍后重试", 1},
        {"/t/array", R"([1,2])", false, -704, "服务异常，请稍后重试", 4},
        {"/t/truncated", R"({"errno":0,"qx)", false, -704, "服务异常，请稍后重试", 4},
    };
    for (const auto& c : cases) {
        hits_ = 0;
        const Outcome o = post(answering(c.path, c.body), px::Dictionary{{"a", "1"}});
        EXPECT_EQ(o.succeeded, c.success) << c.path;
        EXPECT_EQ(hits_.load(), c.requests) << c.path;
        if (c.success) {
            EXPECT_EQ(px::Value(o.answer), px::JSONSerialization::JSONObjectWithString(px::String(c.body))) << c.path;
        } else {
            ASSERT_TRUE(o.error) << c.path;
            EXPECT_EQ(o.error->code(), c.code) << c.path;
            EXPECT_EQ(o.error->domain(), c.domain) << c.path;
        }
    }
    // An HTML page in place of the answer is retried like any unreadable one.
    hits_ = 0;
    const Outcome html = post(answering("/t/html", "<html>portal</html>", "text/html"), {});
    EXPECT_EQ(html.error ? html.error->code() : 0, -704);
    EXPECT_EQ(hits_.load(), 4);

    // No attempt left: refused without a request.
    hits_ = 0;
    const Outcome refused = post(answering("/t/never", "{}"), {}, -1);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code(), -705);
    EXPECT_EQ(refused.error->domain(), "网络异常，请检查网络后重试");
    EXPECT_EQ(hits_.load(), 0);
}

TEST_F(KIRUHTTPServiceTest, AServerErrorIsRetriedThenAnswered) {
    loginRoutes().setFault(sandbox::AccountLoginRoutes::Fault::ServerError, 2);
    const Outcome o = post(KIRUInterfaceFactory::factory()->getUinfoUrl(), px::Dictionary{{"qxuss", alice().qxuss()}});
    EXPECT_TRUE(o.succeeded);
    EXPECT_EQ(loginRoutes().requestCount("/v2/kiru/center/getuinfo"), 3);
}

TEST_F(KIRUHTTPServiceTest, GetHandsBackTheBytes) {
    const px::String url = server().namedURL(sandbox::kPassportHost, "/status");
    px::Data bytes;
    bool done = false;
    KIRUHTTPService::sharedInstance()->getWithInterfaceParamsSuccessFailure(
        url, px::Dictionary{{"code", "200"}},
        [&](const px::Data& d) {
            bytes = d;
            done = true;
        },
        [&](const px::ErrorRef&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    // Unparsed, though it holds an error envelope, and unsigned.
    EXPECT_NE(bytes.toStdString().find("\"ret\""), std::string::npos);
}

class KIRUHTTPServiceExpiredTest : public testsupport::AccountLoginTest {};

TEST_F(KIRUHTTPServiceExpiredTest, AnExpiredCertificateTellsOfTheDeviceTime) {
    sandbox::Options options;
    options.certificate = sandbox::Certificate::Expired;
    sandbox::LoopbackServer expired(options);
    px::ErrorRef error;
    bool done = false;
    KIRUHTTPService::sharedInstance()->postWithInterfaceParamsRetryingNumberOfTimesSuccessFailure(
        expired.url("/echo"), px::Dictionary{{"a", "1"}}, 0, [&](const px::Dictionary&) { done = true; },
        [&](const px::ErrorRef& e) {
            error = e;
            done = true;
        });
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), -9814);
    EXPECT_EQ(error->domain(), "设备时间错误，请设置正确的系统时间");
    // Online, a certificate failure is reported once to the statistics host.
    ASSERT_TRUE(runUntil([&] { return !configRoutes().pings().empty(); }, 30));
    px::String name, code;
    const auto pings = configRoutes().pings();
    for (const auto& [k, v] : pings.front()) {
        if (k == "name") name = v;
        if (k == "na_err_code") code = v;
    }
    EXPECT_EQ(name, "sslerr_interface");
    EXPECT_EQ(code, "-9814");
}

}  // namespace
}  // namespace qxw
