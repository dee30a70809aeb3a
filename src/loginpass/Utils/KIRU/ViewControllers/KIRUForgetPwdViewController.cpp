#include "loginpass/Utils/KIRU/ViewControllers/KIRUForgetPwdViewController.h"

#include <px/ui/BarButtonItem.h>
#include <px/ui/Button.h>
#include <px/ui/NavigationController.h>

#include "commonui/Utils/UIImage+CommonUI.h"
#include "loginpass/Utils/KIRU/Plugins/KIRUControlPlugin.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRUAccountPageViewController.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<KIRUForgetPwdViewController> KIRUForgetPwdViewController::createWithURL(const px::URLRef& url) {
    auto vc = ViewController::createAs<KIRUForgetPwdViewController>();
    vc->initWithURL(url);
    return vc;
}

void KIRUForgetPwdViewController::initWithURL(const px::URLRef& url) { url_ = url; }

KIRUForgetPwdViewController::~KIRUForgetPwdViewController() {
    if (mainWebView_) {
        mainWebView_->setMainWebViewDelegate(nullptr);
        mainWebView_->stopLoading();
    }
}

void KIRUForgetPwdViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    setTitle("忘记密码");
    std::weak_ptr<KIRUForgetPwdViewController> weak = self<KIRUForgetPwdViewController>();
    auto back = Button::buttonWithType(ButtonType::Custom);
    back->setFrame(Rect(0, 0, 44, 44));
    back->setImageForState(CommonUI::qxw_bundleImageNamed(px::String("nav_back_highlighted@2x.png")),
                           ControlStateNormal);
    back->setAccessibilityLabel("返回");
    back->addTarget(
        weak, "navBackAction:",
        [weak](const px::ObjectRef& sender, const EventRef&) {
            if (auto self = weak.lock()) self->navBackAction(sender);
        },
        ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(BarButtonItem::createWithCustomView(back));

    mainWebView_ = KIRUAccountPageViewController::makePageHost(
        view()->bounds(), std::static_pointer_cast<KIRUMainWebViewDelegate>(self<KIRUForgetPwdViewController>()));
    view()->addSubview(mainWebView_);
    auto control = KIRUControlPlugin::create();
    control->setWebViewController(self<ViewController>());
    mainWebView_->addPlugin(control);
    mainWebView_->load(url_);
}

void KIRUForgetPwdViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHiddenAnimated(false, animated);
}

void KIRUForgetPwdViewController::navBackAction(const px::ObjectRef&) {
    // The page's own previous step first.
    if (mainWebView_ && mainWebView_->viewLoaded() && mainWebView_->historyBack()) return;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void KIRUForgetPwdViewController::refresh() {
    if (mainWebView_) mainWebView_->load(url_);
}

void KIRUForgetPwdViewController::cancelAllRequest() {
    if (mainWebView_) mainWebView_->cancelAllRequest();
}

void KIRUForgetPwdViewController::loadFinished() {
    if (mainWebView_) mainWebView_->setHidden(false);
    if (notFoundView_) notFoundView_->setHidden(true);
}

void KIRUForgetPwdViewController::loadFailed() {
    if (!notFoundView_) {
        notFoundView_ = KIRULoginNotFoundView::createWithFrame(view()->bounds(), false, nullptr, nullptr);
        view()->addSubview(notFoundView_);
    }
    if (mainWebView_) mainWebView_->setHidden(true);
    notFoundView_->setHidden(false);
}

void KIRUForgetPwdViewController::kiruWebViewDidFinishLoadFromNetwork(const KIRUMainWebViewRef&) { loadFinished(); }
void KIRUForgetPwdViewController::kiruWebViewDidFinishLoadFromCache(const KIRUMainWebViewRef&) { loadFinished(); }
void KIRUForgetPwdViewController::kiruWebViewDidFailLoadFromNetWorkWithError(const KIRUMainWebViewRef&,
                                                                             const px::ErrorRef&) {
    loadFailed();
}
void KIRUForgetPwdViewController::kiruWebViewDidFailLoadFromCacheWithError(const KIRUMainWebViewRef&,
                                                                           const px::ErrorRef&) {
    loadFailed();
}

}  // namespace qxw
