// The login service's own request path: replies and error dictionaries as the account server's
// answers and the transport decide them.
#include <atomic>

#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <sandbox/LoopbackServer.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Share/KIRULoginShareService.h"

namespace qxw {
namespace {

class KIRULoginRequestLayerTest : public testsupport::AccountLoginTest {
protected:
    KIRULoginServiceRef service() { return KIRUMainManager::sharedManager()->loginService(); }
    px::String answering(const char* path, const std::string& body, const char* type = "application/json") {
        server().server().routeForHost(sandbox::kPassportHost, "POST", path, [body, type](const sandbox::Request&) {
            return sandbox::Reply::text(px::String(body), 200, type);
        });
        return sandbox::LoopbackServer::namedURL(sandbox::kPassportHost, path);
    }
    // Which callback a POST (or the upload) reached, with what.
    std::pair<bool, px::Dictionary> send(const px::String& url, bool upload = false) {
        bool done = false, completed = false;
        px::Dictionary got;
        auto ok = [&](const px::Dictionary& d) {
            completed = done = true;
            got = d;
        };
        auto ko = [&](const px::Dictionary& d) {
            done = true;
            got = d;
        };
        if (upload) {
            service()->postFileWithURLFileDataMimeTypeParamsOnCompletionOnError(
                url, px::Data::fromString("img"), "jpeg", px::Dictionary{{"a", "1"}}, ok, ko);
        } else {
            service()->postRequestWithURLParamsOnCompletionOnError(url, px::Dictionary{{"a", "1"}}, ok, ko);
        }
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        return {completed, got};
    }
};

TEST_F(KIRULoginRequestLayerTest, RepliesAndErrorDictionaries) {
    struct Case {
        const char* path;
        std::string body;
        bool post, upload;
    } cases[] = {
        {"/r/140001", R"({"errno":140001})", true, false},
        {"/r/none", R"({"errmsg":"x"})", true, true},
        {"/r/zero", R"({"errno":0})", true, true},
        {"/r/five", R"({"errno":5,"errmsg":"x"})", false, false},
    };
    for (const auto& c : cases) {
        const px::String url = answering(c.path, c.body);
        const auto posted = send(url);
        EXPECT_EQ(posted.first, c.post) << c.path;
        EXPECT_EQ(px::Value(posted.second), px::JSONSerialization::JSONObjectWithString(px::String(c.body))) << c.path;
        EXPECT_EQ(send(url, true).first, c.upload) << c.path;
    }
    // Not a JSON object, or a captive portal's page: one unknown error, not retried.
    for (const auto& body : {std::string("[1]"), std::string("<html>sign in to the Wi-Fi</html>"), std::string()}) {
        const auto r = send(answering("/r/odd", body, "text/html"));
        EXPECT_FALSE(r.first);
        EXPECT_EQ(r.second, (px::Dictionary{{"errno", -100}, {"errmsg", "未知错误"}}));
    }
}

TEST_F(KIRULoginRequestLayerTest, AnExpiredServerCertificateIsTheDeviceTime) {
    sandbox::Options options;
    options.certificate = sandbox::Certificate::Expired;
    sandbox::LoopbackServer expired(options);
    const auto r = send(expired.url("/echo"));
    EXPECT_FALSE(r.first);
    EXPECT_EQ(r.second["errno"].integerValue(), -9814);
    EXPECT_EQ(r.second["errmsg"].string(), "设备时间错误，请设置正确的系统时间");
}

TEST_F(KIRULoginRequestLayerTest, TextNormalisers) {
    EXPECT_EQ(KIRULoginService::trim4Uid("uid:123abc456"), "123");
    EXPECT_EQ(KIRULoginService::trim4Uid("none"), "0");
    EXPECT_EQ(KIRULoginService::trim4JSON("{\"a\":{\"b\":1}}    \x01\x02"), "{\"a\":{\"b\":1}}");
    EXPECT_TRUE(KIRULoginService::trim4JSON("}").isNil());
    EXPECT_TRUE(KIRULoginService::trim4JSON("no brace").isNil());
}

TEST_F(KIRULoginRequestLayerTest, AnExpiredLoginCertificateIsFetchedAgain) {
    // The first certificate the server gives is out of date; the next one is used.
    accountRoutes().setCertFault(sandbox::AccountRoutes::CertFault::Expired, 1);
    bool done = false, completed = false;
    service()->loginWithDypassPhoneNumberOnCompletionOnError(
        alice().dynamicPassword, alice().phone, [&](const px::Dictionary&) { completed = done = true; },
        [&](const px::Dictionary&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 120));
    EXPECT_TRUE(completed);
    EXPECT_EQ(accountRoutes().certRequests(), 2);
}

TEST_F(KIRULoginRequestLayerTest, TheSilentRefreshUsesTheStoredPassword) {
    auto share = KIRULoginShareService::sharedInstance();
    ASSERT_TRUE(share->saveLoginActionInfo(px::Dictionary{{"uid", alice().uid},
                                                          {"account", alice().uname},
                                                          {"accounttype", "1"},
                                                          {"password", alice().password},
                                                          {"ubi", alice().ubi()}}));
    auto stale = KIRUTOLoginModel::create();
    stale->setUid(alice().uid);
    stale->setQxuss(alice().qxuss());
    stale->setDisplayname("old name");
    share->updateCurrentLoginModel(stale);
    service()->updateCurrentLoginModelIfNeeded();
    ASSERT_TRUE(
        runUntil([&] { return KIRUMainManager::sharedManager()->currentLoginModel()->displayname() == "Alice"; }, 60));
    EXPECT_EQ(loginRoutes().lastUserInfo("/v5/login/kiru/relogin")["password"].string(), alice().password);
}

}  // namespace
}  // namespace qxw
