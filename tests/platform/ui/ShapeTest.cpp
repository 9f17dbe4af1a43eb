/*
 * Checks the signed distance field of Shape, negative inside and positive outside. The first test
 * compares single points with distances worked out by hand. The second sweeps a grid over combined
 * shapes and compares them with the same field rebuilt from simple parts. It covers the exact
 * query, the query with a threshold, and the bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ui/Shape.h"

namespace ws {
namespace {

TEST(Shape, GivesSignedDistances) {
    // An L with its notch at the upper right. The reversed copy holds the same corners in the
    // opposite winding, which must not flip the sign.
    const std::vector<Vec2> ell{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    const std::vector<Vec2> reversed(ell.rbegin(), ell.rend());
    const Shape circle = Shape::Circle({0, 0}, 10);
    struct Case {
        const char* what;
        Shape shape;
        Vec2 point;
        float expected;
    };
    // Ring, Arc and Outline take a full width, laid half on either side of the line: a ring of
    // radius 10 and width 4 covers 8 to 12, so its centre is 8 away. Box takes full sizes, so (13,
    // 9) is 3 and 4 past the corner (10, 5), which makes 5. Union is the smaller distance,
    // intersect the larger, and subtract the larger of the first and the negated second: max(-10,
    // 5) = 5.
    const Case cases[] = {
        {"circle outside", circle, {20, 0}, 10},
        {"circle centre", circle, {0, 0}, -10},
        {"ring band", Shape::Ring({0, 0}, 10, 4), {10, 0}, -2},
        {"ring hole", Shape::Ring({0, 0}, 10, 4), {0, 0}, 8},
        {"box side", Shape::Box({0, 0}, {20, 10}), {15, 0}, 5},
        {"box inside", Shape::Box({0, 0}, {20, 10}), {0, 0}, -5},
        {"box corner", Shape::Box({0, 0}, {20, 10}), {13, 9}, 5},
        {"rounded corner", Shape::Box({0, 0}, {20, 10}, 5), {10, 5}, 7.0710678f - 5},
        {"capsule side", Shape::Capsule({0, 0}, {10, 0}, 2), {5, 3}, 1},
        {"capsule end", Shape::Capsule({0, 0}, {10, 0}, 2), {13, 0}, 1},
        {"concave notch", Shape::Polygon(ell), {15, 15}, 5},
        {"concave inside", Shape::Polygon(ell), {5, 5}, -5},
        {"other winding", Shape::Polygon(reversed), {5, 5}, -5},
        {"star tip", Shape::Star({0, 0}, 5, 10, 4), {0, 10}, 0},
        {"star centre", Shape::Star({0, 0}, 5, 10, 4), {0, 0}, -4},  // the notches are nearest
        {"pie inside", Shape::Pie({0, 0}, 10, 0, 90), {3, 3}, -3},
        {"pie outside the slice", Shape::Pie({0, 0}, 10, 0, 90), {-4, 3}, 4},
        {"reflex pie", Shape::Pie({0, 0}, 10, 0, 270), {-4, 3}, -5},
        {"reflex pie gap", Shape::Pie({0, 0}, 10, 0, 270), {3, -4}, 3},
        {"arc", Shape::Arc({0, 0}, 10, 2, 0, 180), {0, 10}, -1},
        {"arc gap", Shape::Arc({0, 0}, 10, 2, 0, 180), {0, -10}, 10},  // a bound: the true distance is 13.45
        {"union", Shape::Union(circle, Shape::Circle({30, 0}, 10)), {25, 0}, -5},
        {"subtract", Shape::Subtract(circle, Shape::Circle({0, 0}, 5)), {0, 0}, 5},
        {"intersect", Shape::Intersect(circle, Shape::Circle({15, 0}, 10)), {0, 0}, 5},
        {"offset", circle.Offset(3), {20, 0}, 7},
        {"outline", circle.Outline(2), {0, 0}, 9},
        {"translated", circle.Translated({5, 0}), {20, 0}, 5},
        {"rotated", Shape::Capsule({0, 0}, {10, 0}, 1).Rotated(90, {0, 0}), {0, 10}, -1},
        {"scaled", circle.Scaled(2, {0, 0}), {30, 0}, 10},
        {"mirrored", Shape::Circle({5, 0}, 1).MirroredX(0), {-5, 0}, -1},
        {"empty", Shape(), {0, 0}, 1e9f},
        {"degenerate polygon", Shape::Polygon({{0, 0}, {1, 1}}), {0, 0}, 1e9f},
    };
    // Floats near 1e9 are 64 apart, so for the shapes with no area this tolerance demands exactly
    // 1e9.
    for (const Case& c : cases) EXPECT_NEAR(c.shape.Distance(c.point), c.expected, 1e-3f) << c.what;
}

// Each shape's distance is checked against the same field worked out from its parts, over a grid
// around it: exact queries must match, and a query with a threshold must never call a near point
// far (which is what a bound drawn too tight would do). Parts are primitives, read with no threshold.
TEST(Shape, BoundsNeverHideANearEdge) {
    const std::vector<Vec2> ell{{-10, -10}, {10, -10}, {10, 0}, {0, 0}, {0, 10}, {-10, 10}};
    const Shape l = Shape::Polygon(ell);
    const Shape star = Shape::Star({0, 0}, 5, 20, 8);
    const Shape disc = Shape::Circle({0, 0}, 15);
    // Its centre is 10 from the disc's and its radius 9, so it reaches 19, past the disc's 15, and
    // cuts through the rim instead of making a hole.
    const Shape bite = Shape::Circle({8, 6}, 9);
    // Two long bars crossing at a shallow angle: a point can lie on one and near the other while
    // far from where they overlap, so the overlap of their boxes does not bound the intersection.
    const Shape flat = Shape::Box({0, 0}, {70, 4});
    const Shape tilted = Shape::Box({0, 0}, {70, 4}).Rotated(12, {0, 0});
    // Spans y 13 to 23, so it straddles the disc's edge at 15 once joined to it.
    const Shape tooth = Shape::Box({0, 18}, {8, 10}, 2);
    // A rotated shape is read by turning the point the other way and asking the unrotated shape,
    // since turning keeps distances. For 90 degrees about the origin, (0, 10) goes back to (10,
    // 0).
    const auto turn = [](Vec2 p, float degrees, Vec2 pivot) {
        const float c = std::cos(degrees * Mathf::kDeg2Rad), s = std::sin(degrees * Mathf::kDeg2Rad);
        const Vec2 d = p - pivot;
        return pivot + Vec2(d.x * c + d.y * s, d.y * c - d.x * s);  // turned back by `degrees`
    };
    struct Case {
        const char* what;
        Shape shape;
        std::function<float(Vec2)> expected;
    };
    // Growing a shape by 5 subtracts 5 from its distances and shrinking it by 4 adds 4. An outline
    // of width 3 is the absolute distance less 1.5. The lambdas hold references to the shapes
    // above, which must outlive this array.
    const Case cases[] = {
        {"subtract", Shape::Subtract(disc, bite), [&](Vec2 p) { return std::max(disc.Distance(p), -bite.Distance(p)); }},
        {"rotated concave polygon", l.Rotated(35, {4, -3}), [&](Vec2 p) { return l.Distance(turn(p, 35, {4, -3})); }},
        {"star shrunk", star.Offset(-4), [&](Vec2 p) { return star.Distance(p) + 4; }},
        {"star grown", star.Offset(5), [&](Vec2 p) { return star.Distance(p) - 5; }},
        {"shallow crossing", Shape::Intersect(flat, tilted),
         [&](Vec2 p) { return std::max(flat.Distance(p), Shape::Box({0, 0}, {70, 4}).Distance(turn(p, 12, {0, 0}))); }},
        {"teeth", Shape::Union(Shape::Union(disc, tooth.Rotated(30, {0, 0})), tooth.Rotated(-100, {0, 0})),
         [&](Vec2 p) { return std::min({disc.Distance(p), tooth.Distance(turn(p, 30, {0, 0})), tooth.Distance(turn(p, -100, {0, 0}))}); }},
        {"outline of a hole", Shape::Subtract(disc, bite).Outline(3),
         [&](Vec2 p) { return std::fabs(std::max(disc.Distance(p), -bite.Distance(p))) - 1.5f; }},
        {"scaled mirror", Shape::Capsule({2, 2}, {12, 6}, 3).MirroredX(-1).Scaled(1.5f, {5, 5}),
         [&](Vec2 p) {
             // The steps are undone in reverse order: first the scaling about (5, 5), then the
             // mirroring.
             const Vec2 q = Vec2(5, 5) + (p - Vec2(5, 5)) / 1.5f;
             // Mirroring about x = -1 sends x to -2 - x. The result is multiplied by 1.5 because
             // scaling a shape scales its distances too.
             return Shape::Capsule({2, 2}, {12, 6}, 3).Distance({-2 - q.x, q.y}) * 1.5f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect box = c.shape.bounds();
        int failures = 0;
        // The 1.3 step gives 70 positions along each axis. Both loops stop once three failures are
        // counted, so one broken shape does not flood the log.
        for (float y = -45; y <= 45 && failures < 3; y += 1.3f)
            for (float x = -45; x <= 45 && failures < 3; x += 1.3f) {
                const Vec2 p{x, y};
                const float truth = c.expected(p);
                const auto fail = [&](const char* how, float got) {
                    ++failures;
                    ADD_FAILURE() << how << " at (" << x << ", " << y << "): expected " << truth << ", got " << got;
                };
                if (std::fabs(c.shape.Distance(p) - truth) > 1e-3f) fail("exact", c.shape.Distance(p));
                // A point inside the shape or on its edge must also lie within its bounds.
                if (truth <= 0 && !(p.x >= box.xMin() && p.x <= box.xMax() && p.y >= box.yMin() && p.y <= box.yMax()))
                    fail("outside the bounds", truth);
                // The negative threshold covers points inside the shape, where only depths beyond
                // 2 need an exact answer.
                for (float far : {-2.0f, 0.5f, 3.0f, 8.0f}) {
                    const float bounded = c.shape.Distance(p, far);
                    // At or beyond the threshold, the answer need only be no smaller than the
                    // threshold; nearer than that, it must be exact. With a true distance of 5, a
                    // threshold of 3 accepts 3 or more, while a threshold of 8 demands 5. The 1e-3
                    // margin keeps rounding at the threshold from deciding which rule applies.
                    if (truth >= far + 1e-3f ? bounded < far - 1e-4f : std::fabs(bounded - truth) > 1e-3f)
                        fail(far < 0 ? "beyond -2" : far < 1 ? "beyond 0.5" : far < 4 ? "beyond 3" : "beyond 8", bounded);
                }
            }
    }
    EXPECT_EQ(Shape().bounds(), Rect());
    // The width of -4 is still negative after growing by 1 on both sides, and the bounds are then
    // expected to be infinite instead of empty.
    EXPECT_TRUE(std::isinf(Shape::Box({0, 0}, {-4, 4}).Offset(1).bounds().width)) << "nothing bounds a box turned inside out";
}

}  // namespace
}  // namespace ws
