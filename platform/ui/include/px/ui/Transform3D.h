#pragma once
#include <px/base/String.h>
#include <px/ui/Geometry.h>

namespace px::ui {

// A 4 x 4 transform of layers (row vectors: p' = p M, as the platform's). On screen a
// layer is shown flat: its x and y follow the transform's affine part (m11, m12, m21,
// m22, m41, m42), and z is dropped (no perspective).
struct Transform3D {
    Float m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    Float m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    Float m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    Float m41 = 0, m42 = 0, m43 = 0, m44 = 1;

    static Transform3D identity() { return Transform3D(); }
    static Transform3D makeTranslation(Float tx, Float ty, Float tz);
    static Transform3D makeScale(Float sx, Float sy, Float sz);
    // A rotation by the angle about the axis (x, y, z); a zero axis gives the identity.
    static Transform3D makeRotation(Float radians, Float x, Float y, Float z);
    static Transform3D makeAffineTransform(const AffineTransform& t);

    // "this then t".
    Transform3D concat(const Transform3D& t) const;
    bool isIdentity() const { return *this == Transform3D(); }
    // True when nothing but the affine part is set.
    bool isAffine() const;
    // The part that acts on x and y.
    AffineTransform affineTransform() const { return AffineTransform(m11, m12, m21, m22, m41, m42); }

    friend bool operator==(const Transform3D&, const Transform3D&) = default;
};

String description(const Transform3D& t);  // "[m11 m12 m13 m14; m21 ...; m41 m42 m43 m44]"

using CATransform3D = Transform3D;
inline Transform3D CATransform3DMakeRotation(Float a, Float x, Float y, Float z) {
    return Transform3D::makeRotation(a, x, y, z);
}
inline bool CATransform3DIsIdentity(const Transform3D& t) { return t.isIdentity(); }

}  // namespace px::ui
