#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/NavigationController.h>
#include <px/ui/ViewController.h>

namespace qxw {

// The base of every SDK screen: keeps the swipe-back gestures of the SDK's and the host's
// navigation in step, and reconciles the application stack when the screen goes.
// Subclasses override the appearance hooks and call up.
class QXWalletUIStackBaseViewController : public px::ui::ViewController {
    PX_CLASS("QXWalletUIStackBaseViewController")
    static std::shared_ptr<QXWalletUIStackBaseViewController> create();
    ~QXWalletUIStackBaseViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    bool isExistInUIStack();
    bool interactivePopGestureRecognizer_enabled() const { return interactivePopGestureRecognizer_enabled_; }
    void setInteractivePopGestureRecognizer_enabled(bool enabled);
    void cleanRubbish();
    bool isRootViewControllerForNavigationController() const;
    void resetRootViewController_interactivePopGestureRecognizer();
    bool viewDidShow() const { return viewDidShow_; }
    void setViewDidShow(bool shown) { viewDidShow_ = shown; }
    px::ui::NavigationControllerRef weakNavigationController() const { return weakNavigationController_.lock(); }

protected:
    QXWalletUIStackBaseViewController() = default;
    friend struct px::ui::UiAccess;

private:
    bool interactivePopGestureRecognizer_enabled_ = false;
    bool viewDidShow_ = false;
    std::weak_ptr<px::ui::NavigationController> weakNavigationController_;
};

}  // namespace qxw
