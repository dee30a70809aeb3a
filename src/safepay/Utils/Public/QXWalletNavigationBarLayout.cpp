#include "safepay/Utils/Public/QXWalletNavigationBarLayout.h"

#include <algorithm>
#include <px/ui/NavigationController.h>

namespace qxw {

double QXWalletTopBelowNavigationBar(const px::ui::ViewControllerRef& vc) {
    if (!vc) return 0;
    auto nav = vc->navigationController();
    if (!nav || !nav->isViewLoaded() || nav->isNavigationBarHidden()) return 0;
    auto bar = nav->navigationBar();
    if (bar->isHidden() || bar->superview() != nav->view()) return 0;
    px::ui::Rect r = bar->frame();
    if (vc->isViewLoaded() && vc->view()->isDescendantOfView(nav->view()))
        r = nav->view()->convertRectToView(r, vc->view());
    return std::max(0.0, double(r.maxY()));
}

}  // namespace qxw
