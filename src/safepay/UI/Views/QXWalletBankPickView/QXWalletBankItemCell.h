/*
 * Declares a table cell that owns an image view and a label and hands both out through getters; it
 * has no setters for them, so the code that fills a row sets the logo and the name on the subviews
 * themselves.
 */
#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/TableViewCell.h>

namespace qxw {

// A row of the supported bank list: the bank's logo and its name.
class QXWalletBankItemCell : public px::ui::TableViewCell {
    PX_CLASS("QXWalletBankItemCell")
    static std::shared_ptr<QXWalletBankItemCell> createWithStyleReuseIdentifier(px::ui::TableViewCellStyle style,
                                                                                const px::String& reuseIdentifier);
    void initWithStyleReuseIdentifier(px::ui::TableViewCellStyle style, const px::String& reuseIdentifier) override;
    void setSelectedAnimated(bool selected, bool animated) override;

    px::ui::ImageViewRef bankIconView() const { return bankIconView_; }
    px::ui::LabelRef bankNameLabel() const { return bankNameLabel_; }

protected:
    // Protected, so outside code goes through the factory; both view refs stay default-constructed
    // until something assigns them.
    QXWalletBankItemCell() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ImageViewRef bankIconView_;
    px::ui::LabelRef bankNameLabel_;
};

}  // namespace qxw
