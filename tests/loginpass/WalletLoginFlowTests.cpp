// Whole logins of a host that leaves the login to the wallet, through the screens and the account
// pages as a person uses them, against the sandbox's payment and account servers on their named
// hosts: a pay asked for while logged out, the expired-login code, and a relaunch after a login.
#include <gtest/gtest.h>

#include <px/rt/ClassRegistry.h>
#include <px/rt/Responds.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/UiDriver.h>
#include <px/ui/MessageComposeViewController.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

#include <sandbox/AccountModuleRoutes.h>
#include "WalletHostTestSupport.h"
#include <sandbox/PayRoutes.h>
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"
#include "loginpass/Service/QXWalletLoginPassManagerServiceImpl.h"
#include "loginpass/Utils/KIRU/Plugins/KIRURegisterPlugin.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRULoginViewController.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRUSMSLoginViewController.h"
#include "portal/QXWalletSDKMainManager.h"
#include "qxwallet/QXWallet.h"
#include "qxwallet/QXWalletEntryCodes.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"

namespace qxw {
namespace {

using px::testing::UiDriver;

class WalletLoginFlowTest : public testsupport::WalletHostTest {
protected:
    static constexpr const char* kOrder =
        "order_no=SBLOGIN20261231&sp_no=sandbox-sp-1001&total_amount=100&goods_name=%E6%B2%99%E7%AE%B1&sign=c2lnbg==";

    void SetUp() override {
        qxw::registerAll();
        qxw::registerEmbeddedLogin();
        testsupport::WalletHostTest::SetUp();
        payment_ = sandbox::PaymentRoutes::install(server().server());
        ASSERT_TRUE(payment_);
        pay_ = sandbox::PayRoutes::install(server().server(), payment_);
        startWallet();
    }
    void TearDown() override {
        closeTheHost();
        testsupport::WalletHostTest::TearDown();
    }
    // The host's start: its screen in a window, the wallet pointed at the sandbox's pay host.
    void startWallet() {
        QXWalletContextGet();  // the run-once services start the login service
        auto defaults = px::storage::UserDefaults::standardUserDefaults();
        defaults->setObjectForKey(server().baseURL() + "/", kQXWalletPayApiHttpsHostKey);
        defaults->setObjectForKey(server().baseURL() + "/", kQXWalletPayApiHttpHostKey);
        showTheHost();
        ASSERT_TRUE(manager->sdkPublicInit(host));
        drain();
        configure();  // the sandbox's app key, after the wallet's start-up set its own
    }
    static std::shared_ptr<QXWalletLoginPassManagerServiceImpl> service() {
        return QXWalletLoginPassManagerServiceImpl::sharedEmbeddedLoginService();
    }
    // The login page is up and the user logs in on it with a user name and a password.
    void logInOnThePage(const char* user, const char* password) {
        ASSERT_TRUE(
            runUntil([&] { return std::dynamic_pointer_cast<KIRULoginViewController>(front()) != nullptr; }, 20));
        ASSERT_TRUE(runUntil([] { return bool(UiDriver::findPageElementById("login-password")); }, 20))
            << UiDriver::screenText().str();
        EXPECT_TRUE(UiDriver::runUntilVisible("登录途万账号"));
        ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("login-username"), user));
        ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("login-password"), password));
        ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("login-submit")));
    }
    bool cashDeskShown() {
        return runUntil([&] { return std::dynamic_pointer_cast<QXWalletCashDeskViewController>(front()) != nullptr; },
                        60);
    }
    static int sessionCookies() {
        int n = 0;
        for (const auto& c : px::storage::CookieStorage::sharedHTTPCookieStorage()->cookies())
            n += c->name() == "QXUSS";
        return n;
    }

    std::shared_ptr<sandbox::PaymentRoutes> payment_;
    std::shared_ptr<sandbox::PayRoutes> pay_;
};

TEST_F(WalletLoginFlowTest, APayWhileLoggedOutLogsInOnTheLoginPageAndGoesOnToTheCashDesk) {
    ASSERT_TRUE(service());
    EXPECT_FALSE(service()->isLogin());
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, px::Value(), host), kQXWalletEntryNeedLogin);
    // The wallet logs in itself: the host is not asked.
    logInOnThePage(alice().uname.c_str(), alice().password.c_str());
    ASSERT_TRUE(cashDeskShown()) << UiDriver::screenText().str();
    EXPECT_EQ(host->hostAsked, 0);
    EXPECT_TRUE(service()->isLogin());
    EXPECT_EQ(service()->getLoginToken(), alice().qxuss());
    // The payment server found her by the session of the login; with the wallet's own login the
    // cash desk offers to leave the account.
    EXPECT_TRUE(UiDriver::runUntilVisible("请输入手机支付密码", 20)) << UiDriver::screenText().str();
    EXPECT_TRUE(UiDriver::runUntilVisible("退出账号", 20));
    // The password never shows.
    EXPECT_EQ(UiDriver::screenText().str().find(alice().password.utf8()), std::string::npos);
}

TEST_F(WalletLoginFlowTest, APaidOrderAfterTheLoginLeavesTheWalletsScreensWhenTheUserTapsDone) {
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, px::Value(), host), kQXWalletEntryNeedLogin);
    logInOnThePage(alice().uname.c_str(), alice().password.c_str());
    ASSERT_TRUE(cashDeskShown()) << UiDriver::screenText().str();
    // The password, a key at a time on the secure pad.
    ASSERT_TRUE(
        runUntil([] { return !UiDriver::findAllByClassName("QXWalletSecurityKeyboardNumberButton").empty(); }, 20));
    for (char digit : std::string(sandbox::PayRoutes::kPaymentPassword)) {
        px::ui::ViewRef key;
        for (const auto& b : UiDriver::findAllByClassName("QXWalletSecurityKeyboardNumberButton"))
            if (UiDriver::textOf(b) == px::String(std::string(1, digit))) key = b;
        ASSERT_TRUE(key && UiDriver::tap(key));
    }
    ASSERT_TRUE(UiDriver::runUntilVisible("完成", 60)) << UiDriver::screenText().str();
    ASSERT_TRUE(UiDriver::tapButton("完成"));
    ASSERT_TRUE(runUntil([&] { return !host->results.empty(); }, 20));
    EXPECT_EQ(host->results.front().first, 0) << host->results.front().second.str();
    // Only the host's own screen is left, and the wallet's screens have gone from the window.
    EXPECT_TRUE(runUntil([&] { return nav->viewControllers().size() == 1; }, 20))
        << nav->viewControllers().size() << " on the host's navigation\n"
        << UiDriver::screenText().str();
    EXPECT_TRUE(nav->topViewController() == host);
    EXPECT_EQ(UiDriver::screenText().str().find("支付结果"), std::string::npos) << UiDriver::screenText().str();
}

TEST_F(WalletLoginFlowTest, AnSmsCodeLoginOnTheWalletsSmsScreenLetsThePayGoOn) {
    auto modules = sandbox::AccountModuleRoutes::install(server().server());  // the code's check
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, px::Value(), host), kQXWalletEntryNeedLogin);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<KIRULoginViewController>(front()) != nullptr; }, 20));
    // The wallet opens its SMS-login screen over the login, as it does for a phone number.
    front()->navigationController()->pushViewControllerAnimated(KIRUSMSLoginViewController::create(), false);
    ASSERT_TRUE(UiDriver::runUntilVisible("短信验证码登录", 20)) << UiDriver::screenText().str();
    EXPECT_EQ(UiDriver::screenText().str().find("注册途万账号"), std::string::npos);  // only the SMS view shows

    // The user asks for a code for her number; the page keeps the number and says it was sent.
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("sms-phone"), alice().phone));
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("sms-send")));
    ASSERT_TRUE(UiDriver::runUntilVisible("验证码已发送", 20)) << UiDriver::screenText().str();
    ASSERT_TRUE(runUntil([] { return bool(UiDriver::findPageElementById("sms-code")); }, 20));
    // She types the code the sandbox texts her account and logs in.
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("sms-code"), alice().dynamicPassword));
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("sms-submit")));
    ASSERT_TRUE(cashDeskShown()) << UiDriver::screenText().str();
    EXPECT_TRUE(service()->isLogin());
    EXPECT_EQ(service()->getLoginToken(), alice().qxuss());
    EXPECT_TRUE(UiDriver::runUntilVisible("请输入手机支付密码", 20)) << UiDriver::screenText().str();
    EXPECT_EQ(host->hostAsked, 0);
}

TEST_F(WalletLoginFlowTest, PickingAnAccountAnotherAppSharedLogsInAndThePayGoesOn) {
    // The team's other app logged alice in and shared her login.
    auto shared = KIRUTOLoginModel::create();
    shared->setUid(alice().uid);
    shared->setUname(alice().uname);
    shared->setDisplayname(alice().displayname);
    shared->setQxuss(alice().qxuss());
    shared->setSourceTPL("sbtest1");
    ASSERT_TRUE(KIRULoginShareService::sharedInstance()->addSharedLoginModel(shared));
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, px::Value(), host), kQXWalletEntryNeedLogin);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<KIRULoginViewController>(front()) != nullptr; }, 20));
    auto login = std::dynamic_pointer_cast<KIRULoginViewController>(front());
    ASSERT_TRUE(runUntil([] { return bool(UiDriver::findPageElementById("login-password")); }, 20));
    // The user picks her account among those the team shares; the page hands it to the wallet.
    auto page = login->mainWebView();
    ASSERT_TRUE(runUntil([&] { return !page->isLoading() && !page->isLoadingPage(); }, 20));
    auto ask = [&](const std::string& command, const std::string& params) {
        page->stringByEvaluatingJavaScriptFromString(
            px::String("window.reply='';window.kiru_bridge.invoke('" + command + "'," + params +
                       ",function(r){window.reply=JSON.stringify(r);},function(r){window.reply='error';});"));
        std::string reply;
        runUntil(
            [&] { return !(reply = page->stringByEvaluatingJavaScriptFromString("window.reply").utf8()).empty(); });
        return reply;
    };
    EXPECT_EQ(
        ask("loginWithExistedAccount", "{\"uid\":\"" + alice().uid.utf8() + "\",\"qxuss\":\"" + alice().qxuss().utf8() +
                                           "\",\"displayname\":\"" + alice().displayname.utf8() + "\"}"),
        "{\"errno\":\"0\",\"errmsg\":\"Callback Success...\"}");
    ASSERT_TRUE(cashDeskShown()) << UiDriver::screenText().str();
    EXPECT_EQ(service()->getLoginToken(), alice().qxuss());
}

TEST_F(WalletLoginFlowTest, RegisteringByUplinkSmsFromTheLoginPageLogsTheNewAccountIn) {
    server().installCarrierSink();
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, px::Value(), host), kQXWalletEntryNeedLogin);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<KIRULoginViewController>(front()) != nullptr; }, 20));
    auto login = std::dynamic_pointer_cast<KIRULoginViewController>(front());
    ASSERT_TRUE(runUntil([] { return bool(UiDriver::findPageElementById("login-to-reg")); }, 20))
        << UiDriver::screenText().str();
    EXPECT_EQ(UiDriver::screenText().str().find("注册途万账号"), std::string::npos);
    // The login page's "注册" shows its registration view; the user asks to register by SMS.
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("login-to-reg")));
    ASSERT_TRUE(UiDriver::runUntilVisible("注册途万账号", 20)) << UiDriver::screenText().str();
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("reg-fast")));
    std::shared_ptr<px::ui::MessageComposeViewController> composer;
    ASSERT_TRUE(runUntil(
        [&] { return (composer = px::ui::MessageComposeViewController::presentedComposer()) != nullptr; }, 20));
    EXPECT_EQ(composer->recipients(), std::vector<px::String>{"1069000000002"});
    // The user sends the text; the sandbox's carrier registers the phone's number.
    composer->answer(px::ui::MessageComposeResult::Sent);
    EXPECT_TRUE(UiDriver::runUntilVisible("注册中"));
    ASSERT_TRUE(runUntil([&] { return service()->isLogin(); }, 60)) << UiDriver::screenText().str();
    ASSERT_EQ(nativeRoutes().registeredAccounts().size(), 1u);
    const auto account = nativeRoutes().registeredAccounts().back();
    EXPECT_EQ(account.uid, px::String("2070001"));
    EXPECT_TRUE(account.uname.hasPrefix("sms_"));
    EXPECT_EQ(service()->getLoginToken(), "QXUSS-" + account.uname + "-2070001");
    EXPECT_EQ(service()->QXWalletLoginInfo("qxwalletsdk")["uid"].string(), px::String("2070001"));
    // The login closes without a cancel report and the wallet goes on with the pay; the host is
    // never asked to log in.
    ASSERT_TRUE(runUntil([&] { return !std::dynamic_pointer_cast<KIRULoginViewController>(front()); }, 20))
        << UiDriver::screenText().str();
    EXPECT_FALSE(login->registerPlugin()->checkTimer()->isValid());
    EXPECT_EQ(host->hostAsked, 0);
    // The pay goes on for the new account (whose wallet the payment server does not know yet):
    // what the host hears is the pay's own answer for the order, not the login's cancel report.
    ASSERT_TRUE(runUntil([&] { return !host->results.empty(); }, 20));
    EXPECT_NE(host->results.front().first, 2);
    EXPECT_TRUE(host->results.front().second.containsString("order_no={SBLOGIN20261231}"))
        << host->results.front().second.str();
}

TEST_F(WalletLoginFlowTest, AWrongPasswordStaysOnTheLoginPageWithTheServersMessage) {
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, px::Value(), host), kQXWalletEntryNeedLogin);
    logInOnThePage(alice().uname.c_str(), "not-her-password");
    EXPECT_TRUE(UiDriver::runUntilVisible("帐号或密码错误", 20)) << UiDriver::screenText().str();
    EXPECT_FALSE(service()->isLogin());
    EXPECT_TRUE(std::dynamic_pointer_cast<KIRULoginViewController>(front()) != nullptr);
}

TEST_F(WalletLoginFlowTest, TheExpiredLoginCodeLogsOutAndOpensTheLoginAgain) {
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, px::Value(), host), kQXWalletEntryNeedLogin);
    logInOnThePage(alice().uname.c_str(), alice().password.c_str());
    ASSERT_TRUE(cashDeskShown());
    ASSERT_GE(sessionCookies(), 1);
    // The wallet server says the login expired.
    manager->QXWalletPayFailed(px::Value(px::Dictionary{{"Key_QXWalletPay_Observer_Msg_Pay_Code", 5003}}));
    EXPECT_FALSE(service()->isLogin());
    EXPECT_EQ(sessionCookies(), 0);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<KIRULoginViewController>(front()) != nullptr; }, 20))
        << UiDriver::screenText().str();
    EXPECT_TRUE(UiDriver::runUntilVisible("登录途万账号", 20));
}

TEST_F(WalletLoginFlowTest, ALoginOutlivesARelaunch) {
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, px::Value(), host), kQXWalletEntryNeedLogin);
    logInOnThePage(alice().uname.c_str(), alice().password.c_str());
    ASSERT_TRUE(cashDeskShown());
    closeTheHost();
    relaunchApp();
    startWallet();
    // The next launch is logged in already: the pay goes straight to the cash desk.
    ASSERT_TRUE(service());
    EXPECT_TRUE(service()->isLogin());
    EXPECT_EQ(service()->getLoginToken(), alice().qxuss());
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, px::Value(), host), kQXWalletEntryStarted);
    ASSERT_TRUE(cashDeskShown()) << UiDriver::screenText().str();
}

}  // namespace
}  // namespace qxw
