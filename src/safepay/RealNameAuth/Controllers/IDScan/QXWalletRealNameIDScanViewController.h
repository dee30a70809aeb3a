#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

#include "commonui/UI/Controllers/ScanVC/TulvanWalletScanBaseViewController.h"
#include "safepay/RealNameAuth/Controllers/IDScan/QXWalletRealNameIDScanView.h"
#include "safepay/RealNameAuth/Controllers/IDScan/QXWalletRealNameIDScanViewControllerDelegate.h"

namespace qxw {

// The camera screen that photographs the ID card: the front (0), the back (1) or both in turn
// (2). A shutter tap takes the next camera frame the scan base accepts; "重拍" drops the side's
// photo, "完成" — enabled once the side's photo is stored — goes on to the back or reports the
// photos to the delegate, which closes the screen. Frames are handled on the scan base's queues;
// every view change runs on the main queue. The shutter flag and the photos are safe to touch
// from any queue.
class QXWalletRealNameIDScanViewController : public TulvanWalletScanBaseViewController {
    PX_CLASS("QXWalletRealNameIDScanViewController")
    static std::shared_ptr<QXWalletRealNameIDScanViewController> create();
    static void registerClass();

    int32_t noodlesType() const { return noodlesType_; }
    void setNoodlesType(int32_t type) { noodlesType_ = type; }
    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<px::Object>& d) { delegate_ = d; }
    bool pressShutter() const { return pressShutter_.load(); }
    px::ui::ImageRef capturePositiveImage() const;
    px::ui::ImageRef captureOppositeImage() const;

    // The first screen of a new wallet stack hears only that it appeared: the camera starts then.
    void viewDidAppear(bool animated) override;

    // Scan base hooks.
    void initUI() override;
    px::String getTitleText() override { return "拍摄身份证"; }
    bool abandonFrame() override { return pressShutter_.load(); }
    bool needClipImage() override { return false; }
    px::ui::Rect getClipedFrame() override;
    void identifyInfoFromImage(const px::ui::ImageRef& image) override;
    void sessionHasStarted() override {}

    void handleShutter(const px::ObjectRef& sender);
    void handleResetShutter(const px::ObjectRef& sender);
    void handleCompelet(const px::ObjectRef& sender);

    std::shared_ptr<QXWalletRealNameIDScanView> cameraArea() const { return cameraArea_; }
    px::ui::ViewRef maskView() const { return maskView_; }
    px::ui::LabelRef centerViewLabel() const { return centerViewLabel_; }
    px::ui::ButtonRef shutterButton() const { return shutterButton_; }
    px::ui::ViewRef resetPhotoView() const { return resetPhotoView_; }
    px::ui::ButtonRef resetShutterButton() const { return resetShutterButton_; }
    px::ui::ButtonRef completButton() const { return completButton_; }

protected:
    QXWalletRealNameIDScanViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWalletRealNameIDScanViewController> selfRef() {
        return std::static_pointer_cast<QXWalletRealNameIDScanViewController>(shared_from_this());
    }
    void addMaskViews();
    std::shared_ptr<px::ui::ShapeLayer> createShapeLayer();
    static double getMaskAlpha() { return 0.6; }
    void resetSubTitle();
    void showShutterAnimate();
    void restorMaskAlpha();
    void removeImageLayer() {}
    // The side being shot: 0 front, anything else back.
    bool frontSide() const;
    bool currentPhotoStored() const;
    void storePhoto(bool front, const px::ui::ImageRef& image);

    int32_t noodlesType_ = 0;
    std::weak_ptr<px::Object> delegate_;
    std::atomic<bool> pressShutter_{true};
    std::atomic<bool> front_{true};  // the side a frame is stored for, read on the processing queue
    mutable std::mutex photoMu_;
    px::ui::ImageRef capturePositiveImage_, captureOppositeImage_;
    std::shared_ptr<QXWalletRealNameIDScanView> cameraArea_;
    px::ui::ViewRef maskView_, resetPhotoView_, shutterAnimateView_;
    px::ui::LabelRef centerViewLabel_;
    px::ui::ButtonRef shutterButton_, resetShutterButton_, completButton_;
};

}  // namespace qxw
