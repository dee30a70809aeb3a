#include "loginpass/Utils/KIRU/ViewControllers/KIRUAccountPageViewController.h"

#include <px/device/DeviceInfo.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/NavigationController.h>
#include <px/ui/ScriptPageEngine.h>

#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "loginpass/Utils/KIRU/Additions/UIColor+KIRUColorAdditions.h"
#include "loginpass/Utils/KIRU/Plugins/KIRUControlPlugin.h"
#include "loginpass/Utils/KIRU/Plugins/KIRURegisterPlugin.h"

namespace qxw {

using namespace px::ui;
using KIRUColorAdditions::kiru_colorWithHex;

KIRUAccountPageViewController::~KIRUAccountPageViewController() {
    if (mainWebView_) {
        mainWebView_->setMainWebViewDelegate(nullptr);
        mainWebView_->stopLoading();
    }
}

KIRUMainWebViewRef KIRUAccountPageViewController::makePageHost(const Rect& frame,
                                                               const std::shared_ptr<KIRUMainWebViewDelegate>& d) {
    auto host = KIRUMainWebView::createWithFrame(frame);
    // The account pages run their scripts (the bridge among them).
    host->setEngine(ScriptPageEngine::create());
    host->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    host->setMainWebViewDelegate(d);
    return host;
}

void KIRUAccountPageViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    configureView();
    configurePlugins();
    loadStartPage();
}

void KIRUAccountPageViewController::loadStartPage() {
    if (mainWebView_) mainWebView_->load(startURL());
}

void KIRUAccountPageViewController::viewWillAppear(bool animated) {
    QXWalletBaseViewController::viewWillAppear(animated);
    screenWillAppear(animated);
    appearingApplied_ = true;
}

void KIRUAccountPageViewController::viewDidAppear(bool animated) {
    QXWalletBaseViewController::viewDidAppear(animated);
    if (!appearingApplied_) screenWillAppear(false);
    appearingApplied_ = true;
}

void KIRUAccountPageViewController::viewDidDisappear(bool animated) {
    QXWalletBaseViewController::viewDidDisappear(animated);
    appearingApplied_ = false;
    if (isMovingFromParentViewController() && registerPlugin_) {
        registerPlugin_->stopCheck();
        registerPlugin_->cancelAllRequest();
    }
}

void KIRUAccountPageViewController::addRegisterPlugin() {
    registerPlugin_ = KIRURegisterPlugin::create();
    addPlugin(registerPlugin_);
}

void KIRUAccountPageViewController::configureView() {
    view()->setBackgroundColor(kiru_colorWithHex(0xF8F8F8));
    const Rect b = view()->bounds();
    mainWebView_ =
        makePageHost(Rect(0, 20, b.size.width, b.size.height - 20),
                     std::static_pointer_cast<KIRUMainWebViewDelegate>(self<KIRUAccountPageViewController>()));
    view()->addSubview(mainWebView_);
    compatibilityStatusBar_ = View::createWithFrame(Rect(0, 0, b.size.width, 20));
    compatibilityStatusBar_->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    compatibilityStatusBar_->setBackgroundColor(kiru_colorWithHex(0x3C66A7));
    view()->addSubview(compatibilityStatusBar_);
    setAutomaticallyAdjustsScrollViewInsets(false);
}

void KIRUAccountPageViewController::configurePlugins() { addPlugin(KIRUControlPlugin::create()); }

void KIRUAccountPageViewController::goBack() {
    if (mainWebView_ && mainWebView_->canGoBack()) {
        mainWebView_->goBack();
        return;
    }
    auto nav = navigationController();
    if (!nav || !nav->popViewControllerAnimated(true)) dismissViewControllerAnimatedCompletion(true, nullptr);
}

void KIRUAccountPageViewController::refresh() { loadStartPage(); }

void KIRUAccountPageViewController::cancelAllRequest() {
    if (mainWebView_) mainWebView_->cancelAllRequest();
}

void KIRUAccountPageViewController::willRotateToInterfaceOrientationDuration(long orientation, double) {
    if (px::device::DeviceInfo().idiom() == px::device::Idiom::Pad || !compatibilityStatusBar_) return;
    // 1 and 2: portrait and portrait upside down.
    compatibilityStatusBar_->setHidden(!(orientation == 1 || orientation == 2));
}

bool KIRUAccountPageViewController::kiruWebViewMainViewShouldStartLoadWithRequestNavigationType(
    const KIRUMainWebViewRef&, const px::net::URLRequestRef& request, WebViewNavigationType) {
    if (loadsEveryRequest()) return true;
    auto url = request ? request->URL() : nullptr;
    if (url && url->scheme().lowercaseString() == "sms") {
        ApplicationServices::shared()->openURL(url);
        return false;
    }
    return true;
}

void KIRUAccountPageViewController::showProgress() {
    if (auto nav = navigationController()) QXWalletProgressHUD::showBlockHUDAddedToAnimated(nav->view(), true);
}

void KIRUAccountPageViewController::hideProgress() {
    if (auto nav = navigationController()) QXWalletProgressHUD::hideAllHUDsForViewAnimated(nav->view(), true);
}

void KIRUAccountPageViewController::kiruWebViewDidStartLoadFromNetwork(const KIRUMainWebViewRef&) { showProgress(); }
void KIRUAccountPageViewController::kiruWebViewDidStartLoadFromCache(const KIRUMainWebViewRef&) { showProgress(); }

void KIRUAccountPageViewController::kiruWebViewDidFinishLoadFromNetwork(const KIRUMainWebViewRef& webView) {
    kiruWebViewLoadFinished(webView);
    hideProgress();
}

void KIRUAccountPageViewController::kiruWebViewDidFinishLoadFromCache(const KIRUMainWebViewRef& webView) {
    kiruWebViewLoadFinished(webView);
}

void KIRUAccountPageViewController::kiruWebViewDidFailLoadFromNetWorkWithError(const KIRUMainWebViewRef& webView,
                                                                               const px::ErrorRef&) {
    kiruWebViewLoadFailed(webView);
}

void KIRUAccountPageViewController::kiruWebViewDidFailLoadFromCacheWithError(const KIRUMainWebViewRef& webView,
                                                                             const px::ErrorRef&) {
    kiruWebViewLoadFailed(webView);
}

void KIRUAccountPageViewController::kiruWebViewLoadFinished(const KIRUMainWebViewRef&) {
    hideProgress();
    if (mainWebView_) mainWebView_->setHidden(false);
    if (notFoundView_) notFoundView_->setHidden(true);
}

void KIRUAccountPageViewController::kiruWebViewLoadFailed(const KIRUMainWebViewRef&) {
    hideProgress();
    if (!notFoundView_) {
        std::weak_ptr<KIRUAccountPageViewController> weak = self<KIRUAccountPageViewController>();
        notFoundView_ = KIRULoginNotFoundView::createWithFrame(
            view()->bounds(), true,
            [weak] {
                if (auto self = weak.lock()) self->goBack();
            },
            [weak] {
                if (auto self = weak.lock()) self->refresh();
            });
        view()->addSubview(notFoundView_);
    }
    if (mainWebView_) mainWebView_->setHidden(true);
    notFoundView_->setHidden(false);
}

}  // namespace qxw
