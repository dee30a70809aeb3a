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

// A 53-point row of a pay-method or card chooser: a bank logo loaded from a URL, a title with an
// optional second line, a selection mark, centre dot, "more" arrow, discount badge and a thin
// bottom separator. Fixed-point geometry; setters apply their value to the subview at once.
class QXWalletBankSelectTableViewCell : public px::ui::TableViewCell {
    PX_CLASS("QXWalletBankSelectTableViewCell")
    static std::shared_ptr<QXWalletBankSelectTableViewCell> createWithStyleReuseIdentifier(
        px::ui::TableViewCellStyle style, const px::String& reuseIdentifier);
    void initWithStyleReuseIdentifier(px::ui::TableViewCellStyle style, const px::String& reuseIdentifier) override;

    px::ui::ImageViewRef headImageView() const { return headImageView_; }
    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    px::ui::LabelRef descriptionLable() const { return descriptionLable_; }
    px::ui::ImageViewRef selectImageView() const { return selectImageView_; }
    px::ui::ImageViewRef moreImageView() const { return moreImageView_; }
    px::ui::ImageViewRef centerImageView() const { return centerImageView_; }
    px::ui::ImageViewRef discountImageView() const { return discountImageView_; }
    px::ui::LabelRef discountLabel() const { return discountLabel_; }
    px::ui::ViewRef bottomLine() const { return bottomLine_; }
    // The veil over the logo; nil unless the logo is greyed.
    px::ui::ViewRef headGrayView() const { return headGrayView_; }

    px::String titleText() const { return titleLabel_->text(); }
    void setTitleText(const px::String& t) { titleLabel_->setText(t); }
    px::String descriptionText() const { return descriptionLable_->text(); }
    // A non-empty text shows the second line and moves the title up; an empty or nil one hides
    // the line (its text stays) and puts the title back in the middle.
    void setDescriptionText(const px::String& d);
    px::ui::ColorRef titleColor() const { return titleLabel_->textColor(); }
    void setTitleColor(const px::ui::ColorRef& c) { titleLabel_->setTextColor(c); }
    void setDescriptionTextColor(const px::ui::ColorRef& c) { descriptionLable_->setTextColor(c); }
    px::ui::FontRef titleFont() const { return titleLabel_->font(); }
    void setTitleFont(const px::ui::FontRef& f) { titleLabel_->setFont(f); }
    void setDetailTextFont(const px::ui::FontRef& f) { descriptionLable_->setFont(f); }
    px::ui::ImageRef selectImage() const { return selectImageView_->image(); }
    void setSelectImage(const px::ui::ImageRef& i) { selectImageView_->setImage(i); }
    px::ui::ImageRef centerImage() const { return centerImageView_->image(); }
    void setCenterImage(const px::ui::ImageRef& i) { centerImageView_->setImage(i); }
    void setCenterImageHidden(bool hidden) { centerImageView_->setHidden(hidden); }
    // The cell's selection style (a TableViewCellSelectionStyle value).
    void setStyle(long style);
    bool isHiddenBottomLine() const { return bottomLine_->isHidden(); }
    void setIsHiddenBottomLine(bool hidden) { bottomLine_->setHidden(hidden); }
    bool headIsGray() const { return headGrayView_ != nullptr; }
    // YES puts one fresh white veil (alpha 0.6) over the logo; NO removes it.
    void setHeadIsGray(bool gray);

    void setCellGrayColor(const px::ui::ColorRef& c);
    void setCellBlockColor(const px::ui::ColorRef& c);
    void setSelectImageViewSize(px::ui::Size size);
    void resetDisCountOriginX();
    // The logo from the URL (the placeholder until it arrives); the placeholder alone for an empty text.
    void setHeadImageWithURLWithPlaceholder(const px::String& url, const px::ui::ImageRef& placeholder);

    void setSelectedAnimated(bool selected, bool animated) override;

protected:
    QXWalletBankSelectTableViewCell() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ImageViewRef headImageView_, selectImageView_, moreImageView_, centerImageView_, discountImageView_;
    px::ui::LabelRef titleLabel_, descriptionLable_, discountLabel_;
    px::ui::ViewRef bottomLine_, headGrayView_;
};

}  // namespace qxw
