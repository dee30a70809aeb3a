#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/device/CaptureAuthorization.h>
#include <px/dispatch/Queue.h>
#include <px/ui/Geometry.h>
#include <px/ui/Image.h>
#include <px/ui/Layer.h>

namespace px::ui {

enum class CaptureDevicePosition { Unspecified = 0, Back = 1, Front = 2 };
enum class CaptureTorchMode { Off = 0, On = 1, Auto = 2 };
enum class CaptureFlashMode { Off = 0, On = 1, Auto = 2 };
enum class CaptureFocusMode { Locked = 0, AutoFocus = 1, ContinuousAutoFocus = 2 };

inline constexpr const char* kCaptureSessionPresetHigh = "AVCaptureSessionPresetHigh";
inline constexpr const char* kCaptureSessionPresetPhoto = "AVCaptureSessionPresetPhoto";
inline constexpr const char* kCaptureSessionPreset1280x720 = "AVCaptureSessionPreset1280x720";

// One camera. Changing torch, flash, zoom or focus needs the configuration lock.
class CaptureDevice : public Object {
public:
    // The cameras of this device (back then front), made once per process; tests may change them.
    static std::vector<std::shared_ptr<CaptureDevice>> devicesWithMediaType(device::MediaType type);
    static std::shared_ptr<CaptureDevice> defaultDeviceWithMediaType(device::MediaType type);  // the back camera
    static std::shared_ptr<CaptureDevice> deviceWithPosition(CaptureDevicePosition position);
    static device::CaptureAuthorizationStatus authorizationStatusForMediaType(device::MediaType type);
    // The answer comes on the main queue.
    static void requestAccessForMediaTypeCompletionHandler(device::MediaType type, std::function<void(bool)> handler);

    CaptureDevicePosition position() const { return position_; }
    const String& uniqueID() const { return uniqueID_; }

    // Fails (false and an error) while `setLockFails(true)`.
    bool lockForConfiguration(ErrorRef* error);
    void unlockForConfiguration() { locked_ = false; }
    bool isLocked() const { return locked_; }

    bool hasTorch() const { return hasTorch_; }
    bool isTorchModeSupported(CaptureTorchMode m) const { return hasTorch_ || m == CaptureTorchMode::Off; }
    CaptureTorchMode torchMode() const { return torch_; }
    void setTorchMode(CaptureTorchMode m);  // ignored without the lock or a torch
    bool hasFlash() const { return hasFlash_; }
    bool isFlashModeSupported(CaptureFlashMode m) const { return hasFlash_ || m == CaptureFlashMode::Off; }
    CaptureFlashMode flashMode() const { return flash_; }
    void setFlashMode(CaptureFlashMode m);

    double videoZoomFactor() const { return zoom_; }
    // Clamped to [minAvailableVideoZoomFactor, maxAvailableVideoZoomFactor]; needs the lock.
    void setVideoZoomFactor(double f);
    double minAvailableVideoZoomFactor() const { return 1.0; }
    // The active format's maximum (the platform's activeFormat.videoMaxZoomFactor).
    double activeFormatVideoMaxZoomFactor() const { return maxZoom_; }
    // Frame durations in seconds (0: the active format's default); need the lock; recorded only,
    // since the frame source sets the pace.
    double activeVideoMinFrameDuration() const { return minFrameDuration_; }
    void setActiveVideoMinFrameDuration(double seconds);
    double activeVideoMaxFrameDuration() const { return maxFrameDuration_; }
    void setActiveVideoMaxFrameDuration(double seconds);
    // Zoom changes apply at once: never ramping.
    bool isRampingVideoZoom() const { return false; }
    double maxAvailableVideoZoomFactor() const { return maxZoom_; }

    bool isFocusPointOfInterestSupported() const { return true; }
    Point focusPointOfInterest() const { return focusPoint_; }
    void setFocusPointOfInterest(Point p);
    CaptureFocusMode focusMode() const { return focusMode_; }
    bool isFocusModeSupported(CaptureFocusMode) const { return true; }
    void setFocusMode(CaptureFocusMode m);
    // True from a focus change until the test (or frame source) calls finishAdjustingFocus().
    bool isAdjustingFocus() const { return adjustingFocus_; }
    void finishAdjustingFocus() { adjustingFocus_ = false; }

    // Test settings.
    void setHasTorch(bool on) { hasTorch_ = on; }
    void setHasFlash(bool on) { hasFlash_ = on; }
    void setMaxAvailableVideoZoomFactor(double f) { maxZoom_ = f < 1 ? 1 : f; }
    void setLockFails(bool fails) { lockFails_ = fails; }

    String className() const override { return "AVCaptureDevice"; }

protected:
    CaptureDevice() = default;

private:
    CaptureDevicePosition position_ = CaptureDevicePosition::Back;
    String uniqueID_;
    bool locked_ = false, lockFails_ = false;
    bool hasTorch_ = true, hasFlash_ = true;
    CaptureTorchMode torch_ = CaptureTorchMode::Off;
    CaptureFlashMode flash_ = CaptureFlashMode::Off;
    double zoom_ = 1.0, maxZoom_ = 16.0;
    double minFrameDuration_ = 0, maxFrameDuration_ = 0;
    Point focusPoint_{0.5, 0.5};
    CaptureFocusMode focusMode_ = CaptureFocusMode::ContinuousAutoFocus;
    bool adjustingFocus_ = false;
};
using CaptureDeviceRef = std::shared_ptr<CaptureDevice>;

class CaptureInput : public Object {
public:
    String className() const override { return "AVCaptureInput"; }
};
using CaptureInputRef = std::shared_ptr<CaptureInput>;

class CaptureDeviceInput : public CaptureInput {
public:
    // Nil (and -11852 "AVFoundationErrorDomain") unless camera access is authorised.
    static std::shared_ptr<CaptureDeviceInput> deviceInputWithDeviceError(const CaptureDeviceRef& device,
                                                                          ErrorRef* error);
    const CaptureDeviceRef& device() const { return device_; }
    String className() const override { return "AVCaptureDeviceInput"; }

protected:
    CaptureDeviceInput() = default;

private:
    CaptureDeviceRef device_;
};
using CaptureDeviceInputRef = std::shared_ptr<CaptureDeviceInput>;

// A BGRA frame.
class SampleBuffer : public Object {
public:
    static std::shared_ptr<SampleBuffer> create(long width, long height, long bytesPerRow, Data pixels);
    // A frame from an image (its bitmap converted to BGRA).
    static std::shared_ptr<SampleBuffer> createWithImage(const ImageRef& image);
    long width() const { return width_; }
    long height() const { return height_; }
    long bytesPerRow() const { return bytesPerRow_; }
    const Data& pixels() const { return pixels_; }
    String className() const override { return "CMSampleBuffer"; }

protected:
    SampleBuffer() = default;

private:
    long width_ = 0, height_ = 0, bytesPerRow_ = 0;
    Data pixels_;
};
using SampleBufferRef = std::shared_ptr<SampleBuffer>;

// An output's video connection: the minimum frame duration and the scale-and-crop factor
// (a digital zoom held in [1, videoMaxScaleAndCropFactor]) are recorded only.
class CaptureConnection : public Object {
public:
    static std::shared_ptr<CaptureConnection> create();
    bool isVideoMinFrameDurationSupported() const { return true; }
    double videoMinFrameDuration() const { return minFrameDuration_; }
    void setVideoMinFrameDuration(double seconds) { minFrameDuration_ = seconds < 0 ? 0 : seconds; }
    double videoMaxScaleAndCropFactor() const { return maxScale_; }
    double videoScaleAndCropFactor() const { return scale_; }
    void setVideoScaleAndCropFactor(double f);
    // Test setting (1 by default: no digital zoom).
    void setVideoMaxScaleAndCropFactor(double f) { maxScale_ = f < 1 ? 1 : f; }
    String className() const override { return "AVCaptureConnection"; }

protected:
    CaptureConnection() = default;

private:
    double minFrameDuration_ = 0, scale_ = 1, maxScale_ = 1;
};
using CaptureConnectionRef = std::shared_ptr<CaptureConnection>;

class CaptureSession;
class CaptureOutput : public Object {
public:
    // The output's one video connection (nil for another media type); the same object every time.
    CaptureConnectionRef connectionWithMediaType(device::MediaType type);
    String className() const override { return "AVCaptureOutput"; }

protected:
    friend class CaptureSession;
    virtual void deliver(const SampleBufferRef& frame) { (void)frame; }

private:
    std::mutex connectionMu_;
    CaptureConnectionRef connection_;
};
using CaptureOutputRef = std::shared_ptr<CaptureOutput>;

class CaptureVideoDataOutput;
class CaptureVideoDataOutputSampleBufferDelegate {
public:
    virtual ~CaptureVideoDataOutputSampleBufferDelegate() = default;
    virtual void captureOutputDidOutputSampleBufferFromConnection(const std::shared_ptr<CaptureVideoDataOutput>& output,
                                                                  const SampleBufferRef& sampleBuffer) = 0;
};

// Frames go to the delegate on the caller's queue (a serial queue). While late frames are
// discarded (the default), a frame arriving while the delegate still works on the last is dropped.
class CaptureVideoDataOutput : public CaptureOutput {
public:
    static std::shared_ptr<CaptureVideoDataOutput> create();
    void setSampleBufferDelegateQueue(const std::shared_ptr<CaptureVideoDataOutputSampleBufferDelegate>& delegate,
                                      const dispatch::QueueRef& queue);
    bool alwaysDiscardsLateVideoFrames() const { return discardLate_; }
    void setAlwaysDiscardsLateVideoFrames(bool on) { discardLate_ = on; }
    const Dictionary& videoSettings() const { return settings_; }
    void setVideoSettings(const Dictionary& s) { settings_ = s; }
    String className() const override { return "AVCaptureVideoDataOutput"; }

protected:
    CaptureVideoDataOutput() = default;
    void deliver(const SampleBufferRef& frame) override;

private:
    std::mutex mu_;
    std::weak_ptr<CaptureVideoDataOutputSampleBufferDelegate> delegate_;
    dispatch::QueueRef queue_;
    bool discardLate_ = true;
    bool busy_ = false;
    Dictionary settings_;
};
using CaptureVideoDataOutputRef = std::shared_ptr<CaptureVideoDataOutput>;

// A JPEG still output: the last frame delivered, encoded.
class CaptureStillImageOutput : public CaptureOutput {
public:
    static std::shared_ptr<CaptureStillImageOutput> create();
    const Dictionary& outputSettings() const { return settings_; }
    void setOutputSettings(const Dictionary& s) { settings_ = s; }
    // The handler runs on the main queue with the JPEG data (nil and an error without frames).
    void captureStillImage(std::function<void(const Data& jpeg, const ErrorRef& error)> handler);
    String className() const override { return "AVCaptureStillImageOutput"; }

protected:
    CaptureStillImageOutput() = default;
    void deliver(const SampleBufferRef& frame) override;

private:
    std::mutex mu_;
    SampleBufferRef last_;
    Dictionary settings_;
};
using CaptureStillImageOutputRef = std::shared_ptr<CaptureStillImageOutput>;

// The capture session. Frames come from the injected frame source: `pushFrame` (tests, the
// demo host) delivers to every output while the session runs and has a device input.
class CaptureSession : public Object {
public:
    static std::shared_ptr<CaptureSession> create();
    const String& sessionPreset() const { return preset_; }
    void setSessionPreset(const String& p) { preset_ = p; }
    bool canSetSessionPreset(const String&) const { return true; }
    bool canAddInput(const CaptureInputRef& input) const;
    void addInput(const CaptureInputRef& input);
    void removeInput(const CaptureInputRef& input);
    bool canAddOutput(const CaptureOutputRef& output) const;
    void addOutput(const CaptureOutputRef& output);
    void removeOutput(const CaptureOutputRef& output);
    std::vector<CaptureInputRef> inputs() const;
    std::vector<CaptureOutputRef> outputs() const;
    void beginConfiguration() {}
    void commitConfiguration() {}
    void startRunning();
    void stopRunning();
    bool isRunning() const;

    // The frame source: delivers `frame` to the outputs (false when not running or no input).
    bool pushFrame(const SampleBufferRef& frame);
    bool pushImage(const ImageRef& image) { return pushFrame(SampleBuffer::createWithImage(image)); }
    // The running sessions' frame source for hosts that do not hold the session.
    static void pushFrameToRunningSessions(const SampleBufferRef& frame);

    String className() const override { return "AVCaptureSession"; }

protected:
    CaptureSession() = default;

private:
    mutable std::mutex mu_;
    String preset_ = kCaptureSessionPresetHigh;
    std::vector<CaptureInputRef> inputs_;
    std::vector<CaptureOutputRef> outputs_;
    bool running_ = false;
};
using CaptureSessionRef = std::shared_ptr<CaptureSession>;

// The live preview: a layer showing the session.
class CaptureVideoPreviewLayer : public Layer {
public:
    static std::shared_ptr<CaptureVideoPreviewLayer> layerWithSession(const CaptureSessionRef& session);
    CaptureSessionRef session() const { return session_.lock(); }
    const String& videoGravity() const { return gravity_; }
    void setVideoGravity(const String& g) { gravity_ = g; }
    String className() const override { return "AVCaptureVideoPreviewLayer"; }

protected:
    CaptureVideoPreviewLayer() = default;
    friend struct UiAccess;

private:
    std::weak_ptr<CaptureSession> session_;
    String gravity_ = "AVLayerVideoGravityResizeAspect";
};

}  // namespace px::ui
