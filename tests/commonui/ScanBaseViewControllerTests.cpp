/*
 * Runs a whole scan screen on a scripted camera, from permission and session start to frames,
 * torch, zoom and album pictures. RecordingScan overrides the screen's hooks and records what
 * reaches them, and ScanTest pushes it over a plain screen so that leaving shows as a pop. A frame
 * enters on the capture queue, has to pass a busy gate, and is recognised on the process queue;
 * tests therefore wait for the capture queue first and the process queue second before they read
 * counts. Permission, system version and screen size must be set before the screen opens. Camera
 * devices outlive a test, so TearDown puts them back.
 */
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>
#include <px/device/Profile.h>
#include <px/dispatch/Queue.h>
#include <px/storage/Bundle.h>
#include <px/testing/UiDriver.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/Bitmap.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

#include "CommonUITestSupport.h"
#include "commonui/UI/Controllers/ScanVC/TulvanWalletScanBaseViewController.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "qxwallet/QXWallet.h"

using namespace qxw;
using namespace px::ui;
using px::testing::UiDriver;
using Status = px::device::CaptureAuthorizationStatus;

namespace {

// A scan screen that records what its hooks get; recognition can be held until released.
class RecordingScan : public TulvanWalletScanBaseViewController {
public:
    static std::shared_ptr<RecordingScan> create() { return ViewController::createAs<RecordingScan>(); }

    // Atomic because the test thread changes them while the screen's queues read them. With clip
    // on and clipRect empty, the defaults cut a frame to nothing, so a test that wants recognition
    // must turn clip off or set a rectangle.
    std::atomic<bool> clip{true}, abandon{false}, hold{false};
    // Not atomic and not guarded by mu, so it is changed between frames, after both queues have
    // been waited for.
    px::ui::Rect clipRect;
    std::atomic<int> recognised{0}, albumPictures{0}, thirdPartySetUps{0}, sessionStarts{0};
    std::atomic<bool> thirdPartyOnMain{false};
    std::mutex mu;
    std::condition_variable released;
    // Filled under mu on the process queue; tests read them after a sync on that queue.
    std::vector<Size> recognisedSizes, albumSizes;
    std::vector<long> otherAlertButtons;
    int backClicks = 0, flashClicks = 0, albumClicks = 0;

    bool needClipImage() override { return clip; }
    Rect getClipedFrame() override { return clipRect; }
    bool abandonFrame() override { return abandon; }
    // Counts the frame first and blocks afterwards, so a test can wait for recognised to rise and
    // know that the process queue is now held. The wait gives up mu while it sleeps, which is what
    // lets release() take it. With hold off it returns at once.
    void identifyInfoFromImage(const ImageRef& image) override {
        std::unique_lock<std::mutex> lock(mu);
        recognisedSizes.push_back(image->size());
        ++recognised;
        released.wait(lock, [this] { return !hold; });
    }
    void release() {
        {
            // hold is cleared under mu so that the change cannot fall between the waiter's check
            // and its sleep, where the wake-up would be lost. Notifying after the block lets the
            // woken thread take mu straight away.
            std::lock_guard<std::mutex> lock(mu);
            hold = false;
        }
        released.notify_all();
    }
    void processPhotoFromAlbum(const ImageRef& image) override {
        std::lock_guard<std::mutex> lock(mu);
        albumSizes.push_back(image->size());
        ++albumPictures;
    }
    void setUpThirdPartyLib() override {
        // The flag is stored before the count goes up, so a test that has waited for the count
        // reads a flag that is already set.
        thirdPartyOnMain = px::dispatch::Queue::current() == px::dispatch::Queue::main();
        ++thirdPartySetUps;
    }
    void sessionHasStarted() override { ++sessionStarts; }
    using TulvanWalletScanBaseViewController::checkAuthorization;
    // Receives alert clicks that the base screen passes on, such as the single button of the album
    // permission alert, which arrives as index 0.
    void handleAlertViewClickedButtonAtIndex(const AlertViewRef&, long index) override {
        otherAlertButtons.push_back(index);
    }
    void statisticsBackClick() override { ++backClicks; }
    void statisticsFlashClick() override { ++flashClicks; }
    void statisticsAlbumClick() override { ++albumClicks; }

protected:
    // The constructor is closed to the tests, which go through create(); UiAccess is let in as a
    // friend.
    RecordingScan() = default;
    friend struct px::ui::UiAccess;
};

ImageRef picture(int width, int height) {
    return TulvanWalletCommonUIConstant::imageWithColorSize(Color::redColor(), Size(width, height));
}

class ScanTest : public CommonUIWindowTest {
protected:
    void SetUp() override {
        CommonUIWindowTest::SetUp();
        qxw::registerAll();
    }
    void TearDown() override {
        // A recognition still on hold would keep the process queue blocked, so it is let go before
        // the screen is dropped. scan is null when a test has already reset it.
        if (scan) scan->release();
        scan.reset();
        nav.reset();
        CommonUIWindowTest::TearDown();
        for (auto& d : CaptureDevice::devicesWithMediaType(px::device::MediaType::Video)) {
            // The order matters: a lock left by a test is given up and lock failures are switched
            // off first, because torch, flash and zoom are then reset under a new lock.
            d->unlockForConfiguration();
            d->setLockFails(false);
            d->setHasTorch(d->position() == CaptureDevicePosition::Back);
            d->setHasFlash(d->position() == CaptureDevicePosition::Back);
            d->setMaxAvailableVideoZoomFactor(16);
            d->finishAdjustingFocus();
            if (d->lockForConfiguration(nullptr)) {
                d->setTorchMode(CaptureTorchMode::Off);
                d->setFlashMode(CaptureFlashMode::Off);
                d->setVideoZoomFactor(1);
                d->unlockForConfiguration();
            }
        }
    }
    // Has to run before open(), because the screen looks at the permission as it appears. The enum
    // is stored as a long.
    void camera(Status status) { device()->setProfileValue(px::device::kCameraAuthorization, px::Value(long(status))); }
    // A plain wallet screen with the scan screen pushed over it.
    void open() {
        // Keeps a screen the test made itself. A test that opens several must therefore reset scan
        // in between, or the old one is pushed again.
        if (!scan) scan = RecordingScan::create();
        nav = NavigationController::createWithRootViewController(QXWalletBaseViewController::create());
        window->setRootViewController(nav);
        nav->pushViewControllerAnimated(scan, false);
        settle();
    }
    void settle() {
        // One second outlasts the 0.33 s delay with which the screen leaves before system 9; the
        // drain then runs the work that was queued up.
        fastForward(1);
        drain();
    }
    // The stack holds the plain screen and the scan screen, so a count of 1 means the scan screen
    // was popped. Needs open() first, which creates nav.
    bool left() const { return nav->viewControllers().size() == 1; }
    // Frames go in one at a time: each is through the capture queue before the next.
    void push(const ImageRef& image) {
        scan->captureSession()->pushImage(image);
        // This waits for the capture queue alone. Recognition may still be running, so tests that
        // count results also sync the process queue.
        scan->captureQueue()->sync([] {});
    }
    NavigationControllerRef nav;
    std::shared_ptr<RecordingScan> scan;
};

}  // namespace

TEST_F(ScanTest, OverlayForEachScreenWidth) {
    const struct {
        double w, h;
        Rect title, flash, torch, bottom, album;
    } cases[] = {
        {320, 568, Rect(60, 31, 200, 22), Rect(276, 20, 44, 44), Rect(293, 31, 22, 22), Rect(0, 452, 320, 116),
         Rect(269, 40, 36, 36)},
        {375, 667, Rect(70, 29, 235, 26), Rect(331, 20, 44, 44), Rect(343, 29, 26, 26), Rect(0, 531, 375, 136),
         Rect(314, 46.5, 43, 43)},
        {414, 736, Rect(77.5, 27.5, 259, 29), Rect(370, 20, 44, 44), Rect(378, 27.5, 29, 29), Rect(0, 585, 414, 151),
         Rect(347, 52, 47, 47)},
    };
    camera(Status::Authorized);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        // The screen size is set before the screen is created, since the overlay is laid out for
        // it. Title and torch icon are centred on y 42, the middle of the 44-high buttons that
        // start at 20: 31 + 22 / 2 = 42 on the smallest screen, 27.5 + 29 / 2 = 42 on the largest.
        useScreen(c.w, c.h);
        scan = RecordingScan::create();
        open();
        EXPECT_EQ(scan->backButton()->frame(), Rect(0, 20, 44, 44));
        EXPECT_EQ(scan->titleLabel()->frame(), c.title);
        EXPECT_EQ(scan->flashButton()->frame(), c.flash);
        EXPECT_EQ(scan->flashButtonImageLayer()->frame(), c.torch);
        EXPECT_EQ(scan->bottomView()->frame(), c.bottom);
        // This frame is in the bottom bar's coordinates. The button is centred in the bar's
        // height: 40 + 36 / 2 = 58, half of 116.
        EXPECT_EQ(scan->photoButton()->frame(), c.album);
        EXPECT_EQ(scan->photoButton()->superview(), scan->bottomView());
        EXPECT_EQ(scan->preLayer()->frame(), Rect(0, 0, c.w, c.h));
        const auto& settings = scan->cameraVideoDataOutput()->videoSettings();
        EXPECT_EQ(settings["Width"].longLongValue(), static_cast<long long>(c.w));
        EXPECT_EQ(settings["Height"].longLongValue(), static_cast<long long>(c.h));
        EXPECT_EQ(settings["PixelFormatType"].longLongValue(), 0x42475241);
        scan->release();
        scan.reset();
    }
}

TEST_F(ScanTest, AppearingStartsTheCameraUnderTheDarkOverlay) {
    useScreen(375, 667);
    camera(Status::Authorized);
    // Starts from the other style, so the light content found later must come from the scan
    // screen.
    ApplicationServices::shared()->setStatusBarStyle(StatusBarStyle::Default);
    open();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(ApplicationServices::shared()->statusBarStyle(), StatusBarStyle::LightContent);
    EXPECT_TRUE(ApplicationServices::shared()->isIdleTimerDisabled());
    EXPECT_FALSE(scan->interactivePopGestureRecognizer_enabled());
    EXPECT_TRUE(same(scan->view()->backgroundColor(), Color::blackColor()));
    ASSERT_TRUE(scan->captureSession());
    EXPECT_TRUE(scan->captureSession()->isRunning());
    EXPECT_EQ(scan->captureSession()->sessionPreset(), kCaptureSessionPresetHigh);
    EXPECT_EQ(scan->cameraInput()->device(), CaptureDevice::defaultDeviceWithMediaType(px::device::MediaType::Video));
    // Equal shortest and longest durations fix the rate at 15 frames a second.
    EXPECT_DOUBLE_EQ(scan->cameraDevice()->activeVideoMinFrameDuration(), 1.0 / 15);
    EXPECT_DOUBLE_EQ(scan->cameraDevice()->activeVideoMaxFrameDuration(), 1.0 / 15);
    EXPECT_EQ(scan->captureQueue()->label(), "bankCardCaptureQueue");
    EXPECT_EQ(scan->processQueue()->label(), "processQueue");
    EXPECT_EQ(scan->camerStillImageOutput(), nullptr);  // only before system 7
    // The preview has to be the backmost layer, or it would cover the buttons and the title.
    EXPECT_EQ(scan->view()->layer()->sublayers().front(), scan->preLayer());
    EXPECT_EQ(scan->preLayer()->videoGravity(), "AVLayerVideoGravityResizeAspectFill");
    EXPECT_FALSE(scan->preLayer()->isHidden());
    EXPECT_EQ(scan->sessionStarts, 1);
    // The third-party set-up runs off the main queue, so its count is waited for and not read
    // directly.
    EXPECT_TRUE(runUntil([&] { return scan->thirdPartySetUps == 1; }));
    EXPECT_FALSE(scan->thirdPartyOnMain);
    // The loading HUD is gone, the torch button shows on a camera with torch and flash.
    EXPECT_EQ(UiDriver::findByText("加载中..."), nullptr);
    EXPECT_FALSE(scan->flashButton()->isHidden());
    // The album button starts hidden, so the album tests call photoButtonClick directly where the
    // torch tests can tap.
    EXPECT_TRUE(scan->photoButton()->isHidden());
    EXPECT_EQ(scan->titleLabel()->text(), "");
    EXPECT_EQ(scan->titleLabel()->font()->pointSize(), 18);
    EXPECT_TRUE(same(scan->titleLabel()->textColor(), Color::whiteColor()));
    EXPECT_EQ(scan->bottomView()->backgroundColor()->hexString(), px::String("#1C1D22"));
    scan->setTitleText("扫一扫");
    EXPECT_EQ(scan->titleLabel()->text(), "扫一扫");

    // Leaving: the session stops on the capture queue, the host's look comes back.
    QXWalletContext::sharedContext()->setStatusBarStyle(0);
    UiDriver::tap(scan->backButton());
    settle();
    EXPECT_EQ(scan->backClicks, 1);
    EXPECT_TRUE(scan->hasGoBack());
    EXPECT_TRUE(left());
    // The stop is done on the capture queue and may still be under way when the pop has finished,
    // hence the wait.
    EXPECT_TRUE(runUntil([&] { return !scan->captureSession()->isRunning(); }));
    EXPECT_TRUE(scan->preLayer()->isHidden());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_FALSE(ApplicationServices::shared()->isIdleTimerDisabled());
}

TEST_F(ScanTest, TheBaseHooksClipEveryFrameToNothing) {
    camera(Status::Authorized);
    open();
    // clip is on and clipRect is empty by default, so the frame is accepted but yields no picture
    // to recognise. The gate must open on this path too, or later frames would be dropped.
    push(picture(40, 20));
    scan->processQueue()->sync([] {});
    EXPECT_EQ(scan->recognised, 0);
    EXPECT_FALSE(scan->isProcessing());  // the gate opens again
}

TEST_F(ScanTest, FramesAreTurnedUprightAndClipped) {
    useScreen(320, 568);
    camera(Status::Authorized);
    open();
    scan->clip = false;
    // The sides differ on purpose: the quarter turn shows in the size alone, 40 by 20 becoming 20
    // by 40.
    push(picture(40, 20));
    scan->processQueue()->sync([] {});
    ASSERT_EQ(scan->recognised, 1);
    EXPECT_EQ(scan->recognisedSizes.back(), Size(20, 40));

    scan->clip = true;
    // The recognised image takes the size of this rectangle, 100 by 50, although the upright frame
    // is just 20 by 40.
    scan->clipRect = Rect(10, 20, 100, 50);
    push(picture(40, 20));
    scan->processQueue()->sync([] {});
    ASSERT_EQ(scan->recognised, 2);
    EXPECT_EQ(scan->recognisedSizes.back(), Size(100, 50));

    // A malformed buffer gives no image.
    EXPECT_EQ(scan->imageFromSampleBuffer(SampleBuffer::create(10, 10, 40, px::Data(std::vector<uint8_t>(40)))),
              nullptr);
    // The bytes lie in the order blue, green, red, alpha, so 10, 20, 30 reads back as red 30,
    // green 20, blue 10. The buffer refused before this one claims 10 rows of 40 bytes, 400 in
    // all, but holds 40.
    auto one =
        scan->imageFromSampleBuffer(SampleBuffer::create(1, 1, 4, px::Data(std::vector<uint8_t>{10, 20, 30, 255})));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->CGImage()->pixel(0, 0), (RGBA8{30, 20, 10, 255}));
}

TEST_F(ScanTest, FramesArrivingDuringRecognitionAreDroppedNotQueued) {
    camera(Status::Authorized);
    open();
    scan->clip = false;
    // Set before the push, so the first frame blocks inside recognition and keeps the gate closed.
    scan->hold = true;
    push(picture(40, 20));
    ASSERT_TRUE(runUntil([&] { return scan->recognised == 1; }));
    EXPECT_TRUE(scan->isProcessing());
    // These arrive while the gate is closed. Had they been queued, the count after the release
    // would be 4 instead of 1.
    for (int i = 0; i < 3; ++i) push(picture(40, 20));
    scan->release();
    scan->processQueue()->sync([] {});
    EXPECT_EQ(scan->recognised, 1);
    EXPECT_FALSE(scan->isProcessing());
    push(picture(40, 20));
    scan->processQueue()->sync([] {});
    EXPECT_EQ(scan->recognised, 2);

    // Frames while the camera focuses, or that the screen abandons, never reach recognition
    // and leave the gate open.
    auto cam = scan->cameraDevice();
    ASSERT_TRUE(cam->lockForConfiguration(nullptr));
    // Setting the focus point puts the camera into focusing until finishAdjustingFocus() is
    // called, so the next frame arrives in the middle of it.
    cam->setFocusPointOfInterest(Point(0.5, 0.5));
    cam->unlockForConfiguration();
    push(picture(40, 20));
    // Focusing ends before abandon is switched on, so the second frame is turned away by
    // abandonFrame() alone.
    cam->finishAdjustingFocus();
    scan->abandon = true;
    push(picture(40, 20));
    scan->processQueue()->sync([] {});
    EXPECT_EQ(scan->recognised, 2);
    scan->abandon = false;
    // A frame that gets through proves that neither of the two refused ones left the gate closed.
    push(picture(40, 20));
    scan->processQueue()->sync([] {});
    EXPECT_EQ(scan->recognised, 3);
}

TEST_F(ScanTest, CameraPermissionRefusedOrDenied) {
    struct Case {
        Status status;
        const char* systemVersion;
        bool answer;
    };
    // Denied and restricted show the alert; "取消" leaves at once from system 9, 0.33 s later before.
    for (const Case c : {Case{Status::Denied, "9.3.2", false}, Case{Status::Restricted, "8.4", false}}) {
        SCOPED_TRACE(c.systemVersion);
        // The version decides how "取消" leaves, so it is set before the screen is created.
        device()->setProfileValue(px::system::kProfileSystemVersion, px::Value(c.systemVersion));
        camera(c.status);
        scan = RecordingScan::create();
        open();
        ASSERT_TRUE(UiDriver::isAlertShown());
        EXPECT_EQ(UiDriver::alertTitle(), "提示");
        EXPECT_EQ(UiDriver::alertMessage(), "请在设备的“设置-隐私-相机”中允许访问相机。");
        EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<px::String>{"取消", "开启"}));
        EXPECT_EQ(UiDriver::findByText("加载中..."), nullptr);
        // Without permission no session is built at all, so code that runs in this state has to
        // expect a null session.
        EXPECT_EQ(scan->captureSession(), nullptr);
        ASSERT_TRUE(UiDriver::answerAlert("取消"));
        // Checked before settle(), whose full second would hide the delay: after the drain the
        // screen is still there, and 0.33 s later it may go.
        if (px::String(c.systemVersion) == "8.4") {
            drain();
            EXPECT_FALSE(left());
            fastForward(0.33);
        }
        settle();
        EXPECT_TRUE(left());
        scan->release();
        scan.reset();
    }

    // Refused in the system prompt: the screen leaves itself.
    camera(Status::NotDetermined);
    // The answer the system prompt will give. It is set before open(), because appearing is what
    // brings the prompt up.
    device()->setProfileValue(px::device::kCameraAuthorizationAnswer, px::Value(false));
    scan = RecordingScan::create();
    open();
    // The answer comes back asynchronously. A refusal in the prompt leaves without the screen's
    // own alert, unlike a permission that was denied earlier.
    ASSERT_TRUE(runUntil([&] { return left(); }));
    EXPECT_FALSE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::findByText("加载中..."), nullptr);
}

TEST_F(ScanTest, GrantedInThePromptStartsTheCamera) {
    camera(Status::NotDetermined);
    open();
    // No answer is scripted here, and the prompt then grants. The session starts once the answer
    // has come back, so the test waits for it.
    ASSERT_TRUE(runUntil([&] { return scan->captureSession() && scan->captureSession()->isRunning(); }));
    EXPECT_EQ(scan->sessionStarts, 1);
}

TEST_F(ScanTest, OpeningTheSettingsFromTheAlertLeavesOnReturn) {
    std::vector<px::String> opened;
    camera(Status::Denied);
    open();
    // Without a settings app the button does nothing.
    ASSERT_TRUE(UiDriver::answerAlert("开启"));
    settle();
    // No app handles the settings address yet, so the jump is not recorded and the screen stays
    // open.
    EXPECT_FALSE(scan->jumpSettings());
    EXPECT_FALSE(left());

    device()->router()->registerScheme("app-settings", "com.apple.Preferences",
                                       [&](const px::String& url, const px::String&) { opened.push_back(url); });
    // Callable from here because RecordingScan makes it public; it brings the alert up a second
    // time.
    scan->checkAuthorization();  // as at the next appearance
    ASSERT_TRUE(UiDriver::answerAlert("开启"));
    ASSERT_TRUE(runUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<px::String>{"app-settings:"});
    EXPECT_TRUE(scan->jumpSettings());
    EXPECT_FALSE(left());
    // Opening the settings does not leave by itself. The screen goes when the app comes back to
    // the foreground after a recorded jump, so both steps are needed.
    ApplicationServices::shared()->enterBackground();
    ApplicationServices::shared()->enterForeground();
    settle();
    EXPECT_TRUE(left());
}

TEST_F(ScanTest, TorchFollowsTheButtonAndGoesOffWhenLeavingOrInTheBackground) {
    camera(Status::Authorized);
    open();
    auto back = scan->cameraDevice();
    ASSERT_TRUE(UiDriver::tap(scan->flashButton()));
    EXPECT_EQ(scan->flashClicks, 1);
    EXPECT_TRUE(scan->flashButton()->isSelected());
    EXPECT_EQ(back->torchMode(), CaptureTorchMode::On);
    EXPECT_EQ(back->flashMode(), CaptureFlashMode::On);
    // Changing the torch needs the device lock, which must be given back afterwards or later
    // changes could not take it.
    EXPECT_FALSE(back->isLocked());

    ApplicationServices::shared()->enterBackground();
    // The torch is already off when the background call returns, while the button is updated by
    // queued work, so its check waits for drain().
    EXPECT_EQ(back->torchMode(), CaptureTorchMode::Off);
    drain();
    EXPECT_FALSE(scan->flashButton()->isSelected());

    // The front camera has no torch: after switching to it the torch still drives the back one.
    ASSERT_TRUE(scan->hasCamaraType(CaptureDevicePosition::Front));
    scan->setAVCapturePosition(CaptureDevicePosition::Front);
    EXPECT_EQ(scan->cameraInput()->device(), scan->getDeviceOfFrontCamera());
    // Switching cameras replaces the old input, leaving a single one in the session.
    EXPECT_EQ(scan->captureSession()->inputs().size(), 1u);
    EXPECT_EQ(scan->cameraDevice(), back);
    UiDriver::tap(scan->flashButton());
    EXPECT_EQ(back->torchMode(), CaptureTorchMode::On);
    // Stopping the session also turns the torch off directly; the button again follows after the
    // drain.
    scan->stopSession();
    EXPECT_FALSE(scan->captureSession()->isRunning());
    EXPECT_EQ(back->torchMode(), CaptureTorchMode::Off);
    drain();
    EXPECT_FALSE(scan->flashButton()->isSelected());

    // A lock that fails leaves the torch alone.
    back->setLockFails(true);
    scan->flashButtonClick(nullptr);
    EXPECT_TRUE(scan->flashButton()->isSelected());
    EXPECT_EQ(back->torchMode(), CaptureTorchMode::Off);
}

TEST_F(ScanTest, TheTorchButtonStaysHiddenWithoutTorchOrFlash) {
    camera(Status::Authorized);
    auto back = CaptureDevice::defaultDeviceWithMediaType(px::device::MediaType::Video);
    for (int missing = 0; missing < 2; ++missing) {
        SCOPED_TRACE(missing);
        // Pass 0 has a flash but no torch, pass 1 a torch but no flash: the button needs both.
        back->setHasTorch(missing != 0);
        back->setHasFlash(missing == 0);
        scan = RecordingScan::create();
        open();
        EXPECT_TRUE(scan->captureSession()->isRunning());
        EXPECT_TRUE(scan->flashButton()->isHidden());
        // Calls the handler directly, past the hidden button, to show that the handler does not
        // light the torch either.
        scan->flashButtonClick(nullptr);
        EXPECT_EQ(back->torchMode(), CaptureTorchMode::Off);
        scan->release();
        scan.reset();
    }
}

TEST_F(ScanTest, ZoomIsTheMaximumToThePowerOfTheValueCappedAtFour) {
    camera(Status::Authorized);
    open();
    auto cam = scan->cameraDevice();
    const struct {
        double deviceMax, v, zoom;
        bool supports;
        double maxZoom;
    } cases[] = {
        {16, 0, 1, true, 4}, {16, 1, 4, true, 4}, {16, 0.5, 2, true, 4}, {2, 1, 2, true, 2}, {1, 1, 1, false, 1}};
    // The limit is the smaller of the device maximum and 4, and the zoom is that limit to the
    // power of the value. With a device maximum of 16 and a value of 0.5 this gives 4^0.5 = 2;
    // with a maximum of 2 and a value of 1 it gives 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceMax);
        cam->setMaxAvailableVideoZoomFactor(c.deviceMax);
        EXPECT_EQ(scan->cameraSupportsZoom(), c.supports);
        EXPECT_EQ(scan->maxZoomFactor(), c.maxZoom);
        scan->setZoomValue(c.v);
        EXPECT_DOUBLE_EQ(cam->videoZoomFactor(), c.zoom);
    }
    cam->setMaxAvailableVideoZoomFactor(16);
    // The last row left the zoom at 1 and the maximum is now 16, so a change that got through
    // would show as 4.
    cam->setLockFails(true);
    scan->setZoomValue(1);
    EXPECT_DOUBLE_EQ(cam->videoZoomFactor(), 1);
}

TEST_F(ScanTest, BeforeSystemSevenTheStillOutputCarriesTheZoom) {
    useScreen(320, 480);
    device()->setProfileValue(px::system::kProfileSystemVersion, px::Value("6.1"));
    camera(Status::Authorized);
    open();  // no permission question before 7
    ASSERT_TRUE(scan->captureSession()->isRunning());
    ASSERT_TRUE(scan->camerStillImageOutput());
    EXPECT_EQ(scan->camerStillImageOutput()->outputSettings()["AVVideoCodecKey"].stringValue(), "jpeg");
    // No status bar offset; the bottom bar stays 20 points above the bottom.
    EXPECT_EQ(scan->backButton()->frame(), Rect(0, 0, 44, 44));
    // Each y is 20 less than on a newer system, 11 instead of 31. The bar ends at 344 + 116 = 460
    // on a 480-high screen.
    EXPECT_EQ(scan->titleLabel()->frame(), Rect(60, 11, 200, 22));
    EXPECT_EQ(scan->bottomView()->frame(), Rect(0, 344, 320, 116));
    auto connection = scan->camerStillImageOutput()->connectionWithMediaType(px::device::MediaType::Video);
    EXPECT_FALSE(scan->cameraSupportsZoom());
    EXPECT_EQ(scan->maxZoomFactor(), 1);
    // Zoom support is read from this connection, which allows none until its maximum is raised. 6
    // is capped at 4, so the value 0.5 below gives 2.
    connection->setVideoMaxScaleAndCropFactor(6);
    EXPECT_TRUE(scan->cameraSupportsZoom());
    EXPECT_EQ(scan->maxZoomFactor(), 4);
    scan->setZoomValue(0.5);
    EXPECT_DOUBLE_EQ(connection->videoScaleAndCropFactor(), 2);
    // The preview layer is scaled by the same 2, so what the user sees follows the still output's
    // zoom.
    EXPECT_EQ(scan->preLayer()->affineTransform(), AffineTransform::makeTranslation(0.5, 0.5).scale(2, 2));
}

TEST_F(ScanTest, AlbumPicturesAreScaledToWidth480) {
    camera(Status::Authorized);
    // With 3 the picker opens; with 2, as in the next test, the click brings up an alert instead.
    device()->setProfileValue(kPhotoLibraryAuthorization, px::Value(3L));
    open();
    scan->photoButtonClick(nullptr);
    EXPECT_EQ(scan->albumClicks, 1);
    settle();
    auto picker = ImagePickerController::presentedPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType(), ImagePickerControllerSourceType::PhotoLibrary);
    // A picture narrower than 480 is enlarged too: 100 by 50 grows by 4.8 to 480 by 240.
    picker->answerWithImage(picture(100, 50));
    settle();
    // settle() handles the picker's answer, and this sync then waits for the picture to be
    // processed.
    scan->processQueue()->sync([] {});
    ASSERT_EQ(scan->albumPictures, 1);
    EXPECT_EQ(scan->albumSizes.back(), Size(480, 240));
    EXPECT_EQ(scan->presentedViewController(), nullptr);

    scan->photoButtonClick(nullptr);
    settle();
    ASSERT_TRUE(ImagePickerController::presentedPicker());
    // Cancelling closes the picker without handing over a picture, so the count stays at 1.
    ImagePickerController::presentedPicker()->answerCancel();
    settle();
    EXPECT_EQ(scan->presentedViewController(), nullptr);
    EXPECT_EQ(scan->albumPictures, 1);
}

TEST_F(ScanTest, AlbumPermissionAskedOnceThenPickerOrAlert) {
    camera(Status::Authorized);
    open();
    // Not determined: the system asks; granted, the picker opens once.
    scan->photoButtonClick(nullptr);
    settle();
    ASSERT_TRUE(ImagePickerController::presentedPicker());
    ImagePickerController::presentedPicker()->answerCancel();
    settle();

    // Replaces the permission granted a moment ago, as the screen reads it again on each click.
    device()->setProfileValue(kPhotoLibraryAuthorization, px::Value(2L));
    scan->photoButtonClick(nullptr);
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertMessage(), "请在设备的“设置-隐私-照片”中允许访问照片/相册。");
    EXPECT_EQ(UiDriver::alertButtonTitles(), std::vector<px::String>{"确认"});
    ASSERT_TRUE(UiDriver::answerAlert("确认"));
    EXPECT_EQ(scan->otherAlertButtons, std::vector<long>{0});
    // Unlike the camera alert, confirming this one keeps the scan screen open, as scanning works
    // without the album.
    settle();
    EXPECT_FALSE(left());
}
