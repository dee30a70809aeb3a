#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <px/base/Error.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Image.h>

#include "safepay/RealNameAuth/Model/QXWalletAuthApplyResultModel.h"

namespace qxw {

// Where the next submission starts.
inline constexpr int32_t kQXWalletIDPhotoUploadFront = 1;
inline constexpr int32_t kQXWalletIDPhotoUploadBack = 2;
inline constexpr int32_t kQXWalletIDPhotoApply = 3;

// Uploads the front photo, then the back photo, then sends the application; a failed step is
// where the next submission resumes. The photos are kept in memory only (never written to disk)
// and dropped once the application is accepted.
class QXWalletRealNameIDPhotoViewModel : public px::Object {
    PX_CLASS("QXWalletRealNameIDPhotoViewModel")
    static std::shared_ptr<QXWalletRealNameIDPhotoViewModel> create();
    static void registerClass();

    using Completion = std::function<void(const px::ErrorRef& error)>;

    int32_t uploadType = kQXWalletIDPhotoUploadFront;
    QXWalletAuthApplyResultModelRef resultModel;
    px::String validityText;

    px::ui::ImageRef capturePositiveImage() const { return capturePositiveImage_; }
    void setCapturePositiveImage(const px::ui::ImageRef& image) { capturePositiveImage_ = image; }
    px::ui::ImageRef captureOppositeImage() const { return captureOppositeImage_; }
    void setCaptureOppositeImage(const px::ui::ImageRef& image) { captureOppositeImage_ = image; }

    void uploadImageAndSure(Completion completion);
    void uploadFont(Completion completion);
    void uploadBack(Completion completion);
    void uploadImageFrontOrBackWith(int64_t side, Completion completion);
    void authAppley(Completion completion);
    // Both photos are there.
    bool uplodButtonEnable() const;

protected:
    QXWalletRealNameIDPhotoViewModel() = default;

private:
    px::ui::ImageRef capturePositiveImage_, captureOppositeImage_;
};

using QXWalletRealNameIDPhotoViewModelRef = std::shared_ptr<QXWalletRealNameIDPhotoViewModel>;

}  // namespace qxw
