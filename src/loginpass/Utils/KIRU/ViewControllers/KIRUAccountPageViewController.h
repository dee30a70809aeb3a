#pragma once
#include <memory>

#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "accountlib/Bridge/KIRUMainWebView.h"
#include "accountlib/Bridge/KIRUMainWebViewDelegate.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRULoginNotFoundView.h"

namespace qxw {

class KIRURegisterPlugin;

// What the login, SMS-login and register screens share: an account page in the page host under a
// 20-point strip, the plugins of the screen, the progress indicator while the page loads, and the
// load-failure view with "返回" and "刷新" when it does not.
class KIRUAccountPageViewController : public QXWalletBaseViewController,
                                      public KIRUMainWebViewDelegate,
                                      public KIRUMainWebViewDelegate_mainViewShouldStartLoadWithRequestNavigationType,
                                      public KIRUMainWebViewDelegate_didStartLoadFromNetwork,
                                      public KIRUMainWebViewDelegate_didStartLoadFromCache,
                                      public KIRUMainWebViewDelegate_didFinishLoadFromNetwork,
                                      public KIRUMainWebViewDelegate_didFinishLoadFromCache,
                                      public KIRUMainWebViewDelegate_didFailLoadFromNetWorkWithError,
                                      public KIRUMainWebViewDelegate_didFailLoadFromCacheWithError {
    PX_CLASS("KIRUAccountPageViewController")
    ~KIRUAccountPageViewController() override;

    // The page the screen opens with (and "刷新" opens again).
    virtual px::URLRef startURL() const = 0;
    // The screen's plugins, each told its screen before it is added.
    virtual void configurePlugins();
    // Page host 20 points below the top, the strip of 0x3C66A7 above it, background 0xF8F8F8.
    virtual void configureView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    using QXWalletBaseViewController::goBack;
    // The page's previous step; without one the screen leaves (popped, else dismissed).
    virtual void goBack();
    void refresh();
    void cancelAllRequest();
    px::ui::StatusBarStyle preferredStatusBarStyle() const override { return px::ui::StatusBarStyle::LightContent; }
    // The strip shows only in the portrait orientations (not on a pad).
    void willRotateToInterfaceOrientationDuration(long orientation, double duration);

    bool kiruWebViewMainViewShouldStartLoadWithRequestNavigationType(const KIRUMainWebViewRef& webView,
                                                                     const px::net::URLRequestRef& request,
                                                                     px::ui::WebViewNavigationType type) override;
    void kiruWebViewDidStartLoadFromNetwork(const KIRUMainWebViewRef& webView) override;
    void kiruWebViewDidStartLoadFromCache(const KIRUMainWebViewRef& webView) override;
    void kiruWebViewDidFinishLoadFromNetwork(const KIRUMainWebViewRef& webView) override;
    void kiruWebViewDidFinishLoadFromCache(const KIRUMainWebViewRef& webView) override;
    void kiruWebViewDidFailLoadFromNetWorkWithError(const KIRUMainWebViewRef& webView,
                                                    const px::ErrorRef& error) override;
    void kiruWebViewDidFailLoadFromCacheWithError(const KIRUMainWebViewRef& webView,
                                                  const px::ErrorRef& error) override;

    // A page host for the account pages, reporting to `delegate`.
    static KIRUMainWebViewRef makePageHost(const px::ui::Rect& frame,
                                           const std::shared_ptr<KIRUMainWebViewDelegate>& delegate);

    const KIRUMainWebViewRef& mainWebView() const { return mainWebView_; }
    const std::shared_ptr<KIRULoginNotFoundView>& notFoundView() const { return notFoundView_; }
    const px::ui::ViewRef& compatibilityStatusBar() const { return compatibilityStatusBar_; }
    // The registration plugin of a screen whose page registers by an SMS the user sends (none on
    // the other screens).
    const std::shared_ptr<KIRURegisterPlugin>& registerPlugin() const { return registerPlugin_; }

protected:
    KIRUAccountPageViewController() = default;
    friend struct px::ui::UiAccess;

    // What the screen changes as it appears (its bar, the swipe back). The wallet's UI stack tells
    // the first screen of its stack only that it has appeared, so this runs then when it has not
    // run yet.
    virtual void screenWillAppear(bool animated) { (void)animated; }
    // Loads the start page.
    virtual void loadStartPage();
    // Whether every request loads (else an "sms:" link goes to the messages app instead).
    virtual bool loadsEveryRequest() const { return false; }
    // After a load: the page shows again, the failure view goes.
    virtual void kiruWebViewLoadFinished(const KIRUMainWebViewRef& webView);
    void kiruWebViewLoadFailed(const KIRUMainWebViewRef& webView);
    void hideProgress();
    void showProgress();
    // Adds a plugin of this screen to the page host.
    template <class P>
    void addPlugin(const std::shared_ptr<P>& plugin) {
        plugin->setWebViewController(self<px::ui::ViewController>());
        mainWebView_->addPlugin(plugin);
    }
    // Adds the registration plugin; a registration still waiting for its account ends when the
    // screen leaves.
    void addRegisterPlugin();

    KIRUMainWebViewRef mainWebView_;
    std::shared_ptr<KIRULoginNotFoundView> notFoundView_;
    px::ui::ViewRef compatibilityStatusBar_;
    std::shared_ptr<KIRURegisterPlugin> registerPlugin_;

private:
    bool appearingApplied_ = false;
};

}  // namespace qxw
