#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/net/HTTPClient.h>
#include <px/net/URLRequest.h>

namespace px::ui {

enum class WebViewNavigationType {
    LinkClicked = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = 5
};

// One thing a page shows, as a person reads it: a text, a field, a button or a link.
struct PageElement {
    long handle = 0;  // names the element for clickElement / typeIntoElement until the next read
    String kind;      // "text", "field", "button", "link"
    String tag;       // lower-case element name
    String elementId;
    String name;
    String type;   // of inputs and buttons ("text", "password", "submit", ...)
    String text;   // a text's, button's or link's words (white space collapsed)
    String value;  // a field's value
    String placeholder;
    String href;
    bool checked = false;
    bool disabled = false;
};

// What the current page shows, in document order.
struct PageContent {
    String title;
    String url;
    std::vector<PageElement> elements;
};

// What a loaded page holds for script evaluation.
//
// A page may carry its model in a block
//   <script type="application/x-page-model">{"answers": {...}, "patterns": [...],
//                                            "queue": [...], "queueScript": "..."}</script>
// - "answers": script text -> answer text (exact match);
// - "patterns": [[regex, answer], ...] tried in order (ECMAScript syntax, whole text);
// - "queue" and "queueScript": the bridge's queued messages; evaluating `queueScript` answers
//   the queue as a JSON array text and empties it.
struct PageModel {
    String url;
    String html;
    String title;
    String bodyInnerHTML;
    std::vector<std::pair<String, String>> answers;
    std::vector<std::pair<String, String>> patterns;
    Array queue;
    String queueScript;

    // Reads title, body and the model block from an HTML text.
    static PageModel fromHTML(const String& html, const String& url);
};

// The engine behind a web view: fetches pages and answers scripts.
class WebEngine : public Object {
public:
    using FetchCompletion =
        std::function<void(const net::HTTPURLResponseRef& response, const Data& data, const ErrorRef& error)>;
    // Starts fetching; the completion runs on the main queue. Answers a cancel function.
    virtual std::function<void()> fetch(const net::URLRequestRef& request, FetchCompletion completion) = 0;
    // Makes `page` the current document.
    virtual void setPage(const PageModel& page) = 0;
    virtual const PageModel& page() const = 0;
    // Evaluates a script against the current document; "" when it has no text answer.
    virtual String evaluate(const String& script) = 0;

    // Makes `page` the current document and calls `ready` once it has loaded (an engine that
    // runs scripts runs them first); a later page or stopLoading drops a pending `ready`.
    virtual void loadPage(const PageModel& page, std::function<void()> ready) {
        setPage(page);
        if (ready) ready();
    }
    // Stops what the current document still loads.
    virtual void stopLoading() {}

    // The page as a person sees it; an engine without a DOM shows the model's title only.
    virtual PageContent pageContent() { return {page().title, page().url, {}}; }
    // A tap on / typing into an element of the last pageContent(); false when it is gone.
    virtual bool clickElement(long handle) {
        (void)handle;
        return false;
    }
    virtual bool typeIntoElement(long handle, const String& text) {
        (void)handle, (void)text;
        return false;
    }

    // Set by the web view: navigations the page starts (taken up on the main queue after the
    // script that started them returned) and history steps it asks for.
    std::function<void(const net::URLRequestRef& request, WebViewNavigationType type, bool mainFrame)> onPageNavigation;
    std::function<void(int steps)> onHistoryGo;

    String className() const override { return "PXWebEngine"; }
};
using WebEngineRef = std::shared_ptr<WebEngine>;

// The default engine: pages over the HTTP client (its cookie storage sends and stores cookies),
// scripts answered from the page model; every script is recorded.
class ScriptedPageEngine : public WebEngine {
public:
    static std::shared_ptr<ScriptedPageEngine> create(net::HTTPClientRef client = nullptr);

    std::function<void()> fetch(const net::URLRequestRef& request, FetchCompletion completion) override;
    void setPage(const PageModel& page) override { page_ = page; }
    const PageModel& page() const override { return page_; }
    String evaluate(const String& script) override;

    // Answers registered by tests, kept across pages; tried before the page's own.
    void setAnswerForScript(const String& script, const String& answer);
    void setAnswerForPattern(const String& regex, const String& answer);
    // Adds a message to the current page's bridge queue.
    void pushBridgeMessage(const Value& message) { page_.queue.addObject(message); }
    void setQueueScript(const String& script) { page_.queueScript = script; }
    // Every script evaluated, in order.
    const std::vector<String>& evaluatedScripts() const { return scripts_; }
    // Called with the URL a script assigned to location (location.href = '...').
    std::function<void(const String& url)> onScriptNavigation;

    String className() const override { return "PXScriptedPageEngine"; }

protected:
    ScriptedPageEngine() = default;
    friend struct UiAccess;

private:
    net::HTTPClientRef client_;
    PageModel page_;
    std::vector<std::pair<String, String>> answers_;
    std::vector<std::pair<String, String>> patterns_;
    std::vector<String> scripts_;
};
using ScriptedPageEngineRef = std::shared_ptr<ScriptedPageEngine>;

}  // namespace px::ui
