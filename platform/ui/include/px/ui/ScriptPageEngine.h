#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <px/net/HTTPClient.h>
#include <px/ui/WebEngine.h>

namespace px::ui {

// The engine whose pages run their scripts: HTML5 parsing (gumbo), ES5.1 scripts (duktape) over
// a minimal DOM, one script heap per document, memory capped. No CSS, no layout.
//
// - Pages come over the HTTP client as with ScriptedPageEngine (its cookie storage sends and
//   stores cookies). Inline scripts and same-origin `src` scripts run in document order before
//   the load finishes, then DOMContentLoaded and `onload`; an uncaught error is logged and the
//   rest run. Scripts of other origins and of other types are not run.
// - `evaluate` runs a script in the current document at once and answers its completion
//   value as text ("" for undefined, null or an error). What scripts set on `window` lasts
//   until the next document.
// - Navigations the page starts (location, a submitted form, a link's click, an iframe's src,
//   history.go) go to the web view on the main queue after the running script returned.
// - Timers run on the main run loop and `Date` reads the dispatch clock.
// - No execution time limit: a script that never returns blocks the main thread (only our own
//   pages run here).
class ScriptPageEngine : public WebEngine {
public:
    static constexpr std::size_t kDefaultHeapLimit = 64u << 20;
    static constexpr std::size_t kMaxScriptBytes = 2u << 20;

    static std::shared_ptr<ScriptPageEngine> create(net::HTTPClientRef client = nullptr);
    ~ScriptPageEngine() override;

    std::function<void()> fetch(const net::URLRequestRef& request, FetchCompletion completion) override;
    void setPage(const PageModel& page) override { loadPage(page, nullptr); }
    const PageModel& page() const override;
    String evaluate(const String& script) override;
    void loadPage(const PageModel& page, std::function<void()> ready) override;
    void stopLoading() override;
    PageContent pageContent() override;
    bool clickElement(long handle) override;
    bool typeIntoElement(long handle, const String& text) override;

    // The heap cap of documents made from now on (bytes).
    void setHeapLimit(std::size_t bytes) { heapLimit_ = bytes; }
    // Bytes the current document's heap holds (0 without one).
    std::size_t heapBytes() const;
    // Uncaught errors of the page's scripts, newest last (the last 100).
    const std::vector<String>& scriptErrors() const { return errors_; }
    // Lines the page wrote to its console, newest last (the last 100).
    const std::vector<String>& consoleLines() const { return console_; }

    String className() const override { return "PXScriptPageEngine"; }

    struct Document;  // implementation detail

protected:
    ScriptPageEngine() = default;
    friend struct UiAccess;

private:
    friend struct ScriptNatives;
    std::shared_ptr<Document> current();
    void runScripts(const std::shared_ptr<Document>& doc);
    void reportError(const String& text);
    void addConsoleLine(const String& text);

    net::HTTPClientRef client_;
    mutable PageModel page_;
    std::shared_ptr<Document> doc_;
    std::size_t heapLimit_ = kDefaultHeapLimit;
    std::vector<String> errors_;
    std::vector<String> console_;
};
using ScriptPageEngineRef = std::shared_ptr<ScriptPageEngine>;

}  // namespace px::ui
