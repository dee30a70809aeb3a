/*
 * Shows one image, or a highlighted alternative, placed inside the view's bounds according to the
 * content mode. The setters store their value and request a redraw; measuring and drawing both go
 * through the same choice of image, so size and picture agree. Drawing computes a target rectangle
 * and leaves the scaling to the image.
 */
#include <px/ui/ImageView.h>

#include <algorithm>

namespace px::ui {

ImageViewRef ImageView::create() { return createWithFrame(Rect()); }

ImageViewRef ImageView::createWithFrame(const Rect& frame) {
    auto v = make<ImageView>();
    v->initWithFrame(frame);
    return v;
}

ImageViewRef ImageView::createWithImage(const ImageRef& image) {
    auto v = createWithFrame(Rect(Point(), image ? image->size() : Size()));
    v->image_ = image;
    return v;
}

ImageViewRef ImageView::createWithImageHighlightedImage(const ImageRef& image, const ImageRef& highlighted) {
    auto v = createWithImage(image);
    v->highlightedImage_ = highlighted;
    return v;
}

// The base initialiser runs first so that these two values override whatever it sets.
void ImageView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    userInteractionEnabled_ = false;
    opaque_ = false;
}

void ImageView::setImage(const ImageRef& image) {
    image_ = image;
    setNeedsDisplay();
}
void ImageView::setHighlightedImage(const ImageRef& image) {
    highlightedImage_ = image;
    setNeedsDisplay();
}
void ImageView::setHighlighted(bool h) {
    highlighted_ = h;
    setNeedsDisplay();
}

// Falls back to the normal image when the view is highlighted but has no highlighted image.
ImageRef ImageView::displayedImage() const {
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

// Sets the flag only when there are frames; with an empty list the state stays as it was.
void ImageView::startAnimating() {
    if (!animationImages_.empty()) animating_ = true;
}

Size ImageView::sizeThatFits(Size) const {
    auto img = displayedImage();
    return img ? img->size() : Size();
}

// Without an image this gives (-1, -1), not the (0, 0) of sizeThatFits, so no image can be told
// from an image of zero size.
Size ImageView::intrinsicContentSize() const {
    auto img = displayedImage();
    return img ? img->size() : Size(-1, -1);
}

void ImageView::drawRect(const Rect&) {
    auto img = displayedImage();
    if (!img) return;
    Rect b = bounds();
    Size s = img->size();
    Rect r = b;
    // An image side of zero gets the factor 1, which avoids a division by zero.
    double sx = s.width > 0 ? b.size.width / s.width : 1, sy = s.height > 0 ? b.size.height / s.height : 1;
    switch (contentMode_) {
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // For a 200 x 100 image in 100 x 100 bounds the factors are 0.5 and 1. Fit takes 0.5 and
        // draws 100 x 50, centred; fill takes 1 and draws 200 x 100, reaching 50 past each side.
        double k = contentMode_ == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        Size d(s.width * k, s.height * k);
        r = Rect(b.midX() - d.width / 2, b.midY() - d.height / 2, d.width, d.height);
        break;
    }
    // From here on the image keeps its own size and is merely aligned, so a larger one extends
    // beyond the bounds.
    case ContentMode::Center:
        r = Rect(b.midX() - s.width / 2, b.midY() - s.height / 2, s.width, s.height);
        break;
    case ContentMode::Top:
        r = Rect(b.midX() - s.width / 2, b.minY(), s.width, s.height);
        break;
    case ContentMode::Bottom:
        r = Rect(b.midX() - s.width / 2, b.maxY() - s.height, s.width, s.height);
        break;
    case ContentMode::Left:
        r = Rect(b.minX(), b.midY() - s.height / 2, s.width, s.height);
        break;
    case ContentMode::Right:
        r = Rect(b.maxX() - s.width, b.midY() - s.height / 2, s.width, s.height);
        break;
    case ContentMode::TopLeft:
        r = Rect(b.minX(), b.minY(), s.width, s.height);
        break;
    case ContentMode::TopRight:
        r = Rect(b.maxX() - s.width, b.minY(), s.width, s.height);
        break;
    case ContentMode::BottomLeft:
        r = Rect(b.minX(), b.maxY() - s.height, s.width, s.height);
        break;
    case ContentMode::BottomRight:
        r = Rect(b.maxX() - s.width, b.maxY() - s.height, s.width, s.height);
        break;
    // Other modes keep r equal to the bounds, which stretches the image without regard to its
    // proportions.
    default:
        break;
    }
    img->drawInRect(r);
}

}  // namespace px::ui
