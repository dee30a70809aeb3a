/*
 * Builds images from bitmaps or encoded data, derives changed copies of them and draws them into
 * the current graphics context. Small encoded files are first looked up in a store that belongs to
 * the current session and has its own mutex; otherwise they are decoded as PNG or JPEG. New images
 * made from a bitmap pass through one function that refuses a null bitmap and replaces a scale
 * that is not positive, which size relies on when it divides. Methods that derive an image change
 * a clone, so the receiver stays as it was.
 */
#include <px/ui/Image.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include <px/base/Format.h>
#include <px/system/Session.h>
#include <px/ui/GraphicsContext.h>

namespace px::ui {

namespace {
// Adds no fields, so clone copies everything by assigning the Image part.
struct MadeImage : Image {};

// The pictures a launch has decoded, by their encoded bytes: the same bytes decode to the same
// pixels, so a picture read again (a screen's images are read from the bundle on every lookup)
// gets a copy of the kept pixels instead of a second decode. Only files up to kMaxKeptFile, and
// at most kMaxKeptPixels bytes of pixels and files, are kept; each caller gets pixels of its own.
struct DecodedPictures {
    static std::shared_ptr<DecodedPictures> create() { return std::make_shared<DecodedPictures>(); }
    std::mutex mutex;
    // Keyed by the complete file contents, so two different files cannot share an entry. The mutex
    // guards this map and pixelBytes together.
    std::unordered_map<std::string, BitmapRef> byBytes;
    std::size_t pixelBytes = 0;
};
constexpr std::size_t kMaxKeptFile = 256 * 1024;
// A 1000 by 1000 picture from a 100000-byte file counts as 4100000 bytes. Four of them fit; a
// fifth empties the map and starts again at 4100000.
constexpr std::size_t kMaxKeptPixels = 16 * 1024 * 1024;

// Picks the decoder by the leading bytes and returns null for other formats. Reads up to four
// bytes unchecked, so the caller must ensure that length.
BitmapRef decode(const Data& data) {
    const uint8_t* b = data.bytes();
    if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return decodePNG(data);
    if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return decodeJPEG(data);
    return nullptr;
}
}  // namespace

ImageRef Image::imageWithCGImage(BitmapRef bitmap) {
    return imageWithCGImageScaleOrientation(std::move(bitmap), 1, ImageOrientation::Up);
}

ImageRef Image::imageWithCGImageScaleOrientation(BitmapRef bitmap, double scale, ImageOrientation orientation) {
    if (!bitmap) return nullptr;
    auto i = std::make_shared<MadeImage>();
    i->bitmap_ = std::move(bitmap);
    // NaN also fails this comparison and becomes 1.
    i->scale_ = scale > 0 ? scale : 1;
    i->orientation_ = orientation;
    return i;
}

ImageRef Image::imageWithData(const Data& data) { return imageWithDataScale(data, 1); }

ImageRef Image::imageWithDataScale(const Data& data, double scale) {
    if (data.length() < 4) return nullptr;
    std::shared_ptr<DecodedPictures> kept;
    std::string key;
    if (data.length() <= kMaxKeptFile)
        if (auto s = system::Session::current()) kept = s->singleton<DecodedPictures>();
    if (kept) {
        key.assign(reinterpret_cast<const char*>(data.bytes()), data.length());
        // Held for the lookup and the copy, then released, so decoding below does not block other
        // threads. The scale is not part of the key because it does not affect the pixels.
        std::lock_guard lock(kept->mutex);
        auto it = kept->byBytes.find(key);
        if (it != kept->byBytes.end())
            return imageWithCGImageScaleOrientation(it->second->copy(), scale, ImageOrientation::Up);
    }
    BitmapRef bmp = decode(data);
    if (!bmp) return nullptr;
    if (kept) {
        // The kept bytes count too: pictures from outside (captchas, camera frames) differ each time.
        const std::size_t bytes = std::size_t(bmp->width()) * std::size_t(bmp->height()) * 4 + key.size();
        std::lock_guard lock(kept->mutex);
        if (bytes <= kMaxKeptPixels) {
            if (kept->pixelBytes + bytes > kMaxKeptPixels) {
                kept->byBytes.clear();
                kept->pixelBytes = 0;
            }
            // Another thread may have stored the same file meanwhile; emplace then fails and the
            // total must not grow. The map keeps a copy because the caller receives bmp itself.
            if (kept->byBytes.emplace(std::move(key), bmp->copy()).second) kept->pixelBytes += bytes;
        }
    }
    return imageWithCGImageScaleOrientation(bmp, scale, ImageOrientation::Up);
}

// Size in points, as seen after orientation: a 200 by 100 bitmap at scale 2 is 100 by 50, or 50 by
// 100 when turned left or right.
Size Image::size() const {
    Size s(bitmap_->width() / scale_, bitmap_->height() / scale_);
    switch (orientation_) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
        return Size(s.height, s.width);
    default:
        return s;
    }
}

ImageRef Image::clone() const {
    auto i = std::make_shared<MadeImage>();
    static_cast<Image&>(*i) = *this;
    return i;
}

ImageRef Image::resizableImageWithCapInsets(const EdgeInsets& insets) const {
    return resizableImageWithCapInsetsResizingMode(insets, ImageResizingMode::Tile);
}

ImageRef Image::resizableImageWithCapInsetsResizingMode(const EdgeInsets& insets, ImageResizingMode mode) const {
    auto i = clone();
    i->capInsets_ = insets;
    i->resizingMode_ = mode;
    i->leftCap_ = i->topCap_ = 0;
    return i;
}

// Leaves one point between the caps to stretch: width 21 with left 10 gives a right inset of 10. A
// cap of zero or less leaves both insets of that axis at zero, and one wider than the image gives
// a far inset of zero.
ImageRef Image::stretchableImageWithLeftCapWidthTopCapHeight(int left, int top) const {
    Size s = size();
    EdgeInsets e;
    if (left > 0) {
        e.left = left;
        e.right = std::max(0.0, s.width - left - 1);
    }
    if (top > 0) {
        e.top = top;
        e.bottom = std::max(0.0, s.height - top - 1);
    }
    auto i = resizableImageWithCapInsetsResizingMode(e, ImageResizingMode::Stretch);
    // Set after the call above, which resets both caps to zero.
    i->leftCap_ = std::max(left, 0);
    i->topCap_ = std::max(top, 0);
    return i;
}

ImageRef Image::imageWithRenderingMode(ImageRenderingMode mode) const {
    auto i = clone();
    i->renderingMode_ = mode;
    return i;
}

void Image::drawInRect(const Rect& rect) const { drawInRectBlendModeAlpha(rect, int(BlendMode::Normal), 1); }

// Draws nothing when there is no current context.
void Image::drawInRectBlendModeAlpha(const Rect& rect, int blendMode, double alpha) const {
    if (auto ctx = UIGraphicsGetCurrentContext())
        ctx->drawUIImage(rect, std::const_pointer_cast<Image>(self<Image>()), BlendMode(blendMode), alpha);
}

void Image::drawAtPoint(Point p) const { drawInRect(Rect(p, size())); }

String Image::description() const {
    Size s = size();
    return format("<UIImage> size {%g, %g} scale %g orientation %d", s.width, s.height, scale_, int(orientation_));
}

}  // namespace px::ui
