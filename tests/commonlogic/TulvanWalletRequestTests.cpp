#include <gtest/gtest.h>

#include <px/base/Base64.h>
#include <px/base/Exception.h>
#include <px/base/URL.h>
#include <px/net/FormData.h>
#include <px/net/Reachability.h>
#include <px/storage/Cookie.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/UserDefaults.h>

#include "TulvanWalletRequestTestSupport.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::String;
using px::Value;

namespace {

std::vector<std::string> names(const std::vector<std::pair<String, String>>& pairs) {
    std::vector<std::string> out;
    for (const auto& [k, v] : pairs) out.push_back(k.utf8());
    return out;
}
std::vector<std::string> names(const px::Dictionary& d) {
    std::vector<std::string> out;
    for (const auto& [k, v] : d) out.push_back(k.utf8());
    return out;
}

class TulvanWalletRequestTest : public WalletServerTest {};

TEST_F(TulvanWalletRequestTest, CreationFixesSecureSendDefaultParametersUserAgentAndThirtySeconds) {
    auto r = TestRequest::create(url("/x"));
    EXPECT_EQ(r->protocolType(), 1);
    EXPECT_TRUE(r->addDefaultParams());
    EXPECT_TRUE(r->setUserAgentString());
    EXPECT_EQ(r->timeoutSeconds(), 30);
    EXPECT_EQ(r->resultCode(), 0);
    EXPECT_TRUE(r->resultDictionary().isNil());
    EXPECT_EQ(r->request(), nullptr);
    EXPECT_TRUE(r->requestUseGBK());
    EXPECT_EQ(r->ret(), -1);
    EXPECT_EQ(r->retMsg(), "网络不给力，请稍后重试");
}

TEST_F(TulvanWalletRequestTest, TheHostsTimeOutSettingReplacesTheThirtySeconds) {
    struct Case {
        px::Value setting;  // nil: not set
        int64_t seconds;
    };
    const Case cases[] = {{px::Value(), 30},   {px::Value(5), 5},    {px::Value("12"), 12}, {px::Value(0), 30},
                          {px::Value(-3), 30}, {px::Value("x"), 30}, {px::Value(true), 30}};
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    for (const Case& c : cases) {
        if (c.setting.isNil()) defaults->removeObjectForKey(kQXWalletPayApiRequestTimeoutKey);
        else defaults->setObjectForKey(c.setting, kQXWalletPayApiRequestTimeoutKey);
        auto r = TestRequest::create(url("/x"));
        EXPECT_EQ(r->timeoutSeconds(), c.seconds) << c.setting.description().utf8();
    }
}

TEST_F(TulvanWalletRequestTest, TheBaseClassHooksRaise) {
    auto base = TulvanWalletRequest::create();
    for (auto hook :
         std::vector<std::function<void()>>{[&] { base->requestURL(); }, [&] { base->requestParams(); },
                                            [&] { base->requestType(); }, [&] { base->sendHttpSecretRequest(); }}) {
        try {
            hook();
            ADD_FAILURE() << "no exception";
        } catch (const px::Exception& e) {
            EXPECT_EQ(e.name(), "NoImplementationException");
            EXPECT_EQ(e.reason(), "You must implement the method in subclass");
        }
    }
    EXPECT_EQ(base->requestGetParamsString(), "");
    EXPECT_EQ(base->requestMethod(), 0);
}

TEST_F(TulvanWalletRequestTest, PostCarriesEveryCommonParameterTheServerReads) {
    login_->setToken(kAliceToken, "s-token-1");
    auto r =
        TestRequest::create(url("/sandbox/common_params"), kTulvanWalletMethodPOST, px::Dictionary{{"extra", "1"}});
    r->sendHttpSecretRequest();
    ASSERT_EQ(r->resultCode(), 0) << r->retMsg();
    sandbox::CommonParameters p = routes_->lastCheck();
    EXPECT_TRUE(p.valid) << String::componentsJoinedByString(p.problems, "; ");
    EXPECT_EQ(p.cookieText, String("QXUSS=") + kAliceToken + ";stoken=s-token-1;tpl=qxwalletsdk");
    EXPECT_EQ(p.sessionCookie, kAliceToken);
    EXPECT_EQ(p.userAgent, QXWalletUserInfoManager::shareUserInfoManager()->getQxWalletUA());
    EXPECT_EQ(p.imei, TulvanWalletEncrypt::safePayMD5(QXWalletSystemInfo::shareSystemInfo()->cuid()));
    EXPECT_EQ(p.deviceBlock["cuid_1"].string(), QXWalletSystemInfo::shareSystemInfo()->cuid());
    EXPECT_EQ(p.deviceBlock["fpie"].string(), "false");
    EXPECT_TRUE(p.sessionId.isNil());
    EXPECT_EQ(r->resultDictionary()["content"]["login_token"].string(), kAliceToken);
}

TEST_F(TulvanWalletRequestTest, PostFormIsGB18030WithWcpEscapedOnceBeforeTheFormEncoding) {
    recordingRoute("POST", "/form");
    auto r = TestRequest::create(url("/form"), kTulvanWalletMethodPOST, px::Dictionary{{"goods", "沙箱商品 A&B"}});
    r->sendHttpSecretRequest();
    ASSERT_EQ(r->resultCode(), 0);
    sandbox::Request got = lastRecorded();
    EXPECT_EQ(got.charset.lowercaseString(), "gb18030");
    // Byte-exact: the subclass's field first, in GB18030, each byte escaped once.
    const std::string body = got.body.toStdString();
    EXPECT_EQ(body.rfind("goods=%C9%B3%CF%E4%C9%CC%C6%B7%20A%26B&", 0), 0u) << body.substr(0, 60);
    EXPECT_EQ(names(got.form).size(), 6u);
    // ua, atbc and key reach the form unescaped; wcp still carries the SDK's own escapes.
    EXPECT_EQ(got.form["ua"].string(), QXWalletUserInfoManager::shareUserInfoManager()->getQxWalletUA());
    EXPECT_EQ(got.form["key"].string().length(), 344u);
    String wcp = got.form["wcp"].string();
    const String base64 = px::stringByRemovingPercentEncoding(wcp);
    EXPECT_EQ(TulvanWalletRequest::encodeURL(base64), wcp);
    String json = px::decode(px::Base64::decode(base64), px::StringEncoding::UTF8);
    EXPECT_TRUE(px::JSONSerialization::JSONObjectWithString(json).isDictionary()) << json;
    EXPECT_EQ(got.form["imei"].string().length(), 32u);
    EXPECT_EQ(got.form["imei"].string(), got.form["imei"].string().lowercaseString());
    EXPECT_EQ(got.header("User-Agent"), got.form["ua"].string());
    EXPECT_TRUE(routes_->check(got).valid) << String::componentsJoinedByString(routes_->check(got).problems, "; ");
}

TEST_F(TulvanWalletRequestTest, PostWithoutDefaultParametersStillCarriesTheSessionId) {
    recordingRoute("POST", "/pay/session");
    QXWalletMemoryCache::defaultCache()->setObjectForKey(px::Array{String("pay/session")}, "session_uri");
    QXWalletMemoryCache::defaultCache()->setObjectForKey(String("id 1/2"), "session_id");
    auto r = TestRequest::create(url("/pay/session"), kTulvanWalletMethodPOST, px::Dictionary{{"a", "1"}});
    r->setAddDefaultParams(false);
    r->sendHttpSecretRequest();
    sandbox::Request got = lastRecorded();
    EXPECT_EQ(names(got.form), (std::vector<std::string>{"a", "session_id"}));
    // Escaped by the SDK, then once more by the form encoding.
    EXPECT_EQ(got.form["session_id"].string(), "id%201%2F2");
}

TEST_F(TulvanWalletRequestTest, GetWithAReadyTextPutsTheCommonParametersAfterItInOrder) {
    recordingRoute("GET", "/pay/get");
    auto r = TestRequest::create(url("/pay/get"), 1, px::Dictionary{{"ignored", "1"}}, "?order_no=A1&sp_no=S%201");
    r->sendHttpSecretRequest();
    ASSERT_EQ(r->resultCode(), 0);
    sandbox::Request got = lastRecorded();
    EXPECT_EQ(names(got.query), (std::vector<std::string>{"order_no", "sp_no", "ua", "atbc", "key", "wcp", "imei"}));
    EXPECT_EQ(got.queryValue("sp_no"), "S 1");  // the ready text is sent as given
    EXPECT_TRUE(routes_->check(got).valid) << String::componentsJoinedByString(routes_->check(got).problems, "; ");

    // Once a stored session path is part of the URL, the session id follows, escaped once.
    QXWalletMemoryCache::defaultCache()->setObjectForKey(px::Array{String("pay/get")}, "session_uri");
    QXWalletMemoryCache::defaultCache()->setObjectForKey(String("sid&1"), "session_id");
    r->sendHttpSecretRequest();
    got = lastRecorded();
    EXPECT_EQ(names(got.query).back(), "session_id");
    EXPECT_EQ(got.queryValue("session_id"), "sid&1");
}

TEST_F(TulvanWalletRequestTest, GetFromParametersJoinsWithTheRightSeparatorAndEscapesTheValues) {
    recordingRoute("GET", "/pay/params");
    for (const char* path : {"/pay/params", "/pay/params?fixed=1"}) {
        SCOPED_TRACE(path);
        auto r = TestRequest::create(url(path), 1, px::Dictionary{{"name", "a b&c=d"}, {"n", 7}});
        r->sendHttpSecretRequest();
        ASSERT_EQ(r->resultCode(), 0);
        sandbox::Request got = lastRecorded();
        std::vector<std::string> expected{"name", "n", "ua", "atbc", "key", "wcp", "imei"};
        if (String(path).containsString("?")) expected.insert(expected.begin(), "fixed");
        EXPECT_EQ(names(got.query), expected);
        EXPECT_EQ(got.queryValue("name"), "a b&c=d");
        EXPECT_EQ(got.queryValue("n"), "7");
        EXPECT_TRUE(routes_->check(got).valid) << String::componentsJoinedByString(routes_->check(got).problems, "; ");
    }
}

TEST_F(TulvanWalletRequestTest, UserAgentHeaderIsEscapedForGetAndPlainForPost) {
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey("sand box", "QXWalletSDKChannelID");
    const String ua = QXWalletUserInfoManager::shareUserInfoManager()->getQxWalletUA();
    ASSERT_TRUE(ua.containsString("-IOS-sand box_")) << ua;
    recordingRoute("*", "/ua");
    auto sentUA = [](const TulvanWalletRequestRef& r) {
        for (const auto& [name, value] : r->request()->requestHeaders())
            if (name == "User-Agent") return value;
        return String();
    };
    auto get = TestRequest::create(url("/ua"), 1);
    get->sendHttpSecretRequest();
    EXPECT_EQ(sentUA(get), TulvanWalletRequest::encodeURL(ua));
    EXPECT_TRUE(sentUA(get).containsString("sand%20box"));
    EXPECT_TRUE(routes_->check(lastRecorded()).valid);
    auto post = TestRequest::create(url("/ua"));
    post->sendHttpSecretRequest();
    EXPECT_EQ(sentUA(post), ua);
    EXPECT_EQ(lastRecorded().header("User-Agent"), ua);

    post->setSetUserAgentString(false);
    post->sendHttpSecretRequest();
    EXPECT_TRUE(sentUA(post).isNil());
}

TEST_F(TulvanWalletRequestTest, ResultCodesFromTheAnswer) {
    struct Case {
        const char* body;
        int status;
        int32_t resultCode;
        int64_t ret;
    };
    const std::vector<Case> cases = {
        {R"({"ret":"0","msg":"ok"})", 200, 0, 0},
        {R"({"ret":"38601","msg":"folded"})", 200, 88888, 38601},
        {R"({"ret":"38509"})", 200, 88888, 38509},
        {R"({"ret":"80306"})", 200, -1, 80306},
        {R"({"ret":"-5"})", 200, -1, -5},
        {R"({"ret":"5003"})", 200, 5003, 5003},
        {R"({"ret":"100040"})", 200, 100040, 100040},
        {R"({"result":"5003"})", 200, 5003, 5003},
        {R"({"ret":"","result":"65303"})", 200, 65303, 65303},
        {R"({"ret":0})", 200, -1, -1},  // the code is a text
        {R"({"msg":"no code"})", 200, -1, -1},
        {R"(not json)", 200, -1, -1},
        {"", 200, -1, -1},
        {R"({"ret":"0"})", 500, 2, -1},
        {R"({"ret":"0"})", 404, 2, -1},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + std::string(" / ") + std::to_string(c.status));
        const std::string path = "/code" + std::to_string(i++);
        recordingRoute("POST", path.c_str(), c.body, c.status);
        auto r = TestRequest::create(url(path.c_str()));
        r->sendHttpSecretRequest();
        EXPECT_EQ(r->resultCode(), c.resultCode);
        EXPECT_EQ(r->ret(), c.ret);
    }
    EXPECT_EQ(TulvanWalletRequest::localCodeForServerCode(38513), 88888);
    EXPECT_EQ(TulvanWalletRequest::localCodeForServerCode(38510), 88888);
}

TEST_F(TulvanWalletRequestTest, MessagesAndANewSendForgetsTheLastAnswer) {
    recordingRoute("POST", "/msg", R"({"ret":"5003","msg":"余额不足"})");
    recordingRoute("POST", "/nomsg", R"({"ret":"5003"})");
    auto r = TestRequest::create(url("/msg"));
    r->sendHttpSecretRequest();
    EXPECT_EQ(r->retMsg(), "余额不足");
    EXPECT_EQ(r->resultDictionary()["ret"].string(), "5003");

    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::NotReachable);
    r->sendHttpSecretRequest();
    EXPECT_EQ(r->resultCode(), 1);
    EXPECT_TRUE(r->resultDictionary().isNil());
    EXPECT_EQ(r->ret(), -1);
    EXPECT_EQ(r->retMsg(), "网络不给力，请稍后重试");
    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::ReachableViaWiFi);

    auto n = TestRequest::create(url("/nomsg"));
    n->sendHttpSecretRequest();
    EXPECT_TRUE(n->retMsg().isNil());

    // A failed exchange leaves no earlier answer behind either.
    n->sendHttpSecretRequest();
    ASSERT_FALSE(n->resultDictionary().isNil());
    server_->stop();
    n->sendHttpSecretRequest();
    EXPECT_EQ(n->resultCode(), 2);
    EXPECT_TRUE(n->resultDictionary().isNil());
}

TEST_F(TulvanWalletRequestTest, SessionCookieFollowsTheLoginTokenOnTheConfiguredHost) {
    recordingRoute("*", "/cookie");
    auto storage = px::storage::CookieStorage::sharedHTTPCookieStorage();

    auto r = TestRequest::create(url("/cookie"));
    r->sendHttpSecretRequest();
    EXPECT_EQ(lastRecorded().cookies["QXUSS"].string(), kAliceToken);
    auto cookies = r->request()->requestCookies();
    ASSERT_EQ(cookies.size(), 1u);
    EXPECT_EQ(cookies[0]->domain(), "127.0.0.1");  // the host of the configured URL, scheme and port dropped
    EXPECT_EQ(cookies[0]->path(), "/");
    EXPECT_TRUE(storage->cookies().empty());  // the request's own cookie is not stored

    // Without a token no cookie of its own; the cookie text names no token.
    login_->setToken(String::empty());
    r->sendHttpSecretRequest();
    EXPECT_TRUE(lastRecorded().cookies["QXUSS"].isNil());
    EXPECT_EQ(routes_->check(lastRecorded()).cookieText, "QXUSS=");

    // A stored QXUSS cookie for the URL is brought up to date in the storage instead.
    storage->setCookie(px::storage::Cookie::cookieWithProperties(
        px::Dictionary{{"Name", "QXUSS"}, {"Value", "old"}, {"Domain", "127.0.0.1"}, {"Path", "/cookie"}}));
    login_->setToken(kAliceToken);
    r->sendHttpSecretRequest();
    EXPECT_TRUE(r->request()->requestCookies().empty());
    std::vector<String> values;
    for (const auto& c : storage->cookies())
        if (c->name() == "QXUSS") values.push_back(c->value() + "@" + c->domain() + c->path());
    EXPECT_EQ(values, (std::vector<String>{String(kAliceToken) + "@127.0.0.1/"}));
    EXPECT_EQ(lastRecorded().cookies["QXUSS"].string(), kAliceToken);
}

TEST_F(TulvanWalletRequestTest, CashDeskSessionIsKeptFromSecureAnswersOnly) {
    auto cache = QXWalletMemoryCache::defaultCache();
    recordingRoute("POST", "/session/open",
                   R"({"ret":"0","cashdesk":{"session_id":"S-1","session_uri":["session/"],"delete_flag":"0"}})");
    recordingRoute("POST", "/session/close", R"({"ret":"0","cashdesk":{"session_id":"S-2","delete_flag":"1"}})");

    auto open = TestRequest::create(url("/session/open"));
    open->setProtocolType(0);  // a plain send keeps nothing
    open->sendHttpRequest();
    EXPECT_TRUE(cache->objectForKey("session_id").isNil());

    open->sendHttpSecretRequest();
    EXPECT_EQ(cache->objectForKey("session_id").string(), "S-1");
    EXPECT_TRUE(open->isSessionUriContainsCurrentUri());
    EXPECT_EQ(open->sessionID(), "S-1");

    auto close = TestRequest::create(url("/session/close"));
    close->sendHttpSecretRequest();
    EXPECT_EQ(lastRecorded().form["session_id"].string(), "S-1");
    EXPECT_TRUE(cache->objectForKey("session_id").isNil());
    EXPECT_TRUE(cache->objectForKey("session_uri").isNil());
    EXPECT_EQ(close->sessionID(), "");
    EXPECT_FALSE(close->isSessionUriContainsCurrentUri());
}

TEST_F(TulvanWalletRequestTest, CertificatesAreAlwaysValidated) {
    for (auto cert : {sandbox::Certificate::Expired, sandbox::Certificate::SelfSigned}) {
        sandbox::Options options;
        options.certificate = cert;
        sandbox::LoopbackServer bad(options);
        bad.server().route("*", "/x", [](const sandbox::Request&) { return sandbox::Reply::envelope(0, "ok"); });
        auto r = TestRequest::create(bad.url("/x"));
        r->sendHttpSecretRequest();
        EXPECT_EQ(r->resultCode(), 2);
        EXPECT_EQ(bad.server().requestCount(), 0);
        r->sendHttpRequest();
        EXPECT_EQ(r->resultCode(), 2);
    }
}

TEST_F(TulvanWalletRequestTest, TimeOutAndMissingURLFailWithHttpCode) {
    // The wallet request's limit (whole seconds) is the HTTP request's. A caller that prepares
    // the request can shorten the HTTP request's own limit, as here against a server that
    // answers only after 20 s: the time-out code shows the short limit held.
    auto r = TestRequest::create(url("/slow?delay=20"));
    r->setTimeoutSeconds(1);
    r->captureSessionValues();
    ASSERT_TRUE(r->request());
    EXPECT_EQ(r->request()->timeOutSeconds(), 1);
    r->request()->setTimeOutSeconds(0.2);
    r->sendHttpSecretRequest();
    EXPECT_EQ(r->resultCode(), 2);
    ASSERT_TRUE(r->request()->error());
    EXPECT_EQ(r->request()->error()->code(), -1001);

    auto none = TestRequest::create(String());
    none->sendHttpSecretRequest();
    EXPECT_EQ(none->resultCode(), 2);
    EXPECT_EQ(TestRequest::create(url("/x"))->timeoutSeconds(), 30);
}

TEST_F(TulvanWalletRequestTest, EncodingHelpers) {
    EXPECT_EQ(TulvanWalletRequest::encodeURL(":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`"),
              "%3A%2F%3F%23%5B%5D%40%21%24%20%26%27%28%29%2A%2B%2C%3B%3D%22%3C%3E%25%7B%7D%7C%5C%5E%7E%60");
    EXPECT_EQ(TulvanWalletRequest::encodeURL("aZ09-_.支"), "aZ09-_.%E6%94%AF");
    EXPECT_EQ(TulvanWalletRequest::encodeURL("%41"), "%2541");
    EXPECT_EQ(TulvanWalletRequest::encodeURL(String()), "");
    EXPECT_EQ(TulvanWalletRequest::base64forData(px::Data::fromString("\xfb\xff")), "+/8=");
    EXPECT_EQ(TulvanWalletRequest::base64forData(px::Data::empty()), "");
    auto r = TestRequest::create(url("/x"));
    EXPECT_TRUE(r->DicTOjsonString(px::Dictionary{{"a", "1"}}).containsString("\n"));
    EXPECT_TRUE(r->DicTOjsonString(px::Value(px::Data::fromString("x"))).isNil());
}

}  // namespace
