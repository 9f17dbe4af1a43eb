/*
 * Covers the geometric shapes: ray against box, ray against plane, box growth and overlap, and 2D
 * rectangles. Ray normalises its direction, so every hit distance here is in world units whatever
 * length the direction was given. Edge rules differ by type: faces of Bounds count as inside and
 * touching boxes intersect, while Rect leaves out its max edges and touching rects do not overlap.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "support/MathExpect.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

namespace ws {
namespace {

using test::Near;

TEST(Ray, NormalisesItsDirection) {
    // The direction has length 5 but is stored as a unit vector, so GetPoint(2) moves two units: z
    // goes from 3 to 5.
    const Ray ray({1, 2, 3}, {0, 0, 5});
    EXPECT_EQ(ray.direction, Vec3::forward());
    EXPECT_EQ(ray.GetPoint(2), (Vec3{1, 2, 5}));
}

TEST(Bounds, RayHitsAndMisses) {
    const Bounds box({0, 0, 0}, {2, 4, 6});  // x in [-1, 1], y in [-2, 2], z in [-3, 3]
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    };
    // The diagonal ray needs 2 units in x and 2 in z to reach the edge at (-1, 0, -3), so its
    // distance is 2√2. Rays parallel to a slab have a zero direction component; a slab test that
    // divides by it gets infinities, and for the grazing ray 0 times infinity, which is NaN, yet
    // that one must hit.
    const Case cases[] = {
        {"head on", Ray({0, 0, -10}, Vec3::forward()), true, 7},
        {"from above", Ray({0.5f, 10, 1}, Vec3::down()), true, 8},
        {"diagonal", Ray({-3, 0, -5}, {1, 0, 1}), true, 2.8284271f},
        {"from inside", Ray({0, 0, 0}, Vec3::right()), true, 0},
        {"beside", Ray({2, 0, -10}, Vec3::forward()), false, 0},
        {"facing away", Ray({0, 0, -10}, Vec3::back()), false, 0},
        {"already past", Ray({0, 0, 4}, Vec3::forward()), false, 0},
        {"parallel inside a slab", Ray({0.9f, 1.9f, -10}, Vec3::forward()), true, 7},
        {"parallel outside a slab", Ray({0, 2.1f, -10}, Vec3::forward()), false, 0},
        {"grazing an edge", Ray({1, 2, -10}, Vec3::forward()), true, 7},
        {"skew miss", Ray({-3, 0, -5}, {1, 0, -1}), false, 0},
    };
    for (const Case& c : cases) {
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit) << c.name;
        // What the distance holds after a miss is left open here, unlike in the plane test below.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << c.name;
        }
    }
}

TEST(Bounds, GrowsToEncapsulate) {
    Bounds box({1, 1, 1}, {2, 2, 2});
    box.Encapsulate(Vec3{4, 0, 1});
    EXPECT_EQ(box.min(), (Vec3{0, 0, 0}));
    EXPECT_EQ(box.max(), (Vec3{4, 2, 2}));
    // The added box spans z from -6 to -4, so the union spans -6 to 2 and its centre moves to z =
    // -2.
    box.Encapsulate(Bounds({0, 0, -5}, {2, 2, 2}));
    EXPECT_EQ(box.min(), (Vec3{-1, -1, -6}));
    EXPECT_EQ(box.center, (Vec3{1.5f, 0.5f, -2}));
    // Expand adds to the full size, so each extent grows by half the amount: x goes from 5 to 7 in
    // size and from 2.5 to 3.5 in extent.
    box.Expand(2);
    EXPECT_EQ(box.extents(), (Vec3{3.5f, 2.5f, 5}));
    box.SetMinMax({0, 0, 0}, {1, 2, 3});
    EXPECT_EQ(box.size, (Vec3{1, 2, 3}));
}

TEST(Bounds, ContainmentOverlapAndDistance) {
    const Bounds box({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Contains({1, 1, 1}));  // faces count as inside
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(box.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(box.Intersects(Bounds({0, 3, 0}, {2, 2, 2})));
    EXPECT_EQ(box.ClosestPoint({5, 0.5f, -3}), (Vec3{1, 0.5f, -1}));
    EXPECT_EQ(box.ClosestPoint({0.2f, 0.3f, 0}), (Vec3{0.2f, 0.3f, 0}));
    // The closest point is (1, 1, 0), leaving 3 in x and 4 in y, and 9 + 16 = 25.
    EXPECT_FLOAT_EQ(box.SqrDistance({4, 5, 0}), 25);
    EXPECT_EQ(box.SqrDistance({0, 0, 0}), 0);
}

TEST(Plane, ThreePointsWindClockwiseSeenFromTheNormal) {
    // Seen from -z (the default view along +z), origin -> up -> right turns clockwise.
    const Plane plane(Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0});
    EXPECT_TRUE(Near(plane.normal, Vec3::back()));
    const Plane shifted(Vec3{0, 0, 2}, Vec3{1, 0, 2}, Vec3{0, 1, 2});
    EXPECT_TRUE(Near(shifted.normal, Vec3::forward()));
    // Points on the plane satisfy normal · p + distance = 0, so a plane at z = 2 facing +z has
    // distance -2.
    EXPECT_NEAR(shifted.distance, -2, 1e-6f);
}

TEST(Plane, DistanceSideAndClosestPoint) {
    Plane floor(Vec3{0, 3, 0}, Vec3{0, 1, 0});  // y = 1, facing up; the normal is normalised
    EXPECT_EQ(floor.normal, Vec3::up());
    EXPECT_FLOAT_EQ(floor.distance, -1);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, 4, 5}), 3);
    EXPECT_TRUE(floor.GetSide({0, 2, 0}));
    EXPECT_FALSE(floor.GetSide({0, 0, 0}));
    EXPECT_EQ(floor.ClosestPointOnPlane({7, -3, 2}), (Vec3{7, 1, 2}));
    // Flipping reverses the sign of distances to points but leaves the plane where it is, so
    // closest points do not change.
    floor.Flip();
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, 4, 5}), -3);
    EXPECT_EQ(floor.ClosestPointOnPlane({7, -3, 2}), (Vec3{7, 1, 2}));
}

TEST(Plane, RaycastAheadBehindAndParallel) {
    const Plane floor(Vec3::up(), Vec3{0, 1, 0});
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    // Enter is written on a miss too: -4 for a plane behind the ray and 0 for a parallel one. That
    // is why the loop checks it for every row.
    const Case cases[] = {
        {"down onto it", Ray({0, 5, 0}, Vec3::down()), true, 4},
        {"up from below", Ray({0, -1, 0}, Vec3::up()), true, 2},
        {"slanted", Ray({0, 3, 0}, {1, -1, 0}), true, 2.8284271f},
        {"away from it", Ray({0, 5, 0}, Vec3::up()), false, -4},
        {"parallel", Ray({0, 5, 0}, Vec3::right()), false, 0},
    };
    for (const Case& c : cases) {
        float enter = 99;
        // The return value must decide whether there was a hit, since enter alone cannot tell
        // parallel from touching.
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.name;
    }
}

TEST(Rect, EdgesContainmentAndOverlap) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMax(), 5);
    EXPECT_EQ(r.yMax(), 8);
    EXPECT_EQ(r.center(), (Vec2{3, 5}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    // Min edges in, max edges out, so side-by-side rects never both claim a point.
    EXPECT_TRUE(r.Contains({1, 2}));
    EXPECT_FALSE(r.Contains({5, 3}));
    EXPECT_FALSE(r.Contains({2, 8}));
    EXPECT_TRUE(r.Overlaps(Rect(4, 7, 3, 3)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 3, 3)));  // only touching
    r.xMin(0);
    EXPECT_EQ(r.xMax(), 5);  // the opposite edge stays put
    EXPECT_EQ(r.width, 5);
    // Setting the centre moves the rect and keeps its size, so the corner lands at minus half of 5
    // by 6.
    r.center({0, 0});
    EXPECT_EQ(r.size(), (Vec2{5, 6}));
    EXPECT_EQ(r.position(), (Vec2{-2.5f, -3}));
}

}  // namespace
}  // namespace ws
