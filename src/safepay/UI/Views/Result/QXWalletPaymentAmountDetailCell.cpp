/*
 * Builds and lays out a table row whose two labels share one 17-point line. The factory constructs
 * the cell and then runs the initializer, which creates both labels once. The setters pass text on
 * to the labels, and the widths are worked out in layoutSubviews: the right-hand text is measured
 * first and the title gets what is left.
 */
#include "safepay/UI/Views/Result/QXWalletPaymentAmountDetailCell.h"

#include <px/ui/Font.h>
#include <px/ui/Make.h>
#include <px/ui/StringDrawing.h>

#include "commonui/Utils/UIColor+CommonUI.h"
#include "safepay/UI/Views/Result/QXWalletResultMetrics.h"

namespace qxw {

using namespace px::ui;
using ResultMetrics::s;

std::shared_ptr<QXWalletPaymentAmountDetailCell> QXWalletPaymentAmountDetailCell::createWithStyleReuseIdentifier(
    TableViewCellStyle style, const px::String& reuseIdentifier) {
    auto c = make<QXWalletPaymentAmountDetailCell>();
    c->initWithStyleReuseIdentifier(style, reuseIdentifier);
    return c;
}

void QXWalletPaymentAmountDetailCell::initWithStyleReuseIdentifier(TableViewCellStyle style,
                                                                   const px::String& reuseIdentifier) {
    TableViewCell::initWithStyleReuseIdentifier(style, reuseIdentifier);
    setBackgroundColor(Color::whiteColor());
    setAccessoryType(TableViewCellAccessoryType::None);
    titleLabel_ = Label::create();
    titleLabel_->setFont(Font::systemFontOfSize(14));
    titleLabel_->setTextColor(CommonUI::colorWithStr("999999"));
    titleLabel_->setBackgroundColor(Color::clearColor());
    titleLabel_->setAutoresizingMask(ViewAutoresizingFlexibleTopMargin | ViewAutoresizingFlexibleBottomMargin);
    addSubview(titleLabel_);
    detailLabel_ = Label::create();
    detailLabel_->setFont(Font::systemFontOfSize(16));
    detailLabel_->setTextAlignment(TextAlignment::Right);
    detailLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);
    detailLabel_->setBackgroundColor(Color::clearColor());
    detailLabel_->setAutoresizingMask(ViewAutoresizingFlexibleTopMargin | ViewAutoresizingFlexibleBottomMargin);
    addSubview(detailLabel_);
}

void QXWalletPaymentAmountDetailCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // The row is placed by the screen width, not the cell's own, so the right margin holds when
    // the table spans the screen.
    const double W = ResultMetrics::screenWidth();
    const px::String detail = detailLabel_->text();
    // A nil text counts as zero width, and the title then takes the whole line between the
    // margins. Otherwise the text is measured with the same font size the initializer gave the
    // label; change one and the other must follow, or the frame no longer fits the text. The width
    // is capped at 200 points, beyond which the label cuts off the tail.
    const double w = detail.isNil()
                         ? 0
                         : sizeWithFontConstrainedToSizeLineBreakMode(detail, Font::systemFontOfSize(16), Size(200, 17),
                                                                      LineBreakMode::TruncatingTail)
                               .width;
    // On a 320-point screen s(15) is 15, so a detail 60 points wide starts at 245, and the title
    // runs from 15 for 230 points, ending exactly where the detail begins.
    detailLabel_->setFrame(Rect(W - s(15) - w, 0, w, 17));
    titleLabel_->setFrame(Rect(s(15), 0, W - 2 * s(15) - w, 17));
}

void QXWalletPaymentAmountDetailCell::setSelectedAnimated(bool selected, bool animated) {
    TableViewCell::setSelectedAnimated(selected, animated);
}

void QXWalletPaymentAmountDetailCell::setTitleLabelText(const px::String& text) { titleLabel_->setText(text); }

void QXWalletPaymentAmountDetailCell::setDetailLabelTextTextColor(const px::String& text, const ColorRef& color) {
    detailLabel_->setText(text);
    // A null colour keeps the one already on the label, so a reused cell goes on showing the
    // colour set last.
    if (color) detailLabel_->setTextColor(color);
}

void QXWalletPaymentAmountDetailCell::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentAmountDetailCell>("UITableViewCell").registerClass();
}

}  // namespace qxw
