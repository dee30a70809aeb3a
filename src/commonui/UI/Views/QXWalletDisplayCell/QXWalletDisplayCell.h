#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Image.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/TableViewCell.h>

namespace qxw {

// Width-scaled length of the kit's rows: ceil(x x screen width / 320), the product in single precision.
px::ui::Float QXWalletScaledLength(double x);
// Separator thickness: 0.25 point on screens at least 736 points high, else 0.5.
px::ui::Float QXWalletHairlineThickness();

// Pieces the kit's read-only rows share.
// The title text's width for placing the discount badge (system font 14 within 300 x 9999).
px::ui::Float QXWalletCellTitleTextWidth(const px::String& title);
// The greyed marks: the plain radio image, no centre dot, no discount text.
void QXWalletCellGreyMarks(const px::ui::ImageViewRef& selectImageView, const px::ui::ImageViewRef& centerImageView,
                           const px::ui::LabelRef& discountLabel);
// A hidden discount badge (corner radius 2, clipped) holding its white, centred 11-point label.
px::ui::ImageViewRef QXWalletCellDiscountBadge(const px::ui::Rect& frame, const px::ui::Size& labelSize,
                                               px::ui::LabelRef& label);
// The badge's image once it is placed.
px::ui::ImageRef QXWalletCellDiscountBadgeImage();
// The rows' separators in #d9d9d9, made once into `line` and re-added when missing from the
// cell: the top one from x 0 (toEdge) or 15, the bottom one at the cell's scaled height.
void QXWalletCellShowTopLine(px::ui::View& cell, px::ui::ViewRef& line, bool toEdge);
void QXWalletCellShowBottomLine(px::ui::View& cell, px::ui::ViewRef& line);
// From system 7 on, the cell's accessory view moves 12 scaled points to the right (after layout).
void QXWalletCellShiftAccessory(px::ui::TableViewCell& cell);

// A 44-point read-only row: a title, a value beside it and optional marks (selection mark,
// centre dot, "more" arrow, discount badge, separators). Geometry scales with the screen width.
// Setters apply their value to the matching subview at once.
class QXWalletDisplayCell : public px::ui::TableViewCell {
    PX_CLASS("QXWalletDisplayCell")
    static std::shared_ptr<QXWalletDisplayCell> createWithStyleReuseIdentifier(px::ui::TableViewCellStyle style,
                                                                               const px::String& reuseIdentifier);
    void initWithStyleReuseIdentifier(px::ui::TableViewCellStyle style, const px::String& reuseIdentifier) override;

    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    px::ui::LabelRef detailLabel() const { return detailLabel_; }
    px::ui::ImageViewRef selectImageView() const { return selectImageView_; }
    px::ui::ImageViewRef moreImageView() const { return moreImageView_; }
    px::ui::ImageViewRef centerImageView() const { return centerImageView_; }
    px::ui::ImageViewRef discountImageView() const { return discountImageView_; }
    px::ui::LabelRef discountLabel() const { return discountLabel_; }
    // A separator the owner may supply; the cell makes none itself.
    px::ui::ViewRef bottomLine() const { return bottomLine_; }
    void setBottomLine(const px::ui::ViewRef& v) { bottomLine_ = v; }

    px::String titleText() const { return titleLabel_->text(); }
    void setTitleText(const px::String& t) { titleLabel_->setText(t); }
    px::String detailText() const { return detailLabel_->text(); }
    void setDetailText(const px::String& t) { detailLabel_->setText(t); }
    px::ui::ColorRef titleColor() const { return titleLabel_->textColor(); }
    void setTitleColor(const px::ui::ColorRef& c) { titleLabel_->setTextColor(c); }
    px::ui::ColorRef detailColor() const { return detailLabel_->textColor(); }
    void setDetailColor(const px::ui::ColorRef& c) { detailLabel_->setTextColor(c); }
    px::ui::FontRef titleFont() const { return titleLabel_->font(); }
    void setTitleFont(const px::ui::FontRef& f) { titleLabel_->setFont(f); }
    px::ui::FontRef detailTextFont() const { return detailLabel_->font(); }
    void setDetailTextFont(const px::ui::FontRef& f) { detailLabel_->setFont(f); }
    px::ui::ImageRef selectImage() const { return selectImageView_->image(); }
    void setSelectImage(const px::ui::ImageRef& i) { selectImageView_->setImage(i); }
    px::ui::ImageRef centerImage() const { return centerImageView_->image(); }
    void setCenterImage(const px::ui::ImageRef& i) { centerImageView_->setImage(i); }
    void setCenterImageHidden(bool hidden) { centerImageView_->setHidden(hidden); }
    // The cell's selection style (a TableViewCellSelectionStyle value).
    void setStyle(long style);
    bool isHiddenBottomLine() const { return bottomLine_ && bottomLine_->isHidden(); }
    void setIsHiddenBottomLine(bool hidden);
    px::ui::Float titleWidth() const { return titleLabel_->frame().size.width; }
    // Fixed-width title (15, 12, w, 20) and the detail after it, unscaled.
    void setTitleWidth(px::ui::Float w);
    // A wide title for choosing a card, unscaled.
    void setTitleWidthSelectCardCell();

    // The greyed state: title and detail in the colour, the plain radio mark, no dot, no discount text.
    void setCellGrayColor(const px::ui::ColorRef& c);
    void setCellBlockColor(const px::ui::ColorRef& c);
    void setSelectImageViewSize(px::ui::Size size);
    // Places the discount badge just after the title's text.
    void resetDisCountOriginX();
    // Adds the top separator (made on the first call, at x 0 with edge, else 15; it keeps that place).
    void showTopLineToEdge(bool edge);
    // Adds the bottom separator (made on the first call).
    void showBottomLine();

    void layoutSubviews() override;

protected:
    QXWalletDisplayCell() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::LabelRef titleLabel_, detailLabel_, discountLabel_;
    px::ui::ImageViewRef selectImageView_, moreImageView_, centerImageView_, discountImageView_;
    px::ui::ViewRef bottomLine_, topLineView_, bottomLineView_;
};

}  // namespace qxw
