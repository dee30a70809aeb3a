#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/net/URLRequest.h>
#include <px/rt/ClassRegistry.h>
#include <px/storage/Cookie.h>
#include <px/ui/WebView.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"

namespace qxw {

// The account password verification page: opens an account-service page with the user's login
// cookies and finishes when the browser lands on one of the account site's home pages, posting
// "VerificationCompleteNotif" with `isGoToPay`.
class QXThreePassVerificationWebViewController : public QXWalletBaseViewController,
                                                 public px::ui::WebViewDelegate {
    PX_CLASS("QXThreePassVerificationWebViewController")
    static std::shared_ptr<QXThreePassVerificationWebViewController> createWithUrl(const px::String& url);
    static std::shared_ptr<QXThreePassVerificationWebViewController> createWithUrlIsGoToPay(const px::String& url,
                                                                                           bool isGoToPay);
    // `isGoToPay` NO, `backNum` 3.
    virtual void initWithUrl(const px::String& url);
    virtual void initWithUrlIsGoToPay(const px::String& url, bool isGoToPay);
    ~QXThreePassVerificationWebViewController() override;

    void viewDidLoad() override;
    void viewDidUnload();
    void didReceiveMemoryWarning() override;
    void initView();
    // Goes back `backNum` screens when the stack is that deep, else as every wallet screen does.
    void goBack(const px::Value& sender) override;
    void finish();
    // A cookie of exactly these four properties; nil when it cannot be made.
    px::storage::CookieRef getCookieAndValueAndDomainAndPath(const px::String& name, const px::String& value,
                                                             const px::String& domain, const px::String& path);

    bool webViewShouldStartLoadWithRequestNavigationType(const px::ui::WebViewRef& webView,
                                                         const px::net::URLRequestRef& request,
                                                         px::ui::WebViewNavigationType type) override;
    void webViewDidStartLoad(const px::ui::WebViewRef& webView) override;
    void webViewDidFinishLoad(const px::ui::WebViewRef& webView) override;
    void webViewDidFailLoadWithError(const px::ui::WebViewRef& webView, const px::ErrorRef& error) override;

    const px::String& url() const { return url_; }
    void setUrl(const px::String& url) { url_ = url; }
    int32_t backNum() const { return backNum_; }
    void setBackNum(int32_t n) { backNum_ = n; }
    bool isGoToPay() const { return isGoToPay_; }
    void setIsGoToPay(bool g) { isGoToPay_ = g; }
    px::ui::WebViewRef webView() const { return webView_; }

protected:
    QXThreePassVerificationWebViewController() = default;
    friend struct px::ui::UiAccess;

private:
    px::String url_;
    int32_t backNum_ = 3;
    bool isGoToPay_ = false;
    px::ui::WebViewRef webView_;
};

using QXThreePassVerificationWebViewControllerRef = std::shared_ptr<QXThreePassVerificationWebViewController>;

}  // namespace qxw
