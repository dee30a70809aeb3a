/*
 * Turns navigations of the web view into native calls. The should-start handler sorts each
 * request: bridge addresses lead to a command and a fetch of the page's queue, a few special
 * addresses are handled natively and refused, and the rest goes to the delegate. Commands from
 * either route meet in handleCommandContent, which checks the page, splits the text and offers it
 * to the result handlers before the plugins. Set-up also registers the view with the cookie
 * observer, and the destructor undoes that.
 */
#include "accountlib/Bridge/KIRUWebView.h"

#include <regex>

#include <px/base/URL.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/Timer.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Responds.h>
#include <px/ui/ApplicationServices.h>

#include "accountlib/Bridge/KIRUInternalWeiXinPlugin.h"
#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Cookie/KIRUCookieObserver.h"
#include "accountlib/Utils/KIRUJSONUtility.h"

namespace qxw {

namespace {

// Callback ids the bridge takes: letters, digits and "_", 1 to 32 of them.
bool isValidCallBackId(const std::string& id) {
    if (id.empty() || id.size() > 32) return false;
    for (char c : id) {
        // Explicit ASCII ranges make the test independent of the locale and reject each byte of a
        // multi-byte UTF-8 character.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// A text with a broken escape keeps its escapes.
px::String KIRUWebView::decodeNavigationText(const px::String& text) {
    // Plus signs must go before the percent escapes are decoded, or an escaped plus would turn
    // into a blank too: "a+b%2Bc" becomes "a b%2Bc" and then "a b+c".
    const px::String blanks = text.stringByReplacingOccurrencesOfString("+", " ");
    const px::String decoded = px::stringByRemovingPercentEncoding(blanks);
    return decoded.isNil() ? blanks : decoded;
}

// Using the outermost separators lets the parameter text hold slashes itself: "open/a/b/cb_1"
// gives name "open", parameters "a/b" and id "cb_1". The parameters may be empty, as in
// "open//cb_1". The outputs are written only after all checks pass, so they are unchanged on
// false.
bool KIRUWebView::parseCommandText(const px::String& content, px::String& name, px::String& params,
                                   px::String& callBackId) {
    if (content.isNil()) return false;
    const std::string& text = content.utf8();
    const auto first = text.find('/');
    const auto last = text.rfind('/');
    if (first == std::string::npos || last == first) return false;
    const std::string id = text.substr(last + 1);
    if (!isValidCallBackId(id)) return false;
    name = px::String(text.substr(0, first));
    params = px::String(text.substr(first + 1, last - first - 1));
    callBackId = px::String(id);
    return true;
}

std::shared_ptr<KIRUWebView> KIRUWebView::create() { return createWithFrame(px::ui::Rect()); }

// Initialisation is a separate step after construction because plainSetUp hands out the view's own
// shared pointer as the delegate.
std::shared_ptr<KIRUWebView> KIRUWebView::createWithFrame(const px::ui::Rect& frame) {
    auto v = px::ui::make<KIRUWebView>();
    v->initWithFrame(frame);
    return v;
}

std::shared_ptr<KIRUWebView> KIRUWebView::createWithPlugin(const KIRUPluginRef& plugin) {
    auto v = px::ui::make<KIRUWebView>();
    v->initWithPlugin(plugin);
    return v;
}

void KIRUWebView::initWithFrame(const px::ui::Rect& frame) {
    px::ui::WebView::initWithFrame(frame);
    plainSetUp();
}

// The frame initialiser runs first, so the delegate and the observer count are in place before the
// plugin receives the view. A null plugin just leaves a view without plugins.
void KIRUWebView::initWithPlugin(const KIRUPluginRef& plugin) {
    initWithFrame(px::ui::Rect());
    addPlugin(plugin);
}

// May run again on the same view: the blacklist is filled only while empty, and the view is
// counted only while it holds no live observer.
void KIRUWebView::plainSetUp() {
    if (moduleStackBlackList_.empty()) fillBlackList();
    isFinished_ = false;
    setDelegate(std::dynamic_pointer_cast<px::ui::WebViewDelegate>(kiruSelf()));
    // The observer of this launch stays off while the view lives.
    if (countedBy_.expired()) {
        auto observer = KIRUCookieObserver::sharedInstance();
        observer->accountWebViewOpened();
        // Remembered so that the destructor reports the close to the very observer that counted
        // the open, keeping its count balanced. The weak reference does not prolong the observer's
        // life; if it is gone, there is nothing to report.
        countedBy_ = observer;
    }
}

KIRUWebView::~KIRUWebView() {
    if (commandTimer_) commandTimer_->invalidate();
    commandTimer_ = nullptr;
    if (auto observer = countedBy_.lock()) observer->accountWebViewClosed();
}

long KIRUWebView::liveCount() { return KIRUCookieObserver::sharedInstance()->liveAccountWebViews(); }

void KIRUWebView::stopTimer() {
    if (commandTimer_ && commandTimer_->isValid()) commandTimer_->invalidate();
    commandTimer_ = nullptr;
}

bool KIRUWebView::isAccountHost(const px::String& host) {
    if (host.isNil() || host.isEmpty()) return false;
    const std::string h = host.lowercaseString().utf8();
    const px::Array domains = KIRUSettings::shared()->valueForSetting("cookieDomains").array();
    for (std::size_t i = 0; i < domains.count(); ++i) {
        std::string d = domains[i].string().lowercaseString().utf8();
        if (!d.empty() && d[0] == '.') d.erase(0, 1);
        // An entry that is empty or just "." must be skipped: as an empty suffix it would match
        // any host that ends in a dot.
        if (d.empty()) continue;
        if (h == d) return true;
        // A suffix counts only at a label boundary. For the domain "example.com",
        // "pass.example.com" matches, but "badexample.com" does not, as the character before the
        // suffix is "d".
        if (h.size() > d.size() && h.compare(h.size() - d.size(), d.size(), d) == 0 &&
            h[h.size() - d.size() - 1] == '.')
            return true;
    }
    return false;
}

// Reads the engine's current page on each call, so the answer can change between two commands.
// Callers should ask right before they act and not keep the result.
bool KIRUWebView::bridgeTrusted() const {
    const px::String document = engine() ? engine()->page().url : px::String();
    auto url = px::URL::URLWithString(document);
    if (!url || url->scheme().lowercaseString() != "https") return false;
    return isAccountHost(url->host());
}

void KIRUWebView::addPlugin(const KIRUPluginRef& plugin) {
    if (!plugin) return;
    // The host's WeiXin sign-on plugin is served through the library's own WeiXin plugin.
    if (px::rt::classExists(KIRUInternalWeiXinPlugin::kHostPluginClassName) &&
        px::rt::isKindOf(*plugin, KIRUInternalWeiXinPlugin::kHostPluginClassName)) {
        auto wrapper = KIRUInternalWeiXinPlugin::create();
        wrapper->setPlugin(plugin);
        // The wrapper, not the host's plugin, gets the view and takes the place in the plugin
        // list.
        wrapper->setWebView(kiruSelf());
        internalPlugins_.push_back(wrapper);
        return;
    }
    plugin->setWebView(kiruSelf());
    internalPlugins_.push_back(plugin);
}

// Expects the script to return a JSON array of command texts and handles them in array order.
// Anything else, such as the result on a page without the bridge object, ends the fetch quietly.
// These texts are not percent-decoded, unlike a command carried in a navigation.
void KIRUWebView::fetchNativeMessages() {
    const px::String result = stringByEvaluatingJavaScriptFromString(kKIRUBridgeFetchScript);
    const px::Value list = KIRUJSONUtility::objectFromJSONString(result);
    if (!list.isArray()) return;
    const px::Array items = list.array();
    for (std::size_t i = 0; i < items.count(); ++i) {
        const px::String text = items[i].string();
        if (!text.isNil()) handleCommandContent(text);
    }
}

void KIRUWebView::handleCommandContent(const px::String& content) {
    // Checked for each command, because an earlier one in the same batch may have led the page
    // elsewhere.
    if (content.isNil() || !bridgeTrusted()) return;
    px::String name, params, id;
    if (!parseCommandText(content, name, params, id)) return;
    // A command taken here never reaches the plugins.
    if (handleResultCommand(name, params, id)) return;
    dispatchToPlugins(name, params, id);
}

// Parameters that are not a JSON object leave the info null, yet the command is still sent. There
// is no stop at the first match: each plugin that responds to the name gets the same command
// object.
void KIRUWebView::dispatchToPlugins(const px::String& name, const px::String& params, const px::String& callBackId) {
    std::shared_ptr<px::MutableDictionary> info;
    const px::Value parsed = KIRUJSONUtility::objectFromJSONString(params);
    if (parsed.isDictionary()) info = px::MutableDictionary::create(parsed.dictionary());
    auto command = KIRUInvokeCommand::create(name, info, callBackId);
    const auto plugins = internalPlugins_;  // a plugin may add plugins while it runs
    for (const auto& plugin : plugins) {
        if (plugin->respondsToCommand(name)) plugin->performCommand(command);
    }
}

void KIRUWebView::kiruWebViewGoBackIfPossible() {
    // The script tests for the page's function first, so a page without it is left as it is.
    stringByEvaluatingJavaScriptFromString("(function(){if(window.Pass&&Pass.switchView){Pass.switchView('back')}}())");
}

void KIRUWebView::load(const px::URLRef& url) { loadCookies(url, {}); }

// The cookie steps come before loadRequest so that the new request can carry them. With a null
// address nothing is loaded, but the cookies are still updated and the ping is still sent.
void KIRUWebView::loadCookies(const px::URLRef& url, const std::vector<px::storage::CookieRef>& cookies) {
    if (!cookies.empty()) KIRUCookieManager::persistentQxussFromCookies(cookies);
    stringByEvaluatingJavaScriptFromString("window.useBridgeLoadURL=true;");
    KIRUCookieManager::deleteBindQxussCookie();
    KIRUCookieManager::setCuidToCookie();
    KIRUCookieManager::setDeviceInfoToCookie();
    if (url) loadRequest(px::net::URLRequest::create(url->absoluteString()));
    sendPing();
}

bool KIRUWebView::webViewShouldStartLoadWithRequestNavigationType(const px::ui::WebViewRef& webView,
                                                                  const px::net::URLRequestRef& request,
                                                                  px::ui::WebViewNavigationType type) {
    (void)webView;
    if (!request) return false;
    // Set before any check, so it also holds refused addresses and those of frames.
    currentRequestUrl_ = px::URL::URLWithString(request->url());
    const px::String text = decodeNavigationText(request->url());
    const bool mainFrame = navigationIsMainFrame();
    // Frames must not replace it, since webViewDidStartLoad pushes this request on the module
    // stack.
    if (mainFrame) startingRequest_ = request;
    if (text.hasPrefix(kKIRUBridgeScheme)) {
        // A frame's navigation, or one while the page is not an account page, does nothing.
        if (mainFrame && bridgeTrusted()) {
            const px::String payload = text.substringFromIndex(7);
            if (payload != "ready") handleCommandContent(payload);
            fetchNativeMessages();
        }
        // Refused even when the command was ignored, so a bridge address never loads as a page.
        return false;
    }
    if (text.hasPrefix("qxscenter")) {
        if (mainFrame && bridgeTrusted()) px::ui::ApplicationServices::shared()->openURL(request->url());
        return false;
    }
    const px::String modifyDone = modifyPasswordCompletionPrefix();
    // Matters only while a modify-password flow is on; an empty prefix counts as no completion
    // address, and the navigation goes on to the checks below.
    if (parseModifyPassword_ && !modifyDone.isEmpty() && text.hasPrefix(modifyDone)) {
        if (mainFrame && bridgeTrusted()) handleModifyPasswordCompletion();
        return false;
    }
    if (parseEnhancedLogin_ && isLoginProxyURL(currentRequestUrl_)) {
        // A "<client>" result: only the main frame of an account page reports one.
        if (mainFrame && bridgeTrusted()) fetchLoginProxyResult(currentRequestUrl_);
        return false;
    }
    // The delegate is asked only about navigations that none of the branches above took; without a
    // delegate that implements the method, the load goes ahead.
    if (auto d = px::rt::responds<KIRUWebViewDelegate_shouldStartLoadWithRequestNavigationType>(webViewDelegate()))
        return d->kiruWebViewShouldStartLoadWithRequestNavigationType(kiruSelf(), request, type);
    return true;
}

void KIRUWebView::webViewDidStartLoad(const px::ui::WebViewRef& webView) {
    (void)webView;
    // Pushed before the delegate is told, so the delegate already sees the updated stack.
    pushModule(startingRequest_);
    if (auto d = px::rt::responds<KIRUWebViewDelegate_didStartLoad>(webViewDelegate()))
        d->kiruWebViewDidStartLoad(kiruSelf());
}

void KIRUWebView::webViewDidFinishLoad(const px::ui::WebViewRef& webView) {
    (void)webView;
    // The normalisation result is read from the finished page before the delegate hears of it, as
    // the delegate may start another load.
    if (parseAccountNormalization_) parseAccountNormalizationResult();
    if (auto d = px::rt::responds<KIRUWebViewDelegate_didFinishLoad>(webViewDelegate()))
        d->kiruWebViewDidFinishLoad(kiruSelf());
}

void KIRUWebView::webViewDidFailLoadWithError(const px::ui::WebViewRef& webView, const px::ErrorRef& error) {
    (void)webView;
    if (auto d = px::rt::responds<KIRUWebViewDelegate_didFailLoadWithError>(webViewDelegate()))
        d->kiruWebViewDidFailLoadWithError(kiruSelf(), error);
}

}  // namespace qxw
