#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/dispatch/Timer.h>
#include <px/net/URLRequest.h>
#include <px/storage/Cookie.h>
#include <px/ui/Make.h>
#include <px/ui/WebView.h>

#include "accountlib/Bridge/KIRUInvokeCommand.h"
#include "accountlib/Bridge/KIRUPlugin.h"
#include "accountlib/Bridge/KIRUWebViewDelegate.h"
#include "accountlib/Models/KIRULoginModel.h"

namespace qxw {

// The account library's web view. Pages talk to native code over the bridge: a page queues
// commands and signals by navigating to "kiru://…"; the view fetches the queue with a script and
// hands each command to a built-in result handler or to its plugins, which answer with reply
// scripts. The bridge acts only while the main frame shows an https page of an account host, and
// never for a navigation a frame started. Main thread only.
class KIRUWebView : public px::ui::WebView, public px::ui::WebViewDelegate {
public:
    using LoginResultBlock = std::function<void(const KIRULoginModelRef& model, const px::ErrorRef& error)>;
    using FinishBlock = std::function<void(const px::ErrorRef& error)>;
    using ConflictBlock = std::function<void(const px::Value& info)>;
    using QorvidHandler = std::function<void(const px::Value& first, const px::ErrorRef& error)>;

    static std::shared_ptr<KIRUWebView> create();
    static std::shared_ptr<KIRUWebView> createWithFrame(const px::ui::Rect& frame);
    static std::shared_ptr<KIRUWebView> createWithPlugin(const KIRUPluginRef& plugin);
    void initWithFrame(const px::ui::Rect& frame) override;
    virtual void initWithPlugin(const KIRUPluginRef& plugin);
    ~KIRUWebView() override;

    // Bridge.
    void addPlugin(const KIRUPluginRef& plugin);
    const std::vector<KIRUPluginRef>& internalPlugins() const { return internalPlugins_; }
    void fetchNativeMessages();
    void commandLoop() { fetchNativeMessages(); }
    void handleCommandContent(const px::String& content);
    void stopTimer();
    void kiruWebViewGoBackIfPossible();

    std::shared_ptr<KIRUWebViewDelegate> webViewDelegate() const { return webViewDelegate_.lock(); }
    void setWebViewDelegate(const std::shared_ptr<KIRUWebViewDelegate>& d) { webViewDelegate_ = d; }
    const px::URLRef& currentRequestUrl() const { return currentRequestUrl_; }
    bool isFinished() const { return isFinished_; }

    // Splits a command text at its first and last "/" into name, parameter text and callback id;
    // false when it has not two separators or the id is not 1 to 32 of [A-Za-z0-9_].
    static bool parseCommandText(const px::String& text, px::String& name, px::String& params, px::String& callBackId);
    // A navigation's text as the bridge reads it: "+" as a blank, then percent escapes as UTF-8.
    static px::String decodeNavigationText(const px::String& text);

    // Whether the bridge may act now: the main frame's page is https on an account host.
    bool bridgeTrusted() const;
    // Whether a host is one of the account hosts (the account cookie domains, a setting).
    static bool isAccountHost(const px::String& host);

    // Loading (with the library's cookies and the connectivity ping).
    void load(const px::URLRef& url);
    void loadCookies(const px::URLRef& url, const std::vector<px::storage::CookieRef>& cookies);

    // ---- Web login through the login proxy.
    // Loads a login page whose result arrives through the login proxy ("/wp/login/proxy" on the
    // account domain): the proxy's answer is fetched natively and ends the login.
    void loadLoginVerifyWithURLString(const px::String& url);
    bool parseEnhancedLogin() const { return parseEnhancedLogin_; }
    // Whether a navigation is the login proxy's result address (https, the account domain with its
    // port, path "/wp/login/proxy").
    static bool isLoginProxyURL(const px::URLRef& url);
    // Fetches the proxy's answer and reports the login (store, notifications, login delegate).
    void fetchLoginProxyResult(const px::URLRef& url);
    // Reads one proxy answer (nil: none) and reports it.
    static void handleLoginProxyAnswer(const px::String& text);

    // UIWebView delegate (the view is its own).
    bool webViewShouldStartLoadWithRequestNavigationType(const px::ui::WebViewRef& webView,
                                                         const px::net::URLRequestRef& request,
                                                         px::ui::WebViewNavigationType type) override;
    void webViewDidStartLoad(const px::ui::WebViewRef& webView) override;
    void webViewDidFinishLoad(const px::ui::WebViewRef& webView) override;
    void webViewDidFailLoadWithError(const px::ui::WebViewRef& webView, const px::ErrorRef& error) override;

    // The number of account web views alive (the cookie observer stays off while it is not 0).
    static long liveCount();

    px::String className() const override { return "KIRUWebView"; }

protected:
    KIRUWebView() = default;
    friend struct px::ui::UiAccess;
    std::shared_ptr<KIRUWebView> kiruSelf() { return self<KIRUWebView>(); }
    // The set-up every initialiser runs.
    void plainSetUp();

private:
    void dispatchToPlugins(const px::String& name, const px::String& params, const px::String& callBackId);

    std::vector<KIRUPluginRef> internalPlugins_;
    std::weak_ptr<KIRUWebViewDelegate> webViewDelegate_;
    px::URLRef currentRequestUrl_;
    px::dispatch::TimerRef commandTimer_;
    bool isFinished_ = false;
    bool counted_ = false;
    bool parseEnhancedLogin_ = false;
};

inline constexpr const char* kKIRUBridgeScheme = "kiru://";
inline constexpr const char* kKIRUBridgeFetchScript = "window.kiru_bridge.fetchNativeCommands()";

}  // namespace qxw
