/*
 * Draws an amount on a white band at the bottom of the view. initWithFrame makes the subviews
 * without frames, and layoutSubviews places them from the current bounds.
 */
#include "safepay/UI/Controllers/SchemePay/QXOrderTitleView.h"

#include <px/ui/Color.h>
#include <px/ui/Make.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIColor+CommonUI.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXOrderTitleView> QXOrderTitleView::create() {
    auto v = make<QXOrderTitleView>();
    v->initWithFrame(Rect());
    return v;
}

void QXOrderTitleView::registerClass() { px::rt::ClassBuilder<QXOrderTitleView>("UIView").registerClass(); }

void QXOrderTitleView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    moneyBackground_ = View::create();
    moneyBackground_->setBackgroundColor(Color::whiteColor());
    moneyLabel_ = Label::create();
    moneyLabel_->setTextAlignment(TextAlignment::Center);
    moneyLabel_->setFont(QXFontBidBoldTitle());
    topLine_ = View::create();
    topLine_->setBackgroundColor(CommonUI::colorWithStr("#e5e5e5"));
    bottomLine_ = View::create();
    bottomLine_->setBackgroundColor(CommonUI::colorWithStr("#e5e5e5"));
    // The background goes in first, since later subviews are drawn over it; added last, it would
    // hide the amount and both lines.
    addSubview(moneyBackground_);
    addSubview(moneyLabel_);
    addSubview(topLine_);
    addSubview(bottomLine_);
}

void QXOrderTitleView::layoutSubviews() {
    View::layoutSubviews();
    const Rect b = bounds();
    // Measured up from the bottom edge: a view 90 high and 320 wide has its band from 15 to 90,
    // the amount from x 10 to 310 and the lower line at y 89 from x 15 to 305. Height beyond 75 is
    // left empty above the band.
    const Rect band(0, b.height() - 75, b.width(), 75);
    moneyBackground_->setFrame(band);
    moneyLabel_->setFrame(Rect(band.x() + 10, band.y(), band.width() - 20, band.height()));
    topLine_->setFrame(Rect(0, band.y(), b.width(), 1));
    bottomLine_->setFrame(Rect(15, b.height() - 1, b.width() - 30, 1));
}

}  // namespace qxw
