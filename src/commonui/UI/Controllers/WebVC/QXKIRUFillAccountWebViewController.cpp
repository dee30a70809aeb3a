#include "commonui/UI/Controllers/WebVC/QXKIRUFillAccountWebViewController.h"

#include <px/base/XmlDictionary.h>
#include <px/ui/Make.h>
#include <px/ui/NavigationController.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebSupport.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"

namespace qxw {

using namespace px::ui;

namespace {

// Appended to the page address, in this order (the address carries a query already).
constexpr const char* kFillAccountParameters = "&showtype=phone&device=wap&adapter=apps&clientfrom=native&client=ios"
                                               "&t=1404293417301";

}  // namespace

std::shared_ptr<QXKIRUFillAccountWebViewController> QXKIRUFillAccountWebViewController::createWithUrl(
    const px::String& url) {
    auto vc = make<QXKIRUFillAccountWebViewController>();
    vc->initWithUrl(url);
    return vc;
}

std::shared_ptr<QXKIRUFillAccountWebViewController> QXKIRUFillAccountWebViewController::createWithUrlIsGoToPay(
    const px::String& url, bool isGoToPay) {
    auto vc = make<QXKIRUFillAccountWebViewController>();
    vc->initWithUrlIsGoToPay(url, isGoToPay);
    return vc;
}

void QXKIRUFillAccountWebViewController::initWithUrl(const px::String& url) { initWithUrlIsGoToPay(url, false); }

void QXKIRUFillAccountWebViewController::initWithUrlIsGoToPay(const px::String& url, bool isGoToPay) {
    init();
    isGoToPay_ = isGoToPay;
    backNum_ = 3;
    url_ = url;
}

QXKIRUFillAccountWebViewController::~QXKIRUFillAccountWebViewController() {
    if (webView_) {
        webView_->setDelegate(nullptr);
        webView_->stopLoading();
    }
}

void QXKIRUFillAccountWebViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    setInteractivePopGestureRecognizer_enabled(false);
    firstLoad_ = true;
    initView();
}

void QXKIRUFillAccountWebViewController::viewDidUnload() {}

void QXKIRUFillAccountWebViewController::didReceiveMemoryWarning() {
    QXWalletBaseViewController::didReceiveMemoryWarning();
}

void QXKIRUFillAccountWebViewController::initView() {
    myTitleLabel()->setText("完善途万帐号");
    webView_ = AccountWebPage::makeWebView(view(), std::dynamic_pointer_cast<WebViewDelegate>(shared_from_this()));
    const px::String address = url_.isNil() ? url_ : url_ + kFillAccountParameters;
    webView_->loadRequest(AccountWebPage::requestWithLoginCookies(address, px::String::empty()));
    QXWalletProgressHUD::showHUDAddedToAnimated(view(), true);
}

bool QXKIRUFillAccountWebViewController::webViewShouldStartLoadWithRequestNavigationType(
    const WebViewRef&, const px::net::URLRequestRef&, WebViewNavigationType) {
    if (firstLoad_) {
        AccountWebPage::setSessionCookie();
        firstLoad_ = false;
    }
    return true;
}

void QXKIRUFillAccountWebViewController::webViewDidStartLoad(const WebViewRef& webView) {
    if (webView) webView->setHidden(true);
    QXWalletProgressHUD::showHUDAddedToAnimated(view(), true);
}

void QXKIRUFillAccountWebViewController::webViewDidFinishLoad(const WebViewRef& webView) {
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
    handleXMLResult(webView);
    if (webView) webView->setHidden(false);
}

void QXKIRUFillAccountWebViewController::webViewDidFailLoadWithError(const WebViewRef&, const px::ErrorRef& error) {
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
    AccountWebPage::showLoadFailure(error);
}

void QXKIRUFillAccountWebViewController::handleXMLResult(const WebViewRef& webView) {
    // Only a page of the account service (or the wallet) over HTTPS can answer.
    if (!webView || !webView->request() || !AccountWebPage::isTrustedAccountURL(webView->request()->url())) return;
    const px::String body = webView->stringByEvaluatingJavaScriptFromString("document.body.innerHTML");
    const px::Dictionary root = px::XMLDictionary::dictionaryWithXMLString(body);
    if (root["bodyName"].string() != "client") return;
    const px::Value data = root["data"];
    const px::Value errnoValue = data["errno"];
    const bool failed = !errnoValue.isNil() && !errnoValue.isNull() && errnoValue.intValue() != 0;
    if (failed) {
        AccountWebPage::showCenteredToast(data["errmsg"].stringValue());
        return;
    }
    finish(data);
}

void QXKIRUFillAccountWebViewController::finish(const px::Value& data) {
    auto changed = px::MutableDictionary::create(data.isDictionary() ? data.dictionary() : px::Dictionary());
    changed->setObjectForKey(px::String("0"), "qxwallet_loginChange_Type");
    QXWalletUserInfoManager::shareUserInfoManager()->onLoginChanaged(px::Value(std::static_pointer_cast<px::Object>(changed)));

    auto nav = navigationController();
    const bool own = nav && !nav->viewControllers().empty() &&
                     std::dynamic_pointer_cast<QXKIRUFillAccountWebViewController>(nav->viewControllers().front());
    AccountWebPage::close(*this, own, isGoToPay_);
}

px::storage::CookieRef QXKIRUFillAccountWebViewController::getCookieAndValueAndDomainAndPath(
    const px::String& name, const px::String& value, const px::String& domain, const px::String& path) {
    return AccountWebPage::cookie(name, value, domain, path);
}

void QXKIRUFillAccountWebViewController::goBack(const px::Value& sender) {
    if (!AccountWebPage::goBackNum(*this, backNum_)) QXWalletBaseViewController::goBack(sender);
}

}  // namespace qxw
