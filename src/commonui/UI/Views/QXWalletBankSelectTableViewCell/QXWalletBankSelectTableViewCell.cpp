/*
 * Lays out a 53-point bank row: logo, title and optional description on the left, selection mark,
 * arrow image and centre mark on the right, and a discount badge. All views are created in the
 * init method with fixed frames, and the setters then move, recolour or hide them, so none of them
 * may run before it. Titles and descriptions share one left edge derived from the logo, and the
 * right-hand views keep their distance from the right edge when the cell is resized.
 */
#include "commonui/UI/Views/QXWalletBankSelectTableViewCell/QXWalletBankSelectTableViewCell.h"

#include <px/ui/ImageNamed.h>
#include <px/ui/Screen.h>

#include "commonui/UI/Views/QXWalletDisplayCell/QXWalletDisplayCell.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXWalletBankSelectTableViewCell> QXWalletBankSelectTableViewCell::createWithStyleReuseIdentifier(
    TableViewCellStyle style, const px::String& reuseIdentifier) {
    return TableViewCell::createAs<QXWalletBankSelectTableViewCell>(style, reuseIdentifier);
}

void QXWalletBankSelectTableViewCell::initWithStyleReuseIdentifier(TableViewCellStyle style,
                                                                   const px::String& reuseIdentifier) {
    TableViewCell::initWithStyleReuseIdentifier(style, reuseIdentifier);
    const Float cellWidth = frame().size.width;
    const Float screenWidth = Screen::mainScreen()->bounds().size.width;
    setBackgroundColor(Color::whiteColor());

    headImageView_ = ImageView::createWithFrame(Rect(15, 14, 24, 24));
    headImageView_->setImage(CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_new_raz_checked@3x"));
    contentView()->addSubview(headImageView_);
    const Float logoX = headImageView_->frame().origin.x;

    // The title starts 10 points after the 24-point logo, at x 49. setDescriptionText repeats this
    // as logoX + 34, so the two must change together.
    titleLabel_ = Label::createWithFrame(Rect(logoX + 24 + 10, 16.5, screenWidth - (logoX + 7.5), 20));
    titleLabel_->setFont(Font::systemFontOfSize(15));
    titleLabel_->setBackgroundColor(Color::clearColor());
    titleLabel_->setTextColor(Color::colorWithRedGreenBlueAlpha(1.0 / 3, 1.0 / 3, 1.0 / 3, 1));
    titleLabel_->setTextAlignment(TextAlignment::Left);
    contentView()->addSubview(titleLabel_);

    // Stays hidden and without a frame until setDescriptionText gives it a text.
    descriptionLable_ = Label::createWithFrame(Rect());
    descriptionLable_->setHidden(true);
    descriptionLable_->setFont(Font::systemFontOfSize(12));
    descriptionLable_->setTextColor(titleLabel_->textColor());
    descriptionLable_->setBackgroundColor(Color::clearColor());
    descriptionLable_->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    contentView()->addSubview(descriptionLable_);

    selectImageView_ = ImageView::createWithFrame(Rect(cellWidth - 15 - 22, 15.5, 22, 22));
    // The frame comes from the cell's width at creation, which may differ from its width in the
    // table; the flexible left margin keeps the mark at the right edge.
    selectImageView_->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin);
    selectImageView_->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(selectImageView_);

    moreImageView_ = ImageView::createWithFrame(Rect(cellWidth - 15 - 12, 17, 10, 18));
    moreImageView_->setHidden(true);
    moreImageView_->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin);
    contentView()->addSubview(moreImageView_);

    // The small mark is centred on the selection mark, which must already have its frame. In a
    // 320-point cell the centre is (294, 26.5), so the small mark starts at (289, 21.5).
    const Point markCentre = selectImageView_->center();
    centerImageView_ = ImageView::createWithFrame(Rect(markCentre.x - 5, markCentre.y - 5, 10, 10));
    centerImageView_->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin);
    centerImageView_->setBackgroundColor(Color::clearColor());
    centerImageView_->setHidden(true);
    contentView()->addSubview(centerImageView_);

    discountImageView_ = QXWalletCellDiscountBadge(Rect(190, 19, 25, 15), Size(25, 15), discountLabel_);
    contentView()->addSubview(discountImageView_);

    // The line fills the last half point of the row, from 52.5 to 53. It is added to the cell
    // itself and brought to the front, so the content view does not cover it.
    bottomLine_ = View::createWithFrame(Rect(15, 52.5, screenWidth, 0.5));
    bottomLine_->setBackgroundColor(Color::colorWithRedGreenBlueAlpha(0.8, 0.8, 0.8, 1));
    bottomLine_->setHidden(true);
    bottomLine_->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    addSubview(bottomLine_);
    bringSubviewToFront(bottomLine_);

    setSelectionStyle(TableViewCellSelectionStyle::None);
}

// Changes how the row reacts to selection, not the cell style given at creation. The number is
// cast unchecked, so it has to be a value of TableViewCellSelectionStyle.
void QXWalletBankSelectTableViewCell::setStyle(long style) {
    setSelectionStyle(static_cast<TableViewCellSelectionStyle>(style));
}

// Switches between a one-line and a two-line row. Both branches set the title's frame and the
// description's visibility, so a reused cell does not keep the earlier row's layout.
void QXWalletBankSelectTableViewCell::setDescriptionText(const px::String& d) {
    const Float logoX = headImageView_->frame().origin.x;
    const Float cellWidth = frame().size.width;
    if (!d.isNil() && d.length() > 0) {
        descriptionLable_->setText(d);
        descriptionLable_->setHidden(false);
        titleLabel_->setFrame(Rect(logoX + 34, 7.5, cellWidth - (logoX + 7.5), 20));
        const Rect title = titleLabel_->frame();
        // The description begins where the title ends, at 7.5 + 20 = 27.5. In a 320-point cell it
        // is 234 wide and ends at 283, just where the selection mark starts.
        descriptionLable_->setFrame(
            Rect(title.origin.x, title.size.height + 5 + 2.5, cellWidth - title.origin.x - 15 - 22, 16));
    } else {
        descriptionLable_->setHidden(true);
        // Without a description the title is centred in the row: (53 - 20) / 2 = 16.5.
        titleLabel_->setFrame(Rect(logoX + 34, 16.5, cellWidth - (logoX + 7.5), 20));
    }
}

void QXWalletBankSelectTableViewCell::setHeadIsGray(bool gray) {
    if (gray) {
        // The logo is greyed by a white veil at 60 percent over it. An earlier veil goes first,
        // since stacked veils would make the logo paler with each call. The new one takes the
        // logo's current frame and does not follow later changes to it.
        if (headGrayView_) headGrayView_->removeFromSuperview();
        headGrayView_ = View::createWithFrame(headImageView_->frame());
        headGrayView_->setBackgroundColor(Color::whiteColor());
        headGrayView_->setAlpha(0.6);
        contentView()->addSubview(headGrayView_);
        headImageView_->setHidden(false);
        contentView()->bringSubviewToFront(headGrayView_);
    } else if (headGrayView_) {
        headGrayView_->setHidden(true);
        headGrayView_->removeFromSuperview();
        headGrayView_.reset();
    }
}

// Besides colouring both texts, this hands the selection marks and the discount label to the
// shared greying helper.
void QXWalletBankSelectTableViewCell::setCellGrayColor(const ColorRef& c) {
    titleLabel_->setTextColor(c);
    descriptionLable_->setTextColor(c);
    QXWalletCellGreyMarks(selectImageView_, centerImageView_, discountLabel_);
}

// Colours the two texts only; the marks passed to the greying helper in setCellGrayColor are not
// touched here.
void QXWalletBankSelectTableViewCell::setCellBlockColor(const ColorRef& c) {
    titleLabel_->setTextColor(c);
    descriptionLable_->setTextColor(c);
}

void QXWalletBankSelectTableViewCell::setSelectImageViewSize(Size size) {
    // The right margin grows with the image, as one and a half widths are taken off. A 22-point
    // square in a 320-point cell lands at x 272 and y 15.5, centred in the 53-point row.
    selectImageView_->setFrame(
        Rect(frame().size.width - 15 - 1.5 * size.width, (53 - size.height) * 0.5, size.width, size.height));
}

void QXWalletBankSelectTableViewCell::resetDisCountOriginX() {
    discountImageView_->setImage(QXWalletCellDiscountBadgeImage());
    // The badge follows the title's text, so call this after the text is set and again when it
    // changes. A text 60 points wide starting at x 49 puts the badge at 60 + 49 + 12.5 = 121.5.
    discountImageView_->setFrame(
        Rect(QXWalletCellTitleTextWidth(titleLabel_->text()) + titleLabel_->frame().origin.x + 7.5 + 5, 19, 25, 15));
}

void QXWalletBankSelectTableViewCell::setHeadImageWithURLWithPlaceholder(const px::String& url,
                                                                         const ImageRef& placeholder) {
    if (!url.isNil() && url.length() > 0) {
        sd_setImageWithURL(headImageView_, url, placeholder);
    } else {
        // Through the downloader too, so a logo still loading for the row's earlier use is
        // cancelled instead of replacing the placeholder later; an empty address fails at once.
        sd_setImageWithURL(headImageView_, px::String(""), placeholder);
    }
}

void QXWalletBankSelectTableViewCell::setSelectedAnimated(bool selected, bool animated) {
    // Selection changes none of the views created here; the marks are set by whoever fills the
    // row.
    TableViewCell::setSelectedAnimated(selected, animated);
}

}  // namespace qxw
