/*
 * Runs the web page on which a user completes an account and turns the answer in its body into a
 * login change. The first navigation stores the session cookie, and each finished load is searched
 * for an answer. A successful one goes from handleXMLResult() to finish(), which informs the user
 * info manager before closing; a failed one shows its message and leaves the page open.
 */
#include "commonui/UI/Controllers/WebVC/QXKIRUFillAccountWebViewController.h"

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebSupport.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"

namespace qxw {

using namespace px::ui;

namespace {

// Appended to the page address, in this order (the address carries a query already).
constexpr const char* kFillAccountParameters =
    "&showtype=phone&device=wap&adapter=apps&clientfrom=native&client=ios"
    "&t=1404293417301";

}  // namespace

std::shared_ptr<QXKIRUFillAccountWebViewController> QXKIRUFillAccountWebViewController::createWithUrl(
    const px::String& url) {
    return createPage<QXKIRUFillAccountWebViewController>(url, false);
}

std::shared_ptr<QXKIRUFillAccountWebViewController> QXKIRUFillAccountWebViewController::createWithUrlIsGoToPay(
    const px::String& url, bool isGoToPay) {
    return createPage<QXKIRUFillAccountWebViewController>(url, isGoToPay);
}

void QXKIRUFillAccountWebViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    setInteractivePopGestureRecognizer_enabled(false);
    // Must be set before initView(), because the load started there leads to the navigation
    // callback that reads it.
    firstLoad_ = true;
    initView();
}

void QXKIRUFillAccountWebViewController::initView() {
    // A nil address is passed on as nil; appending would turn it into a string made of the
    // parameters alone.
    const px::String address = url().isNil() ? url() : url() + kFillAccountParameters;
    loadPage("完善途万帐号", address, px::String::empty());
}

bool QXKIRUFillAccountWebViewController::webViewShouldStartLoadWithRequestNavigationType(const WebViewRef&,
                                                                                         const px::net::URLRequestRef&,
                                                                                         WebViewNavigationType) {
    // Only the first navigation writes the login cookie; later ones within the page leave the
    // cookie store as it is.
    if (firstLoad_) {
        AccountWebPage::setSessionCookie();
        firstLoad_ = false;
    }
    return true;
}

void QXKIRUFillAccountWebViewController::webViewDidFinishLoad(const WebViewRef& webView) {
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
    handleXMLResult(webView);
    if (webView) webView->setHidden(false);
}

void QXKIRUFillAccountWebViewController::handleXMLResult(const WebViewRef& webView) {
    // Only a page of the account service (or the wallet) over HTTPS can answer.
    if (!webView || !webView->request() || !AccountWebPage::isTrustedAccountURL(webView->request()->url())) return;
    const px::String body = webView->stringByEvaluatingJavaScriptFromString("document.body.innerHTML");
    const AccountWebPage::ClientAnswer answer = AccountWebPage::readClientAnswer(body);
    // Ordinary pages passed on the way carry no answer and are ignored, so the user can go on.
    if (!answer.isAnswer) return;
    if (answer.failed) {
        AccountWebPage::showCenteredToast(answer.message);
        return;
    }
    finish(answer.data);
}

void QXKIRUFillAccountWebViewController::finish(const px::Value& data) {
    // Works on a mutable copy. If the data isn't a dictionary the copy starts empty, so the login
    // change is still reported, with just the type entry.
    auto changed = px::MutableDictionary::create(data.isDictionary() ? data.dictionary() : px::Dictionary());
    // Overwrites an entry of the same key that came with the answer.
    changed->setObjectForKey(px::String("0"), "qxwallet_loginChange_Type");
    QXWalletUserInfoManager::shareUserInfoManager()->onLoginChanaged(
        px::Value(std::static_pointer_cast<px::Object>(changed)));

    closePage();
}

bool QXKIRUFillAccountWebViewController::isSamePage(const ViewControllerRef& vc) const {
    // Matches by class, not by instance: another page of this type counts as the same page.
    return std::dynamic_pointer_cast<QXKIRUFillAccountWebViewController>(vc) != nullptr;
}

}  // namespace qxw
