/*
 * Helpers shared by the account web pages: they decide which addresses may receive the login,
 * supply the cookies and the web view, read the XML answer and close the page. The cookie domain
 * and home pages come from the app's info dictionary, and isTrustedAccountURL() combines them with
 * the wallet host check. requestWithLoginCookies() puts the token in one request's headers, while
 * setSessionCookie() puts it in the shared cookie store. No state is kept here: configuration and
 * token are read anew on each call.
 */
#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebSupport.h"

#include <px/base/URL.h>
#include <px/base/XmlDictionary.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/storage/Bundle.h>
#include <px/storage/Cookie.h>
#include <px/storage/CookieStorage.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/Color.h>
#include <px/ui/NavigationController.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Utils/URLUtils/QXWTURLUtils.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw::AccountWebPage {

using namespace px::ui;

namespace {

// A missing bundle, a missing key, a non-string and an empty value all give the same px::String(),
// so callers need only one test for "not configured".
px::String infoText(const char* key) {
    auto bundle = px::storage::Bundle::mainBundle();
    if (!bundle) return px::String();
    px::Value value = bundle->objectForInfoDictionaryKey(key);
    return value.isString() && !value.string().isEmpty() ? value.string() : px::String();
}

// Lower-cased because host names ignore case and the results are compared with ==. An address that
// can't be parsed gives px::String().
px::String hostOf(const px::String& address) {
    if (address.isEmpty()) return px::String();
    auto url = px::URL::URLWithString(address);
    return url ? url->host().lowercaseString() : px::String();
}

// The configured wallet and payment hosts.
bool withinDomain(const px::String& host, px::String domain) {
    if (domain.isNil()) return false;
    // Leading dots, common in cookie domains, are stripped, and a domain of nothing but dots
    // matches no host. The host must already be lower-case.
    domain = domain.lowercaseString();
    while (domain.hasPrefix(".")) domain = domain.substringFromIndex(1);
    if (domain.isEmpty()) return false;
    // The added dot makes the match stop at a label boundary: for domain "a.b", host "x.a.b"
    // matches but "xa.b" does not.
    return host == domain || host.hasSuffix(px::String(".") + domain);
}

}  // namespace

px::String sessionCookieDomain() { return infoText(kQXWalletAccountCookieDomainKey); }
px::String portalHomePrefix() { return infoText(kQXWalletAccountPortalHomeKey); }
px::String mobileHomePrefix() { return infoText(kQXWalletAccountMobileHomeKey); }

// Accepts HTTPS addresses only, whose host lies within the cookie domain, equals the host of a
// home page, or passes the wallet host check. Both the sending of the login token and the reading
// of a page's answer depend on this result.
bool isTrustedAccountURL(const px::String& address) {
    if (address.isEmpty()) return false;
    auto url = px::URL::URLWithString(address);
    if (!url || url->scheme().lowercaseString() != "https") return false;
    const px::String host = url->host().lowercaseString();
    // Must come before the comparisons: an unconfigured home page has an empty host too, and the
    // two could compare equal.
    if (host.isEmpty()) return false;
    if (withinDomain(host, sessionCookieDomain())) return true;
    // Home page hosts must match exactly; unlike the cookie domain, they don't admit their
    // subdomains.
    for (const px::String& prefix : {portalHomePrefix(), mobileHomePrefix()})
        if (hostOf(prefix) == host) return true;
    return QXWTIsWalletHostURL(address);
}

// Sets neither an expiry nor the Secure or HTTP-only property; the request builder below needs
// just the name and value for its header. The result can be null, so it is tested before use.
px::storage::CookieRef cookie(const px::String& name, const px::String& value, const px::String& domain,
                              const px::String& path) {
    px::Dictionary properties;
    properties.set(px::storage::kCookieName, name);
    properties.set(px::storage::kCookieValue, value);
    properties.set(px::storage::kCookieDomain, domain);
    properties.set(px::storage::kCookiePath, path);
    return px::storage::Cookie::cookieWithProperties(properties);
}

px::net::URLRequestRef requestWithLoginCookies(const px::String& address, const px::String& hostlessDomain) {
    auto request = px::net::URLRequest::create(address);
    // Any other address still gets a usable request, but without the login token.
    if (!isTrustedAccountURL(address)) return request;
    const px::String token = QXWalletUserInfoManager::shareUserInfoManager()->loginToken();
    px::String domain = hostOf(address);
    if (domain.isEmpty()) domain = hostlessDomain;
    std::vector<px::storage::CookieRef> cookies;
    // The same token is sent under both names.
    for (const char* name : {"BIND_QXUSS", "QXUSS"})
        if (auto c = cookie(name, token, domain, "/")) cookies.push_back(c);
    request->setAllHTTPHeaderFields(px::storage::Cookie::requestHeaderFieldsWithCookies(cookies));
    return request;
}

// The login: Secure and HTTP-only, and a session cookie (set again before every load), so it never
// lies in the cookie file for the 180 days a cookie of no given expiry would get.
void setSessionCookie() {
    const px::String domain = sessionCookieDomain();
    const px::String token = QXWalletUserInfoManager::shareUserInfoManager()->loginToken();
    // With no domain configured or no user logged in nothing is written, and a cookie stored
    // earlier stays in place.
    if (domain.isNil() || token.isEmpty()) return;
    auto c = px::storage::Cookie::cookieWithProperties({{px::storage::kCookieName, px::String("QXUSS")},
                                                        {px::storage::kCookieValue, token},
                                                        {px::storage::kCookieDomain, domain},
                                                        {px::storage::kCookiePath, px::String("/")},
                                                        {px::storage::kCookieSecure, px::String("TRUE")},
                                                        {px::storage::kCookieHTTPOnly, px::String("TRUE")}});
    if (c) px::storage::CookieStorage::sharedHTTPCookieStorage()->setCookie(c);
}

WebViewRef makeWebView(const ViewRef& view, const std::shared_ptr<WebViewDelegate>& delegate) {
    const Rect bounds = view->bounds();
    // The height is fixed from the view's bounds at the time of the call: a 568-point view gives
    // 504 with the 64-point bar and 524 with the 44-point one.
    const double bar = QXWalletSystemAtLeast7() ? 64 : 44;
    auto webView = WebView::createWithFrame(Rect(0, 0, bounds.width(), bounds.height() - bar));
    webView->setContentMode(ContentMode::ScaleToFill);
    webView->setDelegate(delegate);
    webView->setBackgroundColor(Color::grayColor());
    view->addSubview(webView);
    return webView;
}

void showCenteredToast(const px::String& text) {
    auto toast = QXWalletToast::makeText(text);
    toast->setGravity(QXWalletToastGravityCenter);
    toast->show();
}

void showLoadFailure(const px::ErrorRef& error) {
    // A null error counts as code 0 and so gets the general failure text.
    const long code = error ? error->code() : 0;
    if (code == -1003 || code == -1004) showCenteredToast("连接不到服务器！！");
    else if (code == -1009) showCenteredToast("您已经断开网络链接");
    else showCenteredToast("载入失败！");
}

// Counts from the top of the stack, which is 1. With four pages, backNum 2 gives index 4 - 2 = 2,
// the page below the top, and backNum 4 gives the root. Without a navigation controller, or
// outside 1 to n, it returns false and moves nothing.
bool goBackNum(const ViewController& page, int backNum) {
    auto nav = page.navigationController();
    if (!nav) return false;
    const auto stack = nav->viewControllers();
    const long n = long(stack.size());
    if (backNum < 1 || backNum > n) return false;
    nav->popToViewControllerAnimated(stack[std::size_t(n - backNum)], true);
    return true;
}

// Dismisses the whole navigation controller when the page has its own, otherwise pops one page.
// Going on to payment skips the animation.
void close(ViewController& page, bool ownNavigation, bool isGoToPay) {
    const bool animated = !isGoToPay;
    auto nav = page.navigationController();
    if (nav && ownNavigation) {
        // The old status bar style is put back in the completion, once the dismissal is over, and
        // only from system version 7 on.
        nav->dismissViewControllerAnimatedCompletion(animated, []() {
            if (!QXWalletSystemAtLeast7()) return;
            ApplicationServices::shared()->setStatusBarStyle(
                StatusBarStyle(TulvanWalletCommonUIConstant::sharePublic()->oldStatusBarStyle()));
        });
    } else if (nav) {
        nav->popViewControllerAnimated(animated);
    }
    // Sent in every case, even without a navigation controller, and not from the completion above;
    // observers can't take it to mean that the dismissal has finished.
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(
        kQXWalletAccountVerificationCompleteNotif, nullptr, px::Dictionary{{kQXWalletAccountIsGoToPayKey, isGoToPay}});
}

ClientAnswer readClientAnswer(const px::String& body) {
    ClientAnswer answer;
    const px::Dictionary root = px::XMLDictionary::dictionaryWithXMLString(body);
    // A body with another name, or none, returns with isAnswer unset, which tells the caller to
    // ignore the page.
    if (root["bodyName"].string() != "client") return answer;
    answer.isAnswer = true;
    answer.data = root["data"];
    const px::Value errnoValue = answer.data["errno"];
    // A missing or null errno counts as success, as does 0. An errno of 5, for example, marks the
    // answer as failed and fills the message from errmsg.
    answer.failed = !errnoValue.isNil() && !errnoValue.isNull() && errnoValue.intValue() != 0;
    if (answer.failed) answer.message = answer.data["errmsg"].stringValue();
    return answer;
}

}  // namespace qxw::AccountWebPage
