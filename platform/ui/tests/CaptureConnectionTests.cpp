#include <gtest/gtest.h>

#include <px/testing/TestSession.h>
#include <px/ui/Capture.h>

using namespace px;
using namespace px::ui;

namespace {

class CaptureTimingTest : public px::testing::SessionTest {
protected:
    void TearDown() override {
        for (auto& d : CaptureDevice::devicesWithMediaType(device::MediaType::Video)) {
            if (d->lockForConfiguration(nullptr)) {
                d->setActiveVideoMinFrameDuration(0);
                d->setActiveVideoMaxFrameDuration(0);
            }
            d->unlockForConfiguration();
        }
        SessionTest::TearDown();
    }
};

TEST_F(CaptureTimingTest, FrameDurationsNeedTheLock) {
    auto cam = CaptureDevice::defaultDeviceWithMediaType(device::MediaType::Video);
    cam->setActiveVideoMinFrameDuration(1.0 / 15);  // unlocked: ignored
    EXPECT_EQ(cam->activeVideoMinFrameDuration(), 0);
    ASSERT_TRUE(cam->lockForConfiguration(nullptr));
    cam->setActiveVideoMinFrameDuration(1.0 / 15);
    cam->setActiveVideoMaxFrameDuration(1.0 / 15);
    cam->unlockForConfiguration();
    EXPECT_DOUBLE_EQ(cam->activeVideoMinFrameDuration(), 1.0 / 15);
    EXPECT_DOUBLE_EQ(cam->activeVideoMaxFrameDuration(), 1.0 / 15);
}

TEST_F(CaptureTimingTest, AnOutputHasOneVideoConnectionWithAClampedScaleAndCrop) {
    auto output = CaptureStillImageOutput::create();
    auto connection = output->connectionWithMediaType(device::MediaType::Video);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(output->connectionWithMediaType(device::MediaType::Video), connection);
    EXPECT_EQ(output->connectionWithMediaType(device::MediaType::Audio), nullptr);
    EXPECT_NE(CaptureVideoDataOutput::create()->connectionWithMediaType(device::MediaType::Video), connection);

    EXPECT_EQ(connection->videoMaxScaleAndCropFactor(), 1);
    connection->setVideoScaleAndCropFactor(3);  // no digital zoom by default
    EXPECT_EQ(connection->videoScaleAndCropFactor(), 1);
    connection->setVideoMaxScaleAndCropFactor(5);
    connection->setVideoScaleAndCropFactor(3);
    EXPECT_EQ(connection->videoScaleAndCropFactor(), 3);
    connection->setVideoScaleAndCropFactor(9);
    EXPECT_EQ(connection->videoScaleAndCropFactor(), 5);
    connection->setVideoScaleAndCropFactor(0.5);
    EXPECT_EQ(connection->videoScaleAndCropFactor(), 1);

    EXPECT_TRUE(connection->isVideoMinFrameDurationSupported());
    connection->setVideoMinFrameDuration(1.0 / 15);
    EXPECT_DOUBLE_EQ(connection->videoMinFrameDuration(), 1.0 / 15);
}

}  // namespace
