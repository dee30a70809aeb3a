/*
 * Loads pages through a replaceable engine and keeps the back/forward history. Loads asked for by
 * the app, the page or a history step first go through askShouldStart, then begin, which cancels
 * the load in progress and starts the new one in a later main-queue task. Fetched or given HTML
 * ends in finish, which touches the history only once the engine reports the page loaded.
 * generation_ ties this together: it grows with each begin and each cancelled load, and callbacks
 * holding an older number return without effect.
 */
#include <px/ui/WebView.h>

#include <px/dispatch/Queue.h>
#include <px/net/Errors.h>
#include <px/ui/Make.h>

namespace px::ui {

WebViewRef WebView::create() { return createWithFrame(Rect()); }

WebViewRef WebView::createWithFrame(const Rect& frame) {
    auto v = make<WebView>();
    v->initWithFrame(frame);
    return v;
}

void WebView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    engine_ = ScriptedPageEngine::create();
    scrollView_ = ScrollView::createWithFrame(Rect(Point(), frame.size));
    addSubview(scrollView_);
    // Passes the engine already stored, so nothing is unhooked and the call serves only to connect
    // the callbacks.
    setEngine(engine_);
}

void WebView::setEngine(const WebEngineRef& engine) {
    if (engine_ && engine_ != engine) {
        engine_->onPageNavigation = nullptr;
        engine_->onHistoryGo = nullptr;
    }
    engine_ = engine;
    if (!engine_) return;
    // The view owns the engine and the engine owns these callbacks, so a strong pointer here would
    // keep both alive for good. shared_from_this also means the view must already be held by a
    // shared pointer.
    std::weak_ptr<WebView> view = std::static_pointer_cast<WebView>(shared_from_this());
    // The engine posts these after the page's script returned.
    engine_->onPageNavigation = [view](const net::URLRequestRef& request, WebViewNavigationType type, bool mainFrame) {
        if (auto v = view.lock()) v->pageNavigate(request, type, mainFrame);
    };
    engine_->onHistoryGo = [view](int steps) {
        auto v = view.lock();
        if (!v) return;
        if (steps < 0) v->goBack();
        else if (steps > 0) v->goForward();
        else v->reload();
    };
    if (auto scripted = std::dynamic_pointer_cast<ScriptedPageEngine>(engine_)) {
        std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
        scripted->onScriptNavigation = [weak](const String& url) {
            // A script's navigation starts after the script returned, as on the platform.
            dispatch::Queue::main()->async([weak, url] {
                if (auto v = weak.lock()) v->pageNavigate(url, WebViewNavigationType::Other, true);
            });
        };
    }
}

bool WebView::askShouldStart(const net::URLRequestRef& request, WebViewNavigationType type, bool mainFrame) {
    // These two fields describe the navigation in question only while the delegate is being asked,
    // and are reset right after. For a subframe the main document is the current page's URL, or
    // nil before a page has loaded.
    navMainFrame_ = mainFrame;
    navMainDocument_ = mainFrame ? request->url() : (current_ ? current_->url() : String());
    auto d = delegate();
    // Without a delegate every navigation is allowed.
    bool ok = d ? d->webViewShouldStartLoadWithRequestNavigationType(me(), request, type) : true;
    navMainFrame_ = true;
    navMainDocument_ = String();
    return ok;
}

void WebView::cancelInFlight(bool report) {
    if (!loading_) return;
    // Raised before anything is cancelled, so a completion set off by the cancel itself already
    // counts as stale.
    ++generation_;
    // Moved out of the member before the call, so a nested cancel cannot run it twice.
    auto cancel = std::move(cancel_);
    cancel_ = nullptr;
    if (cancel) cancel();
    if (engine_) engine_->stopLoading();
    if (report) fail(Error::withDescription("NSURLErrorDomain", net::URLErrorCancelled, "cancelled"));
    loading_ = false;
}

void WebView::loadRequest(const net::URLRequestRef& request) {
    if (!request) return;
    // The copy keeps later changes to the caller's request out of this load and the history. The
    // index -1 passed to begin means a new history entry.
    Entry e{request->copy(), String(), false};
    if (!askShouldStart(e.request, WebViewNavigationType::Other, true)) return;
    begin(e, WebViewNavigationType::Other, -1);
}

void WebView::loadHTMLString(const String& html, const px::URLRef& baseURL) {
    loadHTMLString(html, baseURL ? baseURL->absoluteString() : String());
}

void WebView::loadHTMLString(const String& html, const String& baseURL) {
    // The text is kept in the entry, so going back or reloading shows it again without a fetch. A
    // nil or empty base becomes about:blank.
    Entry e{net::URLRequest::create(baseURL.isNil() || baseURL.isEmpty() ? String("about:blank") : baseURL),
            html.isNil() ? String::empty() : html, true};
    if (!askShouldStart(e.request, WebViewNavigationType::Other, true)) return;
    begin(e, WebViewNavigationType::Other, -1);
}

void WebView::pageNavigate(const String& url, WebViewNavigationType type, bool mainFrame) {
    pageNavigate(net::URLRequest::create(url), type, mainFrame);
}

void WebView::pageNavigate(const net::URLRequestRef& request, WebViewNavigationType type, bool mainFrame) {
    // For a subframe the delegate is asked but no load begins here. A refusal also leaves the load
    // in progress alone, since only begin cancels it.
    if (!request || !askShouldStart(request, type, mainFrame) || !mainFrame) return;
    begin(Entry{request, String(), false}, type, -1);
}

void WebView::begin(const Entry& entry, WebViewNavigationType type, long historyIndex) {
    (void)type;
    cancelInFlight(true);
    loading_ = true;
    // Taken after cancelInFlight, which may raise the number too. The task below and the fetch
    // completion carry this value to tell whether their load is still the current one.
    unsigned long gen = ++generation_;
    std::weak_ptr<WebView> weak = me();
    // Queued so that webViewDidStartLoad does not arrive while the caller is still inside
    // loadRequest. The entry is captured by value because the caller's copy is gone by then.
    dispatch::Queue::main()->async([weak, gen, entry, historyIndex] {
        auto v = weak.lock();
        if (!v || v->generation_ != gen) return;
        if (auto d = v->delegate()) d->webViewDidStartLoad(v);
        // The delegate may have stopped this load or begun another from webViewDidStartLoad.
        if (v->generation_ != gen) return;
        if (entry.isHTML) {
            v->finish(entry, PageModel::fromHTML(entry.html, entry.request->url()), historyIndex);
            return;
        }
        v->cancel_ =
            v->engine_->fetch(entry.request, [weak, gen, entry, historyIndex](const net::HTTPURLResponseRef& response,
                                                                              const Data& data, const ErrorRef& error) {
                auto v = weak.lock();
                if (!v || v->generation_ != gen) return;
                // The fetch is over, so there is nothing left to cancel, but loading_ stays true
                // until the engine has loaded the page.
                v->cancel_ = nullptr;
                // Only an error from the client fails the load. The response's status is not
                // looked at, so the body of a 404 is shown like another page.
                if (error) {
                    // Cleared before the delegate hears of the failure, so a load it starts in
                    // reply does not report this one as cancelled.
                    v->loading_ = false;
                    v->fail(error);
                    return;
                }
                Entry landed = entry;
                if (response && response->url() != entry.request->url()) {
                    // Redirected: the final hop is a navigation of its own.
                    landed.request = entry.request->copy();
                    landed.request->setURL(response->url());
                    if (!v->askShouldStart(landed.request, WebViewNavigationType::Other, true)) {
                        v->loading_ = false;
                        v->fail(Error::withDescription("WebKitErrorDomain", 102, "Frame load interrupted"));
                        return;
                    }
                    // The delegate was just asked about the redirect and may have begun another
                    // load meanwhile.
                    if (v->generation_ != gen) return;
                }
                String html = data.isNil() ? String::empty() : data.utf8String();
                v->finish(landed, PageModel::fromHTML(html, landed.request->url()), historyIndex);
            });
    });
}

void WebView::finish(const Entry& entry, const PageModel& page, long historyIndex) {
    // The engine calls back once the document has loaded (its scripts ran); a load started
    // meanwhile makes the call stale.
    unsigned long gen = generation_;
    std::weak_ptr<WebView> weak = me();
    engine_->loadPage(page, [weak, gen, entry, historyIndex] {
        auto v = weak.lock();
        // The loading_ test also drops a repeated call from the engine for a page that is already
        // finished.
        if (!v || v->generation_ != gen || !v->loading_) return;
        v->current_ = entry.request;
        if (historyIndex < 0) {
            // A new page discards the entries ahead of the current one. With a, b, c and index_ 0,
            // loading d resizes to 1 and appends, leaving a, d and index_ 1. On the first load
            // index_ is -1 and the list starts from nothing.
            v->history_.resize(std::size_t(v->index_ + 1));
            v->history_.push_back(entry);
            v->index_ = long(v->history_.size()) - 1;
        } else {
            // A step back, forward or a reload only moves the position; the stored entries stay as
            // they are.
            v->index_ = historyIndex;
        }
        v->loading_ = false;
        if (auto d = v->delegate()) d->webViewDidFinishLoad(v);
    });
}

void WebView::fail(const ErrorRef& error) {
    if (auto d = delegate()) d->webViewDidFailLoadWithError(me(), error);
}

void WebView::goBack() {
    if (!canGoBack()) return;
    // index_ itself changes only when the page has loaded. From position 2, begin is given 1, and
    // a refused, failed or stopped load leaves the view at 2.
    const Entry e = history_[std::size_t(index_ - 1)];
    if (!askShouldStart(e.request, WebViewNavigationType::BackForward, true)) return;
    begin(e, WebViewNavigationType::BackForward, index_ - 1);
}

void WebView::goForward() {
    if (!canGoForward()) return;
    const Entry e = history_[std::size_t(index_ + 1)];
    if (!askShouldStart(e.request, WebViewNavigationType::BackForward, true)) return;
    begin(e, WebViewNavigationType::BackForward, index_ + 1);
}

void WebView::reload() {
    // No page has finished loading yet, so there is nothing to repeat.
    if (index_ < 0) return;
    const Entry e = history_[std::size_t(index_)];
    if (!askShouldStart(e.request, WebViewNavigationType::Reload, true)) return;
    begin(e, WebViewNavigationType::Reload, index_);
}

void WebView::stopLoading() { cancelInFlight(false); }

String WebView::stringByEvaluatingJavaScriptFromString(const String& script) {
    // The answer comes back at once, but a navigation that the script causes starts later, from
    // the main queue.
    return engine_ ? engine_->evaluate(script) : String::empty();
}

}  // namespace px::ui
