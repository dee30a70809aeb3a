#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseNavigationViewController.h"

#include <px/rt/Hooks.h>
#include <px/ui/Make.h>
#include <px/ui/NavigationBar.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletNavigationAppearance.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXWalletBaseNavigationViewController> QXWalletBaseNavigationViewController::create() {
    auto nc = make<QXWalletBaseNavigationViewController>();
    nc->init();
    return nc;
}

std::shared_ptr<QXWalletBaseNavigationViewController>
QXWalletBaseNavigationViewController::createWithRootViewController(const ViewControllerRef& root) {
    auto nc = make<QXWalletBaseNavigationViewController>();
    nc->initWithRootViewController(root);
    return nc;
}

void QXWalletBaseNavigationViewController::viewDidLoad() {
    PX_HOOK_POINT(this, kClassName, "viewDidLoad");
    NavigationController::viewDidLoad();
    if (auto image = QXWalletNavigationAppearance::mainManagerNavBgImage())
        navigationBar()->setBackgroundImageForBarMetrics(image, BarMetrics::Default);
}

void QXWalletBaseNavigationViewController::setCurNavColor(const ColorRef& color) {
    ColorRef c = color ? color : Color::blackColor();
    if (QXWalletSystemAtLeast7()) navigationBar()->setBarTintColor(c);
    else navigationBar()->setTintColor(c);
}

void QXWalletBaseNavigationViewController::setCurNavBgImage(const ImageRef& image) {
    if (image) navigationBar()->setBackgroundImageForBarMetrics(image, BarMetrics::Default);
    navigationBar()->setShadowImage(QXWalletNavigationBarShadowImage());
}

}  // namespace qxw
