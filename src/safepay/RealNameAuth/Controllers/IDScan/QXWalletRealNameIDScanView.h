#pragma once
#include <cstdint>
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ImageView.h>
#include <px/ui/View.h>

namespace qxw {

// The framed area the ID card is held in, with a hint picture of the side being shot: the
// portrait at the right for the front (0), the emblem at the top left for the back.
class QXWalletRealNameIDScanView : public px::ui::View {
    PX_CLASS("QXWalletRealNameIDScanView")
    static void registerClass();
    static std::shared_ptr<QXWalletRealNameIDScanView> createWithFrame(const px::ui::Rect& frame);
    void initWithFrame(const px::ui::Rect& frame) override;

    int32_t noodlesType() const { return noodlesType_; }
    void setNoodlesType(int32_t type);
    void setHeadImageViewVisible(bool visible);
    px::ui::ImageViewRef headImageView() const { return headImageView_; }

protected:
    QXWalletRealNameIDScanView() = default;
    friend struct px::ui::UiAccess;

private:
    int32_t noodlesType_ = 0;
    px::ui::ImageViewRef headImageView_;
};

}  // namespace qxw
