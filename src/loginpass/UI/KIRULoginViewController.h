#pragma once
#include <memory>

#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"

namespace qxw {

// The wallet's login screen. The wallet login service opens it and closes it again after a
// login; closing it otherwise reports a cancelled payment to the SDK.
class KIRULoginViewController : public QXWalletBaseViewController {
    PX_CLASS("KIRULoginViewController")
    static std::shared_ptr<KIRULoginViewController> create();

    // Leaves the login: unless `options` is a dictionary whose "notice" is the number NO, a
    // cancelled payment (code 2) is reported 0.1 s later; the wallet's stack then returns to the
    // SDK's root screen.
    void goBack(const px::Value& options) override;
    px::ui::StatusBarStyle preferredStatusBarStyle() const override { return px::ui::StatusBarStyle::LightContent; }

protected:
    KIRULoginViewController() = default;
    friend struct px::ui::UiAccess;
};

}  // namespace qxw
