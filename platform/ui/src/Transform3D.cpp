/*
 * Builds and combines 4 by 4 transforms for row vectors, with translation in the fourth row. The
 * factories start from a default matrix and overwrite just the fields they need, so they rely on
 * that default being the identity.
 */
#include <px/ui/Transform3D.h>

#include <cmath>

#include <px/base/Format.h>

namespace px::ui {

Transform3D Transform3D::makeTranslation(Float tx, Float ty, Float tz) {
    Transform3D t;
    t.m41 = tx;
    t.m42 = ty;
    t.m43 = tz;
    return t;
}

Transform3D Transform3D::makeScale(Float sx, Float sy, Float sz) {
    Transform3D t;
    t.m11 = sx;
    t.m22 = sy;
    t.m33 = sz;
    return t;
}

Transform3D Transform3D::makeRotation(Float radians, Float x, Float y, Float z) {
    const Float length = std::sqrt(x * x + y * y + z * z);
    // An axis of zero length has no direction, and dividing by it would spoil the matrix, so the
    // default one is returned.
    if (length == 0) return Transform3D();
    x /= length;
    y /= length;
    z /= length;
    const Float c = std::cos(radians), s = std::sin(radians), k = 1 - c;
    Transform3D t;
    t.m11 = x * x * k + c;
    t.m12 = x * y * k + z * s;
    // The signs follow the row vector layout: a quarter turn about z gives m12 = 1 and m21 = -1,
    // which takes (1, 0) to (0, 1).
    t.m13 = x * z * k - y * s;
    t.m21 = y * x * k - z * s;
    t.m22 = y * y * k + c;
    t.m23 = y * z * k + x * s;
    t.m31 = z * x * k + y * s;
    t.m32 = z * y * k - x * s;
    t.m33 = z * z * k + c;
    return t;
}

Transform3D Transform3D::makeAffineTransform(const AffineTransform& a) {
    Transform3D t;
    t.m11 = a.a;
    t.m12 = a.b;
    t.m21 = a.c;
    t.m22 = a.d;
    t.m41 = a.tx;
    t.m42 = a.ty;
    return t;
}

namespace {

// The sixteen fields in row order, to index the matrix by row and column.
constexpr Float Transform3D::*kFields[16] = {
    &Transform3D::m11, &Transform3D::m12, &Transform3D::m13, &Transform3D::m14, &Transform3D::m21, &Transform3D::m22,
    &Transform3D::m23, &Transform3D::m24, &Transform3D::m31, &Transform3D::m32, &Transform3D::m33, &Transform3D::m34,
    &Transform3D::m41, &Transform3D::m42, &Transform3D::m43, &Transform3D::m44};

}  // namespace

// Applies this transform first and b second. Scaling by 2 and then translating by 10 takes x = 3
// to 16; the other order gives 26. Results go into a separate matrix, so passing the same object
// as b works.
Transform3D Transform3D::concat(const Transform3D& b) const {
    Transform3D r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            Float sum = 0;
            for (int k = 0; k < 4; ++k) sum += this->*kFields[i * 4 + k] * (b.*kFields[k * 4 + j]);
            r.*kFields[i * 4 + j] = sum;
        }
    return r;
}

// Compares exactly, without tolerance. A depth scale other than 1 or any z translation also makes
// the answer false, since a 2D transform cannot hold them.
bool Transform3D::isAffine() const {
    return m13 == 0 && m14 == 0 && m23 == 0 && m24 == 0 && m31 == 0 && m32 == 0 && m33 == 1 && m34 == 0 && m43 == 0 &&
           m44 == 1;
}

String description(const Transform3D& t) {
    return format("[%g %g %g %g; %g %g %g %g; %g %g %g %g; %g %g %g %g]", t.m11, t.m12, t.m13, t.m14, t.m21, t.m22,
                  t.m23, t.m24, t.m31, t.m32, t.m33, t.m34, t.m41, t.m42, t.m43, t.m44);
}

}  // namespace px::ui
