#pragma once
#include <cmath>
#include <limits>

#include <px/base/String.h>

namespace px::ui {

// Lengths are points in double precision (the platform's 64-bit float).
using Float = double;
inline constexpr Float FloatMax = std::numeric_limits<double>::max();

struct Point {
    Float x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(Float x_, Float y_) : x(x_), y(y_) {}
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    Float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(Float w, Float h) : width(w), height(h) {}
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// A rectangle by origin and size. Sizes may be negative; the min/mid/max
// accessors and all operations work on the standardised rectangle. The null
// rectangle (origin at infinity) is what an empty intersection gives.
struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr Rect(Float x, Float y, Float w, Float h) : origin(x, y), size(w, h) {}

    static Rect null();
    static constexpr Rect zero() { return Rect(); }
    static Rect infinite();

    Float x() const { return origin.x; }
    Float y() const { return origin.y; }
    Float width() const { return std::fabs(size.width); }
    Float height() const { return std::fabs(size.height); }
    Float minX() const;
    Float midX() const;
    Float maxX() const;
    Float minY() const;
    Float midY() const;
    Float maxY() const;

    bool isNull() const;
    // Null, or zero width or height.
    bool isEmpty() const;
    bool isInfinite() const;
    Rect standardized() const;
    // Moves each side inwards by dx and dy; null when nothing is left.
    Rect insetBy(Float dx, Float dy) const;
    Rect offsetBy(Float dx, Float dy) const;
    // Smallest rectangle holding both; a null rectangle is ignored.
    Rect unionWith(const Rect& r) const;
    // The common part, or the null rectangle when they do not meet (touching
    // edges do not meet; a zero-sized rectangle inside the other does).
    Rect intersection(const Rect& r) const;
    bool intersects(const Rect& r) const { return !intersection(r).isNull(); }
    // Half-open: the max edges are outside.
    bool contains(Point p) const;
    bool contains(const Rect& r) const;
    // Origin rounded down, far corner rounded up.
    Rect integral() const;

    // Exact equality of the standardised rectangles (two nulls are equal).
    friend bool operator==(const Rect& a, const Rect& b);
};

struct EdgeInsets {
    Float top = 0, left = 0, bottom = 0, right = 0;
    constexpr EdgeInsets() = default;
    constexpr EdgeInsets(Float t, Float l, Float b, Float r) : top(t), left(l), bottom(b), right(r) {}
    Rect insetRect(const Rect& r) const;
    friend constexpr bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    Float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr AffineTransform() = default;
    constexpr AffineTransform(Float a_, Float b_, Float c_, Float d_, Float tx_, Float ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}
    static constexpr AffineTransform identity() { return AffineTransform(); }
    static constexpr AffineTransform makeTranslation(Float tx, Float ty) { return {1, 0, 0, 1, tx, ty}; }
    static constexpr AffineTransform makeScale(Float sx, Float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform makeRotation(Float radians);

    bool isIdentity() const { return *this == AffineTransform(); }
    // "this then t".
    AffineTransform concat(const AffineTransform& t) const;
    // The translation, scale or rotation applied before this transform.
    AffineTransform translate(Float tx, Float ty) const { return makeTranslation(tx, ty).concat(*this); }
    AffineTransform scale(Float sx, Float sy) const { return makeScale(sx, sy).concat(*this); }
    AffineTransform rotate(Float radians) const { return makeRotation(radians).concat(*this); }
    // The inverse; a singular transform is answered unchanged.
    AffineTransform invert() const;
    bool isInvertible() const { return a * d - b * c != 0; }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Size apply(Size s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    // The bounding box of the transformed corners.
    Rect apply(const Rect& r) const;

    friend constexpr bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

String description(Point p);                   // "{x, y}"
String description(Size s);                    // "{w, h}"
String description(const Rect& r);             // "{{x, y}, {w, h}}"
String description(const EdgeInsets& e);       // "{top, left, bottom, right}"
String description(const AffineTransform& t);  // "[a, b, c, d, tx, ty]"
// The same under the platform's names (these are not hidden inside classes
// that have their own description() member).
inline String NSStringFromCGPoint(Point p) { return description(p); }
inline String NSStringFromCGSize(Size s) { return description(s); }
inline String NSStringFromCGRect(const Rect& r) { return description(r); }
inline String NSStringFromUIEdgeInsets(const EdgeInsets& e) { return description(e); }
inline String NSStringFromCGAffineTransform(const AffineTransform& t) { return description(t); }

// The platform's function names, for code written against them.
inline constexpr Point CGPointZero{};
inline constexpr Size CGSizeZero{};
inline constexpr Rect CGRectZero{};
extern const Rect CGRectNull;
extern const Rect CGRectInfinite;
inline constexpr AffineTransform CGAffineTransformIdentity{};
inline constexpr EdgeInsets UIEdgeInsetsZero{};

constexpr Point CGPointMake(Float x, Float y) { return {x, y}; }
constexpr Size CGSizeMake(Float w, Float h) { return {w, h}; }
constexpr Rect CGRectMake(Float x, Float y, Float w, Float h) { return {x, y, w, h}; }
constexpr EdgeInsets UIEdgeInsetsMake(Float t, Float l, Float b, Float r) { return {t, l, b, r}; }
inline Float CGRectGetMinX(const Rect& r) { return r.minX(); }
inline Float CGRectGetMidX(const Rect& r) { return r.midX(); }
inline Float CGRectGetMaxX(const Rect& r) { return r.maxX(); }
inline Float CGRectGetMinY(const Rect& r) { return r.minY(); }
inline Float CGRectGetMidY(const Rect& r) { return r.midY(); }
inline Float CGRectGetMaxY(const Rect& r) { return r.maxY(); }
inline Float CGRectGetWidth(const Rect& r) { return r.width(); }
inline Float CGRectGetHeight(const Rect& r) { return r.height(); }
inline bool CGRectIsEmpty(const Rect& r) { return r.isEmpty(); }
inline bool CGRectIsNull(const Rect& r) { return r.isNull(); }
inline bool CGRectIsInfinite(const Rect& r) { return r.isInfinite(); }
inline Rect CGRectStandardize(const Rect& r) { return r.standardized(); }
inline Rect CGRectInset(const Rect& r, Float dx, Float dy) { return r.insetBy(dx, dy); }
inline Rect CGRectOffset(const Rect& r, Float dx, Float dy) { return r.offsetBy(dx, dy); }
inline Rect CGRectUnion(const Rect& a, const Rect& b) { return a.unionWith(b); }
inline Rect CGRectIntersection(const Rect& a, const Rect& b) { return a.intersection(b); }
inline bool CGRectIntersectsRect(const Rect& a, const Rect& b) { return a.intersects(b); }
inline bool CGRectContainsPoint(const Rect& r, Point p) { return r.contains(p); }
inline bool CGRectContainsRect(const Rect& a, const Rect& b) { return a.contains(b); }
inline Rect CGRectIntegral(const Rect& r) { return r.integral(); }
inline bool CGRectEqualToRect(const Rect& a, const Rect& b) { return a == b; }
inline bool CGPointEqualToPoint(Point a, Point b) { return a == b; }
inline bool CGSizeEqualToSize(Size a, Size b) { return a == b; }
inline Rect UIEdgeInsetsInsetRect(const Rect& r, const EdgeInsets& e) { return e.insetRect(r); }
inline bool UIEdgeInsetsEqualToEdgeInsets(const EdgeInsets& a, const EdgeInsets& b) { return a == b; }
inline AffineTransform CGAffineTransformMakeTranslation(Float tx, Float ty) {
    return AffineTransform::makeTranslation(tx, ty);
}
inline AffineTransform CGAffineTransformMakeScale(Float sx, Float sy) { return AffineTransform::makeScale(sx, sy); }
inline AffineTransform CGAffineTransformMakeRotation(Float a) { return AffineTransform::makeRotation(a); }
inline AffineTransform CGAffineTransformTranslate(const AffineTransform& t, Float tx, Float ty) {
    return t.translate(tx, ty);
}
inline AffineTransform CGAffineTransformScale(const AffineTransform& t, Float sx, Float sy) { return t.scale(sx, sy); }
inline AffineTransform CGAffineTransformRotate(const AffineTransform& t, Float a) { return t.rotate(a); }
inline AffineTransform CGAffineTransformConcat(const AffineTransform& a, const AffineTransform& b) {
    return a.concat(b);
}
inline AffineTransform CGAffineTransformInvert(const AffineTransform& t) { return t.invert(); }
inline bool CGAffineTransformIsIdentity(const AffineTransform& t) { return t.isIdentity(); }
inline bool CGAffineTransformEqualToTransform(const AffineTransform& a, const AffineTransform& b) { return a == b; }
inline Point CGPointApplyAffineTransform(Point p, const AffineTransform& t) { return t.apply(p); }
inline Size CGSizeApplyAffineTransform(Size s, const AffineTransform& t) { return t.apply(s); }
inline Rect CGRectApplyAffineTransform(const Rect& r, const AffineTransform& t) { return t.apply(r); }

}  // namespace px::ui
