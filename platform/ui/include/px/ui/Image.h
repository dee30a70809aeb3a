#pragma once
#include <memory>

#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/ui/Bitmap.h>
#include <px/ui/Geometry.h>

namespace px::ui {

class Image;
using ImageRef = std::shared_ptr<Image>;

enum class ImageOrientation {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpMirrored = 4,
    DownMirrored = 5,
    LeftMirrored = 6,
    RightMirrored = 7,
};
enum class ImageResizingMode { Tile = 0, Stretch = 1 };
enum class ImageRenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };

// An immutable picture: a bitmap shown at a scale (pixels per point) and an
// orientation, with optional cap insets for resizing. The variants made by
// the resizable/stretchable/rendering-mode operations share the bitmap.
class Image : public Object {
public:
    static ImageRef imageWithCGImage(BitmapRef bitmap);
    static ImageRef imageWithCGImageScaleOrientation(BitmapRef bitmap, double scale, ImageOrientation orientation);
    // Decodes PNG or JPEG bytes; nil for anything else or broken data.
    static ImageRef imageWithData(const Data& data);
    static ImageRef imageWithDataScale(const Data& data, double scale);

    BitmapRef CGImage() const { return bitmap_; }
    // Points: pixels / scale, width and height swapped for the quarter-turn orientations.
    Size size() const;
    double scale() const { return scale_; }
    ImageOrientation imageOrientation() const { return orientation_; }

    EdgeInsets capInsets() const { return capInsets_; }
    ImageResizingMode resizingMode() const { return resizingMode_; }
    ImageRenderingMode renderingMode() const { return renderingMode_; }
    // A stretchable image's caps (0 when made otherwise).
    int leftCapWidth() const { return leftCap_; }
    int topCapHeight() const { return topCap_; }

    ImageRef resizableImageWithCapInsets(const EdgeInsets& insets) const;
    ImageRef resizableImageWithCapInsetsResizingMode(const EdgeInsets& insets, ImageResizingMode mode) const;
    // Caps insets: left, top, and the rest but one point on the right and at
    // the bottom (a cap of 0 stretches that whole axis).
    ImageRef stretchableImageWithLeftCapWidthTopCapHeight(int leftCapWidth, int topCapHeight) const;
    ImageRef imageWithRenderingMode(ImageRenderingMode mode) const;

    // Drawing into the current context (nothing without one), upright at the
    // rectangle, caps kept unscaled.
    void drawInRect(const Rect& rect) const;
    void drawInRectBlendModeAlpha(const Rect& rect, int blendMode, double alpha) const;
    void drawAtPoint(Point p) const;

    String className() const override { return "UIImage"; }
    String description() const override;

protected:
    Image() = default;
    ImageRef clone() const;
    BitmapRef bitmap_;
    double scale_ = 1;
    ImageOrientation orientation_ = ImageOrientation::Up;
    EdgeInsets capInsets_;
    ImageResizingMode resizingMode_ = ImageResizingMode::Tile;
    ImageRenderingMode renderingMode_ = ImageRenderingMode::Automatic;
    int leftCap_ = 0, topCap_ = 0;
};

// PNG bytes of an image's bitmap (nil for no image).
Data imagePNGRepresentation(const ImageRef& image);
// JPEG bytes at a quality of 0 (smallest) to 1 (best); transparency shows as black.
Data imageJPEGRepresentation(const ImageRef& image, double quality);
inline Data UIImagePNGRepresentation(const ImageRef& image) { return imagePNGRepresentation(image); }
inline Data UIImageJPEGRepresentation(const ImageRef& image, double quality) {
    return imageJPEGRepresentation(image, quality);
}
// The decoders behind imageWithData: nil on bad data.
BitmapRef decodePNG(const Data& data);
BitmapRef decodeJPEG(const Data& data);

}  // namespace px::ui
