#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/base/Error.h>
#include <px/net/URLRequest.h>
#include <px/ui/ScrollView.h>
#include <px/ui/View.h>
#include <px/ui/WebEngine.h>

namespace px::ui {

class WebView;
using WebViewRef = std::shared_ptr<WebView>;

enum DataDetectorTypes : unsigned {
    DataDetectorTypeNone = 0,
    DataDetectorTypePhoneNumber = 1 << 0,
    DataDetectorTypeLink = 1 << 1,
    DataDetectorTypeAddress = 1 << 2,
    DataDetectorTypeCalendarEvent = 1 << 3,
    DataDetectorTypeAll = ~0u
};

// The web view's delegate; every method is optional (defaults: allow, nothing).
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool webViewShouldStartLoadWithRequestNavigationType(const WebViewRef& webView,
                                                                 const net::URLRequestRef& request,
                                                                 WebViewNavigationType type) {
        (void)webView, (void)request, (void)type;
        return true;
    }
    virtual void webViewDidStartLoad(const WebViewRef& webView) { (void)webView; }
    virtual void webViewDidFinishLoad(const WebViewRef& webView) { (void)webView; }
    virtual void webViewDidFailLoadWithError(const WebViewRef& webView, const ErrorRef& error) {
        (void)webView, (void)error;
    }
};

// A web view over a replaceable engine (a ScriptedPageEngine by default). Main thread only.
//
// Order of delegate messages for one load: shouldStart (inside loadRequest, synchronously),
// then didStartLoad (on the main queue, later), then for each redirect hop shouldStart with
// type Other, then didFinishLoad or didFailLoadWithError. A load started while another is in
// flight fails the older one with "NSURLErrorDomain" -999 first. A refused main-frame load sends
// nothing more; a refused redirect fails the load with "WebKitErrorDomain" 102
// ("Frame load interrupted"). HTTP error statuses finish normally (the page shows the answer).
class WebView : public View {
public:
    static WebViewRef create();
    static WebViewRef createWithFrame(const Rect& frame);
    void initWithFrame(const Rect& frame) override;

    void setDelegate(const std::shared_ptr<WebViewDelegate>& d) { delegate_ = d; }
    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }

    void setEngine(const WebEngineRef& engine);
    const WebEngineRef& engine() const { return engine_; }
    // The engine as the default kind (nil when replaced by another kind).
    ScriptedPageEngineRef scriptedEngine() const { return std::dynamic_pointer_cast<ScriptedPageEngine>(engine_); }

    void loadRequest(const net::URLRequestRef& request);
    void loadHTMLString(const String& html, const px::URLRef& baseURL);
    void loadHTMLString(const String& html, const String& baseURL);

    // The request of the current page (after redirects), nil before any load.
    net::URLRequestRef request() const { return current_; }
    bool isLoading() const { return loading_; }
    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ + 1 < long(history_.size()); }
    void goBack();
    void goForward();
    void reload();
    // Stops the load in flight; no delegate message follows.
    void stopLoading();

    String stringByEvaluatingJavaScriptFromString(const String& script);

    // A navigation started by the page: a link clicked, a form submitted, a script setting
    // location (custom schemes included). It goes through shouldStart like any navigation;
    // a main-frame one loads when allowed, a frame one (mainFrame false) only asks.
    void pageNavigate(const String& url, WebViewNavigationType type = WebViewNavigationType::LinkClicked,
                      bool mainFrame = true);
    // The same with a whole request (a submitted form's method and body).
    void pageNavigate(const net::URLRequestRef& request, WebViewNavigationType type, bool mainFrame);
    // During shouldStart: whether the navigation is of the main frame, and the main document.
    bool navigationIsMainFrame() const { return navMainFrame_; }
    const String& navigationMainDocumentURL() const { return navMainDocument_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool on) { scalesPageToFit_ = on; }
    unsigned dataDetectorTypes() const { return dataDetectors_; }
    void setDataDetectorTypes(unsigned t) { dataDetectors_ = t; }
    const ScrollViewRef& scrollView() const { return scrollView_; }

    String className() const override { return "UIWebView"; }

protected:
    WebView() = default;
    friend struct UiAccess;

private:
    struct Entry {
        net::URLRequestRef request;
        String html;  // for loadHTMLString entries
        bool isHTML = false;
    };
    WebViewRef me() { return self<WebView>(); }
    bool askShouldStart(const net::URLRequestRef& request, WebViewNavigationType type, bool mainFrame);
    void begin(const Entry& entry, WebViewNavigationType type, long historyIndex);
    void cancelInFlight(bool report);
    void finish(const Entry& entry, const PageModel& page, long historyIndex);
    void fail(const ErrorRef& error);

    std::weak_ptr<WebViewDelegate> delegate_;
    WebEngineRef engine_;
    ScrollViewRef scrollView_;
    std::vector<Entry> history_;
    long index_ = -1;
    net::URLRequestRef current_;
    bool loading_ = false;
    unsigned long generation_ = 0;
    std::function<void()> cancel_;
    bool navMainFrame_ = true;
    String navMainDocument_;
    bool scalesPageToFit_ = false;
    unsigned dataDetectors_ = DataDetectorTypePhoneNumber;
};

}  // namespace px::ui
