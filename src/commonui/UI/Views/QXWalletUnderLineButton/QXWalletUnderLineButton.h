#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>

namespace qxw {

// A button that draws a line under its title, inset by startOffset and endOffset
// at its two ends (nothing is drawn while startOffset is 0 or less).
class QXWalletUnderLineButton : public px::ui::Button {
    PX_CLASS("QXWalletUnderLineButton")
    static std::shared_ptr<QXWalletUnderLineButton> create();
    static std::shared_ptr<QXWalletUnderLineButton> underLineButtonWithStartOffsetAndEndOffset(double startOffset,
                                                                                               double endOffset);

    double startOffset() const { return startOffset_; }
    void setStartOffset(double offset);
    double endOffset() const { return endOffset_; }
    void setEndOffset(double offset);

    void drawRect(const px::ui::Rect& rect) override;

protected:
    QXWalletUnderLineButton() = default;
    friend struct px::ui::UiAccess;

private:
    double startOffset_ = 0, endOffset_ = 0;
};

}  // namespace qxw
