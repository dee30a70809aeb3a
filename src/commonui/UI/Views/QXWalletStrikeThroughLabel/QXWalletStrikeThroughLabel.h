#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/Label.h>

namespace qxw {

// A label that can draw a one-point line through the middle of its text (an old price).
class QXWalletStrikeThroughLabel : public px::ui::Label {
    PX_CLASS("QXWalletStrikeThroughLabel")
    static std::shared_ptr<QXWalletStrikeThroughLabel> create();
    static std::shared_ptr<QXWalletStrikeThroughLabel> createWithFrame(const px::ui::Rect& frame);

    bool strikeThroughEnabled() const { return strikeThroughEnabled_; }
    // Stores the flag and redraws the text.
    void setStrikeThroughEnabled(bool enabled);

    void drawTextInRect(const px::ui::Rect& rect) override;

protected:
    QXWalletStrikeThroughLabel() = default;
    friend struct px::ui::UiAccess;

private:
    bool strikeThroughEnabled_ = false;
};

}  // namespace qxw
