/*
 * Declares a table cell made of two labels that it owns and exposes through getters. A cell comes
 * from the factory with a style and a reuse identifier; text then goes in through one setter for
 * each label, the right-hand one also taking a colour.
 */
#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/Label.h>
#include <px/ui/TableViewCell.h>

namespace qxw {

// One amount row of the result page: a grey label on the left and an amount on the right.
class QXWalletPaymentAmountDetailCell : public px::ui::TableViewCell {
    PX_CLASS("QXWalletPaymentAmountDetailCell")
    static std::shared_ptr<QXWalletPaymentAmountDetailCell> createWithStyleReuseIdentifier(
        px::ui::TableViewCellStyle style, const px::String& reuseIdentifier);
    static void registerClass();
    void initWithStyleReuseIdentifier(px::ui::TableViewCellStyle style, const px::String& reuseIdentifier) override;
    void layoutSubviews() override;
    void setSelectedAnimated(bool selected, bool animated) override;

    void setTitleLabelText(const px::String& text);
    void setDetailLabelTextTextColor(const px::String& text, const px::ui::ColorRef& color);

    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    px::ui::LabelRef detailLabel() const { return detailLabel_; }

protected:
    QXWalletPaymentAmountDetailCell() = default;
    friend struct px::ui::UiAccess;

private:
    // Both are created in initWithStyleReuseIdentifier. The setters and layoutSubviews use them
    // without a null check, so the cell must be initialised before either runs.
    px::ui::LabelRef titleLabel_;
    px::ui::LabelRef detailLabel_;
};

}  // namespace qxw
