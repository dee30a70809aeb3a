#pragma once
#include <px/ui/Geometry.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/Image.h>

// Image operations; each answers a new image.
namespace qxw::QXWCommon {

// The image stretched over a canvas of the main screen's size (scale 1), then the rectangle
// (times the image's scale) cut out of it; nil for an empty rectangle.
px::ui::ImageRef clipImageWithRect(const px::ui::ImageRef& image, const px::ui::Rect& rect);
// The image turned by the angle about its centre, on a canvas with width and height swapped.
px::ui::ImageRef imageRotatedByRadians(const px::ui::ImageRef& image, double radians);
px::ui::ImageRef scaleToSize(const px::ui::ImageRef& image, px::ui::Size size);
px::ui::ImageRef imageByApplyingAlpha(const px::ui::ImageRef& image, double alpha);

// What `draw` paints into a fresh image context of the size, as an image; nil when no context
// can be made. The kit's image makers all draw through this.
template <class Draw>
px::ui::ImageRef drawnImage(px::ui::Size size, bool opaque, double scale, Draw draw) {
    px::ui::UIGraphicsBeginImageContextWithOptions(size, opaque, scale);
    auto ctx = px::ui::UIGraphicsGetCurrentContext();
    if (!ctx) {
        px::ui::UIGraphicsEndImageContext();
        return nullptr;
    }
    draw(*ctx);
    auto image = px::ui::UIGraphicsGetImageFromCurrentImageContext();
    px::ui::UIGraphicsEndImageContext();
    return image;
}

}  // namespace qxw::QXWCommon
