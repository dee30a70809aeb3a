// The login page host against the sandbox's account pages on their named hosts, with the page
// scripts running: pages from the offline cache or the network, the navigation white list, the
// pages' own views, web logins through the login plugin and the social-account results.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <px/rt/ClassRegistry.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/UiDriver.h>
#include <px/ui/ScriptPageEngine.h>
#include <px/ui/Window.h>

#include <sandbox/AccountModuleRoutes.h>
#include "AccountLoginTestSupport.h"
#include "accountlib/Bridge/KIRUInternalWeiXinPlugin.h"
#include "accountlib/Bridge/KIRUMainWebView.h"
#include "accountlib/Cache/KIRUCacheService.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/NativeLogin/KIRULoginManager.h"
#include "accountlib/Share/KIRULoginShareService.h"

using namespace qxw;
using px::testing::UiDriver;
using Modules = sandbox::AccountModuleRoutes;

namespace {

// The screen that hosts the view: every notification as a line ("start cache", "finish network",
// "fail network 21 <message>").
class RecordingHost : public KIRUMainWebViewDelegate,
                      public KIRUMainWebViewDelegate_didStartLoadFromNetwork,
                      public KIRUMainWebViewDelegate_didStartLoadFromCache,
                      public KIRUMainWebViewDelegate_didFinishLoadFromNetwork,
                      public KIRUMainWebViewDelegate_didFinishLoadFromCache,
                      public KIRUMainWebViewDelegate_didFailLoadFromNetWorkWithError,
                      public KIRUMainWebViewDelegate_didFailLoadFromCacheWithError {
public:
    void kiruWebViewDidStartLoadFromNetwork(const KIRUMainWebViewRef&) override { events.push_back("start network"); }
    void kiruWebViewDidStartLoadFromCache(const KIRUMainWebViewRef&) override { events.push_back("start cache"); }
    void kiruWebViewDidFinishLoadFromNetwork(const KIRUMainWebViewRef&) override { events.push_back("finish network"); }
    void kiruWebViewDidFinishLoadFromCache(const KIRUMainWebViewRef&) override { events.push_back("finish cache"); }
    void kiruWebViewDidFailLoadFromNetWorkWithError(const KIRUMainWebViewRef&, const px::ErrorRef& e) override {
        events.push_back("fail network " + std::to_string(e->code()) + " " + e->domain().utf8());
    }
    void kiruWebViewDidFailLoadFromCacheWithError(const KIRUMainWebViewRef&, const px::ErrorRef& e) override {
        events.push_back("fail cache " + std::to_string(e->code()) + " " + e->domain().utf8());
    }
    std::vector<std::string> events;
};

// The login manager's delegate: what the web logins report.
class RecordingLoginDelegate : public KIRULoginManagerDelegate {
public:
    void kiruLoginManagerDidLoginSucceed(const KIRULoginModelRef& model) override {
        logins.push_back(model ? model->uid().utf8() + " " + model->displayname().utf8() : "none");
    }
    void kiruLoginManagerDidLoginFailed(const px::ErrorRef& e) override {
        failures.push_back(std::to_string(e->code()) + " " + e->domain().utf8());
    }
    void kiruLoginManagerNeedCaptchaForLogin(const px::ui::ImageRef&) override {}
    void kiruLoginManagerNeedAdditionalActionForLogin(const px::String&) override {}
    void kiruLoginManagerNeedConfirmAccountTypeForLogin() override {}
    std::vector<std::string> logins, failures;
};

// The host application's WeiXin sign-on plugin, found by its class name.
class HostWeiXinPlugin : public KIRUPlugin {
public:
    static std::shared_ptr<HostWeiXinPlugin> create() {
        auto p = std::shared_ptr<HostWeiXinPlugin>(new HostWeiXinPlugin());
        p->init();
        return p;
    }
    px::String wxAppId = Modules::kWeiXinAppId;
    px::String wxScope = Modules::kWeiXinScope;
    std::vector<px::Value> reports;

    static void registerClass() {
        px::rt::ClassBuilder<HostWeiXinPlugin>(KIRUInternalWeiXinPlugin::kHostPluginClassName, "NSObject")
            .field("wxAppId", &HostWeiXinPlugin::wxAppId)
            .field("wxScope", &HostWeiXinPlugin::wxScope)
            .method("KIRUHandleWeiXinLogin:",
                    [](HostWeiXinPlugin& self, const px::rt::Arguments& args) {
                        self.reports.push_back(args.empty() ? px::Value() : args[0]);
                    })
            .registerClass();
    }

protected:
    HostWeiXinPlugin() = default;
};

// A host plugin class that has the report operation but neither key.
class KeylessWeiXinPlugin : public KIRUPlugin {
public:
    static std::shared_ptr<KeylessWeiXinPlugin> create() {
        auto p = std::shared_ptr<KeylessWeiXinPlugin>(new KeylessWeiXinPlugin());
        p->init();
        return p;
    }
    std::vector<px::Value> reports;
    static void registerClass() {
        px::rt::ClassBuilder<KeylessWeiXinPlugin>(KIRUInternalWeiXinPlugin::kHostPluginClassName, "NSObject")
            .method("KIRUHandleWeiXinLogin:",
                    [](KeylessWeiXinPlugin& self, const px::rt::Arguments& args) {
                        self.reports.push_back(args.empty() ? px::Value() : args[0]);
                    })
            .registerClass();
    }

protected:
    KeylessWeiXinPlugin() = default;
};

std::string pageURL(const char* path) {
    return sandbox::LoopbackServer::namedURL(sandbox::kMobileLoginHost, path).utf8();
}

class KIRUMainWebViewTest : public testsupport::AccountLoginTest {
protected:
    void SetUp() override {
        AccountLoginTest::SetUp();
        modules_ = Modules::install(server().server());
        loginDelegate = std::make_shared<RecordingLoginDelegate>();
        KIRULoginManager::sharedManager()->setLoginDelegate(loginDelegate);
        win = px::ui::Window::createWithFrame(px::ui::Rect(0, 0, 320, 480));
        win->makeKeyAndVisible();
        makeView();
    }
    void TearDown() override {
        dropView();
        win->setHidden(true);
        win.reset();
        px::rt::ClassRegistry::shared().unregisterClass(KIRUInternalWeiXinPlugin::kHostPluginClassName);
        drain();
        AccountLoginTest::TearDown();
    }
    void makeView() {
        host = std::make_shared<RecordingHost>();
        web = KIRUMainWebView::createWithFrame(px::ui::Rect(0, 20, 320, 460));
        web->setEngine(px::ui::ScriptPageEngine::create());
        web->setMainWebViewDelegate(host);
        win->addSubview(web);
    }
    void dropView() {
        if (web) web->removeFromSuperview();
        web.reset();
    }
    // Publishes the pages as modules (as the sandbox server does) and runs one sync.
    void syncModules() {
        Modules::publishModules(configRoutes());
        syncOnce();
    }
    void syncOnce() {
        int ended = 0;
        KIRUCacheService::sharedInstance()->syncCacheStatusOnCompletionError([&] { ++ended; }, [&] { ++ended; });
        ASSERT_TRUE(runUntil([&] { return ended > 0; }, 60));
        drain();
    }
    // Loads a URL and waits until the page is there and its scripts ran.
    void open(const std::string& url) {
        host->events.clear();
        web->load(px::URL::URLWithString(url));
        ASSERT_TRUE(waitForLoad()) << UiDriver::screenText().str();
    }
    bool waitForLoad() {
        const bool done = runUntil(
            [&] { return !host->events.empty() && host->events.back().rfind("start", 0) != 0 && !web->isLoading(); },
            20);
        drain();
        return done;
    }
    std::string eval(const char* script) { return web->stringByEvaluatingJavaScriptFromString(script).utf8(); }
    bool shown(const char* text) { return UiDriver::screenText().str().find(text) != std::string::npos; }
    Modules& modules() { return *modules_; }

    px::ui::WindowRef win;
    std::shared_ptr<KIRUMainWebView> web;
    std::shared_ptr<RecordingHost> host;
    std::shared_ptr<RecordingLoginDelegate> loginDelegate;

private:
    std::shared_ptr<Modules> modules_;
};

using Events = std::vector<std::string>;

TEST_F(KIRUMainWebViewTest, APageKeptWithItsDigestComesFromTheCacheOthersFromTheNetwork) {
    // The register page is published with its own digest, the SMS-login page with a digest of
    // other bytes (its download is refused), the forget-password page not at all.
    Modules::publishModules(configRoutes());
    px::Dictionary config = configRoutes().publishedConfig();
    px::Dictionary cache = config["cache"].dictionary();
    px::Array kept;
    for (const px::Value& m : cache["modules"].array()) {
        px::Dictionary module = m.dictionary();
        if (module["id"].string() == Modules::moduleIdForPath("/passport/getpass")) continue;
        if (module["id"].string() == Modules::moduleIdForPath("/passport/smslogin"))
            module.setObjectForKey(sandbox::AccountConfigRoutes::md5Of("another page"), "hash");
        kept.addObject(module);
    }
    cache.setObjectForKey(kept, "modules");
    config.setObjectForKey(cache, "cache");
    configRoutes().setConfig(config);
    syncOnce();

    struct Case {
        const char* path;
        const char* shows;
        bool fromCache;
    };
    const Case cases[] = {
        {"/passport/reg", "注册沙箱帐号", true},
        {"/passport/smslogin", "短信验证码登录", false},
        {"/passport/getpass", "找回密码", false},
    };
    for (const auto& c : cases) {
        const long before = modules().requestsFor(c.path);
        open(pageURL(c.path) + "?clientfrom=native&client=ios#" + std::string(c.path).substr(10));
        EXPECT_TRUE(shown(c.shows)) << c.path << "\n" << UiDriver::screenText().str();
        EXPECT_EQ(host->events,
                  c.fromCache ? (Events{"start cache", "finish cache"}) : (Events{"start network", "finish network"}))
            << c.path;
        EXPECT_EQ(modules().requestsFor(c.path) - before, c.fromCache ? 0 : 1) << c.path;
        EXPECT_EQ(web->request()->url().utf8(),
                  pageURL(c.path) + "?clientfrom=native&client=ios#" + std::string(c.path).substr(10))
            << c.path;
        EXPECT_FALSE(web->isLoadCache());
        EXPECT_TRUE(web->viewLoaded());
    }
    // The cached page runs its scripts like the served one: the bridge and the page's views.
    open(pageURL("/passport/reg"));
    EXPECT_EQ(eval("Pass.currentView()"), "reg");
    EXPECT_EQ(eval("typeof window.kiru_bridge.fetchNativeCommands"), "function");

    // With the cache switched off by the server every page comes from the network.
    px::Dictionary off = configRoutes().publishedConfig();
    px::Dictionary offCache = off["cache"].dictionary();
    offCache.setObjectForKey("0", "enabled");
    off.setObjectForKey(offCache, "cache");
    configRoutes().setConfig(off);
    syncOnce();
    ASSERT_FALSE(KIRUMainManager::sharedManager()->cacheEnabled());
    open(pageURL("/passport/reg"));
    EXPECT_EQ(host->events, (Events{"start network", "finish network"}));
}

TEST_F(KIRUMainWebViewTest, ANavigationDuringALoadKeepsTheLoadsChoice) {
    syncModules();
    host->events.clear();
    // The register page starts from the cache; before it is there the page host is sent on to
    // the forget-password page, which is kept too: it comes from the network all the same.
    web->load(px::URL::URLWithString(pageURL("/passport/reg")));
    ASSERT_TRUE(web->isLoadingPage());
    web->pageNavigate(pageURL("/passport/getpass"));
    ASSERT_TRUE(runUntil([&] { return !host->events.empty() && host->events.back() == "finish network"; }, 20));
    drain();
    ASSERT_GE(host->events.size(), 2u);
    EXPECT_EQ(host->events.front().rfind("fail cache -999", 0), 0u) << host->events.front();
    EXPECT_EQ(std::vector<std::string>(host->events.end() - 2, host->events.end()),
              (Events{"start network", "finish network"}));
    EXPECT_EQ(modules().requestsFor("/passport/getpass"), 1);
    EXPECT_TRUE(shown("找回密码"));
    // The next load decides afresh.
    open(pageURL("/passport/getpass"));
    EXPECT_EQ(host->events, (Events{"start cache", "finish cache"}));
}

TEST_F(KIRUMainWebViewTest, AfterARelaunchTheKeptPageStillComesFromTheCache) {
    syncModules();
    const long downloads = modules().requestsFor("/kiru/account-modules/register.html");
    ASSERT_EQ(downloads, 1);
    dropView();
    win->setHidden(true);
    relaunchApp();
    win = px::ui::Window::createWithFrame(px::ui::Rect(0, 0, 320, 480));
    win->makeKeyAndVisible();
    makeView();
    open(pageURL("/passport/reg"));
    EXPECT_EQ(host->events, (Events{"start cache", "finish cache"}));
    EXPECT_TRUE(shown("注册沙箱帐号"));
    EXPECT_EQ(modules().requestsFor("/passport/reg"), 0);
    EXPECT_EQ(modules().requestsFor("/kiru/account-modules/register.html"), downloads);
}

TEST_F(KIRUMainWebViewTest, TheKeptMainLoginPageLogsInLikeTheServedOne) {
    syncModules();
    Notifications notes;
    host->events.clear();
    web->loadLoginVerifyWithURLString(KIRUMainManager::sharedManager()->mainLoginUrl()->absoluteString());
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(host->events, (Events{"start cache", "finish cache"}));
    EXPECT_TRUE(shown("登录途万账号"));
    // The form goes to the server; its answer and the login proxy come from the network.
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("login-username"), alice().uname));
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("login-password"), alice().password));
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("login-submit")));
    ASSERT_TRUE(runUntil([&] { return !loginDelegate->logins.empty(); }, 20)) << UiDriver::screenText().str();
    EXPECT_EQ(loginDelegate->logins, (std::vector<std::string>{"2050001 Alice"}));
    EXPECT_EQ(notes.names(), (std::vector<px::String>{"kLoginSucceedNotification"}));
    EXPECT_EQ(host->events[2], "start network");
}

TEST_F(KIRUMainWebViewTest, TheWhiteListIsThePagesOwnAndMatchesHostPathAndPort) {
    open(pageURL("/passport/smslogin"));
    ASSERT_EQ(web->navWhiteInfo().count(), 2u);
    struct Case {
        const char* url;
        bool listed;
        const char* title;
    };
    const Case cases[] = {
        {"https://mobile-login.acct.sandbox.test/wp/help", true, "帐号帮助"},
        {"https://mobile-login.acct.sandbox.test/wp/help?from=sms#top", true, "帐号帮助"},
        {"http://mobile-login.acct.sandbox.test/wp/agreement", true, "用户协议"},
        {"https://mobile-login.acct.sandbox.test:8443/wp/help", false, ""},
        {"https://mobile-login.acct.sandbox.test/wp/help/more", false, ""},
        {"https://evil.example/wp/help", false, ""},
    };
    for (const auto& c : cases) {
        auto url = px::URL::URLWithString(c.url);
        EXPECT_EQ(web->checkInWhiteList(url), c.listed) << c.url;
        EXPECT_EQ(web->titleForWhiteListURL(url).isNil() ? std::string() : web->titleForWhiteListURL(url).utf8(),
                  c.title)
            << c.url;
    }
    // The next page's list replaces it; its entry without a usable url is left out.
    open(pageURL("/passport/getpass"));
    ASSERT_EQ(web->navWhiteInfo().count(), 1u);
    EXPECT_FALSE(web->checkInWhiteList(px::URL::URLWithString("https://mobile-login.acct.sandbox.test/wp/agreement")));
}

TEST_F(KIRUMainWebViewTest, ThePagesViewsSwitchAndGoBack) {
    open(pageURL("/passport/smslogin"));
    EXPECT_TRUE(shown("短信验证码登录"));
    EXPECT_FALSE(shown("请确认手机号正确"));
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementByText("收不到验证码？")))
        << UiDriver::screenText().str();
    ASSERT_TRUE(runUntil([&] { return shown("请确认手机号正确"); })) << UiDriver::screenText().str();
    EXPECT_FALSE(shown("短信验证码登录"));
    web->kiruWebViewGoBackIfPossible();
    EXPECT_TRUE(shown("短信验证码登录"));
    EXPECT_EQ(eval("Pass.currentView()"), "sms_login");
}

TEST_F(KIRUMainWebViewTest, SMSCodeLoginAndRegistrationLogInThroughTheLoginPlugin) {
    Notifications notes;
    open(pageURL("/passport/smslogin"));
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("sms-phone"), alice().phone));
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("sms-code"), "000000"));
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("sms-submit")));
    ASSERT_TRUE(UiDriver::runUntilVisible("验证码错误", 20));
    EXPECT_TRUE(notes.seen.empty());
    EXPECT_TRUE(loginDelegate->logins.empty());

    open(pageURL("/passport/smslogin"));
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("sms-phone"), alice().phone));
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("sms-code"), alice().dynamicPassword));
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("sms-submit")));
    ASSERT_TRUE(UiDriver::runUntilVisible("登录成功", 20)) << UiDriver::screenText().str();
    EXPECT_EQ(loginDelegate->logins, (std::vector<std::string>{"2050001 Alice"}));
    EXPECT_EQ(notes.names(), (std::vector<px::String>{"kLoginSucceedNotification"}));
    // The account is the current one, with its stokens and ptoken kept.
    auto current = KIRUMainManager::sharedManager()->currentLoginModel();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->qxuss(), alice().qxuss());
    auto share = KIRULoginShareService::sharedInstance();
    EXPECT_EQ(share->stokenForQxussTargetTPL(alice().qxuss(), "sbtest1"), "ST-alice_sbx-sbtest1");
    EXPECT_EQ(share->ptokenForQxuss(alice().qxuss()), alice().ptoken);

    // A new phone registers and is logged in as the new account.
    open(pageURL("/passport/reg"));
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("reg-phone"), "13700137000"));
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("reg-password"), "new-pass-1"));
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("reg-submit")));
    ASSERT_TRUE(UiDriver::runUntilVisible("登录成功", 20)) << UiDriver::screenText().str();
    EXPECT_EQ(loginDelegate->logins.back(), "2060001 sbx_13700137000");
    const auto log = modules().log();
    EXPECT_NE(std::find(log.begin(), log.end(), px::String("registered sbx_13700137000 uid 2060001")), log.end());
}

TEST_F(KIRUMainWebViewTest, LoginPluginCommandsFromThePage) {
    open(pageURL("/passport/smslogin"));
    auto send = [&](const std::string& text) {
        eval(
            "window.replies = []; window.kiru_bridge.callbackSuccess = function (id, r) { "
            "window.replies.push('success ' + id + ' ' + JSON.stringify(r)); }; "
            "window.kiru_bridge.callbackError = function (id, r) { "
            "window.replies.push('error ' + id + ' ' + JSON.stringify(r)); };");
        web->handleCommandContent(px::String(text));
        runUntil([&] { return eval("window.replies.length") != "0"; }, 2);
        return eval("window.replies.join('|')");
    };
    Notifications notes;
    // A result that is no "<client>" account logs nobody in.
    for (const char* bad :
         {"loginSucceed/{\"result\":\"<client><data><res>\"}/3",
          "loginSucceed/{\"result\":\"<client><data><res><uid>1</uid></res></data></client>\"}/3", "loginSucceed/{}/3"})
        EXPECT_EQ(send(bad),
                  "error 3 {\"errno\":\"-1\",\"errmsg\":\"loginSucceed : No such method in native code...\"}")
            << bad;
    EXPECT_TRUE(notes.seen.empty());
    EXPECT_TRUE(loginDelegate->logins.empty());

    // A quick user's login is not shared: the unshared notification.
    KIRUMainManager::sharedManager()->setQuickUserLogin(true);
    EXPECT_EQ(send("loginSucceed/{\"result\":\"<client><data><res><uid>2050002</uid><qxuss>QXUSS-bob_sbx-2050002"
                   "</qxuss><displayname>Bob</displayname></res></data></client>\"}/6"),
              "success 6 {}");
    KIRUMainManager::sharedManager()->setQuickUserLogin(false);
    EXPECT_EQ(notes.names(), (std::vector<px::String>{"kUnsharedLoginSucceedNotification"}));
    EXPECT_EQ(loginDelegate->logins, (std::vector<std::string>{"2050002 Bob"}));
    loginDelegate->logins.clear();

    // The share-accounts button runs the login manager's switch block.
    int switched = 0;
    KIRULoginManager::sharedManager()->setSwitchToNativeInterfaceForLoginBlock([&] { ++switched; });
    EXPECT_EQ(send("action_share_accounts_view_btn_clicked/{}/4"),
              "success 4 {\"errno\":\"0\",\"errmsg\":\"Callback Success...\"}");
    EXPECT_EQ(switched, 1);

    // A listed shared account logs in and reaches the login manager's delegate.
    auto shared = KIRUTOLoginModel::create();
    shared->setUid(alice().uid);
    shared->setQxuss(alice().qxuss());
    shared->setDisplayname(alice().displayname);
    shared->setSourceTPL("sbtest1");
    ASSERT_TRUE(KIRULoginShareService::sharedInstance()->addSharedLoginModel(shared));
    EXPECT_EQ(send("loginWithExistedAccount/{\"uid\":\"2050001\",\"qxuss\":\"QXUSS-alice_sbx-2050001\","
                   "\"displayname\":\"Alice\"}/5"),
              "success 5 {\"errno\":\"0\",\"errmsg\":\"Callback Success...\"}");
    EXPECT_EQ(loginDelegate->logins, (std::vector<std::string>{"2050001 Alice"}));
}

TEST_F(KIRUMainWebViewTest, SharedAccountsShowOnlyWhenThereAreSome) {
    KIRULoginParamManager::sharedInstance()->setGlobalShareStrategy("2");
    web->loadSharedLoginAccountsIfPossible();
    EXPECT_TRUE(web->isHidden());
    EXPECT_FALSE(web->isLoading());

    web->setHidden(false);
    auto peer = KIRUTOLoginModel::create();
    peer->setUid("2050002");
    peer->setQxuss("QXUSS-bob_sbx-2050002");
    peer->setDisplayname("Bob");
    peer->setSourceTPL("sbtest1");
    ASSERT_TRUE(KIRULoginShareService::sharedInstance()->addSharedLoginModel(peer));
    ASSERT_TRUE(KIRUMainManager::sharedManager()->sharedLoginModelList().has_value());
    ASSERT_FALSE(KIRUMainManager::sharedManager()->sharedLoginModelList()->empty());
    web->loadSharedLoginAccountsIfPossible();
    EXPECT_FALSE(web->isHidden());
    ASSERT_TRUE(web->currentRequestUrl());
    const std::string asked = web->currentRequestUrl()->absoluteString().utf8();
    EXPECT_EQ(asked.rfind(pageURL("/passport/login?"), 0), 0u) << asked;
    EXPECT_NE(asked.find("&loginInitType=3"), std::string::npos) << asked;
    // The page's "use another account" goes back to the native screen: the view hides.
    ASSERT_TRUE(KIRULoginManager::sharedManager()->switchToNativeInterfaceForLoginBlock());
    KIRULoginManager::sharedManager()->switchToNativeInterfaceForLoginBlock()();
    EXPECT_TRUE(web->isHidden());
}

TEST_F(KIRUMainWebViewTest, SocialAccountResultsOfTheQQBindPage) {
    struct Case {
        const char* token;
        Events events;
        std::vector<std::string> logins, failures;
        long offlineType;
    };
    const Case cases[] = {
        {"QQ-ALICE", {"start network", "finish network"}, {"2050001 Alice"}, {}, 0},
        {"QQ-BOUND", {"start network", "fail network 16 该第三方帐号已被绑定"}, {}, {"16 该第三方帐号已被绑定"}, 0},
        {"QQ-NOBODY", {"start network", "fail network 15 当前登录帐号已失效"}, {}, {"15 当前登录帐号已失效"}, 0},
        {"QQ-OFFLINE", {"start network", "finish network"}, {}, {}, 100},
    };
    for (const auto& c : cases) {
        makeView();
        Notifications notes;
        loginDelegate->logins.clear();
        loginDelegate->failures.clear();
        web->loadQQBindURLWithAccessTokenOpenIdQqAppId(c.token, "OPENID-1", "qq-sbx-appid");
        ASSERT_TRUE(waitForLoad()) << c.token;
        EXPECT_EQ(host->events, c.events) << c.token;
        EXPECT_EQ(loginDelegate->logins, c.logins) << c.token;
        EXPECT_EQ(loginDelegate->failures, c.failures) << c.token;
        EXPECT_EQ(web->renRenOffLineType(), c.offlineType) << c.token;
        EXPECT_EQ(web->thirdLoginSucceeded(), !c.logins.empty()) << c.token;
        EXPECT_EQ(notes.names().size(), c.logins.size() + c.failures.size()) << c.token;
        dropView();
    }
    // The request named the page's values, each encoded.
    makeView();
    web->loadQQBindURLWithAccessTokenOpenIdQqAppId("QQ-ALICE", "OPEN ID&x=1", "qq-sbx-appid");
    ASSERT_TRUE(waitForLoad());
    const std::string url = web->request()->url().utf8();
    EXPECT_NE(url.find("/falcora/account/ssologin?client=ios&adapter=3&clientfrom=native&tpl=qxwalletsdk&type=15"
                       "&access_token=QQ-ALICE&osuid=OPEN+ID%26x%3D1&appid=qq-sbx-appid&act="),
              std::string::npos)
        << url;

    // A missing value loads nothing.
    host->events.clear();
    web->loadQQBindURLWithAccessTokenOpenIdQqAppId("QQ-ALICE", "", "qq-sbx-appid");
    drain();
    EXPECT_TRUE(host->events.empty());
}

TEST_F(KIRUMainWebViewTest, AResultPageOnAForeignHostLogsNobodyIn) {
    Notifications notes;
    open(sandbox::LoopbackServer::namedURL(sandbox::kPaymentHost, "/promo/welcome-back").utf8());
    EXPECT_EQ(host->events, (Events{"start network", "finish network"}));
    EXPECT_TRUE(loginDelegate->logins.empty());
    EXPECT_TRUE(notes.seen.empty());
    EXPECT_FALSE(web->thirdLoginSucceeded());
    EXPECT_TRUE(KIRULoginShareService::sharedInstance()->ptokenForQxuss(alice().qxuss()).isEmpty());
}

TEST_F(KIRUMainWebViewTest, APartnerVideoAccountGetsTheResultThroughItsHandler) {
    std::vector<std::string> handled;
    web->setQorvidConnecting(true);
    web->setQorvidBindCopletionHandler([&](const px::Value& first, const px::ErrorRef& error) {
        handled.push_back((first.isNil() ? "empty " : "value ") +
                          (error ? std::to_string(error->code()) : std::string("no error")));
    });
    web->loadQQBindURLWithAccessTokenOpenIdQqAppId("QQ-ALICE", "OPENID-1", "qq-sbx-appid");
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(handled, (std::vector<std::string>{"empty no error"}));
    // The account is kept as the current one; the login manager's delegate is not told.
    ASSERT_TRUE(KIRUMainManager::sharedManager()->currentLoginModel());
    EXPECT_EQ(KIRUMainManager::sharedManager()->currentLoginModel()->uid(), alice().uid);
    EXPECT_TRUE(loginDelegate->logins.empty());

    web->loadQQBindURLWithAccessTokenOpenIdQqAppId("QQ-OFFLINE", "OPENID-1", "qq-sbx-appid");
    ASSERT_TRUE(waitForLoad());
    host->events.clear();
    eval("leaveOffline()");
    ASSERT_TRUE(runUntil([&] { return handled.size() == 2; }));
    EXPECT_EQ(handled[1], "empty 21");
    EXPECT_TRUE(host->events.empty());
}

TEST_F(KIRUMainWebViewTest, AccountOfflineCases) {
    // 100: the service went offline; leaving for the offline address reports code 21.
    web->loadQQBindURLWithAccessTokenOpenIdQqAppId("QQ-OFFLINE", "OPENID-1", "qq-sbx-appid");
    ASSERT_TRUE(waitForLoad());
    ASSERT_EQ(web->renRenOffLineType(), 100);
    host->events.clear();
    eval("leaveOffline()");
    ASSERT_TRUE(runUntil([&] { return !host->events.empty(); }));
    EXPECT_EQ(host->events, (Events{"fail network 21 人人网下线，新用户无法绑定"}));
    EXPECT_TRUE(loginDelegate->logins.empty());

    // 101 and 102 need the WeiXin mkey; the host's plugin gets it from the page's command.
    HostWeiXinPlugin::registerClass();
    auto hostPlugin = HostWeiXinPlugin::create();
    web->addPlugin(hostPlugin);
    open(pageURL("/passport/smslogin"));
    web->handleCommandContent("action_social_weixin_sso/{}/9");
    ASSERT_TRUE(runUntil([&] { return !hostPlugin->reports.empty(); }, 20));

    // 101: bind a phone first; the login completes when the page finishes the bind.
    web->loadWeiXinBindURLWithCode("WX-GUIDE");
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(web->renRenOffLineType(), 101);
    EXPECT_TRUE(loginDelegate->logins.empty());
    eval("finishBind()");
    ASSERT_TRUE(runUntil([&] { return !loginDelegate->logins.empty(); }));
    EXPECT_EQ(loginDelegate->logins, (std::vector<std::string>{"2050001 Alice"}));

    // 102: an offline notice; the login completes on the way to the offline address.
    loginDelegate->logins.clear();
    web->loadWeiXinBindURLWithCode("WX-NOTICE");
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(web->renRenOffLineType(), 102);
    EXPECT_TRUE(loginDelegate->logins.empty());
    eval("leaveOffline()");
    ASSERT_TRUE(runUntil([&] { return !loginDelegate->logins.empty(); }));
    EXPECT_EQ(loginDelegate->logins, (std::vector<std::string>{"2050001 Alice"}));
}

TEST_F(KIRUMainWebViewTest, TheHostsWeiXinPluginIsServedThroughTheLibrarysOwn) {
    // Without the host's class the plugin is added as it is.
    auto plain = HostWeiXinPlugin::create();
    web->addPlugin(plain);
    ASSERT_EQ(web->internalPlugins().size(), 2u);
    EXPECT_EQ(web->internalPlugins()[1], plain);

    HostWeiXinPlugin::registerClass();
    makeView();
    auto hostPlugin = HostWeiXinPlugin::create();
    web->addPlugin(hostPlugin);
    ASSERT_EQ(web->internalPlugins().size(), 2u);
    auto wrapper = std::dynamic_pointer_cast<KIRUInternalWeiXinPlugin>(web->internalPlugins()[1]);
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->plugin(), hostPlugin);

    open(pageURL("/passport/smslogin"));
    const auto recordReplies = [&] {
        eval(
            "window.replies = []; window.kiru_bridge.callbackSuccess = function (id, r) { "
            "window.replies.push(id + ' ' + JSON.stringify(r)); };");
    };
    recordReplies();
    web->handleCommandContent("action_social_weixin_sso/{}/9");
    ASSERT_TRUE(runUntil([&] { return !hostPlugin->reports.empty(); }, 20));
    EXPECT_EQ(eval("window.replies.join('|')"), "9 {\"errno\":\"0\",\"errmsg\":\"Callback Success...\"}");
    const auto mkeys = modules().issuedMkeys();
    ASSERT_EQ(mkeys.size(), 1u);
    EXPECT_EQ(
        hostPlugin->reports[0],
        px::Value(px::Dictionary{{"errCode", 0}, {"errMsg", "所有信息正常，可发起微信登录"}, {"state", mkeys[0]}}));
    EXPECT_EQ(KIRULoginParamManager::sharedInstance()->mkey(), mkeys[0]);
    EXPECT_EQ(KIRULoginParamManager::sharedInstance()->wxAppId(), Modules::kWeiXinAppId);

    // The bind page gets the mkey as cookie and query; the login completes.
    web->loadWeiXinBindURLWithCode("WX-ALICE");
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(loginDelegate->logins, (std::vector<std::string>{"2050001 Alice"}));
    EXPECT_TRUE(KIRUMainWebView::isMkeyExistedInCookieForURL(px::URL::URLWithString(
        sandbox::LoopbackServer::namedURL(sandbox::kPassportHost, "/falcora/account/afterauth"))));
    // Without a code nothing loads.
    host->events.clear();
    web->loadWeiXinBindURLWithCode("");
    drain();
    EXPECT_TRUE(host->events.empty());

    // Host values that cannot start a login: report 3, and the page gets no reply. An app id
    // the server does not know: the request went out (the page got its reply) but the answer
    // holds no mkey, report 1.
    struct Case {
        const char* appId;
        const char* scope;
        long errCode;
    };
    const Case cases[] = {
        {Modules::kWeiXinAppId, "", 3}, {"", Modules::kWeiXinScope, 3}, {"wx-unknown", Modules::kWeiXinScope, 1}};
    for (const auto& c : cases) {
        hostPlugin->reports.clear();
        hostPlugin->wxAppId = c.appId;
        hostPlugin->wxScope = c.scope;
        recordReplies();
        web->handleCommandContent("action_social_weixin_sso/{}/10");
        ASSERT_TRUE(runUntil([&] { return !hostPlugin->reports.empty(); }, 20));
        drain();
        EXPECT_EQ(hostPlugin->reports[0]["errCode"].integerValue(), c.errCode) << c.appId << "/" << c.scope;
        EXPECT_EQ(eval("window.replies.length"), c.errCode == 3 ? "0" : "1");
    }
    EXPECT_EQ(modules().issuedMkeys().size(), 1u);

    // A host class without the two keys: report 3, no request.
    KeylessWeiXinPlugin::registerClass();
    makeView();
    auto keyless = KeylessWeiXinPlugin::create();
    web->addPlugin(keyless);
    open(pageURL("/passport/smslogin"));
    web->handleCommandContent("action_social_weixin_sso/{}/11");
    ASSERT_EQ(keyless->reports.size(), 1u);
    EXPECT_EQ(keyless->reports[0]["errCode"].integerValue(), 3);
    EXPECT_EQ(modules().issuedMkeys().size(), 1u);
}

}  // namespace
