#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/net/URLRequest.h>
#include <px/rt/ClassRegistry.h>
#include <px/storage/Cookie.h>
#include <px/ui/Make.h>
#include <px/ui/WebView.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"

namespace qxw {

// What the two account web pages (password verification, complete account) share: the page
// address, how far back the back button goes, whether the interrupted pay goes on, the web view
// with the login cookies, the load-start and load-failure handling and the closing step.
class QXWalletAccountWebViewController : public QXWalletBaseViewController, public px::ui::WebViewDelegate {
    PX_CLASS("QXWalletAccountWebViewController")
    // `isGoToPay` NO, `backNum` 3.
    virtual void initWithUrl(const px::String& url);
    virtual void initWithUrlIsGoToPay(const px::String& url, bool isGoToPay);
    ~QXWalletAccountWebViewController() override;

    void viewDidUnload();
    void didReceiveMemoryWarning() override;
    // Goes back `backNum` screens when 1 <= backNum <= the stack's depth, else as every wallet
    // screen does.
    void goBack(const px::Value& sender) override;
    // A cookie of exactly these four properties; nil when it cannot be made.
    px::storage::CookieRef getCookieAndValueAndDomainAndPath(const px::String& name, const px::String& value,
                                                             const px::String& domain, const px::String& path);

    void webViewDidStartLoad(const px::ui::WebViewRef& webView) override;
    void webViewDidFailLoadWithError(const px::ui::WebViewRef& webView, const px::ErrorRef& error) override;

    const px::String& url() const { return url_; }
    void setUrl(const px::String& url) { url_ = url; }
    int32_t backNum() const { return backNum_; }
    void setBackNum(int32_t n) { backNum_ = n; }
    bool isGoToPay() const { return isGoToPay_; }
    void setIsGoToPay(bool g) { isGoToPay_ = g; }
    px::ui::WebViewRef webView() const { return webView_; }

protected:
    QXWalletAccountWebViewController() = default;
    friend struct px::ui::UiAccess;

    template <class Page>
    static std::shared_ptr<Page> createPage(const px::String& url, bool isGoToPay) {
        auto page = px::ui::make<Page>();
        page->initWithUrlIsGoToPay(url, isGoToPay);
        return page;
    }
    // Titles the page, makes its web view and loads the address with the login cookies (whose
    // domain is `hostlessDomain` when the address has no host), under a progress HUD.
    void loadPage(const px::String& title, const px::String& address, const px::String& hostlessDomain);
    // Whether a screen is a page of the same class as this one.
    virtual bool isSamePage(const px::ui::ViewControllerRef& vc) const = 0;
    // Dismisses the page's own navigation controller (when its first screen is such a page) or
    // pops the page, then posts the completion notification.
    void closePage();

private:
    px::String url_;
    int32_t backNum_ = 3;
    bool isGoToPay_ = false;
    px::ui::WebViewRef webView_;
};

}  // namespace qxw
