#pragma once
#include <memory>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressIndicator.h"

namespace qxw {

enum QXWalletProgressHUDMode : int {
    QXWalletProgressHUDModeIndeterminate = 0,  // the dot indicator
    QXWalletProgressHUDModeDeterminate = 1,
    QXWalletProgressHUDModeAnnularDeterminate = 2,
    QXWalletProgressHUDModeCustomView = 3,
    QXWalletProgressHUDModeText = 4,
};

// The loading overlay shown over a screen while a request runs: a dark rounded panel with the
// wallet logo, the product name and the dot indicator.
class QXWalletProgressHUD : public px::ui::View {
    PX_CLASS("QXWalletProgressHUD")
    static std::shared_ptr<QXWalletProgressHUD> createWithView(const px::ui::ViewRef& view);

    // Over the view below the navigation-bar area (64 points from system 7.0, else 44); notes
    // that a HUD is showing.
    static std::shared_ptr<QXWalletProgressHUD> showHUDAddedToAnimated(const px::ui::ViewRef& view, bool animated);
    // Over the whole view, swallowing touches and pans; leaves the showing flag as it is.
    static std::shared_ptr<QXWalletProgressHUD> showBlockHUDAddedToAnimated(const px::ui::ViewRef& view, bool animated);
    // Hides and removes every HUD that is a direct subview of the view; clears the showing flag.
    static long hideAllHUDsForViewAnimated(const px::ui::ViewRef& view, bool animated);
    static bool isHUD_Show();

    void show(bool animated);
    void hide(bool animated);
    void hideAfterDelay(bool animated, double delay);

    int mode() const { return mode_; }
    void setMode(int mode);
    const px::String& labelText() const { return labelText_; }
    void setLabelText(const px::String& text);
    const px::String& detailsLabelText() const { return detailsLabelText_; }
    void setDetailsLabelText(const px::String& text);
    double opacity() const { return opacity_; }
    px::ui::ViewRef panel() const { return panel_; }
    px::ui::ImageViewRef logoView() const { return logo_; }
    px::ui::LabelRef label() const { return label_; }
    px::ui::LabelRef detailsLabel() const { return details_; }
    px::ui::ViewRef indicator() const { return indicator_; }

    void layoutSubviews() override;

protected:
    QXWalletProgressHUD() = default;
    friend struct px::ui::UiAccess;
    void setup();
    void updateIndicators();
    void done();

private:
    int mode_ = QXWalletProgressHUDModeIndeterminate;
    px::String labelText_, detailsLabelText_;
    double opacity_ = 0.8;
    px::ui::ViewRef panel_;
    px::ui::ImageViewRef logo_;
    px::ui::LabelRef label_, details_;
    px::ui::ViewRef indicator_;
};

}  // namespace qxw
