#pragma once
#include <memory>

#include <px/base/Error.h>
#include <px/net/URLRequest.h>
#include <px/ui/WebEngine.h>

namespace qxw {

class KIRUWebView;
using KIRUWebViewRef = std::shared_ptr<KIRUWebView>;

// The account web view's navigation notifications; each message is optional, so each is its own
// capability (a delegate answers exactly those it inherits).
class KIRUWebViewDelegate {
public:
    virtual ~KIRUWebViewDelegate() = default;
};

class KIRUWebViewDelegate_shouldStartLoadWithRequestNavigationType {
public:
    virtual ~KIRUWebViewDelegate_shouldStartLoadWithRequestNavigationType() = default;
    virtual bool kiruWebViewShouldStartLoadWithRequestNavigationType(const KIRUWebViewRef& webView,
                                                                     const px::net::URLRequestRef& request,
                                                                     px::ui::WebViewNavigationType type) = 0;
};

class KIRUWebViewDelegate_didStartLoad {
public:
    virtual ~KIRUWebViewDelegate_didStartLoad() = default;
    virtual void kiruWebViewDidStartLoad(const KIRUWebViewRef& webView) = 0;
};

class KIRUWebViewDelegate_didFinishLoad {
public:
    virtual ~KIRUWebViewDelegate_didFinishLoad() = default;
    virtual void kiruWebViewDidFinishLoad(const KIRUWebViewRef& webView) = 0;
};

class KIRUWebViewDelegate_didFailLoadWithError {
public:
    virtual ~KIRUWebViewDelegate_didFailLoadWithError() = default;
    virtual void kiruWebViewDidFailLoadWithError(const KIRUWebViewRef& webView, const px::ErrorRef& error) = 0;
};

}  // namespace qxw
