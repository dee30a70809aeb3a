#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/TableViewCell.h>

namespace qxw {

// A popover row: a 21-point icon 16 points from the left and a 16-point #666666 title; without
// the icon the title starts where the icon would. Highlighting dims title and icon.
class QXPopoverCell : public px::ui::TableViewCell {
    PX_CLASS("QXPopoverCell")
    static std::shared_ptr<QXPopoverCell> createWithStyleReuseIdentifier(px::ui::TableViewCellStyle style,
                                                                         const px::String& reuseIdentifier);
    void initWithStyleReuseIdentifier(px::ui::TableViewCellStyle style, const px::String& reuseIdentifier) override;

    px::ui::ImageViewRef iconImageView() const { return iconImageView_; }
    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    bool isStyleNoIcon() const { return isStyleNoIcon_; }
    // YES takes the icon out of the cell, NO puts it back into the content view.
    void setIsStyleNoIcon(bool noIcon);

    void setHighlightedAnimated(bool highlighted, bool animated) override;
    void layoutSubviews() override;

protected:
    QXPopoverCell() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ImageViewRef iconImageView_;
    px::ui::LabelRef titleLabel_;
    bool isStyleNoIcon_ = false;
};
using QXPopoverCellRef = std::shared_ptr<QXPopoverCell>;

}  // namespace qxw
