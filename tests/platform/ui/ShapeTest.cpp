#include <gtest/gtest.h>

#include "platform/ui/Shape.h"

namespace ws {
namespace {

TEST(Shape, GivesSignedDistances) {
    const std::vector<Vec2> ell{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    const std::vector<Vec2> llе(ell.rbegin(), ell.rend());
    const Shape circle = Shape::Circle({0, 0}, 10);
    struct Case {
        const char* what;
        Shape shape;
        Vec2 point;
        float expected;
    };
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
        {"other winding", Shape::Polygon(llе), {5, 5}, -5},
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
    for (const Case& c : cases) EXPECT_NEAR(c.shape.Distance(c.point), c.expected, 1e-3f) << c.what;
}

}  // namespace
}  // namespace ws
