#pragma once
#include <cstdint>
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

inline constexpr long kQXWalletIDPhotoPositiveTag = 10001;
inline constexpr long kQXWalletIDPhotoOppositeTag = 10002;

// The row of the two ID photo tiles ("证件照"): each tile shows its side's photo, or a sample
// picture until one is taken; tapping a tile retakes that side.
class QXWalletRealNameIDPhotoView : public px::ui::View {
    PX_CLASS("QXWalletRealNameIDPhotoView")
    static void registerClass();
    static std::shared_ptr<QXWalletRealNameIDPhotoView> createWithFrame(const px::ui::Rect& frame);
    void initWithFrame(const px::ui::Rect& frame) override;

    px::ui::ButtonRef idScanPositive() const { return idScanPositive_; }
    px::ui::ButtonRef idScanOpposite() const { return idScanOpposite_; }
    px::ui::ImageViewRef idScanPositiveImageView() const { return idScanPositiveImageView_; }
    px::ui::ImageViewRef idScanOppositeImageView() const { return idScanOppositeImageView_; }
    // Both tiles show their sample pictures again (the photos taken are let go).
    void showSamplePictures();
    int64_t selectTag = 0;

protected:
    QXWalletRealNameIDPhotoView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ButtonRef idScanPositive_, idScanOpposite_;
    px::ui::ImageViewRef idScanPositiveImageView_, idScanOppositeImageView_;
};

}  // namespace qxw
