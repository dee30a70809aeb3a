/*
 * Runs a full-screen camera scanner that turns video frames upright, optionally crops them and
 * passes them to a recognition hook; an album picture can take their place. Each appearance goes
 * through the permission check to initSession(), which builds the overlay and capture chain until
 * that succeeds once, then starts the session. Frames arrive on the capture queue and recognition
 * runs on the serial process queue, with isProcessing_ admitting one frame at a time. The camera
 * input and process queue are read from several threads, so their accessors lock mu_. Derived
 * screens supply the title, crop area and recognition through the hooks.
 */
#include "commonui/UI/Controllers/ScanVC/TulvanWalletScanBaseViewController.h"

#include <cmath>

#include <px/dispatch/NotificationCenter.h>
#include <px/ui/Animation.h>
#include <px/ui/Application.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/Bitmap.h>
#include <px/ui/Font.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Screen.h>
#include <px/ui/Window.h>

#include "commonui/UI/Views/QXWalletDisplayCell/QXWalletDisplayCell.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/UIImage+QXWCommon.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"

namespace qxw {

using namespace px::ui;
using px::device::MediaType;
using px::dispatch::Queue;

namespace {

constexpr const char* kCaptureQueueLabel = "bankCardCaptureQueue";
constexpr const char* kProcessQueueLabel = "processQueue";
constexpr const char* kDarkColor = "#1c1d22";
// Seconds per frame, about 0.067. It is set as both the shortest and the longest duration, which
// pins the rate instead of only capping it.
constexpr double kFrameDuration = 1.0 / 15;
// Ceiling applied by maxZoomFactor(): a camera reporting 16 is limited to 4, while one reporting 2
// keeps 2.
constexpr double kMaxZoom = 4.0;
// The four-character code 'BGRA'.
constexpr long kPixelFormatBGRA = 0x42475241;

bool atLeast(double version) { return QXWalletUIStackManager::systemVersionAtLeast(version); }

// A picture of the resource bundle read by its path ("x.png" and "x" name the same file).
ImageRef bundlePicture(const char* name) {
    px::String n(name);
    if (n.hasSuffix(".png")) n = n.substringToIndex(n.length() - 4);
    return CommonUI::qxw_bundleFileImageNamed(n);
}

// Both are required because the callers switch torch mode and flash mode together. A null device
// gives false, so cameraDevice_ may be passed before set-up has filled it.
bool hasTorchAndFlash(const CaptureDeviceRef& device) { return device && device->hasTorch() && device->hasFlash(); }

}  // namespace

std::shared_ptr<TulvanWalletScanBaseViewController> TulvanWalletScanBaseViewController::create() {
    return ViewController::createAs<TulvanWalletScanBaseViewController>();
}

// The frame delegate is detached before the session stops, so the output no longer points at this
// screen while the session winds down.
TulvanWalletScanBaseViewController::~TulvanWalletScanBaseViewController() {
    // Notification observers are held weakly and drop out with the screen.
    if (cameraVideoDataOutput_) cameraVideoDataOutput_->setSampleBufferDelegateQueue(nullptr, nullptr);
    if (captureSession_ && captureSession_->isRunning()) captureSession_->stopRunning();
}

// ----- Life cycle -----

void TulvanWalletScanBaseViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    jumpSettings_ = false;
    view()->setBackgroundColor(Color::blackColor());
    setInteractivePopGestureRecognizer_enabled(false);
    // The flag and the process queue must be ready before the first appearance starts the camera,
    // because the frame handler drops each frame for which it finds no queue.
    isProcessing_.store(false);
    setProcessQueue(Queue::createSerial(kProcessQueueLabel));
    // The weak reference keeps the background task from prolonging the life of a screen the user
    // has already left. The hook runs off the main thread, so it must not touch views, and nothing
    // waits for it: recognition code cannot assume that it has finished.
    std::weak_ptr<TulvanWalletScanBaseViewController> weak = self<TulvanWalletScanBaseViewController>();
    Queue::global()->async([weak] {
        if (auto me = weak.lock()) me->setUpThirdPartyLib();
    });
    // The loading HUD stays up until startSession() removes it, or until one of the refused or
    // failed paths does.
    startInitAnimation();
    addNotification();
}

void TulvanWalletScanBaseViewController::viewWillAppear(bool animated) {
    QXWalletBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHiddenAnimated(true, animated);
    if (atLeast(7.0)) ApplicationServices::shared()->setStatusBarStyle(StatusBarStyle::LightContent);
    // Keeps the display from dimming while the user holds the device over a card. The setting is
    // application-wide, so viewWillDisappear() has to undo it.
    ApplicationServices::shared()->setIdleTimerDisabled(true);
    // Needed at each appearance and not just the first, since viewWillDisappear() hides the
    // preview and stops the session.
    checkAuthorization();
}

void TulvanWalletScanBaseViewController::viewWillDisappear(bool animated) {
    QXWalletBaseViewController::viewWillDisappear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHiddenAnimated(false, animated);
    if (atLeast(7.0)) {
        // The host's style, which the runtime context keeps for the main manager.
        auto context = QXWalletContext::sharedContext();
        ApplicationServices::shared()->setStatusBarStyle(
            static_cast<StatusBarStyle>(context ? context->statusBarStyle() : 0));
    }
    ApplicationServices::shared()->setIdleTimerDisabled(false);
    closeFlash();
    removeObjects();
}

void TulvanWalletScanBaseViewController::checkAuthorization() {
    // Systems before 7.0 have no camera permission to query, so set-up starts directly.
    if (!atLeast(7.0)) {
        initSession();
        return;
    }
    using Status = px::device::CaptureAuthorizationStatus;
    switch (CaptureDevice::authorizationStatusForMediaType(MediaType::Video)) {
    case Status::Authorized:
        initSession();
        break;
    case Status::Restricted:
    case Status::Denied: {
        // No session will start on this path to take the HUD down, so it is removed before the
        // alert asks for input.
        stopInitAnimation();
        auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
            "提示", "请在设备的“设置-隐私-相机”中允许访问相机。", self<TulvanWalletScanBaseViewController>(), "取消",
            {"开启"});
        // The tag is how alertViewClickedButtonAtIndex() recognises this alert. The cancel button
        // has index 0, so "开启" is index 1.
        alert->setTag(kTulvanWalletScanCameraAlertTag);
        alert->show();
        break;
    }
    case Status::NotDetermined: {
        std::weak_ptr<TulvanWalletScanBaseViewController> weak = self<TulvanWalletScanBaseViewController>();
        CaptureDevice::requestAccessForMediaTypeCompletionHandler(MediaType::Video, [weak](bool granted) {
            // The system may call the completion handler on an arbitrary queue, while
            // initSession() and goBack() work on views, so both wait for the main queue.
            Queue::main()->async([weak, granted] {
                auto me = weak.lock();
                if (!me) return;
                if (granted) {
                    me->initSession();
                } else {
                    // A refusal given at the system prompt leaves the screen at once; a refusal
                    // from an earlier visit shows the alert above instead.
                    me->stopInitAnimation();
                    me->goBack(px::Value());
                }
            });
        });
        break;
    }
    default:
        stopInitAnimation();
        break;
    }
}

void TulvanWalletScanBaseViewController::initSession() {
    // Undoes the hiding done by removeObjects(). On the first run the layer does not exist yet and
    // setupCaptureSession() creates it visible.
    if (preLayer_) preLayer_->setHidden(false);
    if (!sessionReady_) {
        // A failed set-up is tried again at the next appearance; what it made is kept.
        if (!initBasicInfo()) {
            stopInitAnimation();
            return;
        }
        sessionReady_ = true;
    }
    startSession();
}

bool TulvanWalletScanBaseViewController::initBasicInfo() {
    // Kept apart from sessionReady_ so that a retry does not stack a second overlay. If the camera
    // input cannot be opened on the first appearance, the second one skips initUI() and repeats
    // only setupCaptureSession().
    if (!uiBuilt_) {
        uiBuilt_ = true;
        initUI();
    }
    return setupCaptureSession();
}

void TulvanWalletScanBaseViewController::startSession() {
    // A session that is already running is left alone, so sessionHasStarted() fires once per
    // actual start and not once per call.
    if (!captureSession_ || captureSession_->isRunning()) return;
    stopInitAnimation();
    captureSession_->startRunning();
    // The button is created hidden and appears only here, once the camera is known to have both
    // lights.
    if (flashButton_ && hasTorchAndFlash(cameraDevice_)) flashButton_->setHidden(false);
    sessionHasStarted();
}

// Stops on the caller's thread and leaves the preview layer unhidden, so startSession() alone is
// enough to resume. removeObjects() is the counterpart for leaving the screen.
void TulvanWalletScanBaseViewController::stopSession() {
    if (captureSession_ && captureSession_->isRunning()) {
        captureSession_->stopRunning();
        closeFlash();
    }
}

void TulvanWalletScanBaseViewController::removeObjects() {
    if (preLayer_) preLayer_->setHidden(true);
    if (captureSession_ && captureSession_->isRunning() && captureQueue_) {
        // stopRunning() blocks until the session has stopped, so it goes to the capture queue and
        // does not hold up the transition. The task owns the session itself, which lets the stop
        // go through even if the screen is destroyed first. As the queue is serial, it waits for a
        // frame callback in progress.
        auto session = captureSession_;
        captureQueue_->async([session] { session->stopRunning(); });
    }
}

void TulvanWalletScanBaseViewController::startInitAnimation() {
    auto window = Application::sharedApplication()->keyWindow();
    // The HUD is attached to the key window and not to this view, so without a key window there is
    // nothing to show it on.
    if (!window) return;
    auto hud = QXWalletProgressHUD::showBlockHUDAddedToAnimated(window, true);
    if (hud) hud->setLabelText("加载中...");
}

// Removes every HUD on the key window, including any put there by other code, so it should be
// called only where none of them is still wanted.
void TulvanWalletScanBaseViewController::stopInitAnimation() {
    if (auto window = Application::sharedApplication()->keyWindow())
        QXWalletProgressHUD::hideAllHUDsForViewAnimated(window, false);
}

void TulvanWalletScanBaseViewController::addNotification() {
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    // Serves both as the observer and as the capture in the handlers. A strong capture would let
    // the notification center keep the screen alive.
    std::weak_ptr<TulvanWalletScanBaseViewController> weak = self<TulvanWalletScanBaseViewController>();
    center->addObserver(weak, ApplicationDidEnterBackgroundNotification, nullptr,
                        [weak](const px::dispatch::Notification& n) {
                            if (auto me = weak.lock()) me->enterBackground(n);
                        });
    center->addObserver(weak, ApplicationDidBecomeActiveNotification, nullptr,
                        [weak](const px::dispatch::Notification& n) {
                            if (auto me = weak.lock()) me->becomeActive(n);
                        });
}

void TulvanWalletScanBaseViewController::enterBackground(const px::dispatch::Notification&) { closeFlash(); }

void TulvanWalletScanBaseViewController::becomeActive(const px::dispatch::Notification&) {
    // The flag is set only when the camera alert has sent the user to the system settings. On
    // return the screen closes, because it has no session running, and opening it again repeats
    // the permission check.
    if (jumpSettings_) goBack(px::Value());
    closeFlash();
}

// ----- Capture set-up -----

bool TulvanWalletScanBaseViewController::setupCaptureSession() {
    // Each step first looks for what an earlier attempt left behind, so the whole method can be
    // repeated after a failure at any point.
    if (!captureSession_) {
        captureSession_ = CaptureSession::create();
        captureSession_->setSessionPreset(kCaptureSessionPresetHigh);
    }
    if (!cameraDevice_) cameraDevice_ = CaptureDevice::defaultDeviceWithMediaType(MediaType::Video);
    auto input = cameraInput();
    if (!input) {
        px::ErrorRef error;
        input = CaptureDeviceInput::deviceInputWithDeviceError(cameraDevice_, &error);
        // A false result leaves sessionReady_ unset, which is what makes initSession() try again
        // later.
        if (!input) return false;
        // The frame handler reads cameraInput_ on the capture queue, so the write is locked. The
        // slow opening of the device above stays outside the lock.
        std::lock_guard<std::mutex> lock(mu_);
        cameraInput_ = input;
    }
    const auto inputs = captureSession_->inputs();
    // An input attached by an earlier attempt must skip canAddInput(): a session does not accept
    // the same input twice, and the refusal would look like a failed set-up.
    if (std::find(inputs.begin(), inputs.end(), input) == inputs.end()) {
        if (!captureSession_->canAddInput(input)) return false;
        captureSession_->addInput(input);
    }

    if (!cameraVideoDataOutput_) cameraVideoDataOutput_ = CaptureVideoDataOutput::create();
    const auto outputs = captureSession_->outputs();
    if (std::find(outputs.begin(), outputs.end(), cameraVideoDataOutput_) == outputs.end()) {
        if (!captureSession_->canAddOutput(cameraVideoDataOutput_)) return false;
        captureSession_->addOutput(cameraVideoDataOutput_);
    }

    const Size screen = Screen::mainScreen()->bounds().size;
    px::Dictionary settings;
    settings.set("PixelFormatType", px::Value(kPixelFormatBGRA));
    settings.set("Width", px::Value(static_cast<long>(screen.width)));
    settings.set("Height", px::Value(static_cast<long>(screen.height)));
    cameraVideoDataOutput_->setVideoSettings(settings);

    // 15 frames a second.
    if (cameraDevice_) {
        // The rate is optional. If the device cannot be locked, set-up continues at the device's
        // own rate. The longest duration is set first; in the other order an earlier, shorter
        // maximum would briefly lie below the new minimum.
        if (cameraDevice_->lockForConfiguration(nullptr)) {
            cameraDevice_->setActiveVideoMaxFrameDuration(kFrameDuration);
            cameraDevice_->setActiveVideoMinFrameDuration(kFrameDuration);
            cameraDevice_->unlockForConfiguration();
        }
    } else if (auto connection = cameraVideoDataOutput_->connectionWithMediaType(MediaType::Video)) {
        connection->setVideoMinFrameDuration(kFrameDuration);
    }

    if (!captureQueue_) captureQueue_ = Queue::createSerial(kCaptureQueueLabel);
    // The serial queue delivers frames in order, one callback at a time. That does not limit
    // recognition, which runs on another queue; isProcessing_ does.
    cameraVideoDataOutput_->setSampleBufferDelegateQueue(self<TulvanWalletScanBaseViewController>(), captureQueue_);

    // Before 7.0 zoom works through the connection of a still image output, which
    // cameraSupportsZoom(), maxZoomFactor() and setZoomValue() look up. An output that cannot be
    // added costs only the zoom, so set-up goes on.
    if (!atLeast(7.0)) {
        if (!camerStillImageOutput_) {
            camerStillImageOutput_ = CaptureStillImageOutput::create();
            px::Dictionary still;
            still.set("AVVideoCodecKey", px::Value("jpeg"));
            camerStillImageOutput_->setOutputSettings(still);
        }
        if (captureSession_->canAddOutput(camerStillImageOutput_)) captureSession_->addOutput(camerStillImageOutput_);
    }

    if (!preLayer_) {
        preLayer_ = CaptureVideoPreviewLayer::layerWithSession(captureSession_);
        preLayer_->setFrame(Rect(0, 0, screen.width, screen.height));
        preLayer_->setVideoGravity("AVLayerVideoGravityResizeAspectFill");
        // initUI() has already added the bars and buttons, so the preview goes in at index 0 to
        // lie beneath them. Appending it would cover them.
        view()->layer()->insertSublayerAtIndex(preLayer_, 0);
    }
    return true;
}

// ----- Frames -----

void TulvanWalletScanBaseViewController::captureOutputDidOutputSampleBufferFromConnection(
    const std::shared_ptr<CaptureVideoDataOutput>&, const SampleBufferRef& sampleBuffer) {
    auto input = cameraInput();
    // Frames taken while the lens is still focusing are blurred. They are dropped before the flag
    // is taken, so there is nothing to release here.
    if (input && input->device() && input->device()->isAdjustingFocus()) return;
    // Test-and-set: only one frame at a time gets past here; the others are dropped.
    if (isProcessing_.exchange(true)) return;
    if (abandonFrame()) {
        // From the test-and-set onward every way out must clear the flag. One missed exit would
        // make all later frames look like overlap and end recognition for good.
        isProcessing_.store(false);
        return;
    }
    ImageRef image = imageFromSampleBuffer(sampleBuffer);
    // A quarter turn, as the radians equal 90 degrees. It comes before the crop, so
    // getClipedFrame() must be given in the coordinates of the turned picture and not of the raw
    // buffer.
    if (image) image = QXWCommon::imageRotatedByRadians(image, M_PI_2);
    if (image && needClipImage()) image = QXWCommon::clipImageWithRect(image, getClipedFrame());
    auto queue = processQueue();
    if (!image || !queue) {
        isProcessing_.store(false);
        return;
    }
    // A queued frame does not keep the screen alive. If the screen is gone, the flag has gone with
    // it and needs no reset.
    std::weak_ptr<TulvanWalletScanBaseViewController> weak = self<TulvanWalletScanBaseViewController>();
    queue->async([weak, image] {
        auto me = weak.lock();
        if (!me) return;
        me->identifyInfoFromImage(image);
        // Cleared only once the hook has returned, so the next frame waits for the recognition. A
        // hook that hands its work to another queue and returns early also lets the next frame in
        // early.
        me->isProcessing_.store(false);
    });
}

ImageRef TulvanWalletScanBaseViewController::imageFromSampleBuffer(const SampleBufferRef& sampleBuffer) {
    if (!sampleBuffer) return nullptr;
    const long width = sampleBuffer->width(), height = sampleBuffer->height(), rowBytes = sampleBuffer->bytesPerRow();
    const auto& pixels = sampleBuffer->pixels();
    // Rows may be padded, but the last one needs only its pixels. With width 100, height 3 and 448
    // bytes per row, the buffer must hold 448 * 2 + 400 = 1296 bytes, not 1344.
    if (width <= 0 || height <= 0 || rowBytes < width * 4 ||
        static_cast<long>(pixels.length()) < rowBytes * (height - 1) + width * 4)
        return nullptr;
    auto bitmap = Bitmap::create(static_cast<int>(width), static_cast<int>(height));
    if (!bitmap) return nullptr;
    // 32-bit little-endian, premultiplied alpha first: B, G, R, A in memory.
    const uint8_t* src = pixels.bytes();
    uint8_t* dst = bitmap->mutableData();
    for (long y = 0; y < height; ++y) {
        // Source and bitmap may pad their rows differently, so each pointer advances by its own
        // row length.
        const uint8_t* s = src + y * rowBytes;
        uint8_t* d = dst + static_cast<std::size_t>(y) * bitmap->bytesPerRow();
        for (long x = 0; x < width; ++x, s += 4, d += 4) {
            // Swaps blue and red and keeps green and alpha: the source bytes 10, 20, 30, 255 are
            // written as 30, 20, 10, 255.
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = s[3];
        }
    }
    return Image::imageWithCGImage(bitmap);
}

// ----- Overlay -----

void TulvanWalletScanBaseViewController::initUI() {
    const Size screen = Screen::mainScreen()->bounds().size;
    const double W = screen.width, H = screen.height;
    const bool ios7 = atLeast(7.0);
    // From 7.0 the view extends under the status bar, so the controls move down by 20 points and
    // the top bar grows from 44 to 64.
    const double statusOffset = ios7 ? 20 : 0;
    const double s22 = QXWalletScaledLength(22), s5 = QXWalletScaledLength(5);
    const auto dark = CommonUI::colorWithStr(kDarkColor);
    auto me = self<TulvanWalletScanBaseViewController>();

    topView_ = View::createWithFrame(Rect(0, 0, W, ios7 ? 64 : 44));
    topView_->setBackgroundColor(dark);
    view()->addSubview(topView_);

    backButton_ = Button::buttonWithType(ButtonType::Custom);
    backButton_->setFrame(Rect(0, statusOffset, 44, 44));
    backButton_->setBackgroundColor(dark);
    backButton_->setExclusiveTouch(true);
    // Reacts as soon as the finger goes down, unlike the flash and photo buttons, which wait for
    // the release inside their bounds.
    backButton_->addTargetActionForControlEvents(me, &TulvanWalletScanBaseViewController::backButtonClicked,
                                                 ControlEventTouchDown, "backButtonClicked:");
    view()->addSubview(backButton_);

    // Centers the icon in the 44-point bar: with s22 equal to 22 and an offset of 20 it starts at
    // 20 + 11 = 31.
    const double arrowTop = statusOffset + (44 - s22) / 2;
    // The arrow is a bare layer above the button. Layers take no touches, so a tap on the arrow
    // still reaches backButton_. The flash icon works the same way.
    backImageLayer_ = Layer::layer();
    backImageLayer_->setContents(bundlePicture("tulvan_wallet_picture_back_p@3x.png"));
    backImageLayer_->setFrame(Rect(s5, arrowTop, s22, s22));
    view()->layer()->addSublayer(backImageLayer_);

    const double s200 = QXWalletScaledLength(200);
    titleLabel_ = Label::createWithFrame(Rect((W - s200) / 2, arrowTop, s200, s22));
    titleLabel_->setBackgroundColor(Color::clearColor());
    titleLabel_->setText(getTitleText());
    titleLabel_->setFont(Font::systemFontOfSize(18));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setTextColor(Color::whiteColor());
    view()->addSubview(titleLabel_);

    flashButton_ = Button::buttonWithType(ButtonType::Custom);
    flashButton_->setFrame(Rect(W - 44, backButton_->frame().minY(), 44, 44));
    flashButton_->setBackgroundColor(dark);
    flashButton_->setSelected(false);
    flashButton_->setHidden(true);
    flashButton_->setExclusiveTouch(true);
    flashButton_->addTargetActionForControlEvents(me, &TulvanWalletScanBaseViewController::flashButtonClick,
                                                  ControlEventTouchUpInside, "flashButtonClick:");
    view()->addSubview(flashButton_);

    flashButtonImageLayer_ = Layer::layer();
    flashButtonImageLayer_->setFrame(Rect(W - s22 - s5, arrowTop, s22, s22));
    setFlashBtnOpenImage();
    view()->layer()->addSublayer(flashButtonImageLayer_);

    const double barHeight = QXWalletScaledLength(116);
    // Before 7.0 the view is shorter than the screen by the 20-point status bar, so the bar moves
    // up by that much. With H 480 and barHeight 116 it starts at 480 - 20 - 116 = 344.
    bottomView_ = View::createWithFrame(Rect(0, H - (ios7 ? 0 : 20) - barHeight, W, barHeight));
    bottomView_->setBackgroundColor(dark);
    view()->addSubview(bottomView_);

    const double s36 = QXWalletScaledLength(36);
    photoButton_ = Button::buttonWithType(ButtonType::Custom);
    photoButton_->setFrame(Rect(W - s36 - QXWalletScaledLength(15), (barHeight - s36) / 2, s36, s36));
    photoButton_->setBackgroundImageForState(bundlePicture("tulvan_wallet_scan_photo@3x.png"), ControlStateNormal);
    photoButton_->addTargetActionForControlEvents(me, &TulvanWalletScanBaseViewController::photoButtonClick,
                                                  ControlEventTouchUpInside, "photoButtonClick:");
    photoButton_->setExclusiveTouch(true);
    // Nothing in this class shows the button again, so a derived screen that offers the album has
    // to unhide it after initUI() has run.
    photoButton_->setHidden(true);
    bottomView_->addSubview(photoButton_);
}

void TulvanWalletScanBaseViewController::setTitleText(const px::String& text) {
    // Before initUI() has created the label the text is dropped; the initial title comes from
    // getTitleText().
    if (titleLabel_) titleLabel_->setText(text);
}

// ----- Hooks -----

px::String TulvanWalletScanBaseViewController::getTitleText() { return px::String(""); }
// This default and the next belong together: cropping is on, but the area is empty. A derived
// screen either supplies an area or turns cropping off.
bool TulvanWalletScanBaseViewController::needClipImage() { return true; }
Rect TulvanWalletScanBaseViewController::getClipedFrame() { return Rect(); }
// Asked on the capture queue before the pixels are copied, so returning true skips the cost of
// conversion, rotation and crop. It must return quickly, as it holds up frame delivery.
bool TulvanWalletScanBaseViewController::abandonFrame() { return false; }
// Called on the process queue with the turned and, if requested, cropped picture. Changes to views
// have to be sent to the main queue.
void TulvanWalletScanBaseViewController::identifyInfoFromImage(const ImageRef&) {}
// Shares the serial process queue with identifyInfoFromImage(), so the two hooks never overlap on
// it.
void TulvanWalletScanBaseViewController::processPhotoFromAlbum(const ImageRef&) {}
void TulvanWalletScanBaseViewController::sessionHasStarted() {}
void TulvanWalletScanBaseViewController::setUpThirdPartyLib() {}
// Gets the clicks of every alert except the camera permission one, including the album alert
// raised here. The alert reference may be null.
void TulvanWalletScanBaseViewController::handleAlertViewClickedButtonAtIndex(const AlertViewRef&, long) {}
void TulvanWalletScanBaseViewController::statisticsBackClick() {}
void TulvanWalletScanBaseViewController::statisticsFlashClick() {}
void TulvanWalletScanBaseViewController::statisticsAlbumClick() {}

void TulvanWalletScanBaseViewController::goBack(const px::Value& sender) {
    // Set before the base class starts leaving, so code that runs during the transition already
    // sees it.
    setHasGoBack(true);
    QXWalletBaseViewController::goBack(sender);
}

// ----- Buttons -----

void TulvanWalletScanBaseViewController::backButtonClicked(const px::ObjectRef&) {
    statisticsBackClick();
    goBack(px::Value());
}

void TulvanWalletScanBaseViewController::flashButtonClick(const px::ObjectRef&) {
    statisticsFlashClick();
    flashButton_->setSelected(!flashButton_->isSelected());
    if (!hasTorchAndFlash(cameraDevice_)) return;
    // A lock that fails leaves torch and icon as they are.
    if (!cameraDevice_->lockForConfiguration(nullptr)) return;
    // The selection has just been toggled, so it now holds the wanted state: the first tap turns
    // false into true and switches the light on.
    if (flashButton_->isSelected()) {
        setFlashBtnCloseImage();
        // Torch and flash modes may be changed only while the device is locked for configuration.
        cameraDevice_->setTorchMode(CaptureTorchMode::On);
        cameraDevice_->setFlashMode(CaptureFlashMode::On);
    } else {
        setFlashBtnOpenImage();
        cameraDevice_->setTorchMode(CaptureTorchMode::Off);
        cameraDevice_->setFlashMode(CaptureFlashMode::Off);
    }
    cameraDevice_->unlockForConfiguration();
}

void TulvanWalletScanBaseViewController::closeFlash() {
    if (!hasTorchAndFlash(cameraDevice_)) return;
    std::weak_ptr<TulvanWalletScanBaseViewController> weak = self<TulvanWalletScanBaseViewController>();
    // The button and icon are updated on the main queue, while the light itself is switched off
    // below on the calling thread. Even for a caller on the main thread, the button changes only
    // after this method has returned.
    Queue::main()->async([weak] {
        auto me = weak.lock();
        if (!me) return;
        if (me->flashButton_) me->flashButton_->setSelected(false);
        me->setFlashBtnOpenImage();
    });
    if (cameraDevice_->lockForConfiguration(nullptr)) {
        cameraDevice_->setTorchMode(CaptureTorchMode::Off);
        cameraDevice_->setFlashMode(CaptureFlashMode::Off);
        cameraDevice_->unlockForConfiguration();
    }
}

// Shows the icon for a light that is off: it is used at set-up and when the light is switched off.
// setFlashBtnCloseImage() shows the one for a light that is on.
void TulvanWalletScanBaseViewController::setFlashBtnOpenImage() {
    if (flashButtonImageLayer_)
        flashButtonImageLayer_->setContents(bundlePicture("tulvan_wallet_flashlight_close_n@3x"));
}

void TulvanWalletScanBaseViewController::setFlashBtnCloseImage() {
    if (flashButtonImageLayer_) flashButtonImageLayer_->setContents(bundlePicture("tulvan_wallet_flashlight_n@3x"));
}

// ----- Album -----

void TulvanWalletScanBaseViewController::photoButtonClick(const px::ObjectRef&) {
    statisticsAlbumClick();
    switch (AssetsLibrary::authorizationStatus()) {
    case AuthorizationStatus::Authorized:
        showImagePicker();
        break;
    case AuthorizationStatus::Restricted:
    case AuthorizationStatus::Denied: {
        auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
            "提示", "请在设备的“设置-隐私-照片”中允许访问照片/相册。", self<TulvanWalletScanBaseViewController>(),
            "确认", {});
        // This tag differs from the camera alert's, so the click goes to
        // handleAlertViewClickedButtonAtIndex() and does not close the screen.
        alert->setTag(kTulvanWalletScanAlbumAlertTag);
        alert->show();
        break;
    }
    case AuthorizationStatus::NotDetermined: {
        // Enumerating makes the system ask; the picker opens for the first group delivered.
        if (!assetsLibrary_) assetsLibrary_ = AssetsLibrary::create();
        std::weak_ptr<TulvanWalletScanBaseViewController> weak = self<TulvanWalletScanBaseViewController>();
        // The block can run several times, after this method has returned, so the flag lives on
        // the heap and is shared between the calls. If access is refused, the empty failure block
        // leaves the scanner as it was.
        auto opened = std::make_shared<bool>(false);
        assetsLibrary_->enumerateGroupsWithTypesUsingBlockFailureBlock(
            kAssetsGroupAll,
            [weak, opened](const AssetsGroupRef& group, bool* stop) {
                // A null group marks the end of the enumeration and does not count as access to an
                // album. The flag prevents a second picker if another group still arrives after
                // the stop request.
                if (!group || *opened) return;
                *opened = true;
                if (stop) *stop = true;
                if (auto me = weak.lock()) me->showImagePicker();
            },
            [](const px::ErrorRef&) {});
        break;
    }
    }
}

void TulvanWalletScanBaseViewController::showImagePicker() {
    auto picker = ImagePickerController::create();
    picker->setSourceType(ImagePickerControllerSourceType::PhotoLibrary);
    picker->setDelegate(self<TulvanWalletScanBaseViewController>());
    presentViewControllerAnimatedCompletion(picker, true, nullptr);
}

void TulvanWalletScanBaseViewController::dismissImagePicker(const std::shared_ptr<ImagePickerController>& picker) {
    if (!picker) return;
    // The completion handler belongs to the picker's own dismissal, so a strong capture could keep
    // the picker alive longer than needed.
    std::weak_ptr<ImagePickerController> weakPicker = picker;
    picker->dismissViewControllerAnimatedCompletion(true, [weakPicker] {
        if (auto p = weakPicker.lock()) p->removeFromParentViewController();
    });
}

void TulvanWalletScanBaseViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    const std::shared_ptr<ImagePickerController>& picker, const px::Dictionary& info) {
    dismissImagePicker(picker);
    auto image = std::dynamic_pointer_cast<Image>(info.objectForKey(kImagePickerControllerOriginalImage).object());
    // A missing entry or one of another type becomes null through the cast. The width test also
    // protects the division in the next step.
    if (!image || image->size().width <= 0) return;
    const Size size = image->size();
    // Brings each picture to a width of 480 and keeps its proportions: 3000 by 4000 becomes 480 by
    // 640. A smaller one is enlarged, so 240 by 320 also becomes 480 by 640.
    auto scaled = QXWCommon::scaleToSize(image, Size(480, 480 * size.height / size.width));
    auto queue = processQueue();
    if (!scaled || !queue) return;
    std::weak_ptr<TulvanWalletScanBaseViewController> weak = self<TulvanWalletScanBaseViewController>();
    // Album pictures bypass isProcessing_, so one is not dropped because a camera frame is being
    // recognised; it waits its turn in the queue. It is neither rotated nor cropped here.
    queue->async([weak, scaled] {
        if (auto me = weak.lock()) me->processPhotoFromAlbum(scaled);
    });
}

void TulvanWalletScanBaseViewController::imagePickerControllerDidCancel(
    const std::shared_ptr<ImagePickerController>& picker) {
    dismissImagePicker(picker);
}

// ----- Alerts -----

void TulvanWalletScanBaseViewController::alertViewClickedButtonAtIndex(const AlertViewRef& alertView,
                                                                       long buttonIndex) {
    if (!alertView || alertView->tag() != kTulvanWalletScanCameraAlertTag) {
        handleAlertViewClickedButtonAtIndex(alertView, buttonIndex);
        return;
    }
    if (buttonIndex == 1) {
        // The settings address constant exists from 8.0 on; older systems are given the address
        // scheme instead.
        const px::String url =
            atLeast(8.0) ? px::String(ApplicationOpenSettingsURLString) : px::String("prefs:root=Settings");
        auto app = ApplicationServices::shared();
        if (app->canOpenURL(url)) {
            // Set before the application is left, so that becomeActive() finds it on return. It is
            // set only if the address can be opened, since otherwise the next activation would
            // close the screen for no reason.
            jumpSettings_ = true;
            app->openURL(url);
        }
        return;
    }
    // Reached when the user declines to open the settings. Without camera access the scanner has
    // nothing to show, so it closes.
    leaveAfterAlert();
}

void TulvanWalletScanBaseViewController::leaveAfterAlert() {
    if (atLeast(9.0)) {
        goBack(px::Value());
        return;
    }
    std::weak_ptr<TulvanWalletScanBaseViewController> weak = self<TulvanWalletScanBaseViewController>();
    // Before 9.0 the alert gets 0.33 seconds to finish its own dismissal before the screen
    // changes. The screen may be gone by then, hence the weak reference.
    Queue::main()->after(0.33, [weak] {
        if (auto me = weak.lock()) me->goBack(px::Value());
    });
}

// ----- Cameras and zoom -----

bool TulvanWalletScanBaseViewController::hasCamaraType(CaptureDevicePosition position) {
    // Compares the position of each video device; with no cameras listed the result is false.
    for (auto& d : CaptureDevice::devicesWithMediaType(MediaType::Video))
        if (d->position() == position) return true;
    return false;
}

CaptureDeviceRef TulvanWalletScanBaseViewController::getDeviceOfBackCamera() {
    return CaptureDevice::deviceWithPosition(CaptureDevicePosition::Back);
}

CaptureDeviceRef TulvanWalletScanBaseViewController::getDeviceOfFrontCamera() {
    return CaptureDevice::deviceWithPosition(CaptureDevicePosition::Front);
}

void TulvanWalletScanBaseViewController::setAVCapturePosition(CaptureDevicePosition position) {
    if (!captureSession_) return;
    // Removal and addition are committed as one change, so the session does not run in between
    // without an input.
    captureSession_->beginConfiguration();
    // The old camera has to go first, because canAddInput() can refuse a second camera beside it.
    if (auto old = cameraInput()) captureSession_->removeInput(old);
    CaptureDeviceRef device;
    if (position == CaptureDevicePosition::Back) device = getDeviceOfBackCamera();
    else if (position == CaptureDevicePosition::Front) device = getDeviceOfFrontCamera();
    if (device) {
        px::ErrorRef error;
        auto input = CaptureDeviceInput::deviceInputWithDeviceError(device, &error);
        if (input && captureSession_->canAddInput(input)) {
            captureSession_->addInput(input);
            // Stored only after the session has accepted the input, so that zoom and the focus
            // check follow the camera in use.
            std::lock_guard<std::mutex> lock(mu_);
            cameraInput_ = input;
        }
    }
    captureSession_->commitConfiguration();
}

bool TulvanWalletScanBaseViewController::cameraSupportsZoom() {
    if (atLeast(7.0)) {
        auto input = cameraInput();
        // A factor of 1 is the unzoomed picture, so only a maximum above it counts as zoom.
        return input && input->device() && input->device()->activeFormatVideoMaxZoomFactor() > 1.0;
    }
    if (!camerStillImageOutput_) return false;
    auto connection = camerStillImageOutput_->connectionWithMediaType(MediaType::Video);
    return connection && connection->videoMaxScaleAndCropFactor() > 1.0;
}

double TulvanWalletScanBaseViewController::maxZoomFactor() {
    // Stays 1 when no input or connection is found, which makes setZoomValue() compute a zoom of 1
    // for any v.
    double maxZoom = 1.0;
    if (atLeast(7.0)) {
        auto input = cameraInput();
        if (input && input->device()) maxZoom = input->device()->activeFormatVideoMaxZoomFactor();
    } else if (camerStillImageOutput_) {
        if (auto connection = camerStillImageOutput_->connectionWithMediaType(MediaType::Video))
            maxZoom = connection->videoMaxScaleAndCropFactor();
    }
    return std::min(maxZoom, kMaxZoom);
}

void TulvanWalletScanBaseViewController::setZoomValue(double v) {
    // v is a slider position from 0 to 1, and equal steps multiply the zoom by equal amounts. With
    // a maximum of 4, v = 0 gives 1, 0.5 gives 2 and 1 gives 4.
    const double zoom = std::pow(maxZoomFactor(), v);
    if (atLeast(7.0)) {
        auto input = cameraInput();
        auto device = input ? input->device() : nullptr;
        // A zoom ramp already under way is left to finish, and this value is dropped.
        if (!device || device->isRampingVideoZoom()) return;
        if (!device->lockForConfiguration(nullptr)) return;
        device->setVideoZoomFactor(zoom);
        device->unlockForConfiguration();
        return;
    }
    if (!camerStillImageOutput_) return;
    // Before 7.0 the preview does not follow the connection, so the layer and the connection are
    // given the same factor. The transaction sets the length of the layer's animation.
    Transaction::begin();
    Transaction::setAnimationDuration(0.025);
    if (preLayer_) preLayer_->setAffineTransform(AffineTransform::makeTranslation(v, v).scale(zoom, zoom));
    if (auto connection = camerStillImageOutput_->connectionWithMediaType(MediaType::Video))
        connection->setVideoScaleAndCropFactor(zoom);
    Transaction::commit();
}

// ----- Guarded state -----

px::dispatch::QueueRef TulvanWalletScanBaseViewController::processQueue() const {
    std::lock_guard<std::mutex> lock(mu_);
    return processQueue_;
}

void TulvanWalletScanBaseViewController::setProcessQueue(const px::dispatch::QueueRef& queue) {
    // The mutex is not recursive, so none of these accessors may be called while mu_ is held.
    std::lock_guard<std::mutex> lock(mu_);
    processQueue_ = queue;
}

CaptureDeviceInputRef TulvanWalletScanBaseViewController::cameraInput() const {
    // Callers take one reference and use it for both test and access, so a camera switch in
    // between cannot change the input under them.
    std::lock_guard<std::mutex> lock(mu_);
    return cameraInput_;
}

}  // namespace qxw
