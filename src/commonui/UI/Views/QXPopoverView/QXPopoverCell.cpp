/*
 * Builds the popover's menu row and keeps title and icon in step with two states: icon shown or
 * not, and highlighted or not. The init method creates both views once, and setIsStyleNoIcon and
 * layoutSubviews rely on them, so it has to run first. Switching the icon style only records the
 * flag and asks for layout; the frames are worked out in layoutSubviews.
 */
#include "commonui/UI/Views/QXPopoverView/QXPopoverCell.h"

#include <px/ui/Font.h>

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXPopoverCell> QXPopoverCell::createWithStyleReuseIdentifier(TableViewCellStyle style,
                                                                             const px::String& reuseIdentifier) {
    return TableViewCell::createAs<QXPopoverCell>(style, reuseIdentifier);
}

void QXPopoverCell::initWithStyleReuseIdentifier(TableViewCellStyle style, const px::String& reuseIdentifier) {
    TableViewCell::initWithStyleReuseIdentifier(style, reuseIdentifier);
    setBackgroundColor(Color::clearColor());
    contentView()->setBackgroundColor(Color::clearColor());

    iconImageView_ = ImageView::create();
    iconImageView_->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(iconImageView_);

    titleLabel_ = Label::create();
    titleLabel_->setFont(Font::systemFontOfSize(16));
    titleLabel_->setTextAlignment(TextAlignment::Left);
    titleLabel_->setTextColor(Color::colorWithRedGreenBlueAlpha(0.4, 0.4, 0.4, 1));
    titleLabel_->setHighlightedTextColor(Color::colorWithRedGreenBlueAlpha(0.4, 0.4, 0.4, 0.5));
    titleLabel_->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(titleLabel_);
}

// The image view itself is kept when it leaves the cell, so a reused row can get its icon back.
void QXPopoverCell::setIsStyleNoIcon(bool noIcon) {
    isStyleNoIcon_ = noIcon;
    if (noIcon) iconImageView_->removeFromSuperview();
    else contentView()->addSubview(iconImageView_);
    setNeedsLayout();
}

void QXPopoverCell::setHighlightedAnimated(bool highlighted, bool animated) {
    TableViewCell::setHighlightedAnimated(highlighted, animated);
    titleLabel_->setHighlighted(highlighted);
    iconImageView_->setHighlighted(highlighted);
}

void QXPopoverCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Size size = bounds().size;
    iconImageView_->setFrame(Rect(16, (size.height - 21) / 2, 21, 21));
    // Both title frames end 20 points before the right edge. In a 200-point row the title spans 16
    // to 180 without the icon and 47 to 180 with it, 47 being 16 + 21 + 10.
    if (isStyleNoIcon_) titleLabel_->setFrame(Rect(16, 0, size.width - 16 - 20, size.height));
    else titleLabel_->setFrame(Rect(47, 0, size.width - 16 - 21 - 10 - 20, size.height));
}

}  // namespace qxw
