// The wallet's login screens and their bridge plugins, on the sandbox's account hosts with the
// pages' scripts running: start pages, leaving the login with and without a report, the page's
// own history, "sms:" links, the load-failure view, and the plugins' commands.
#include <gtest/gtest.h>

#include <px/base/Format.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Responds.h>
#include <px/testing/UiDriver.h>
#include <px/device/Profile.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/MessageComposeViewController.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

#include "WalletHostTestSupport.h"
#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "loginpass/Utils/KIRU/Additions/UIColor+KIRUColorAdditions.h"
#include "loginpass/Utils/KIRU/Plugins/KIRUControlPlugin.h"
#include "loginpass/Utils/KIRU/Plugins/KIRUForgetPwdPlugin.h"
#include "loginpass/Utils/KIRU/Plugins/KIRUNavPlugin.h"
#include "loginpass/Utils/KIRU/Plugins/KIRURegisterPlugin.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRUForgetPwdViewController.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRULoginViewController.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRURegisterViewController.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRUSMSLoginViewController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Service/QXWalletService.h"
#include "portal/QXWalletSDKMainManager.h"
#include "qxwallet/QXWallet.h"

namespace qxw {
namespace {

using px::testing::UiDriver;

class WalletLoginScreensTest : public testsupport::WalletHostTest {
protected:
    void SetUp() override {
        qxw::registerAll();
        qxw::registerEmbeddedLogin();
        testsupport::WalletHostTest::SetUp();
        // The wallet's start-up starts its login service, which chooses the account environment.
        auto service = px::rt::responds<QXWalletService>(
            px::rt::ClassRegistry::shared().createInstance("QXWalletLoginPassManagerServiceImpl"));
        ASSERT_TRUE(service);
        service->start();
        showTheHost();
        manager->setDelegate(host);
        drain();
        configure();  // the sandbox's app key, after the wallet's start-up set its own
    }
    void TearDown() override {
        closeTheHost();
        testsupport::WalletHostTest::TearDown();
    }
    // Shows the screen as the wallet does (over the host's screen, or over the wallet's screen in
    // front) and waits until its start page has loaded or failed to.
    template <class T>
    std::shared_ptr<T> show(const std::shared_ptr<T>& screen) {
        if (front() == host)
            QXWalletUIStackManager::shareInstance()->pushRootViewControllerToViewControllerAnimated(host, screen,
                                                                                                    false);
        else front()->navigationController()->pushViewControllerAnimated(screen, false);
        EXPECT_TRUE(runUntil(
            [&] {
                auto page = screen->mainWebView();
                return page && loadEnded(page) && (page->request() || screen->notFoundView());
            },
            20))
            << UiDriver::screenText().str();
        return screen;
    }
    // Lets the SDK finish leaving (a report makes it leave its screens a little later).
    void settle() {
        fastForward(1);
        drain();
    }
    // Back on the host's screen, the wallet's screens gone.
    bool backAtHost() {
        return runUntil([&] { return front() == host; });
    }
    static bool pageSettled(const KIRUMainWebViewRef& page) { return page && page->request() && loadEnded(page); }
    static bool loadEnded(const KIRUMainWebViewRef& page) { return !page->isLoading() && !page->isLoadingPage(); }
    // Opens a further page of the account host in the screen's page host (its history grows).
    void openPage(const KIRUMainWebViewRef& page, const char* path, const char* visible) {
        page->load(px::URL::URLWithString(sandbox::LoopbackServer::namedURL(sandbox::kPassportHost, path)));
        ASSERT_TRUE(UiDriver::runUntilVisible(visible, 20)) << UiDriver::screenText().str();
        ASSERT_TRUE(runUntil([&] { return pageSettled(page); }, 20));
    }
    static KIRUInvokeCommandRef command(const char* name, const px::Dictionary& params = {}, const char* id = "7") {
        auto p = px::MutableDictionary::create(params);
        return KIRUInvokeCommand::create(name, p, id);
    }
    // The page's bridge is told to send a command; its reply lands in window.reply.
    static std::string sendFromPage(const KIRUMainWebViewRef& page, const std::string& name,
                                    const std::string& params = "{}") {
        page->stringByEvaluatingJavaScriptFromString(
            px::String("window.reply='';window.kiru_bridge.invoke('" + name + "'," + params +
                       ",function(r){window.reply=JSON.stringify(r);},function(r){window.reply='error '+"
                       "JSON.stringify(r);});"));
        return name;
    }
    std::string pageReply(const KIRUMainWebViewRef& page) {
        std::string reply;
        runUntil(
            [&] {
                reply = page->stringByEvaluatingJavaScriptFromString("window.reply").utf8();
                return !reply.empty();
            },
            5);
        return reply;
    }
    static std::string path(const px::net::URLRequestRef& request) {
        auto url = request ? request->URL() : nullptr;
        return url ? (url->host() + url->path()).utf8() : std::string();
    }
};

TEST_F(WalletLoginScreensTest, EachScreenOpensItsAccountPage) {
    auto m = KIRUMainManager::sharedManager();
    struct Case {
        std::shared_ptr<KIRUAccountPageViewController> screen;
        px::URLRef expected;
        px::ui::ColorRef background;
    };
    const Case cases[] = {
        {KIRULoginViewController::create(), m->mainLoginUrl(), KIRUColorAdditions::kiru_colorWithHex(0xF8F8F8)},
        {KIRUSMSLoginViewController::create(), m->smsLoginUrl(), KIRUColorAdditions::kiru_colorWithHex(0xF8F8F8)},
        {KIRURegisterViewController::create(), m->mainRegistUrl(), px::ui::Color::whiteColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen->className().utf8());
        show(c.screen);
        EXPECT_EQ(c.screen->mainWebView()->request()->url(), c.expected->absoluteString());
        // The page under a 20-point strip of the account blue.
        EXPECT_EQ(c.screen->mainWebView()->frame().origin.y, 20);
        ASSERT_TRUE(c.screen->compatibilityStatusBar());
        EXPECT_EQ(c.screen->compatibilityStatusBar()->frame().size.height, 20);
        EXPECT_TRUE(c.screen->compatibilityStatusBar()->backgroundColor()->isEqual(
            *KIRUColorAdditions::kiru_colorWithHex(0x3C66A7)));
        EXPECT_TRUE(c.screen->view()->backgroundColor()->isEqual(*c.background));
        EXPECT_EQ(c.screen->preferredStatusBarStyle(), px::ui::StatusBarStyle::LightContent);
        QXWalletUIStackManager::shareInstance()->popToViewControllerAnimated(host, false);
        ASSERT_TRUE(backAtHost());
    }
    // The login and register screens hide the bar; the SMS login is titled.
    auto sms = show(KIRUSMSLoginViewController::create());
    EXPECT_EQ(sms->myTitleLabel()->text(), "登录途万账号");
    QXWalletUIStackManager::shareInstance()->popToViewControllerAnimated(host, false);
    ASSERT_TRUE(backAtHost());
    auto login = show(KIRULoginViewController::create());
    // The finished login page was told to ask for the native forget-password screen.
    EXPECT_EQ(login->mainWebView()->stringByEvaluatingJavaScriptFromString("String(window.new_forget_pwd)"), "true");
    // The right item opens the register screen over it, which hides the bar and its right button.
    login->rightItemClick(px::Value());
    std::shared_ptr<KIRURegisterViewController> reg;
    ASSERT_TRUE(
        runUntil([&] { return (reg = std::dynamic_pointer_cast<KIRURegisterViewController>(front())) != nullptr; }));
    EXPECT_TRUE(reg->navigationController()->isNavigationBarHidden());
    EXPECT_TRUE(reg->rightButton()->isHidden());
    // Back on the login screen: the bar stays hidden and the swipe back is off.
    reg->goBack();
    ASSERT_TRUE(runUntil([&] { return front() == login; }));
    EXPECT_TRUE(login->navigationController()->isNavigationBarHidden());
    EXPECT_FALSE(login->interactivePopGestureRecognizer_enabled());
}

TEST_F(WalletLoginScreensTest, LeavingTheLoginReportsACancelledPayUnlessToldNot) {
    struct Case {
        const char* what;
        px::Value options;
        bool reported;
    };
    const Case cases[] = {
        {"nil", px::Value(), true},
        {"not a dictionary", px::Value(px::String("NO")), true},
        {"no notice", px::Value(px::Dictionary{{"animated", false}}), true},
        {"notice as text", px::Value(px::Dictionary{{"notice", px::String("0")}}), true},
        {"notice NO", px::Value(px::Dictionary{{"animated", false}, {"notice", false}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host->results.clear();
        auto login = show(KIRULoginViewController::create());
        login->goBack(c.options);
        ASSERT_TRUE(backAtHost());
        // The report comes a tenth of a second later, not before.
        EXPECT_TRUE(host->results.empty());
        fastForward(0.1);
        drain();
        if (c.reported)
            EXPECT_EQ(host->resultTexts(),
                      std::vector<std::string>{"2 statecode={2};order_no={(null)};notify={(null)};"});
        else EXPECT_TRUE(host->results.empty());
        settle();
        ASSERT_TRUE(backAtHost());
    }
}

TEST_F(WalletLoginScreensTest, LeavingTheLoginWithPageHistoryStepsThePageBackWithoutAReport) {
    auto login = show(KIRULoginViewController::create());
    const std::string start = path(login->mainWebView()->request());
    openPage(login->mainWebView(), "/wp/bridge-check", "bridge waiting");
    ASSERT_TRUE(login->mainWebView()->canGoBack());
    login->goBack(px::Value());
    ASSERT_TRUE(backAtHost());
    fastForward(1);
    drain();
    EXPECT_TRUE(host->results.empty());
    ASSERT_TRUE(runUntil([&] { return pageSettled(login->mainWebView()); }));
    EXPECT_EQ(path(login->mainWebView()->request()), start);
}

TEST_F(WalletLoginScreensTest, AnSmsLinkOpensTheMessagesAppAndThePageStays) {
    auto login = show(KIRULoginViewController::create());
    auto sms = show(KIRUSMSLoginViewController::create());
    for (const auto& screen : std::vector<std::shared_ptr<KIRUAccountPageViewController>>{login, sms}) {
        SCOPED_TRACE(screen->className().utf8());
        const std::string before = screen->mainWebView()->request()->url().utf8();
        const auto opened = px::ui::ApplicationServices::shared()->openedURLs().size();
        screen->mainWebView()->pageNavigate("sms:1069000000002&body=hi");
        drain();
        const bool handedOver = px::ui::ApplicationServices::shared()->openedURLs().size() == opened + 1;
        // The login screen hands the link to the system; the SMS-login screen loads every request.
        EXPECT_EQ(handedOver, screen == login);
        if (screen == login) {
            EXPECT_EQ(px::ui::ApplicationServices::shared()->openedURLs().back(), "sms:1069000000002&body=hi");
            EXPECT_EQ(screen->mainWebView()->request()->url().utf8(), before);
        }
    }
}

TEST_F(WalletLoginScreensTest, APageThatCannotLoadShowsTheFailureViewOnceWithBackAndRefresh) {
    auto login = show(KIRULoginViewController::create());
    server().stop();
    auto reg = show(KIRURegisterViewController::create());
    ASSERT_TRUE(runUntil([&] { return reg->notFoundView() && !reg->notFoundView()->isHidden(); }));
    EXPECT_TRUE(reg->mainWebView()->isHidden());
    EXPECT_TRUE(UiDriver::runUntilVisible("网络连接不可用"));
    const auto failureView = reg->notFoundView();
    // "刷新" loads the register page again; it fails again into the same view.
    ASSERT_TRUE(UiDriver::tapButton("刷新"));
    EXPECT_EQ(reg->mainWebView()->currentRequestUrl()->absoluteString(),
              KIRUMainManager::sharedManager()->mainRegistUrl()->absoluteString());
    ASSERT_TRUE(runUntil([&] { return loadEnded(reg->mainWebView()); }, 20));
    EXPECT_EQ(reg->notFoundView(), failureView);
    long failureViews = 0;
    for (const auto& v : reg->view()->subviews())
        failureViews += std::dynamic_pointer_cast<KIRULoginNotFoundView>(v) != nullptr;
    EXPECT_EQ(failureViews, 1);
    // "返回" leaves the screen (no page history).
    ASSERT_TRUE(UiDriver::tapButton("返回"));
    ASSERT_TRUE(runUntil([&] { return front() == login; }));
}

TEST_F(WalletLoginScreensTest, FinishLeavesTheHostScreen) {
    // On the register and SMS-login screens (opened from the login) it pops the screen.
    auto login = show(KIRULoginViewController::create());
    for (const auto& screen : std::vector<std::shared_ptr<KIRUAccountPageViewController>>{
             KIRURegisterViewController::create(), KIRUSMSLoginViewController::create()}) {
        SCOPED_TRACE(screen->className().utf8());
        show(screen);
        auto control = KIRUControlPlugin::create();
        control->setWebViewController(screen);
        control->finish(command("finish"));
        ASSERT_TRUE(runUntil([&] { return front() == login; }));
    }
    QXWalletUIStackManager::shareInstance()->popToViewControllerAnimated(host, false);
    ASSERT_TRUE(backAtHost());
    // On the login screen without page history it reports the cancel code and returns to the root.
    host->results.clear();
    login = show(KIRULoginViewController::create());
    auto control = KIRUControlPlugin::create();
    control->setWebViewController(login);
    control->finish(command("finish"));
    ASSERT_TRUE(backAtHost());
    fastForward(0.1);
    drain();
    EXPECT_EQ(host->resultTexts(), std::vector<std::string>{"2 statecode={2};order_no={(null)};notify={(null)};"});
}

TEST_F(WalletLoginScreensTest, TheForgotPasswordCommandAlwaysRepliesAndOpensItsScreen) {
    auto login = show(KIRULoginViewController::create());
    openPage(login->mainWebView(), "/wp/bridge-check", "bridge waiting");
    sendFromPage(login->mainWebView(), "action_forget_pwd");
    // The reply comes before the pushed screen has loaded its page.
    EXPECT_EQ(pageReply(login->mainWebView()), "{\"result\":1}");
    std::shared_ptr<KIRUForgetPwdViewController> forget;
    ASSERT_TRUE(runUntil(
        [&] { return (forget = std::dynamic_pointer_cast<KIRUForgetPwdViewController>(front())) != nullptr; }));
    EXPECT_EQ(forget->url()->absoluteString(), KIRUMainManager::sharedManager()->forgetPwdUrl());
    ASSERT_TRUE(runUntil([&] { return pageSettled(forget->mainWebView()); }, 20));
    EXPECT_FALSE(forget->navigationController()->isNavigationBarHidden());
    EXPECT_EQ(forget->navigationItem()->title(), "忘记密码");
    // Its back button leaves a page without history.
    forget->navBackAction(nullptr);
    ASSERT_TRUE(runUntil([&] { return front() == login; }));
}

TEST_F(WalletLoginScreensTest, ABoundPhoneNumberOpensTheSmsLoginWithTheNumberPreset) {
    auto login = show(KIRULoginViewController::create());
    auto control = KIRUControlPlugin::create();
    control->setWebViewController(login);
    auto m = KIRUMainManager::sharedManager();
    struct Case {
        const char* what;
        px::Dictionary params;
        const char* stored;
    };
    const Case cases[] = {
        {"a number", px::Dictionary{{"mobile", 13900000002LL}}, "13900000002"},
        {"a text", px::Dictionary{{"mobile", px::String("13900000003")}}, "13900000003"},
        {"none", px::Dictionary{}, "(null)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        control->action_bind_widget_phone_number_exist(command("action_bind_widget_phone_number_exist", c.params));
        // The stored text as set (the reading rule only shows mobile numbers).
        const px::String read = m->inputPlaceholderPhoneNumber();
        if (std::string(c.stored) == "(null)") EXPECT_TRUE(read.isNil());
        else EXPECT_EQ(read, c.stored);
        ASSERT_TRUE(
            runUntil([&] { return std::dynamic_pointer_cast<KIRUSMSLoginViewController>(front()) != nullptr; }));
        login->navigationController()->popToViewControllerAnimated(login, false);
        drain();
    }
}

TEST_F(WalletLoginScreensTest, ThePagesBackCommandRunsTheScreensBackAction) {
    auto login = show(KIRULoginViewController::create());
    auto reg = show(KIRURegisterViewController::create());
    auto navPlugin = KIRUNavPlugin::create();
    navPlugin->setWebViewController(reg);
    navPlugin->back(command("back"));
    ASSERT_TRUE(runUntil([&] { return front() == login; }));
}

TEST_F(WalletLoginScreensTest, AnUplinkSmsRegistersAndLogsTheNewAccountIn) {
    server().installCarrierSink();
    auto login = show(KIRULoginViewController::create());
    auto reg = show(KIRURegisterViewController::create());
    sendFromPage(reg->mainWebView(), "action_fast_reg");
    std::shared_ptr<px::ui::MessageComposeViewController> composer;
    ASSERT_TRUE(
        runUntil([&] { return (composer = px::ui::MessageComposeViewController::presentedComposer()) != nullptr; }));
    // A one-time text for the wallet's registration number: a UUID, the time in seconds, the ask.
    EXPECT_EQ(composer->recipients(), std::vector<px::String>{KIRURegisterPlugin::registrationSMSNumber()});
    const std::string body = composer->body().utf8();
    const std::string seconds = std::to_string(static_cast<long>(px::Date::now().timeIntervalSince1970()));
    EXPECT_EQ(body.size(), 36 + 1 + seconds.size() + std::string(",发送即可注册").size()) << body;
    EXPECT_NE(body.find("-" + seconds + ",发送即可注册"), std::string::npos) << body;
    // The user sends it; the wallet asks every 5 s until the account is there.
    composer->answer(px::ui::MessageComposeResult::Sent);
    EXPECT_TRUE(UiDriver::runUntilVisible("注册中"));
    ASSERT_TRUE(runUntil([&] { return KIRUMainManager::sharedManager()->currentLoginModel() != nullptr; }, 30));
    auto account = KIRUMainManager::sharedManager()->currentLoginModel();
    ASSERT_FALSE(nativeRoutes().registeredAccounts().empty());
    EXPECT_EQ(account->uid(), nativeRoutes().registeredAccounts().back().uid);
    EXPECT_EQ(nativeRoutes().lastForm("/v2/kiru/smsgetlogin")["sms"].string(), composer->body());
    EXPECT_FALSE(reg->registerPlugin()->checkTimer()->isValid());
    // The register screen goes.
    ASSERT_TRUE(runUntil([&] { return front() == login; }));
}

TEST_F(WalletLoginScreensTest, TheLoginPageLinksToItsRegistrationViewWhenTheAppAsksForIt) {
    server().installCarrierSink();
    auto* m = KIRUMainManager::sharedManager().get();
    for (bool link : {true, false}) {
        SCOPED_TRACE(link);
        m->setShowRegLink(link);
        auto login = show(KIRULoginViewController::create());
        ASSERT_TRUE(runUntil([] { return bool(UiDriver::findPageElementById("login-password")); }))
            << UiDriver::screenText().str();
        EXPECT_EQ(bool(UiDriver::findPageElementByText("注册")), link) << UiDriver::screenText().str();
        if (link) {
            // "注册" shows the page's registration view on the login screen, whose SMS
            // registration the screen answers.
            ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementByText("注册")));
            ASSERT_TRUE(UiDriver::runUntilVisible("注册途万账号")) << UiDriver::screenText().str();
            EXPECT_FALSE(UiDriver::findPageElementById("login-password"));
            ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementByText("发送短信注册")));
            ASSERT_TRUE(runUntil([] { return px::ui::MessageComposeViewController::presentedComposer() != nullptr; }));
            px::ui::MessageComposeViewController::presentedComposer()->answer(px::ui::MessageComposeResult::Sent);
            ASSERT_TRUE(runUntil([&] { return login->registerPlugin()->checkTimer() != nullptr; }));
            // The screen leaves while the wallet waits for the account: no check is made after.
            login->goBack(px::Value(px::Dictionary{{"notice", false}}));
            ASSERT_TRUE(runUntil([&] { return front() == host; }));
            const long left = nativeRoutes().requestCount("/v2/kiru/smsgetlogin");
            fastForward(20);
            drain();
            EXPECT_EQ(nativeRoutes().requestCount("/v2/kiru/smsgetlogin"), left);
            EXPECT_FALSE(login->registerPlugin()->checkTimer()->isValid());
        } else {
            QXWalletUIStackManager::shareInstance()->popToViewControllerAnimated(host, false);
            ASSERT_TRUE(runUntil([&] { return front() == host; }));
        }
    }
    m->setShowRegLink(true);
}

TEST_F(WalletLoginScreensTest, RegistrationPollingKeepsItsBudgetAndEndsWithItsScreen) {
    auto login = show(KIRULoginViewController::create());
    auto reg = show(KIRURegisterViewController::create());
    auto plugin = reg->registerPlugin();
    // A text the server never got: every check answers errno 2 (not registered yet).
    sendFromPage(reg->mainWebView(), "action_fast_reg");
    std::shared_ptr<px::ui::MessageComposeViewController> composer;
    ASSERT_TRUE(
        runUntil([&] { return (composer = px::ui::MessageComposeViewController::presentedComposer()) != nullptr; }));
    composer->answer(px::ui::MessageComposeResult::Cancelled);
    ASSERT_TRUE(runUntil([&] { return !reg->presentedViewController(); }));
    EXPECT_FALSE(plugin->checkTimer());  // a cancelled text starts no polling
    plugin->startCheck();
    const auto firstTimer = plugin->checkTimer();
    ASSERT_TRUE(runUntil([&] { return plugin->repeatCount() == 20; }, 20));
    ASSERT_TRUE(runUntil([&] { return nativeRoutes().requestCount("/v2/kiru/smsgetlogin") == 2; }));
    // Starting again restarts the budget and replaces the timer.
    plugin->startCheck();
    EXPECT_EQ(plugin->repeatCount(), 30);
    EXPECT_FALSE(firstTimer->isValid());
    ASSERT_TRUE(firstTimer != plugin->checkTimer());
    const long before = nativeRoutes().requestCount("/v2/kiru/smsgetlogin");
    // Checks at 5, 10, ... 35 s: the seventh answer of errno 2 (budget -5) ends it.
    ASSERT_TRUE(runUntil([&] { return !plugin->checkTimer()->isValid(); }, 120));
    EXPECT_EQ(plugin->repeatCount(), -5);
    EXPECT_EQ(nativeRoutes().requestCount("/v2/kiru/smsgetlogin"), before + 7);
    EXPECT_EQ(nativeRoutes().lastForm("/v2/kiru/smsgetlogin")["sms"].string(), plugin->smsContent());

    // Polling again, then the screen leaves: no check is made after that.
    plugin->startCheck();
    reg->goBack();
    ASSERT_TRUE(runUntil([&] { return front() == login; }));
    const long left = nativeRoutes().requestCount("/v2/kiru/smsgetlogin");
    fastForward(20);
    drain();
    EXPECT_EQ(nativeRoutes().requestCount("/v2/kiru/smsgetlogin"), left);
    EXPECT_FALSE(plugin->checkTimer()->isValid());
}

// A phone without a SIM card cannot send the registration SMS.
class WalletLoginWithoutSIMTest : public WalletLoginScreensTest {
protected:
    px::testing::TestSessionOptions sessionOptions() const override {
        auto o = WalletLoginScreensTest::sessionOptions();
        o.profile.setObjectForKey(false, px::device::kHasSIM);
        return o;
    }
};

TEST_F(WalletLoginWithoutSIMTest, TheUplinkRegistrationSaysTheDeviceCannotSendIt) {
    auto login = show(KIRULoginViewController::create());
    auto reg = show(KIRURegisterViewController::create());
    sendFromPage(reg->mainWebView(), "action_fast_reg");
    EXPECT_TRUE(UiDriver::runUntilVisible("本设备不支持上行短信注册"));
    EXPECT_FALSE(px::ui::MessageComposeViewController::presentedComposer());
    EXPECT_FALSE(reg->registerPlugin()->checkTimer());
}

TEST(KIRUColorAdditionsTest, HexGivesItsThreeBytes) {
    auto c = KIRUColorAdditions::kiru_colorWithHex(0x3C66A7);
    EXPECT_TRUE(c->isEqual(*px::ui::Color::colorWithRedGreenBlueAlpha(60 / 255.0, 102 / 255.0, 167 / 255.0, 1.0)));
    auto half = KIRUColorAdditions::kiru_colorWithHexAlpha(0xFF0001, 0.5);
    EXPECT_TRUE(half->isEqual(*px::ui::Color::colorWithRedGreenBlueAlpha(1.0, 0, 1 / 255.0, 0.5)));
}

}  // namespace
}  // namespace qxw
