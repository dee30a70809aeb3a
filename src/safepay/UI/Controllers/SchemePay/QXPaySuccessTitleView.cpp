/*
 * Places an image view and a fixed text side by side, from the view's bounds on each layout pass.
 */
#include "safepay/UI/Controllers/SchemePay/QXPaySuccessTitleView.h"

#include <px/ui/Make.h>

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXPaySuccessTitleView> QXPaySuccessTitleView::createWithFrame(const Rect& frame) {
    auto v = make<QXPaySuccessTitleView>();
    v->initWithFrame(frame);
    return v;
}

void QXPaySuccessTitleView::registerClass() { px::rt::ClassBuilder<QXPaySuccessTitleView>("UIView").registerClass(); }

void QXPaySuccessTitleView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    successImageView_ = ImageView::create();
    successLabel_ = Label::create();
    successLabel_->setText("支付成功");
    addSubview(successImageView_);
    addSubview(successLabel_);
}

void QXPaySuccessTitleView::layoutSubviews() {
    View::layoutSubviews();
    const Rect b = bounds();
    // In a view of 320 by 70 the inner area is 230 by 40 at (45, 15). The image takes x 45 to 75
    // and the text 80 to 275; the image's 30 points are kept even when it shows nothing.
    const Rect inner(b.x() + 45, b.y() + 15, b.width() - 90, b.height() - 30);
    successImageView_->setFrame(Rect(inner.x(), inner.y(), 30, inner.height()));
    successLabel_->setFrame(Rect(inner.x() + 30 + 5, inner.y(), inner.width() - 35, inner.height()));
}

}  // namespace qxw
