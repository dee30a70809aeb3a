#include "foundation/Utils/Context/QXWalleNavigationController.h"

namespace qxw {

std::shared_ptr<QXWalleNavigationController> QXWalleNavigationController::create() {
    return px::ui::ViewController::createAs<QXWalleNavigationController>();
}

}  // namespace qxw
