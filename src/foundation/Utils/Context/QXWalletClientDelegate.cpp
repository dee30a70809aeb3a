#include "foundation/Utils/Context/QXWalletClientDelegate.h"

#include <px/ui/Application.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/Make.h>

namespace qxw {

std::shared_ptr<QXWalletClientDelegate> QXWalletClientDelegate::create() {
    return px::ui::make<QXWalletClientDelegate>();
}

std::shared_ptr<QXWalletClientDelegate> QXWalletClientDelegate::sharedClientDelegate() {
    return std::dynamic_pointer_cast<QXWalletClientDelegate>(px::ui::Application::sharedApplication()->delegate());
}

bool QXWalletClientDelegate::applicationDidFinishLaunchingWithOptions(const px::ObjectRef&, const px::Dictionary&) {
    startBootLoader();
    return false;
}

void QXWalletClientDelegate::startBootLoader() {
    if (!context_) {
        context_ = QXWalletContext::create();
        bootLoader_ = QXWalletBootLoader::create();
        spProcessPhases_ = 2;
    }
    bootUpWalletWithBootLoader(bootLoader_);
}

void QXWalletClientDelegate::bootUpWalletWithBootLoader(const std::shared_ptr<QXWalletBootLoader>& bootLoader) {
    if (isQXWalletBooted_ || !bootLoader) return;
    isQXWalletBooted_ = true;
    px::ui::ApplicationServices::shared()->setStatusBarHidden(false);
    bootLoader->start();
}

}  // namespace qxw
