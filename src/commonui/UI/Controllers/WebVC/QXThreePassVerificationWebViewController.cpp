/*
 * Shows the password verification page and takes arrival at a configured home page as the sign
 * that the user is done. Every navigation first renews the session cookie, and every finished load
 * compares the page's address with the portal and mobile prefixes. A match closes the page;
 * otherwise the web view is made visible.
 */
#include "commonui/UI/Controllers/WebVC/QXThreePassVerificationWebViewController.h"

#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebSupport.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXThreePassVerificationWebViewController> QXThreePassVerificationWebViewController::createWithUrl(
    const px::String& url) {
    return createPage<QXThreePassVerificationWebViewController>(url, false);
}

std::shared_ptr<QXThreePassVerificationWebViewController>
QXThreePassVerificationWebViewController::createWithUrlIsGoToPay(const px::String& url, bool isGoToPay) {
    return createPage<QXThreePassVerificationWebViewController>(url, isGoToPay);
}

void QXThreePassVerificationWebViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    setInteractivePopGestureRecognizer_enabled(false);
    initView();
}

void QXThreePassVerificationWebViewController::initView() { loadPage("密码验证", url(), px::String()); }

bool QXThreePassVerificationWebViewController::webViewShouldStartLoadWithRequestNavigationType(
    const WebViewRef&, const px::net::URLRequestRef&, WebViewNavigationType) {
    // Runs for each navigation, not just the first, so the stored cookie follows the current login
    // token.
    AccountWebPage::setSessionCookie();
    return true;
}

void QXThreePassVerificationWebViewController::webViewDidFinishLoad(const WebViewRef& webView) {
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
    // Without a web view or request the address stays unset, matches no home page, and the screen
    // remains open.
    const px::String address = webView && webView->request() ? webView->request()->url() : px::String();
    for (const px::String& prefix : {AccountWebPage::portalHomePrefix(), AccountWebPage::mobileHomePrefix()}) {
        // A prefix missing from the configuration comes back empty and is skipped, so it can't end
        // the verification.
        if (!prefix.isEmpty() && address.hasPrefix(prefix)) {
            finish();
            // Leaves before the unhide below, so this callback doesn't reveal the home page while
            // the screen closes.
            return;
        }
    }
    if (webView) webView->setHidden(false);
}

void QXThreePassVerificationWebViewController::finish() { closePage(); }

bool QXThreePassVerificationWebViewController::isSamePage(const ViewControllerRef& vc) const {
    return std::dynamic_pointer_cast<QXThreePassVerificationWebViewController>(vc) != nullptr;
}

}  // namespace qxw
