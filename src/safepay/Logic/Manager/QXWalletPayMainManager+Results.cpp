// How a flow ends: the observed notifications, the pay result dictionary, the messages to the
// host's delegate, cancelling, leaving and closing the cashier, and the result screens.
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

#include <px/base/Format.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Responds.h>
#include <px/rt/Selector.h>

#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"
#include "safepay/Logic/Manager/QXWalletPayMainManagerDelegate.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"
#include "safepay/UI/Controllers/Public/WebCashDesk/QXWalletPayWebViewController.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

namespace {

constexpr const char* kBScanCScreenClass = "TulvanWallet_BScanCViewController";

// An entry of a result dictionary, whether it travels as a dictionary or a shared one.
px::Value entryOf(const px::Value& data, const char* key) {
    if (data.isDictionary()) return data[key];
    if (auto shared = std::dynamic_pointer_cast<px::MutableDictionary>(data.object())) return shared->objectForKey(key);
    return px::Value();
}

// What a notification hands its handler: its object, else its user info.
px::Value payloadOf(const px::dispatch::Notification& n) {
    if (n.object) return px::Value(n.object);
    if (!n.userInfo.isEmpty()) return px::Value(n.userInfo);
    return px::Value();
}

bool isWalletScreen(const px::ui::ViewControllerRef& vc) {
    return std::dynamic_pointer_cast<QXWalletBaseViewController>(vc) ||
           std::dynamic_pointer_cast<QXWalletUIStackRootViewController>(vc);
}

bool isBScanCScreen(const px::ui::ViewControllerRef& vc) {
    return vc && px::rt::ClassRegistry::shared().classExists(kBScanCScreenClass) &&
           px::rt::isKindOf(vc, kBScanCScreenClass);
}

// The navigation controller that shows the root's screens: the root itself, else (when asked)
// the navigation controller the root presents, else the root's own one.
px::ui::NavigationControllerRef shownNavigationController(const px::ui::ViewControllerRef& root, bool presentedToo) {
    if (!root) return nullptr;
    if (auto nav = std::dynamic_pointer_cast<px::ui::NavigationController>(root)) return nav;
    if (presentedToo && root->presentedViewController()) {
        return std::dynamic_pointer_cast<px::ui::NavigationController>(root->presentedViewController());
    }
    return root->navigationController();
}

// Lets a B-scan-C screen on top of the root's navigation show itself again.
void refreshBScanCScreen(const px::ui::ViewControllerRef& root) {
    auto nav = shownNavigationController(root, false);
    if (!nav) return;
    auto top = nav->topViewController();
    if (isBScanCScreen(top)) top->viewWillAppear(false);
}

template <class Capability, class Fn>
void tellDelegate(const px::ObjectRef& delegate, Fn fn) {
    if (auto d = px::rt::responds<Capability>(delegate)) fn(*d);
}

}  // namespace

// ---- observers ---------------------------------------------------------------------------------

void QXWalletPayMainManager::registerObservers() {
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    auto observe = [&](const char* name,
                       std::function<void(QXWalletPayMainManager&, const px::dispatch::Notification&)> fn) {
        center->addObserver(weakSelf, name, nullptr, [weakSelf, fn](const px::dispatch::Notification& n) {
            if (auto me = weakSelf.lock()) fn(*me, n);
        });
    };
    using N = const px::dispatch::Notification&;
    observe(kQXWalletPaySuccessedNotification,
            [](QXWalletPayMainManager& m, N n) { m.QXWalletPayMySuccessed(payloadOf(n)); });
    observe(kQXWalletPayFailedNotification,
            [](QXWalletPayMainManager& m, N n) { m.QXWalletPayMyFailed(payloadOf(n), true); });
    observe(kQXWalletWithdrawCodeNotification, [](QXWalletPayMainManager& m, N) { m.QXWalletPayWithdrawComplete(); });
    observe(kQXWalletBindCardNoPasswordSuccessedNotification,
            [](QXWalletPayMainManager& m, N n) { m.QXWalletPayMyBindCardSuccessed(payloadOf(n)); });
    observe(kQXWalletBindCardNoPasswordFailedNotification,
            [](QXWalletPayMainManager& m, N n) { m.QXWalletPayMyBindCardFailed(payloadOf(n)); });
    observe(kQXWalletResetPasswordSuccessedNotification,
            [](QXWalletPayMainManager& m, N n) { m.QXWalletPayMyResetPasswordSuccessed(payloadOf(n)); });
    observe(kQXWalletResetPasswordFailedNotification,
            [](QXWalletPayMainManager& m, N n) { m.QXWalletPayMyResetPasswordFailed(payloadOf(n)); });
    observe(kQXWalletSetPasswordWithPCPasswordAndPaySuccessedNotification,
            [](QXWalletPayMainManager& m, N) { m.QXWalletPaySetPasswordWithPCPasswordAndPay(); });
    observe(kQXWalletSetPasswordWithPCPasswordSuccessedNotification,
            [](QXWalletPayMainManager& m, N) { m.QXWalletPaySetPasswordWithPCPassword(); });
    observe(kQXWalletUIStackDidExitNotification, [](QXWalletPayMainManager& m, N) { m.forgetTypedSecrets(); });
    // The account pages say in their user info whether the interrupted pay goes on.
    observe(kQXWalletVerificationCompleteNotification, [](QXWalletPayMainManager& m, N n) {
        m.rePayOrderInfo(n.userInfo.contains("isGoToPay") ? n.userInfo.objectForKey("isGoToPay") : px::Value(n.object));
    });
}

// ---- the pay result ----------------------------------------------------------------------------

std::shared_ptr<px::MutableDictionary> QXWalletPayMainManager::payResultDictionary(int32_t code, bool cancelled) {
    const px::String orderNo = orderInfo ? orderInfo->order_no : px::String();
    auto result = px::MutableDictionary::create();
    result->setObjectForKey(code, kQXWalletPayCodeKey);
    result->setObjectForKey(
        cancelled ? px::format(kQXWalletPayCancelDescFormat, kQXWalletPayCodeCancelled, orderNo)
                  : px::format(kQXWalletPayResultDescFormat, kQXWalletPayCodeCancelled, orderNo, px::String::empty()),
        kQXWalletPayDescKey);
    return result;
}

void QXWalletPayMainManager::QXWalletPayMySuccessed(const px::Value& data) {
    leaveQXWalletPaySDKWithSDKRootControllerWithData(sdkRootController(), data);
    verifiedPayPassword = px::String();
    tellDelegate<QXWalletPayMainManagerDelegate_QXWalletPaySuccessed>(delegate(),
                                                                      [&](auto& d) { d.QXWalletPaySuccessed(data); });
    resetData();
}

void QXWalletPayMainManager::QXWalletPayMyFailed(const px::Value& data, bool fromNotification) {
    auto root = sdkRootController();
    leaveQXWalletPaySDKWithSDKRootController(root);
    verifiedPayPassword = px::String();
    if (intoType != kQXWalletIntoTypeQuietFailure) {
        tellDelegate<QXWalletPayMainManagerDelegate_QXWalletPayFailed>(delegate(),
                                                                       [&](auto& d) { d.QXWalletPayFailed(data); });
    }
    const px::Value local = entryOf(data, kQXWalletPayLocalCodeKey);
    if (fromNotification && local.isNumber() && local.intValue() == 1) {
        setSdkRootController(root);
        qxWalletPayMainEnterWithOrderInfo(orderInfoEncode);
    }
}

void QXWalletPayMainManager::cancelDoPay(const px::Value& data) {
    leaveQXWalletPaySDKWithSDKRootControllerWithData(sdkRootController(), data);
    if (intoType == kQXWalletIntoTypePay && isDoPay) {
        auto result = payResultDictionary(kQXWalletPayCodeCancelled, true);
        tellDelegate<QXWalletPayMainManagerDelegate_QXWalletPayFailed>(
            delegate(), [&](auto& d) { d.QXWalletPayFailed(px::Value(result)); });
    } else {
        tellDelegate<QXWalletPayMainManagerDelegate_QXWalletPayFailedInWallet>(
            delegate(), [](auto& d) { d.QXWalletPayFailedInWallet(px::Value()); });
    }
    resetData();
}

void QXWalletPayMainManager::orderErrorHandle(const std::shared_ptr<QXWalletUserResultInfo>& info) {
    auto result = payResultDictionary(info ? info->resultCode : -1);
    showCenterToast(info ? info->retMsg : px::String());
    tellDelegate<QXWalletPayMainManagerDelegate_QXWalletPayFailed>(
        delegate(), [&](auto& d) { d.QXWalletPayFailed(px::Value(result)); });
}

void QXWalletPayMainManager::confirmPayViewControllerUserCancel(const px::Value&) {
    auto result = px::MutableDictionary::create();
    result->setObjectForKey(kQXWalletPayCodeCancelled, kQXWalletPayCodeKey);
    QXWalletPayMyFailed(px::Value(result));
}

// ---- the other notifications -------------------------------------------------------------------

void QXWalletPayMainManager::QXWalletPayWithdrawComplete() {
    if (auto d = px::rt::responds<QXWalletPayMainManagerDelegate_QXWalletPayWithdrawComplete>(delegate())) {
        d->QXWalletPayWithdrawComplete();
        return;
    }
    leaveQXWalletPaySDKWithSDKRootController(sdkRootController());
}

void QXWalletPayMainManager::QXWalletPayMyBindCardSuccessed(const px::Value& data) {
    leaveQXWalletPaySDKWithSDKRootController(sdkRootController());
    tellDelegate<QXWalletPayMainManagerDelegate_QXWalletBindSuccessed>(delegate(),
                                                                       [&](auto& d) { d.QXWalletBindSuccessed(data); });
}

void QXWalletPayMainManager::QXWalletPayMyBindCardFailed(const px::Value& data) {
    leaveQXWalletPaySDKWithSDKRootController(sdkRootController());
    tellDelegate<QXWalletPayMainManagerDelegate_QXWalletBindFailed>(delegate(),
                                                                    [&](auto& d) { d.QXWalletBindFailed(data); });
}

void QXWalletPayMainManager::QXWalletPayMyResetPasswordSuccessed(const px::Value& data) {
    leaveQXWalletPaySDKAnimate = false;
    showCenterToast(isExternalSetPassword ? "设置手机支付密码成功" : "找回手机支付密码成功");
    tellDelegate<QXWalletPayMainManagerDelegate_QXWalletResetPasswordSuccessed>(
        delegate(), [&](auto& d) { d.QXWalletResetPasswordSuccessed(data); });
}

void QXWalletPayMainManager::QXWalletPayMyResetPasswordFailed(const px::Value& data) {
    leaveQXWalletPaySDKWithSDKRootController(sdkRootController());
    tellDelegate<QXWalletPayMainManagerDelegate_QXWalletResetPasswordFailed>(
        delegate(), [&](auto& d) { d.QXWalletResetPasswordFailed(data); });
}

void QXWalletPayMainManager::QXWalletPaySetPasswordWithPCPasswordAndPay() {
    auto root = sdkRootController();
    if (root && root->navigationController()) {
        root->navigationController()->popToViewControllerAnimated(root, leaveQXWalletPaySDKAnimate);
    } else if (root) {
        root->dismissViewControllerAnimatedCompletion(leaveQXWalletPaySDKAnimate, nullptr);
    }
    payEntranceLogic(nullptr);
}

void QXWalletPayMainManager::QXWalletPaySetPasswordWithPCPassword() {
    leaveQXWalletPaySDKAnimate = false;
    leaveQXWalletPaySDKWithSDKRootController(sdkRootController());
    showCenterToast("设置密码成功");
}

void QXWalletPayMainManager::rePayOrderInfo(const px::Value& data) {
    if (data.boolValue()) {
        qxWalletPayMainEnterWithOrderInfo(orderInfoEncode);
        return;
    }
    if (intoType == kQXWalletIntoTypeBindCard) {
        const px::Value params =
            orderInfo && orderInfo->bindParamInfo ? px::Value(orderInfo->bindParamInfo) : px::Value();
        doBindCardWithBlock(params, externBindResultBlock);
    }
}

// ---- leaving -----------------------------------------------------------------------------------

void QXWalletPayMainManager::leaveQXWalletPaySDKWithSDKRootControllerWithData(const px::ui::ViewControllerRef& root,
                                                                              const px::Value& data) {
    isTransferToAccount = false;
    isTulvanAccount = false;
    if (!entryOf(data, kQXWalletPayDoNotDismissOrPopKey).boolValue()) {
        QXWalletUIStackManager::shareInstance()->popToViewControllerAnimated(root, leaveQXWalletPaySDKAnimate);
    }
    setSdkRootController(nullptr);
    leaveQXWalletPaySDKAnimate = false;
    // Nothing of the typed password outlives the wallet's screens.
    forgetTypedSecrets();
    passwordVC = nullptr;
}

void QXWalletPayMainManager::forgetTypedSecrets() {
    verifiedPayPassword = px::String();
    QXWalletPaySDKPublic::clearCachedPwdSeed();
    auto cache = QXWalletMemoryCache::defaultCache();
    cache->removeObjectForKey(kQXWalletPassfreeActualSelectedStatusKey);
    cache->removeObjectForKey(kQXWalletPassfreeDefaultSelectedStatusKey);
    if (cashDeskVC) cashDeskVC->clearTypedPassword();
}

void QXWalletPayMainManager::leaveQXWalletPaySDKWithSDKRootController(const px::ui::ViewControllerRef& root) {
    leaveQXWalletPaySDKWithSDKRootControllerWithData(root, px::Value());
    resetData();
}

// ---- closing the cashier -----------------------------------------------------------------------

void QXWalletPayMainManager::closeCashier() {
    hideProgressWithAnimated(false);
    cancelViewControllerTODoor();
    // The pay ends here too: nothing of the typed password outlives it, and a password page
    // still closing answers nobody.
    verifiedPayPassword = px::String();
    QXWalletPaySDKPublic::clearCachedPwdSeed();
    passwordVC = nullptr;
}

void QXWalletPayMainManager::cancelViewControllerTODoor() {
    resetNavigationBarHiddenWhenSchemePay();
    fixBugsBscnScreenHightlightWhenExitSDK();
    auto root = sdkRootController();
    if (!root) return;
    if (auto nav = std::dynamic_pointer_cast<px::ui::NavigationController>(root)) {
        refreshBScanCScreen(root);
        const auto stack = nav->viewControllers();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (!isWalletScreen(*it)) {
                nav->popToViewControllerAnimated(*it, false);
                return;
            }
        }
        nav->popToRootViewControllerAnimated(false);
    } else if (auto nav = root->navigationController()) {
        refreshBScanCScreen(root);
        nav->popToViewControllerAnimated(root, false);
    } else if (!root->presentingViewController()) {
        root->dismissViewControllerAnimatedCompletion(false, nullptr);
    }
}

void QXWalletPayMainManager::resetNavigationBarHiddenWhenSchemePay() {
    if (!isSchemePaying) return;
    if (auto nav = std::dynamic_pointer_cast<px::ui::NavigationController>(sdkRootController())) {
        nav->setNavigationBarHidden(previousNavigationBarHidden);
    }
}

void QXWalletPayMainManager::fixBugsBscnScreenHightlightWhenExitSDK() {
    auto nav = shownNavigationController(sdkRootController(), true);
    if (!nav) return;
    px::ui::ViewControllerRef chosen = nav->topViewController();
    const auto& stack = nav->viewControllers();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (isBScanCScreen(*it)) {
            chosen = *it;
            break;
        }
    }
    if (isBScanCScreen(chosen) && px::rt::respondsToSelector(chosen, "exitBscanC"))
        px::rt::perform(chosen, "exitBscanC");
}

void QXWalletPayMainManager::fixBugsCloseCashierAPayWebView() {
    if (!px::rt::classRespondsToSelector("APaySDK", "defaultService")) return;
    const px::Value service = px::rt::performClassSelector("APaySDK", "defaultService");
    auto holder = service.object();
    if (!holder) return;
    auto route = holder->valueForKey("route").object();
    if (!route || !px::rt::isKindOf(route, "APayRoute") || !px::rt::respondsToSelector(route, "wapViewController"))
        return;
    auto wap = std::dynamic_pointer_cast<px::ui::ViewController>(px::rt::perform(route, "wapViewController").object());
    if (wap && wap->isViewLoaded()) wap->view()->removeFromSuperview();
}

// ---- navigation --------------------------------------------------------------------------------

px::ui::NavigationControllerRef QXWalletPayMainManager::configedRootNavigationControllerWithController(
    const px::ui::ViewControllerRef& vc) {
    return QXWalletPayLogicPulic::configedRootNavigationControllerWithController(vc);
}

void QXWalletPayMainManager::pushWalletViewControllerWithRootVC(const px::ui::ViewControllerRef& vc,
                                                                const px::ui::ViewControllerRef& root) {
    QXWalletPayLogicPulic::pushWalletViewControllerWithRootVC(vc, root);
}

void QXWalletPayMainManager::pushWalletViewController(const px::ui::ViewControllerRef& vc) {
    pushWalletViewControllerWithRootVC(vc, sdkRootController());
}

void QXWalletPayMainManager::popWalletViewControllerWithAnimated(const px::ui::ViewControllerRef& vc, bool animated) {
    if (auto screen = std::dynamic_pointer_cast<QXWalletBaseViewController>(vc)) screen->goBack(px::Value(animated));
}

void QXWalletPayMainManager::goBackFromPasswordVC() { passwordVC = nullptr; }
void QXWalletPayMainManager::goBackFromWebViewController() {}
void QXWalletPayMainManager::goBackFromPayIntoDetailVC() {}
void QXWalletPayMainManager::goBackFromPayBindCardVC() {}

// ---- result screens ----------------------------------------------------------------------------

void QXWalletPayMainManager::openWebCashier(const px::String& url) {
    auto cashier = QXWalletPayWebViewController::create();
    cashier->setUrlStr(url);
    pushWalletViewController(cashier);
}

void QXWalletPayMainManager::showResultViewControllerWithVMWithRootVC(const px::ObjectRef& viewModel,
                                                                      const px::ui::ViewControllerRef& root) {
    auto vm = std::dynamic_pointer_cast<QXWTResultViewModel>(viewModel);
    pushWalletViewControllerWithRootVC(QXWalletPaymentResultViewController::createWithVM(vm), root);
}

void QXWalletPayMainManager::qxWalletShowPayResultViewControllerWithRootVC(const px::Value& obj,
                                                                           const px::ui::ViewControllerRef& root) {
    int32_t type = kQXWTResultTypeSuccess;
    px::String desc;
    std::shared_ptr<QXWalletPayResultShowInfoItem> show;
    if (obj.isDictionary() || std::dynamic_pointer_cast<px::MutableDictionary>(obj.object())) {
        if (entryOf(obj, "icode").intValue() == 1) type = kQXWTResultTypeInProgress;
        desc = entryOf(obj, "toastMsg").string();
        show = entryOf(obj, "showInfoItem").as<QXWalletPayResultShowInfoItem>();
    }
    auto vm = QXWTResultViewModel::createWithTypeShowInfosDesc(type, show, desc);
    vm->isBSC = cashDeskVC && cashDeskVC->viewModel() && cashDeskVC->viewModel()->bscItem();
    showResultViewControllerWithVMWithRootVC(vm, root);
}

}  // namespace qxw
