/*
 * Checks drawing in two ways: a recording context keeps a list of operations with the state each
 * was drawn under, and a bitmap context gives pixels that are compared exactly. Most pixel tests
 * go through the render helper, which opens an image context, runs a lambda on it and takes the
 * resulting image before closing it. Drawing functions without a context argument find their
 * target on a stack of current contexts, so pushes and pops must balance or later tests draw into
 * the wrong place. Pixels are read back with straight, not premultiplied, colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <px/ui/GraphicsContext.h>
#include <px/ui/Screen.h>
#include <px/ui/StringDrawing.h>

using namespace px::ui;

namespace {
const RGBA8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kClear{0, 0, 0, 0};

// Pixels are listed row by row from the top left: with width 2, the third has index 2 and lands at
// column 0, row 1. The list must not be longer than w x h, and the scale changes the size in
// points but not the pixel count.
ImageRef imageOf(int w, int h, std::initializer_list<RGBA8> pixels, double scale = 1) {
    auto b = Bitmap::create(w, h);
    int i = 0;
    for (RGBA8 p : pixels) {
        b->setPixel(i % w, i / w, p);
        ++i;
    }
    return Image::imageWithCGImageScaleOrientation(b, scale, ImageOrientation::Up);
}

// Reads in the same row-by-row order that imageOf writes, so an expected list can be written as
// the picture looks.
std::vector<RGBA8> pixelsOf(const ImageRef& image) {
    std::vector<RGBA8> out;
    auto b = image->CGImage();
    for (int y = 0; y < b->height(); ++y)
        for (int x = 0; x < b->width(); ++x) out.push_back(b->pixel(x, y));
    return out;
}

// Runs the drawing in a fresh image context and answers its image.
template <class F>
ImageRef render(Size size, double scale, F draw, bool opaque = false) {
    // This puts a new context on the stack, and the matching end call below takes it off; nested
    // drawing without a context argument lands here.
    UIGraphicsBeginImageContextWithOptions(size, opaque, scale);
    auto ctx = UIGraphicsGetCurrentContext();
    // Without interpolation a scaled image shows its source colours unmixed, which the exact
    // comparisons need.
    ctx->setInterpolationQuality(InterpolationQuality::None);
    draw(*ctx);
    // The image has to be taken while its context is still current, hence before the end call.
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}
}  // namespace

namespace px::ui {
// Lets failed comparisons print a pixel as four numbers. It sits in the namespace of RGBA8 because
// the test library finds it through the argument's type, and the casts stop byte-sized channels
// from printing as characters.
void PrintTo(const RGBA8& p, std::ostream* os) {
    *os << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a);
}
}  // namespace px::ui

TEST(GraphicsContext, RecordsOperationsWithTheirState) {
    auto ctx = GraphicsContext::createRecording(Size(100, 20));
    ctx->setFillColorWithColor(Color::redColor());
    ctx->fillRect(Rect(30, 10, 40, 1));
    ctx->saveGState();
    ctx->translateCTM(0, 20);
    ctx->scaleCTM(1, -1);
    ctx->setAlpha(0.5);
    ctx->setBlendMode(BlendMode::Multiply);
    ctx->setStrokeColorWithColor(Color::blueColor());
    ctx->moveToPoint(12, 23);
    ctx->addLineToPoint(57, 23);
    ctx->strokePath();
    ctx->restoreGState();
    ctx->restoreGState();  // unbalanced: ignored
    ctx->strokeRectWithWidth(Rect(0, 0, 10, 10), 3);

    const auto& ops = ctx->operations();
    // Stops the test here if the count is wrong, since the checks below index into the list.
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, DrawOp::Kind::FillRect);
    EXPECT_EQ(ops[0].rect, Rect(30, 10, 40, 1));
    // The recorded state is a snapshot: the transform, alpha and blend mode set after this fill do
    // not reach it.
    EXPECT_TRUE(px::isEqual(ops[0].state.fillColor, Color::redColor()));
    EXPECT_TRUE(ops[0].state.ctm.isIdentity());

    EXPECT_EQ(ops[1].kind, DrawOp::Kind::StrokePath);
    ASSERT_EQ(ops[1].path.elements().size(), 2u);
    // Path points are recorded in user coordinates as they were passed in; the transform is kept
    // beside them and not applied.
    EXPECT_EQ(ops[1].path.elements()[0].points[0], Point(12, 23));
    EXPECT_EQ(ops[1].path.elements()[1].points[0], Point(57, 23));
    // The translation by 20 followed by the flip maps y to 20 - y, so the recorded y of 23 would
    // land at -3.
    EXPECT_EQ(ops[1].state.ctm, AffineTransform(1, 0, 0, -1, 0, 20));
    EXPECT_EQ(ops[1].state.alpha, 0.5);
    EXPECT_EQ(ops[1].state.blendMode, BlendMode::Multiply);
    EXPECT_EQ(ops[1].state.lineWidth, 1);
    EXPECT_TRUE(px::isEqual(ops[1].state.strokeColor, Color::blueColor()));
    EXPECT_TRUE(ctx->isPathEmpty());  // drawing consumed the path

    EXPECT_EQ(ops[2].kind, DrawOp::Kind::StrokeRect);
    // The width passed with the call holds for this one operation; the context's own line width is
    // still 1 afterwards.
    EXPECT_EQ(ops[2].state.lineWidth, 3);
    EXPECT_TRUE(ops[2].state.ctm.isIdentity());
    EXPECT_EQ(ctx->state().lineWidth, 1);

    ctx->translateCTM(5, 0);
    ctx->clipToRect(Rect(0, 0, 10, 10));
    // The same clip is seen in two spaces: the bounding box is answered in user coordinates, while
    // the state holds it in device coordinates, shifted by the translation of 5.
    EXPECT_EQ(ctx->getClipBoundingBox(), Rect(0, 0, 10, 10));
    EXPECT_EQ(ctx->state().clipBox, Rect(5, 0, 10, 10));
}

TEST(GraphicsContext, TextIsRecordedWithLineOrigins) {
    auto ctx = GraphicsContext::createRecording(Size(100, 100));
    // The text functions below take no context, so the recorder has to be made current first.
    UIGraphicsPushContext(ctx);
    Size s = drawInRectWithFontLineBreakModeAlignment("aaaa bbbb", Rect(10, 20, 30, 100), Font::systemFontOfSize(10),
                                                      LineBreakMode::WordWrapping, TextAlignment::Center);
    drawAtPointWithFont("abcdefgh", Point(0, 0), Font::systemFontOfSize(10));
    UIGraphicsPopContext();
    EXPECT_EQ(s, Size(20, 24));
    ASSERT_EQ(ctx->operations().size(), 2u);
    const DrawOp& op = ctx->operations()[0];
    EXPECT_EQ(op.kind, DrawOp::Kind::DrawText);
    EXPECT_EQ(op.text->string(), "aaaa bbbb");
    ASSERT_EQ(op.lines.size(), 2u);
    // The space at the break stays in the line's text but does not count towards its width.
    // Centring therefore uses 20, giving x = 10 + (30 - 20) / 2 = 15.
    EXPECT_EQ(op.lines[0].text, "aaaa ");
    EXPECT_EQ(op.lines[0].origin, Point(15, 28));  // centred in 30, baseline at ascent 8
    EXPECT_EQ(op.lines[1].origin, Point(15, 40));
    EXPECT_EQ(ctx->operations()[1].lines[0].text, "abcdefgh");
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
    // Without a context nothing is drawn and nothing breaks.
    drawAtPointWithAttributes("x", Point(), {});
}

TEST(GraphicsContext, CurrentContextStackAndImageContexts) {
    auto outer = GraphicsContext::createRecording(Size(10, 10));
    UIGraphicsPushContext(outer);
    // A zero width yields no context, yet the call still takes a place on the stack. It hides the
    // outer context until the matching end call, so callers can pair begin and end without
    // checking the size.
    UIGraphicsBeginImageContextWithOptions(Size(0, 10), false, 1);
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
    EXPECT_FALSE(UIGraphicsGetImageFromCurrentImageContext());
    UIGraphicsPopContext();  // does not pop an image context
    UIGraphicsEndImageContext();
    // A size that is too large or not a number gives a null context, so the result must be checked
    // before drawing.
    EXPECT_FALSE(GraphicsContext::createBitmap(Size(1e12, 1), 1, false));
    EXPECT_FALSE(GraphicsContext::createBitmap(Size(NAN, 1), 1, false));
    // Odd coordinates draw nothing and break nothing.
    auto small = GraphicsContext::createBitmap(Size(2, 2), 1, false);
    small->fillRect(Rect(NAN, 0, 1, 1));
    small->fillRect(Rect(-1e300, -1e300, 1e300, 1e300));
    small->drawImage(Rect(0, 0, NAN, 2), Bitmap::create(1, 1));
    // The outer context is current again, which shows that the end call removed the empty entry
    // and the pop before it removed nothing.
    EXPECT_EQ(UIGraphicsGetCurrentContext(), outer);

    Screen::resetDefaultScreen();
    // A scale of 0 stands for the main screen's scale, which is why the screen is reset first. The
    // canvas becomes 375 x 2 = 750 by 0.5 x 2 = 1 pixels, and the image keeps the scale so its
    // size in points is unchanged.
    UIGraphicsBeginImageContextWithOptions(Size(375, 0.5), false, 0);  // the screen's scale 2
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->CGImage()->width(), 750);
    EXPECT_EQ(image->CGImage()->height(), 1);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), Size(375, 0.5));
    UIGraphicsPopContext();
    EXPECT_FALSE(UIGraphicsGetCurrentContext());
}

TEST(GraphicsContext, FillsClipsAlphaAndBlending) {
    // A one-colour image, as the kit's helpers make them.
    auto one = render(Size(1, 1), 1, [](GraphicsContext& c) {
        c.setFillColorWithColor(Color::colorWithHexString("#f8f8f8"));
        c.fillRect(Rect(0, 0, 1, 1));
    });
    EXPECT_EQ(pixelsOf(one), (std::vector<RGBA8>{{248, 248, 248, 255}}));

    auto img = render(Size(2, 1), 2, [](GraphicsContext& c) {
        c.setFillColorWithColor(Color::redColor());
        c.fillRect(Rect(0, 0, 1, 1));  // 2 x 2 pixels at scale 2
    });
    // The canvas is 4 x 2 pixels and the fill covers the left two columns, so each row reads red,
    // red, clear, clear.
    EXPECT_EQ(pixelsOf(img), (std::vector<RGBA8>{kRed, kRed, kClear, kClear, kRed, kRed, kClear, kClear}));

    auto clipped = render(Size(3, 1), 1, [](GraphicsContext& c) {
        // The state is saved before clipping because the restore is what lifts the clip again; the
        // green fill at x 2 lies outside it.
        c.saveGState();
        c.clipToRect(Rect(1, 0, 1, 1));
        c.setFillColorWithColor(Color::blueColor());
        c.fillRect(Rect(0, 0, 3, 1));
        c.restoreGState();
        c.setFillColorWithColor(Color::greenColor());
        c.fillRect(Rect(2, 0, 1, 1));  // the clip is gone after the restore
    });
    EXPECT_EQ(pixelsOf(clipped), (std::vector<RGBA8>{kClear, kBlue, kGreen}));

    auto blended = render(Size(3, 1), 1, [](GraphicsContext& c) {
        c.setFillColorWithColor(Color::whiteColor());
        c.fillRect(Rect(0, 0, 3, 1));
        c.setBlendMode(BlendMode::Multiply);
        // Multiplying with white leaves the source colour, and the half green channel, 127.5,
        // rounds up to 128.
        c.setFillColorWithColor(Color::colorWithRedGreenBlueAlpha(1, 0.5, 0, 1));
        c.fillRect(Rect(0, 0, 1, 1));
        c.setBlendMode(BlendMode::Normal);
        c.setAlpha(0.5);
        c.setFillColorWithColor(Color::blackColor());
        c.fillRect(Rect(1, 0, 1, 1));
        // The alpha is still 0.5 here, yet the pixel ends fully transparent: clearing does not
        // fade with the alpha.
        c.setBlendMode(BlendMode::Clear);
        c.fillRect(Rect(2, 0, 1, 1));
    });
    EXPECT_EQ(pixelsOf(blended), (std::vector<RGBA8>{{255, 128, 0, 255}, {128, 128, 128, 255}, kClear}));

    auto opaque = render(
        Size(1, 1), 1, [](GraphicsContext&) {}, true);
    // An opaque context starts out black with full alpha, where the others start clear.
    EXPECT_EQ(pixelsOf(opaque), (std::vector<RGBA8>{{0, 0, 0, 255}}));

    // A rotated fill covers the pixels whose centres it contains.
    auto rotated = render(Size(2, 2), 1, [](GraphicsContext& c) {
        // The turn maps (x, y) to (-y, x), so the unit square covers x -1 to 0 and y 0 to 1. The
        // move by (1, 1) then puts it at x 0 to 1 and y 1 to 2.
        c.translateCTM(1, 1);
        c.rotateCTM(M_PI / 2);
        c.setFillColorWithColor(Color::redColor());
        c.fillRect(Rect(0, 0, 1, 1));  // lands on the lower left pixel
    });
    EXPECT_EQ(pixelsOf(rotated), (std::vector<RGBA8>{kClear, kClear, kRed, kClear}));
}

// Fills whose result does not depend on the pixel below (copy, clear, an opaque colour drawn
// normally) give what compositing gives, also over a half-transparent background.
TEST(GraphicsContext, FillsThatReplaceWhatLiesBelow) {
    auto img = render(Size(4, 1), 1, [](GraphicsContext& c) {
        c.setFillColorWithColor(Color::colorWithRedGreenBlueAlpha(0, 0, 1, 0.5));
        c.fillRect(Rect(0, 0, 4, 1));
        // Copy writes the half-transparent red as it is; blending it normally would let some of
        // the blue show through.
        c.setBlendMode(BlendMode::Copy);
        c.setFillColorWithColor(Color::colorWithRedGreenBlueAlpha(1, 0, 0, 0.5));
        c.fillRect(Rect(0, 0, 1, 1));  // premultiplied 128, 0, 0, 128
        c.setBlendMode(BlendMode::Normal);
        c.setFillColorWithColor(Color::greenColor());
        c.fillRect(Rect(1, 0, 1, 1));
        c.setBlendMode(BlendMode::Clear);
        c.fillRect(Rect(2, 0, 1, 1));
    });
    // Read back straight, the copied pixel is full red at alpha 128. The fourth pixel was not
    // touched after the first fill and shows the background the others replaced.
    EXPECT_EQ(pixelsOf(img), (std::vector<RGBA8>{{255, 0, 0, 128}, kGreen, kClear, {0, 0, 255, 128}}));
}

// A filled rectangle covers exactly the pixels whose centres lie inside it (left and top edges
// in, right and bottom edges out), whatever the scale, flip or direction it is given in; a
// rotated one takes the same test per pixel. Pixel sets counted by hand on a 6 x 4 grid.
TEST(GraphicsContext, FilledRectanglesCoverThePixelsWhoseCentresAreInside) {
    // Turns an image into text, one character per pixel and a slash after each row, so a failure
    // shows the shape. Any alpha above zero counts as covered.
    auto covered = [](const ImageRef& image) {
        std::string rows;
        auto b = image->CGImage();
        for (int y = 0; y < b->height(); ++y) {
            for (int x = 0; x < b->width(); ++x) rows += b->pixel(x, y).a ? '#' : '.';
            rows += '/';
        }
        return rows;
    };
    struct Case {
        const char* what;
        std::function<void(GraphicsContext&)> draw;
        const char* expected;
    } cases[] = {
        // x 1.5 .. 4.5 holds the centres 1.5, 2.5, 3.5; y 1.2 .. 3.2 holds 1.5, 2.5.
        {"fractional", [](GraphicsContext& c) { c.fillRect(Rect(1.5, 1.2, 3, 2)); }, "....../.###../.###../....../"},
        {"negative size", [](GraphicsContext& c) { c.fillRect(Rect(4.5, 3.2, -3, -2)); },
         "....../.###../.###../....../"},
        {"flipped",
         [](GraphicsContext& c) {
             // The two calls together map y to 4 - y, so the rectangle's top at 0 becomes the
             // canvas's bottom edge.
             c.translateCTM(0, 4);
             c.scaleCTM(1, -1);
             c.fillRect(Rect(0, 0, 2, 1));  // device rows 3 .. 4
         },
         "....../....../....../##..../"},
        {"mirrored",
         [](GraphicsContext& c) {
             c.translateCTM(6, 0);
             c.scaleCTM(-1, 1);
             c.fillRect(Rect(0, 0, 1.6, 4));  // device columns 4.4 .. 6: centres 4.5, 5.5
         },
         "....##/....##/....##/....##/"},
        {"thinner than a pixel", [](GraphicsContext& c) { c.fillRect(Rect(0, 1.6, 6, 0.3)); },
         "....../....../....../....../"},
        {"a pixel row between centres", [](GraphicsContext& c) { c.fillRect(Rect(0, 0.4, 6, 0.8)); },
         "######/....../....../....../"},
        {"rotated a quarter turn",
         [](GraphicsContext& c) {
             c.translateCTM(3, 2);
             c.rotateCTM(M_PI / 2);
             // (x, y) turns to (-y, x): x 0 .. 1 and y -1 .. 1, moved to column 3, rows 1 .. 2.
             c.fillRect(Rect(-1, -1, 2, 1));
         },
         "....../...#../...#../....../"},
    };
    for (const auto& c : cases) {
        auto image = render(Size(6, 4), 1, [&](GraphicsContext& ctx) {
            // The colour is set here because the cases choose geometry alone, and each one runs on
            // a fresh canvas so that no transform carries over.
            ctx.setFillColorWithColor(Color::redColor());
            c.draw(ctx);
        });
        EXPECT_EQ(covered(image), c.expected) << c.what;
    }
}

TEST(GraphicsContext, ImagesScaleRotateAndStretch) {
    // Four different colours make a turn or a flip visible: red and green on top, blue and white
    // below.
    auto quad = imageOf(2, 2, {kRed, kGreen, kBlue, kWhite});
    // Upright drawing, scaled up by nearest sampling.
    auto up = render(Size(4, 2), 1, [&](GraphicsContext&) { quad->drawInRect(Rect(0, 0, 4, 2)); });
    EXPECT_EQ(pixelsOf(up), (std::vector<RGBA8>{kRed, kRed, kGreen, kGreen, kBlue, kBlue, kWhite, kWhite}));
    // The bitmap-API draw shows the first row at the bottom in this y-down space.
    auto flipped = render(Size(2, 2), 1, [&](GraphicsContext& c) { c.drawImage(Rect(0, 0, 2, 2), quad->CGImage()); });
    EXPECT_EQ(pixelsOf(flipped), (std::vector<RGBA8>{kBlue, kWhite, kRed, kGreen}));
    // A quarter turn: move to the centre, rotate, flip, move back, draw.
    auto turned = render(Size(2, 2), 1, [&](GraphicsContext& c) {
        // The last call acts on a point first. The red pixel, drawn at (0.5, 1.5), goes to (-0.5,
        // 0.5), flips to (-0.5, -0.5), turns to (0.5, -0.5) and ends at (1.5, 0.5), the top right.
        c.translateCTM(1, 1);
        c.rotateCTM(M_PI / 2);
        c.scaleCTM(1, -1);
        c.translateCTM(-1, -1);
        c.drawImage(Rect(0, 0, 2, 2), quad->CGImage());
    });
    EXPECT_EQ(pixelsOf(turned), (std::vector<RGBA8>{kBlue, kRed, kWhite, kGreen}));
    // Flipped multiply onto a clear canvas at an alpha: the image, upright, at that alpha.
    auto faded = render(Size(2, 2), 1, [&](GraphicsContext& c) {
        // This maps y to 2 - y and so cancels the upside-down placement of drawImage, leaving the
        // picture upright.
        c.translateCTM(0, 2);
        c.scaleCTM(1, -1);
        c.setBlendMode(BlendMode::Multiply);
        c.setAlpha(0.5);
        c.drawImage(Rect(0, 0, 2, 2), quad->CGImage());
    });
    auto fp = pixelsOf(faded);
    // The alpha of 0.5 becomes 127.5, rounded to 128, while the colour stays at full strength.
    // With nothing underneath, multiply has nothing to darken the image with.
    EXPECT_EQ(fp[0], (RGBA8{255, 0, 0, 128}));
    EXPECT_EQ(fp[3], (RGBA8{255, 255, 255, 128}));
    // A stretchable image keeps its caps.
    auto strip = imageOf(3, 1, {kRed, kGreen, kBlue})->stretchableImageWithLeftCapWidthTopCapHeight(1, 0);
    // The middle between the caps is one pixel wide, so the right cap gets the rest: 3 - 1 - 1 =
    // 1.
    EXPECT_EQ(strip->capInsets(), EdgeInsets(0, 1, 0, 1));
    EXPECT_EQ(strip->leftCapWidth(), 1);
    auto stretched = render(Size(5, 1), 1, [&](GraphicsContext&) { strip->drawInRect(Rect(0, 0, 5, 1)); });
    // The caps keep one pixel each, and the green middle fills the remaining 5 - 2 = 3.
    EXPECT_EQ(pixelsOf(stretched), (std::vector<RGBA8>{kRed, kGreen, kGreen, kGreen, kBlue}));
    // Orientation turns the drawn picture.
    auto right = Image::imageWithCGImageScaleOrientation(quad->CGImage(), 1, ImageOrientation::Right);
    auto shown = render(Size(2, 2), 1, [&](GraphicsContext&) { right->drawInRect(Rect(0, 0, 2, 2)); });
    // The result matches the quarter turn done by hand above: the bottom left blue pixel moves to
    // the top left.
    EXPECT_EQ(pixelsOf(shown), (std::vector<RGBA8>{kBlue, kRed, kWhite, kGreen}));
}

TEST(Image, SizesScalesAndVariants) {
    auto b = Bitmap::create(4, 2);
    auto image = Image::imageWithCGImageScaleOrientation(b, 2, ImageOrientation::Up);
    EXPECT_EQ(image->size(), Size(2, 1));
    // A sideways orientation swaps the sides, so 4 x 2 pixels at scale 2 measure 1 x 2 points; the
    // bitmap itself is not turned.
    EXPECT_EQ(Image::imageWithCGImageScaleOrientation(b, 2, ImageOrientation::Left)->size(), Size(1, 2));
    auto resizable = image->resizableImageWithCapInsets(EdgeInsets(4, 10, 16, 10));
    // Insets larger than the image, which is 2 x 1 points, are kept as given and not clamped.
    EXPECT_EQ(resizable->capInsets(), EdgeInsets(4, 10, 16, 10));
    EXPECT_EQ(resizable->resizingMode(), ImageResizingMode::Tile);
    // The variant shares the bitmap of the image it came from, so writing to its pixels would show
    // in both.
    EXPECT_EQ(resizable->CGImage(), b);
    EXPECT_EQ(image->capInsets(), EdgeInsets());
    auto templ = image->imageWithRenderingMode(ImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(templ->renderingMode(), ImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(image->renderingMode(), ImageRenderingMode::Automatic);
    EXPECT_FALSE(Image::imageWithCGImage(nullptr));
    EXPECT_FALSE(Bitmap::create(0, 3));
    // Cutting out pixels: made integral, kept inside, nil when empty.
    auto quad = imageOf(2, 2, {kRed, kGreen, kBlue, kWhite})->CGImage();
    // The span 0.5 to 5.5 widens to 0 to 6 and is then cut to the image's two columns, leaving the
    // lower row, blue and white.
    auto cut = quad->createWithImageInRect(Rect(0.5, 1, 5, 1));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), 2);
    EXPECT_EQ(cut->height(), 1);
    EXPECT_EQ(cut->pixel(0, 0), kBlue);
    EXPECT_EQ(cut->pixel(1, 0), kWhite);
    // Column 2 is the first one past the right edge, so nothing overlaps and the result is null.
    EXPECT_FALSE(quad->createWithImageInRect(Rect(2, 0, 1, 1)));
    EXPECT_FALSE(quad->createWithImageInRect(Rect(0, 0, 0, 0)));
    // Recorded image draws carry the image.
    auto ctx = GraphicsContext::createRecording(Size(10, 10));
    UIGraphicsPushContext(ctx);
    image->drawAtPoint(Point(1, 2));
    UIGraphicsPopContext();
    ASSERT_EQ(ctx->operations().size(), 1u);
    EXPECT_EQ(ctx->operations()[0].image, image);
    // The size comes from the image in points, 2 x 1, and not from its 4 x 2 pixels.
    EXPECT_EQ(ctx->operations()[0].rect, Rect(1, 2, 2, 1));
}
