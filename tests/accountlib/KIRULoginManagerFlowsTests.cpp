// The native manager's captcha, registration and upward-SMS flows against the sandbox's account
// server (its captcha images, registrations and carrier).
#include <algorithm>
#include <regex>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <px/device/TextMessageCarrier.h>
#include <px/ui/Bitmap.h>
#include <px/ui/Image.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/NativeLogin/KIRULoginManager.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Share/KIRULoginShareService.h"

namespace qxw {
namespace {

struct RecordingDelegate : KIRULoginManagerDelegate {
    KIRULoginModelRef succeeded;
    std::vector<px::ErrorRef> failures;
    std::vector<px::ui::ImageRef> captchas;
    void kiruLoginManagerDidLoginSucceed(const KIRULoginModelRef& m) override { succeeded = m; }
    void kiruLoginManagerDidLoginFailed(const px::ErrorRef& e) override { failures.push_back(e); }
    void kiruLoginManagerNeedCaptchaForLogin(const px::ui::ImageRef& image) override { captchas.push_back(image); }
    void kiruLoginManagerNeedAdditionalActionForLogin(const px::String&) override {}
    void kiruLoginManagerNeedConfirmAccountTypeForLogin() override {}
};

class KIRULoginManagerFlowsTest : public testsupport::AccountLoginTest {
protected:
    struct Outcome {
        bool done = false;
        px::Value value;
        px::ErrorRef error;
    };
    static KIRULoginManager::Success successOf(Outcome& o) {
        return [&o](const px::Value& v) {
            o.value = v;
            o.done = true;
        };
    }
    static KIRULoginManager::Failure failureOf(Outcome& o) {
        return [&o](const px::ErrorRef& e) {
            o.error = e;
            o.done = true;
        };
    }
    static KIRULoginManager::CaptchaCompletion imageOf(Outcome& o) {
        return [&o](const px::Value& image) {
            o.value = image;
            o.done = true;
        };
    }
    std::shared_ptr<KIRULoginManager> manager() { return KIRULoginManager::sharedManager(); }
    // The text of the captcha the manager holds: the last four characters of its string.
    px::String captchaText() {
        const px::String s = manager()->captchaStr();
        return s.length() >= 4 ? s.substringFromIndex(s.length() - 4) : px::String();
    }
    static void expectError(const px::ErrorRef& e, const char* domain, long code) {
        ASSERT_TRUE(e) << domain;
        EXPECT_EQ(e->domain(), domain);
        EXPECT_EQ(e->code(), code);
    }
    // A captcha image as the sandbox draws it: 120×40 with ink pixels on a light ground.
    static void expectCaptchaImage(const px::Value& value) {
        auto image = value.as<px::ui::Image>();
        ASSERT_TRUE(image);
        auto bitmap = image->CGImage();
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->width(), 120);
        EXPECT_EQ(bitmap->height(), 40);
        int ink = 0, ground = 0;
        for (int y = 0; y < bitmap->height(); ++y)
            for (int x = 0; x < bitmap->width(); ++x) {
                if (bitmap->pixel(x, y) == px::ui::RGBA8{0x1E, 0x28, 0x8C, 0xFF}) ++ink;
                if (bitmap->pixel(x, y) == px::ui::RGBA8{0xF0, 0xF0, 0xF0, 0xFF}) ++ground;
            }
        EXPECT_GT(ink, 4 * 36);  // at least a few 6×6 dots per character
        // Most of it is the light ground (a noise line may cross any row, the corners too).
        EXPECT_GT(ground, bitmap->width() * bitmap->height() / 2);
    }
    bool logHas(const px::String& line) {
        const auto log = nativeRoutes().log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    static const sandbox::AccountLoginRoutes::Account& carol() { return sandbox::AccountLoginRoutes::accounts()[2]; }
};

TEST_F(KIRULoginManagerFlowsTest, APasswordLoginThatNeedsACaptchaShowsItsImageAndPassesWithIt) {
    auto delegate = std::make_shared<RecordingDelegate>();
    manager()->setLoginDelegate(delegate);

    // No captcha yet: the refusal, then the image of the captcha it asked for.
    manager()->loginWithUsernamePasswordCaptcha(carol().uname, carol().password, "");
    ASSERT_TRUE(runUntil([&] { return !delegate->captchas.empty(); }, 60));
    ASSERT_EQ(delegate->failures.size(), 1u);
    expectError(delegate->failures[0], "请输入验证码", 257);
    expectCaptchaImage(px::Value(std::static_pointer_cast<px::Object>(delegate->captchas[0])));
    const px::String first = manager()->captchaStr();
    EXPECT_TRUE(logHas("GET passport.acct.sandbox.test /cgi-bin/genimage"));

    // A wrong password with the right captcha: the server's message with errno 4 and a new captcha.
    manager()->loginWithUsernamePasswordCaptcha(carol().uname, "not-her-password", captchaText());
    ASSERT_TRUE(runUntil([&] { return delegate->captchas.size() == 2; }, 60));
    ASSERT_EQ(delegate->failures.size(), 2u);
    expectError(delegate->failures[1], "帐号或密码错误", 4);
    EXPECT_NE(manager()->captchaStr(), first);
    EXPECT_TRUE(manager()->password().isNil());

    manager()->loginWithUsernamePasswordCaptcha(carol().uname, carol().password, captchaText());
    ASSERT_TRUE(runUntil([&] { return delegate->succeeded != nullptr; }, 60));
    EXPECT_EQ(delegate->succeeded->uid(), carol().uid);
    const px::Dictionary form = loginRoutes().lastForm("/v2/kiru/login");
    EXPECT_EQ(form["vcodestr"].string(), manager()->captchaStr());
    EXPECT_EQ(form["verifycode"].string(), captchaText());
    EXPECT_EQ(delegate->failures.size(), 2u);
}

TEST_F(KIRULoginManagerFlowsTest, CaptchaFetchesGiveUpAfterFourAttempts) {
    // Without a captcha string nothing is fetched.
    Outcome none;
    manager()->setCaptchaStr("");
    manager()->getCaptchaForQuickUser(imageOf(none));
    EXPECT_TRUE(none.done);
    EXPECT_TRUE(none.value.isNil());

    // A string the server never gave: four 404 answers, then no image.
    Outcome unknown;
    manager()->setCaptchaStr("VC0000000000FF");
    manager()->getCaptchaForSMSLogin(imageOf(unknown));
    ASSERT_TRUE(runUntil([&] { return unknown.done; }, 60));
    EXPECT_TRUE(unknown.value.isNil());
    EXPECT_EQ(nativeRoutes().requestCount("/cgi-bin/genimage"), 4);
    EXPECT_EQ(manager()->retriedTimes(), 0u);

    // Three lost connections are tried again; the fourth answer is the image.
    Outcome recovered;
    manager()->setCaptchaStr(sandbox::AccountNativeRoutes::issueCaptcha());
    nativeRoutes().dropConnections(3);
    manager()->getCaptchaForQuickUser(imageOf(recovered));
    ASSERT_TRUE(runUntil([&] { return recovered.done; }, 60));
    expectCaptchaImage(recovered.value);
    EXPECT_EQ(nativeRoutes().requestCount("/cgi-bin/genimage"), 8);
}

TEST_F(KIRULoginManagerFlowsTest, ADynamicPasswordRequestThatNeedsACaptchaFailsWithItsImage) {
    Outcome asked;
    manager()->getDpassWithMobileCaptchaSuccessFailure(carol().phone, "", successOf(asked),
                                                       [&asked](const px::Value& image, const px::ErrorRef& e) {
                                                           asked.value = image;
                                                           asked.error = e;
                                                           asked.done = true;
                                                       });
    ASSERT_TRUE(runUntil([&] { return asked.done; }, 60));
    expectError(asked.error, "请输入验证码", 5);
    expectCaptchaImage(asked.value);
    EXPECT_EQ(manager()->captchaSign(), sandbox::AccountNativeRoutes::captchaSign(manager()->captchaStr()));

    Outcome sent;
    manager()->getDpassWithMobileCaptchaSuccessFailure(carol().phone, captchaText(), successOf(sent),
                                                       [&sent](const px::Value&, const px::ErrorRef& e) {
                                                           sent.error = e;
                                                           sent.done = true;
                                                       });
    ASSERT_TRUE(runUntil([&] { return sent.done; }, 60));
    ASSERT_FALSE(sent.error) << sent.error->domain().utf8();
    EXPECT_EQ(sent.value["errMsg"].string(), "动态密码发送成功");
    const px::Dictionary form = loginRoutes().lastForm("/v2/kiru/getdpass");
    EXPECT_EQ(form["verifycode"].string(), captchaText());
    EXPECT_EQ(form["vcodestr"].string(), manager()->captchaStr());
    EXPECT_EQ(form["vcodesign"].string(), manager()->captchaSign());
}

TEST_F(KIRULoginManagerFlowsTest, RegistrationByPhoneWithTheActivationCode) {
    struct Refusal {
        const char* mobile;
        const char* password;
        const char* code;
        const char* domain;
    } refusals[] = {
        {"", "pw-2026", "000731", "请输入手机号"},
        {"13700137000", "", "000731", "请输入密码"},
        {"13700137000", "pw-2026", "", "请输入激活码"},
    };
    for (const auto& r : refusals) {
        Outcome o;
        manager()->registerWithMobilePasswordVerifyCodeSuccessFailure(r.mobile, r.password, r.code, successOf(o),
                                                                      failureOf(o));
        ASSERT_TRUE(o.done) << r.domain;  // at once, nothing sent
        expectError(o.error, r.domain, -701);
        EXPECT_TRUE(manager()->password().isNil());
    }
    Outcome noPhone;
    manager()->getVerifyCodeForRegisterWithMobileSuccessFailure("", successOf(noPhone), failureOf(noPhone));
    expectError(noPhone.error, "请输入手机号", -701);
    EXPECT_EQ(nativeRoutes().requestCount("/v2/kiru/applyregcode"), 0);
    EXPECT_EQ(nativeRoutes().requestCount("/v2/kiru/phoneregverify"), 0);

    Outcome taken;
    manager()->getVerifyCodeForRegisterWithMobileSuccessFailure(alice().phone, successOf(taken), failureOf(taken));
    ASSERT_TRUE(runUntil([&] { return taken.done; }, 60));
    expectError(taken.error, "该手机号已注册", 400202);

    Outcome code;
    manager()->getVerifyCodeForRegisterWithMobileSuccessFailure("13700137000", successOf(code), failureOf(code));
    ASSERT_TRUE(runUntil([&] { return code.done; }, 60));
    ASSERT_FALSE(code.error) << code.error->domain().utf8();
    EXPECT_EQ(code.value["errCode"].string(), "0");
    EXPECT_EQ(code.value["errMsg"].string(), "激活码发送成功");
    EXPECT_TRUE(logHas("activation code 000731 sent to 13700137000"));

    Outcome wrong;
    manager()->registerWithMobilePasswordVerifyCodeSuccessFailure("13700137000", "pw-2026", "123456", successOf(wrong),
                                                                  failureOf(wrong));
    ASSERT_TRUE(runUntil([&] { return wrong.done; }, 60));
    expectError(wrong.error, "激活码错误", 400203);
    EXPECT_TRUE(manager()->password().isNil());

    Outcome ok;
    manager()->registerWithMobilePasswordVerifyCodeSuccessFailure("13700137000", "pw-2026", "000731", successOf(ok),
                                                                  failureOf(ok));
    ASSERT_TRUE(runUntil([&] { return ok.done; }, 60));
    ASSERT_FALSE(ok.error) << ok.error->domain().utf8();
    auto model = ok.value.as<KIRULoginModel>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->uid(), "2060001");
    EXPECT_EQ(model->displayname(), "137****7000");
    EXPECT_EQ(nativeRoutes().lastUserInfo("/v2/kiru/phoneregverify")["passwd"].string(), "pw-2026");
    EXPECT_EQ(nativeRoutes().lastForm("/v2/kiru/phoneregverify")["smscode"].string(), "000731");
    EXPECT_EQ(KIRUMainManager::sharedManager()->currentLoginModel()->uid(), "2060001");
    EXPECT_TRUE(manager()->password().isNil());  // used by the login record, then dropped

    // Without a password when the host allows it.
    manager()->setEnableNoPwdRegister(true);
    Outcome nopw;
    manager()->getVerifyCodeForRegisterWithMobileSuccessFailure("13700137001", successOf(nopw), failureOf(nopw));
    ASSERT_TRUE(runUntil([&] { return nopw.done; }, 60));
    nopw = {};
    manager()->registerWithMobilePasswordVerifyCodeSuccessFailure("13700137001", "", "100731", successOf(nopw),
                                                                  failureOf(nopw));
    ASSERT_TRUE(runUntil([&] { return nopw.done; }, 60));
    ASSERT_FALSE(nopw.error) << nopw.error->domain().utf8();
    EXPECT_EQ(nativeRoutes().lastForm("/v2/kiru/phoneregverify")["nopsw"].string(), "1");
    EXPECT_FALSE(nativeRoutes().lastUserInfo("/v2/kiru/phoneregverify").dictionary().contains("passwd"));
}

TEST_F(KIRULoginManagerFlowsTest, QuickRegistrationAsksForACaptchaAndSuggestsFreeNames) {
    for (const auto& [name, password, domain] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"", "pw", "请输入用户名"}, {"newbie_2026", "", "请输入密码"}}) {
        Outcome o;
        manager()->quickRegisterWithUsernamePasswordCaptchaNeedCaptchaSuccessFailure(name, password, "", nullptr,
                                                                                     successOf(o), failureOf(o));
        expectError(o.error, domain, -701);
    }
    // One attempt; when the server asks for a captcha, until its image is there too.
    auto attempt = [&](const char* name, const px::String& captcha, Outcome& image, Outcome& result) {
        manager()->quickRegisterWithUsernamePasswordCaptchaNeedCaptchaSuccessFailure(
            name, "newbie-pass", captcha, imageOf(image), successOf(result), failureOf(result));
        return runUntil(
            [&] {
                const bool asked = result.error && (result.error->code() == 257 || result.error->code() == 258);
                return result.done && (!asked || image.done);
            },
            60);
    };

    Outcome image1, first;
    ASSERT_TRUE(attempt("newbie_2026", "", image1, first));
    expectError(first.error, "请输入验证码", 257);
    expectCaptchaImage(image1.value);

    Outcome image2, wrongText;
    ASSERT_TRUE(attempt("newbie_2026", "ZZZZ", image2, wrongText));
    expectError(wrongText.error, "验证码错误", 258);

    Outcome unused, ok;
    ASSERT_TRUE(attempt("newbie_2026", captchaText(), unused, ok));
    ASSERT_FALSE(ok.error) << ok.error->domain().utf8();
    ASSERT_TRUE(ok.value.as<KIRULoginModel>());
    EXPECT_EQ(ok.value.as<KIRULoginModel>()->uid(), "2080001");
    EXPECT_EQ(nativeRoutes().lastUserInfo("/v2/kiru/reg/quick")["loginpass"].string(), "newbie-pass");
    EXPECT_FALSE(unused.done);

    // A taken name: the server's message, and the free names it suggests as the recovery
    // suggestion.
    Outcome image3, ask;
    ASSERT_TRUE(attempt("alice_sbx", "", image3, ask));
    Outcome unused2, taken;
    ASSERT_TRUE(attempt("alice_sbx", captchaText(), unused2, taken));
    expectError(taken.error, "用户名已被占用", 400301);
    const px::Value names = taken.error->userInfo()[kKIRURecoverySuggestionErrorKey];
    ASSERT_TRUE(names.isArray());
    ASSERT_EQ(names.count(), 2u);
    EXPECT_EQ(names[0].string(), "alice_sbx_2027");
    EXPECT_EQ(names[1].string(), "alice_sbx88");
    EXPECT_TRUE(manager()->password().isNil());
}

TEST_F(KIRULoginManagerFlowsTest, UpwardSMSPollingEndsWithTheAccountTheSMSRegistered) {
    const px::String text = manager()->getUpwardSMSContentForRegister();
    EXPECT_TRUE(std::regex_match(text.utf8(), std::regex("[0-9A-F]{32}-[0-9]+(\\.[0-9]+)?,发送即可注册")))
        << text.utf8();

    Outcome early;
    manager()->registerBySendSMSSuccessFailure(text, successOf(early), failureOf(early));
    ASSERT_TRUE(runUntil([&] { return early.done; }, 60));
    expectError(early.error, "短信尚未收到", 7);

    Outcome polled;
    manager()->registerBySendSMSTimeoutSuccessFailure(text, 30, successOf(polled), failureOf(polled));
    // The user sends the SMS while the manager polls.
    ASSERT_TRUE(runUntil([&] { return nativeRoutes().requestCount("/v2/kiru/smsgetlogin") >= 3; }, 60));
    server().installCarrierSink();
    ASSERT_TRUE(px::device::TextMessageCarrier::send({"1069000000001"}, text));
    ASSERT_TRUE(runUntil([&] { return polled.done; }, 60));
    ASSERT_FALSE(polled.error) << polled.error->domain().utf8();
    auto model = polled.value.as<KIRULoginModel>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->uid(), "2070001");
    EXPECT_EQ(KIRUMainManager::sharedManager()->currentLoginModel()->uid(), "2070001");
    EXPECT_EQ(nativeRoutes().lastForm("/v2/kiru/smsgetlogin")["sms"].string(), text);
}

TEST_F(KIRULoginManagerFlowsTest, UpwardSMSPollingEndsOnItsTimeOutOrAfterThreeOtherFailures) {
    struct Refusal {
        const char* sms;
        double timeout;
        const char* domain;
    } refusals[] = {{"", 30, "短信内容不能为空"}, {"x,发送即可注册", -1, "超时时间不能小于0"}};
    for (const auto& r : refusals) {
        Outcome o;
        manager()->registerBySendSMSTimeoutSuccessFailure(r.sms, r.timeout, successOf(o), failureOf(o));
        expectError(o.error, r.domain, -701);
    }
    EXPECT_EQ(nativeRoutes().requestCount("/v2/kiru/smsgetlogin"), 0);

    // A time-out of 0 ends at the first "not seen yet".
    Outcome timedOut;
    manager()->registerBySendSMSTimeoutSuccessFailure("x,发送即可注册", 0, successOf(timedOut), failureOf(timedOut));
    ASSERT_TRUE(runUntil([&] { return timedOut.done; }, 60));
    expectError(timedOut.error, "没有收到你的短信，请重试", 7);
    EXPECT_EQ(nativeRoutes().requestCount("/v2/kiru/smsgetlogin"), 1);

    // Answers without a message and lost connections: three in a row end the run with the last.
    Outcome broken;
    nativeRoutes().setNextSmsReply("<html>502</html>");
    nativeRoutes().dropConnections(2);
    manager()->registerBySendSMSTimeoutSuccessFailure("x,发送即可注册", 30, successOf(broken), failureOf(broken));
    ASSERT_TRUE(runUntil([&] { return broken.done; }, 60));
    expectError(broken.error, "网络异常，请检查网络后重试", -1005);
    EXPECT_EQ(nativeRoutes().requestCount("/v2/kiru/smsgetlogin"), 4);
    EXPECT_EQ(manager()->retriedTimes(), 0u);
}

TEST_F(KIRULoginManagerFlowsTest, LostConnectionsAreSentAgainThreeTimesThenReported) {
    struct Case {
        int drops;
        bool succeeds;
    } cases[] = {{3, true}, {4, false}};
    long sent = 0;
    for (const auto& c : cases) {
        nativeRoutes().dropConnections(c.drops);
        Outcome o;
        manager()->getVerifyCodeForRegisterWithMobileSuccessFailure("13700137000", successOf(o), failureOf(o));
        ASSERT_TRUE(runUntil([&] { return o.done; }, 60)) << c.drops;
        sent += 4;
        EXPECT_EQ(nativeRoutes().requestCount("/v2/kiru/applyregcode"), sent) << c.drops;
        if (c.succeeds) {
            EXPECT_FALSE(o.error) << c.drops;
            EXPECT_EQ(o.value["errCode"].string(), "0");
        } else {
            expectError(o.error, "网络异常，请检查网络后重试", -1005);
        }
        EXPECT_EQ(manager()->retriedTimes(), 0u);
    }
}

TEST_F(KIRULoginManagerFlowsTest, OnlyTheFlowThatStoredTheCredentialsSavesThem) {
    const auto& bob = sandbox::AccountLoginRoutes::accounts()[1];
    auto share = KIRULoginShareService::sharedInstance();
    // Credentials the flow did not store (here the host's) stay out of Alice's login record, and
    // stay where they are.
    manager()->setUsername(bob.uname);
    manager()->setPassword(bob.password);
    Outcome dpass;
    manager()->loginWithMobileDpassSuccessFailure(alice().phone, alice().dynamicPassword, successOf(dpass),
                                                  failureOf(dpass));
    ASSERT_TRUE(runUntil([&] { return dpass.done; }, 60));
    ASSERT_FALSE(dpass.error) << dpass.error->domain().utf8();
    EXPECT_NE(share->readLoginActionInfoByUid(alice().uid)["account"].string(), bob.uname);
    EXPECT_EQ(manager()->username(), bob.uname);

    // A refused registration drops only what it stored itself.
    Outcome refused;
    manager()->quickRegisterWithUsernamePasswordCaptchaNeedCaptchaSuccessFailure(
        "", "pw", "", nullptr, successOf(refused), failureOf(refused));
    EXPECT_EQ(manager()->username(), bob.uname);

    // The relogin that stores them saves them with its record, then drops them.
    Outcome relogin;
    manager()->reloginWithUsernamePasswordSuccessFailure(bob.uname, bob.password, successOf(relogin),
                                                         failureOf(relogin));
    ASSERT_TRUE(runUntil([&] { return relogin.done; }, 60));
    ASSERT_FALSE(relogin.error) << relogin.error->domain().utf8();
    const px::Value record = share->readLoginActionInfoByUid(bob.uid);
    ASSERT_TRUE(record.isDictionary());
    EXPECT_EQ(record["account"].string(), bob.uname);
    EXPECT_FALSE(record["password"].string().isEmpty());
    EXPECT_TRUE(manager()->password().isNil());
}

}  // namespace
}  // namespace qxw
