#pragma once
#include <memory>

#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>

#include "accountlib/Bridge/KIRUMainWebViewDelegate.h"
#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Models/KIRUTOLoginModel.h"

namespace qxw {

// The account web view that hosts the login pages: it decides per load whether the page comes
// from the offline page cache or the network, reads social-account results of finished pages,
// keeps the navigation white list the page publishes and reports to its own delegate.
class KIRUMainWebView : public KIRUWebView,
                        public KIRUWebViewDelegate,
                        public KIRUWebViewDelegate_shouldStartLoadWithRequestNavigationType,
                        public KIRUWebViewDelegate_didStartLoad,
                        public KIRUWebViewDelegate_didFinishLoad,
                        public KIRUWebViewDelegate_didFailLoadWithError {
public:
    static std::shared_ptr<KIRUMainWebView> create();
    static std::shared_ptr<KIRUMainWebView> createWithFrame(const px::ui::Rect& frame);
    void initWithFrame(const px::ui::Rect& frame) override;

    std::shared_ptr<KIRUMainWebViewDelegate> mainWebViewDelegate() const { return mainWebViewDelegate_.lock(); }
    void setMainWebViewDelegate(const std::shared_ptr<KIRUMainWebViewDelegate>& d) { mainWebViewDelegate_ = d; }
    const KIRUPluginRef& loginPlugin() const { return loginPlugin_; }

    bool viewLoaded() const { return viewLoaded_; }
    bool isLoadingPage() const { return isLoading_; }
    bool isLoadCache() const { return isLoadCache_; }
    bool thirdLoginSucceeded() const { return thirdLoginSucceeded_; }
    bool qorvidConnecting() const { return qorvidConnecting_; }
    void setQorvidConnecting(bool on) { qorvidConnecting_ = on; }

    // The page's navigation white list: entries {"title": text, "url": URL}.
    const px::Array& navWhiteInfo() const { return navWhiteInfo_; }
    void saveNavWhiteInfo(const px::Value& list);
    bool checkInWhiteList(const px::URLRef& url) const;
    px::String titleForWhiteListURL(const px::URLRef& url) const;

    bool kiruWebViewShouldStartLoadWithRequestNavigationType(const KIRUWebViewRef& webView,
                                                             const px::net::URLRequestRef& request,
                                                             px::ui::WebViewNavigationType type) override;
    void kiruWebViewDidStartLoad(const KIRUWebViewRef& webView) override;
    void kiruWebViewDidFinishLoad(const KIRUWebViewRef& webView) override;
    void kiruWebViewDidFailLoadWithError(const KIRUWebViewRef& webView, const px::ErrorRef& error) override;

    static px::ErrorRef getThirdLoginFailErrorWithCode(long code);

    // The account-offline case of the last social-account result: 100 the service went
    // offline and new users cannot bind, 101 guide to bind a phone, 102 offline notice.
    long renRenOffLineType() const { return renRenOffLineType_; }
    void setRenRenOffLineType(long type) { renRenOffLineType_ = type; }
    const KIRUTOLoginModelRef& renRenTOLoginModel() const { return renRenTOLoginModel_; }

    // Cancels the login requests of the login plugin.
    void cancelAllRequest();
    // Shows the accounts other apps logged in with, or hides the view when there are none.
    void loadSharedLoginAccountsIfPossible();
    // The WeiXin bind page for an authorisation code (needs the mkey and app id of the login
    // parameters); nothing loads when one is missing.
    void loadWeiXinBindURLWithCode(const px::String& code);
    // Whether the cookie store holds an account-domain "mkey" cookie for the URL.
    static bool isMkeyExistedInCookieForURL(const px::URLRef& url);
    // The QQ bind page; nothing loads when a value is missing.
    void loadQQBindURLWithAccessTokenOpenIdQqAppId(const px::String& accessToken, const px::String& openId,
                                                   const px::String& qqAppId);

    // Social-account results.
    void thirdLoginFailedWithCode(long code);
    void handleThirdLoginSucceedWithTOLoginModel(const KIRUTOLoginModelRef& model);
    void handleThirdLoadFailedWithError(const px::ErrorRef& error);
    // What a finished page's "<client>" social-account result says (the page's body text).
    struct ThirdLoginResult {
        enum Kind { None, Failed, ServiceOffline, GuideBind, OfflineNotice, Succeeded } kind = None;
        long code = 0;              // the result's "error_code"
        KIRUTOLoginModelRef model;  // the account, for the last three kinds
        px::Dictionary data;        // "data", its stoken list reshaped
    };
    static ThirdLoginResult thirdLoginResultOfPage(const px::String& bodyText);
    // The address the account-offline pages navigate to ("<mobile home>/?__wp-action=renren_offline").
    static px::String accountOfflineAddress();

    px::String className() const override { return "KIRUMainWebView"; }

protected:
    KIRUMainWebView() = default;
    friend struct px::ui::UiAccess;
    std::shared_ptr<KIRUMainWebView> mainSelf() { return self<KIRUMainWebView>(); }

private:
    // Reads a "<client>" result of the finished page; true when it reported a failure (its
    // code in `code`).
    bool readThirdLoginResult(long& code);
    void reportFailure(const px::ErrorRef& error);

private:
    std::weak_ptr<KIRUMainWebViewDelegate> mainWebViewDelegate_;
    KIRUPluginRef loginPlugin_;
    bool viewLoaded_ = false;
    bool isLoading_ = false;
    bool isLoadCache_ = false;
    bool thirdLoginSucceeded_ = false;
    bool qorvidConnecting_ = false;
    px::Array navWhiteInfo_;
    long renRenOffLineType_ = 0;
    KIRUTOLoginModelRef renRenTOLoginModel_;
};

}  // namespace qxw
