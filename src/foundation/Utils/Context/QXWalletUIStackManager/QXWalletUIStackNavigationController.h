#pragma once
#include <cstdint>
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/NavigationController.h>

namespace qxw {

// The SDK's own navigation controller (its own delegate): pushes are told to the tracker, and
// swipe-back is on only for a shown SDK screen that allows it and is not the first one.
class QXWalletUIStackNavigationController : public px::ui::NavigationController,
                                            public px::ui::NavigationControllerDelegateDidShow {
    PX_CLASS("QXWalletUIStackNavigationController")
    static std::shared_ptr<QXWalletUIStackNavigationController> createWithRoot(const px::ui::ViewControllerRef& root);
    ~QXWalletUIStackNavigationController() override;

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void pushViewControllerAnimated(const px::ui::ViewControllerRef& vc, bool animated) override;
    bool isRootViewControllerWithViewController(const px::ui::ViewControllerRef& vc) const;
    void navigationControllerDidShowViewControllerAnimated(const px::ui::NavigationControllerRef& nc,
                                                           const px::ui::ViewControllerRef& vc, bool animated) override;
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override { return px::ui::InterfaceOrientationMaskPortrait; }

protected:
    QXWalletUIStackNavigationController() = default;
    friend struct px::ui::UiAccess;
};

// The variant presented modally over a host controller without navigation.
class QXWalletUIStackRootNavigationController : public QXWalletUIStackNavigationController {
    PX_CLASS("QXWalletUIStackRootNavigationController")
    static std::shared_ptr<QXWalletUIStackRootNavigationController> createWithRoot(
        const px::ui::ViewControllerRef& root);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int64_t oldStatusBarStyle() const { return oldStatusBarStyle_; }

protected:
    QXWalletUIStackRootNavigationController() = default;
    friend struct px::ui::UiAccess;

private:
    int64_t oldStatusBarStyle_ = 0;
};

}  // namespace qxw
