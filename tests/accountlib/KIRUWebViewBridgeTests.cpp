// The account web view's bridge, driven by real pages of the sandbox's account hosts whose
// scripts run in the page engine: commands in both wire directions, replies, and hostile pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <px/testing/UiDriver.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/ScriptPageEngine.h>
#include <px/ui/Window.h>

#include "AccountTestSupport.h"
#include "accountlib/Bridge/KIRUPlugin.h"
#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Cookie/KIRUCookieObserver.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUJSONUtility.h"

using namespace qxw;
using px::testing::UiDriver;

namespace {

// A plugin of the tests: "echo" answers its parameters, "fail" the default error, "done" success.
class RecordingPlugin : public KIRUPlugin {
public:
    static std::shared_ptr<RecordingPlugin> create(std::vector<std::string>* journal, const char* tag) {
        auto p = std::shared_ptr<RecordingPlugin>(new RecordingPlugin());
        p->journal_ = journal;
        p->tag_ = tag;
        p->init();
        return p;
    }
    void init() override {
        addCommand("echo", [this](const KIRUInvokeCommandRef& c) {
            received.push_back(c);
            journal_->push_back(tag_ + " echo");
            toCallBackSuccessCallBackId(c->paramsInfo ? px::Value(c->paramsInfo->dictionary()) : px::Value(),
                                        c->callBackId);
        });
        addCommand("fail", [this](const KIRUInvokeCommandRef& c) {
            received.push_back(c);
            defaultCommand(c);
        });
        addCommand("done", [this](const KIRUInvokeCommandRef& c) {
            received.push_back(c);
            toCallBackSuccessWithCommand(c);
        });
    }
    std::vector<KIRUInvokeCommandRef> received;

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string tag_;
};

bool shown(const char* text) { return UiDriver::screenText().str().find(text) != std::string::npos; }

class KIRUWebViewBridgeTest : public testsupport::AccountServerTest {
protected:
    void SetUp() override {
        AccountServerTest::SetUp();
        win = px::ui::Window::createWithFrame(px::ui::Rect(0, 0, 320, 480));
        win->makeKeyAndVisible();
        web = KIRUWebView::createWithFrame(px::ui::Rect(0, 20, 320, 460));
        web->setEngine(px::ui::ScriptPageEngine::create());
        win->addSubview(web);
        plugin = RecordingPlugin::create(&journal, "first");
        web->addPlugin(plugin);
    }
    void TearDown() override {
        if (web) web->removeFromSuperview();
        web.reset();
        plugin.reset();
        win->setHidden(true);
        win.reset();
        drain();
        AccountServerTest::TearDown();
    }
    void open(const char* host, const char* path, const char* visible) {
        web->loadRequest(px::net::URLRequest::create(sandbox::LoopbackServer::namedURL(host, path)));
        ASSERT_TRUE(UiDriver::runUntilVisible(visible, 20)) << UiDriver::screenText().str();
        drain();
    }
    std::vector<std::string> replies() {
        px::Value v = px::Value(web->stringByEvaluatingJavaScriptFromString("JSON.stringify(window.replies)"));
        std::vector<std::string> out;
        px::Value list = KIRUJSONUtility::objectFromJSONString(v);
        for (std::size_t i = 0; i < list.count(); ++i) out.push_back(list[i].string().utf8());
        return out;
    }

    px::ui::WindowRef win;
    std::shared_ptr<KIRUWebView> web;
    std::vector<std::string> journal;
    std::shared_ptr<RecordingPlugin> plugin;
};

TEST_F(KIRUWebViewBridgeTest, QueuedCommandsReachThePluginAndItsRepliesReachThePage) {
    open(sandbox::kPassportHost, "/wp/bridge-check", "bridge done");
    ASSERT_EQ(plugin->received.size(), 3u);
    // The parameter JSON holds "/" characters: the split takes the first and the last one.
    EXPECT_EQ(plugin->received[0]->command, "echo");
    EXPECT_EQ(plugin->received[0]->param("url").string(), "https://a.test/b/c?d=1");
    EXPECT_EQ(plugin->received[0]->callBackId, "1");
    EXPECT_EQ(plugin->received[1]->command, "fail");
    EXPECT_EQ(plugin->received[1]->callBackId, "3");
    EXPECT_TRUE(shown("echo ok https://a.test/b/c?d=1 text intact"));
    EXPECT_TRUE(shown("fail error -1 fail : No such method in native code..."));
    // No plugin answers "nosuch" (id 2): no reply at all.
    EXPECT_FALSE(shown("nosuch replied"));
    const std::vector<std::string> expected = {
        // (the page's own JSON.stringify writes U+2028 as an escape)
        "success 1 {\"url\":\"https://a.test/b/c?d=1\",\"text\":\"</script>\\u2028x\"}",
        "error 3 {\"errno\":\"-1\",\"errmsg\":\"fail : No such method in native code...\"}",
        "success 4 {\"errno\":\"0\",\"errmsg\":\"Callback Success...\"}",
    };
    EXPECT_EQ(replies(), expected);
}

TEST_F(KIRUWebViewBridgeTest, EveryPluginAnsweringACommandGetsItInRegistrationOrder) {
    auto second = RecordingPlugin::create(&journal, "second");
    web->addPlugin(second);
    open(sandbox::kPassportHost, "/wp/bridge-check", "bridge done");
    EXPECT_EQ(journal, (std::vector<std::string>{"first echo", "second echo"}));
    EXPECT_EQ(second->received.size(), 3u);
}

TEST_F(KIRUWebViewBridgeTest, CommandTextsAreSplitDecodedOrDropped) {
    open(sandbox::kPassportHost, "/wp/bridge-check", "bridge done");
    plugin->received.clear();
    struct Case {
        const char* text;
        bool dispatched;
    };
    const Case cases[] = {
        {"echo", false},                                       // no "/"
        {"echo/{}", false},                                    // a single "/"
        {"echo/{}/", false},                                   // empty callback id
        {"echo/{}/7);alert(1", false},                         // an id that is not a plain name
        {"echo/{}/abcdefghijklmnopqrstuvwxyz0123456", false},  // 33 characters
        {"echo/{}/abcdefghijklmnopqrstuvwxyz012345", true},    // 32 characters
        {"echo/not json/9", true},                             // dispatched without parameters
        {"echo/[1,2]/9", true},                                // not an object: no parameters either
        {"/{}/9", false},                                      // no plugin has the empty name
    };
    for (const auto& c : cases) {
        plugin->received.clear();
        web->handleCommandContent(c.text);
        EXPECT_EQ(plugin->received.size(), c.dispatched ? 1u : 0u) << c.text;
    }
    plugin->received.clear();
    web->handleCommandContent("echo/not json/9");
    ASSERT_EQ(plugin->received.size(), 1u);
    EXPECT_FALSE(plugin->received[0]->paramsInfo);
    EXPECT_TRUE(plugin->received[0]->param("x").isNil());

    // A command URL: "+" is a blank, escapes are UTF-8; the empty parameter object and id 7.
    plugin->received.clear();
    web->pageNavigate("kiru://echo/%7B%22q%22%3A%22a+b%20%E4%B8%AD%22%7D/7");
    ASSERT_TRUE(runUntil([&] { return !plugin->received.empty(); }));
    EXPECT_EQ(plugin->received[0]->param("q").string(), "a b 中");
    EXPECT_EQ(plugin->received[0]->callBackId, "7");
    plugin->received.clear();
    web->pageNavigate("kiru://echo/{}/7");
    ASSERT_TRUE(runUntil([&] { return !plugin->received.empty(); }));
    ASSERT_TRUE(plugin->received[0]->paramsInfo);
    EXPECT_EQ(plugin->received[0]->paramsInfo->count(), 0u);
}

TEST_F(KIRUWebViewBridgeTest, RepliesWithoutDictionaryOrIdAndEscapedTexts) {
    open(sandbox::kPassportHost, "/wp/bridge-check", "bridge done");
    web->stringByEvaluatingJavaScriptFromString("window.replies = []");
    plugin->toCallBackSuccessCallBackId(px::Value(), px::String());
    ASSERT_TRUE(runUntil([&] { return !replies().empty(); }));
    EXPECT_EQ(replies(), (std::vector<std::string>{"success 0 {}"}));

    px::Dictionary d;
    d.setObjectForKey("</script>\xE2\x80\xA8\xE2\x80\xA9", "t");
    EXPECT_EQ(KIRUPlugin::scriptSafeJSON(d), "{\"t\":\"<\\/script>\\u2028\\u2029\"}");
}

TEST_F(KIRUWebViewBridgeTest, AForeignPageGetsNothingDispatchedNorOpened) {
    auto services = px::ui::ApplicationServices::shared();
    const std::size_t openedBefore = services->openedURLs().size();
    open(sandbox::kPaymentHost, "/promo/prize-draw", "hostile sent");
    EXPECT_TRUE(plugin->received.empty());
    EXPECT_FALSE(shown("hostile got a reply"));
    EXPECT_EQ(services->openedURLs().size(), openedBefore);
    // Handing the text in directly while the foreign page shows does nothing either.
    web->handleCommandContent("echo/{}/5");
    EXPECT_TRUE(plugin->received.empty());
}

TEST_F(KIRUWebViewBridgeTest, FramesOfAnAccountPageNeverDispatch) {
    auto services = px::ui::ApplicationServices::shared();
    const std::size_t openedBefore = services->openedURLs().size();
    open(sandbox::kPassportHost, "/wp/help-framed", "frame sent");
    EXPECT_TRUE(plugin->received.empty());
    EXPECT_EQ(services->openedURLs().size(), openedBefore);
}

TEST_F(KIRUWebViewBridgeTest, TheCookieObserverStaysOffWhileAnyAccountWebViewLives) {
    auto observer = KIRUCookieObserver::sharedInstance();
    EXPECT_FALSE(observer->internalObserverEnabled());
    auto other = KIRUWebView::create();
    other.reset();
    drain();
    EXPECT_FALSE(observer->internalObserverEnabled());
    web->removeFromSuperview();
    web.reset();
    drain();
    EXPECT_TRUE(observer->internalObserverEnabled());
}

// Saving or removing the current account while a view is open leaves the observer off: the
// view's page owns the cookies until it goes.
TEST_F(KIRUWebViewBridgeTest, SavingOrRemovingTheAccountKeepsTheObserverOffWhileAViewLives) {
    auto observer = KIRUCookieObserver::sharedInstance();
    auto share = KIRULoginShareService::sharedInstance();
    auto alice = KIRUTOLoginModel::create();
    alice->setUid("10001");
    alice->setDisplayname("alice");
    alice->setQxuss("QXUSS-alice-10001");
    ASSERT_TRUE(share->saveCurrentLoginModel(alice));
    EXPECT_FALSE(observer->internalObserverEnabled());
    ASSERT_TRUE(share->removeCurrentLoginModel());
    EXPECT_FALSE(observer->internalObserverEnabled());
    // A second view opened and closed, then an account saved: still off while the first lives.
    auto other = KIRUWebView::create();
    other.reset();
    drain();
    ASSERT_TRUE(share->saveCurrentLoginModel(alice));
    EXPECT_FALSE(observer->internalObserverEnabled());
    web->removeFromSuperview();
    web.reset();
    drain();
    EXPECT_TRUE(observer->internalObserverEnabled());
}

TEST_F(KIRUWebViewBridgeTest, CommandsSentWhileAPageLoadsAreDispatchedWithoutWaitingForAnother) {
    open(sandbox::kPassportHost, "/wp/bridge-check", "bridge done");
    plugin->received.clear();
    // The page opens the next page and sends a command while that one loads.
    web->loadRequest(
        px::net::URLRequest::create(sandbox::LoopbackServer::namedURL(sandbox::kPassportHost, "/wp/bridge-check")));
    ASSERT_TRUE(web->isLoading());
    web->stringByEvaluatingJavaScriptFromString("window.kiru_bridge.invoke('echo', {early: 1});");
    ASSERT_TRUE(runUntil([&] { return !web->isLoading(); }, 20));
    // It was dispatched at its signal, before the load finished.
    ASSERT_GE(plugin->received.size(), 1u);
    EXPECT_EQ(plugin->received[0]->param("early").intValue(), 1);
    // The new page's commands, sent while its scripts ran during the load, follow without any
    // later command to carry them.
    ASSERT_TRUE(UiDriver::runUntilVisible("bridge done", 20)) << UiDriver::screenText().str();
    std::vector<std::string> names;
    for (const auto& c : plugin->received) names.push_back(c->command.utf8());
    EXPECT_EQ(names, (std::vector<std::string>{"echo", "echo", "fail", "done"}));
}

}  // namespace
