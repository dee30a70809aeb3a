#include "commonui/UI/Views/QXWalletDisplayCell/QXWalletDisplayCell.h"

#include <cmath>

#include <px/ui/Layer.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

namespace {

Float screenWidth() {
    auto screen = Screen::mainScreen();
    return screen ? screen->bounds().size.width : 0;
}

ColorRef grey(double white) { return Color::colorWithRedGreenBlueAlpha(white, white, white, 1); }

}  // namespace

Float QXWalletScaledLength(double x) {
    const float product = static_cast<float>(x * screenWidth() / 320.0);
    return std::ceil(product);
}

Float QXWalletHairlineThickness() {
    auto screen = Screen::mainScreen();
    return (screen && screen->bounds().size.height >= 736) ? 0.25 : 0.5;
}

Float QXWalletCellTitleTextWidth(const px::String& title) {
    return TulvanWalletCommonUIConstant::stringSizeWithFontWithSizeWithString(Font::systemFontOfSize(14),
                                                                              Size(300, 9999), title)
        .width;
}

void QXWalletCellGreyMarks(const ImageViewRef& selectImageView, const ImageViewRef& centerImageView,
                           const LabelRef& discountLabel) {
    selectImageView->setImage(CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_new_radio_default@3x"));
    centerImageView->setHidden(true);
    discountLabel->setHidden(true);
}

ImageViewRef QXWalletCellDiscountBadge(const Rect& frame, const Size& labelSize, LabelRef& label) {
    auto badge = ImageView::createWithFrame(frame);
    badge->setBackgroundColor(Color::clearColor());
    badge->setHidden(true);
    badge->layer()->setCornerRadius(2);
    badge->layer()->setMasksToBounds(true);
    label = Label::createWithFrame(Rect(Point(0, 0), labelSize));
    label->setFont(Font::systemFontOfSize(11));
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(Color::whiteColor());
    label->setBackgroundColor(Color::clearColor());
    label->setHidden(false);
    badge->addSubview(label);
    return badge;
}

ImageRef QXWalletCellDiscountBadgeImage() {
    return CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_zhe_default_bottom@3x");
}

void QXWalletCellShowTopLine(View& cell, ViewRef& line, bool toEdge) {
    if (!line) {
        line = View::createWithFrame(Rect(toEdge ? 0 : 15, 0, screenWidth(), QXWalletHairlineThickness()));
        line->setBackgroundColor(CommonUI::colorWithStr("d9d9d9"));
        line->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    }
    if (line->superview().get() != &cell) cell.addSubview(line);
}

void QXWalletCellShowBottomLine(View& cell, ViewRef& line) {
    if (!line) {
        const Float t = QXWalletHairlineThickness();
        line = View::createWithFrame(Rect(0, QXWalletScaledLength(cell.frame().size.height) - t, screenWidth(), t));
        line->setBackgroundColor(CommonUI::colorWithStr("d9d9d9"));
        line->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    }
    if (line->superview().get() != &cell) cell.addSubview(line);
}

void QXWalletCellShiftAccessory(TableViewCell& cell) {
    if (!QXWalletSystemAtLeast7()) return;
    if (auto accessory = cell.accessoryView())
        accessory->setFrame(accessory->frame().offsetBy(QXWalletScaledLength(12), 0));
}

std::shared_ptr<QXWalletDisplayCell> QXWalletDisplayCell::createWithStyleReuseIdentifier(
    TableViewCellStyle style, const px::String& reuseIdentifier) {
    return TableViewCell::createAs<QXWalletDisplayCell>(style, reuseIdentifier);
}

void QXWalletDisplayCell::initWithStyleReuseIdentifier(TableViewCellStyle style, const px::String& reuseIdentifier) {
    TableViewCell::initWithStyleReuseIdentifier(style, reuseIdentifier);
    const auto s = [](double x) { return QXWalletScaledLength(x); };
    const Float cellWidth = frame().size.width, cellHeight = frame().size.height;
    setBackgroundColor(Color::whiteColor());

    titleLabel_ = Label::createWithFrame(Rect(15, s(12), s(90), s(20)));
    titleLabel_->setFont(Font::boldSystemFontOfSize(15));
    titleLabel_->setBackgroundColor(Color::clearColor());
    titleLabel_->setTextColor(grey(17.0 / 255.0));
    titleLabel_->setTextAlignment(TextAlignment::Left);
    titleLabel_->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    contentView()->addSubview(titleLabel_);

    // Placed at the title's width, not its right edge.
    detailLabel_ = Label::createWithFrame(Rect(titleLabel_->frame().size.width, s(12), s(cellWidth - 140), s(20)));
    detailLabel_->setFont(Font::systemFontOfSize(15));
    detailLabel_->setTextColor(titleLabel_->textColor());
    detailLabel_->setBackgroundColor(Color::clearColor());
    detailLabel_->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    contentView()->addSubview(detailLabel_);

    selectImageView_ = ImageView::createWithFrame(Rect(s(cellWidth - 15 - 22), s(11), s(22), s(22)));
    selectImageView_->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin);
    selectImageView_->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(selectImageView_);

    moreImageView_ = ImageView::createWithFrame(Rect(s(cellWidth - 15 - 12), s(13), s(10), s(18)));
    moreImageView_->setHidden(true);
    moreImageView_->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin);
    contentView()->addSubview(moreImageView_);

    const Point markCentre = selectImageView_->center();
    centerImageView_ = ImageView::createWithFrame(Rect(s(markCentre.x - 5), s(markCentre.y - 5), s(10), s(10)));
    centerImageView_->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin);
    centerImageView_->setBackgroundColor(Color::clearColor());
    centerImageView_->setHidden(true);
    contentView()->addSubview(centerImageView_);

    discountImageView_ = QXWalletCellDiscountBadge(Rect(s(190), s((cellHeight - 15) * 0.5), s(25), s(15)),
                                                   Size(s(25), s(15)), discountLabel_);
    contentView()->addSubview(discountImageView_);

    setSelectionStyle(TableViewCellSelectionStyle::None);
}

void QXWalletDisplayCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    QXWalletCellShiftAccessory(*this);
}

void QXWalletDisplayCell::setStyle(long style) { setSelectionStyle(static_cast<TableViewCellSelectionStyle>(style)); }

void QXWalletDisplayCell::setIsHiddenBottomLine(bool hidden) {
    if (bottomLine_) bottomLine_->setHidden(hidden);
}

void QXWalletDisplayCell::setTitleWidth(Float w) {
    titleLabel_->setFrame(Rect(15, 12, w, 20));
    detailLabel_->setFrame(Rect(15 + w, 12, frame().size.width - 15 - w - 15 - 22 - 5, 20));
}

void QXWalletDisplayCell::setTitleWidthSelectCardCell() {
    titleLabel_->setFrame(Rect(15, 12, frame().size.width - 30 - 22 - 5, 20));
}

void QXWalletDisplayCell::setCellGrayColor(const ColorRef& c) {
    titleLabel_->setTextColor(c);
    detailLabel_->setTextColor(c);
    QXWalletCellGreyMarks(selectImageView_, centerImageView_, discountLabel_);
}

void QXWalletDisplayCell::setCellBlockColor(const ColorRef& c) {
    titleLabel_->setTextColor(c);
    detailLabel_->setTextColor(c);
}

void QXWalletDisplayCell::setSelectImageViewSize(Size size) {
    selectImageView_->setFrame(Rect(frame().size.width - 15 - size.width - 0.5 * size.width, (44 - size.height) * 0.5,
                                    size.width, size.height));
}

void QXWalletDisplayCell::resetDisCountOriginX() {
    discountImageView_->setImage(QXWalletCellDiscountBadgeImage());
    discountImageView_->setFrame(
        Rect(QXWalletCellTitleTextWidth(titleLabel_->text()) + titleLabel_->frame().origin.x + 7.5,
             discountImageView_->frame().origin.y, 25, 15));
}

void QXWalletDisplayCell::showTopLineToEdge(bool edge) { QXWalletCellShowTopLine(*this, topLineView_, edge); }

void QXWalletDisplayCell::showBottomLine() { QXWalletCellShowBottomLine(*this, bottomLineView_); }

}  // namespace qxw
