// The blade's rules on their own, without a scene: which point a sample acts on, when a stage is
// done, and grinding through.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/BladeShape.h"

namespace ws {
namespace {

constexpr int P = 11;           // grindable points 2 … 8
constexpr float kStep = 0.0625f;  // a power of two, so half-way heights are exact
// Target x and z of rows 0 … 5: left edge, left bevel, flat, flat, right bevel, right edge.
constexpr float kTargetX[6] = {-0.10f, -0.07f, -0.05f, 0.05f, 0.08f, 0.12f};
constexpr float kTargetZ[6] = {0.0f, 0.002f, 0.005f, 0.005f, 0.002f, 0.0f};
constexpr float sx = 0.2f;

float Y(int i) { return static_cast<float>(std::clamp(i, 2, P - 3) - 2) * kStep; }

// A prepared brick of the table's target, at its first stage: the right edge down to 0.12.
BladeShape Brick() {
    BladeShape shape;
    shape.size = Vec3{sx, 0.5f, 0.01f};
    shape.step = kStep;
    shape.pointsCount = P;
    shape.grinderIsRight = {true, false};
    for (const bool right : shape.grinderIsRight)
        for (int i = 0; i < P; ++i) shape.stagePoints.push_back(Vec3{right ? kTargetX[5] : kTargetX[0], 0, 0});
    shape.delta = 3.0f;
    std::vector<Vec3> target, strip;
    for (int r = 0; r < 6; ++r)
        for (int i = 0; i < P; ++i) target.push_back(Vec3{kTargetX[r], Y(i), kTargetZ[r]});
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < P; ++i) strip.push_back(Vec3{0.0f, Y(i), 0.0f});
    shape.Prepare(target, {}, strip);
    shape.GrindStage(0);
    return shape;
}

float R(const BladeShape& shape, int i) { return shape.vertices()[static_cast<size_t>(5 * P + i)].x; }

TEST(BladeShapeRules, APointIsTheHeightInStepsRoundedHalfToEvenPlusTwo) {
    const BladeShape shape = Brick();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float steps;
        int point;
    } cases[] = {
        {0.0f, 2},   {0.49f, 2}, {0.5f, 2},  {0.51f, 3}, {1.5f, 4},  {2.5f, 4},  {3.5f, 6},
        {-0.5f, 2},  {-1.5f, 0}, {-2.5f, 0}, {-3.5f, -1}, {8.5f, 10}, {9.5f, -1}, {nan, -1},
        {inf, -1},   {-inf, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(shape.PointAt(c.steps * kStep), c.point) << c.steps << " steps";

    BladeShape flat = shape;
    flat.step = 0.0f;
    EXPECT_EQ(flat.PointAt(0.1f), -1) << "a step of 0 reaches no point";
}

TEST(BladeShapeRules, ASampleHalfWayBetweenTwoPointsGrindsTheEvenOne) {
    const struct {
        float steps;
        int ground;
    } cases[] = {{0.5f, 2}, {1.5f, 4}, {2.5f, 4}, {3.5f, 6}, {4.5f, 6}};
    for (const auto& c : cases) {
        BladeShape shape = Brick();
        const PointGrind cut = shape.Grind(Vec3{0.15f, c.steps * kStep, 0.0f}, true, false);
        EXPECT_EQ(cut.point, c.ground) << c.steps;
        EXPECT_NEAR(cut.removed, sx - 0.15f, 1e-6f) << c.steps;
        for (int i = 2; i <= P - 3; ++i)
            EXPECT_FLOAT_EQ(R(shape, i), i == c.ground ? 0.15f : sx) << c.steps << " steps, point " << i;
    }
}

TEST(BladeShapeRules, AStageIsDoneWhenLittleIsLeftOrItsBarReadsFull) {
    // The brick's strip is 0.08 wide everywhere, so only what is left decides.
    const struct {
        float stageMax, stageDelta;
        bool done;
    } cases[] = {
        {0.5f, 0.02f, true},     // no more than 0.02 left
        {0.5f, 0.0199f, true},
        {0.5f, 0.0201f, false},  // just above: the bar reads 0.96
        {0.5f, 0.05f, false},
        {0.5f, 0.19f, false},
        {3.0f, 0.06f, true},     // a long stage: 98 % reads full
        {3.0f, 0.0601f, false},
    };
    for (const auto& c : cases) {
        BladeShape shape = Brick();
        shape.stageMax = c.stageMax;
        shape.stageDelta = c.stageDelta;
        EXPECT_FALSE(shape.stripsNarrow());
        EXPECT_EQ(shape.IsStageDone(), c.done) << c.stageDelta << " of " << c.stageMax << " left";
    }
}

TEST(BladeShapeRules, GrindingThroughTheMiddleBreaksAndACopyGrindsOnItsOwn) {
    BladeShape shape = Brick();
    const BladeShape before = shape;
    const PointGrind cut = shape.Grind(Vec3{-1.0f, Y(5), 0.0f}, true, false);
    EXPECT_TRUE(cut.broke);
    EXPECT_EQ(cut.point, 5);
    EXPECT_FLOAT_EQ(cut.removed, 2 * sx);
    EXPECT_EQ(shape.delta, static_cast<float>(P));
    EXPECT_EQ(shape.quality(), 0.0f);

    // The copy taken before is untouched, and both still measure against the one target.
    EXPECT_FLOAT_EQ(R(before, 5), sx);
    EXPECT_EQ(before.delta, 3.0f);
    EXPECT_EQ(before.target(), shape.target());
    EXPECT_EQ(&before.target(), &shape.target()) << "the target is shared, not copied";
}

}  // namespace
}  // namespace ws
