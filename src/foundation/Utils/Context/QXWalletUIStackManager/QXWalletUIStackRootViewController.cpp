#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"

#include <px/dispatch/NotificationCenter.h>
#include <px/system/Session.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/BarButtonItem.h>
#include <px/ui/GestureRecognizer.h>

#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"

namespace qxw {

namespace {
bool atLeast7() { return QXWalletUIStackManager::systemVersionAtLeast(7.0); }
}  // namespace

bool QXWalletUIStackRootViewController::leavingHost(const px::ui::NavigationController& nav) const {
    return nav.topViewController().get() == this || isMovingFromParentViewController();
}

std::shared_ptr<QXWalletUIStackRootViewController> QXWalletUIStackRootViewController::create() {
    return px::ui::ViewController::createAs<QXWalletUIStackRootViewController>();
}

QXWalletUIStackRootViewController::~QXWalletUIStackRootViewController() {
    if (!px::system::Session::isRunning()) return;
    if (atLeast7()) {
        if (auto nav = weakNavigationController_.lock())
            if (auto gesture = nav->interactivePopGestureRecognizer()) gesture->setEnabled(oldPopGestureEnabled_ != 0);
    }
    if (loader_) {
        loader_->exitAllApplication();
        loader_->releaseNavigationController();
    }
}

void QXWalletUIStackRootViewController::viewWillAppear(bool animated) {
    px::ui::ViewController::viewWillAppear(animated);
    auto nav = navigationController();
    weakNavigationController_ = nav;
    if (!nav) return;
    if (oldNavigationBarHidden_ == kNotCaptured) oldNavigationBarHidden_ = nav->isNavigationBarHidden() ? 1 : 0;
    if (atLeast7() && oldPopGestureEnabled_ == kNotCaptured) {
        auto gesture = nav->interactivePopGestureRecognizer();
        oldPopGestureEnabled_ = gesture && gesture->isEnabled() ? 1 : 0;
        oldStatusBarStyle_ = int64_t(px::ui::ApplicationServices::shared()->statusBarStyle());
        oldNavigationDelegate_ = nav->delegate();
    }
    navigationItem()->setHidesBackButton(true);
    if (nav->topViewController().get() == this && !lockStatus_) nav->setNavigationBarHidden(true);
}

void QXWalletUIStackRootViewController::viewDidAppear(bool animated) {
    px::ui::ViewController::viewDidAppear(animated);
    auto nav = weakNavigationController_.lock();
    if (nav && atLeast7()) nav->setDelegate(std::weak_ptr<px::Object>());
    lockStatus_ = false;
    if (nav) nav->setNavigationBarHidden(true);
    // The SDK navigation controller's view is not a child controller: tell its top screen here.
    if (loader_ && loader_->navigationController())
        if (auto top = loader_->navigationController()->topViewController()) top->viewDidAppear(animated);
}

void QXWalletUIStackRootViewController::viewWillDisappear(bool animated) {
    px::ui::ViewController::viewWillDisappear(animated);
    auto nav = weakNavigationController_.lock();
    if (!nav) return;
    nav->setNavigationBarHidden(false);
    // The host's state comes back when the SDK goes: the root is popped off the host's stack, or
    // the whole navigation goes away with the root still on top.
    if (leavingHost(*nav) && !lockStatus_) {
        nav->setNavigationBarHidden(oldNavigationBarHidden_ == 1);
        if (atLeast7())
            px::ui::ApplicationServices::shared()->setStatusBarStyle(px::ui::StatusBarStyle(oldStatusBarStyle_));
    }
    if (atLeast7()) nav->setDelegate(oldNavigationDelegate_);
}

void QXWalletUIStackRootViewController::viewDidDisappear(bool animated) {
    px::ui::ViewController::viewDidDisappear(animated);
    auto nav = weakNavigationController_.lock();
    if (atLeast7() && nav && leavingHost(*nav) && !lockStatus_) {
        if (auto gesture = nav->interactivePopGestureRecognizer()) gesture->setEnabled(oldPopGestureEnabled_ != 0);
    }
    lockStatus_ = true;
    // As on appearing: the SDK navigation's top screen hears that it has gone from view too (a
    // screen that reports when it is left, such as the web cashier, needs it).
    if (loader_ && loader_->navigationController())
        if (auto top = loader_->navigationController()->topViewController()) top->viewDidDisappear(animated);
    auto manager = QXWalletUIStackManager::shareInstance();
    manager->exitAllApplication();
    // Screens below the top heard nothing: whoever keeps flow state drops it on this notice.
    if (manager->isCompleteExitUIStack())
        px::dispatch::NotificationCenter::defaultCenter()->postNotification(kQXWalletUIStackDidExitNotification,
                                                                            nullptr, px::Dictionary());
}

}  // namespace qxw
