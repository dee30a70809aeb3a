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
#include <px/ui/ActivityIndicatorView.h>
#include <px/ui/AlertView.h>
#include <px/ui/Make.h>
#include <px/ui/WebView.h>

#include "accountlib/Bridge/KIRUInvokeCommand.h"
#include "accountlib/Bridge/KIRUPlugin.h"
#include "accountlib/Bridge/KIRUWebViewDelegate.h"
#include "accountlib/Models/KIRULoginModel.h"

namespace qxw {

class KIRUCookieObserver;

// The account library's web view. Pages talk to native code over the bridge: a page queues
// commands and signals by navigating to "kiru://…"; the view fetches the queue with a script and
// hands each command to a built-in result handler or to its plugins, which answer with reply
// scripts. The bridge acts only while the main frame shows an https page of an account host, and
// never for a navigation a frame started. Main thread only.
class KIRUWebView : public px::ui::WebView,
                    public px::ui::WebViewDelegate,
                    public px::ui::AlertViewDelegateClickedButton {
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
    // The login information of a proxy answer ({"data": {"xml": "<client>…"}}): true with the
    // account's fields ("stoken_list" as tpl → stoken) when uid, qxuss and displayname are all
    // there; else false with the result's "data" (nil when there is none).
    static bool readLoginProxyAnswer(const px::String& text, px::Dictionary& login, px::Value& errorInfo);
    // Reads one proxy answer (nil: none) and reports it.
    static void handleLoginProxyAnswer(const px::String& text);

    // ---- Module stack: the pages visited, most recent last (http and https only).
    void pushModule(const px::net::URLRequestRef& request);
    // A copy of the top request, removed from the stack; nil when the stack is empty.
    px::net::URLRequestRef popModule();
    px::net::URLRequestRef topModule() const;
    bool isEmptyStack() const { return moduleStack_.empty(); }
    void clearModuleStack() { moduleStack_.clear(); }
    px::URLRef currentURL() const;
    px::net::URLRequestRef currentURLRequest() const { return topModule(); }
    void addBlackListModule(const px::URLRef& url);
    const std::vector<px::net::URLRequestRef>& moduleStack() const { return moduleStack_; }
    const std::vector<px::URLRef>& moduleStackBlackList() const { return moduleStackBlackList_; }
    // Pops the top page and, when the view can go back, goes back in the page ("history.go(-1)").
    bool historyBack();
    // Stops the fetch timer and drops the normalisation and modify-password blocks.
    void clean();

    // ---- Page loads of the account site (each with a session token sets it as the cookie first).
    void loadCookiesPersistentQxuss(const px::URLRef& url, const std::vector<px::storage::CookieRef>& cookies,
                                    const px::String& persistentQxuss);
    void loadAccountNormalizationURLWithQxussCallback(const px::String& qxuss, LoginResultBlock callback);
    void loadAccountNormalizationURLWithQxussShouldInputPasswordCallback(const px::String& qxuss,
                                                                         bool shouldInputPassword,
                                                                         LoginResultBlock callback);
    void loadAccountNormalizationURLWithQxussPersistentQxussCallback(const px::String& qxuss,
                                                                     const px::String& persistentQxuss,
                                                                     LoginResultBlock callback);
    void loadModifyPasswordURLWithQxussCallback(const px::String& qxuss, LoginResultBlock callback);
    void loadModifyPasswordURLWithQxussPersistentQxussCallback(const px::String& qxuss,
                                                               const px::String& persistentQxuss,
                                                               LoginResultBlock callback);
    void loadRecordIndexURLWithQxuss(const px::String& qxuss);
    // Types 0 to 5: bind, rebind, unbind mobile; bind, rebind, unbind e-mail.
    void loadBindWidgetURLWithTypeQxussCallback(long type, const px::String& qxuss, FinishBlock callback);
    void loadBindURLQxussCallback(const px::URLRef& url, const px::String& qxuss, FinishBlock callback);
    void loadBindMobileURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String& persistentQxuss,
                                                           FinishBlock callback);
    void loadRebindMobileURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String& persistentQxuss,
                                                             FinishBlock callback);
    void loadUnbindMobileURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String& persistentQxuss,
                                                             FinishBlock callback);
    void loadBindEmailURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String& persistentQxuss,
                                                          FinishBlock callback);
    void loadRebindEmailURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String& persistentQxuss,
                                                            FinishBlock callback);
    void loadUnbindEmailURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String& persistentQxuss,
                                                            FinishBlock callback);
    void setHandleBindConflictBlock(ConflictBlock block);
    void setRenRenOffLineBindMobileFinishHandler(FinishBlock handler);
    void setQorvidBindCopletionHandler(QorvidHandler handler) { qorvidHandler_ = std::move(handler); }
    const QorvidHandler& qorvidBindCompletionHandler() const { return qorvidHandler_; }

    // The URL texts the loads change: the first "banner=" + one character becomes "banner=1"
    // (else "&banner=1" is appended); the first "adapter=" + one character becomes "adapter=3".
    // The whole value is replaced ("banner=0" and "banner=10" both become "banner=1").
    static px::String recordIndexURLText(const px::String& url);
    static px::String bindURLText(const px::String& url);

    bool parseAccountNormalization() const { return parseAccountNormalization_; }
    bool parseModifyPassword() const { return parseModifyPassword_; }
    bool parseBindManage() const { return parseBindManage_; }
    bool parseRenRenOffLine() const { return parseRenRenOffLine_; }
    // The modify-password completion address (the mobile portal, "/?__wp-action=modify_pwd").
    static px::String modifyPasswordCompletionPrefix();
    // The page's "<client>" normalisation result, read after a finished load.
    void parseAccountNormalizationResult();
    // The modify-password completion: the session cookie's account becomes the current one.
    void handleModifyPasswordCompletion();
    // The inline login result of the "loginSucceed" command (parameters "result": the XML).
    void handleInlineLoginResult(const KIRUInvokeCommandRef& command);

    // ---- Connectivity ping (after each load, online with https on): an expired certificate
    // tells the user to set the device's time.
    void sendPing();
    // Reads a ping's error (nil: it went through).
    void handlePingError(const px::ErrorRef& error);
    static constexpr long kCertificateAlertTag = 1122;

    // ---- Password-manager fill of the login form (command "action_onepassword_login").
    void fillLoginFromPasswordManager();
    // The address the fill asks the password manager for (a setting).
    static px::String passwordManagerSiteURL();
    // The fill scripts: the field's value set to a double-quoted script string.
    static px::String fillScript(const char* fieldId, const px::String& value);

    // UIWebView delegate (the view is its own).
    bool webViewShouldStartLoadWithRequestNavigationType(const px::ui::WebViewRef& webView,
                                                         const px::net::URLRequestRef& request,
                                                         px::ui::WebViewNavigationType type) override;
    void webViewDidStartLoad(const px::ui::WebViewRef& webView) override;
    void webViewDidFinishLoad(const px::ui::WebViewRef& webView) override;
    void webViewDidFailLoadWithError(const px::ui::WebViewRef& webView, const px::ErrorRef& error) override;

    // The number of account web views alive (the cookie observer stays off while it is not 0).
    static long liveCount();

    // The certificate alert: its cancel button reports the dismissal.
    void alertViewClickedButtonAtIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;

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
    // The cookie observer this view holds off (the launch's, when it was set up).
    std::weak_ptr<KIRUCookieObserver> countedBy_;
    bool parseEnhancedLogin_ = false;
    bool parseAccountNormalization_ = false;
    bool parseModifyPassword_ = false;
    bool parseBindManage_ = false;
    bool parseRenRenOffLine_ = false;
    LoginResultBlock accountNormalizationBlock_;
    LoginResultBlock modifyPasswordBlock_;
    FinishBlock commonFinishBlock_;
    ConflictBlock bindConflictBlock_;
    QorvidHandler qorvidHandler_;
    std::vector<px::net::URLRequestRef> moduleStack_;
    std::vector<px::URLRef> moduleStackBlackList_;
    // The main-frame request whose load starts next (the stack takes it at the start).
    px::net::URLRequestRef startingRequest_;
    std::shared_ptr<px::ui::ActivityIndicatorView> modifyPasswordIndicator_;
    void fillBlackList();
    // The session token step of the token loads.
    static void setSessionCookie(const px::String& qxuss);
    // Dispatch rows of the page results before the plugins; true when one took the command.
    bool handleResultCommand(const px::String& name, const px::String& params, const px::String& callBackId);
};

inline constexpr const char* kKIRUBridgeScheme = "kiru://";
inline constexpr const char* kKIRUBridgeFetchScript = "window.kiru_bridge.fetchNativeCommands()";

}  // namespace qxw
