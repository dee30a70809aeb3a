#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The amount block of the scheme-pay confirm page: a white band of the bottom 75 points with the
// amount centred in bold 40, a line over the band and an inset line at the bottom.
class QXOrderTitleView : public px::ui::View {
    PX_CLASS("QXOrderTitleView")
    static std::shared_ptr<QXOrderTitleView> create();
    static void registerClass();
    void initWithFrame(const px::ui::Rect& frame) override;
    void layoutSubviews() override;

    px::ui::LabelRef moneyLabel() const { return moneyLabel_; }
    px::ui::ViewRef moneyBackground() const { return moneyBackground_; }
    px::ui::ViewRef topLine() const { return topLine_; }
    px::ui::ViewRef bottomLine() const { return bottomLine_; }

protected:
    QXOrderTitleView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::LabelRef moneyLabel_;
    px::ui::ViewRef moneyBackground_, topLine_, bottomLine_;
};

}  // namespace qxw
