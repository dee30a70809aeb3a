#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/NavigationController.h>

namespace qxw {

// The stand-alone wallet's root navigation controller.
class QXWalleNavigationController : public px::ui::NavigationController {
    PX_CLASS("QXWalleNavigationController")
    static std::shared_ptr<QXWalleNavigationController> create();

protected:
    QXWalleNavigationController() = default;
    friend struct px::ui::UiAccess;
};

}  // namespace qxw
