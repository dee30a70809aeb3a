#include "portal/Utils/TulvanWalletSDKPublic.h"

#include <px/ui/NavigationController.h>

#include "commonui/Utils/UIColor+CommonUI.h"

namespace qxw {

px::ui::ColorRef TulvanWalletSDKPublic::colorWithStr(const px::String& text) { return CommonUI::colorWithStr(text); }

px::ui::ViewControllerRef tulvanWalletSchemeTopRootViewController(const px::ui::ViewControllerRef& controller) {
    if (!controller) return nullptr;
    if (auto presented = controller->presentedViewController())
        return tulvanWalletSchemeTopRootViewController(presented);
    if (auto nav = std::dynamic_pointer_cast<px::ui::NavigationController>(controller))
        if (auto top = nav->topViewController()) return tulvanWalletSchemeTopRootViewController(top);
    return controller;
}

}  // namespace qxw
