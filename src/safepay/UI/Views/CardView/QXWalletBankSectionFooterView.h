#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The strip under the card-number section of the card form naming the bank of the card being
// entered: a logo, a bank line beside it and, below, an optional one-cent binding text. The form
// writes the logo, the texts and the flag; the layout pass decides what is visible (nothing when
// the bank line has no text). It reacts to no touch.
class QXWalletBankSectionFooterView : public px::ui::View {
    PX_CLASS("QXWalletBankSectionFooterView")
    static std::shared_ptr<QXWalletBankSectionFooterView> createWithFrame(const px::ui::Rect& frame);
    void initWithFrame(const px::ui::Rect& frame) override;

    px::ui::ImageViewRef bankIconView() const { return bankIconView_; }
    px::ui::LabelRef bankLabel() const { return bankLabel_; }
    px::ui::LabelRef onecentLabel() const { return onecentLabel_; }
    bool shouldShowOneCentBind() const { return shouldShowOneCentBind_; }
    // Takes effect at the next layout pass.
    void setShouldShowOneCentBind(bool s) { shouldShowOneCentBind_ = s; }

    // Hides the logo, the bank line and the one-cent text and empties them.
    void clearBankInfo();
    // The logo or the bank line is shown.
    bool hasCardBinInfo() const;
    void layoutSubviews() override;

protected:
    QXWalletBankSectionFooterView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ImageViewRef bankIconView_;
    px::ui::LabelRef bankLabel_, onecentLabel_;
    bool shouldShowOneCentBind_ = false;
};

using QXWalletBankSectionFooterViewRef = std::shared_ptr<QXWalletBankSectionFooterView>;

}  // namespace qxw
