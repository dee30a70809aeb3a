/*
 * Builds the amount header's subviews once in initWithFrame and leaves their texts to the owner.
 * The frames come from the main screen's width, not from the view's own frame. Each layout pass
 * then applies the two flags and puts the arrow behind the discount title, whose width is only
 * known once the owner has set it. With both flags at their default of false, the hint line shows
 * and the discount line is hidden.
 */
#include "safepay/UI/Views/Public/QXWalletPayAmountHeadView.h"

#include <cmath>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

namespace {
// ceil(k × W / 320) in single precision, W the main screen's width.
float s(float k) { return std::ceil(k * (QXWalletScreenWidth() / 320.0f)); }
// Dividing by 255.0 keeps the fraction; integer division would turn every channel below 255 into
// 0.
ColorRef rgb(int r, int g, int b) { return Color::colorWithRedGreenBlueAlpha(r / 255.0, g / 255.0, b / 255.0, 1); }
}  // namespace

std::shared_ptr<QXWalletPayAmountHeadView> QXWalletPayAmountHeadView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletPayAmountHeadView>();
    v->initWithFrame(frame);
    return v;
}

void QXWalletPayAmountHeadView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    const float sw = QXWalletScreenWidth();
    cashBackLabel_ = Label::createWithFrame(Rect(0, 10, sw, s(14)));
    cashBackLabel_->setFont(Font::systemFontOfSize(12));
    cashBackLabel_->setTextColor(rgb(233, 70, 67));
    cashBackLabel_->setBackgroundColor(Color::clearColor());
    cashBackLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(cashBackLabel_);

    // Overlaps the cash-back line: on a 375-point screen that one spans 10 to 27 and this one 22
    // to 37. layoutSubviews therefore shows just one of them.
    hintLabel_ = Label::createWithFrame(Rect(0, 22, sw, s(12)));
    hintLabel_->setBackgroundColor(Color::clearColor());
    hintLabel_->setText(px::String::empty());
    hintLabel_->setTextAlignment(TextAlignment::Center);
    hintLabel_->setTextColor(CommonUI::colorWithStr("aaaaaa"));
    addSubview(hintLabel_);

    orderAmountLabel_ = Label::createWithFrame(Rect(0, 44, sw, s(45)));
    orderAmountLabel_->setBackgroundColor(Color::clearColor());
    orderAmountLabel_->setTextAlignment(TextAlignment::Center);
    orderAmountLabel_->setFont(Font::systemFontOfSize(45));
    orderAmountLabel_->setTextColor(CommonUI::colorWithStr("111111"));
    addSubview(orderAmountLabel_);

    discountBtn_ = Button::buttonWithType(ButtonType::Custom);
    // Hangs on the amount label's lower edge, so that label needs its frame first. The width
    // leaves out s(20), the arrow's size.
    discountBtn_->setFrame(Rect(0, orderAmountLabel_->frame().maxY(), sw - s(20), s(28)));
    discountBtn_->setTitleColorForState(CommonUI::colorWithStr("111111"), ControlStateNormal);
    discountBtn_->titleLabel()->setFont(Font::systemFontOfSize(12));
    addSubview(discountBtn_);

    discountImageView_ = ImageView::create();
    discountImageView_->setImage(CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_new_more@3x"));
    addSubview(discountImageView_);
}

void QXWalletPayAmountHeadView::setCouponClickTargeHandle(const std::weak_ptr<px::Object>& target,
                                                          Control::Action action) {
    // The button exists only after initWithFrame, so a target can be set only from then on.
    discountBtn_->addTarget(target, "couponClick", std::move(action), ControlEventTouchUpInside);
}

void QXWalletPayAmountHeadView::layoutSubviews() {
    View::layoutSubviews();
    discountBtn_->setHidden(!shouldSelectOtherDiscountOrCoupon_);
    discountImageView_->setHidden(!shouldSelectOtherDiscountOrCoupon_);
    cashBackLabel_->setHidden(!shouldShowCashBack_);
    hintLabel_->setHidden(shouldShowCashBack_);
    auto title = discountBtn_->attributedTitleForState(ControlStateNormal);
    // The width is taken from the attributed title; when there is none, a default string is
    // measured rather than a null title read.
    const float w = TulvanWalletCommonUIConstant::getTextWidthFont(title ? title->string() : px::String(),
                                                                   Font::systemFontOfSize(14));
    const float sw = QXWalletScreenWidth();
    // The title is centred in a button sw - s(20) wide, so half its width past that centre is its
    // right end. With sw = 375, s(20) = 24 and w = 100, the arrow starts at (351 + 100) / 2 =
    // 225.5.
    discountImageView_->setFrame(Rect((sw - s(20) + w) / 2, orderAmountLabel_->frame().maxY() + 4, s(20), s(20)));
}

}  // namespace qxw
