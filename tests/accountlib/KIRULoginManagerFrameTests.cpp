// The native login manager's request layer and outcome rules, against the sandbox's account
// server where a reply is involved.
#include <gtest/gtest.h>

#include <px/net/Errors.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/NativeLogin/KIRULoginManager.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"

namespace qxw {
namespace {

// A host's delegate: records what the manager reports.
struct RecordingDelegate : KIRULoginManagerDelegate {
    KIRULoginModelRef succeeded;
    px::ErrorRef failed;
    int captchas = 0, actions = 0, confirms = 0;
    void kiruLoginManagerDidLoginSucceed(const KIRULoginModelRef& m) override { succeeded = m; }
    void kiruLoginManagerDidLoginFailed(const px::ErrorRef& e) override { failed = e; }
    void kiruLoginManagerNeedCaptchaForLogin(const px::ui::ImageRef&) override { ++captchas; }
    void kiruLoginManagerNeedAdditionalActionForLogin(const px::String&) override { ++actions; }
    void kiruLoginManagerNeedConfirmAccountTypeForLogin() override { ++confirms; }
};

class KIRULoginManagerFrameTest : public testsupport::AccountLoginTest {
protected:
    std::shared_ptr<KIRULoginManager> manager() { return KIRULoginManager::sharedManager(); }
};

TEST_F(KIRULoginManagerFrameTest, SigningFormTextAndBaseParameters) {
    const px::Dictionary params{{"b", 2}, {"a", "x y"}};
    EXPECT_EQ(KIRULoginManager::genSig(params),
              px::String("a=x y&b=2&sign_key=") + sandbox::AccountLoginRoutes::kAppKey);
    auto post = manager()->requestWithMethodPathParameters("POST", "https://passport.example/login", params);
    EXPECT_EQ(post->valueForHTTPHeaderField("Content-Type"), "application/x-www-form-urlencoded");
    const px::String body = post->HTTPBody().utf8String();
    EXPECT_TRUE(body == "b=2&a=x+y" || body == "a=x+y&b=2") << body.utf8();
    EXPECT_EQ(post->timeoutInterval(), 15.0);

    auto get = manager()->requestWithMethodPathParameters("GET", "https://passport.example/img?v=1",
                                                          px::Dictionary{{"k", "1"}});
    EXPECT_EQ(get->URL()->absoluteString(), "https://passport.example/img?v=1&k=1");
    EXPECT_TRUE(get->HTTPBody().isNil() || get->HTTPBody().isEmpty());

    KIRUMainManager::sharedManager()->setAppid("");
    px::Dictionary base;
    KIRULoginManager::addBaseParamsWithInterface(base, "/v2/kiru/login");
    EXPECT_EQ(base["appid"].string(), "1");
    EXPECT_EQ(base["tpl"].string(), "qxwalletsdk");
    EXPECT_EQ(base["sdk_version"].string(), "3");
    EXPECT_EQ(base["supphttps"].string(), "1");
    EXPECT_FALSE(base["clientid"].string().isEmpty());
    EXPECT_TRUE(base["di"].isString());
}

TEST_F(KIRULoginManagerFrameTest, DecryptedTextIsCutAfterItsLastBrace) {
    struct Case {
        px::String in;
        px::String out;  // nil: nothing
    } cases[] = {
        {"{\"a\":{\"b\":1}}\x04\x04\x04\x04", "{\"a\":{\"b\":1}}"},
        {"{\"a\":1}    ", "{\"a\":1}"},
        {"}", px::String()},
        {"no brace", px::String()},
        {px::String(), px::String()},
    };
    for (const auto& c : cases) {
        const px::String got = KIRULoginManager::trim4JSON(c.in);
        EXPECT_EQ(got.isNil(), c.out.isNil()) << c.in.utf8();
        if (!c.out.isNil()) {
            EXPECT_EQ(got, c.out);
        }
    }
}

TEST_F(KIRULoginManagerFrameTest, ConnectionErrorsGetTheUserMessage) {
    EXPECT_FALSE(KIRULoginManager::handleConnectionError(nullptr));
    auto plain = KIRULoginManager::handleConnectionError(px::Error::create("NSURLErrorDomain", -1001));
    EXPECT_EQ(plain->domain(), "网络异常，请检查网络后重试");
    EXPECT_EQ(plain->code(), -1001);
    EXPECT_TRUE(plain->userInfo().isEmpty());

    auto cause = px::Error::create("kCFErrorDomainCFNetwork", -1202,
                                   px::Dictionary{{px::net::kSSLErrorOriginalValueKey, -9814}});
    auto expired = KIRULoginManager::handleConnectionError(
        px::Error::create("NSURLErrorDomain", -1202, px::Dictionary{{px::kUnderlyingErrorKey, px::Value(cause)}}));
    EXPECT_EQ(expired->domain(), "设备时间错误，请设置正确的系统时间");
    EXPECT_EQ(expired->code(), -9814);
}

TEST_F(KIRULoginManagerFrameTest, RetryRuleAllowsFourSendsThenGivesUp) {
    auto m = manager();
    m->setUsername("alice_sbx");
    m->setPassword("alice-pass-2026");
    m->setAccountType(1);
    int reported = 0;
    px::ErrorRef last;
    auto failure = [&](const px::ErrorRef& e) {
        ++reported;
        last = e;
    };
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(m->handleLoginFailureError(failure, nullptr)) << i;
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(m->username(), "alice_sbx");
    EXPECT_TRUE(m->handleLoginFailureError(failure, nullptr));
    ASSERT_EQ(reported, 1);
    EXPECT_EQ(last->domain(), "服务器异常，请重试");
    EXPECT_EQ(last->code(), -704);
    EXPECT_EQ(m->retriedTimes(), 0u);
    EXPECT_EQ(m->accountType(), 0);
    // Giving up clears the credentials of the flow.
    EXPECT_TRUE(m->username().isNil());
    EXPECT_TRUE(m->password().isNil());

    // The delegate form reports the error it was given.
    auto delegate = std::make_shared<RecordingDelegate>();
    m->setLoginDelegate(delegate);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(m->handleLoginFailureForDelegateWithError(nullptr));
    EXPECT_TRUE(m->handleLoginFailureForDelegateWithError(px::Error::create("网络异常，请检查网络后重试", -1004)));
    ASSERT_TRUE(delegate->failed);
    EXPECT_EQ(delegate->failed->code(), -1004);
}

TEST_F(KIRULoginManagerFrameTest, SignedEncryptedLoginReachesTheDelegate) {
    // The sandbox refuses a bad signature (10001) and decrypts `userinfo` with the login
    // certificate's key; its encrypted answer is read back with the key we sent.
    bool certReady = false;
    KIRUMainManager::sharedManager()->loginService()->certFilterOnCompletion([&] { certReady = true; });
    ASSERT_TRUE(runUntil([&] { return certReady; }, 30));

    auto m = manager();
    auto delegate = std::make_shared<RecordingDelegate>();
    m->setLoginDelegate(delegate);
    const px::Value secret = KIRULoginManager::encryptedUserInfo(
        px::Dictionary{{"login_type", "3"}, {"username", alice().phone}, {"password", alice().dynamicPassword}});
    ASSERT_TRUE(secret.isDictionary());
    px::Dictionary params = secret.dictionary();
    params.setObjectForKey("1", "isdpass");
    KIRULoginManager::addBaseParamsWithInterface(params, "/v2/kiru/login");

    bool done = false;
    px::Value reply;
    px::ErrorRef error;
    m->postWithInterfaceParamsSuccessFailure(
        KIRUInterfaceFactory::factory()->reloginUrl(), params,
        [&](const px::Value& r) {
            reply = r;
            done = true;
        },
        [&](const px::ErrorRef& e) {
            error = e;
            done = true;
        });
    ASSERT_TRUE(runUntil([&] { return done; }, 60));
    ASSERT_FALSE(error) << error->code();
    ASSERT_TRUE(reply.isDictionary());
    EXPECT_EQ(reply["errno"].integerValue(), 0) << reply.description().utf8();
    const px::Dictionary form = loginRoutes().lastForm("/v2/kiru/login");
    EXPECT_FALSE(form.contains("client"));
    EXPECT_FALSE(form.contains("password"));
    EXPECT_EQ(loginRoutes().lastUserInfo("/v2/kiru/login")["password"].string(), alice().dynamicPassword);

    const px::Value info = KIRULoginManager::parseUserInfo(reply);
    ASSERT_TRUE(info.isDictionary());
    EXPECT_EQ(info["uid"].string(), alice().uid);
    EXPECT_TRUE(m->handleLoginSucceedInfoForDelegate(info));
    ASSERT_TRUE(delegate->succeeded);
    EXPECT_EQ(delegate->succeeded->uid(), alice().uid);
    EXPECT_EQ(delegate->succeeded->app(), "Test Host");
    ASSERT_TRUE(KIRUMainManager::sharedManager()->currentLoginModel());
    EXPECT_EQ(KIRUMainManager::sharedManager()->currentLoginModel()->uid(), alice().uid);

    // A login dictionary without an account is not a login.
    EXPECT_FALSE(m->handleLoginSucceedInfoForDelegate(px::Dictionary{{"qxuss", "x"}, {"displayname", "y"}}));
}

TEST_F(KIRULoginManagerFrameTest, PasswordLoginReportsToTheDelegate) {
    auto m = manager();
    auto delegate = std::make_shared<RecordingDelegate>();
    m->setLoginDelegate(delegate);
    m->loginWithUsernamePasswordCaptcha("", "x", "");
    ASSERT_TRUE(delegate->failed);
    EXPECT_EQ(delegate->failed->domain(), "请输入帐号");
    EXPECT_EQ(delegate->failed->code(), -701);

    delegate->failed = nullptr;
    m->loginWithUsernamePasswordCaptcha(alice().phone, "wrong", "");
    ASSERT_TRUE(runUntil([&] { return delegate->failed != nullptr; }, 60));
    EXPECT_EQ(delegate->failed->domain(), "帐号或密码错误");
    EXPECT_EQ(delegate->failed->code(), 4);
    EXPECT_FALSE(delegate->succeeded);

    m->loginWithUsernamePasswordCaptcha(alice().phone, alice().password, "");
    ASSERT_TRUE(runUntil([&] { return delegate->succeeded != nullptr; }, 60));
    EXPECT_EQ(delegate->succeeded->uid(), alice().uid);
    EXPECT_EQ(delegate->confirms, 0);
    EXPECT_EQ(delegate->actions, 0);
}

}  // namespace
}  // namespace qxw
