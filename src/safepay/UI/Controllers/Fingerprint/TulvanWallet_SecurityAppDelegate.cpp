/*
 * Makes the root screen in the launch hook and hands out that same instance whenever the
 * application asks for it. The launch hook has to run before the root is asked for, since the
 * pointer is null until then unless setRootController filled it; launching replaces a root set
 * earlier.
 */
#include "safepay/UI/Controllers/Fingerprint/TulvanWallet_SecurityAppDelegate.h"

#include "safepay/UI/Controllers/Fingerprint/QXFPTestViewController.h"

namespace qxw {

std::shared_ptr<TulvanWallet_SecurityAppDelegate> TulvanWallet_SecurityAppDelegate::create() {
    return std::shared_ptr<TulvanWallet_SecurityAppDelegate>(new TulvanWallet_SecurityAppDelegate());
}

void TulvanWallet_SecurityAppDelegate::applicationWillStartLaunchWithOptions(const QXWalletApplicationRef&,
                                                                             const px::Dictionary&) {
    rootController_ = QXFPTestViewController::create();
}

px::ui::ViewControllerRef TulvanWallet_SecurityAppDelegate::rootControllerInApplication(const QXWalletApplicationRef&) {
    return rootController_;
}

}  // namespace qxw
