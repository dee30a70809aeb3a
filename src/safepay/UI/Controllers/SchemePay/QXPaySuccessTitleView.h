#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The title block of the scheme-pay success page: an image view (no image) and "支付成功".
class QXPaySuccessTitleView : public px::ui::View {
    PX_CLASS("QXPaySuccessTitleView")
    static std::shared_ptr<QXPaySuccessTitleView> createWithFrame(const px::ui::Rect& frame);
    static void registerClass();
    void initWithFrame(const px::ui::Rect& frame) override;
    void layoutSubviews() override;

    px::ui::ImageViewRef successImageView() const { return successImageView_; }
    px::ui::LabelRef successLabel() const { return successLabel_; }

protected:
    QXPaySuccessTitleView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ImageViewRef successImageView_;
    px::ui::LabelRef successLabel_;
};

}  // namespace qxw
