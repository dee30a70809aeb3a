#pragma once
#include <memory>

#include <px/base/Error.h>
#include <px/net/URLRequest.h>
#include <px/ui/WebEngine.h>

namespace qxw {

class KIRUMainWebView;
using KIRUMainWebViewRef = std::shared_ptr<KIRUMainWebView>;

// The login page host's notifications, with the cache-or-network distinction; each optional.
class KIRUMainWebViewDelegate {
public:
    virtual ~KIRUMainWebViewDelegate() = default;
};

class KIRUMainWebViewDelegate_mainViewShouldStartLoadWithRequestNavigationType {
public:
    virtual ~KIRUMainWebViewDelegate_mainViewShouldStartLoadWithRequestNavigationType() = default;
    virtual bool kiruWebViewMainViewShouldStartLoadWithRequestNavigationType(const KIRUMainWebViewRef& webView,
                                                                             const px::net::URLRequestRef& request,
                                                                             px::ui::WebViewNavigationType type) = 0;
};
class KIRUMainWebViewDelegate_didStartLoadFromNetwork {
public:
    virtual ~KIRUMainWebViewDelegate_didStartLoadFromNetwork() = default;
    virtual void kiruWebViewDidStartLoadFromNetwork(const KIRUMainWebViewRef& webView) = 0;
};
class KIRUMainWebViewDelegate_didStartLoadFromCache {
public:
    virtual ~KIRUMainWebViewDelegate_didStartLoadFromCache() = default;
    virtual void kiruWebViewDidStartLoadFromCache(const KIRUMainWebViewRef& webView) = 0;
};
class KIRUMainWebViewDelegate_didFinishLoadFromNetwork {
public:
    virtual ~KIRUMainWebViewDelegate_didFinishLoadFromNetwork() = default;
    virtual void kiruWebViewDidFinishLoadFromNetwork(const KIRUMainWebViewRef& webView) = 0;
};
class KIRUMainWebViewDelegate_didFinishLoadFromCache {
public:
    virtual ~KIRUMainWebViewDelegate_didFinishLoadFromCache() = default;
    virtual void kiruWebViewDidFinishLoadFromCache(const KIRUMainWebViewRef& webView) = 0;
};
class KIRUMainWebViewDelegate_didFailLoadFromNetWorkWithError {
public:
    virtual ~KIRUMainWebViewDelegate_didFailLoadFromNetWorkWithError() = default;
    virtual void kiruWebViewDidFailLoadFromNetWorkWithError(const KIRUMainWebViewRef& webView,
                                                            const px::ErrorRef& error) = 0;
};
class KIRUMainWebViewDelegate_didFailLoadFromCacheWithError {
public:
    virtual ~KIRUMainWebViewDelegate_didFailLoadFromCacheWithError() = default;
    virtual void kiruWebViewDidFailLoadFromCacheWithError(const KIRUMainWebViewRef& webView,
                                                          const px::ErrorRef& error) = 0;
};

}  // namespace qxw
