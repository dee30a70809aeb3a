#include "commonui/UI/Views/QXWalletCopyrightView/QXWalletCopyrightView.h"

#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/UIView+TulvanWalletFrame.h"

namespace qxw {

using namespace px::ui;
using namespace qxw::TulvanWalletFrame;

std::shared_ptr<QXWalletCopyrightView> QXWalletCopyrightView::view() {
    auto v = make<QXWalletCopyrightView>();
    v->init();
    return v;
}

void QXWalletCopyrightView::init() {
    Rect screen = Screen::mainScreen()->bounds();
    initWithFrame(Rect(0, 0, screen.width(), 30));
    logo_ = ImageView::createWithFrame(Rect(0, 4, 15, 15));
    logo_->setImage(CommonUI::qxw_bundleImageNamed(px::String("tulvan_main_icon_default@2x")));
    addSubview(logo_);
    label_ = TulvanWalletCommonUIConstant::qxw_templateLabelWithFontColorText(
        Font::systemFontOfSize(12), Color::colorWithRedGreenBlueAlpha(204 / 255.0, 204 / 255.0, 204 / 255.0, 1),
        "途万钱包");
    addSubview(label_);
    setQxw_height(*this, qxw_bottom(*logo_) + 14);
    setQxw_left(*logo_, (qxw_width(*this) - qxw_width(*logo_) - qxw_width(*label_) - 4) / 2);
    setQxw_left(*label_, qxw_right(*logo_) + 4);
    setQxw_centerY(*label_, qxw_centerY(*logo_));
    setQxw_bottom(*this, screen.height() - 64);
}

}  // namespace qxw
