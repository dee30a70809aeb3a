#pragma once
#include <atomic>
#include <memory>
#include <mutex>

#include <px/base/Value.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>
#include <px/ui/Button.h>
#include <px/ui/Capture.h>
#include <px/ui/Label.h>
#include <px/ui/Layer.h>
#include <px/ui/PhotoLibrary.h>
#include <px/ui/View.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"

namespace qxw {

// Tags of the permission alerts.
inline constexpr long kTulvanWalletScanCameraAlertTag = 4523791;
inline constexpr long kTulvanWalletScanAlbumAlertTag = 4523792;

// The abstract camera screen: owns the capture session on the back camera, shows the live
// picture under a dark overlay (back button, title and torch button on top, a bottom bar with a
// hidden album button), asks for camera and album permission, drives torch and zoom, and hands
// every usable frame, turned upright and clipped, to identifyInfoFromImage() on the serial
// processing queue. A frame that arrives while another is being recognised is dropped, not
// queued. The base recognises nothing: subclasses fill the hooks.
class TulvanWalletScanBaseViewController : public QXWalletBaseViewController,
                                           public px::ui::ImagePickerControllerDelegate,
                                           public px::ui::AlertViewDelegateClickedButton,
                                           public px::ui::CaptureVideoDataOutputSampleBufferDelegate {
    PX_CLASS("TulvanWalletScanBaseViewController")
    static std::shared_ptr<TulvanWalletScanBaseViewController> create();
    ~TulvanWalletScanBaseViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ----- Hooks for subclasses (the base behaviour in brackets) -----
    // Builds the overlay; runs once, before the capture set-up.
    virtual void initUI();
    virtual px::String getTitleText();  // ""
    // Asked on the capture queue for every accepted frame.
    virtual bool needClipImage();           // YES
    virtual px::ui::Rect getClipedFrame();  // the zero rectangle, which yields no image
    virtual bool abandonFrame();            // NO
    // On the processing queue: the upright, clipped frame / an album picture 480 points wide.
    virtual void identifyInfoFromImage(const px::ui::ImageRef& image);
    virtual void processPhotoFromAlbum(const px::ui::ImageRef& image);
    virtual void sessionHasStarted();
    // Once, from viewDidLoad, on the default global queue.
    virtual void setUpThirdPartyLib();
    // Buttons of alerts other than the camera-permission alert.
    virtual void handleAlertViewClickedButtonAtIndex(const px::ui::AlertViewRef& alertView, long buttonIndex);
    virtual void statisticsBackClick();
    virtual void statisticsFlashClick();
    virtual void statisticsAlbumClick();
    // Marks that the screen went back, then the base screen's back action.
    void goBack(const px::Value& sender) override;

    // ----- Operations -----
    void setTitleText(const px::String& text);
    void startSession();
    void stopSession();
    // Torch and flash off, the torch button unselected (its state on the main queue).
    void closeFlash();
    bool hasCamaraType(px::ui::CaptureDevicePosition position);
    px::ui::CaptureDeviceRef getDeviceOfBackCamera();
    px::ui::CaptureDeviceRef getDeviceOfFrontCamera();
    // Switches the camera input; the torch stays on the camera chosen at set-up.
    void setAVCapturePosition(px::ui::CaptureDevicePosition position);
    bool cameraSupportsZoom();
    double maxZoomFactor();  // at most 4
    // v from 0 (1x) to 1 (the maximum): the zoom is maxZoomFactor() to the power v.
    void setZoomValue(double v);
    // The frame's BGRA pixels as an image (nil for a malformed buffer).
    px::ui::ImageRef imageFromSampleBuffer(const px::ui::SampleBufferRef& sampleBuffer);

    // Button actions.
    virtual void backButtonClicked(const px::ObjectRef& sender);
    virtual void flashButtonClick(const px::ObjectRef& sender);
    virtual void photoButtonClick(const px::ObjectRef& sender);

    // Delegates.
    void captureOutputDidOutputSampleBufferFromConnection(const std::shared_ptr<px::ui::CaptureVideoDataOutput>& output,
                                                          const px::ui::SampleBufferRef& sampleBuffer) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(
        const std::shared_ptr<px::ui::ImagePickerController>& picker, const px::Dictionary& info) override;
    void imagePickerControllerDidCancel(const std::shared_ptr<px::ui::ImagePickerController>& picker) override;
    void alertViewClickedButtonAtIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;

    // ----- State -----
    bool isProcessing() const { return isProcessing_.load(); }
    void setIsProcessing(bool p) { isProcessing_.store(p); }
    bool jumpSettings() const { return jumpSettings_; }
    void setJumpSettings(bool j) { jumpSettings_ = j; }
    px::ui::ButtonRef photoButton() const { return photoButton_; }
    px::ui::ButtonRef flashButton() const { return flashButton_; }
    px::ui::LayerRef flashButtonImageLayer() const { return flashButtonImageLayer_; }
    px::ui::ButtonRef backButton() const { return backButton_; }
    px::ui::ViewRef bottomView() const { return bottomView_; }
    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    px::dispatch::QueueRef captureQueue() const { return captureQueue_; }
    px::dispatch::QueueRef processQueue() const;
    void setProcessQueue(const px::dispatch::QueueRef& queue);
    px::ui::CaptureSessionRef captureSession() const { return captureSession_; }
    px::ui::CaptureDeviceRef cameraDevice() const { return cameraDevice_; }
    px::ui::CaptureDeviceInputRef cameraInput() const;
    px::ui::CaptureVideoDataOutputRef cameraVideoDataOutput() const { return cameraVideoDataOutput_; }
    px::ui::CaptureStillImageOutputRef camerStillImageOutput() const { return camerStillImageOutput_; }
    std::shared_ptr<px::ui::CaptureVideoPreviewLayer> preLayer() const { return preLayer_; }

protected:
    TulvanWalletScanBaseViewController() = default;
    friend struct px::ui::UiAccess;

    void checkAuthorization();
    void initSession();
    // initUI (once), then the capture set-up; false when the set-up failed.
    bool initBasicInfo();
    bool setupCaptureSession();
    void removeObjects();
    void startInitAnimation();
    void stopInitAnimation();
    void addNotification();
    void enterBackground(const px::dispatch::Notification& notification);
    void becomeActive(const px::dispatch::Notification& notification);
    void setFlashBtnOpenImage();
    void setFlashBtnCloseImage();
    void showImagePicker();
    void dismissImagePicker(const std::shared_ptr<px::ui::ImagePickerController>& picker);
    void leaveAfterAlert();

private:
    std::atomic<bool> isProcessing_{false};
    bool jumpSettings_ = false;
    bool uiBuilt_ = false, sessionReady_ = false;
    px::ui::ButtonRef photoButton_, flashButton_, backButton_;
    px::ui::LayerRef flashButtonImageLayer_, backImageLayer_;
    px::ui::ViewRef topView_, bottomView_;
    px::ui::LabelRef titleLabel_;
    px::dispatch::QueueRef captureQueue_;
    mutable std::mutex mu_;  // guards processQueue_ and cameraInput_, read on the capture queue
    px::dispatch::QueueRef processQueue_;
    px::ui::CaptureDeviceInputRef cameraInput_;
    px::ui::CaptureSessionRef captureSession_;
    px::ui::CaptureDeviceRef cameraDevice_;
    px::ui::CaptureVideoDataOutputRef cameraVideoDataOutput_;
    px::ui::CaptureStillImageOutputRef camerStillImageOutput_;
    std::shared_ptr<px::ui::CaptureVideoPreviewLayer> preLayer_;
    px::ui::AssetsLibraryRef assetsLibrary_;
};

}  // namespace qxw
