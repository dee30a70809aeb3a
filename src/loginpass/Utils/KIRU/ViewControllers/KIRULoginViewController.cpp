#include "loginpass/Utils/KIRU/ViewControllers/KIRULoginViewController.h"

#include <px/dispatch/Queue.h>
#include <px/ui/NavigationController.h>

#include "accountlib/Manager/KIRUMainManager.h"
#include "commonlogic/Logic/Manager/QXWalletSDKMainManagerLink.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "loginpass/Utils/KIRU/Plugins/KIRUControlPlugin.h"
#include "loginpass/Utils/KIRU/Plugins/KIRUForgetPwdPlugin.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRURegisterViewController.h"

namespace qxw {

namespace {
constexpr const char* kPayCodeKey = "Key_QXWalletPay_Observer_Msg_Pay_Code";
constexpr const char* kPayDescKey = "Key_QXWalletPay_Observer_Msg_Pay_Desc";
constexpr int kPayCancelled = 2;

// Only a dictionary whose "notice" is a number with the value NO keeps the report back.
bool wantsNotice(const px::Value& options) {
    if (!options.isDictionary()) return true;
    px::Value notice = options["notice"];
    return !(notice.isNumber() && !notice.boolValue());
}
}  // namespace

std::shared_ptr<KIRULoginViewController> KIRULoginViewController::create() {
    return ViewController::createAs<KIRULoginViewController>();
}

px::URLRef KIRULoginViewController::startURL() const { return KIRUMainManager::sharedManager()->mainLoginUrl(); }

void KIRULoginViewController::configurePlugins() {
    addPlugin(KIRUControlPlugin::create());
    addPlugin(KIRUForgetPwdPlugin::create());
    // The login page's own registration view registers by an SMS the user sends, as the register
    // screen's page does.
    addRegisterPlugin();
}

void KIRULoginViewController::screenWillAppear(bool) {
    setInteractivePopGestureRecognizer_enabled(false);
    if (auto nav = navigationController()) nav->setNavigationBarHiddenAnimated(true, true);
}

void KIRULoginViewController::kiruWebViewLoadFinished(const KIRUMainWebViewRef& webView) {
    KIRUAccountPageViewController::kiruWebViewLoadFinished(webView);
    // The page then asks the native side for the forget-password screen.
    if (mainWebView_) mainWebView_->stringByEvaluatingJavaScriptFromString("window.new_forget_pwd=true;");
}

void KIRULoginViewController::rightItemClick(const px::Value&) {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(KIRURegisterViewController::create(), true);
}

void KIRULoginViewController::goBack(const px::Value& options) {
    if (mainWebView_ && mainWebView_->canGoBack()) {
        mainWebView_->goBack();
    } else {
        if (wantsNotice(options)) {
            px::dispatch::Queue::main()->after(0.1, [] {
                px::Dictionary result;
                result.set(kPayCodeKey, px::Value(static_cast<long long>(kPayCancelled)));
                result.set(kPayDescKey, px::Value(px::String("statecode={2};order_no={(null)};notify={(null)};")));
                QXWalletSDKMainManagerLink::payFailed(px::Value(result));
            });
        }
        cancelAllRequest();
    }
    QXWalletUIStackManager::shareInstance()->popToViewControllerAnimated(
        QXWalletSDKMainManagerLink::rootViewController(), true);
}

void KIRULoginViewController::loadStartPage() {
    if (auto url = startURL(); url && mainWebView_) mainWebView_->loadLoginVerifyWithURLString(url->absoluteString());
}

}  // namespace qxw
