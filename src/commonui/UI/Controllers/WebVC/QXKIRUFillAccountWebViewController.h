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

// The complete-account page: opens the account service's page for completing an account, reads
// the XML answer the page body carries when the user is done, hands its data to the login
// delegate and finishes, posting "VerificationCompleteNotif" with `isGoToPay`.
class QXKIRUFillAccountWebViewController : public QXWalletBaseViewController, public px::ui::WebViewDelegate {
    PX_CLASS("QXKIRUFillAccountWebViewController")
    static std::shared_ptr<QXKIRUFillAccountWebViewController> createWithUrl(const px::String& url);
    static std::shared_ptr<QXKIRUFillAccountWebViewController> createWithUrlIsGoToPay(const px::String& url,
                                                                                     bool isGoToPay);
    // `isGoToPay` NO, `backNum` 3.
    virtual void initWithUrl(const px::String& url);
    virtual void initWithUrlIsGoToPay(const px::String& url, bool isGoToPay);
    ~QXKIRUFillAccountWebViewController() override;

    void viewDidLoad() override;
    void viewDidUnload();
    void didReceiveMemoryWarning() override;
    void initView();
    // Goes back `backNum` screens when the stack is that deep, else as every wallet screen does.
    void goBack(const px::Value& sender) override;
    // Reads the page body as the account service's XML answer.
    void handleXMLResult(const px::ui::WebViewRef& webView);
    // Closes the page after a completed account; `data` is the answer's data dictionary.
    void finish(const px::Value& data);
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
    bool firstLoad() const { return firstLoad_; }

protected:
    QXKIRUFillAccountWebViewController() = default;
    friend struct px::ui::UiAccess;

private:
    px::String url_;
    int32_t backNum_ = 3;
    bool isGoToPay_ = false;
    bool firstLoad_ = false;
    px::ui::WebViewRef webView_;
};

using QXKIRUFillAccountWebViewControllerRef = std::shared_ptr<QXKIRUFillAccountWebViewController>;

}  // namespace qxw
