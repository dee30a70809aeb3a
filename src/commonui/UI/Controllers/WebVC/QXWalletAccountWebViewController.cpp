#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebViewController.h"

#include <px/ui/NavigationController.h>

#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebSupport.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"

namespace qxw {

using namespace px::ui;

void QXWalletAccountWebViewController::initWithUrl(const px::String& url) { initWithUrlIsGoToPay(url, false); }

void QXWalletAccountWebViewController::initWithUrlIsGoToPay(const px::String& url, bool isGoToPay) {
    init();
    isGoToPay_ = isGoToPay;
    backNum_ = 3;
    url_ = url;
}

QXWalletAccountWebViewController::~QXWalletAccountWebViewController() {
    if (webView_) {
        webView_->setDelegate(nullptr);
        webView_->stopLoading();
    }
}

void QXWalletAccountWebViewController::viewDidUnload() {}

void QXWalletAccountWebViewController::didReceiveMemoryWarning() {
    QXWalletBaseViewController::didReceiveMemoryWarning();
}

void QXWalletAccountWebViewController::loadPage(const px::String& title, const px::String& address,
                                                const px::String& hostlessDomain) {
    myTitleLabel()->setText(title);
    webView_ = AccountWebPage::makeWebView(view(), std::dynamic_pointer_cast<WebViewDelegate>(shared_from_this()));
    webView_->loadRequest(AccountWebPage::requestWithLoginCookies(address, hostlessDomain));
    QXWalletProgressHUD::showHUDAddedToAnimated(view(), true);
}

void QXWalletAccountWebViewController::webViewDidStartLoad(const WebViewRef& webView) {
    if (webView) webView->setHidden(true);
    QXWalletProgressHUD::showHUDAddedToAnimated(view(), true);
}

void QXWalletAccountWebViewController::webViewDidFailLoadWithError(const WebViewRef&, const px::ErrorRef& error) {
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
    AccountWebPage::showLoadFailure(error);
}

void QXWalletAccountWebViewController::closePage() {
    auto nav = navigationController();
    const bool own = nav && !nav->viewControllers().empty() && isSamePage(nav->viewControllers().front());
    AccountWebPage::close(*this, own, isGoToPay_);
}

px::storage::CookieRef QXWalletAccountWebViewController::getCookieAndValueAndDomainAndPath(const px::String& name,
                                                                                           const px::String& value,
                                                                                           const px::String& domain,
                                                                                           const px::String& path) {
    return AccountWebPage::cookie(name, value, domain, path);
}

void QXWalletAccountWebViewController::goBack(const px::Value& sender) {
    if (!AccountWebPage::goBackNum(*this, backNum_)) QXWalletBaseViewController::goBack(sender);
}

}  // namespace qxw
