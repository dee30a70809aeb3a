#include <atomic>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <px/device/Profile.h>
#include <px/dispatch/Queue.h>
#include <px/testing/TestSession.h>
#include <px/ui/Bitmap.h>
#include <px/ui/Capture.h>
#include <px/ui/MessageComposeViewController.h>
#include <px/ui/PhotoLibrary.h>

using namespace px;
using namespace px::ui;

namespace {

class FrameProbe : public CaptureVideoDataOutputSampleBufferDelegate {
public:
    std::atomic<int> frames{0};
    std::atomic<bool> onCaptureQueue{true};
    std::atomic<long> width{0}, bytesPerRow{0};
    std::atomic<int> firstBlue{-1};
    void captureOutputDidOutputSampleBufferFromConnection(const std::shared_ptr<CaptureVideoDataOutput>&,
                                                          const SampleBufferRef& b) override {
        if (dispatch::Queue::currentLabel() != "capture") onCaptureQueue = false;
        width = b->width();
        bytesPerRow = b->bytesPerRow();
        firstBlue = b->pixels().bytes()[0];
        ++frames;
    }
};

class CameraTest : public px::testing::SessionTest {
protected:
    void authorise() { device()->setProfileValue(device::kCameraAuthorization, Value(3)); }
    void TearDown() override {
        for (auto& d : CaptureDevice::devicesWithMediaType(device::MediaType::Video)) {
            d->unlockForConfiguration();
            d->setLockFails(false);
        }
        SessionTest::TearDown();
    }
};

TEST_F(CameraTest, AuthorisationStatesAndTheRequestAnsweredOnTheMainQueue) {
    struct Case {
        Value status;
        Value answer;
        bool granted;
        device::CaptureAuthorizationStatus after;
    } cases[] = {
        {Value(), Value(), true, device::CaptureAuthorizationStatus::Authorized},
        {Value(), Value(false), false, device::CaptureAuthorizationStatus::Denied},
        {Value(1), Value(), false, device::CaptureAuthorizationStatus::Restricted},
        {Value(2), Value(true), false, device::CaptureAuthorizationStatus::Denied},
        {Value(3), Value(false), true, device::CaptureAuthorizationStatus::Authorized},
    };
    for (auto& c : cases) {
        device()->setProfileValue(device::kCameraAuthorization, c.status);
        device()->setProfileValue(device::kCameraAuthorizationAnswer, c.answer);
        int answers = 0;
        bool granted = !c.granted, onMain = false;
        CaptureDevice::requestAccessForMediaTypeCompletionHandler(device::MediaType::Video, [&](bool g) {
            granted = g;
            onMain = dispatch::Queue::current() == dispatch::Queue::main();
            ++answers;
        });
        EXPECT_EQ(answers, 0);  // never inside the call
        ASSERT_TRUE(runUntil([&] { return answers == 1; }));
        EXPECT_TRUE(onMain);
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(CaptureDevice::authorizationStatusForMediaType(device::MediaType::Video), c.after);
    }
    device()->setProfileValue(device::kCameraAuthorization, Value(2));
    ErrorRef error;
    EXPECT_EQ(CaptureDeviceInput::deviceInputWithDeviceError(
                  CaptureDevice::defaultDeviceWithMediaType(device::MediaType::Video), &error),
              nullptr);
    ASSERT_NE(error, nullptr);
}

TEST_F(CameraTest, FramesReachTheDelegateOnTheCaptureQueueOnlyWhileRunning) {
    authorise();
    auto session = CaptureSession::create();
    EXPECT_EQ(session->sessionPreset(), kCaptureSessionPresetHigh);
    auto cam = CaptureDevice::defaultDeviceWithMediaType(device::MediaType::Video);
    ASSERT_EQ(cam->position(), CaptureDevicePosition::Back);
    auto input = CaptureDeviceInput::deviceInputWithDeviceError(cam, nullptr);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(session->canAddInput(input));
    session->addInput(input);
    EXPECT_FALSE(session->canAddInput(input));
    auto output = CaptureVideoDataOutput::create();
    auto probe = std::make_shared<FrameProbe>();
    output->setSampleBufferDelegateQueue(probe, dispatch::Queue::createSerial("capture"));
    session->addOutput(output);
    auto layer = CaptureVideoPreviewLayer::layerWithSession(session);
    EXPECT_EQ(layer->session(), session);

    auto bm = Bitmap::create(4, 2);
    bm->mutableData()[2] = 200;  // blue of the first pixel (RGBA)
    auto frame = SampleBuffer::createWithImage(Image::imageWithCGImage(bm));
    EXPECT_FALSE(session->pushFrame(frame));  // not running
    session->startRunning();
    ASSERT_TRUE(session->isRunning());
    EXPECT_TRUE(session->pushFrame(frame));
    ASSERT_TRUE(runUntil([&] { return probe->frames == 1; }));
    EXPECT_TRUE(probe->onCaptureQueue);
    EXPECT_EQ(probe->width, 4);
    EXPECT_EQ(probe->bytesPerRow, 16);
    EXPECT_EQ(probe->firstBlue, 200);  // BGRA: blue first

    CaptureSession::pushFrameToRunningSessions(frame);
    ASSERT_TRUE(runUntil([&] { return probe->frames == 2; }));
    session->stopRunning();
    EXPECT_FALSE(session->pushFrame(frame));
    session->removeInput(input);
    EXPECT_TRUE(session->canAddInput(input));
}

TEST_F(CameraTest, DeviceSettingsNeedTheLockAndAreClamped) {
    auto cam = CaptureDevice::defaultDeviceWithMediaType(device::MediaType::Video);
    auto front = CaptureDevice::deviceWithPosition(CaptureDevicePosition::Front);
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(front->hasTorch());
    EXPECT_TRUE(cam->hasTorch() && cam->hasFlash());

    cam->setTorchMode(CaptureTorchMode::On);  // unlocked: ignored
    EXPECT_EQ(cam->torchMode(), CaptureTorchMode::Off);
    cam->setLockFails(true);
    ErrorRef error;
    EXPECT_FALSE(cam->lockForConfiguration(&error));
    EXPECT_NE(error, nullptr);
    cam->setLockFails(false);
    ASSERT_TRUE(cam->lockForConfiguration(nullptr));
    cam->setTorchMode(CaptureTorchMode::On);
    cam->setFlashMode(CaptureFlashMode::On);
    cam->setMaxAvailableVideoZoomFactor(4);
    cam->setVideoZoomFactor(9);
    EXPECT_EQ(cam->videoZoomFactor(), 4);
    cam->setVideoZoomFactor(0.5);
    EXPECT_EQ(cam->videoZoomFactor(), 1);
    cam->setFocusPointOfInterest(Point(0.2, 0.3));
    EXPECT_TRUE(cam->isAdjustingFocus());
    cam->finishAdjustingFocus();
    EXPECT_FALSE(cam->isAdjustingFocus());
    cam->unlockForConfiguration();
    EXPECT_EQ(cam->torchMode(), CaptureTorchMode::On);
    EXPECT_EQ(cam->flashMode(), CaptureFlashMode::On);
    ASSERT_TRUE(cam->lockForConfiguration(nullptr));
    cam->setTorchMode(CaptureTorchMode::Off);
    cam->setFlashMode(CaptureFlashMode::Off);
    cam->setVideoZoomFactor(1);
    cam->setMaxAvailableVideoZoomFactor(16);
}

class PickerProbe : public ImagePickerControllerDelegate {
public:
    Dictionary info;
    int cancels = 0, picks = 0;
    void imagePickerControllerDidFinishPickingMediaWithInfo(const ImagePickerControllerRef&,
                                                            const Dictionary& i) override {
        info = i;
        ++picks;
    }
    void imagePickerControllerDidCancel(const ImagePickerControllerRef&) override { ++cancels; }
};

TEST_F(CameraTest, LibraryGroupsFollowAuthorisationAndThePickerAnswersWithAnImageOrCancels) {
    EXPECT_EQ(AssetsLibrary::authorizationStatus(), AuthorizationStatus::NotDetermined);
    device()->setProfileValue(kPhotoLibraryAuthorizationAnswer, Value(false));
    auto lib = AssetsLibrary::create();
    int failures = 0, groups = 0;
    lib->enumerateGroupsWithTypesUsingBlockFailureBlock(
        kAssetsGroupAll, [&](const AssetsGroupRef&, bool*) { ++groups; }, [&](const ErrorRef&) { ++failures; });
    ASSERT_TRUE(runUntil([&] { return failures == 1; }));
    EXPECT_EQ(groups, 0);
    EXPECT_EQ(AssetsLibrary::authorizationStatus(), AuthorizationStatus::Denied);

    device()->setProfileValue(kPhotoLibraryAuthorization, Value(3));
    std::vector<String> names;
    bool ended = false;
    lib->enumerateGroupsWithTypesUsingBlockFailureBlock(
        kAssetsGroupAll, [&](const AssetsGroupRef& g, bool*) { g ? names.push_back(g->name()) : void(ended = true); },
        nullptr);
    ASSERT_TRUE(runUntil([&] { return ended; }));
    EXPECT_EQ(names, std::vector<String>{"Camera Roll"});

    auto picker = ImagePickerController::create();
    auto probe = std::make_shared<PickerProbe>();
    picker->setDelegate(probe);
    picker->setAllowsEditing(true);
    auto image = Image::imageWithCGImage(Bitmap::create(2, 2));
    picker->answerWithImage(image);
    EXPECT_EQ(probe->picks, 1);
    EXPECT_EQ(probe->info[kImagePickerControllerOriginalImage].as<Image>(), image);
    EXPECT_EQ(probe->info[kImagePickerControllerEditedImage].as<Image>(), image);
    picker->answerCancel();
    EXPECT_EQ(probe->cancels, 1);
}

class ComposeProbe : public MessageComposeViewControllerDelegate {
public:
    std::vector<MessageComposeResult> results;
    void messageComposeViewControllerDidFinishWithResult(const std::shared_ptr<MessageComposeViewController>&,
                                                         MessageComposeResult r) override {
        results.push_back(r);
    }
};

TEST_F(CameraTest, MessageComposerFollowsTheDeviceAndReportsTheAnswer) {
    EXPECT_TRUE(MessageComposeViewController::canSendText());
    device()->setProfileValue(device::kHasSIM, Value(false));
    EXPECT_FALSE(MessageComposeViewController::canSendText());
    device()->setProfileValue("canSendText", Value(true));
    EXPECT_TRUE(MessageComposeViewController::canSendText());

    auto composer = MessageComposeViewController::create();
    auto probe = std::make_shared<ComposeProbe>();
    composer->setMessageComposeDelegate(probe);
    composer->setRecipients({"10690000"});
    composer->setBody("REG 1234");
    composer->answer(MessageComposeResult::Sent);
    composer->answer(MessageComposeResult::Cancelled);
    // Without a SIM the carrier takes nothing: the user's "sent" ends as "failed".
    EXPECT_EQ(probe->results,
              (std::vector<MessageComposeResult>{MessageComposeResult::Failed, MessageComposeResult::Cancelled}));
    EXPECT_EQ(composer->body(), "REG 1234");
}

}  // namespace
