// Web login through the account site's login page and the login proxy: a person types into the
// sandbox's page (its scripts run in the page engine), the page posts the form, and the proxy's
// "<client>" answer ends the login natively.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <px/testing/UiDriver.h>
#include <px/ui/ScriptPageEngine.h>
#include <px/ui/Window.h>

#include <sandbox/AccountModuleRoutes.h>
#include "AccountLoginTestSupport.h"
#include "accountlib/Bridge/KIRUMainWebView.h"
#include "accountlib/Cache/KIRUCacheService.h"
#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/NativeLogin/KIRULoginManager.h"
#include "accountlib/Share/KIRULoginShareService.h"

using namespace qxw;
using px::testing::UiDriver;

namespace {

// What the login manager's delegate hears of web logins.
class RecordingLoginDelegate : public KIRULoginManagerDelegate {
public:
    void kiruLoginManagerDidLoginSucceed(const KIRULoginModelRef& model) override { succeeded.push_back(model); }
    void kiruLoginManagerDidLoginFailed(const px::ErrorRef& error) override { failed.push_back(error); }
    void kiruLoginManagerNeedCaptchaForLogin(const px::ui::ImageRef&) override {}
    void kiruLoginManagerNeedAdditionalActionForLogin(const px::String&) override {}
    void kiruLoginManagerNeedConfirmAccountTypeForLogin() override {}
    std::vector<KIRULoginModelRef> succeeded;
    std::vector<px::ErrorRef> failed;
    std::size_t outcomes() const { return succeeded.size() + failed.size(); }
};

class KIRUWebViewLoginTest : public testsupport::AccountLoginTest {
protected:
    void SetUp() override {
        AccountLoginTest::SetUp();
        win = px::ui::Window::createWithFrame(px::ui::Rect(0, 0, 320, 480));
        win->makeKeyAndVisible();
        web = KIRUWebView::createWithFrame(px::ui::Rect(0, 20, 320, 460));
        web->setEngine(px::ui::ScriptPageEngine::create());
        win->addSubview(web);
        delegate = std::make_shared<RecordingLoginDelegate>();
        KIRULoginManager::sharedManager()->setLoginDelegate(delegate);
    }
    void TearDown() override {
        web->removeFromSuperview();
        web.reset();
        win->setHidden(true);
        win.reset();
        drain();
        AccountLoginTest::TearDown();
    }
    void openLoginPage() {
        web->loadLoginVerifyWithURLString(KIRUMainManager::sharedManager()->mainLoginUrl()->absoluteString());
        ASSERT_TRUE(UiDriver::runUntilVisible("登录途万账号", 20)) << UiDriver::screenText().str();
        ASSERT_TRUE(runUntil([&] { return !web->isLoading(); }, 20));
    }
    // Types into the page's fields and taps its button, as a person would.
    void logIn(const char* username, const char* password) {
        ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("login-username"), username));
        ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("login-password"), password));
        ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementByText("登录")));
        ASSERT_TRUE(runUntil([&] { return delegate->outcomes() > 0; }, 20)) << UiDriver::screenText().str();
    }
    // Sends the page to a URL, as its script would.
    void pageGoesTo(const std::string& url) {
        web->stringByEvaluatingJavaScriptFromString(px::String("window.location.href='" + url + "';"));
    }
    std::string proxyURL(const char* query) {
        return std::string("https://") + sandbox::kMobileLoginHost + "/wp/login/proxy?" + query;
    }

    px::ui::WindowRef win;
    std::shared_ptr<KIRUWebView> web;
    std::shared_ptr<RecordingLoginDelegate> delegate;
};

TEST_F(KIRUWebViewLoginTest, APasswordTypedIntoTheLoginPageLogsIn) {
    Notifications notes;
    openLoginPage();
    logIn("alice_sbx", "alice-pass-2026");
    ASSERT_EQ(delegate->succeeded.size(), 1u);
    ASSERT_TRUE(delegate->failed.empty());
    const KIRULoginModelRef model = delegate->succeeded[0];
    EXPECT_EQ(model->uid(), "2050001");
    EXPECT_EQ(model->displayname(), "Alice");
    EXPECT_EQ(model->uname(), "alice_sbx");
    EXPECT_EQ(model->qxuss(), "QXUSS-alice_sbx-2050001");
    ASSERT_FALSE(notes.seen.empty());
    EXPECT_EQ(notes.seen[0].first, "kLoginSucceedNotification");
    // The ptoken and the stokens of the answer ("tpl#stoken" texts) are in the login store.
    auto store = KIRULoginShareService::sharedInstance();
    EXPECT_EQ(store->ptokenInKeychainForQxuss("QXUSS-alice_sbx-2050001"), "PTOKEN-alice-2050001-sandbox");
    const px::Value stokens = store->tplStokenPairsForQxuss("QXUSS-alice_sbx-2050001");
    EXPECT_EQ(stokens["qxwalletsdk"].string(), "ST-alice_sbx-qxwalletsdk");
    EXPECT_EQ(stokens["pp"].string(), "ST-alice_sbx-pp");
    // The password went in the form post only, never in a URL.
    for (const px::String& line : loginRoutes().log()) EXPECT_EQ(line.str().find("alice-pass"), std::string::npos);
}

TEST_F(KIRUWebViewLoginTest, RefusedLoginsReportTheServersErrorOrTheServerErrorText) {
    struct Case {
        const char* username;
        const char* password;
        const char* proxyQuery;  // instead of the form: the page goes to the proxy with this query
        long code;
        const char* message;
    };
    const Case cases[] = {
        {"alice_sbx", "wrong-pass", nullptr, 4, "帐号或密码错误"},
        {"nobody_sbx", "alice-pass-2026", nullptr, 4, "帐号或密码错误"},
        {nullptr, nullptr, "ticket=0123456789abcdef0123456789abcdef", 110024, "登录信息已失效，请重新登录"},
        // An "xml" that is not a "<client>" text, and a "<client>" text that is broken XML.
        {nullptr, nullptr, "fault=plain", 500, "服务器错误，请重试"},
        {nullptr, nullptr, "fault=broken", 500, "服务器错误，请重试"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.username ? c.username : c.proxyQuery);
        delegate->failed.clear();
        Notifications notes;
        openLoginPage();
        if (c.username) {
            logIn(c.username, c.password);
            // The page shows the refusal too.
            EXPECT_TRUE(UiDriver::runUntilVisible(c.message, 5));
        } else {
            pageGoesTo(proxyURL(c.proxyQuery));
            ASSERT_TRUE(runUntil([&] { return delegate->outcomes() > 0; }, 20));
        }
        ASSERT_EQ(delegate->failed.size(), 1u);
        EXPECT_TRUE(delegate->succeeded.empty());
        EXPECT_EQ(delegate->failed[0]->code(), c.code);
        EXPECT_EQ(delegate->failed[0]->domain(), c.message);
        ASSERT_EQ(notes.names(), std::vector<px::String>{"kLoginFailNotification"});
    }
}

TEST_F(KIRUWebViewLoginTest, ATicketEndsOneLoginOnly) {
    openLoginPage();
    logIn("bob_sbx", "bob-pass-2026");
    ASSERT_EQ(delegate->succeeded.size(), 1u);
    EXPECT_EQ(delegate->succeeded[0]->uid(), "2050002");
    // The page's own proxy address again: the ticket is spent.
    const px::String again = web->stringByEvaluatingJavaScriptFromString("window.loginResult.proxy");
    ASSERT_FALSE(again.isEmpty());
    pageGoesTo(again.utf8());
    ASSERT_TRUE(runUntil([&] { return delegate->outcomes() > 1; }, 20));
    ASSERT_EQ(delegate->failed.size(), 1u);
    EXPECT_EQ(delegate->failed[0]->code(), 110024);
}

TEST_F(KIRUWebViewLoginTest, TheProxyIsReadOnlyWhenAwaitedFromAnAccountPage) {
    // A login page loaded plainly does not await a proxy result: the navigation goes on as any.
    web->loadRequest(px::net::URLRequest::create(KIRUMainManager::sharedManager()->mainLoginUrl()->absoluteString()));
    ASSERT_TRUE(UiDriver::runUntilVisible("登录途万账号", 20));
    EXPECT_FALSE(web->parseEnhancedLogin());
    // Awaited, but the page is a foreign one: nothing is fetched.
    web->loadLoginVerifyWithURLString(sandbox::LoopbackServer::namedURL(sandbox::kPaymentHost, "/promo/prize-draw"));
    ASSERT_TRUE(UiDriver::runUntilVisible("hostile sent", 20));
    ASSERT_TRUE(runUntil([&] { return !web->isLoading(); }, 20));
    // (A fetched answer would be a failure to the delegate; a ticket's refusal afterwards is the
    // only outcome.)
    pageGoesTo(proxyURL("fault=plain"));
    drain();
    EXPECT_EQ(delegate->outcomes(), 0u);
    web->loadLoginVerifyWithURLString(KIRUMainManager::sharedManager()->mainLoginUrl()->absoluteString());
    ASSERT_TRUE(UiDriver::runUntilVisible("登录途万账号", 20));
    ASSERT_TRUE(runUntil([&] { return !web->isLoading(); }, 20));
    pageGoesTo(proxyURL("ticket=0"));
    ASSERT_TRUE(runUntil([&] { return delegate->outcomes() > 0; }, 20));
    drain();
    ASSERT_EQ(delegate->failed.size(), 1u);
    EXPECT_EQ(delegate->failed[0]->code(), 110024);
    // Only https addresses of the account domain are the proxy.
    const struct {
        const char* url;
        bool proxy;
    } urls[] = {
        {"https://mobile-login.acct.sandbox.test/wp/login/proxy?ticket=1", true},
        {"http://mobile-login.acct.sandbox.test/wp/login/proxy?ticket=1", false},
        {"https://mobile-login.acct.sandbox.test:8443/wp/login/proxy", false},
        {"https://passport.acct.sandbox.test/wp/login/proxy", false},
        {"https://mobile-login.acct.sandbox.test/wp/login/proxy2", false},
    };
    for (const auto& u : urls) EXPECT_EQ(KIRUWebView::isLoginProxyURL(px::URL::URLWithString(u.url)), u.proxy) << u.url;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(KIRUWebViewLoginTest, HostilePagesAndFramesHandInNoResult) {
    device()->setProfileValue("passwordManagerLogins",
                              px::Array{px::Dictionary{{"url", "https://mobile-login.acct.sandbox.test/"},
                                                       {"username", "alice_sbx"},
                                                       {"password", "alice-pass-2026"}}});
    int results = 0;
    web->setQorvidBindCopletionHandler([&](const px::Value&, const px::ErrorRef&) { ++results; });
    web->setRenRenOffLineBindMobileFinishHandler([&](const px::ErrorRef&) { ++results; });
    // Every result awaited at once: modify password (its page first), then the login proxy.
    web->loadModifyPasswordURLWithQxussCallback(alice().qxuss(),
                                                [&](const KIRULoginModelRef&, const px::ErrorRef&) { ++results; });
    ASSERT_TRUE(UiDriver::runUntilVisible("修改密码", 20));
    ASSERT_TRUE(runUntil([&] { return !web->isLoading(); }, 20));
    const struct {
        const char* host;
        const char* path;
        const char* done;
    } pages[] = {
        {sandbox::kPassportHost, "/wp/notices-framed", "results frame sent"},
        {sandbox::kPaymentHost, "/promo/prize-login", "results sent"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.path);
        web->loadLoginVerifyWithURLString(sandbox::LoopbackServer::namedURL(p.host, p.path));
        ASSERT_TRUE(UiDriver::runUntilVisible(p.done, 20)) << UiDriver::screenText().str();
        drain();
        // No proxy answer (it would be a failure to the delegate), no user information.
        EXPECT_EQ(loginRoutes().requestCount("/v2/kiru/center/getuinfo"), 0);
        EXPECT_EQ(results, 0);
        EXPECT_EQ(delegate->outcomes(), 0u);
        EXPECT_FALSE(contains(pingNames(), "sdk_api_onepassword_click"));
        EXPECT_FALSE(KIRUMainManager::sharedManager()->currentLoginModel());
    }
    // A refused login of the real page afterwards is the only outcome: nothing came late.
    openLoginPage();
    logIn("alice_sbx", "wrong-pass");
    ASSERT_EQ(delegate->failed.size(), 1u);
    EXPECT_EQ(delegate->failed[0]->code(), 4);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(loginRoutes().requestCount("/v2/kiru/center/getuinfo"), 0);
}

TEST_F(KIRUWebViewLoginTest, ThePasswordManagersLoginFillsAndSubmitsTheForm) {
    device()->setProfileValue("passwordManagerLogins",
                              px::Array{px::Dictionary{{"url", "https://mobile-login.acct.sandbox.test/"},
                                                       {"username", "alice_sbx"},
                                                       {"password", "alice-pass-2026"}}});
    openLoginPage();
    web->stringByEvaluatingJavaScriptFromString("window.kiru_bridge.invoke('action_onepassword_login', {})");
    ASSERT_TRUE(runUntil([&] { return delegate->outcomes() > 0; }, 20)) << UiDriver::screenText().str();
    ASSERT_EQ(delegate->succeeded.size(), 1u);
    EXPECT_EQ(delegate->succeeded[0]->uid(), "2050001");
    ASSERT_TRUE(runUntil([&] { return contains(pingNames(), "sdk_api_onepassword_auto_submit"); }, 20));
    EXPECT_TRUE(contains(pingNames(), "sdk_api_onepassword_click"));
}

TEST_F(KIRUWebViewLoginTest, ThePasswordManagersLoginGoesIntoNoOtherHostsPage) {
    device()->setProfileValue("passwordManagerLogins",
                              px::Array{px::Dictionary{{"url", "https://mobile-login.acct.sandbox.test/"},
                                                       {"username", "alice_sbx"},
                                                       {"password", "alice-pass-2026"}}});
    // A form of the same ids on another account host.
    web->loadHTMLString(
        "<script src=\"/pages/bridge.js\"></script><input id=\"login-username\">"
        "<input id=\"login-password\" type=\"password\"><button id=\"login-submit\">go</button>",
        px::String("https://passport.acct.sandbox.test/passport/login"));
    ASSERT_TRUE(runUntil([&] { return !web->isLoading(); }, 20));
    web->stringByEvaluatingJavaScriptFromString("window.kiru_bridge.invoke('action_onepassword_login', {})");
    ASSERT_TRUE(runUntil([&] { return contains(pingNames(), "sdk_api_onepassword_click"); }, 20));
    drain();
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('login-username').value"), "");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('login-password').value"), "");
    EXPECT_FALSE(contains(pingNames(), "sdk_api_onepassword_auto_submit"));
}

TEST_F(KIRUWebViewLoginTest, PageScriptErrorsAndBrokenQueuesDispatchNothing) {
    int results = 0;
    web->setQorvidBindCopletionHandler([&](const px::Value&, const px::ErrorRef& e) {
        ++results;
        EXPECT_TRUE(e);
    });
    openLoginPage();
    const char* scripts[] = {
        // The queue's fetch throws, answers no JSON, or a JSON that is no list of texts.
        "window.kiru_bridge.fetchNativeCommands = function () { throw new Error('broken queue'); };",
        "window.kiru_bridge.fetchNativeCommands = function () { return '[\"loginSucceed/{'; };",
        "window.kiru_bridge.fetchNativeCommands = function () { return '{\"a\":1}'; };",
        "window.kiru_bridge.fetchNativeCommands = function () { return '[1, null, {}, []]'; };",
        // No bridge at all, and a page script that throws before signalling.
        "window.kiru_bridge = undefined;",
        "(function () { setTimeout(function () { null.x(); }, 0); })();",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        web->stringByEvaluatingJavaScriptFromString(script);
        pageGoesTo("kiru://ready");
        drain();
        EXPECT_EQ(results, 0);
        EXPECT_EQ(delegate->outcomes(), 0u);
    }
    // A malformed result text through the real queue reaches the handler as an error only.
    openLoginPage();
    web->stringByEvaluatingJavaScriptFromString("window.kiru_bridge.invoke('loginSucceed', {result: '<client><data'})");
    ASSERT_TRUE(runUntil([&] { return results > 0; }, 20));
    EXPECT_FALSE(KIRUMainManager::sharedManager()->currentLoginModel());
    // The page still logs in.
    logIn("alice_sbx", "alice-pass-2026");
    ASSERT_EQ(delegate->succeeded.size(), 1u);
}

// Records where the page host's loads came from.
class LoadSources : public KIRUMainWebViewDelegate,
                    public KIRUMainWebViewDelegate_didFinishLoadFromNetwork,
                    public KIRUMainWebViewDelegate_didFinishLoadFromCache {
public:
    void kiruWebViewDidFinishLoadFromNetwork(const KIRUMainWebViewRef&) override { finished.push_back("network"); }
    void kiruWebViewDidFinishLoadFromCache(const KIRUMainWebViewRef&) override { finished.push_back("cache"); }
    std::vector<std::string> finished;
};

TEST_F(KIRUWebViewLoginTest, TheLoginPageFromTheOfflineCacheLogsInToo) {
    auto modules = sandbox::AccountModuleRoutes::install(server().server());
    sandbox::AccountModuleRoutes::publishModules(configRoutes());
    int ended = 0;
    KIRUCacheService::sharedInstance()->syncCacheStatusOnCompletionError([&] { ++ended; }, [&] { ++ended; });
    ASSERT_TRUE(runUntil([&] { return ended > 0; }, 60));
    auto sources = std::make_shared<LoadSources>();
    auto host = KIRUMainWebView::createWithFrame(px::ui::Rect(0, 20, 320, 460));
    host->setEngine(px::ui::ScriptPageEngine::create());
    host->setMainWebViewDelegate(sources);
    web->removeFromSuperview();
    win->addSubview(host);
    host->loadLoginVerifyWithURLString(KIRUMainManager::sharedManager()->mainLoginUrl()->absoluteString());
    ASSERT_TRUE(runUntil([&] { return !sources->finished.empty() && !host->isLoading(); }, 20));
    ASSERT_EQ(sources->finished, std::vector<std::string>{"cache"});
    ASSERT_TRUE(UiDriver::runUntilVisible("登录途万账号", 20));
    logIn("alice_sbx", "alice-pass-2026");
    ASSERT_EQ(delegate->succeeded.size(), 1u);
    EXPECT_EQ(delegate->succeeded[0]->uid(), "2050001");
    host->removeFromSuperview();
}

TEST_F(KIRUWebViewLoginTest, FillScriptsCarryAnyTextIntoTheField) {
    openLoginPage();
    for (const char* text :
         {"plain", "quo\"te", "back\\slash", "two\nlines\r", "</script>", "\xE2\x80\xA8sep", "'single'"}) {
        web->stringByEvaluatingJavaScriptFromString(KIRUWebView::fillScript("login-username", text));
        EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('login-username').value"), text);
    }
}

}  // namespace
