/*
 * Checks the small helpers one by one: rectangle arithmetic, frame accessors, timers that do not
 * own their targets, and image drawing. The geometry tests need no session, while the timer and
 * image tests use the fixture for its simulated clock and its adjustable screen. The fading tests
 * compare a result first with a plain reference drawing and then with pixels worked out by hand.
 * The screen's scale is an input to fading and has to be set before the call.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <px/dispatch/RunLoop.h>
#include <px/ui/Bitmap.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/Screen.h>
#include <px/ui/View.h>

#include "CommonUITestSupport.h"
#include "commonui/Utils/QXWRectFunctions.h"
#include "commonui/Utils/QXWalletWeakTimerProxy.h"
#include "commonui/Utils/UIImage+QXWCommon.h"
#include "commonui/Utils/UIView+TulvanWalletFrame.h"

using namespace qxw;
using px::ui::Rect;
using px::ui::Size;

namespace {

class Ticker : public px::Object {
public:
    static std::shared_ptr<Ticker> create() { return std::shared_ptr<Ticker>(new Ticker()); }
    int ticks = 0;
};

// The width and height are pixels, while the context wants points, so both are divided by the
// scale: 40 x 20 at 2 gives a 20 x 10 point image. The image must be fetched before the context is
// ended.
px::ui::ImageRef solidImage(int w, int h, double scale, unsigned rgb) {
    px::ui::UIGraphicsBeginImageContextWithOptions(Size(w / scale, h / scale), false, scale);
    auto ctx = px::ui::UIGraphicsGetCurrentContext();
    ctx->setFillColorWithColor(px::ui::Color::colorWithRGBHex(rgb));
    ctx->fillRect(Rect(0, 0, w / scale, h / scale));
    auto image = px::ui::UIGraphicsGetImageFromCurrentImageContext();
    px::ui::UIGraphicsEndImageContext();
    return image;
}

}  // namespace

TEST(RectFunctionsTest, ShrinkCentreAndContain) {
    // The number after the rectangle picks the edge that moves in: 0 left, 1 top, 2 right, 3
    // bottom. Left and top move the origin as well as shrinking the size.
    EXPECT_EQ(CGRectShrink(Rect(0, 0, 100, 50), 0, 10), Rect(10, 0, 90, 50));
    EXPECT_EQ(CGRectShrink(Rect(0, 0, 100, 50), 1, 10), Rect(0, 10, 100, 40));
    EXPECT_EQ(CGRectShrink(Rect(0, 0, 100, 50), 2, 10), Rect(0, 0, 90, 50));
    EXPECT_EQ(CGRectShrink(Rect(0, 0, 100, 50), 3, 10), Rect(0, 0, 100, 40));
    // An edge number outside 0 to 3 leaves the rectangle as it was.
    EXPECT_EQ(CGRectShrink(Rect(0, 0, 100, 50), 7, 10), Rect(0, 0, 100, 50));
    // The size is taken off and the rest centred: 100 - 20 = 80 wide, starting at 20 / 2 = 10. The
    // next helper instead centres a box of the given size, at (100 - 20) / 2 = 40.
    EXPECT_EQ(CGRectCenterSubSize(Rect(0, 0, 100, 50), Size(20, 10)), Rect(10, 5, 80, 40));
    EXPECT_EQ(CGRectCenterForContainsSize(Rect(0, 0, 100, 50), Size(20, 10)), Rect(40, 20, 20, 10));
}

TEST(FrameAccessorsTest, SettersChangeOnlyWhatTheyName) {
    using namespace qxw::TulvanWalletFrame;
    // Every step below works on the frame left by the one before, so the order of the setters
    // matters.
    auto v = px::ui::View::createWithFrame(Rect(10, 20, 100, 50));
    EXPECT_EQ(qxw_right(*v), 110);
    EXPECT_EQ(qxw_bottom(*v), 70);
    EXPECT_EQ(qxw_centerX(*v), 60);
    EXPECT_EQ(qxw_centerY(*v), 45);
    // Setting the right edge moves the view and keeps its width: x = 200 - 100 = 100.
    setQxw_right(*v, 200);
    EXPECT_EQ(v->frame(), Rect(100, 20, 100, 50));
    setQxw_bottom(*v, 100);
    EXPECT_EQ(v->frame(), Rect(100, 50, 100, 50));
    setQxw_width(*v, 40);
    EXPECT_EQ(v->frame(), Rect(100, 50, 40, 50));
    // The height stays, so y = 0 - 50 / 2 = -25; negative origins are not clamped.
    setQxw_centerY(*v, 0);
    EXPECT_EQ(v->frame(), Rect(100, -25, 40, 50));
    setQxw_centerX(*v, 20);
    EXPECT_EQ(v->frame(), Rect(0, -25, 40, 50));
    setQxw_origin(*v, px::ui::Point(1, 2));
    setQxw_size(*v, Size(3, 4));
    EXPECT_EQ(v->frame(), Rect(1, 2, 3, 4));
}

class WeakTimerTest : public CommonUITest {};

TEST_F(WeakTimerTest, FiresForALiveTargetAndStopsWhenItGoes) {
    auto target = Ticker::create();
    px::dispatch::TimerRef fired;
    auto timer = QXWWeak::qxw_scheduledTimerWithTimeIntervalWeakTargetSelectorUserInfoRepeats(
        1.0, target,
        [&fired](px::Object& t, const px::dispatch::TimerRef& timer) {
            ++static_cast<Ticker&>(t).ticks;
            fired = timer;
        },
        px::Value("info"), true);
    // Half a second past the third tick, so the count does not depend on what happens exactly at a
    // whole second.
    fastForward(3.5);
    EXPECT_EQ(target->ticks, 3);
    EXPECT_EQ(fired, timer);  // the timer is passed to the action
    std::weak_ptr<Ticker> weakTarget = target;
    target.reset();
    EXPECT_TRUE(weakTarget.expired());  // the timer does not keep its target alive
    // The timer learns that its target is gone when it next fires, and then invalidates itself;
    // time must therefore pass before the check.
    fastForward(3);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(WeakTimerTest, UnscheduledTimerWaitsAndTrackerEndsItsTimer) {
    auto target = Ticker::create();
    auto timer = QXWWeak::qxw_timerWithTimeIntervalWeakTargetSelectorUserInfoRepeats(
        1.0, target, [](px::Object& t, const px::dispatch::TimerRef&) { ++static_cast<Ticker&>(t).ticks; }, {}, true);
    fastForward(0.5);
    EXPECT_EQ(target->ticks, 0);
    px::dispatch::RunLoop::addTimer(timer);
    // Just 0.6 s after being added, but 1.1 s after being made: the first firing is counted from
    // the timer's creation.
    fastForward(0.6);
    EXPECT_EQ(target->ticks, 1);

    // The proxy needs no action here, since it is used just to carry the timer to the lifecycle
    // tracker.
    auto proxy = QXWalletWeakTimerProxy::create(target, nullptr);
    proxy->setTimer(timer);
    QXWalletWeakTimerLifecycleTracker::create(proxy).reset();  // its end invalidates the timer
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(proxy->timer(), nullptr);
}

class ImageOpsTest : public CommonUITest {};

TEST_F(ImageOpsTest, RotateSwapsSidesAndScaleDraws) {
    auto image = solidImage(40, 20, 2, 0xff0000);  // 20 x 10 points at 2x
    auto turned = QXWCommon::imageRotatedByRadians(image, M_PI / 2);
    ASSERT_TRUE(turned);
    // A quarter turn swaps the pixel sides, 40 x 20 to 20 x 40.
    EXPECT_EQ(turned->CGImage()->width(), 20);
    EXPECT_EQ(turned->CGImage()->height(), 40);
    auto scaled = QXWCommon::scaleToSize(image, Size(7, 3));
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->size(), Size(7, 3));
    // The result is at scale 1 whatever the source had, so 7 x 3 points are also 7 x 3 pixels.
    EXPECT_EQ(scaled->scale(), 1);
    // An empty clip area yields null, which callers must expect.
    EXPECT_EQ(QXWCommon::clipImageWithRect(image, Rect(0, 0, 0, 5)), nullptr);
}

TEST_F(ImageOpsTest, ClipCutsFromTheScreenSizedCanvasAndAlphaFades) {
    useScreen(320, 568);
    auto image = solidImage(2, 2, 1, 0x00ff00);
    // The area lies wholly outside the 2 x 2 picture, yet the result has the full 30 x 20 size,
    // because the cut is made from a canvas as large as the screen.
    auto clipped = QXWCommon::clipImageWithRect(image, Rect(10, 10, 30, 20));
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->CGImage()->width(), 30);
    EXPECT_EQ(clipped->CGImage()->height(), 20);
    auto faded = QXWCommon::imageByApplyingAlpha(image, 0.5);
    ASSERT_TRUE(faded);
    EXPECT_EQ(faded->size(), Size(2, 2));
    EXPECT_EQ(faded->scale(), 2);  // the screen's scale
}

namespace {
// The faded image the general way: the image drawn through a context of the screen's scale,
// multiplied with the alpha, as imageByApplyingAlpha specifies it.
px::ui::ImageRef fadedThroughTheGeneralDraw(const px::ui::ImageRef& image, double alpha) {
    Size size = image->size();
    return QXWCommon::drawnImage(size, false, px::ui::Screen::mainScreen()->scale(), [&](px::ui::GraphicsContext& ctx) {
        Rect area(px::ui::Point(), size);
        // The two calls together map y to height - y, turning the picture upright for drawImage.
        // With a height of 10, y = 0 goes to 10 and y = 10 to 0. Swapping them would move the
        // picture off the canvas.
        ctx.scaleCTM(1, -1);
        ctx.translateCTM(0, -area.height());
        ctx.setBlendMode(px::ui::BlendMode::Multiply);
        ctx.setAlpha(alpha);
        ctx.drawImage(area, image->CGImage());
    });
}
}  // namespace

// Every picture of the shipped resource bundle, read at each scale and faded on screens of each
// scale, gets the same pixels as the general draw gives, when drawn and when faded again.
TEST_F(ImageOpsTest, AlphaFadeGivesTheGeneralDrawsPixelsForEveryBundlePictureEveryTime) {
    const char* resources = std::getenv("QXW_RESOURCES_DIR");
    ASSERT_TRUE(resources);
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(resources) / "TulvanWallet_Portal.bundle")) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const px::Data data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++pictures;
        for (double screen : {1.0, 2.0, 3.0})
            for (double scale : {1.0, 2.0, 3.0})
                for (double alpha : {0.5, 0.3, 1.0, 0.0}) {
                    // Set before either way of fading runs, as both take the scale of their result
                    // from the current screen.
                    useScreen(320, 568, screen);
                    // A new image for every combination, so the first fade below starts from an
                    // image that has not been faded yet.
                    auto image = px::ui::Image::imageWithDataScale(data, scale);
                    ASSERT_TRUE(image) << entry.path();
                    auto reference = fadedThroughTheGeneralDraw(image, alpha);
                    ASSERT_TRUE(reference) << entry.path();
                    // The first fade draws; the second gets the kept pixels, a bitmap of its own.
                    auto first = QXWCommon::imageByApplyingAlpha(image, alpha);
                    auto again = QXWCommon::imageByApplyingAlpha(image, alpha);
                    for (const auto& faded : {first, again}) {
                        ASSERT_TRUE(faded) << entry.path();
                        EXPECT_EQ(faded->scale(), reference->scale());
                        EXPECT_EQ(faded->size(), reference->size());
                        EXPECT_TRUE(faded->CGImage()->isEqual(*reference->CGImage()))
                            << entry.path() << " at " << scale << "x on a " << screen << "x screen, alpha " << alpha;
                    }
                    // Equal pixels but separate bitmaps, so a caller that changes one result
                    // cannot alter the other.
                    EXPECT_NE(first->CGImage(), again->CGImage());
                }
    }
    // Without this, an empty or wrong folder would pass, because the loop would have compared
    // nothing.
    EXPECT_GT(pictures, 10);
}

// Hand-worked pixels: at the screen's own scale each premultiplied pixel is scaled by the alpha
// (rounded half up); a 2x picture on a 1x screen averages each two-by-two block.
TEST_F(ImageOpsTest, AlphaFadeScalesEachPremultipliedPixel) {
    useScreen(320, 568, 2);
    auto bitmap = px::ui::Bitmap::create(2, 2);
    bitmap->setPremultipliedPixel(0, 0, {255, 0, 0, 255});
    bitmap->setPremultipliedPixel(1, 0, {0, 0, 100, 100});
    bitmap->setPremultipliedPixel(0, 1, {10, 20, 32, 250});
    bitmap->setPremultipliedPixel(1, 1, {0, 0, 0, 0});
    // Two pixels at scale 2 make one point, so the picture maps pixel for pixel on the 2x screen
    // and shrinks to a single pixel on the 1x screen.
    auto image = px::ui::Image::imageWithCGImageScaleOrientation(bitmap, 2, px::ui::ImageOrientation::Up);
    auto faded = QXWCommon::imageByApplyingAlpha(image, 0.5);
    ASSERT_TRUE(faded);
    ASSERT_EQ(faded->CGImage()->width(), 2);
    using P = px::ui::RGBA8;
    EXPECT_EQ(faded->CGImage()->premultipliedPixel(0, 0), (P{128, 0, 0, 128}));  // 127.5 up
    EXPECT_EQ(faded->CGImage()->premultipliedPixel(1, 0), (P{0, 0, 50, 50}));
    EXPECT_EQ(faded->CGImage()->premultipliedPixel(0, 1), (P{5, 10, 16, 125}));
    EXPECT_EQ(faded->CGImage()->premultipliedPixel(1, 1), (P{0, 0, 0, 0}));

    useScreen(320, 568, 1);
    // Alpha 1 takes the fading out of the sum, so the pixel below shows the averaging alone.
    auto halved = QXWCommon::imageByApplyingAlpha(image, 1);
    ASSERT_TRUE(halved);
    ASSERT_EQ(halved->CGImage()->width(), 1);
    // (255 + 0 + 10 + 0) / 4 = 66.25, (0 + 0 + 20 + 0) / 4 = 5, (0 + 100 + 32 + 0) / 4 = 33,
    // (255 + 100 + 250 + 0) / 4 = 151.25.
    EXPECT_EQ(halved->CGImage()->premultipliedPixel(0, 0), (P{66, 5, 33, 151}));
}
