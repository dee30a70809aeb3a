#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackBaseViewController.h"

#include <px/system/Session.h>
#include <px/ui/GestureRecognizer.h>

#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"

namespace qxw {

std::shared_ptr<QXWalletUIStackBaseViewController> QXWalletUIStackBaseViewController::create() {
    return px::ui::ViewController::createAs<QXWalletUIStackBaseViewController>();
}

QXWalletUIStackBaseViewController::~QXWalletUIStackBaseViewController() {
    if (px::system::Session::isRunning()) cleanRubbish();
}

void QXWalletUIStackBaseViewController::viewDidLoad() {
    px::ui::ViewController::viewDidLoad();
    weakNavigationController_ = navigationController();
    setInteractivePopGestureRecognizer_enabled(true);
    if (QXWalletUIStackManager::systemVersionAtLeast(7.0))
        if (auto nav = weakNavigationController_.lock())
            if (auto gesture = nav->interactivePopGestureRecognizer())
                gesture->setDelegate(std::weak_ptr<px::Object>());
}

void QXWalletUIStackBaseViewController::viewWillAppear(bool animated) {
    px::ui::ViewController::viewWillAppear(animated);
}

void QXWalletUIStackBaseViewController::viewDidAppear(bool animated) {
    px::ui::ViewController::viewDidAppear(animated);
    resetRootViewController_interactivePopGestureRecognizer();
}

void QXWalletUIStackBaseViewController::viewWillDisappear(bool animated) {
    px::ui::ViewController::viewWillDisappear(animated);
}

void QXWalletUIStackBaseViewController::viewDidDisappear(bool animated) {
    px::ui::ViewController::viewDidDisappear(animated);
    cleanRubbish();
}

bool QXWalletUIStackBaseViewController::isExistInUIStack() {
    return QXWalletUIStackManager::shareInstance()->isExistInUIStackWithViewController(shared_from_this());
}

void QXWalletUIStackBaseViewController::setInteractivePopGestureRecognizer_enabled(bool enabled) {
    interactivePopGestureRecognizer_enabled_ = enabled;
    if (QXWalletUIStackManager::systemVersionAtLeast(7.0) && viewDidShow_) {
        if (auto nav = weakNavigationController_.lock()) {
            if (auto gesture = nav->interactivePopGestureRecognizer())
                gesture->setEnabled(QXWalletUIStackManager::systemVersionAtLeast(8.0) && enabled);
        }
    }
    resetRootViewController_interactivePopGestureRecognizer();
}

void QXWalletUIStackBaseViewController::cleanRubbish() {
    QXWalletUIStackManager::shareInstance()->exitAllApplication();
}

bool QXWalletUIStackBaseViewController::isRootViewControllerForNavigationController() const {
    auto nav = weakNavigationController_.lock();
    return nav && !nav->viewControllers().empty() && nav->viewControllers().front().get() == this;
}

void QXWalletUIStackBaseViewController::resetRootViewController_interactivePopGestureRecognizer() {
    if (!QXWalletUIStackManager::systemVersionAtLeast(7.0)) return;
    auto root = QXWalletUIStackManager::shareInstance()->topSDKRootViewController();
    auto hostNav = root ? root->navigationController() : nullptr;
    if (!hostNav) return;
    if (auto gesture = hostNav->interactivePopGestureRecognizer())
        gesture->setEnabled(QXWalletUIStackManager::systemVersionAtLeast(8.0) &&
                            isRootViewControllerForNavigationController() && interactivePopGestureRecognizer_enabled_);
}

}  // namespace qxw
