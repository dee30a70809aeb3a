// The native password and dynamic-password flows against the sandbox's account server.
#include <algorithm>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/NativeLogin/KIRULoginManager.h"

namespace qxw {
namespace {

class KIRULoginManagerDpassTest : public testsupport::AccountLoginTest {
protected:
    struct Outcome {
        bool done = false;
        px::Value value;
        px::ErrorRef error;
    };
    KIRULoginManager::Success successOf(Outcome& o) {
        return [&o](const px::Value& v) {
            o.value = v;
            o.done = true;
        };
    }
    KIRULoginManager::Failure failureOf(Outcome& o) {
        return [&o](const px::ErrorRef& e) {
            o.error = e;
            o.done = true;
        };
    }
    KIRULoginManager::CaptchaFailure captchaFailureOf(Outcome& o) {
        return [&o](const px::Value& image, const px::ErrorRef& e) {
            o.value = image;
            o.error = e;
            o.done = true;
        };
    }
    std::shared_ptr<KIRULoginManager> manager() { return KIRULoginManager::sharedManager(); }
};

TEST_F(KIRULoginManagerDpassTest, CodeRequestThenLoginStoresTheAccount) {
    Outcome code;
    manager()->getDpassWithMobileCaptchaSuccessFailure(alice().phone, "", successOf(code), captchaFailureOf(code));
    ASSERT_TRUE(runUntil([&] { return code.done; }, 30));
    ASSERT_FALSE(code.error) << code.error->domain().utf8();
    EXPECT_EQ(code.value["errCode"].string(), "0");
    EXPECT_EQ(code.value["errMsg"].string(), "动态密码发送成功");
    const auto log = loginRoutes().log();
    EXPECT_NE(std::find(log.begin(), log.end(), "dynamic password 246810 sent to 13800138000"), log.end());
    const px::Dictionary form = loginRoutes().lastForm("/v2/kiru/getdpass");
    EXPECT_EQ(form["svcd"].stringValue(), "1");
    EXPECT_EQ(form["sdk_version"].string(), "3");
    EXPECT_FALSE(form.contains("verifycode"));

    Outcome login;
    manager()->loginWithMobileDpassSuccessFailure(alice().phone, alice().dynamicPassword, successOf(login),
                                                  failureOf(login));
    ASSERT_TRUE(runUntil([&] { return login.done; }, 60));
    ASSERT_FALSE(login.error) << login.error->domain().utf8();
    auto model = login.value.as<KIRULoginModel>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->uid(), alice().uid);
    EXPECT_EQ(loginRoutes().lastForm("/v2/kiru/login")["isphone"].string(), "1");
    EXPECT_EQ(loginRoutes().lastUserInfo("/v2/kiru/login")["login_type"].string(), "3");
    ASSERT_TRUE(KIRUMainManager::sharedManager()->currentLoginModel());
    EXPECT_EQ(KIRUMainManager::sharedManager()->currentLoginModel()->uid(), alice().uid);
    EXPECT_EQ(manager()->retriedTimes(), 0u);
}

TEST_F(KIRULoginManagerDpassTest, RefusalsAndBrokenRepliesGetTheirErrors) {
    struct Case {
        const char* mobile;
        const char* dpass;
        const char* domain;
        long code;
    } refusals[] = {
        {"", "246810", "请输入手机号", -701},
        {"13800138000", "", "请输入动态密码", -701},
    };
    for (const auto& c : refusals) {
        Outcome o;
        manager()->loginWithMobileDpassSuccessFailure(c.mobile, c.dpass, successOf(o), failureOf(o));
        ASSERT_TRUE(o.done) << c.domain;  // refused at once, nothing sent
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->domain(), c.domain);
        EXPECT_EQ(o.error->code(), c.code);
    }
    Outcome noPhone;
    manager()->getDpassWithMobileCaptchaSuccessFailure("", "", successOf(noPhone), captchaFailureOf(noPhone));
    ASSERT_TRUE(noPhone.error);
    EXPECT_EQ(noPhone.error->code(), -701);
    EXPECT_EQ(loginRoutes().requestCount("/v2/kiru/login"), 0);

    // A cut-short JSON, a gateway error page and a wrong code: no login, the server error.
    for (auto fault : {sandbox::AccountLoginRoutes::Fault::Truncated, sandbox::AccountLoginRoutes::Fault::ServerError,
                       sandbox::AccountLoginRoutes::Fault::None}) {
        loginRoutes().setFault(fault);
        Outcome o;
        manager()->loginWithMobileDpassSuccessFailure(alice().phone, "000000", successOf(o), failureOf(o));
        ASSERT_TRUE(runUntil([&] { return o.done; }, 60));
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->domain(), "服务器异常，请重试");
        EXPECT_EQ(o.error->code(), -704);
    }
    EXPECT_FALSE(KIRUMainManager::sharedManager()->currentLoginModel());
}

TEST_F(KIRULoginManagerDpassTest, PasswordReloginAndItsRefusals) {
    for (const auto& [name, password, domain] : std::vector<std::tuple<px::String, px::String, px::String>>{
             {"", "x", "请输入帐号"}, {"alice_sbx", "", "请输入密码"}}) {
        Outcome o;
        manager()->reloginWithUsernamePasswordSuccessFailure(name, password, successOf(o), failureOf(o));
        ASSERT_TRUE(o.error) << domain.utf8();
        EXPECT_EQ(o.error->domain(), domain);
        EXPECT_EQ(o.error->code(), -701);
    }

    // A wrong password: the server's own message and errno; the credentials are gone.
    Outcome wrong;
    manager()->reloginWithUsernamePasswordSuccessFailure(alice().uname, "not-her-password", successOf(wrong),
                                                         failureOf(wrong));
    ASSERT_TRUE(runUntil([&] { return wrong.done; }, 60));
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->domain(), "帐号或密码错误");
    EXPECT_EQ(wrong.error->code(), 4);
    EXPECT_TRUE(manager()->password().isNil());
    EXPECT_FALSE(KIRUMainManager::sharedManager()->currentLoginModel());

    Outcome ok;
    manager()->reloginWithUsernamePasswordSuccessFailure(alice().uname, alice().password, successOf(ok), failureOf(ok));
    ASSERT_TRUE(runUntil([&] { return ok.done; }, 60));
    ASSERT_FALSE(ok.error) << ok.error->domain().utf8();
    ASSERT_TRUE(ok.value.as<KIRULoginModel>());
    EXPECT_EQ(ok.value.as<KIRULoginModel>()->uid(), alice().uid);
    const px::Dictionary form = loginRoutes().lastForm("/v2/kiru/login");
    EXPECT_EQ(form["loginmerge"].string(), "true");
    EXPECT_FALSE(form.contains("password"));
    EXPECT_EQ(loginRoutes().lastUserInfo("/v2/kiru/login")["password"].string(), alice().password);
    // The login record used the credentials and dropped them.
    EXPECT_TRUE(manager()->username().isNil());
    EXPECT_TRUE(manager()->password().isNil());
    EXPECT_EQ(KIRUMainManager::sharedManager()->currentLoginModel()->uid(), alice().uid);
}

}  // namespace
}  // namespace qxw
