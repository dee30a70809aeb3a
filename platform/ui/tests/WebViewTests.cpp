#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <px/net/TrustStore.h>
#include <px/storage/CookieStorage.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/TestSession.h>
#include <px/ui/WebView.h>

using namespace px;
using namespace px::ui;

namespace {

std::string percent(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') out += char(c);
        else out += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return out;
}

// Records every delegate message; refuses URLs of the schemes in `refuse`.
class Recorder : public WebViewDelegate {
public:
    std::vector<std::string> log;
    std::vector<std::string> refuse;
    std::vector<bool> mainFrames;
    ErrorRef lastError;
    bool webViewShouldStartLoadWithRequestNavigationType(const WebViewRef& w, const net::URLRequestRef& r,
                                                         WebViewNavigationType t) override {
        log.push_back("should " + std::to_string(int(t)) + " " + r->url().str());
        mainFrames.push_back(w->navigationIsMainFrame());
        for (auto& s : refuse)
            if (r->url().hasPrefix(String(s))) return false;
        return true;
    }
    void webViewDidStartLoad(const WebViewRef&) override { log.push_back("start"); }
    void webViewDidFinishLoad(const WebViewRef&) override { log.push_back("finish"); }
    void webViewDidFailLoadWithError(const WebViewRef&, const ErrorRef& e) override {
        lastError = e;
        log.push_back("fail " + e->domain().str() + " " + std::to_string(e->code()));
    }
};

class WebViewTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        server_ = std::make_unique<sandbox::LoopbackServer>();
        ASSERT_TRUE(net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        web = WebView::createWithFrame(Rect(0, 0, 320, 480));
        rec = std::make_shared<Recorder>();
        web->setDelegate(rec);
    }
    void TearDown() override {
        web.reset();
        server_.reset();
        SessionTest::TearDown();
    }
    String url(const std::string& path) { return server_->url(String(path)); }
    bool settle() {
        return runUntil([&] { return !web->isLoading(); }, 20);
    }
    std::unique_ptr<sandbox::LoopbackServer> server_;
    WebViewRef web;
    std::shared_ptr<Recorder> rec;
};

TEST_F(WebViewTest, ServedPageGivesTitleBodyAndSendsAndStoresCookies) {
    auto cookies = storage::CookieStorage::sharedHTTPCookieStorage();
    cookies->setCookiesFromResponseHeaderFields({{"Set-Cookie", "sid=abc; Path=/"}}, url("/"));
    auto req = net::URLRequest::create(url("/page?title=Hello&body=Text&cookie=back=1"));
    req->setValueForHTTPHeaderField("yes", "X-Caller");
    web->loadRequest(req);
    EXPECT_TRUE(web->isLoading());
    ASSERT_TRUE(settle());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"should 5 " + req->url().str(), "start", "finish"}));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "Hello");
    String body = web->stringByEvaluatingJavaScriptFromString("document.body.innerHTML");
    EXPECT_TRUE(body.hasPrefix("Text")) << body.str();
    EXPECT_NE(body.str().find("sid=abc"), std::string::npos) << body.str();  // the storage's cookie was sent
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("location.href"), req->url());
    bool stored = false;
    for (auto& c : cookies->cookiesForURL(url("/")))
        if (c->name() == "back" && c->value() == "1") stored = true;
    EXPECT_TRUE(stored);
    EXPECT_EQ(web->request()->url(), req->url());
}

TEST_F(WebViewTest, RedirectAsksAgainAndARefusedHopInterruptsTheLoad) {
    String target = url("/page?title=After");
    String start = url("/redirect?to=" + percent("/page?title=After"));
    web->loadRequest(net::URLRequest::create(start));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rec->log,
              (std::vector<std::string>{"should 5 " + start.str(), "start", "should 5 " + target.str(), "finish"}));
    EXPECT_EQ(web->request()->url(), target);
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "After");

    rec->log.clear();
    rec->refuse = {target.str()};
    web->loadRequest(net::URLRequest::create(start));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"should 5 " + start.str(), "start", "should 5 " + target.str(),
                                                  "fail WebKitErrorDomain 102"}));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "After");  // page unchanged
}

TEST_F(WebViewTest, NewLoadCancelsTheOneInFlightAndErrorsComeFromTheClient) {
    web->loadRequest(net::URLRequest::create(url("/slow?delay=5")));
    ASSERT_TRUE(runUntil([&] { return rec->log.size() == 2; }, 5));  // should, start
    web->loadRequest(net::URLRequest::create(url("/page?title=Second")));
    ASSERT_TRUE(settle());
    ASSERT_EQ(rec->log.size(), 6u);
    EXPECT_EQ(rec->log[2].substr(0, 6), "should");
    EXPECT_EQ(rec->log[3], "fail NSURLErrorDomain -999");
    EXPECT_EQ(rec->log[4], "start");
    EXPECT_EQ(rec->log[5], "finish");

    rec->log.clear();
    web->loadRequest(net::URLRequest::create("https://127.0.0.1:1/closed"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(rec->log.size(), 3u);
    EXPECT_EQ(rec->lastError->domain(), "NSURLErrorDomain");
    EXPECT_LT(rec->lastError->code(), 0);
}

TEST_F(WebViewTest, PageNavigationsGoThroughShouldStartAndHistoryGoesBack) {
    web->loadHTMLString("<html><head><title>One</title></head><body>1</body></html>", url("/base"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "One");
    EXPECT_FALSE(web->canGoBack());

    // A custom-scheme navigation by script: asked, refused, nothing loads.
    rec->log.clear();
    rec->refuse = {"kiru://"};
    web->stringByEvaluatingJavaScriptFromString("window.location.href = 'kiru://ready';");
    ASSERT_TRUE(runUntil([&] { return !rec->log.empty(); }, 5));
    drain();
    EXPECT_EQ(rec->log, (std::vector<std::string>{"should 5 kiru://ready"}));
    EXPECT_FALSE(web->isLoading());

    // A frame's navigation is asked with mainFrame false and loads nothing.
    rec->log.clear();
    web->pageNavigate("https://example.invalid/frame", WebViewNavigationType::Other, false);
    EXPECT_EQ(rec->mainFrames.back(), false);
    EXPECT_FALSE(web->isLoading());

    rec->log.clear();
    web->pageNavigate(url("/page?title=Two"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rec->log.front(), "should 0 " + url("/page?title=Two").str());
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "Two");
    ASSERT_TRUE(web->canGoBack());

    rec->log.clear();
    web->goBack();
    ASSERT_TRUE(settle());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"should 2 " + url("/base").str(), "start", "finish"}));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "One");
    EXPECT_FALSE(web->canGoBack());
    EXPECT_TRUE(web->canGoForward());
}

TEST_F(WebViewTest, ScriptsAreRecordedAndAnsweredFromTheModelAndTheTest) {
    std::string model =
        R"J({"answers":{"app.version()":"3"},"patterns":[["getValue\\('(.*)'\\)","v"]],"queue":[{"cmd":"login"}],"queueScript":"bridge.fetchQueue()"})J";
    web->loadRequest(net::URLRequest::create(url("/page?title=M&model=" + percent(model))));
    ASSERT_TRUE(settle());
    auto engine = web->scriptedEngine();
    ASSERT_NE(engine, nullptr);
    engine->setAnswerForScript("app.version()", "4");  // the test's answer wins
    engine->pushBridgeMessage(Dictionary{{"cmd", "pay"}});
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("app.version()"), "4");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("getValue('x')"), "v");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("bridge.fetchQueue()"), R"([{"cmd":"login"},{"cmd":"pay"}])");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("bridge.fetchQueue()"), "[]");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("unknown()"), "");
    EXPECT_EQ(engine->evaluatedScripts().size(), 5u);
    EXPECT_EQ(engine->evaluatedScripts().front(), "app.version()");
}

TEST_F(WebViewTest, ALongModelBlockIsReadAndAnUnclosedOneRunsToTheEnd) {
    // Long enough to overflow the stack of a recursive pattern match.
    std::string pad(1 << 20, 'a');
    web->loadHTMLString(String("<html><head><SCRIPT data-x=1 TYPE = 'application/x-page-model'>{\"pad\":\"" + pad +
                               "\",\"answers\":{\"who()\":\"model\"}}</script></head><body>b</body></html>"),
                        url("/"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("who()"), "model");
    web->loadHTMLString(String("<script type=\"application/x-page-model\">{\"answers\":{\"who()\":\"open\"}}"),
                        url("/"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("who()"), "open");
    // Another type, or the type's text elsewhere, is no model.
    web->loadHTMLString(String("<script type=\"text/x-other\" title=\"application/x-page-model\">"
                               "{\"answers\":{\"who()\":\"no\"}}</script>"),
                        url("/"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("who()"), "");
}

}  // namespace
