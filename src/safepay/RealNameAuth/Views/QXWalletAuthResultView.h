#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The final page of a pre-pass flow: a picture, the success title and subtitle, and "立即体验".
// The result screen sets the texts and connects the button.
class QXWalletAuthResultView : public px::ui::View {
    PX_CLASS("QXWalletAuthResultView")
    static void registerClass();
    static std::shared_ptr<QXWalletAuthResultView> createWithFrame(const px::ui::Rect& frame);
    void initView();

    px::ui::ImageViewRef resultImageView() const { return resultImageView_; }
    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    px::ui::LabelRef sutTitleLabel() const { return sutTitleLabel_; }
    px::ui::ButtonRef handleButton() const { return handleButton_; }

protected:
    QXWalletAuthResultView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ImageViewRef resultImageView_;
    px::ui::LabelRef titleLabel_, sutTitleLabel_;
    px::ui::ButtonRef handleButton_;
};

}  // namespace qxw
