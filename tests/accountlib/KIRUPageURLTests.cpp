// The account web page URLs the library builds from its options.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "accountlib/Manager/KIRUMainManager.h"

namespace qxw {
namespace {

class KIRUPageURLTest : public testsupport::AccountServerTest {
protected:
    std::shared_ptr<KIRUMainManager> m() { return KIRUMainManager::sharedManager(); }
    static px::String text(const px::URLRef& u) { return u ? u->absoluteString() : px::String(); }
};

TEST_F(KIRUPageURLTest, LoginPagesWithTheDefaults) {
    m()->setTpl("qxwalletsdk");
    const px::String base =
        "https://mobile-login.acct.sandbox.test/passport/login?clientfrom=native&client=ios"
        "&tpl=qxwalletsdk&regLink=1&login_share_strategy=silent&adapter=2";
    // No password manager on the device: no one-password item.
    EXPECT_EQ(text(m()->mainLoginUrl()), base + "&loginInitType=0&regtype=1#login");
    EXPECT_EQ(text(m()->smsLoginUrl()), base + "&loginInitType=1#sms_login");
    // Another login type: no tail and no anchor; extra values are encoded.
    EXPECT_EQ(text(m()->loginURLWithLoginTypeExtraParams(2, px::Dictionary{{"from", "a b"}})), base + "&from=a+b");
    // The shared-account page always hides the web navigation bar.
    EXPECT_EQ(text(m()->enhancedShareLoginURL()),
              "https://mobile-login.acct.sandbox.test/passport/login?clientfrom=native&client=ios&tpl=qxwalletsdk"
              "&regLink=1&login_share_strategy=silent&adapter=1&loginInitType=3&regtype=1#login");
    m()->setQuickUserLogin(true);
    EXPECT_TRUE(text(m()->smsLoginUrl()).hasSuffix("&loginInitType=1#sms_login"));
}

TEST_F(KIRUPageURLTest, BindingAndWidgetPages) {
    m()->setTpl("qxwalletsdk");
    m()->setHandleBindMobileConflict(true);
    EXPECT_TRUE(text(m()->bindMobileUrl()).hasSuffix("&adapter=2&skip=1&bindToSmsLogin=1"));
    EXPECT_TRUE(text(m()->bindEmailUrl()).hasSuffix("&adapter=2&skip=1"));
    EXPECT_EQ(text(m()->getAuthWidgetUrlWithTokenReturnURL("t&1", "https://r.test/x?a=1")),
              "https://mobile-login.acct.sandbox.test/passport/authwidget?token=t%261&adapter=3"
              "&u=https%3A%2F%2Fr.test%2Fx%3Fa%3D1");
    m()->setSkinUrl("https://s.test/skin.css");
    EXPECT_TRUE(
        text(m()->getAuthWidgetUrlWithTokenReturnURL("t", "r")).hasSuffix("&skin=https%3A%2F%2Fs.test%2Fskin.css"));
    EXPECT_EQ(m()->forgetPwdUrl(),
              "https://mobile-login.acct.sandbox.test/passport/getpass?clientfrom=native&client=ios"
              "&banner=1&adapter=3&skin=https%3A%2F%2Fs.test%2Fskin.css");
    const px::String oauth = m()->qqLoginUrl();
    EXPECT_NE(oauth
                  .rangeOfString("&type=15&tpl=qxwalletsdk&u=https%3A%2F%2Fwww.acct.sandbox.test%2F&act=bind_mobile"
                                 "&adapter=3&client=ios&is_force_login=1")
                  .location,
              px::NotFound);
    EXPECT_EQ(m()->weixinLoginURLString(), "https://passport.acct.sandbox.test/falcora/account/afterauth");
}

}  // namespace
}  // namespace qxw
