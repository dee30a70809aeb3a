/*
 * Builds immutable-style colour objects from channel values, packed hex numbers or hex text, and
 * turns them back into text. Every construction passes through one helper type that limits
 * channels to 0 to 1, so the readers need no range checks of their own. A flag marks colours made
 * from a white level, for which red, green and blue are equal. It affects how a colour is
 * described and read back as white, but not equality.
 */
#include <px/ui/Color.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include <px/base/Format.h>

namespace px::ui {

namespace {
// NaN becomes 0 explicitly, because std::clamp would let it through and such a colour would not
// even equal itself.
double clamp01(double v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0); }

struct MadeColor : Color {
    MadeColor(double r, double g, double b, double a, bool white) {
        r_ = clamp01(r);
        g_ = clamp01(g);
        b_ = clamp01(b);
        a_ = clamp01(a);
        white_ = white;
    }
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rounds to the nearest byte: 0.5 gives 127.5 and becomes 128, printed as 80. The range 0 to 1 set
// at construction keeps the result within two hex digits.
unsigned byteOf(double v) { return unsigned(std::lround(v * 255)); }
}  // namespace

ColorRef Color::colorWithRedGreenBlueAlpha(double red, double green, double blue, double alpha) {
    return std::make_shared<MadeColor>(red, green, blue, alpha, false);
}

ColorRef Color::colorWithWhiteAlpha(double white, double alpha) {
    return std::make_shared<MadeColor>(white, white, white, alpha, true);
}

ColorRef Color::colorWithRGBHex(unsigned value, double alpha) {
    // Red sits in the highest of the three bytes: 0xff8000 gives 255, 128 and 0 over 255. Bits
    // above the low 24 are ignored.
    return colorWithRedGreenBlueAlpha(((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0,
                                      (value & 0xff) / 255.0, alpha);
}

// Accepts three or six hex digits after an optional # or 0x, with surrounding space trimmed. Other
// lengths, eight digits included, and any non-hex character give null, so callers must check the
// result.
ColorRef Color::colorWithHexString(const String& text) {
    std::string s = text.trim().utf8();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.erase(0, 2);
    if (s.size() != 3 && s.size() != 6) return nullptr;
    unsigned v = 0;
    for (char c : s) {
        int d = hexDigit(c);
        if (d < 0) return nullptr;
        v = v * 16 + unsigned(d);
    }
    if (s.size() == 3) {
        unsigned r = (v >> 8) & 0xf, g = (v >> 4) & 0xf, b = v & 0xf;
        // Multiplying by 17 doubles a digit, as 0xf * 17 is 0xff. So f80 becomes ff8800.
        v = (r * 17) << 16 | (g * 17) << 8 | (b * 17);
    }
    return colorWithRGBHex(v);
}

ColorRef Color::blackColor() { return colorWithWhiteAlpha(0, 1); }
ColorRef Color::darkGrayColor() { return colorWithWhiteAlpha(1.0 / 3.0, 1); }
ColorRef Color::lightGrayColor() { return colorWithWhiteAlpha(2.0 / 3.0, 1); }
ColorRef Color::whiteColor() { return colorWithWhiteAlpha(1, 1); }
ColorRef Color::grayColor() { return colorWithWhiteAlpha(0.5, 1); }
ColorRef Color::redColor() { return colorWithRedGreenBlueAlpha(1, 0, 0, 1); }
ColorRef Color::greenColor() { return colorWithRedGreenBlueAlpha(0, 1, 0, 1); }
ColorRef Color::blueColor() { return colorWithRedGreenBlueAlpha(0, 0, 1, 1); }
ColorRef Color::cyanColor() { return colorWithRedGreenBlueAlpha(0, 1, 1, 1); }
ColorRef Color::yellowColor() { return colorWithRedGreenBlueAlpha(1, 1, 0, 1); }
ColorRef Color::magentaColor() { return colorWithRedGreenBlueAlpha(1, 0, 1, 1); }
ColorRef Color::orangeColor() { return colorWithRedGreenBlueAlpha(1, 0.5, 0, 1); }
ColorRef Color::purpleColor() { return colorWithRedGreenBlueAlpha(0.5, 0, 0.5, 1); }
ColorRef Color::brownColor() { return colorWithRedGreenBlueAlpha(0.6, 0.4, 0.2, 1); }
ColorRef Color::clearColor() { return colorWithWhiteAlpha(0, 0); }
ColorRef Color::lightTextColor() { return colorWithWhiteAlpha(1, 0.6); }
ColorRef Color::darkTextColor() { return colorWithWhiteAlpha(0, 1); }
ColorRef Color::groupTableViewBackgroundColor() {
    return colorWithRedGreenBlueAlpha(239 / 255.0, 239 / 255.0, 244 / 255.0, 1);
}

bool Color::getRedGreenBlueAlpha(double* r, double* g, double* b, double* a) const {
    if (r) *r = r_;
    if (g) *g = g_;
    if (b) *b = b_;
    if (a) *a = a_;
    return true;
}

bool Color::getWhiteAlpha(double* white, double* alpha) const {
    // A colour built from RGB is refused even if its channels are equal, and the outputs are then
    // left untouched.
    if (!white_) return false;
    if (white) *white = r_;
    if (alpha) *alpha = a_;
    return true;
}

ColorRef Color::colorWithAlphaComponent(double alpha) const {
    // Replaces the alpha instead of multiplying it, and carries the white flag over so that
    // getWhiteAlpha still works on the result.
    return std::make_shared<MadeColor>(r_, g_, b_, alpha, white_);
}

String Color::hexString() const {
    // Alpha is written last, and just for colours that are not fully opaque.
    if (a_ < 1) return format("#%02X%02X%02X%02X", byteOf(r_), byteOf(g_), byteOf(b_), byteOf(a_));
    return format("#%02X%02X%02X", byteOf(r_), byteOf(g_), byteOf(b_));
}

String Color::description() const {
    if (white_) return format("UIDeviceWhiteColorSpace %g %g", r_, a_);
    return format("UIDeviceRGBColorSpace %g %g %g %g", r_, g_, b_, a_);
}

bool Color::isEqual(const Object& other) const {
    auto* c = dynamic_cast<const Color*>(&other);
    // The white flag is left out, so white 0.5 equals RGB 0.5, 0.5, 0.5. The hash below must leave
    // it out as well, since equal colours need equal hashes.
    return c && c->r_ == r_ && c->g_ == g_ && c->b_ == b_ && c->a_ == a_;
}

std::size_t Color::hash() const {
    std::hash<double> h;
    // The shifts make channel position count. Without them red, green and blue would all hash
    // alike.
    return h(r_) ^ (h(g_) << 1) ^ (h(b_) << 2) ^ (h(a_) << 3);
}

}  // namespace px::ui
