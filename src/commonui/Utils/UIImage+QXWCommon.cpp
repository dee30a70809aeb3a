/*
 * Cuts, rotates, resizes and fades images by drawing each into a fresh context through drawnImage.
 * Only fading remembers results: it looks in a store held by the current session, draws on a miss
 * and keeps a copy for the next call. Without a session or a bitmap it just draws.
 */
#include "commonui/Utils/UIImage+QXWCommon.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <px/system/Session.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/Screen.h>
#include <string>
#include <unordered_map>

namespace qxw::QXWCommon {

using namespace px::ui;

namespace {
// The faded pictures a launch has made, by all they are made from (the picture's pixels and point
// size, the screen's scale, the alpha): the same inputs draw the same pixels, so a picture faded
// again (every screen's bar button fades the same "more" picture) gets a copy of the kept pixels
// instead of a second draw. At most kMaxKeptBytes of pixels and keys are kept; each caller gets
// pixels of its own.
struct FadedPictures {
    static std::shared_ptr<FadedPictures> create() { return std::make_shared<FadedPictures>(); }
    struct Kept {
        BitmapRef bitmap;
        double scale = 1;
    };
    std::mutex mutex;
    std::unordered_map<std::string, Kept> byInput;
    // Sum of the pixel and key sizes of the entries in byInput; it changes together with the map,
    // under the mutex.
    std::size_t bytes = 0;
};
constexpr std::size_t kMaxKeptBytes = 4 * 1024 * 1024;

// The key holds the raw bytes of six doubles and then the source pixel rows, so equal keys mean
// equal input, not merely equal hashes. Width and height are part of it because pictures of
// different shapes can have the same byte count.
std::string fadeKey(const Bitmap& bitmap, Size size, double scale, double alpha) {
    const double numbers[] = {size.width, size.height, scale, alpha, double(bitmap.width()), double(bitmap.height())};
    std::string key(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key.append(reinterpret_cast<const char*>(bitmap.data()), bitmap.bytesPerRow() * std::size_t(bitmap.height()));
    return key;
}

// The image drawn, upright, at the scale with the alpha.
ImageRef fadedImage(const ImageRef& image, Size size, double scale, double alpha) {
    return drawnImage(size, false, scale, [&](GraphicsContext& ctx) {
        Rect area(Point(), size);
        // Bitmap drawing counts y upwards while the context counts it downwards. The flip and the
        // shift together map y to height - y, which keeps the picture upright.
        ctx.scaleCTM(1, -1);
        ctx.translateCTM(0, -area.height());
        ctx.setBlendMode(BlendMode::Multiply);
        ctx.setAlpha(alpha);
        ctx.drawImage(area, image->CGImage());
    });
}
}  // namespace

ImageRef clipImageWithRect(const ImageRef& image, const Rect& rect) {
    if (!image || rect.isEmpty()) return nullptr;
    Size screen = Screen::mainScreen()->bounds().size;
    auto canvas = drawnImage(screen, false, 1, [&](GraphicsContext&) { image->drawInRect(Rect(Point(), screen)); });
    if (!canvas || !canvas->CGImage()) return nullptr;
    double s = image->scale();
    Rect cut(rect.minX() * s, rect.minY() * s, rect.width() * s, rect.height() * s);
    Rect bounds(0, 0, canvas->CGImage()->width(), canvas->CGImage()->height());
    // Clamping to the canvas makes a rectangle wholly outside it end as nil; the rounding then
    // widens to whole pixels, so 10.25 to 20.5 becomes 10 to 21.
    cut = cut.intersection(bounds).integral();
    if (cut.isNull() || cut.isEmpty()) return nullptr;
    return drawnImage(cut.size, false, 1, [&](GraphicsContext&) {
        // For a cut at (20, 30) the whole canvas is drawn from (-20, -30), and the smaller context
        // drops what falls outside.
        canvas->drawInRect(Rect(-cut.minX(), -cut.minY(), bounds.width(), bounds.height()));
    });
}

ImageRef imageRotatedByRadians(const ImageRef& image, double radians) {
    if (!image) return nullptr;
    double W = image->size().width * image->scale();
    double H = image->size().height * image->scale();
    return drawnImage(Size(H, W), false, 1, [&](GraphicsContext& ctx) {
        // The steps act on the picture in reverse: its centre goes to the origin, it is flipped
        // and turned there, then moved to the canvas centre. Another order would shift the turning
        // point.
        ctx.translateCTM(H / 2, W / 2);
        ctx.rotateCTM(radians);
        ctx.scaleCTM(1, -1);
        ctx.translateCTM(-W / 2, -H / 2);
        ctx.drawImage(Rect(0, 0, W, H), image->CGImage());
    });
}

// Stretches without keeping proportions; at scale 1 the size is also the result's pixel size.
ImageRef scaleToSize(const ImageRef& image, Size size) {
    if (!image) return nullptr;
    return drawnImage(size, false, 1, [&](GraphicsContext&) { image->drawInRect(Rect(Point(), size)); });
}

ImageRef imageByApplyingAlpha(const ImageRef& image, double alpha) {
    if (!image) return nullptr;
    Size size = image->size();
    const double scale = Screen::mainScreen()->scale();
    std::shared_ptr<FadedPictures> kept;
    std::string key;
    if (auto session = px::system::Session::current(); session && image->CGImage()) {
        kept = session->singleton<FadedPictures>();
        key = fadeKey(*image->CGImage(), size, scale, alpha);
        // The lock ends with this block, so drawing runs unlocked and two threads may draw the
        // same picture at once.
        std::lock_guard lock(kept->mutex);
        if (auto it = kept->byInput.find(key); it != kept->byInput.end())
            return Image::imageWithCGImageScaleOrientation(it->second.bitmap->copy(), it->second.scale,
                                                           ImageOrientation::Up);
    }
    auto faded = fadedImage(image, size, scale, alpha);
    if (kept && faded && faded->CGImage()) {
        const auto& bitmap = *faded->CGImage();
        const std::size_t bytes = bitmap.bytesPerRow() * std::size_t(bitmap.height()) + key.size();
        std::lock_guard lock(kept->mutex);
        if (bytes <= kMaxKeptBytes) {
            // Entries are not evicted singly: when the new one would not fit, the whole store is
            // emptied first.
            if (kept->bytes + bytes > kMaxKeptBytes) {
                kept->byInput.clear();
                kept->bytes = 0;
            }
            // If another thread stored the same key meanwhile, emplace adds nothing and the byte
            // count must stay as it is.
            if (kept->byInput.emplace(std::move(key), FadedPictures::Kept{bitmap.copy(), faded->scale()}).second)
                kept->bytes += bytes;
        }
    }
    return faded;
}

}  // namespace qxw::QXWCommon
