/*
 * Pins the conventions of the geometry types with small worked cases: rotation direction, order of
 * composition, bounds of a rotated rectangle and closed edges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Geometry.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(GeometryTest, ClockwiseRotationTurnsUpIntoRight) {
    Vec2 p = AffineTransform::rotationClockwise(90.f).apply(Vec2(0.f, 1.f));
    EXPECT_TRUE(p.fuzzyEquals(Vec2(1.f, 0.f), 1e-5f)) << p.x << "," << p.y;
}

TEST(GeometryTest, ConcatAppliesFirstThenSecond) {
    // The argument of concat acts first: (1, 1) scales to (2, 2), then moves to (12, 2). The other
    // order would give (22, 2).
    AffineTransform scaleThenMove =
        AffineTransform::translation(10.f, 0.f).concat(AffineTransform::scaling(2.f, 2.f));
    EXPECT_EQ(scaleThenMove.apply(Vec2(1.f, 1.f)), Vec2(12.f, 2.f));
    Vec2 back = scaleThenMove.inverted().apply(Vec2(12.f, 2.f));
    EXPECT_TRUE(back.fuzzyEquals(Vec2(1.f, 1.f), 1e-5f));
}

// A square of side 2 turned by 45 degrees is as wide as its diagonal, about 2.83.
TEST(GeometryTest, RotatedRectBoundsGrow) {
    Rect bounds = AffineTransform::rotationClockwise(45.f).apply(Rect(-1.f, -1.f, 2.f, 2.f));
    EXPECT_NEAR(bounds.size.width, 2.f * std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(bounds.getMidX(), 0.f, 1e-4f);
}

TEST(GeometryTest, RectEdgesCountAsInside) {
    Rect r(0.f, 0.f, 10.f, 5.f);
    EXPECT_TRUE(r.containsPoint(Vec2(10.f, 5.f)));
    EXPECT_FALSE(r.containsPoint(Vec2(10.1f, 5.f)));
    EXPECT_TRUE(r.intersectsRect(Rect(10.f, 5.f, 1.f, 1.f)));
}
