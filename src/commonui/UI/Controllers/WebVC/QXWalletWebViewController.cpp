#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"

#include <px/base/Format.h>
#include <px/rt/Responds.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonlogic/Service/QXWalletConfigChannelImpl.h"
#include "commonlogic/Utils/NetWork/TulvanWalletUserAgent.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw {

using namespace px::ui;

namespace {

constexpr const char* kDefaultTitle = "途万钱包";

}  // namespace

std::shared_ptr<QXWalletWebViewController> QXWalletWebViewController::create() {
    return ViewController::createAs<QXWalletWebViewController>();
}

std::shared_ptr<QXWalletWebViewController> QXWalletWebViewController::createWithNibNameBundle(
    const px::String& nibName, const px::ObjectRef& bundle) {
    auto vc = make<QXWalletWebViewController>();
    vc->initWithNibNameBundle(nibName, bundle);
    return vc;
}

void QXWalletWebViewController::initWithNibNameBundle(const px::String& nibName, const px::ObjectRef& bundle) {
    QXWalletBaseViewController::initWithNibNameBundle(nibName, bundle);
}

px::String QXWalletWebViewController::userAgent() {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    const px::String build = QXWalletSystemInfo::shareSystemInfo()->app_version();
    return TulvanWalletUserAgent(defaults->stringForKey(kQXWalletSDKVersionKey),
                                 defaults->stringForKey(kQXWalletSDKChannelIDKey), build, build);
}

void QXWalletWebViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();

    const Size screen = Screen::mainScreen()->bounds().size;
    myWebView_ = WebView::createWithFrame(Rect(0, 0, screen.width, screen.height - 64));
    if (auto engine = makeWebEngine()) myWebView_->setEngine(engine);
    view()->addSubview(myWebView_);
    myWebView_->setDelegate(std::dynamic_pointer_cast<WebViewDelegate>(shared_from_this()));
    QXWalletProgressHUD::showHUDAddedToAnimated(view(), true);

    // A missing address stays missing; any other gets the user agent unless it already carries
    // a "ua=" somewhere in its query.
    if (!urlStr_.isNil()) {
        if (!urlStr_.containsString("?")) {
            urlStr_ += px::format("?ua=%@", userAgent());
        } else if (!urlStr_.containsString("ua=")) {
            urlStr_ += px::format("&ua=%@", userAgent());
        }
        if (lastParameterStr_.isString()) urlStr_ += lastParameterStr_.string();
    }

    urlRequest_ = px::net::URLRequest::create(urlStr_);
    myWebView_->loadRequest(urlRequest_);
}

void QXWalletWebViewController::webViewDidFinishLoad(const WebViewRef& webView) {
    if (hasGoBack()) return;
    auto title = myTitleLabel();
    if (title && title->text().isEmpty()) {
        px::String pageTitle =
            webView ? webView->stringByEvaluatingJavaScriptFromString("document.title") : px::String();
        title->setText(pageTitle.isEmpty() ? px::String(kDefaultTitle) : pageTitle);
    }
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
}

void QXWalletWebViewController::webViewDidFailLoadWithError(const WebViewRef&, const px::ErrorRef&) {
    if (hasGoBack()) return;
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
    auto title = myTitleLabel();
    if (title && title->text().isEmpty()) title->setText(kDefaultTitle);
    auto toast = QXWalletToast::makeText("网络不给力，请稍后重试");
    toast->setGravity(QXWalletToastGravityCenter);
    toast->setDuration(3000);
    toast->show();
}

void QXWalletWebViewController::goBack(const px::Value& sender) {
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
    QXWalletBaseViewController::goBack(sender);
}

void QXWalletWebViewController::viewDidDisappear(bool animated) {
    QXWalletBaseViewController::viewDidDisappear(animated);
    if (auto d = px::rt::responds<QXWalletWebViewControllerDelegate_goBackFromWebViewController>(delegate_)) {
        d->goBackFromWebViewController();
    }
    if (!isExistInUIStack() && myWebView_) {
        myWebView_->setDelegate(nullptr);
        myWebView_->stopLoading();
    }
}

void QXWalletWebViewController::didReceiveMemoryWarning() { QXWalletBaseViewController::didReceiveMemoryWarning(); }

}  // namespace qxw
