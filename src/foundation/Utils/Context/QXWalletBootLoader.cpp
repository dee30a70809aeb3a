#include "foundation/Utils/Context/QXWalletBootLoader.h"

#include <px/rt/Responds.h>
#include <px/ui/Color.h>
#include <px/ui/Screen.h>
#include <px/ui/Window.h>

#include "foundation/Utils/Context/QXWalleNavigationController.h"
#include "foundation/Utils/Context/QXWalletApplicationManager.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Service/QXWalletRunServiceOnce.h"

namespace qxw {

std::shared_ptr<QXWalletBootLoader> QXWalletBootLoader::create() {
    auto loader = std::shared_ptr<QXWalletBootLoader>(new QXWalletBootLoader());
    loader->initWithConfig(px::Value());
    return loader;
}

void QXWalletBootLoader::initWithConfig(const px::Value&) {}

bool QXWalletBootLoader::start() {
    auto context = QXWalletContextGet();
    context->setApplicationManager(QXWalletApplicationManager::create());
    context->setServiceManager(QXWalletServiceManager::create());
    QXWalletRunServiceOnce::runAllService();
    if (auto window = context->window()) window->makeKeyAndVisible();
    context->applicationManager()->startLauncherApplication();
    if (auto d = px::rt::responds<QXWalletBootLoaderDelegate_didFinishLoading>(delegate_))
        d->QXWalletBootLoaderDidFinishLoading(nullptr);
    return true;
}

void QXWalletBootLoader::setupWindow() {
    if (isWindowSetupDone_) return;
    isWindowSetupDone_ = true;
    auto window = px::ui::Window::createWithFrame(px::ui::Screen::mainScreen()->bounds());
    window->setWindowLevel(1.0);
    window->setBackgroundColor(px::ui::Color::whiteColor());
    auto navigation = QXWalleNavigationController::create();
    window->setRootViewController(navigation);
    auto context = QXWalletContextGet();
    context->setWindow(window);
    context->setNavigationController(navigation);
}

}  // namespace qxw
