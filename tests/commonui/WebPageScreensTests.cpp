#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <px/base/Format.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/device/DeviceInfo.h>
#include <px/net/TrustStore.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/UiDriver.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

#include "CommonUITestSupport.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManagerDelegate.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "commonui/UI/Controllers/WebVC/QXKIRUFillAccountWebViewController.h"
#include "commonui/UI/Controllers/WebVC/QXThreePassVerificationWebViewController.h"
#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebSupport.h"
#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"
#include "commonui/UI/Controllers/WebVC/UIViewController+FillAccount.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "qxwallet/QXWallet.h"

using namespace qxw;
using namespace px::ui;
using px::testing::UiDriver;

namespace {

constexpr const char* kToken = "sandbox-login-token";

// The host's login: a token, and every login change it is told about.
class Login : public px::Object,
              public QXWalletUserInfoManagerDelegate_QXWalletLoginInfo,
              public QXWalletUserInfoManagerDelegate_onLoginChanaged {
public:
    static std::shared_ptr<Login> create() { return std::shared_ptr<Login>(new Login()); }
    px::Value QXWalletLoginInfo(const px::String&) override {
        return token.isNil() ? px::Value() : px::Value(px::Dictionary{{"qxuss", token}});
    }
    void onLoginChanaged(const px::Value& sender) override { changes.push_back(sender.dictionary()); }
    px::String token = kToken;
    std::vector<px::Dictionary> changes;
};

class WebDelegate : public px::Object, public QXWalletWebViewControllerDelegate_goBackFromWebViewController {
public:
    static std::shared_ptr<WebDelegate> create() { return std::shared_ptr<WebDelegate>(new WebDelegate()); }
    void goBackFromWebViewController() override { ++calls; }
    int calls = 0;
};

long hudCount(const ViewRef& view) {
    long n = 0;
    for (const auto& v : view->subviews())
        if (std::dynamic_pointer_cast<QXWalletProgressHUD>(v)) ++n;
    return n;
}

// One HTTPS sandbox server for the suite (the account settings name its port), reached as the
// trusted "127.0.0.1" and the untrusted "localhost", and a plain HTTP one.
class WebScreenTest : public CommonUITest {
protected:
    static void SetUpTestSuite() {
        server_ = new sandbox::LoopbackServer();
        plain_ = new sandbox::LoopbackServer(sandbox::Options{sandbox::Scheme::Http});
    }
    static void TearDownTestSuite() {
        delete server_;
        delete plain_;
        server_ = plain_ = nullptr;
    }
    px::testing::TestSessionOptions sessionOptions() const override {
        px::testing::TestSessionOptions options;
        options.info = px::testing::TestSession::defaultInfo();
        options.info.set(kQXWalletAccountCookieDomainKey, px::String("127.0.0.1"));
        options.info.set(kQXWalletAccountMobileHomeKey, url("/account/home/"));
        options.info.set(kQXWalletAccountPortalHomeKey, px::format("http://127.0.0.1:%d/portal/", server_->port()));
        return options;
    }
    void SetUp() override {
        CommonUITest::SetUp();
        qxw::registerAll();
        ASSERT_TRUE(px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(server_->baseURL() + "/",
                                                                           kQXWalletPayApiHttpsHostKey);
        login = Login::create();
        QXWalletUserInfoManager::shareUserInfoManager()->setDelegate(login);
        window = Window::create();
        window->makeKeyAndVisible();
        host = ViewController::create();
        nav = NavigationController::createWithRootViewController(host);
        window->setRootViewController(nav);
        settle();
        sdkDefaults();
    }
    // After the start-up services (run when the context is first asked for), which write the
    // channel file's values.
    static void sdkDefaults() {
        ASSERT_TRUE(QXWalletContextGet());
        auto defaults = px::storage::UserDefaults::standardUserDefaults();
        defaults->setObjectForKey("3.2.1", "QXWalletSDKVersion");
        defaults->setObjectForKey("sandbox", "QXWalletSDKChannelID");
    }
    void TearDown() override {
        QXWalletUserInfoManager::shareUserInfoManager()->setDelegate(nullptr);
        window.reset();
        nav.reset();
        host.reset();
        settle();
        CommonUITest::TearDown();
    }
    void settle() {
        fastForward(1);
        drain();
    }
    static px::String url(const char* path) { return server_->url(path); }
    static px::String untrustedURL(const char* path) {
        return px::format("https://localhost:%d%s", server_->port(), path);
    }
    void push(const ViewControllerRef& vc) {
        nav->pushViewControllerAnimated(vc, false);
        settle();
    }
    bool loaded(const WebViewRef& webView) {
        return runUntil([&] { return webView && webView->request() && !webView->isLoading(); }, 10);
    }
    static px::String body(const WebViewRef& webView) {
        return webView->stringByEvaluatingJavaScriptFromString("document.body.innerHTML");
    }
    static px::storage::CookieRef storedSessionCookie() {
        for (const auto& c : px::storage::CookieStorage::sharedHTTPCookieStorage()->cookies())
            if (c->name() == "QXUSS" && c->domain() == "127.0.0.1") return c;
        return nullptr;
    }
    static void deleteStoredCookies() {
        auto storage = px::storage::CookieStorage::sharedHTTPCookieStorage();
        for (const auto& c : storage->cookies()) storage->deleteCookie(c);
    }
    // Counts the completion notifications and keeps the flag of the last one.
    void observeCompletion() {
        token_ = px::dispatch::NotificationCenter::defaultCenter()->addObserver(
            kQXWalletAccountVerificationCompleteNotif, nullptr, nullptr, [this](const px::dispatch::Notification& n) {
                ++completions;
                lastGoToPay = n.userInfo[kQXWalletAccountIsGoToPayKey];
            });
    }

    static sandbox::LoopbackServer* server_;
    static sandbox::LoopbackServer* plain_;
    std::shared_ptr<Login> login;
    WindowRef window;
    ViewControllerRef host;
    NavigationControllerRef nav;
    int completions = 0;
    px::Value lastGoToPay;
    px::ObjectRef token_;
};

sandbox::LoopbackServer* WebScreenTest::server_ = nullptr;
sandbox::LoopbackServer* WebScreenTest::plain_ = nullptr;

// ---- plain web screen ----------------------------------------------------------------------

TEST_F(WebScreenTest, UserAgentCarriesTheBuildVersionTwice) {
    useScreen(375, 667);
    auto web = QXWalletWebViewController::create();
    px::device::DeviceInfo device;
    const px::String model = device.model().stringByReplacingOccurrencesOfString(" ", "");
    const px::String system = device.systemVersion();
    // The test host's build version is "1" (its short version "1.0" does not appear).
    EXPECT_EQ(web->userAgent(),
              px::format("TulvanWallet-3.2.1-IOS-sandbox_750_1334_%@_%@_%@_1_1", model, system, system));
    px::storage::UserDefaults::standardUserDefaults()->removeObjectForKey("QXWalletSDKChannelID");
    EXPECT_TRUE(web->userAgent().hasPrefix("TulvanWallet-3.2.1-IOS-(null)_750_1334_"));
}

TEST_F(WebScreenTest, AddsTheUserAgentParameterOnce) {
    useScreen(320, 568);
    const px::String ua = QXWalletWebViewController::create()->userAgent();
    const struct {
        const char* given;
        const char* last;
        px::String expected;
    } cases[] = {
        {"https://h.example/help", nullptr, px::String("https://h.example/help?ua=") + ua},
        {"https://h.example/help?a=1", nullptr, px::String("https://h.example/help?a=1&ua=") + ua},
        {"https://h.example/help?ua=x", nullptr, "https://h.example/help?ua=x"},
        {"https://h.example/help?qua=1", nullptr, "https://h.example/help?qua=1"},
        {"", nullptr, px::String("?ua=") + ua},
        {"https://h.example/help", "&from=pay", px::String("https://h.example/help?ua=") + ua + "&from=pay"},
        {"https://h.example/help?ua=x", "&from=pay", "https://h.example/help?ua=x&from=pay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        auto web = QXWalletWebViewController::create();
        web->setUrlStr(c.given);
        if (c.last) web->setLastParameterStr(px::String(c.last));
        web->loadViewIfNeeded();
        EXPECT_EQ(web->urlStr(), c.expected);
        ASSERT_TRUE(web->urlRequest());
        EXPECT_EQ(web->urlRequest()->url(), c.expected);
        EXPECT_EQ(web->myWebView()->frame(), Rect(0, 0, 320, 568 - 64));
    }
    // A missing address gets nothing, not even the last parameter.
    auto missing = QXWalletWebViewController::create();
    missing->setLastParameterStr(px::String("&from=pay"));
    missing->loadViewIfNeeded();
    EXPECT_TRUE(missing->urlStr().isNil());
    // The null object counts as no last parameter.
    auto null = QXWalletWebViewController::create();
    null->setUrlStr("https://h.example/help?ua=x");
    null->setLastParameterStr(px::Value::null());
    null->loadViewIfNeeded();
    EXPECT_EQ(null->urlStr(), "https://h.example/help?ua=x");
    settle();
}

TEST_F(WebScreenTest, TakesItsTitleFromThePage) {
    auto web = QXWalletWebViewController::create();
    web->setUrlStr(url("/page?title=%E5%B8%AE%E5%8A%A9&body=hello"));
    push(web);
    ASSERT_TRUE(loaded(web->myWebView()));
    settle();
    EXPECT_EQ(web->myTitleLabel()->text(), "帮助");
    EXPECT_EQ(hudCount(web->view()), 0);
    EXPECT_TRUE(web->myWebView()->request()->url().containsString("&ua=TulvanWallet-3.2.1-IOS-sandbox_"));

    // A page without a title gives the wallet's name; a title already set stays.
    auto untitled = QXWalletWebViewController::create();
    untitled->setUrlStr(url("/page?body=x"));
    push(untitled);
    ASSERT_TRUE(loaded(untitled->myWebView()));
    settle();
    EXPECT_EQ(untitled->myTitleLabel()->text(), "途万钱包");
    auto titled = QXWalletWebViewController::create();
    titled->myTitleLabel()->setText("协议");
    titled->setUrlStr(url("/page?title=other"));
    push(titled);
    ASSERT_TRUE(loaded(titled->myWebView()));
    settle();
    EXPECT_EQ(titled->myTitleLabel()->text(), "协议");
}

TEST_F(WebScreenTest, FailedLoadShowsTheNetworkToast) {
    auto web = QXWalletWebViewController::create();
    web->setUrlStr(px::format("https://127.0.0.1:%d/help", plain_->port()));  // TLS to a plain server
    push(web);
    ASSERT_TRUE(runUntil([&] { return UiDriver::findByText("网络不给力，请稍后重试") != nullptr; }, 10));
    EXPECT_EQ(web->myTitleLabel()->text(), "途万钱包");
    EXPECT_EQ(hudCount(web->view()), 0);
    fastForward(3.5);
    EXPECT_EQ(UiDriver::findByText("网络不给力，请稍后重试"), nullptr);
}

TEST_F(WebScreenTest, LateLoadResultsAfterGoingBackChangeNothing) {
    auto web = QXWalletWebViewController::create();
    web->setUrlStr("https://h.example/help");
    web->loadViewIfNeeded();
    web->myWebView()->stopLoading();
    web->setHasGoBack(true);
    web->webViewDidFinishLoad(web->myWebView());
    web->webViewDidFailLoadWithError(web->myWebView(), px::Error::create("NSURLErrorDomain", -1001));
    EXPECT_TRUE(web->myTitleLabel()->text().isEmpty());
    EXPECT_EQ(hudCount(web->view()), 1);
    EXPECT_EQ(UiDriver::findByText("网络不给力，请稍后重试"), nullptr);
}

TEST_F(WebScreenTest, TellsItsDelegateAtEveryDisappearanceAndStopsOffTheSDKStack) {
    auto delegate = WebDelegate::create();
    auto web = QXWalletWebViewController::create();
    web->setDelegate(delegate);
    web->setUrlStr(url("/page?title=t"));
    push(web);
    ASSERT_TRUE(loaded(web->myWebView()));
    ASSERT_TRUE(web->myWebView()->delegate());

    // Pushed over: the delegate hears of it; the screen is not on the SDK's UI stack, so its
    // web view is detached and stopped.
    push(QXWalletBaseViewController::create());
    EXPECT_EQ(delegate->calls, 1);
    EXPECT_FALSE(web->isExistInUIStack());
    EXPECT_FALSE(web->myWebView()->delegate());
    nav->popViewControllerAnimated(false);
    settle();
    web->goBack(px::Value(false));
    settle();
    EXPECT_EQ(delegate->calls, 2);
    EXPECT_TRUE(web->hasGoBack());
}

// ---- account pages -------------------------------------------------------------------------

TEST_F(WebScreenTest, AccountPagesStartAsSpecified) {
    auto verify = QXThreePassVerificationWebViewController::createWithUrl(url("/page"));
    EXPECT_FALSE(verify->isGoToPay());
    EXPECT_EQ(verify->backNum(), 3);
    auto fill = QXKIRUFillAccountWebViewController::createWithUrlIsGoToPay(url("/page"), true);
    EXPECT_TRUE(fill->isGoToPay());
    EXPECT_EQ(fill->backNum(), 3);

    push(verify);
    EXPECT_EQ(verify->myTitleLabel()->text(), "密码验证");
    EXPECT_EQ(verify->webView()->frame(), Rect(0, 0, 375, 667 - 64));
    EXPECT_FALSE(verify->interactivePopGestureRecognizer_enabled());
    push(fill);
    EXPECT_EQ(fill->myTitleLabel()->text(), "完善途万帐号");
    EXPECT_EQ(fill->webView()->frame(), Rect(0, 0, 375, 667 - 64));
    settle();
}

TEST_F(WebScreenTest, LoginCookiesGoOnlyToAccountAndWalletHostsOverHttps) {
    const struct {
        px::String address;
        bool sent;
    } cases[] = {
        {url("/page?title=t"), true},
        {untrustedURL("/page?title=t"), false},
        {px::format("http://127.0.0.1:%d/page?title=t", plain_->port()), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.str());
        deleteStoredCookies();
        auto page = QXThreePassVerificationWebViewController::createWithUrl(c.address);
        push(page);
        ASSERT_TRUE(loaded(page->webView()));
        const px::String received = body(page->webView());
        EXPECT_EQ(received.containsString("BIND_QXUSS=sandbox-login-token"), c.sent) << received.str();
        EXPECT_EQ(received.containsString("QXUSS=sandbox-login-token"), c.sent) << received.str();
        nav->popViewControllerAnimated(false);
        settle();
    }
    // Without a login token no cookie is made at all.
    deleteStoredCookies();
    login->token = px::String();
    auto page = QXThreePassVerificationWebViewController::createWithUrl(url("/page?title=t"));
    push(page);
    ASSERT_TRUE(loaded(page->webView()));
    EXPECT_FALSE(body(page->webView()).containsString("QXUSS"));
}

TEST_F(WebScreenTest, VerificationSetsTheSessionCookieBeforeEveryNavigation) {
    auto page = QXThreePassVerificationWebViewController::createWithUrl(url("/page?title=t"));
    push(page);
    ASSERT_TRUE(loaded(page->webView()));
    auto cookie = storedSessionCookie();
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->value(), kToken);
    EXPECT_TRUE(cookie->isSecure());
    EXPECT_TRUE(cookie->isHTTPOnly());
    // It ends with the session: the cookie file never holds the login.
    EXPECT_TRUE(cookie->isSessionOnly());
    drain();
    const px::Data onDisk = px::storage::FileManager::defaultManager()->contentsAtPath(
        px::storage::CookieStorage::sharedHTTPCookieStorage()->persistentPath());
    EXPECT_EQ(onDisk.toStdString().find(px::String(kToken).utf8()), std::string::npos);

    deleteStoredCookies();
    page->webView()->pageNavigate(url("/page?title=second"));
    ASSERT_TRUE(loaded(page->webView()));
    EXPECT_TRUE(storedSessionCookie());
    // The header cookies went with the first load only; the second took the stored cookie.
    EXPECT_TRUE(body(page->webView()).containsString("QXUSS=sandbox-login-token"));
}

TEST_F(WebScreenTest, CompleteAccountSetsTheSessionCookieBeforeTheFirstNavigationOnly) {
    auto page = QXKIRUFillAccountWebViewController::createWithUrl(url("/page?title=t"));
    push(page);
    ASSERT_TRUE(loaded(page->webView()));
    EXPECT_FALSE(page->firstLoad());
    EXPECT_TRUE(storedSessionCookie());
    EXPECT_TRUE(page->webView()->request()->url().hasSuffix(
        "/page?title=t&showtype=phone&device=wap&adapter=apps&clientfrom=native&client=ios&t=1404293417301"));

    deleteStoredCookies();
    page->webView()->pageNavigate(url("/page?title=second"));
    ASSERT_TRUE(loaded(page->webView()));
    EXPECT_FALSE(storedSessionCookie());
}

TEST_F(WebScreenTest, VerificationFinishesOnTheAccountHomePage) {
    observeCompletion();
    auto page = QXThreePassVerificationWebViewController::createWithUrlIsGoToPay(url("/page?title=t"), true);
    push(page);
    ASSERT_TRUE(loaded(page->webView()));
    settle();
    EXPECT_FALSE(page->webView()->isHidden());
    EXPECT_EQ(completions, 0);

    // A redirect that lands on the mobile home page closes the page (no animation: going to pay).
    page->webView()->pageNavigate(url("/redirect?to=/account/home/"));
    ASSERT_TRUE(runUntil([&] { return completions == 1; }, 10));
    EXPECT_EQ(lastGoToPay, px::Value(true));
    settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(hudCount(page->view()), 0);
}

TEST_F(WebScreenTest, CompleteAccountReadsTheXMLAnswer) {
    const struct {
        const char* query;
        bool finishes;
        const char* toast;
    } cases[] = {
        {"/account/complete?errno=0&uname=alice", true, nullptr},
        {"/account/complete?uname=alice", true, nullptr},
        {"/account/complete?errno=5&errmsg=%E5%B8%90%E5%8F%B7%E5%B7%B2%E5%AD%98%E5%9C%A8", false, "帐号已存在"},
        {"/page?title=t&body=%3Cclient%3E", false, nullptr},
    };
    observeCompletion();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        completions = 0;
        login->changes.clear();
        // The page's own parameters follow an "&", so the address carries a query.
        std::string address =
            std::string(c.query) + (std::string(c.query).find('?') == std::string::npos ? "?x=1" : "");
        auto page = QXKIRUFillAccountWebViewController::createWithUrl(url(address.c_str()));
        push(page);
        ASSERT_TRUE(loaded(page->webView()));
        if (c.toast) {
            EXPECT_TRUE(UiDriver::findByText(c.toast)) << UiDriver::screenText().str();
        }
        settle();
        EXPECT_EQ(completions, c.finishes ? 1 : 0);
        if (c.finishes) {
            ASSERT_EQ(login->changes.size(), 1u);
            EXPECT_EQ(login->changes[0]["qxwallet_loginChange_Type"], px::Value("0"));
            EXPECT_EQ(login->changes[0]["uname"], px::Value("alice"));
            EXPECT_EQ(lastGoToPay, px::Value(false));
            EXPECT_EQ(nav->viewControllers().size(), 1u);
        } else {
            EXPECT_TRUE(login->changes.empty());
            EXPECT_FALSE(page->webView()->isHidden());
            EXPECT_EQ(nav->topViewController(), page);
            nav->popToRootViewControllerAnimated(false);
        }
        fastForward(3);
        settle();
    }
}

TEST_F(WebScreenTest, CompleteAccountIgnoresAnswersFromOtherHosts) {
    observeCompletion();
    auto page = QXKIRUFillAccountWebViewController::createWithUrl(untrustedURL("/account/complete?errno=0"));
    push(page);
    ASSERT_TRUE(loaded(page->webView()));
    settle();
    EXPECT_TRUE(body(page->webView()).containsString("<client>"));
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(login->changes.empty());
}

TEST_F(WebScreenTest, LoadFailuresShowTheirToast) {
    const struct {
        long code;
        const char* text;
    } cases[] = {{-1003, "连接不到服务器！！"},
                 {-1004, "连接不到服务器！！"},
                 {-1009, "您已经断开网络链接"},
                 {-1001, "载入失败！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto page = QXThreePassVerificationWebViewController::createWithUrl("https://h.example/x");
        push(page);
        page->webView()->stopLoading();
        page->webViewDidFailLoadWithError(page->webView(), px::Error::create("NSURLErrorDomain", c.code));
        EXPECT_EQ(hudCount(page->view()), 0);
        EXPECT_TRUE(UiDriver::findByText(c.text));
        fastForward(3);
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(WebScreenTest, BackGoesBackNumScreensWhenTheStackIsThatDeep) {
    const struct {
        int backNum;
        std::size_t remaining;
    } cases[] = {{2, 4}, {3, 3}, {5, 1}, {6, 4}, {0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backNum);
        for (int i = 0; i < 3; ++i) nav->pushViewControllerAnimated(QXWalletBaseViewController::create(), false);
        auto page = QXKIRUFillAccountWebViewController::createWithUrl("https://h.example/x?a=1");
        page->setBackNum(c.backNum);
        push(page);
        ASSERT_EQ(nav->viewControllers().size(), 5u);
        page->goBack(px::Value());
        settle();
        EXPECT_EQ(nav->viewControllers().size(), c.remaining);
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(WebScreenTest, PageInItsOwnNavigationIsDismissedAndTheStatusBarRestored) {
    observeCompletion();
    TulvanWalletCommonUIConstant::sharePublic()->setOldStatusBarStyle(long(StatusBarStyle::Default));
    ApplicationServices::shared()->setStatusBarStyle(StatusBarStyle::LightContent);
    auto page = QXThreePassVerificationWebViewController::createWithUrl(url("/page?title=t"));
    auto own = NavigationController::createWithRootViewController(page);
    host->presentViewControllerAnimatedCompletion(own, false, nullptr);
    settle();
    ASSERT_TRUE(loaded(page->webView()));
    page->finish();
    settle();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(host->presentedViewController());
    EXPECT_EQ(ApplicationServices::shared()->statusBarStyle(), StatusBarStyle::Default);
}

TEST_F(WebScreenTest, FillAccountHelpersPushThePages) {
    FillAccount::normalizeAccount(host, "https://h.example/fill?a=1");
    settle();
    auto fill = std::dynamic_pointer_cast<QXKIRUFillAccountWebViewController>(nav->topViewController());
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->backNum(), 2);
    EXPECT_EQ(fill->url(), "https://h.example/fill?a=1");
    FillAccount::threePassVerWithBackNum(fill, "https://h.example/verify", 4);
    settle();
    auto verify = std::dynamic_pointer_cast<QXThreePassVerificationWebViewController>(nav->topViewController());
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->backNum(), 4);
    // Without a navigation controller nothing happens.
    FillAccount::threePassVer(QXWalletBaseViewController::create(), "https://h.example/verify");
    settle();
    EXPECT_EQ(nav->viewControllers().size(), 3u);
}

}  // namespace
