/*
 * Stores a picture as four bytes per pixel, red, green, blue and alpha, in one array laid out row
 * after row, with colour already multiplied by alpha. Rows have no padding, so pixel (x, y) starts
 * at (y * width + x) * 4. The plain colour accessors convert on top of the premultiplied ones,
 * which hold the bounds checks.
 */
#include <px/ui/Bitmap.h>

#include <algorithm>
#include <cmath>

namespace px::ui {

namespace {
struct MadeBitmap : Bitmap {};
// Adding 127 rounds to the nearest step: 200 at alpha 128 gives 25727 / 255, stored as 100.
uint8_t mulDiv(unsigned v, unsigned a) { return uint8_t((v * a + 127) / 255); }
}  // namespace

BitmapRef Bitmap::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768) return nullptr;
    auto b = std::make_shared<MadeBitmap>();
    b->w_ = width;
    b->h_ = height;
    // Widening before multiplying matters, as 32768 * 32768 * 4 overflows an int. The zero bytes
    // make a new bitmap fully transparent.
    b->px_.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    return b;
}

BitmapRef Bitmap::copy() const {
    auto b = std::make_shared<MadeBitmap>();
    b->w_ = w_;
    b->h_ = h_;
    b->px_ = px_;
    return b;
}

BitmapRef Bitmap::createWithImageInRect(const Rect& r) const {
    // Clipping to the bitmap first keeps the source offsets below inside px_.
    Rect cut = r.integral().intersection(Rect(0, 0, w_, h_));
    if (cut.isEmpty()) return nullptr;
    int x0 = int(cut.minX()), y0 = int(cut.minY());
    auto b = create(int(cut.width()), int(cut.height()));
    if (!b) return nullptr;
    for (int y = 0; y < b->h_; ++y)
        std::copy_n(&px_[(std::size_t(y0 + y) * w_ + x0) * 4], std::size_t(b->w_) * 4,
                    &b->px_[std::size_t(y) * b->w_ * 4]);
    return b;
}

RGBA8 Bitmap::premultipliedPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    const uint8_t* p = &px_[(std::size_t(y) * w_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::setPremultipliedPixel(int x, int y, RGBA8 v) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(std::size_t(y) * w_ + x) * 4];
    p[0] = v.r;
    p[1] = v.g;
    p[2] = v.b;
    p[3] = v.a;
}

RGBA8 Bitmap::pixel(int x, int y) const {
    RGBA8 p = premultipliedPixel(x, y);
    if (p.a == 0) return {0, 0, 0, 0};
    if (p.a == 255) return p;
    // Some loss remains after rounding: 100 at alpha 128 reads back as 199, not 200. The cap
    // matters for stored colour above alpha, which setPremultipliedPixel accepts.
    auto un = [&](uint8_t c) { return uint8_t(std::min(255u, (unsigned(c) * 255 + p.a / 2) / p.a)); };
    return {un(p.r), un(p.g), un(p.b), p.a};
}

void Bitmap::setPixel(int x, int y, RGBA8 s) {
    setPremultipliedPixel(x, y, {mulDiv(s.r, s.a), mulDiv(s.g, s.a), mulDiv(s.b, s.a), s.a});
}

void Bitmap::fill(RGBA8 s) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) setPixel(x, y, s);
}

bool Bitmap::isEqual(const Object& other) const {
    auto* b = dynamic_cast<const Bitmap*>(&other);
    return b && b->w_ == w_ && b->h_ == h_ && b->px_ == px_;
}

}  // namespace px::ui
