/*
 * Runs the SDK's own navigation, both embedded and modal. A push turns swipe-back off, and the
 * did-show callback, which the controller receives as its own delegate, decides whether it comes
 * on again. Leaving view or being destroyed makes the manager reconcile the applications with the
 * screens that remain. The modal variant also restores the host's status bar style.
 */
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"

#include <px/rt/Responds.h>
#include <px/system/Session.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/GestureRecognizer.h>

#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackBaseViewController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Service/QXWalletTrackerMessages.h"

namespace qxw {

std::shared_ptr<QXWalletUIStackNavigationController> QXWalletUIStackNavigationController::createWithRoot(
    const px::ui::ViewControllerRef& root) {
    // createAs sets up the shared ownership that weak_from_this() in viewDidLoad relies on, so the
    // controller must not be built in another way.
    auto nav = px::ui::ViewController::createAs<QXWalletUIStackNavigationController>();
    nav->initWithRootViewController(root);
    return nav;
}

QXWalletUIStackNavigationController::~QXWalletUIStackNavigationController() {
    // The manager comes from the session, which may already be shutting down. Weak references to
    // this controller have expired by now, so the manager no longer counts it.
    if (px::system::Session::isRunning()) QXWalletUIStackManager::shareInstance()->exitAllApplication();
}

void QXWalletUIStackNavigationController::viewDidLoad() {
    px::ui::NavigationController::viewDidLoad();
    // The delegate is a weak reference to the controller itself, so it creates no ownership cycle.
    setDelegate(weak_from_this());
}

void QXWalletUIStackNavigationController::viewDidDisappear(bool animated) {
    px::ui::NavigationController::viewDidDisappear(animated);
    // This also runs when another screen merely covers the navigation. Applications rooted in
    // screens it still holds survive the check.
    QXWalletUIStackManager::shareInstance()->exitAllApplication();
}

void QXWalletUIStackNavigationController::pushViewControllerAnimated(const px::ui::ViewControllerRef& vc,
                                                                     bool animated) {
    // Swipe-back stays off during the transition, so that a swipe cannot start a pop while the
    // push is running.
    if (QXWalletUIStackManager::systemVersionAtLeast(7.0))
        if (auto gesture = interactivePopGestureRecognizer()) gesture->setEnabled(false);
    auto tracker = QXWalletContextGet()->findServiceByName(kQXWalletTrackerServiceName);
    if (auto t = px::rt::responds<QXWalletTracker_willPushViewController>(tracker)) t->willPushViewController(vc);
    px::ui::NavigationController::pushViewControllerAnimated(vc, animated);
}

bool QXWalletUIStackNavigationController::isRootViewControllerWithViewController(
    const px::ui::ViewControllerRef& vc) const {
    return !viewControllers().empty() && viewControllers().front() == vc;
}

void QXWalletUIStackNavigationController::navigationControllerDidShowViewControllerAnimated(
    const px::ui::NavigationControllerRef&, const px::ui::ViewControllerRef& vc, bool) {
    if (!QXWalletUIStackManager::systemVersionAtLeast(7.0)) return;
    auto gesture = interactivePopGestureRecognizer();
    if (!gesture) return;
    // On 7.x swipe-back stays off for every screen; the per-screen choice below applies from 8.0.
    if (!QXWalletUIStackManager::systemVersionAtLeast(8.0)) {
        gesture->setEnabled(false);
        return;
    }
    auto screen = std::dynamic_pointer_cast<QXWalletUIStackBaseViewController>(vc);
    if (screen) screen->setViewDidShow(true);
    // With [A, B] on the stack and both allowing the gesture, showing B turns it on and showing A
    // leaves it off, as nothing lies below A. A controller that is not an SDK screen gets it off
    // as well.
    gesture->setEnabled(screen && screen->interactivePopGestureRecognizer_enabled() &&
                        !isRootViewControllerWithViewController(vc));
}

std::shared_ptr<QXWalletUIStackRootNavigationController> QXWalletUIStackRootNavigationController::createWithRoot(
    const px::ui::ViewControllerRef& root) {
    auto nav = px::ui::ViewController::createAs<QXWalletUIStackRootNavigationController>();
    nav->initWithRootViewController(root);
    return nav;
}

void QXWalletUIStackRootNavigationController::viewDidLoad() {
    QXWalletUIStackNavigationController::viewDidLoad();
    // Read when the view loads, before the SDK's screens can change the style, so that
    // viewWillDisappear can put the host's value back.
    if (QXWalletUIStackManager::systemVersionAtLeast(7.0))
        oldStatusBarStyle_ = int64_t(px::ui::ApplicationServices::shared()->statusBarStyle());
}

void QXWalletUIStackRootNavigationController::viewWillDisappear(bool animated) {
    QXWalletUIStackNavigationController::viewWillDisappear(animated);
    px::ui::ApplicationServices::shared()->setStatusBarStyle(px::ui::StatusBarStyle(oldStatusBarStyle_));
}

}  // namespace qxw
