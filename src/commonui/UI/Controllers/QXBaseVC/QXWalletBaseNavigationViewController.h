#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/Image.h>
#include <px/ui/NavigationController.h>

namespace qxw {

// The wallet's own navigation controller: the host's bar background, the bar colour, portrait only.
class QXWalletBaseNavigationViewController : public px::ui::NavigationController {
    PX_CLASS("QXWalletBaseNavigationViewController")
    static std::shared_ptr<QXWalletBaseNavigationViewController> create();
    static std::shared_ptr<QXWalletBaseNavigationViewController> createWithRootViewController(
        const px::ui::ViewControllerRef& root);

    void viewDidLoad() override;
    // nil means black; the bar tint from system 7.0, the tint before.
    void setCurNavColor(const px::ui::ColorRef& color);
    // The background when given; always the 0.5-point #D6D6D6 shadow line.
    void setCurNavBgImage(const px::ui::ImageRef& image);

    bool shouldAutorotateToInterfaceOrientation(long orientation) const { return orientation == 1; }
    unsigned supportedInterfaceOrientations() const override { return px::ui::InterfaceOrientationMaskPortrait; }
    bool shouldAutorotate() const override { return true; }

protected:
    QXWalletBaseNavigationViewController() = default;
    friend struct px::ui::UiAccess;
};

}  // namespace qxw
