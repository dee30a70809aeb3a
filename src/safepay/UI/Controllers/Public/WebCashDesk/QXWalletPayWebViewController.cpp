/*
 * Shows the cashier page in a web view and puts each load request before the handler, which takes
 * the commands and lets other URLs load. The load callbacks keep a HUD and the page's wallet flag
 * in step with loading, and leaving the UI stack starts the handler's report. The callbacks use
 * payHandler_ without a null check, so it must be set before the first load.
 */
#include "safepay/UI/Controllers/Public/WebCashDesk/QXWalletPayWebViewController.h"

#include <px/base/Log.h>
#include <px/ui/ScriptPageEngine.h>

#include "commonlogic/Utils/URLUtils/QXWTURLUtils.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXWalletPayWebViewController> QXWalletPayWebViewController::create() {
    return ViewController::createAs<QXWalletPayWebViewController>();
}

void QXWalletPayWebViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletPayWebViewController>("QXWalletWebViewController").registerClass();
}

void QXWalletPayWebViewController::initWithNibNameBundle(const px::String& nibName, const px::ObjectRef& bundle) {
    QXWalletWebViewController::initWithNibNameBundle(nibName, bundle);
    payHandler_ = QXWalletPayWebHandler::create();
    // The screen owns the handler and the handler points back weakly, so there is no ownership
    // cycle. A handler given through setPayHandler does not get this link from the setter.
    payHandler_->setEnviromentWebViewController(self<QXWalletPayWebViewController>());
}

QXWalletPayWebViewController::~QXWalletPayWebViewController() {
    // The HUDs go with the screen (taken off directly: the session may already have ended).
    auto v = viewIfLoaded();
    if (!v) return;
    // The list is copied first, because removing a HUD changes the view's own children during the
    // loop.
    const auto subviews = v->subviews();
    for (const auto& sub : subviews)
        if (std::dynamic_pointer_cast<QXWalletProgressHUD>(sub)) sub->removeFromSuperview();
}

WebEngineRef QXWalletPayWebViewController::makeWebEngine() { return ScriptPageEngine::create(); }

void QXWalletPayWebViewController::dissmissWebViewController() { goBack(px::Value()); }

void QXWalletPayWebViewController::injectJSGlobals() {
    QXWalletProgressHUD::showHUDAddedToAnimated(view(), true);
    if (auto web = myWebView()) web->stringByEvaluatingJavaScriptFromString(kQXWalletPayWebGlobalsScript);
}

bool QXWalletPayWebViewController::isCommandFromCashierPage(const WebViewRef& webView) const {
    if (!webView || !webView->navigationIsMainFrame()) return false;
    // This is the page now shown, not the URL being asked for: the check is about who sends the
    // command. With no page loaded yet, the command is refused.
    auto page = webView->request();
    return page && QXWTIsWalletHostURL(page->url());
}

bool QXWalletPayWebViewController::webViewShouldStartLoadWithRequestNavigationType(
    const WebViewRef& webView, const px::net::URLRequestRef& request, WebViewNavigationType) {
    auto url = request ? request->URL() : nullptr;
    // Must come before handleURL, which acts at once: it would close the screen or record a
    // success.
    if (QXWalletPayWebHandler::isCommandURL(url) && !isCommandFromCashierPage(webView)) {
        px::log::info("web cashier: a command from a frame or a page off the payment hosts; ignored");
        return false;
    }
    // The result is inverted: a handled command must not load as a page, while an ordinary URL,
    // which the handler declines, goes on loading.
    return !payHandler_->handleURL(url);
}

void QXWalletPayWebViewController::webViewDidStartLoad(const WebViewRef&) { injectJSGlobals(); }

void QXWalletPayWebViewController::webViewDidFinishLoad(const WebViewRef&) {
    if (hasGoBack()) return;
    // The flag is set again because script globals belong to a document, and one set at load start
    // can be lost when the new page replaces the old. This also adds another HUD, so the hiding
    // must come after it.
    injectJSGlobals();
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
}

void QXWalletPayWebViewController::webViewDidFailLoadWithError(const WebViewRef&, const px::ErrorRef&) {
    if (hasGoBack()) return;
    injectJSGlobals();
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
}

void QXWalletPayWebViewController::viewDidDisappear(bool animated) {
    QXWalletWebViewController::viewDidDisappear(animated);
    // A screen merely covered by another is still in the stack and reports nothing yet.
    if (!isExistInUIStack()) payHandler_->scheduleReport();
}

}  // namespace qxw
