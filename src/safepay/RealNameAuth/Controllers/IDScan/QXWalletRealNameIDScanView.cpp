/*
 * Draws a white rounded outline with a hint picture in it, and changes both the picture and its
 * place when the side changes. The picture is laid out from the frame's size at the moment
 * setNoodlesType runs, so a later resize needs another call to move it.
 */
#include "safepay/RealNameAuth/Controllers/IDScan/QXWalletRealNameIDScanView.h"

#include <cmath>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;

void QXWalletRealNameIDScanView::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameIDScanView>("UIView").registerClass();
}

std::shared_ptr<QXWalletRealNameIDScanView> QXWalletRealNameIDScanView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletRealNameIDScanView>();
    v->initWithFrame(frame);
    return v;
}

// The picture view must exist before setNoodlesType(0) at the end, because that call dereferences
// it.
void QXWalletRealNameIDScanView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setOpaque(false);
    setBackgroundColor(Color::clearColor());
    setClipsToBounds(false);
    layer()->setBorderColor(Color::whiteColor());
    layer()->setBorderWidth(1);
    layer()->setCornerRadius(QXWalletScaled(15));
    headImageView_ = ImageView::create();
    headImageView_->setBackgroundColor(Color::clearColor());
    addSubview(headImageView_);
    setNoodlesType(0);
}

// If QXWalletScaled returned its argument unchanged, a 343 by 216 frame with type 0 would put the
// 105-point picture at x = 343 - 13 - 105 = 225 and y = (216 - 105) / 2 = 55.5.
void QXWalletRealNameIDScanView::setNoodlesType(int32_t type) {
    noodlesType_ = type;
    const double w = frame().width(), h = frame().height(), side = QXWalletScaled(105);
    if (type == 0) {
        headImageView_->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_pop@3x"));
        headImageView_->setFrame(Rect(w - QXWalletScaled(13) - side, (h - side) / 2, side, side));
    } else {
        headImageView_->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_guohui@3x"));
        headImageView_->setFrame(Rect(0, QXWalletScaled(2), side, side));
    }
}

void QXWalletRealNameIDScanView::setHeadImageViewVisible(bool visible) { headImageView_->setHidden(!visible); }

}  // namespace qxw
