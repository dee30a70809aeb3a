#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/net/URLRequest.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/WebView.h>

#include "commonui/UI/Controllers/WebVC/QXWalletAccountWebViewController.h"

namespace qxw {

// The account password verification page: opens an account-service page with the user's login
// cookies and finishes when the browser lands on one of the account site's home pages, posting
// "VerificationCompleteNotif" with `isGoToPay`.
class QXThreePassVerificationWebViewController : public QXWalletAccountWebViewController {
    PX_CLASS("QXThreePassVerificationWebViewController")
    static std::shared_ptr<QXThreePassVerificationWebViewController> createWithUrl(const px::String& url);
    static std::shared_ptr<QXThreePassVerificationWebViewController> createWithUrlIsGoToPay(const px::String& url,
                                                                                            bool isGoToPay);

    void viewDidLoad() override;
    void initView();
    void finish();

    bool webViewShouldStartLoadWithRequestNavigationType(const px::ui::WebViewRef& webView,
                                                         const px::net::URLRequestRef& request,
                                                         px::ui::WebViewNavigationType type) override;
    void webViewDidFinishLoad(const px::ui::WebViewRef& webView) override;

protected:
    QXThreePassVerificationWebViewController() = default;
    friend struct px::ui::UiAccess;
    bool isSamePage(const px::ui::ViewControllerRef& vc) const override;
};

using QXThreePassVerificationWebViewControllerRef = std::shared_ptr<QXThreePassVerificationWebViewController>;

}  // namespace qxw
