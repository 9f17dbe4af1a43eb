/*
 * Pins down the scalar helpers by their edge cases: rounding ties, saturation, comparison
 * tolerance, angle wrap-around and the damped spring. Most tests walk a table of inputs and
 * expected results, so a new edge case is usually one more row. The spring tests either call
 * SmoothDamp once or go through Damp, which feeds value and velocity back in frame after frame and
 * keeps the extremes for the assertions. Velocity is state owned by the caller, so it has to
 * survive from one call to the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"

namespace ws {
namespace {

TEST(Mathf, RoundsHalvesToEven) {
    struct Case {
        float value;
        int expected;
    };
    // 0.49999997 is the largest float below 0.5. Adding 0.5 to it rounds up to 1.0, so a floor(x +
    // 0.5) shortcut would return 1 here, and it would also send 2.5 to 3 instead of 2.
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2},   {2.5f, 2},     {3.5f, 4},        {-0.5f, 0},
        {-1.5f, -2}, {-2.5f, -2}, {2.5001f, 3},  {0.49999997f, 0}, {-2.6f, -3},
        {8388609.0f, 8388609},  // above 2^23 every float is whole
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
}

TEST(Mathf, IntegerConversionsSaturateInsteadOfOverflowing) {
    // Casting an out-of-range float or a NaN to int is undefined behaviour in C++, so the range
    // has to be handled before the cast.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::kInfinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, ApproximatelyIsRelativeWithADenormalFloor) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool expected;
    };
    // The rows bracket both parts of the tolerance: a relative one of about a millionth of the
    // larger value, and a floor between 7 and 9 denormal steps next to zero. Equal infinities need
    // care because their difference is NaN, which fails every less-than test.
    const Case cases[] = {
        {1e6f, 1e6f + 0.5f, true},      // tolerance scales up to 1 at a million
        {1e6f, 1e6f + 2.0f, false},
        {1.0f, 1.0000001f, true},
        {1.0f, 1.00001f, false},
        {1e-30f, 1.0000001e-30f, true},  // tolerance scales down too
        {1e-30f, 1.1e-30f, false},
        {0.0f, 7 * tiny, true},
        {0.0f, 9 * tiny, false},
        {0.0f, 1e-7f, false},  // no absolute epsilon hides small values
        {-0.0f, 0.0f, true},
        {Mathf::kInfinity, Mathf::kInfinity, true},
        {Mathf::kInfinity, -Mathf::kInfinity, false},
    };
    for (const Case& c : cases) {
        // Both argument orders are tried because the tolerance must not depend on which value
        // comes first.
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(Mathf, DeltaAngleTakesTheShortestTurnAcross180) {
    struct Case {
        float current, target, expected;
    };
    // Results lie in (-180, 180]: an exact half turn reads +180 even for a target of -180, and
    // 180.5 becomes 180.5 - 360 = -179.5.
    const Case cases[] = {
        {0, 90, 90},    {170, -170, 20}, {-170, 170, -20}, {350, 10, 20},   {10, 350, -20},
        {0, 370, 10},   {720, 0, 0},     {0, 180, 180},    {0, -180, 180},  {0, 540, 180},
        {-45, 45, 90},  {0, 179.5f, 179.5f}, {0, 180.5f, -179.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
}

TEST(Mathf, AngleHelpersWrapTheShortWay) {
    // The result is current plus the short delta and is not wrapped again: 350 + 20 * 0.5 gives
    // 360, not 0. Likewise 10 to 350 ends at 10 - 20 = -10.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 2.0f), -10);  // t clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // A step of 30 covers the remaining 20 degrees, so the target comes back as it was passed in,
    // 10 rather than 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(Mathf, InterpolationAndWrapping) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // 3 * 0.25² - 2 * 0.25³ = 0.1875 - 0.03125 = 0.15625, scaled by the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

// Runs the spring at 60 fps and records the worst things it did.
struct DampRun {
    float value;
    float velocity;
    float maxValue = -Mathf::kInfinity;
    float maxSpeed = 0;
    bool monotonic = true;
};

// The frame count is truncated to whole frames, so 0.3 seconds runs 18 steps and 3 seconds runs
// 180.
DampRun Damp(float from, float to, float velocity, float smoothTime, float seconds, float maxSpeed = Mathf::kInfinity) {
    DampRun run{from, velocity};
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        const float before = run.value;
        run.value = Mathf::SmoothDamp(run.value, to, run.velocity, smoothTime, dt, maxSpeed);
        run.maxValue = std::fmax(run.maxValue, run.value);
        // Speed is taken from the distance really moved, not from the returned velocity, so a cap
        // applied to the velocity alone would not pass.
        run.maxSpeed = std::fmax(run.maxSpeed, std::fabs(run.value - before) / dt);
        // The product is negative only when a step moves away from the target; a frame that does
        // not move still counts as monotonic.
        if ((to - before) * (run.value - before) < 0.0f) run.monotonic = false;
    }
    return run;
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    const DampRun run = Damp(0, 10, 0, 0.3f, 3);
    EXPECT_NEAR(run.value, 10, 1e-3f);
    EXPECT_LE(run.maxValue, 10.0f);
    EXPECT_TRUE(run.monotonic);
    EXPECT_NEAR(run.velocity, 0, 1e-2f);

    // About smoothTime in, a critically damped spring has covered most of the way.
    const DampRun early = Damp(0, 10, 0, 0.3f, 0.3f);
    EXPECT_GT(early.value, 5.0f);
    EXPECT_LT(early.value, 7.0f);
    EXPECT_GT(early.velocity, 0.0f);
}

TEST(Mathf, SmoothDampCarriesVelocityInAndOut) {
    float still = 0, moving = 0;
    float stillVelocity = 0, movingVelocity = 20;
    still = Mathf::SmoothDamp(still, 10, stillVelocity, 0.3f, 1.0f / 60.0f);
    moving = Mathf::SmoothDamp(moving, 10, movingVelocity, 0.3f, 1.0f / 60.0f);
    EXPECT_GT(moving, still);
    EXPECT_GT(stillVelocity, 0.0f);
    EXPECT_GT(movingVelocity, stillVelocity);

    // A fast approach is stopped on the target, not carried past it, and its velocity cleared.
    float velocity = 100;
    // At 100 units per second one frame covers about 1.67 units while the target is 0.1 away. The
    // mirrored call below proves that the overshoot check works in the negative direction too.
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10, velocity, 0.3f, 1.0f / 60.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = -100;
    EXPECT_EQ(Mathf::SmoothDamp(-9.9f, -10, velocity, 0.3f, 1.0f / 60.0f), -10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampHonoursMaxSpeedAndZeroTime) {
    // Two seconds at 5 units per second allow at most 10 units, so passing 9 shows the spring
    // running near its cap for almost the whole time.
    const DampRun run = Damp(0, 100, 0, 0.5f, 2, 5.0f);
    EXPECT_LE(run.maxSpeed, 5.0f * 1.001f);
    EXPECT_GT(run.value, 9.0f);

    // With no time elapsed, value and velocity must both come back untouched; a velocity computed
    // as distance over time would be 0 / 0.
    float velocity = 3;
    EXPECT_EQ(Mathf::SmoothDamp(1, 10, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    velocity = 0;
    // A smoothTime of zero must not reach a division; the result only has to be finite and not
    // past the target.
    const float instant = Mathf::SmoothDamp(0, 10, velocity, 0.0f, 1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(instant) && std::isfinite(velocity));
    EXPECT_LE(instant, 10.0f);
}

}  // namespace
}  // namespace ws
