/*
 * Defines the geometry constants and the affine transform arithmetic for bounding boxes, chaining,
 * inversion and rotation.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

const Vec2 Vec2::ZERO{0.f, 0.f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.f, 0.f};
const Size Size::ZERO{0.f, 0.f};
const Rect Rect::ZERO{0.f, 0.f, 0.f, 0.f};
const AffineTransform AffineTransform::IDENTITY{};

// Transforms all four corners, since rotation can make any of them an extreme: a 2 by 1 box at the
// origin turned 90 degrees clockwise spans about x 0 to 1 and y -2 to 0.
Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 p1 = apply({r.getMinX(), r.getMinY()});
    const Vec2 p2 = apply({r.getMaxX(), r.getMinY()});
    const Vec2 p3 = apply({r.getMinX(), r.getMaxY()});
    const Vec2 p4 = apply({r.getMaxX(), r.getMaxY()});
    const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    // Apply *this first, then t.
    return {t.a * a + t.c * b,       t.b * a + t.d * b,       t.a * c + t.c * d,
            t.b * c + t.d * d,       t.a * tx + t.c * ty + t.tx, t.b * tx + t.d * ty + t.ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane has no inverse, so identity comes back instead of a
    // division by zero.
    if (det == 0.f) return IDENTITY;
    const float inv = 1.f / det;
    // Scale 2 with tx 10 has determinant 4 and gives scale 0.5 with tx -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    // Clockwise with y up: (1,0) -> (cos, -sin).
    return {cs, -sn, sn, cs, 0.f, 0.f};
}

}  // namespace engine
