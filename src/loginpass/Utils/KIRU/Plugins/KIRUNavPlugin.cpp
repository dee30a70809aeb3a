#include "loginpass/Utils/KIRU/Plugins/KIRUNavPlugin.h"

#include <px/dispatch/Queue.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"

namespace qxw {

std::shared_ptr<KIRUNavPlugin> KIRUNavPlugin::create() {
    auto p = std::shared_ptr<KIRUNavPlugin>(new KIRUNavPlugin());
    p->init();
    return p;
}

void KIRUNavPlugin::init() {
    addCommand("back", [this](const KIRUInvokeCommandRef& c) { back(c); });
}

void KIRUNavPlugin::back(const KIRUInvokeCommandRef&) {
    // Screens with a back action: the wallet's screens.
    auto screen = std::dynamic_pointer_cast<QXWalletBaseViewController>(webViewController());
    if (!screen) return;
    auto run = [screen] { screen->goBack(px::Value()); };
    if (px::dispatch::isMainThread()) run();
    else px::dispatch::Queue::main()->sync(run);
}

}  // namespace qxw
