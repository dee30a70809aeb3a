#include "foundation/Utils/Context/QXWalletApplication.h"

#include <px/rt/Responds.h>

namespace qxw {

std::shared_ptr<QXWalletApplication> QXWalletApplication::create() {
    return std::shared_ptr<QXWalletApplication>(new QXWalletApplication());
}

px::ui::ViewControllerRef QXWalletApplication::rootController() {
    auto d = px::rt::responds<QXWalletApplicationDelegate>(delegate_);
    if (!d) return nullptr;
    return d->rootControllerInApplication(self<QXWalletApplication>());
}

}  // namespace qxw
