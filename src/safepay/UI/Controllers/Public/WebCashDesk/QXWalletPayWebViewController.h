#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"
#include "safepay/UI/Controllers/Public/WebCashDesk/QXWalletPayWebHandler.h"

namespace qxw {

// The script the page is given so it knows it runs inside the wallet.
inline constexpr const char* kQXWalletPayWebGlobalsScript = "_SIGN_FROM_TULVANWALLETSIMPLEPAY = 1";

// The web cashier: the order paid on the payment server's web page at `urlStr`. The page's
// scripts run; it tells the wallet through command URLs (see QXWalletPayWebHandler) that it has
// paid or wants to close. A command counts only when the main frame sends it while the page
// shown is an https page of a configured payment host; any other is refused and does nothing.
// Once the screen has left, the handler reports the pay to the pay main manager's delegate.
class QXWalletPayWebViewController : public QXWalletWebViewController {
    PX_CLASS("QXWalletPayWebViewController")
    static std::shared_ptr<QXWalletPayWebViewController> create();
    static void registerClass();
    void initWithNibNameBundle(const px::String& nibName, const px::ObjectRef& bundle) override;
    ~QXWalletPayWebViewController() override;

    const QXWalletPayWebHandlerRef& payHandler() const { return payHandler_; }
    void setPayHandler(const QXWalletPayWebHandlerRef& handler) { payHandler_ = handler; }

    // Closes the screen as its back button does.
    void dissmissWebViewController();
    // A HUD over the view (not blocking) and the page's wallet flag.
    void injectJSGlobals();
    // Whether a command URL the web view is asked to load comes from the cashier: the main
    // frame of an https page on a configured payment host.
    bool isCommandFromCashierPage(const px::ui::WebViewRef& webView) const;

    void viewDidDisappear(bool animated) override;

    // Web view callbacks (the page's title is not taken; a failed load shows no toast).
    bool webViewShouldStartLoadWithRequestNavigationType(const px::ui::WebViewRef& webView,
                                                         const px::net::URLRequestRef& request,
                                                         px::ui::WebViewNavigationType type) override;
    void webViewDidStartLoad(const px::ui::WebViewRef& webView) override;
    void webViewDidFinishLoad(const px::ui::WebViewRef& webView) override;
    void webViewDidFailLoadWithError(const px::ui::WebViewRef& webView, const px::ErrorRef& error) override;

protected:
    QXWalletPayWebViewController() = default;
    friend struct px::ui::UiAccess;
    px::ui::WebEngineRef makeWebEngine() override;

private:
    QXWalletPayWebHandlerRef payHandler_;
};

using QXWalletPayWebViewControllerRef = std::shared_ptr<QXWalletPayWebViewController>;

}  // namespace qxw
