/*
 * Does the arithmetic behind points, rectangles and 2D affine transforms without keeping any
 * state. Rectangles are compared by their minimum and maximum edges, which presumes sizes that are
 * not negative. Transforms come back as new values, and apply() for a rectangle builds on the one
 * for points.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

bool Vec2::fuzzyEquals(const Vec2& o, float epsilon) const {
    return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
}

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

// An empty rectangle still counts: the default one joined with (10, 10, 5, 5) gives (0, 0, 15,
// 15).
Rect Rect::unionWithRect(const Rect& o) const {
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

float degreesToRadians(float degrees) { return degrees * static_cast<float>(M_PI) / 180.f; }

AffineTransform AffineTransform::translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }

AffineTransform AffineTransform::scaling(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    float r = degreesToRadians(degrees);
    float cs = std::cos(r), sn = std::sin(r);
    // At 90 degrees (1, 0) goes to about (0, -1), clockwise with y up.
    return {cs, -sn, sn, cs, 0.f, 0.f};
}

// Order matters: translation(10, 0).concat(scaling(2, 2)) takes x = 1 to 12, the reverse order to
// 22.
AffineTransform AffineTransform::concat(const AffineTransform& first) const {
    return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A transform that flattens an axis, such as scaling(0, 1), has no inverse; identity comes
    // back instead of a division by zero.
    if (det == 0.f) return identity();
    float inv = 1.f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Vec2 AffineTransform::apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Rect AffineTransform::apply(const Rect& r) const {
    // Rotation can make any corner the extreme one: a 10 by 10 square turned 45 degrees gets
    // bounds about 14.14 wide.
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
