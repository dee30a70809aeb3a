#pragma once
#include <cstdint>
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/NavigationController.h>
#include <px/ui/ViewController.h>

namespace qxw {

class QXWalletUIStackLoader;

// The container pushed on the host's navigation: holds the SDK navigation controller's view,
// hides the host's bar while on top and restores what it changed when it goes.
class QXWalletUIStackRootViewController : public px::ui::ViewController {
    PX_CLASS("QXWalletUIStackRootViewController")
    static std::shared_ptr<QXWalletUIStackRootViewController> create();
    ~QXWalletUIStackRootViewController() override;

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override { return px::ui::InterfaceOrientationMaskPortrait; }

    const std::shared_ptr<QXWalletUIStackLoader>& loader() const { return loader_; }
    void setLoader(std::shared_ptr<QXWalletUIStackLoader> loader) { loader_ = std::move(loader); }
    bool lockStatus() const { return lockStatus_; }
    int32_t oldNavigationBarHidden() const { return oldNavigationBarHidden_; }
    void setOldNavigationBarHidden(int32_t hidden) { oldNavigationBarHidden_ = hidden; }
    int32_t old_interactivePopGestureRecognizer_enabled() const { return oldPopGestureEnabled_; }
    int64_t oldStatusBarStyle() const { return oldStatusBarStyle_; }
    px::ui::NavigationControllerRef weakNavigationController() const { return weakNavigationController_.lock(); }

    static constexpr int32_t kNotCaptured = -999;

protected:
    QXWalletUIStackRootViewController() = default;
    friend struct px::ui::UiAccess;

private:
    // Whether this root leaves `nav` as it disappears (popped, or on top of a navigation that goes).
    bool leavingHost(const px::ui::NavigationController& nav) const;
    std::shared_ptr<QXWalletUIStackLoader> loader_;
    bool lockStatus_ = false;
    int32_t oldNavigationBarHidden_ = kNotCaptured;
    int32_t oldPopGestureEnabled_ = kNotCaptured;
    int64_t oldStatusBarStyle_ = 0;
    std::weak_ptr<px::Object> oldNavigationDelegate_;
    std::weak_ptr<px::ui::NavigationController> weakNavigationController_;
};

}  // namespace qxw
