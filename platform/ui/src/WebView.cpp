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
    setEngine(engine_);
}

void WebView::setEngine(const WebEngineRef& engine) {
    engine_ = engine;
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
    navMainFrame_ = mainFrame;
    navMainDocument_ = mainFrame ? request->url() : (current_ ? current_->url() : String());
    auto d = delegate();
    bool ok = d ? d->webViewShouldStartLoadWithRequestNavigationType(me(), request, type) : true;
    navMainFrame_ = true;
    navMainDocument_ = String();
    return ok;
}

void WebView::cancelInFlight(bool report) {
    if (!loading_) return;
    ++generation_;
    auto cancel = std::move(cancel_);
    cancel_ = nullptr;
    if (cancel) cancel();
    if (report)
        fail(Error::withDescription("NSURLErrorDomain", net::URLErrorCancelled, "cancelled"));
    loading_ = false;
}

void WebView::loadRequest(const net::URLRequestRef& request) {
    if (!request) return;
    Entry e{request->copy(), String(), false};
    if (!askShouldStart(e.request, WebViewNavigationType::Other, true)) return;
    begin(e, WebViewNavigationType::Other, -1);
}

void WebView::loadHTMLString(const String& html, const px::URLRef& baseURL) {
    loadHTMLString(html, baseURL ? baseURL->absoluteString() : String());
}

void WebView::loadHTMLString(const String& html, const String& baseURL) {
    Entry e{net::URLRequest::create(baseURL.isNil() || baseURL.isEmpty() ? String("about:blank") : baseURL),
            html.isNil() ? String::empty() : html, true};
    if (!askShouldStart(e.request, WebViewNavigationType::Other, true)) return;
    begin(e, WebViewNavigationType::Other, -1);
}

void WebView::pageNavigate(const String& url, WebViewNavigationType type, bool mainFrame) {
    auto request = net::URLRequest::create(url);
    if (!askShouldStart(request, type, mainFrame) || !mainFrame) return;
    begin(Entry{request, String(), false}, type, -1);
}

void WebView::begin(const Entry& entry, WebViewNavigationType type, long historyIndex) {
    (void)type;
    cancelInFlight(true);
    loading_ = true;
    unsigned long gen = ++generation_;
    std::weak_ptr<WebView> weak = me();
    dispatch::Queue::main()->async([weak, gen, entry, historyIndex] {
        auto v = weak.lock();
        if (!v || v->generation_ != gen) return;
        if (auto d = v->delegate()) d->webViewDidStartLoad(v);
        if (v->generation_ != gen) return;
        if (entry.isHTML) {
            v->finish(entry, PageModel::fromHTML(entry.html, entry.request->url()), historyIndex);
            return;
        }
        v->cancel_ = v->engine_->fetch(entry.request, [weak, gen, entry, historyIndex](
                                                          const net::HTTPURLResponseRef& response, const Data& data,
                                                          const ErrorRef& error) {
            auto v = weak.lock();
            if (!v || v->generation_ != gen) return;
            v->cancel_ = nullptr;
            if (error) {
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
                if (v->generation_ != gen) return;
            }
            String html = data.isNil() ? String::empty() : data.utf8String();
            v->finish(landed, PageModel::fromHTML(html, landed.request->url()), historyIndex);
        });
    });
}

void WebView::finish(const Entry& entry, const PageModel& page, long historyIndex) {
    engine_->setPage(page);
    current_ = entry.request;
    if (historyIndex < 0) {
        history_.resize(std::size_t(index_ + 1));
        history_.push_back(entry);
        index_ = long(history_.size()) - 1;
    } else {
        index_ = historyIndex;
    }
    loading_ = false;
    if (auto d = delegate()) d->webViewDidFinishLoad(me());
}

void WebView::fail(const ErrorRef& error) {
    if (auto d = delegate()) d->webViewDidFailLoadWithError(me(), error);
}

void WebView::goBack() {
    if (!canGoBack()) return;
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
    if (index_ < 0) return;
    const Entry e = history_[std::size_t(index_)];
    if (!askShouldStart(e.request, WebViewNavigationType::Reload, true)) return;
    begin(e, WebViewNavigationType::Reload, index_);
}

void WebView::stopLoading() { cancelInFlight(false); }

String WebView::stringByEvaluatingJavaScriptFromString(const String& script) {
    return engine_ ? engine_->evaluate(script) : String::empty();
}

}  // namespace px::ui
