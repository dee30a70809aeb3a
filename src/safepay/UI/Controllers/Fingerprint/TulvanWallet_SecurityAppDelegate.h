#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/ViewController.h>

#include "foundation/Utils/Context/TulvanWallet_FoundationAppDelegate.h"

namespace qxw {

// The security module's application delegate: its root screen is the fingerprint check screen,
// made when the application is about to start. Every other hook does nothing.
class TulvanWallet_SecurityAppDelegate : public TulvanWallet_FoundationAppDelegate {
    PX_CLASS("TulvanWallet_SecurityAppDelegate")
    static std::shared_ptr<TulvanWallet_SecurityAppDelegate> create();

    void applicationWillStartLaunchWithOptions(const QXWalletApplicationRef& application,
                                               const px::Dictionary& options) override;
    px::ui::ViewControllerRef rootControllerInApplication(const QXWalletApplicationRef& application) override;

    const px::ui::ViewControllerRef& rootController() const { return rootController_; }
    void setRootController(const px::ui::ViewControllerRef& controller) { rootController_ = controller; }

protected:
    TulvanWallet_SecurityAppDelegate() = default;

private:
    px::ui::ViewControllerRef rootController_;
};

}  // namespace qxw
