#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/ui/Geometry.h>

namespace px::ui {

struct RGBA8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const RGBA8&, const RGBA8&) = default;
};

class Bitmap;
using BitmapRef = std::shared_ptr<Bitmap>;

// Pixels of an image (the platform's CGImage): width x height, rows top
// down, 4 bytes a pixel in the order red, green, blue, alpha, colours
// premultiplied by alpha.
class Bitmap : public Object {
public:
    // A transparent bitmap; nil for a size of 0 or beyond 32768 on a side.
    static BitmapRef create(int width, int height);
    BitmapRef copy() const;
    // The pixels of a rectangle (in pixels; made integral, then cut to the
    // bitmap); nil when nothing is left. The platform's CGImageCreateWithImageInRect.
    BitmapRef createWithImageInRect(const Rect& r) const;

    int width() const { return w_; }
    int height() const { return h_; }
    std::size_t bytesPerRow() const { return std::size_t(w_) * 4; }
    const uint8_t* data() const { return px_.data(); }
    uint8_t* mutableData() { return px_.data(); }

    // Straight (not premultiplied) colour of a pixel; out of range gives 0s.
    RGBA8 pixel(int x, int y) const;
    void setPixel(int x, int y, RGBA8 straight);
    RGBA8 premultipliedPixel(int x, int y) const;
    void setPremultipliedPixel(int x, int y, RGBA8 p);
    void fill(RGBA8 straight);

    String className() const override { return "CGImage"; }
    bool isEqual(const Object& other) const override;

protected:
    Bitmap() = default;
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

}  // namespace px::ui
