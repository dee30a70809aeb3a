#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The coupon strip at the bottom of the result footer: a red-envelope picture with a title and up
// to three lines of text, centred in the view.
class QXWalletRedEnvelopeView : public px::ui::View {
    PX_CLASS("QXWalletRedEnvelopeView")
    static std::shared_ptr<QXWalletRedEnvelopeView> createWithFrame(const px::ui::Rect& frame);
    static void registerClass();
    void initWithFrame(const px::ui::Rect& frame) override;
    void layoutSubviews() override;
    static double defaultHeight() { return 130; }

    void setTitle(const px::String& title);
    void setDetail(const px::String& detail);

    px::ui::ImageViewRef backgroundImageView() const { return backgroundImageView_; }
    px::ui::ImageViewRef leftLineImageView() const { return leftLineImageView_; }
    px::ui::ImageViewRef rightLineImageView() const { return rightLineImageView_; }
    px::ui::ImageViewRef yuanImageView() const { return yuanImageView_; }
    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    px::ui::LabelRef detailLabel() const { return detailLabel_; }

protected:
    QXWalletRedEnvelopeView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ImageViewRef backgroundImageView_;
    px::ui::ImageViewRef leftLineImageView_;
    px::ui::ImageViewRef rightLineImageView_;
    px::ui::ImageViewRef yuanImageView_;
    px::ui::LabelRef titleLabel_;
    px::ui::LabelRef detailLabel_;
};

}  // namespace qxw
