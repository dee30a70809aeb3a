// The UI driver inside web pages whose scripts run: the sandbox's sign-in page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <px/net/TrustStore.h>
#include <px/sandbox/LoopbackServer.h>
#include <px/sandbox/ScriptPageRoutes.h>
#include <px/testing/TestSession.h>
#include <px/testing/UiDriver.h>
#include <px/ui/ScriptPageEngine.h>
#include <px/ui/WebView.h>
#include <px/ui/Window.h>

using namespace px;
using namespace px::ui;
using px::testing::PageElementRef;
using px::testing::UiDriver;

namespace {

class PageDriverTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        server = std::make_unique<px::sandbox::LoopbackServer>();
        ASSERT_TRUE(net::TrustStore::shared()->addCertificateAuthorityFile(px::sandbox::LoopbackServer::caPath()));
        win = Window::createWithFrame(Rect(0, 0, 320, 480));
        win->makeKeyAndVisible();
        web = WebView::createWithFrame(Rect(0, 20, 320, 460));
        web->setEngine(ScriptPageEngine::create());
        win->addSubview(web);
        web->loadRequest(net::URLRequest::create(server->url("/pages/greeting.html")));
        ASSERT_TRUE(UiDriver::runUntilVisible("Welcome to the sandbox (2 fields)", 20));
    }
    void TearDown() override {
        web->removeFromSuperview();
        web.reset();
        win->setHidden(true);
        win.reset();
        drain();
        server.reset();
        SessionTest::TearDown();
    }
    std::unique_ptr<px::sandbox::LoopbackServer> server;
    WindowRef win;
    WebViewRef web;
};

TEST_F(PageDriverTest, ThePageIsPrintedInTheScreenTextWithTheSecretMasked) {
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("password"), "abc"));
    std::string text = UiDriver::screenText().str();
    std::string expected = "  UIWebView (0 20; 320 460)\n"
                           "    page title=\"Sign in\" url=\"" + server->url("/pages/greeting.html").str() + "\"\n"
                           "      text #heading \"Welcome to the sandbox (2 fields)\"\n"
                           "      field #name placeholder=\"Your name\"\n"
                           "      field #password type=password text=\"•••\" placeholder=\"Password\"\n"
                           "      button #go \"Sign in\"\n"
                           "    UIScrollView (0 0; 320 460)\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_EQ(text.find("abc"), std::string::npos);
}

TEST_F(PageDriverTest, TypingAndTappingGoThroughThePageScripts) {
    // Found by placeholder and by a button's words; the page's own check answers first.
    auto name = UiDriver::findPageElementByText("Your name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name.element.elementId, "name");
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementByText("Sign in")));
    EXPECT_TRUE(UiDriver::runUntilVisible("Please enter your name"));

    ASSERT_TRUE(UiDriver::typeIntoPageElement(name, "Ann"));
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("password"), px::sandbox::kPagePassword));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('name').value").str(), "Ann");
    // A text is not a field; a gone element cannot be tapped.
    EXPECT_FALSE(UiDriver::typeIntoPageElement(UiDriver::findPageElementByText("Please enter your name"), "x"));
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("go")));
    ASSERT_TRUE(UiDriver::runUntilVisible("Hello, Ann", 20));
    EXPECT_EQ(UiDriver::pageElements().size(), 1u);
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title").str(), "Signed in as Ann");
    PageElementRef stale{web, {}};
    stale.element.kind = "button";
    stale.element.elementId = "go";
    EXPECT_FALSE(UiDriver::tapPageElement(stale));
}

}  // namespace
