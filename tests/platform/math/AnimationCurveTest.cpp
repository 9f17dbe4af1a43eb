#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/AnimationCurve.h"

namespace ws {
namespace {

using Key = AnimationCurve::Keyframe;

TEST(AnimationCurve, HermiteBetweenKeysFlatOutside) {
    // Flat tangents make the segment a smoothstep: 3s² − 2s³.
    const AnimationCurve curve({Key{2.0f, 1.0f, 0, 0}, Key{0.0f, 0.0f, 0, 0}});  // given out of order
    const struct {
        float time, value;
    } cases[] = {{-5.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.15625f}, {1.0f, 0.5f},
                 {1.5f, 0.84375f}, {2.0f, 1.0f}, {9.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << "at " << c.time;
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // A slope of 1 at both ends of a unit segment is the straight line itself.
    const AnimationCurve line({Key{0, 0, 1, 1}, Key{1, 1, 1, 1}});
    EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-6f);
    // Leaving upwards from a flat pair bulges above it.
    const AnimationCurve bulge({Key{0, 1, 0, 2}, Key{1, 1, -2, 0}});
    EXPECT_NEAR(bulge.Evaluate(0.5f), 1.5f, 1e-6f);
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
    EXPECT_NEAR(linear.Evaluate(0.25f), 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.7f).Evaluate(0.4f), 0.7f);
}

TEST(AnimationCurve, StepsKeysAndDegenerateInput) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve stepped({Key{0, 0.5f, 0, inf}, Key{0.5f, 1.0f, inf, 0}});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.49f), 0.5f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.5f), 1.0f);

    AnimationCurve curve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.0f);
    curve.AddKey(Key{1, 3, 0, 0});
    curve.AddKey(Key{0, 1, 0, 0});
    curve.AddKey(Key{0.5f, 2, 0, 0});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(std::nanf("")), 1.0f);

    // Two keys at one time: a jump, never a division by zero.
    const AnimationCurve jump({Key{0, 0, 0, 0}, Key{0.5f, 0, 0, 0}, Key{0.5f, 1, 0, 0}, Key{1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(jump.Evaluate(0.75f), 1.0f);
    EXPECT_FLOAT_EQ(jump.Evaluate(0.25f), 0.0f);
}

TEST(AnimationCurve, SmoothGoesThroughItsPointsWithCatmullRomSlopes) {
    const AnimationCurve curve = AnimationCurve::Smooth({{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, 0.0f);  // (0 − 0) / (1 − 0)
    EXPECT_FLOAT_EQ(curve.keys()[0].outTangent, 0.0f);
    const AnimationCurve ramp = AnimationCurve::Smooth({{0, 0}, {1, 1}, {2, 4}});
    EXPECT_FLOAT_EQ(ramp.keys()[1].outTangent, 2.0f);
    EXPECT_GT(ramp.Evaluate(1.5f), 2.0f);
}

}  // namespace
}  // namespace ws
