#pragma once
#include <memory>

#include <px/base/URL.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ViewController.h>

#include "accountlib/Bridge/KIRUMainWebView.h"
#include "accountlib/Bridge/KIRUMainWebViewDelegate.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRULoginNotFoundView.h"

namespace qxw {

// The forget-password screen: the account library's page for a forgotten password, under the
// navigation bar titled "忘记密码". Its back button steps the page back, else leaves the screen.
class KIRUForgetPwdViewController : public px::ui::ViewController,
                                    public KIRUMainWebViewDelegate,
                                    public KIRUMainWebViewDelegate_didFinishLoadFromNetwork,
                                    public KIRUMainWebViewDelegate_didFinishLoadFromCache,
                                    public KIRUMainWebViewDelegate_didFailLoadFromNetWorkWithError,
                                    public KIRUMainWebViewDelegate_didFailLoadFromCacheWithError {
    PX_CLASS("KIRUForgetPwdViewController")
    static std::shared_ptr<KIRUForgetPwdViewController> createWithURL(const px::URLRef& url);
    virtual void initWithURL(const px::URLRef& url);
    ~KIRUForgetPwdViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void navBackAction(const px::ObjectRef& sender);
    void refresh();
    void cancelAllRequest();

    void kiruWebViewDidFinishLoadFromNetwork(const KIRUMainWebViewRef& webView) override;
    void kiruWebViewDidFinishLoadFromCache(const KIRUMainWebViewRef& webView) override;
    void kiruWebViewDidFailLoadFromNetWorkWithError(const KIRUMainWebViewRef& webView,
                                                    const px::ErrorRef& error) override;
    void kiruWebViewDidFailLoadFromCacheWithError(const KIRUMainWebViewRef& webView,
                                                  const px::ErrorRef& error) override;

    const px::URLRef& url() const { return url_; }
    const KIRUMainWebViewRef& mainWebView() const { return mainWebView_; }
    const std::shared_ptr<KIRULoginNotFoundView>& notFoundView() const { return notFoundView_; }

protected:
    KIRUForgetPwdViewController() = default;
    friend struct px::ui::UiAccess;

private:
    void loadFinished();
    void loadFailed();
    px::URLRef url_;
    KIRUMainWebViewRef mainWebView_;
    std::shared_ptr<KIRULoginNotFoundView> notFoundView_;
};

}  // namespace qxw
