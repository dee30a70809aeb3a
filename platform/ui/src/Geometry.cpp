/*
 * Does the arithmetic on rectangles, insets and affine transforms, and formats them as text. A
 * null rectangle is marked by an infinite origin and is not the same as an empty one. Sizes may be
 * negative, so code that needs real edges reads them through minX() to maxY() or calls
 * standardized() first.
 */
#include <px/ui/Geometry.h>

#include <algorithm>

#include <px/base/Format.h>

namespace px::ui {

namespace {
constexpr Float kInf = std::numeric_limits<double>::infinity();
}

// kInf is constexpr, so it already has its value when these globals are initialised.
const Rect CGRectNull = Rect::null();
const Rect CGRectInfinite = Rect::infinite();

Rect Rect::null() { return Rect(kInf, kInf, 0, 0); }
// Built from finite numbers, so isNull() does not mistake it for the null rectangle.
Rect Rect::infinite() { return Rect(-FloatMax / 2, -FloatMax / 2, FloatMax, FloatMax); }

// With x 10 and width -4 the edges are 6 and 10.
Float Rect::minX() const { return size.width < 0 ? origin.x + size.width : origin.x; }
Float Rect::maxX() const { return size.width < 0 ? origin.x : origin.x + size.width; }
Float Rect::midX() const { return origin.x + size.width / 2; }
Float Rect::minY() const { return size.height < 0 ? origin.y + size.height : origin.y; }
Float Rect::maxY() const { return size.height < 0 ? origin.y : origin.y + size.height; }
Float Rect::midY() const { return origin.y + size.height / 2; }

bool Rect::isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }
// A negative size does not count as empty, since it still covers an area.
bool Rect::isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }
bool Rect::isInfinite() const { return *this == infinite(); }

Rect Rect::standardized() const {
    if (isNull()) return null();
    return Rect(minX(), minY(), width(), height());
}

// A width of 10 with dx 5 leaves a valid rectangle of width 0, but dx 6 would leave -2 and gives
// null. Negative values grow the rectangle.
Rect Rect::insetBy(Float dx, Float dy) const {
    if (isNull()) return null();
    Rect s = standardized();
    Rect r(s.origin.x + dx, s.origin.y + dy, s.size.width - 2 * dx, s.size.height - 2 * dy);
    if (r.size.width < 0 || r.size.height < 0) return null();
    return r;
}

Rect Rect::offsetBy(Float dx, Float dy) const {
    if (isNull()) return null();
    return Rect(origin.x + dx, origin.y + dy, size.width, size.height);
}

// Null is the neutral element, so a union can be built up starting from null(). An empty rectangle
// does still stretch the result to its position.
Rect Rect::unionWith(const Rect& r) const {
    if (isNull()) return r.standardized();
    if (r.isNull()) return standardized();
    Float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
    Float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::intersection(const Rect& r) const {
    if (isNull() || r.isNull()) return null();
    // Spans 0..5 and 5..10 just touch and do not meet, while the point span 5..5 meets 0..5 and
    // gives a zero length at 5.
    auto meet = [](Float a0, Float a1, Float b0, Float b1, Float& lo, Float& hi) {
        lo = std::max(a0, b0);
        hi = std::min(a1, b1);
        if (lo < hi) return true;
        // Equal ends meet only when one side has no extent (a point or a line).
        return lo == hi && (a0 == a1 || b0 == b1);
    };
    Float x0, x1, y0, y1;
    if (!meet(minX(), maxX(), r.minX(), r.maxX(), x0, x1)) return null();
    if (!meet(minY(), maxY(), r.minY(), r.maxY(), y0, y1)) return null();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The far edges are excluded, so a point on the border of two adjoining rectangles belongs to one
// of them. A rectangle with no width or height contains no point.
bool Rect::contains(Point p) const {
    if (isNull()) return false;
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

// Edges are inclusive here, so a rectangle contains itself.
bool Rect::contains(const Rect& r) const {
    if (isNull() || r.isNull()) return false;
    return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
}

// Grows outwards to whole numbers: 0.5..2.2 becomes 0..3.
Rect Rect::integral() const {
    if (isNull()) return null();
    Float x0 = std::floor(minX()), y0 = std::floor(minY());
    Float x1 = std::ceil(maxX()), y1 = std::ceil(maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Null rectangles are equal to each other whatever their sizes. Others are compared by the area
// they cover, so x 10 with width -4 equals x 6 with width 4.
bool operator==(const Rect& a, const Rect& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    Rect s = a.standardized(), t = b.standardized();
    return s.origin == t.origin && s.size == t.size;
}

Rect EdgeInsets::insetRect(const Rect& r) const {
    return Rect(r.origin.x + left, r.origin.y + top, r.size.width - left - right, r.size.height - top - bottom);
}

AffineTransform AffineTransform::makeRotation(Float radians) {
    Float s = std::sin(radians), c = std::cos(radians);
    return {c, s, -s, c, 0, 0};
}

// The matrix product this x t: a point goes through this transform first and through t second.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::invert() const {
    Float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the caller gets it back unchanged, with
    // no sign of failure.
    if (det == 0) return *this;
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

// A rotation can carry any corner to the outside, so four corners are mapped and their bounding
// box is returned. For a turned rectangle that box is larger than the shape itself.
Rect AffineTransform::apply(const Rect& r) const {
    if (r.isNull()) return Rect::null();
    Point p[4] = {apply(Point(r.minX(), r.minY())), apply(Point(r.maxX(), r.minY())), apply(Point(r.minX(), r.maxY())),
                  apply(Point(r.maxX(), r.maxY()))};
    Float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

namespace {
String num(Float v) { return format("%g", v); }
}  // namespace

String description(Point p) { return "{" + num(p.x) + ", " + num(p.y) + "}"; }
String description(Size s) { return "{" + num(s.width) + ", " + num(s.height) + "}"; }
String description(const Rect& r) { return "{" + description(r.origin) + ", " + description(r.size) + "}"; }
String description(const EdgeInsets& e) {
    return "{" + num(e.top) + ", " + num(e.left) + ", " + num(e.bottom) + ", " + num(e.right) + "}";
}
String description(const AffineTransform& t) {
    return "[" + num(t.a) + ", " + num(t.b) + ", " + num(t.c) + ", " + num(t.d) + ", " + num(t.tx) + ", " + num(t.ty) +
           "]";
}

}  // namespace px::ui
