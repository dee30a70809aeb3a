#pragma once
#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/net/URLRequest.h>
#include <px/storage/Cookie.h>
#include <px/ui/View.h>
#include <px/ui/ViewController.h>
#include <px/ui/WebView.h>

namespace qxw {

// Posted by the account pages when they close after success, with no object; its user info holds
// under "isGoToPay" a boolean: whether the interrupted pay goes on.
inline constexpr const char* kQXWalletAccountVerificationCompleteNotif = "VerificationCompleteNotif";
inline constexpr const char* kQXWalletAccountIsGoToPayKey = "isGoToPay";

// Deployment settings of the account pages (main bundle Info values, texts):
// the account service's session-cookie domain,
inline constexpr const char* kQXWalletAccountCookieDomainKey = "QXWalletAccountCookieDomain";
// and the two landing-address prefixes of the verification page (whole prefixes ending in "/"):
// the account site's portal home page over HTTP and its mobile home page over HTTPS.
inline constexpr const char* kQXWalletAccountPortalHomeKey = "QXWalletAccountPortalHomeURL";
inline constexpr const char* kQXWalletAccountMobileHomeKey = "QXWalletAccountMobileHomeURL";

// What the two account pages share.
namespace AccountWebPage {

// The settings above; nil when not set or not a text.
px::String sessionCookieDomain();
px::String portalHomePrefix();
px::String mobileHomePrefix();

// Whether the address is an HTTPS address on an account host (within the session-cookie domain,
// or the host of a landing prefix) or on one of the configured wallet hosts (host and port).
// Only such addresses get the login cookies, and only their pages are read as answers.
bool isTrustedAccountURL(const px::String& url);

// A request for the address whose header fields come from the cookies "BIND_QXUSS" and "QXUSS"
// holding the login token (domain: the address's host, or `hostlessDomain` when it has none;
// path "/"), for a trusted address only; a cookie that cannot be made is left out.
px::net::URLRequestRef requestWithLoginCookies(const px::String& address, const px::String& hostlessDomain);

// Stores the session cookie "QXUSS" (the login token) on the session-cookie domain: 180 days,
// secure, HTTP-only. Nothing without a domain or a token.
void setSessionCookie();

// The account service's answer in a page body: an XML document whose root element is "client".
// It reports a failure when its "data" section holds an "errno" other than 0 (with "errmsg").
struct ClientAnswer {
    bool isAnswer = false;  // the body is such a document
    bool failed = false;
    px::Value data;      // the "data" section (nil when missing)
    px::String message;  // "errmsg" of a failure
};
ClientAnswer readClientAnswer(const px::String& body);

// A cookie of exactly these four properties; nil when it cannot be made.
px::storage::CookieRef cookie(const px::String& name, const px::String& value, const px::String& domain,
                              const px::String& path);

// The web view of an account page inside `view`: below the navigation bar area, grey, scaled to
// fill, with `delegate`.
px::ui::WebViewRef makeWebView(const px::ui::ViewRef& view, const std::shared_ptr<px::ui::WebViewDelegate>& delegate);

// The centred toast for a failed load: by the error code, "连接不到服务器！！", "您已经断开网络链接"
// or "载入失败！".
void showLoadFailure(const px::ErrorRef& error);
void showCenteredToast(const px::String& text);

// Pops to the screen `backNum` below the top of the stack (1 <= backNum <= depth); false when the
// stack is not that deep.
bool goBackNum(const px::ui::ViewController& page, int backNum);

// Closes a finished page (animated unless `isGoToPay`): dismisses its navigation controller when
// `ownNavigation` (the stack's first screen is a page of the same class), restoring the status
// bar style afterwards, else pops it; then posts the completion notification with `isGoToPay`.
void close(px::ui::ViewController& page, bool ownNavigation, bool isGoToPay);

}  // namespace AccountWebPage

}  // namespace qxw
