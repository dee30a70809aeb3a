#include "commonui/UI/Controllers/WebVC/QXThreePassVerificationWebViewController.h"

#include <px/ui/Make.h>
#include <px/ui/NavigationController.h>

#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebSupport.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXThreePassVerificationWebViewController> QXThreePassVerificationWebViewController::createWithUrl(
    const px::String& url) {
    auto vc = make<QXThreePassVerificationWebViewController>();
    vc->initWithUrl(url);
    return vc;
}

std::shared_ptr<QXThreePassVerificationWebViewController>
QXThreePassVerificationWebViewController::createWithUrlIsGoToPay(const px::String& url, bool isGoToPay) {
    auto vc = make<QXThreePassVerificationWebViewController>();
    vc->initWithUrlIsGoToPay(url, isGoToPay);
    return vc;
}

void QXThreePassVerificationWebViewController::initWithUrl(const px::String& url) { initWithUrlIsGoToPay(url, false); }

void QXThreePassVerificationWebViewController::initWithUrlIsGoToPay(const px::String& url, bool isGoToPay) {
    init();
    isGoToPay_ = isGoToPay;
    backNum_ = 3;
    url_ = url;
}

QXThreePassVerificationWebViewController::~QXThreePassVerificationWebViewController() {
    if (webView_) {
        webView_->setDelegate(nullptr);
        webView_->stopLoading();
    }
}

void QXThreePassVerificationWebViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    setInteractivePopGestureRecognizer_enabled(false);
    initView();
}

void QXThreePassVerificationWebViewController::viewDidUnload() {}

void QXThreePassVerificationWebViewController::didReceiveMemoryWarning() {
    QXWalletBaseViewController::didReceiveMemoryWarning();
}

void QXThreePassVerificationWebViewController::initView() {
    myTitleLabel()->setText("密码验证");
    webView_ = AccountWebPage::makeWebView(view(), std::dynamic_pointer_cast<WebViewDelegate>(shared_from_this()));
    webView_->loadRequest(AccountWebPage::requestWithLoginCookies(url_, px::String()));
    QXWalletProgressHUD::showHUDAddedToAnimated(view(), true);
}

bool QXThreePassVerificationWebViewController::webViewShouldStartLoadWithRequestNavigationType(
    const WebViewRef&, const px::net::URLRequestRef&, WebViewNavigationType) {
    AccountWebPage::setSessionCookie();
    return true;
}

void QXThreePassVerificationWebViewController::webViewDidStartLoad(const WebViewRef& webView) {
    if (webView) webView->setHidden(true);
    QXWalletProgressHUD::showHUDAddedToAnimated(view(), true);
}

void QXThreePassVerificationWebViewController::webViewDidFinishLoad(const WebViewRef& webView) {
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
    const px::String address = webView && webView->request() ? webView->request()->url() : px::String();
    for (const px::String& prefix : {AccountWebPage::portalHomePrefix(), AccountWebPage::mobileHomePrefix()}) {
        if (!prefix.isNil() && !prefix.isEmpty() && address.hasPrefix(prefix)) {
            finish();
            return;
        }
    }
    if (webView) webView->setHidden(false);
}

void QXThreePassVerificationWebViewController::webViewDidFailLoadWithError(const WebViewRef&,
                                                                           const px::ErrorRef& error) {
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
    AccountWebPage::showLoadFailure(error);
}

void QXThreePassVerificationWebViewController::finish() {
    auto nav = navigationController();
    const bool own = nav && !nav->viewControllers().empty() &&
                     std::dynamic_pointer_cast<QXThreePassVerificationWebViewController>(nav->viewControllers().front());
    AccountWebPage::close(*this, own, isGoToPay_);
}

px::storage::CookieRef QXThreePassVerificationWebViewController::getCookieAndValueAndDomainAndPath(
    const px::String& name, const px::String& value, const px::String& domain, const px::String& path) {
    return AccountWebPage::cookie(name, value, domain, path);
}

void QXThreePassVerificationWebViewController::goBack(const px::Value& sender) {
    if (!AccountWebPage::goBackNum(*this, backNum_)) QXWalletBaseViewController::goBack(sender);
}

}  // namespace qxw
