#pragma once
#include <memory>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/TableViewCell.h>

namespace qxw {

// The one-row cell that shows a way to pay or a bank card: a leading icon, a title with an
// optional second line, an optional right-hand text, an image at the right end and optional
// separators. The owner sets each element through its setter; each setter lays out only its own
// part from the current frames, and nothing is reset when the table reuses the cell.
class QXWalletCompositeTableViewCell : public px::ui::TableViewCell {
    PX_CLASS("QXWalletCompositeTableViewCell")
    static std::shared_ptr<QXWalletCompositeTableViewCell> createWithStyleReuseIdentifier(
        px::ui::TableViewCellStyle style, const px::String& reuseIdentifier);
    void initWithStyleReuseIdentifier(px::ui::TableViewCellStyle style, const px::String& reuseIdentifier) override;

    px::ui::ImageViewRef headImageView() const { return headImageView_; }
    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    px::ui::LabelRef descriptionLable() const { return descriptionLable_; }
    px::ui::LabelRef tailLabel() const { return tailLabel_; }
    px::ui::ImageViewRef selectImageView() const { return selectImageView_; }
    px::ui::ViewRef topLine() const { return topLine_; }
    px::ui::ViewRef bottomLine() const { return bottomLine_; }

    // The text setters take a value so that a null from a parsed answer can be told from nil:
    // null is ignored, nil empties (or hides) the element.
    void setTitleText(const px::Value& text);
    void setDescriptionText(const px::Value& text);
    void setTailText(const px::Value& text);
    void setTailTextWithHasSpace(const px::String& text, bool hasSpace);
    void setHeadImageWithURLWithPlaceholder(const px::String& url, const px::String& placeholder);
    void setSelectImage(const px::String& imageName);
    void setHeadIsGray(bool gray);
    void setHeadImageHidden(bool hidden);
    void setSelectImageHidden(bool hidden);
    void setIsHiddenTopLineWithIsFullScreenLine(bool hidden, bool fullScreen);
    void setIsHiddenBottomLineWithIsFullScreenLine(bool hidden, bool fullScreen);
    void setTitleLableTextColor(const px::ui::ColorRef& color);
    void setDescriptionTextColor(const px::ui::ColorRef& color);
    void setTailTextColor(const px::ui::ColorRef& color);
    void setCellGrayColor(const px::ui::ColorRef& color);
    void setStyle(px::ui::TableViewCellSelectionStyle style);
    void setSelectedAnimated(bool selected, bool animated) override;

protected:
    QXWalletCompositeTableViewCell() = default;
    friend struct px::ui::UiAccess;

private:
    // Title block in the one- or two-line arrangement with the given title width.
    void arrangeTitle(double titleWidth, double descriptionWidth);

    px::ui::ImageViewRef headImageView_, selectImageView_;
    px::ui::LabelRef titleLabel_, descriptionLable_, tailLabel_;
    px::ui::ViewRef topLine_, bottomLine_;
};

using QXWalletCompositeTableViewCellRef = std::shared_ptr<QXWalletCompositeTableViewCell>;

}  // namespace qxw
