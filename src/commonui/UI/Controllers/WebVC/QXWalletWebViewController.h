#pragma once
#include <memory>

#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/net/URLRequest.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/WebView.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "commonui/UI/Controllers/WebVC/QXWalletWebViewControllerDelegate.h"

namespace qxw {

// The plain web screen for agreement and help pages: loads `urlStr` with the wallet's user agent
// added as a "ua" query parameter, takes its title from the page and tells its delegate when it
// goes away. The creator sets `urlStr` (and maybe `delegate`) before the screen is shown.
// Subclasses (the web cashier) may replace the web view callbacks; they run on the main thread.
class QXWalletWebViewController : public QXWalletBaseViewController, public px::ui::WebViewDelegate {
    PX_CLASS("QXWalletWebViewController")
    static std::shared_ptr<QXWalletWebViewController> create();
    static std::shared_ptr<QXWalletWebViewController> createWithNibNameBundle(const px::String& nibName,
                                                                              const px::ObjectRef& bundle);
    void initWithNibNameBundle(const px::String& nibName, const px::ObjectRef& bundle) override;

    // "TulvanWallet-<SDK version>-IOS-<channel id>_<width x 2>_<height x 2>_<model without
    // blanks>_<system version>_<system version>_<build version>_<build version>".
    px::String userAgent();

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    // Hides the HUDs of the screen's view, then goes back as every wallet screen does.
    void goBack(const px::Value& sender) override;

    // Web view callbacks.
    void webViewDidFinishLoad(const px::ui::WebViewRef& webView) override;
    void webViewDidFailLoadWithError(const px::ui::WebViewRef& webView, const px::ErrorRef& error) override;

    // The page address; after the view has loaded it carries the appended parameters.
    const px::String& urlStr() const { return urlStr_; }
    void setUrlStr(const px::String& url) { urlStr_ = url; }
    // Raw text appended after the "ua" parameter (nil: nothing).
    const px::Value& lastParameterStr() const { return lastParameterStr_; }
    void setLastParameterStr(const px::Value& text) { lastParameterStr_ = text; }
    const px::ui::WebViewRef& myWebView() const { return myWebView_; }
    void setMyWebView(const px::ui::WebViewRef& webView) { myWebView_ = webView; }
    const px::net::URLRequestRef& urlRequest() const { return urlRequest_; }
    void setUrlRequest(const px::net::URLRequestRef& request) { urlRequest_ = request; }
    // Held weakly; answers QXWalletWebViewControllerDelegate_goBackFromWebViewController or not.
    px::ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const px::ObjectRef& delegate) { delegate_ = delegate; }

protected:
    QXWalletWebViewController() = default;
    friend struct px::ui::UiAccess;
    // The engine of the web view made in viewDidLoad; nil keeps the web view's own. A screen whose
    // pages must run their scripts answers a script engine.
    virtual px::ui::WebEngineRef makeWebEngine() { return nullptr; }

private:
    px::String urlStr_;
    px::Value lastParameterStr_;
    px::ui::WebViewRef myWebView_;
    px::net::URLRequestRef urlRequest_;
    std::weak_ptr<px::Object> delegate_;
};

using QXWalletWebViewControllerRef = std::shared_ptr<QXWalletWebViewController>;

}  // namespace qxw
