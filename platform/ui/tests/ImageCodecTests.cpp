/*
 * Sends pictures through the PNG and JPEG encoders and back, and feeds the decoders broken data.
 * PNG results are compared exactly, JPEG ones within a tolerance because that format loses detail.
 * Decoded bitmaps hold premultiplied colours, so a fully clear pixel does not keep its colour.
 * Data that cannot be decoded in full gives a null image and not a partial one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <px/testing/TestSession.h>
#include <px/ui/Image.h>

using namespace px::ui;

namespace {
// Makes an opaque test picture, either a smooth ramp from left to right or noise. Red and green
// run opposite ways, so mixed-up channels would show.
ImageRef pattern(int w, int h, bool noisy) {
    auto b = Bitmap::create(w, h);
    unsigned seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A fixed seed and unsigned arithmetic, which wraps on overflow, give the same noise
            // on each run, so the encoded sizes compared below are repeatable.
            seed = seed * 1103515245 + 12345;
            // The ramp reaches 255 in the last column; the max keeps a picture one pixel wide from
            // dividing by zero.
            uint8_t n = noisy ? uint8_t(seed >> 16) : uint8_t(x * 255 / std::max(1, w - 1));
            b->setPixel(x, y, {n, uint8_t(255 - n), 40, 255});
        }
    return Image::imageWithCGImage(b);
}
}  // namespace

TEST(ImageCodec, PngKeepsPixelsAndTransparency) {
    auto b = Bitmap::create(3, 2);
    b->setPixel(0, 0, {255, 0, 0, 255});
    b->setPixel(1, 0, {0, 0, 255, 0});  // fully clear
    b->setPixel(2, 0, {10, 20, 30, 255});
    b->setPixel(0, 1, {255, 255, 255, 128});
    auto image = Image::imageWithCGImageScaleOrientation(b, 2, ImageOrientation::Up);
    px::Data png = UIImagePNGRepresentation(image);
    ASSERT_FALSE(png.isNil());
    EXPECT_EQ(png.bytes()[1], 'P');
    // The scale is passed again because it is not read from the data; the last check shows that it
    // falls back to 1 without it.
    auto back = Image::imageWithDataScale(png, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), image->size());
    EXPECT_EQ(back->CGImage()->pixel(0, 0), (RGBA8{255, 0, 0, 255}));
    // Just the alpha is compared, as premultiplying by zero has already wiped out the blue.
    EXPECT_EQ(back->CGImage()->pixel(1, 0).a, 0);
    EXPECT_EQ(back->CGImage()->pixel(2, 0), (RGBA8{10, 20, 30, 255}));
    EXPECT_EQ(back->CGImage()->pixel(0, 1), (RGBA8{255, 255, 255, 128}));
    EXPECT_EQ(Image::imageWithData(png)->scale(), 1);
}

// A PNG made outside our encoder (straight colours, 3 x 1: half-covered orange, clear white, opaque
// dark blue): the bitmap holds them premultiplied, each channel rounded to the nearest of
// value x alpha / 255 (200 x 128 / 255 = 100.4, 100 x 128 / 255 = 50.2, 50 x 128 / 255 = 25.1).
TEST(ImageCodec, PngPixelsArePremultipliedByTheirAlpha) {
    const uint8_t bytes[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                             0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06,
                             0x00, 0x00, 0x00, 0x1b, 0xe0, 0x14, 0xb4, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44,
                             0x41, 0x54, 0x78, 0x9c, 0x63, 0x38, 0x91, 0x62, 0xd4, 0xf0, 0xff, 0xff, 0x7f,
                             0x06, 0x2e, 0x11, 0xb9, 0xff, 0x00, 0x2a, 0xb7, 0x06, 0x17, 0x61, 0x82, 0x73,
                             0xdc, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    auto image = Image::imageWithData(px::Data(bytes, sizeof bytes));
    ASSERT_TRUE(image);
    const auto& b = *image->CGImage();
    ASSERT_EQ(b.width(), 3);
    ASSERT_EQ(b.height(), 1);
    EXPECT_EQ(b.premultipliedPixel(0, 0), (RGBA8{100, 50, 25, 128}));
    EXPECT_EQ(b.premultipliedPixel(1, 0), (RGBA8{0, 0, 0, 0}));
    EXPECT_EQ(b.premultipliedPixel(2, 0), (RGBA8{10, 20, 30, 255}));
}

class DecodedPicturesTest : public px::testing::SessionTest {};

// A launch decodes the same bytes once; every image made from them still has pixels of its own,
// and other bytes give their own picture.
TEST_F(DecodedPicturesTest, TheSameBytesGiveEqualPixelsOfTheirOwn) {
    auto b = Bitmap::create(2, 1);
    b->setPixel(0, 0, {255, 0, 0, 255});
    b->setPixel(1, 0, {0, 0, 255, 128});
    const px::Data png = UIImagePNGRepresentation(Image::imageWithCGImage(b));
    auto first = Image::imageWithDataScale(png, 2);
    ASSERT_TRUE(first);
    // Read before the write below, so it can serve as the reference for the second image.
    const RGBA8 blue = first->CGImage()->premultipliedPixel(1, 0);
    // If decoded pixels were shared between images, this green would appear in the second one.
    first->CGImage()->setPixel(0, 0, {0, 255, 0, 255});  // the caller's own pixels

    auto second = Image::imageWithDataScale(png, 3);
    ASSERT_TRUE(second);
    EXPECT_NE(second->CGImage(), first->CGImage());
    // The scale belongs to the image and not to the decoded pixels, so the same bytes can be used
    // at 2 and at 3.
    EXPECT_EQ(second->scale(), 3);
    EXPECT_EQ(second->CGImage()->pixel(0, 0), (RGBA8{255, 0, 0, 255}));
    EXPECT_EQ(second->CGImage()->premultipliedPixel(1, 0), blue);

    auto other = Bitmap::create(1, 1);
    other->setPixel(0, 0, {1, 2, 3, 255});
    auto third = Image::imageWithData(UIImagePNGRepresentation(Image::imageWithCGImage(other)));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->CGImage()->width(), 1);
    EXPECT_EQ(third->CGImage()->pixel(0, 0), (RGBA8{1, 2, 3, 255}));
}

TEST(ImageCodec, JpegRoundTripsAndQualityMatters) {
    auto smooth = pattern(16, 8, false);
    px::Data jpeg = UIImageJPEGRepresentation(smooth, 0.9);
    ASSERT_FALSE(jpeg.isNil());
    // A JPEG stream opens with the marker bytes FF D8.
    EXPECT_EQ(jpeg.bytes()[0], 0xFF);
    EXPECT_EQ(jpeg.bytes()[1], 0xD8);
    auto back = Image::imageWithData(jpeg);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CGImage()->width(), 16);
    EXPECT_EQ(back->CGImage()->height(), 8);
    // Column 8 of the ramp holds 8 x 255 / 15 = 136 in red and 119 in green; the tolerance of 12
    // allows for the loss in encoding.
    RGBA8 want = smooth->CGImage()->pixel(8, 4), got = back->CGImage()->pixel(8, 4);
    EXPECT_NEAR(got.r, want.r, 12);
    EXPECT_NEAR(got.g, want.g, 12);
    EXPECT_EQ(got.a, 255);

    auto noisy = pattern(64, 64, true);
    // Noise compresses poorly, so the quality setting has a clear effect on the length.
    EXPECT_LT(UIImageJPEGRepresentation(noisy, 0).length(), UIImageJPEGRepresentation(noisy, 1).length());
    EXPECT_LT(UIImageJPEGRepresentation(noisy, 0.5).length(), UIImageJPEGRepresentation(noisy, 0.9).length());

    // Transparent pixels turn black.
    auto clear = Image::imageWithCGImage(Bitmap::create(8, 8));
    auto dark = Image::imageWithData(UIImageJPEGRepresentation(clear, 1));
    ASSERT_TRUE(dark);
    // JPEG has no alpha channel, so the clear picture comes back opaque, and the small allowance
    // covers encoding loss.
    EXPECT_LE(dark->CGImage()->pixel(3, 3).r, 2);
    EXPECT_EQ(dark->CGImage()->pixel(3, 3).a, 255);
    EXPECT_TRUE(UIImagePNGRepresentation(nullptr).isNil());
    EXPECT_TRUE(UIImageJPEGRepresentation(nullptr, 1).isNil());
}

TEST(ImageCodec, BadDataGivesNoImage) {
    px::Data png = UIImagePNGRepresentation(pattern(8, 8, true));
    px::Data jpeg = UIImageJPEGRepresentation(pattern(64, 64, true), 0.8);
    std::vector<px::Data> bad = {
        px::Data(),
        px::Data::empty(),
        px::Data::fromString("not an image at all"),
        png.subdataWithRange(px::Range(0, 8)),                 // signature only
        png.subdataWithRange(px::Range(0, png.length() / 2)),  // cut in half
        jpeg.subdataWithRange(px::Range(0, 4)),
        jpeg.subdataWithRange(px::Range(0, jpeg.length() / 2)),  // cut inside the picture data
        jpeg.subdataWithRange(px::Range(0, jpeg.length() - 2)),  // no end marker
    };
    // A header claiming a huge picture.
    px::Data huge = png;
    // The width is a big-endian number that follows the 8-byte signature and the 8 bytes of chunk
    // length and type, so byte 16 is its highest. The header now claims more than two billion
    // columns.
    huge.mutableBytes()[16] = 0x7f;  // width's top byte
    bad.push_back(huge);
    // The index is printed because the entries share one assertion; the altered header is the last
    // of them.
    for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(Image::imageWithData(bad[i])) << i;
    // Called directly, each decoder also refuses the other's format, so neither depends on the
    // caller to pick the right one.
    EXPECT_FALSE(decodeJPEG(png));
    EXPECT_FALSE(decodePNG(jpeg));
}
