// The wallet's login service over the account library: start-up configuration, the login
// screen, the library's login and logout events, and the expired-login code.
#include <gtest/gtest.h>

#include <px/dispatch/NotificationCenter.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Responds.h>
#include <px/rt/Selector.h>
#include <px/storage/CookieStorage.h>
#include <px/ui/NavigationController.h>

#include "../accountlib/AccountLoginTestSupport.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Service/QXWalletService.h"
#include "loginpass/Service/QXWalletLoginPassManagerServiceImpl.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRULoginViewController.h"
#include "qxwallet/QXWallet.h"

namespace qxw {
namespace {

// The SDK's side of a login: notes each message with its type and token.
class LoginRecorder : public px::Object, public QXWalletSDKLoginDelegate {
public:
    static std::shared_ptr<LoginRecorder> create() { return std::shared_ptr<LoginRecorder>(new LoginRecorder()); }
    void QXWalletSDKLoginSuccessedWithLoginTypeToken(int type, const px::String& token) override {
        seen.push_back("success:" + std::to_string(type) + ":" + token.utf8());
    }
    void QXWalletSDKLoginFailedWithErrorCodeErrorMsg(int, const px::String&) override { seen.push_back("failed"); }
    void QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(int type,
                                                                               const px::String& token) override {
        seen.push_back("after:" + std::to_string(type) + ":" + token.utf8());
    }
    void QXWalletSDKLoginFailedAfterLoginViewDidDisappearWithErrorCodeErrorMsg(int, const px::String&) override {
        seen.push_back("failedAfter");
    }
    std::vector<std::string> seen;
};

class WalletLoginServiceTest : public testsupport::AccountLoginTest {
protected:
    void SetUp() override {
        qxw::registerAll();
        qxw::registerEmbeddedLogin();
        testsupport::AccountLoginTest::SetUp();
    }
    // Started as the wallet's run-once services start it: made by name, sent start, released.
    std::shared_ptr<QXWalletLoginPassManagerServiceImpl> startService() {
        {
            auto made = px::rt::ClassRegistry::shared().createInstance("QXWalletLoginPassManagerServiceImpl");
            auto service = px::rt::responds<QXWalletService>(made);
            EXPECT_TRUE(service);
            if (service) service->start();
        }
        return QXWalletLoginPassManagerServiceImpl::sharedEmbeddedLoginService();
    }
    // The account page's login ends: the library stores the account and tells its delegate.
    static void webLoginSucceeds(const px::String& uid, const px::String& uname, const px::String& displayname,
                                 const px::String& qxuss) {
        auto m = KIRUTOLoginModel::create();
        m->setUid(uid);
        m->setUname(uname);
        m->setDisplayname(displayname);
        m->setQxuss(qxuss);
        px::dispatch::NotificationCenter::defaultCenter()->postNotification(kLoginSucceedNotification, m, {});
    }
    void loginAlice() {
        const auto& a = alice();
        webLoginSucceeds(a.uid, a.uname, a.displayname, a.qxuss());
    }
    static int sessionCookies() {
        int n = 0;
        for (const auto& c : px::storage::CookieStorage::sharedHTTPCookieStorage()->cookies())
            n += c->name() == "QXUSS";
        return n;
    }
};

TEST_F(WalletLoginServiceTest, StartConfiguresTheLibraryAndRegistersTheSharedInstance) {
    auto service = startService();
    ASSERT_TRUE(service);
    auto m = KIRUMainManager::sharedManager();
    // No Settings bundle in this app: the online environment.
    EXPECT_EQ(m->environmentType(), 1);
    EXPECT_EQ(m->appid(), "1");
    EXPECT_EQ(m->tpl(), "qxwalletsdk");
    EXPECT_EQ(m->imei(), "000000000000000");
    EXPECT_TRUE(m->handleBindMobileConflict());
    EXPECT_TRUE(m->showSMSLoginLink());
    EXPECT_TRUE(m->showLoginLink());
    EXPECT_EQ(m->loginShareMode(), 3);
    EXPECT_EQ(m->shareBindMode(), 1);
    EXPECT_FALSE(m->webNavigationBarHidden());
    EXPECT_TRUE(m->silentShareOnUpgrade());
    EXPECT_EQ(m->naH5SyncStrategy(), 1u);
    EXPECT_EQ(m->optionList()->count(), 0u);

    // The registration runs after start returned, with the shared instance; the class answers it too.
    ASSERT_TRUE(runUntil(
        [&] { return QXWalletContextGet()->findServiceByName(kQXWalletLoginPassManagerServiceName) == service; }));
    EXPECT_EQ(
        px::rt::performClassSelector("QXWalletLoginPassManagerServiceImpl", "sharedEmbeddedLoginService").object(),
        service);
    // A second start keeps the first shared instance.
    startService();
    EXPECT_EQ(QXWalletLoginPassManagerServiceImpl::sharedEmbeddedLoginService(), service);
    EXPECT_TRUE(service->checkLoginPassService());
    EXPECT_EQ(service->getLoginDelegate(), service);
}

TEST_F(WalletLoginServiceTest, TheLibrarySignsWithTheAppKeyOfTheAccountSettings) {
    // Start replaces the test app's configuration with the wallet's own, app key included.
    KIRUMainManager::sharedManager()->setAppkey("not-the-configured-key");
    ASSERT_TRUE(startService());
    auto m = KIRUMainManager::sharedManager();
    EXPECT_EQ(m->appkey(), sandbox::AccountLoginRoutes::kAppKey);

    // A signed account request after start: the sandbox checks the signature with its own key.
    bool done = false, answered = false;
    ASSERT_TRUE(m->loginService()->loginGetDypassWithPhoneNumberOnCompletionOnError(
        alice().phone,
        [&](const px::Dictionary&) {
            answered = true;
            done = true;
        },
        [&](const px::Dictionary&) { done = true; }));
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    EXPECT_TRUE(answered);
    const auto log = loginRoutes().log();
    EXPECT_NE(std::find(log.begin(), log.end(), "dynamic password 246810 sent to 13800138000"), log.end());
}

TEST_F(WalletLoginServiceTest, LoginFromAScreenClosesTheLoginAndTellsTheSDK) {
    auto service = startService();
    configure();  // the sandbox's app key
    auto recorder = LoginRecorder::create();
    auto below = px::ui::ViewController::create();  // another class than the asking screen
    auto from = QXWalletBaseViewController::create();
    auto nav = px::ui::NavigationController::createWithRootViewController(below);
    nav->pushViewControllerAnimated(from, false);

    EXPECT_FALSE(service->isLogin());
    EXPECT_TRUE(service->getLoginToken().isNil());
    EXPECT_EQ(service->QXWalletLoginInfo("qxwalletsdk").dictionary().count(), 0u);
    EXPECT_TRUE(service->QXWalletLoginSToken("qxwalletsdk").isNil());

    service->loginWithDelegateWithController(recorder, from);
    ASSERT_TRUE(runUntil(
        [&] { return std::dynamic_pointer_cast<KIRULoginViewController>(nav->topViewController()) != nullptr; }));
    EXPECT_EQ(KIRUMainManager::sharedManager()->delegate(), service);

    loginAlice();
    const auto& a = alice();
    const std::string token = a.qxuss().utf8();
    // Login type 1 in both messages, in order, while the service itself answers type 0.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"success:1:" + token, "after:1:" + token}));
    EXPECT_EQ(service->getLoginType(), 0);
    // The asking screen is popped too: back to the one below it.
    ASSERT_TRUE(runUntil([&] { return nav->topViewController() == below; }));
    EXPECT_FALSE(service->loginFromVC());

    EXPECT_TRUE(service->isLogin());
    EXPECT_EQ(service->getLoginToken(), a.qxuss());
    px::Dictionary info = service->QXWalletLoginInfo("qxwalletsdk").dictionary();
    EXPECT_EQ(info["uid"].string(), a.uid);
    EXPECT_EQ(info["qxuss"].string(), a.qxuss());
    EXPECT_EQ(info["uname"].string(), a.uname);
    EXPECT_EQ(info["displayname"].string(), a.displayname);
    EXPECT_FALSE(info.contains("stoken"));  // none held yet, and nothing waited for

    // Logged in: asking again shows nothing.
    auto last = service->loginWebViewController();
    service->login(from);
    EXPECT_EQ(service->loginWebViewController(), last);
}

TEST_F(WalletLoginServiceTest, ExpiredLoginLogsOutRemovesTheSessionCookieAndOpensTheLogin) {
    auto service = startService();
    configure();
    loginAlice();
    ASSERT_TRUE(service->isLogin());
    const auto& a = alice();
    // The web session on two of the account domains.
    KIRUCookieManager::setCookie("QXUSS", a.qxuss(), ".acct.sandbox.test", "/", std::nullopt, false);
    KIRUCookieManager::setCookie("QXUSS", a.qxuss(), ".mobile-login.acct.sandbox.test", "/", std::nullopt, false);
    const int before = sessionCookies();
    ASSERT_GE(before, 2);  // with those the library set at login

    for (int code : {5002, 5004, 0}) service->handleWalletErrorWithCode(code);
    EXPECT_TRUE(service->isLogin());
    EXPECT_FALSE(service->loginWebViewController());
    EXPECT_EQ(sessionCookies(), before);

    service->handleWalletErrorWithCode(5003);
    EXPECT_FALSE(service->isLogin());
    EXPECT_EQ(sessionCookies(), 0);
    ASSERT_TRUE(service->loginWebViewController());
    EXPECT_EQ(KIRUMainManager::sharedManager()->delegate(), service);
}

TEST_F(WalletLoginServiceTest, ExpiredLoginRemovesAnAccountTheLibraryKeeps) {
    auto service = startService();
    // An account stored without display name: the library's logout leaves it in place.
    auto kept = KIRUTOLoginModel::create();
    kept->setUid("2050009");
    kept->setUname("nameless");
    kept->setQxuss("QXUSS-nameless-2050009");
    ASSERT_TRUE(KIRULoginShareService::sharedInstance()->saveCurrentLoginModel(kept));
    ASSERT_TRUE(service->isLogin());

    service->handleWalletErrorWithCode(5003);
    EXPECT_FALSE(service->isLogin());
    EXPECT_TRUE(service->loginWebViewController());
}

}  // namespace
}  // namespace qxw
