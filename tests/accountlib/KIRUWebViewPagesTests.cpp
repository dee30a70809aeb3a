// The account web view's page side: the stack of visited pages, the URLs its loads change, and
// the session-token loads, driven through real pages of the sandbox on its named hosts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <px/testing/UiDriver.h>
#include <px/ui/ScriptPageEngine.h>
#include <px/ui/Window.h>

#include "AccountLoginTestSupport.h"
#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Manager/KIRUMainManager.h"

using namespace qxw;
using px::testing::UiDriver;

namespace {

class KIRUWebViewPagesTest : public testsupport::AccountLoginTest {
protected:
    void SetUp() override {
        AccountLoginTest::SetUp();
        win = px::ui::Window::createWithFrame(px::ui::Rect(0, 0, 320, 480));
        win->makeKeyAndVisible();
        web = KIRUWebView::createWithFrame(px::ui::Rect(0, 20, 320, 460));
        web->setEngine(px::ui::ScriptPageEngine::create());
        win->addSubview(web);
    }
    void TearDown() override {
        web->removeFromSuperview();
        web.reset();
        win->setHidden(true);
        win.reset();
        drain();
        AccountLoginTest::TearDown();
    }
    void waitForLoad() {
        ASSERT_TRUE(runUntil([&] { return !web->isLoading(); }, 20));
        drain();
    }
    void open(const std::string& url) {
        web->loadRequest(px::net::URLRequest::create(px::String(url)));
        ASSERT_TRUE(runUntil([&] { return web->isLoading(); }, 5));
        waitForLoad();
    }
    std::vector<std::string> stackURLs() const {
        std::vector<std::string> out;
        for (const auto& r : web->moduleStack()) out.push_back(r->url().utf8());
        return out;
    }
    static std::string page(const char* host, const char* path) {
        return px::sandbox::LoopbackServer::namedURL(host, path).utf8();
    }

    px::ui::WindowRef win;
    std::shared_ptr<KIRUWebView> web;
};

TEST(KIRUWebViewURLTextTest, BannerAndAdapterValuesAreReplacedWhole) {
    const struct {
        const char* url;
        const char* recordIndex;
        const char* bind;
    } cases[] = {
        {"https://a.test/wp?x=1&banner=0", "https://a.test/wp?x=1&banner=1", "https://a.test/wp?x=1&banner=0"},
        {"https://a.test/wp?x=1", "https://a.test/wp?x=1&banner=1", "https://a.test/wp?x=1"},
        {"https://a.test/wp?BANNER=10&y=2", "https://a.test/wp?BANNER=1&y=2", "https://a.test/wp?BANNER=10&y=2"},
        {"https://a.test/wp?banner=0#top", "https://a.test/wp?banner=1#top", "https://a.test/wp?banner=0#top"},
        {"https://a.test/wp?adapter=8&u=1", "https://a.test/wp?adapter=8&u=1&banner=1",
         "https://a.test/wp?adapter=3&u=1"},
        {"https://a.test/wp?adapter=12", "https://a.test/wp?adapter=12&banner=1", "https://a.test/wp?adapter=3"},
        // "adapter" is matched as written; a value-less "banner=" at the end is not a match.
        {"https://a.test/wp?ADAPTER=8&banner=", "https://a.test/wp?ADAPTER=8&banner=&banner=1",
         "https://a.test/wp?ADAPTER=8&banner="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KIRUWebView::recordIndexURLText(c.url), c.recordIndex) << c.url;
        EXPECT_EQ(KIRUWebView::bindURLText(c.url), c.bind) << c.url;
    }
}

TEST_F(KIRUWebViewPagesTest, TheStackKeepsEachVisitedPageOnceMostRecentLast) {
    const std::string first = page(px::sandbox::kPassportHost, "/pages/greeting.html");
    const std::string second = page(px::sandbox::kMobileLoginHost, "/pages/greeting.html");
    open(first);
    open(second);
    EXPECT_EQ(stackURLs(), (std::vector<std::string>{first, second}));
    // Revisiting moves the page to the top.
    open(first);
    EXPECT_EQ(stackURLs(), (std::vector<std::string>{second, first}));
    // about:blank, a listed page and a page of another scheme never enter.
    web->loadHTMLString("<p>blank</p>", px::String());
    waitForLoad();
    const std::string listed = page(px::sandbox::kStaticHost, "/pages/greeting.html");
    web->addBlackListModule(px::URL::URLWithString(px::String(listed)));
    open(listed);
    web->loadHTMLString("<p>data</p>", px::String("data:text/html,x"));
    waitForLoad();
    EXPECT_EQ(stackURLs(), (std::vector<std::string>{second, first}));
    // The fixed list: the outside OAuth pages of the settings, then about:blank.
    std::vector<std::string> black;
    for (const auto& u : web->moduleStackBlackList()) black.push_back(u->absoluteString().utf8());
    EXPECT_EQ(black,
              (std::vector<std::string>{"https://graph.qq.sandbox.test/oauth2.0/authorize",
                                        "https://graph.renren.sandbox.test/oauth/authorize",
                                        "https://open.t.qq.sandbox.test/cgi-bin/oauth2/authorize",
                                        "http://ui.ptlogin2.qq.sandbox.test/cgi-bin/login",
                                        "https://api.weibo.sandbox.test/oauth2/authorize", "about:blank", listed}));

    EXPECT_EQ(web->currentURL()->absoluteString(), first);
    auto popped = web->popModule();
    ASSERT_TRUE(popped);
    EXPECT_EQ(popped->url(), first);
    EXPECT_NE(popped, web->topModule());
    EXPECT_EQ(stackURLs(), (std::vector<std::string>{second}));
    // Going back pops as well; the page goes back in its own history.
    EXPECT_TRUE(web->historyBack());
    EXPECT_TRUE(web->isEmptyStack());
    EXPECT_FALSE(web->popModule());
}

TEST_F(KIRUWebViewPagesTest, ABindLoadWithoutSessionTokenFailsAtOnce) {
    px::ErrorRef error;
    bool called = false;
    web->loadBindWidgetURLWithTypeQxussCallback(0, px::String(), [&](const px::ErrorRef& e) {
        called = true;
        error = e;
    });
    ASSERT_TRUE(called);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "qxuss is empty");
    EXPECT_EQ(error->code(), 160102);
    EXPECT_FALSE(web->isLoading());
    EXPECT_FALSE(web->parseBindManage());
}

}  // namespace
