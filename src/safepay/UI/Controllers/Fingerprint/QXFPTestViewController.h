#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"

namespace qxw {

// The fingerprint module's check screen: once its view has loaded on a device that supports
// fingerprints, it opens fingerprint payment and shows the resulting status in an alert.
class QXFPTestViewController : public QXWalletBaseViewController {
    PX_CLASS("QXFPTestViewController")
    static std::shared_ptr<QXFPTestViewController> create();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

protected:
    QXFPTestViewController() = default;
    friend struct px::ui::UiAccess;
};

}  // namespace qxw
