#include <gtest/gtest.h>

#include <px/rt/ClassRegistry.h>
#include <px/testing/TestSession.h>
#include <px/ui/Make.h>
#include <px/ui/NavigationController.h>

#include "portal/Plugin/QXWalletSDKPluginProtocol.h"
#include "portal/QXWalletSDKMainManager.h"
#include "portal/Utils/QXWalletBlockObject.h"
#include "portal/Utils/TulvanWalletSDKPublic.h"
#include "qxwallet/QXWallet.h"

using namespace qxw;
using px::Dictionary;
using px::String;
using px::Value;

namespace {

// The main application the plug-in runs in, answering by selector.
class FakeMainApp : public px::Object {
    PX_CLASS("KPXRazApplication")
public:
    static std::shared_ptr<FakeMainApp> create() { return std::shared_ptr<FakeMainApp>(new FakeMainApp()); }
    static std::shared_ptr<FakeMainApp>& instance() {
        static std::shared_ptr<FakeMainApp> app;
        return app;
    }
    static void registerClass() {
        px::rt::ClassBuilder<FakeMainApp>("NSObject")
            .classMethod("sharedInstance", [] { return Value(px::ObjectRef(instance())); })
            .method("isLoggedIn", [](FakeMainApp& a) { return Value(a.uid); })
            .method("getPassportUID", [](FakeMainApp& a) { return Value(a.uid); })
            .method("getPassportQXUSS", [](FakeMainApp&) { return Value(String("tok")); })
            .method("executeCommandWithJSon:",
                    [](FakeMainApp& a, const px::rt::Arguments& args) { a.commands.push_back(args[0].stringValue()); })
            .method("loginWithType:src:completion:",
                    [](FakeMainApp& a, const px::rt::Arguments& args) {
                        a.loginType = args[0].stringValue();
                        if (auto done = std::dynamic_pointer_cast<QXWalletBlockObject>(args[2].object()))
                            done->call(Value(a.loginSucceeds));
                    })
            .registerClass();
    }
    String uid;
    String loginType;
    bool loginSucceeds = true;
    std::vector<String> commands;
};

class LoginRecorder : public px::Object, public QXWalletSDKLoginDelegate {
public:
    void QXWalletSDKLoginSuccessedWithLoginTypeToken(int, const String&) override { events.push_back(1); }
    void QXWalletSDKLoginFailedWithErrorCodeErrorMsg(int, const String&) override { events.push_back(2); }
    void QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(int, const String&) override {
        events.push_back(3);
    }
    void QXWalletSDKLoginFailedAfterLoginViewDidDisappearWithErrorCodeErrorMsg(int, const String&) override {
        events.push_back(4);
    }
    std::vector<int> events;
};

class PluginTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        qxw::registerAll();
        FakeMainApp::registerClass();
        FakeMainApp::instance() = FakeMainApp::create();
        plugin = QXWalletSDKPluginProtocol::create();
    }
    void TearDown() override {
        FakeMainApp::instance().reset();
        SessionTest::TearDown();
    }
    std::shared_ptr<QXWalletSDKPluginProtocol> plugin;
};

TEST_F(PluginTest, ActionTextsSplitIntoNameAndWholeValue) {
    String name, value;
    ASSERT_TRUE(QXWalletSDKPluginProtocol::splitAction("safepay?param=order_no=1&sp_no=2&sign=a=b", name, value));
    EXPECT_EQ(name, "safepay");
    EXPECT_EQ(value, "order_no=1&sp_no=2&sign=a=b");
    EXPECT_FALSE(QXWalletSDKPluginProtocol::splitAction("safepay", name, value));
    EXPECT_EQ(plugin->startQXWalletSDKWillStartLaunchWithOptions("safepay", Value()), 6);
    EXPECT_EQ(plugin->startQXWalletSDKWillStartLaunchWithOptions("other?param={}", Value()), 0);
    EXPECT_EQ(plugin->apsEnterTulvanWalletPortal(Value()), 6);
    EXPECT_FALSE(plugin->pluginHandleWithParameters(Dictionary{{"action", "safepay"}, {"userinfo", Dictionary()}}));
}

TEST_F(PluginTest, ForwardedURLsNeedTheirParameterTextClosed) {
    const String json = QXWalletSDKPluginProtocol::encodeURL(R"({"url":"tulvanwallet?param={}"})");
    auto open = [&](const String& text) {
        return plugin->applicationOpenURLSourceApplicationSourceObjcectCallFromOutterSdkParams(
            nullptr, px::URL::URLWithString(text), String(), Value(), false, Value());
    };
    EXPECT_TRUE(open("wallet://open?params=" + json + "&from=hub"));
    EXPECT_FALSE(open("wallet://open?params=" + json));
    EXPECT_FALSE(open("wallet://open?from=hub"));
    EXPECT_EQ(QXWalletSDKPluginProtocol::decodeFromPercentEscapeString("a+b%20c"), "a b c");
    EXPECT_TRUE(QXWalletSDKPluginProtocol::decodeFromPercentEscapeString("%zz").isNil());
}

TEST_F(PluginTest, ResultsReachTheMainApplicationsCallback) {
    std::vector<Value> results;
    auto callback = QXWalletBlockObject::create([&](const Value& v) { results.push_back(v); });
    plugin->pluginHandleWithParameters(
        Dictionary{{"action", "none"}, {"userinfo", Dictionary{{"payresult", Value(px::ObjectRef(callback))}}}});
    plugin->schemePayDidExit();
    plugin->QXWalletPayResultWithCodePayDesc(0, "statecode={0};");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].array().objectAtIndex(0).intValue(), -1);
    EXPECT_EQ(results[1].array().objectAtIndex(1).stringValue(), "statecode={0};");
}

TEST_F(PluginTest, LoginAndCommandsGoToTheMainApplication) {
    auto app = FakeMainApp::instance();
    EXPECT_FALSE(plugin->isLogin());
    EXPECT_TRUE(plugin->QXWalletLoginInfo("tpl").isNil());
    app->uid = "u-1";
    EXPECT_TRUE(plugin->isLogin());
    const Dictionary info = plugin->QXWalletLoginInfo("tpl").dictionary();
    EXPECT_EQ(info.objectForKey("uid").stringValue(), "u-1");
    EXPECT_EQ(info.objectForKey("qxuss").stringValue(), "tok");
    EXPECT_EQ(info.objectForKey("uname").stringValue(), "");

    auto recorder = std::make_shared<LoginRecorder>();
    plugin->loginWithDelegateWithController(recorder, nullptr);
    app->loginSucceeds = false;
    plugin->loginWithDelegateWithController(recorder, nullptr);
    EXPECT_EQ(app->loginType, "tulvanwallet");
    EXPECT_EQ(recorder->events, (std::vector<int>{1, 3, 2, 4}));

    plugin->QXWalletSDKEnterFeedBack(Value());
    ASSERT_EQ(app->commands.size(), 1u);
    EXPECT_TRUE(app->commands[0].containsString("tulvanhubapp:\\/\\/utilsfeedback")) << app->commands[0].utf8();

    // Without the main application nothing is sent and nobody is logged in.
    FakeMainApp::instance().reset();
    EXPECT_FALSE(plugin->isLogin());
    EXPECT_FALSE(QXWalletSDKPluginProtocol::mainNavigationViewController());
}

TEST_F(PluginTest, ColourAndTopController) {
    auto c = TulvanWalletSDKPublic::colorWithStr("#333333");
    ASSERT_TRUE(c);
    double r = 0, g = 0, b = 0, a = 0;
    c->getRedGreenBlueAlpha(&r, &g, &b, &a);
    EXPECT_NEAR(r, 51 / 255.0, 1e-6);
    EXPECT_NEAR(g, 51 / 255.0, 1e-6);
    EXPECT_NEAR(b, 51 / 255.0, 1e-6);
    EXPECT_EQ(a, 1);

    auto root = px::ui::make<px::ui::ViewController>();
    auto top = px::ui::make<px::ui::ViewController>();
    auto nav = px::ui::NavigationController::createWithRootViewController(root);
    nav->pushViewControllerAnimated(top, false);
    EXPECT_EQ(tulvanWalletSchemeTopRootViewController(nav), top);
    EXPECT_EQ(tulvanWalletSchemeTopRootViewController(root), root);
}

}  // namespace
