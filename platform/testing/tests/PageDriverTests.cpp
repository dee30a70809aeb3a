// The UI driver inside web pages whose scripts run: the sandbox's sign-in page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <px/net/TrustStore.h>
#include <sandbox/LoopbackServer.h>
#include <sandbox/ScriptPageRoutes.h>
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

// Each test starts with the sandbox's greeting page loaded in a web view under a key window, which
// is the window the driver looks at first.
class PageDriverTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        server = std::make_unique<sandbox::LoopbackServer>();
        // Has to come before the load below, so that the server's certificate can be accepted when
        // the page is requested.
        ASSERT_TRUE(net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        win = Window::createWithFrame(Rect(0, 0, 320, 480));
        win->makeKeyAndVisible();
        web = WebView::createWithFrame(Rect(0, 20, 320, 460));
        // Set before the request so that this engine loads the page; the driver also passes over
        // web views that have no engine.
        web->setEngine(ScriptPageEngine::create());
        win->addSubview(web);
        web->loadRequest(net::URLRequest::create(server->url("/pages/greeting.html")));
        // Loading goes on while the run loop turns, so the setup waits for the heading. A test
        // body therefore finds the page's elements in place.
        ASSERT_TRUE(UiDriver::runUntilVisible("Welcome to the sandbox (2 fields)", 20));
    }
    void TearDown() override {
        web->removeFromSuperview();
        web.reset();
        win->setHidden(true);
        win.reset();
        drain();
        // The server is released after the web view is gone and the queue is drained, so work
        // still pending from the page does not outlive it.
        server.reset();
        SessionTest::TearDown();
    }
    std::unique_ptr<sandbox::LoopbackServer> server;
    WindowRef win;
    WebViewRef web;
};

TEST_F(PageDriverTest, ThePageIsPrintedInTheScreenTextWithTheSecretMasked) {
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("password"), "abc"));
    std::string text = UiDriver::screenText().str();
    // The window is at depth 0, so the web view has two spaces, its page line four and the
    // elements six. The three bullets stand for the three characters of "abc", and the name field
    // shows no type because "text" is not printed.
    std::string expected =
        "  UIWebView (0 20; 320 460)\n"
        "    page title=\"Sign in\" url=\"" +
        server->url("/pages/greeting.html").str() +
        "\"\n"
        "      text #heading \"Welcome to the sandbox (2 fields)\"\n"
        "      field #name placeholder=\"Your name\"\n"
        "      field #password type=password text=\"•••\" placeholder=\"Password\"\n"
        "      button #go \"Sign in\"\n"
        "    UIScrollView (0 0; 320 460)\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    // Checks the whole screen text, not only the field's own line.
    EXPECT_EQ(text.find("abc"), std::string::npos);
}

TEST_F(PageDriverTest, TypingAndTappingGoThroughThePageScripts) {
    // Found by placeholder and by a button's words; the page's own check answers first.
    auto name = UiDriver::findPageElementByText("Your name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name.element.elementId, "name");
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementByText("Sign in")));
    EXPECT_TRUE(UiDriver::runUntilVisible("Please enter your name"));

    // This reference was read before the script changed the page. It still works because the
    // driver matches by kind, tag, id, name and text and then uses the new handle.
    ASSERT_TRUE(UiDriver::typeIntoPageElement(name, "Ann"));
    ASSERT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("password"), sandbox::kPagePassword));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('name').value").str(), "Ann");
    // A text is not a field; a gone element cannot be tapped.
    EXPECT_FALSE(UiDriver::typeIntoPageElement(UiDriver::findPageElementByText("Please enter your name"), "x"));
    ASSERT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("go")));
    ASSERT_TRUE(UiDriver::runUntilVisible("Hello, Ann", 20));
    // The signed-in page has replaced the form, leaving the greeting as its one listed element.
    EXPECT_EQ(UiDriver::pageElements().size(), 1u);
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title").str(), "Signed in as Ann");
    // Built by hand with a live web view, so the tap fails because no element matches and not
    // because the view is missing.
    PageElementRef stale{web, {}};
    stale.element.kind = "button";
    stale.element.elementId = "go";
    EXPECT_FALSE(UiDriver::tapPageElement(stale));
}

TEST_F(PageDriverTest, OnlyWhatThePageDisplaysIsListedInDocumentOrder) {
    // The hidden div, the undisplayed paragraph, the hidden input and the style and script
    // contents must stay out of the list. The spaces and line break in "  first\n text " fold to
    // "first text", and "/help" is resolved against the address given as the base.
    web->loadHTMLString(
        "<title>Shown</title><style>p { color: red }</style><div hidden>hidden div</div>"
        "<p style=\"display: none\">no display</p><p>  first\n text </p><input type=\"hidden\" name=\"t\" value=\"x\">"
        "<label><input id=\"keep\" type=\"checkbox\" checked> Keep me</label>"
        "<a href=\"/help\">Help <b>page</b></a><button id=\"off\" disabled>Off</button>"
        "<input type=\"submit\"><textarea id=\"note\">typed</textarea><script>var hidden = 'script text';</script>"
        "<p id=\"late\"></p><script>document.getElementById('late').textContent = 'written by script';</script>",
        "https://static.acct.sandbox.test/pages/shown.html");
    // The last script writes this text, so once it shows, the elements before it have been read
    // too.
    ASSERT_TRUE(UiDriver::runUntilVisible("written by script"));
    std::vector<std::string> seen;
    for (const auto& e : UiDriver::pageElements()) {
        std::string line =
            e.element.kind.str() + ":" + (e.element.kind == "field" ? e.element.value.str() : e.element.text.str());
        if (e.element.checked) line += "[checked]";
        if (e.element.disabled) line += "[disabled]";
        if (e.element.kind == "link") line += " " + e.element.href.str();
        seen.push_back(line);
    }
    // The checkbox has no value attribute and so reports "on", its label's words form an entry of
    // their own, and the submit input without a value is named "Submit".
    const std::vector<std::string> expected = {
        "text:first text",      "field:on[checked]",
        "text:Keep me",         "link:Help page https://static.acct.sandbox.test/help",
        "button:Off[disabled]", "button:Submit",
        "field:typed",          "text:written by script"};
    EXPECT_EQ(seen, expected);
    // A button takes no typing; a text area does; a tap on a check box toggles it.
    EXPECT_FALSE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("off"), "x"));
    // Typing adds to the end of what the text area holds: "typed" and " more" give "typed more".
    EXPECT_TRUE(UiDriver::typeIntoPageElement(UiDriver::findPageElementById("note"), " more"));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('note').value").str(), "typed more");
    // The box starts out checked, so one tap must leave it unchecked.
    EXPECT_TRUE(UiDriver::tapPageElement(UiDriver::findPageElementById("keep")));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('keep').checked").str(), "false");
}

}  // namespace
