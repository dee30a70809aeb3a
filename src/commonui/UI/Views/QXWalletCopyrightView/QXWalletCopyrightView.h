#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The footer with the wallet logo and product name, its bottom 64 points above the screen's.
class QXWalletCopyrightView : public px::ui::View {
    PX_CLASS("QXWalletCopyrightView")
    static std::shared_ptr<QXWalletCopyrightView> view();
    static std::shared_ptr<QXWalletCopyrightView> create() { return view(); }
    virtual void init();
    px::ui::ImageViewRef logoView() const { return logo_; }
    px::ui::LabelRef nameLabel() const { return label_; }

protected:
    QXWalletCopyrightView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ImageViewRef logo_;
    px::ui::LabelRef label_;
};

}  // namespace qxw
