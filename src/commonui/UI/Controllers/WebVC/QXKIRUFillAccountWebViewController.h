#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/net/URLRequest.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/WebView.h>

#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebViewController.h"

namespace qxw {

// The complete-account page: opens the account service's page for completing an account, reads
// the XML answer the page body carries when the user is done, hands its data to the login
// delegate and finishes, posting "VerificationCompleteNotif" with `isGoToPay`.
class QXKIRUFillAccountWebViewController : public QXWalletAccountWebViewController {
    PX_CLASS("QXKIRUFillAccountWebViewController")
    static std::shared_ptr<QXKIRUFillAccountWebViewController> createWithUrl(const px::String& url);
    static std::shared_ptr<QXKIRUFillAccountWebViewController> createWithUrlIsGoToPay(const px::String& url,
                                                                                      bool isGoToPay);

    void viewDidLoad() override;
    void initView();
    // Reads the page body as the account service's XML answer.
    void handleXMLResult(const px::ui::WebViewRef& webView);
    // Closes the page after a completed account; `data` is the answer's data dictionary.
    void finish(const px::Value& data);

    bool webViewShouldStartLoadWithRequestNavigationType(const px::ui::WebViewRef& webView,
                                                         const px::net::URLRequestRef& request,
                                                         px::ui::WebViewNavigationType type) override;
    void webViewDidFinishLoad(const px::ui::WebViewRef& webView) override;

    bool firstLoad() const { return firstLoad_; }

protected:
    QXKIRUFillAccountWebViewController() = default;
    friend struct px::ui::UiAccess;
    bool isSamePage(const px::ui::ViewControllerRef& vc) const override;

private:
    bool firstLoad_ = false;
};

using QXKIRUFillAccountWebViewControllerRef = std::shared_ptr<QXKIRUFillAccountWebViewController>;

}  // namespace qxw
