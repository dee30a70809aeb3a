// The script engine behind the web view, with the sandbox server's pages and pages loaded
#include <algorithm>
#include <functional>
// from text.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <px/dispatch/Clock.h>
#include <px/net/TrustStore.h>
#include <sandbox/ScriptPageRoutes.h>
#include <px/storage/CookieStorage.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/TestSession.h>
#include <px/ui/ScriptPageEngine.h>
#include <px/ui/WebView.h>

using namespace px;
using namespace px::ui;

namespace {

// A copy of what the delegate could see at the moment of the decision. The main document URL and
// the body are stored as "" when they are nil.
struct Navigation {
    std::string url;
    WebViewNavigationType type;
    bool mainFrame;
    std::string mainDocument;
    std::string method;
    std::string body;
};

// Records navigations and load messages; refuses "kiru:" navigations as the bridge does.
class Recorder : public WebViewDelegate {
public:
    // Holds refused navigations as well as allowed ones, in the order they were asked.
    std::vector<Navigation> asked;
    std::vector<std::string> log;
    bool webViewShouldStartLoadWithRequestNavigationType(const WebViewRef& w, const net::URLRequestRef& r,
                                                         WebViewNavigationType t) override {
        // Recorded before onAsk runs, so a handler that evaluates script finds its own navigation
        // already in the list.
        asked.push_back({r->url().str(), t, w->navigationIsMainFrame(),
                         w->navigationMainDocumentURL().isNil() ? "" : w->navigationMainDocumentURL().str(),
                         r->HTTPMethod().str(), r->HTTPBody().isNil() ? "" : r->HTTPBody().utf8String().str()});
        log.push_back("should " + r->url().str());
        if (onAsk) onAsk(w, r->url().str());
        return !r->url().hasPrefix("kiru:");
    }
    void webViewDidStartLoad(const WebViewRef&) override { log.push_back("start"); }
    void webViewDidFinishLoad(const WebViewRef&) override {
        log.push_back("finish");
        ++finished;
    }
    void webViewDidFailLoadWithError(const WebViewRef&, const ErrorRef& e) override {
        log.push_back("fail " + std::to_string(e->code()));
    }
    // A running count and not a flag, so that a test can note it and wait for one more finish.
    int finished = 0;
    // Runs inside shouldStart, as the bridge's native side does.
    std::function<void(const WebViewRef&, const std::string&)> onAsk;
    // Gives the first navigation whose URL begins with the prefix, or null. The pointer goes into
    // the vector, so it must be used before another navigation is recorded: a push may move the
    // elements.
    const Navigation* find(const std::string& prefix) const {
        for (const auto& n : asked)
            if (n.url.rfind(prefix, 0) == 0) return &n;
        return nullptr;
    }
};

// Each test gets its own server, web view, engine and recorder. Pages come from the server through
// open() or from text through openHTML(), js() then questions the current document, and the
// recorder shows which navigations and load messages came out of it.
class ScriptPageTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        server_ = std::make_unique<sandbox::LoopbackServer>();
        ASSERT_TRUE(net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        web = WebView::createWithFrame(Rect(0, 0, 320, 480));
        engine = ScriptPageEngine::create();
        // The engine and the delegate are both in place before any load, so the recorder sees a
        // test's first navigation too.
        web->setEngine(engine);
        rec = std::make_shared<Recorder>();
        web->setDelegate(rec);
    }
    void TearDown() override {
        // The view goes first, then the engine that ran its pages, then the server they loaded
        // from, and the session last.
        web.reset();
        engine.reset();
        server_.reset();
        SessionTest::TearDown();
    }
    std::string url(const std::string& path) { return server_->url(String(path)).str(); }
    // Loads and waits for the finish; false when it does not come.
    bool open(const std::string& path) {
        int before = rec->finished;
        web->loadRequest(net::URLRequest::create(String(url(path))));
        return runUntil([&] { return rec->finished > before; }, 20);
    }
    // Same wait as open(). The count is noted before the load, so finishes already recorded do not
    // satisfy it. With no base the document sits at about:blank.
    bool openHTML(const std::string& html, const std::string& base = "") {
        int before = rec->finished;
        web->loadHTMLString(String(html), String(base));
        return runUntil([&] { return rec->finished > before; }, 20);
    }
    // Runs in whatever document is current, so after a navigation the caller must wait for the
    // finish before asking about the new page.
    std::string js(const std::string& script) {
        return web->stringByEvaluatingJavaScriptFromString(String(script)).str();
    }

    std::unique_ptr<sandbox::LoopbackServer> server_;
    WebViewRef web;
    ScriptPageEngineRef engine;
    std::shared_ptr<Recorder> rec;
};

TEST_F(ScriptPageTest, BridgePageQueuesACommandSignalsReadyAndTakesTheReply) {
    // On the account site's named host, as the account pages are. The native side drains the
    // queue inside the navigation decision.
    server_->mapNamedHosts();
    std::vector<std::string> drained;
    // Evaluates script while the delegate is still deciding, so the engine has to allow a call
    // back into the page from inside shouldStart.
    rec->onAsk = [&](const WebViewRef& w, const std::string& u) {
        if (u == "kiru://ready")
            drained.push_back(
                w->stringByEvaluatingJavaScriptFromString("window.kiru_bridge.fetchNativeCommands()").str());
    };
    const std::string page = sandbox::LoopbackServer::namedURL(sandbox::kPassportHost, "/pages/bridge.html").str();
    web->loadRequest(net::URLRequest::create(String(page)));
    ASSERT_TRUE(runUntil([&] { return rec->finished > 0; }, 20));
    // The signal comes after the load, on the main queue, and is refused.
    ASSERT_TRUE(runUntil([&] { return rec->find("kiru://ready") != nullptr; }));
    // Used up before the drain below, which could record more navigations and move the element.
    const Navigation* ready = rec->find("kiru://ready");
    EXPECT_EQ(ready->type, WebViewNavigationType::Other);
    EXPECT_TRUE(ready->mainFrame);
    auto finishAt = std::find(rec->log.begin(), rec->log.end(), "finish");
    auto readyAt = std::find(rec->log.begin(), rec->log.end(), "should kiru://ready");
    EXPECT_LT(finishAt, readyAt);
    drain();
    // The refused kiru: navigation must leave the page's own request and document in place.
    EXPECT_EQ(web->request()->url().str(), page);
    EXPECT_EQ(js("location.host"), sandbox::kPassportHost);
    EXPECT_EQ(js("document.title"), "Bridge");

    // The queue in the wire form: name, parameters and callback id joined by "/".
    ASSERT_EQ(drained.size(), 1u);
    // Here the name is getAccountsInfo, the parameters are an empty object and the callback id is
    // 1.
    EXPECT_EQ(drained[0], R"(["getAccountsInfo/{}/1"])");
    // Fetching empties the queue, so a command is handed over once.
    EXPECT_EQ(js("window.kiru_bridge.fetchNativeCommands()"), "[]");
    EXPECT_EQ(js("document.getElementById('result').textContent"), "waiting");
    // The 1 is the callback id from the drained command. It leads the reply to the function that
    // was waiting and fills in the result text.
    js(R"(window.kiru_bridge.callbackSuccess(1, {"errno":"0","accounts":["alice","bob"]}))");
    EXPECT_EQ(js("document.getElementById('result').textContent"), "accounts: alice, bob");

    // The page's navigation white list names its own origin.
    EXPECT_EQ(js("window.Pass.client.getNavWhiteList()"),
              R"([{"title":"Help","url":"https://passport.acct.sandbox.test/pages/help"}])");
}

TEST_F(ScriptPageTest, SrcScriptsOfTheOriginRunInDocumentOrderBeforeTheFinish) {
    std::string other = url("/pages/bridge.js");
    other.replace(other.find("127.0.0.1"), 9, "localhost");
    ASSERT_TRUE(
        openHTML("<script>var order = ['first'];</script>"
                 "<script src=\"/pages/bridge.js\"></script>"
                 "<script>order.push(typeof kiru_bridge);</script>"
                 "<script src=\"/pages/missing.js\"></script>"
                 "<script src=\"" +
                     other +
                     "\">order.push('other origin');</script>"
                     "<script type=\"text/template\">order.push('template');</script>"
                     "<script>order.push('last'); window.onload = function () { order.push('onload'); };</script>",
                 url("/pages/")));
    // "object" shows that bridge.js had run before the inline script after it. The missing file
    // does not stop the later scripts, and neither the body of the other-origin script nor the
    // template adds an entry.
    EXPECT_EQ(js("order.join()"), "first,object,last,onload");
    // A script file that cannot be had is not counted as a script error.
    EXPECT_TRUE(engine->scriptErrors().empty());
}

TEST_F(ScriptPageTest, ANewLoadWhileSrcScriptsLoadFailsTheOldOneAndItsScriptsNeverRun) {
    // The inline script stands after the slow one in document order, so it has to wait, and the
    // page can be replaced before it runs.
    web->loadHTMLString(String("<script src=\"/slow?delay=30\"></script><script>console.log('old page ran');</script>"),
                        String(url("/pages/")));
    ASSERT_TRUE(runUntil([&] { return std::find(rec->log.begin(), rec->log.end(), "start") != rec->log.end(); }));
    drain();
    // Makes sure the old page is still held up by its script, as otherwise the next load would
    // replace a finished document and the test would show nothing.
    ASSERT_TRUE(web->isLoading());
    ASSERT_TRUE(openHTML("<script>console.log('new page ran');</script>", url("/pages/")));
    // The replaced load ends with a failure message and not with silence.
    EXPECT_NE(std::find(rec->log.begin(), rec->log.end(), "fail -999"), rec->log.end());
    EXPECT_EQ(engine->consoleLines(), std::vector<String>{String("new page ran")});
    // Just the new page finished, so the wait in openHTML() was not satisfied by the old one.
    EXPECT_EQ(rec->finished, 1);
}

TEST_F(ScriptPageTest, AReplacedDocumentsTimersAndNavigationsNeverRun) {
    ASSERT_TRUE(
        openHTML("<script>setInterval(function () { console.log('old tick'); }, 1000);"
                 "setTimeout(function () { location.href = 'kiru://old'; }, 1500);</script>"));
    // At 1.2 s the interval has fired once, at 1 s, and the timeout set for 1.5 s is still
    // pending.
    fastForward(1.2);
    ASSERT_EQ(engine->consoleLines().size(), 1u);
    ASSERT_TRUE(openHTML("<title>New</title>"));
    // Long enough for several more ticks and for the pending navigation, had either outlived its
    // document.
    fastForward(5);
    EXPECT_EQ(engine->consoleLines().size(), 1u);
    EXPECT_EQ(rec->find("kiru://old"), nullptr);
    EXPECT_EQ(js("document.title"), "New");
}

TEST_F(ScriptPageTest, TimersFollowTheMockClockAndDateReadsIt) {
    ASSERT_TRUE(open("/pages/timer.html"));
    EXPECT_EQ(js("document.getElementById('state').textContent"), "started");
    // The page's timer is due at 5 s: 4.9 s is just short of it, and the further 0.2 s brings the
    // total to 5.1 s.
    fastForward(4.9);
    EXPECT_EQ(js("document.getElementById('state').textContent"), "started");
    fastForward(0.2);
    EXPECT_EQ(js("document.getElementById('state').textContent"), "fired after 5 s");

    // The clock counts seconds and Date milliseconds. The match is exact, fractions cut off, so
    // the clock must not move between this read and the script's.
    double nowMs = dispatch::Clock::now() * 1000;
    EXPECT_EQ(js("Date.now()"), std::to_string(long(nowMs)));
    EXPECT_EQ(js("new Date().getTime() === Date.now()"), "true");
    EXPECT_EQ(js("new Date(0).getTime()"), "0");
    EXPECT_EQ(js("new Date(2020, 0, 2) instanceof Date && new Date(2020, 0, 2).getDate()"), "2");
    EXPECT_EQ(js("typeof Date()"), "string");

    // Intervals repeat until cleared; a string body runs as code.
    js("var ticks = 0; var iv = setInterval(function () { if (++ticks === 3) clearInterval(iv); }, 1000);"
       "setTimeout('window.stringTimer = 1', 10);");
    // Ten seconds leave room for ten ticks, but the third clears the interval from inside its own
    // callback, so the count stays at 3.
    fastForward(10);
    EXPECT_EQ(js("ticks"), "3");
    EXPECT_EQ(js("window.stringTimer"), "1");
    js("var gone = 0; var t = setTimeout(function () { gone = 1; }, 100); clearTimeout(t);");
    fastForward(1);
    EXPECT_EQ(js("gone"), "0");
}

TEST_F(ScriptPageTest, ScriptCookiesReachTheServerAndHttpOnlyOnesStayHidden) {
    auto jar = storage::CookieStorage::sharedHTTPCookieStorage();
    ASSERT_TRUE(open("/pages/cookies.html"));
    // The script sees neither the HttpOnly session nor can it overwrite it.
    EXPECT_EQ(js("document.getElementById('seen').textContent"), "page_visits=1; script_theme=dark");
    // Stays false if the cookie is gone as well as if its value or its HttpOnly mark has changed.
    bool sessionKept = false;
    for (const auto& c : jar->cookies())
        if (c->name() == "page_session") sessionKept = c->isHTTPOnly() && c->value() == "ps-20260101-alice";
    EXPECT_TRUE(sessionKept);

    // The form goes to the server with every cookie.
    int before = rec->finished;
    js("document.getElementById('send').click()");
    ASSERT_TRUE(runUntil([&] { return rec->finished > before; }, 20));
    // The "?" in the prefix matters: without it the search would stop at /pages/cookies.html,
    // which was asked for earlier.
    const Navigation* sent = rec->find(url("/page?"));
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->type, WebViewNavigationType::FormSubmitted);
    EXPECT_EQ(sent->url, url("/page?title=Received"));
    EXPECT_EQ(js("document.title"), "Received");
    // This text comes from the server's answer, so it can show the HttpOnly cookie that the script
    // itself could not read.
    std::string received = js("document.getElementById('cookies').textContent");
    EXPECT_NE(received.find("page_session=ps-20260101-alice"), std::string::npos) << received;
    EXPECT_NE(received.find("script_theme=dark"), std::string::npos) << received;
    EXPECT_NE(received.find("page_visits=1"), std::string::npos) << received;
}

TEST_F(ScriptPageTest, AnIframeNavigationIsNotOfTheMainFrame) {
    ASSERT_TRUE(open("/pages/frame.html"));
    // Waited for apart from the page's finish, as the frame's navigation may be asked for later.
    ASSERT_TRUE(runUntil([&] { return rec->find("kiru://frame-signal") != nullptr; }));
    const Navigation* frame = rec->find("kiru://frame-signal");
    EXPECT_FALSE(frame->mainFrame);
    EXPECT_EQ(frame->type, WebViewNavigationType::Other);
    // For a frame this names the page around it, not the frame's own address.
    EXPECT_EQ(frame->mainDocument, url("/pages/frame.html"));
    // Even an allowed frame navigation leaves the main document where it is.
    drain();
    EXPECT_EQ(js("document.title"), "Frame");
}

TEST_F(ScriptPageTest, AThrowingScriptIsLoggedAndThePageRunsOn) {
    ASSERT_TRUE(open("/pages/errors.html"));
    // The scripts after the throwing one and the load handler all left their mark.
    EXPECT_EQ(js("document.getElementById('state').textContent"), "first, second, loaded");
    ASSERT_EQ(engine->scriptErrors().size(), 1u);
    EXPECT_NE(engine->scriptErrors()[0].str().find("missingFunction"), std::string::npos);
    // Evaluation answers text, and "" for undefined, null and errors.
    EXPECT_EQ(js("1 + 1"), "2");
    EXPECT_EQ(js("'a' + 'b'"), "ab");
    EXPECT_EQ(js("({})"), "[object Object]");
    EXPECT_EQ(js("undefined"), "");
    EXPECT_EQ(js("null"), "");
    EXPECT_EQ(js("throw new Error('boom')"), "");
    EXPECT_EQ(js("this is not a script"), "");
    EXPECT_EQ(js("document.getElementById('state') !== null"), "true");
}

TEST_F(ScriptPageTest, WindowPropertiesLastUntilTheNextDocumentAndTextDocumentsSitAtTheirBase) {
    // The text comes from the string, and the base only gives the document its address, from which
    // location takes its parts.
    ASSERT_TRUE(openHTML("<title>One</title><p>one</p>", "https://pages.example.test/base/index.html?x=1#top"));
    // An assignment is an expression, so the evaluation answers with the assigned value.
    EXPECT_EQ(js("window.useBridgeLoadURL=true;"), "true");
    EXPECT_EQ(js("window.useBridgeLoadURL"), "true");
    EXPECT_EQ(js("location.href"), "https://pages.example.test/base/index.html?x=1#top");
    EXPECT_EQ(js("[location.protocol, location.host, location.pathname, location.search, location.hash].join(' ')"),
              "https: pages.example.test /base/index.html ?x=1 #top");
    ASSERT_TRUE(openHTML("<title>Two</title>", "https://pages.example.test/two"));
    // The second document starts with a fresh window, so a flag set by native code has to be set
    // again after each load.
    EXPECT_EQ(js("typeof window.useBridgeLoadURL"), "undefined");
    EXPECT_EQ(js("document.title"), "Two");
    // Without a base the document is about:blank; the engine answers before any load too.
    auto fresh = ScriptPageEngine::create();
    EXPECT_EQ(fresh->evaluate("location.href").str(), "about:blank");
    EXPECT_EQ(fresh->evaluate("document.body !== null").str(), "true");
}

TEST_F(ScriptPageTest, TheMinimalDomReadsAndWritesTheDocument) {
    ASSERT_TRUE(
        openHTML("<html><head><title> Old  title </title></head><body><div id=\"box\"><b>bold</b> &amp; text"
                 "</div><input id=\"f\" value=\"start\"><select id=\"s\"><option value=\"1\">one</option>"
                 "<option selected>two</option></select></body></html>",
                 "https://pages.example.test/"));
    // The rows run in order in one document and build on each other: "n" exists only after the row
    // that rewrites the box, and the box is gone once the body is set to "plain". Moving a row can
    // change the results after it.
    struct Case {
        const char* script;
        const char* expected;
    };
    // Some results need a reason. Whitespace in a title is trimmed and collapsed. Typing changes
    // an input's value but not its attribute, hence "typed start". An option without a value
    // attribute answers with its text, "two". The new paragraph has two children, the text "new "
    // and the i element. The surrogate pair D83D DE00 is the single character U+1F600, which takes
    // four bytes in UTF-8.
    const Case cases[] = {
        {"document.title", "Old title"},
        {"document.title = 'New'; document.title", "New"},
        {"document.getElementById('box').innerHTML", "<b>bold</b> &amp; text"},
        {"document.body.innerHTML.indexOf('<div id=\"box\">') === 0", "true"},
        {"document.getElementById('box').textContent", "bold & text"},
        {"document.getElementById('f').value", "start"},
        {"var f = document.getElementById('f'); f.value = 'typed'; f.value + ' ' + f.getAttribute('value')",
         "typed start"},
        {"document.getElementById('s').value", "two"},
        {"document.getElementById('missing')", ""},
        {"document.getElementById('box').innerHTML = '<p id=\"n\">new <i>one</i></p>'; "
         "document.getElementById('n').childNodes.length",
         "2"},
        {"document.getElementById('n').parentNode.id", "box"},
        {"var e = document.createElement('span'); e.textContent = 'x<y'; document.body.appendChild(e); "
         "document.body.lastChild.outerHTML",
         "<span>x&lt;y</span>"},
        {"document.getElementsByTagName('option').length", "2"},
        {"document.body.innerHTML = 'plain'; document.body.innerHTML", "plain"},
        {"document.getElementById('box')", ""},
        {"typeof XMLHttpRequest", "undefined"},
        {"'\\uD83D\\uDE00'", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(js(c.script), c.expected) << c.script;
}

TEST_F(ScriptPageTest, ASubmitButtonPostsItsFormAfterTheSubmitHandler) {
    ASSERT_TRUE(open("/pages/greeting.html"));
    EXPECT_EQ(js("document.getElementById('heading').textContent"), "Welcome to the sandbox (2 fields)");
    // The page's own check refuses an empty name: nothing navigates.
    std::size_t asked = rec->asked.size();
    js("document.getElementById('go').click()");
    drain();
    EXPECT_EQ(rec->asked.size(), asked);
    EXPECT_EQ(js("document.getElementById('hint').textContent"), "Please enter your name");

    int before = rec->finished;
    // The constant is pasted into a quoted script string and later expected unchanged in the form
    // body, so it must hold no quote and no character that form encoding would alter.
    js(std::string("document.getElementById('name').value = 'Ann Lee & co';"
                   "document.getElementById('password').value = '") +
       sandbox::kPagePassword + "'; document.getElementById('go').click()");
    ASSERT_TRUE(runUntil([&] { return rec->finished > before; }, 20));
    const Navigation* post = rec->find(url("/pages/signin"));
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->type, WebViewNavigationType::FormSubmitted);
    EXPECT_EQ(post->method, "POST");
    // Form encoding turns each space into "+" and the ampersand into %26, so the "&" of the name
    // cannot be taken for a field separator.
    EXPECT_EQ(post->body, std::string("name=Ann+Lee+%26+co&password=") + sandbox::kPagePassword);
    // The server's page shows the name decoded again, which closes the round trip.
    EXPECT_EQ(js("document.getElementById('message').textContent"), "Hello, Ann Lee & co");
    EXPECT_EQ(js("document.title"), "Signed in as Ann Lee & co");
}

TEST_F(ScriptPageTest, HistoryAndLocationNavigateAfterTheScriptReturns) {
    ASSERT_TRUE(open("/page?title=First"));
    ASSERT_TRUE(open("/page?title=Second"));
    int before = rec->finished;
    // The title is read in the same script as history.go and is still the old one, since the
    // navigation waits until the script has returned.
    EXPECT_EQ(js("history.go(-1); document.title"), "Second");
    ASSERT_TRUE(runUntil([&] { return rec->finished > before; }, 20));
    EXPECT_EQ(rec->asked.back().type, WebViewNavigationType::BackForward);
    EXPECT_EQ(js("document.title"), "First");

    // Two assignments in one script: the main frame takes the last one only.
    std::size_t asked = rec->asked.size();
    js("location.href = 'kiru://first'; location.href = 'kiru://second';");
    drain();
    // One more than before: the first assignment is dropped without even being put to the
    // delegate.
    ASSERT_EQ(rec->asked.size(), asked + 1);
    EXPECT_EQ(rec->asked.back().url, "kiru://second");
    // A relative one resolves against the document.
    before = rec->finished;
    // The count is noted again just above, as the earlier value has already been passed and would
    // end the wait at once.
    js("window.location = '/page?title=Third'");
    ASSERT_TRUE(runUntil([&] { return rec->finished > before; }, 20));
    EXPECT_EQ(js("document.title"), "Third");
}

TEST_F(ScriptPageTest, TheHeapIsCappedAndAFullHeapFailsOnlyTheScript) {
    // 4u << 20 is 4,194,304 bytes. The limit is set before the page loads, so the document and its
    // scripts live under it from the start.
    engine->setHeapLimit(4u << 20);
    ASSERT_TRUE(openHTML("<p id=\"p\">small</p>"));
    // The loop has no end of its own, so only a failed allocation can stop it. The answer is then
    // "" as for other errors, and "done" is not reached.
    EXPECT_EQ(js("var big = []; for (;;) big.push(new Array(1000).join('x') + big.length); 'done'"), "");
    EXPECT_LE(engine->heapBytes(), std::size_t(4u << 20));
    // Dropping the array frees the room, and the same document still answers: the failure cost the
    // script its result but not the page.
    EXPECT_EQ(js("big = null; document.getElementById('p').textContent"), "small");
}

}  // namespace
