// The login page's plugin answering commands of a real account page, against the shared login
// store of the keychain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <px/testing/UiDriver.h>
#include <px/ui/ScriptPageEngine.h>
#include <px/ui/Window.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/Bridge/KIRULoginPlugin.h"
#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUJSONUtility.h"

using namespace qxw;
using px::testing::UiDriver;

namespace {

KIRUTOLoginModelRef account(const char* uid, const char* name, const char* qxuss) {
    auto m = KIRUTOLoginModel::create();
    m->setUid(uid);
    m->setDisplayname(name);
    m->setQxuss(qxuss);
    m->setSourceTPL("sbtest1");
    return m;
}

class KIRULoginPluginTest : public testsupport::AccountLoginTest {
protected:
    void SetUp() override {
        AccountLoginTest::SetUp();
        win = px::ui::Window::createWithFrame(px::ui::Rect(0, 0, 320, 480));
        win->makeKeyAndVisible();
        web = KIRUWebView::createWithFrame(px::ui::Rect(0, 20, 320, 460));
        web->setEngine(px::ui::ScriptPageEngine::create());
        win->addSubview(web);
        web->addPlugin(KIRULoginPlugin::create());
        web->loadRequest(
            px::net::URLRequest::create(sandbox::LoopbackServer::namedURL(sandbox::kPassportHost, "/wp/bridge-check")));
        // The page's scripts have run once the load finished.
        ASSERT_TRUE(runUntil(
            [&] {
                return !web->isLoading() &&
                       web->stringByEvaluatingJavaScriptFromString("typeof window.replies") == "object";
            },
            20));
        drain();
        web->stringByEvaluatingJavaScriptFromString("window.replies = []");
    }
    void TearDown() override {
        web->removeFromSuperview();
        web.reset();
        win->setHidden(true);
        win.reset();
        drain();
        AccountLoginTest::TearDown();
    }
    // Sends one command text and answers the page's reply line ("" when none came).
    std::string send(const std::string& text) {
        web->stringByEvaluatingJavaScriptFromString("window.replies = []");
        web->handleCommandContent(px::String(text));
        runUntil([&] { return web->stringByEvaluatingJavaScriptFromString("window.replies.length") != "0"; }, 2);
        return web->stringByEvaluatingJavaScriptFromString("window.replies.join('|')").utf8();
    }
    std::shared_ptr<KIRULoginShareService> share() { return KIRULoginShareService::sharedInstance(); }

    px::ui::WindowRef win;
    std::shared_ptr<KIRUWebView> web;
};

TEST_F(KIRULoginPluginTest, SharedAccountsPresetPhoneAndOptions) {
    ASSERT_TRUE(share()->addSharedLoginModel(account("10001", "alice", "QA")));
    // This app's own account is in its local list too: it is not offered as a shared one.
    EXPECT_EQ(send("getAccountsInfo/{}/11"), "success 11 {\"result\":\"[]\"}");

    EXPECT_EQ(send("get_preset_phone_number/{}/12"), "success 12 {}");
    KIRUMainManager::sharedManager()->setInputPlaceholderPhoneNumber("13800000000");
    EXPECT_EQ(send("get_preset_phone_number/{}/13"), "success 13 {\"result\":\"13800000000\"}");
    EXPECT_EQ(send("getFastLoginOptionList/{}/14").rfind("success 14 {\"result\":\"[", 0), 0u);
}

TEST_F(KIRULoginPluginTest, OnlyAListedSharedAccountLogsInOrIsRemoved) {
    ASSERT_TRUE(share()->addSharedLoginModel(account("10001", "alice", "QA")));
    Notifications notes;
    // Unknown uid, or the right uid with another session token: refused, nothing posted.
    EXPECT_EQ(send("loginWithExistedAccount/{\"uid\":\"20002\",\"qxuss\":\"QA\"}/21"),
              "error 21 {\"errno\":\"-1\",\"errmsg\":\"loginWithExistedAccount : No such method in native code...\"}");
    EXPECT_EQ(send("loginWithExistedAccount/{\"uid\":\"10001\",\"qxuss\":\"forged\"}/22").rfind("error 22", 0), 0u);
    EXPECT_TRUE(notes.seen.empty());
    // The listed account: one login notification, incomplete 2 when the page gives none.
    std::vector<px::Dictionary> infos;
    auto token = px::dispatch::NotificationCenter::defaultCenter()->addObserver(
        "kLoginSucceedNotification", nullptr, nullptr,
        [&](const px::dispatch::Notification& n) { infos.push_back(n.userInfo); });
    EXPECT_EQ(send("loginWithExistedAccount/{\"uid\":\"10001\",\"qxuss\":\"QA\",\"displayname\":\"alice\"}/23"),
              "success 23 {\"errno\":\"0\",\"errmsg\":\"Callback Success...\"}");
    px::dispatch::NotificationCenter::defaultCenter()->removeObserver(token);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].objectForKey("incomplete_user").intValue(), 2);
    EXPECT_EQ(notes.names(), (std::vector<px::String>{"kLoginSucceedNotification"}));

    // Removal: {} and an unlisted uid get the error; the listed uid goes.
    EXPECT_EQ(send("action_remove_share_account/{}/31"),
              "error 31 {\"errno\":\"-1\",\"errmsg\":\"action_remove_share_account : No such method in native "
              "code...\"}");
    EXPECT_EQ(send("action_remove_share_account/{\"uid\":\"99999\"}/32").rfind("error 32", 0), 0u);
    EXPECT_EQ(share()->readAllSharedLoginModels().size(), 1u);
    EXPECT_EQ(send("action_remove_share_account/{\"uid\":\"10001\"}/33").rfind("success 33", 0), 0u);
    EXPECT_TRUE(share()->readAllSharedLoginModels().empty());
}

}  // namespace
