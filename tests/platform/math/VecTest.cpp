/*
 * Tests the 2D and 3D vectors, mostly through Vec3 with Vec2 checked where it has a counterpart.
 * The axes are x right, y up and z forward, and angles are in degrees. Zero-length input is a
 * recurring case: normalising, projecting and measuring angles must give zero rather than NaN.
 * Quat serves as a second source for angle signs, so a change of convention in either type shows
 * up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/MathExpect.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace ws {
namespace {

using test::Near;

TEST(Vec3, CrossIsLeftHanded) {
    EXPECT_EQ(Vec3::Cross(Vec3::right(), Vec3::up()), Vec3::forward());
    EXPECT_EQ(Vec3::Cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_EQ(Vec3::Cross(Vec3::forward(), Vec3::right()), Vec3::up());
}

TEST(Vec3, NormalizedLeavesZeroAndTinyVectorsAtZero) {
    EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
    // A length of 1e-6 falls under the cutoff and gives zero; a plain division would have returned
    // a full unit vector.
    EXPECT_EQ((Vec3{1e-6f, 0, 0}).normalized(), Vec3::zero());
    EXPECT_TRUE(Near(Vec3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f}, 1e-6f));
    EXPECT_EQ(Vec2::zero().normalized(), Vec2::zero());
    Vec2 v{0, -5};
    v.Normalize();
    EXPECT_EQ(v, Vec2::down());
}

TEST(Vec3, AnglesAreDegreesAndSignedByTheAxis) {
    EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::forward(), Vec3::right()), 90);
    EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::forward(), Vec3::back()), 180);
    EXPECT_EQ(Vec3::Angle(Vec3::zero(), Vec3::right()), 0);
    EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90);
    EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::forward(), Vec3::left(), Vec3::up()), -90);
    // The sign agrees with AngleAxis about the same axis.
    const Vec3 turned = Quat::AngleAxis(37, Vec3::up()) * Vec3::forward();
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward(), turned, Vec3::up()), 37, 1e-4f);
    // Small angles keep their digits (acos of a dot near 1 would read 0 or 0.0198 here).
    const Vec3 nudged = Quat::AngleAxis(0.01f, Vec3::up()) * Vec3::forward();
    EXPECT_NEAR(Vec3::Angle(Vec3::forward(), nudged), 0.01f, 1e-5f);

    EXPECT_FLOAT_EQ(Vec2::SignedAngle(Vec2::right(), Vec2::up()), 90);
    EXPECT_FLOAT_EQ(Vec2::SignedAngle(Vec2::up(), Vec2::right()), -90);
    EXPECT_FLOAT_EQ(Vec2::Angle(Vec2::right(), Vec2::left()), 180);
}

TEST(Vec3, SlerpTurnsDirectionAndBlendsLength) {
    // The length is blended separately from the direction, so halfway between 2 and 4 it is 3. A
    // straight lerp would give (1, 0, 2), with a length of about 2.24.
    const Vec3 half = Vec3::Slerp(Vec3::right() * 2, Vec3::forward() * 4, 0.5f);
    EXPECT_NEAR(half.magnitude(), 3, 1e-5f);
    EXPECT_TRUE(Near(half.normalized(), Vec3{1, 0, 1}.normalized()));
    EXPECT_TRUE(Near(Vec3::Slerp(Vec3::right(), Vec3::forward(), 2), Vec3::forward()));  // t clamped

    // Opposite directions still turn through some perpendicular, never through zero.
    const Vec3 across = Vec3::Slerp(Vec3::right(), Vec3::left(), 0.5f);
    EXPECT_NEAR(across.magnitude(), 1, 1e-5f);
    // Which perpendicular is chosen is left open; only a right angle to the start and unit length
    // are required.
    EXPECT_NEAR(Vec3::Dot(across, Vec3::right()), 0, 1e-5f);
}

TEST(Vec3, MovesAndClampsWithoutOvershoot) {
    EXPECT_EQ(Vec3::MoveTowards(Vec3::zero(), {0, 0, 10}, 3), (Vec3{0, 0, 3}));
    // Only 1 unit is left for a step of 3, so the result must be exactly the target.
    EXPECT_EQ(Vec3::MoveTowards({0, 0, 9}, {0, 0, 10}, 3), (Vec3{0, 0, 10}));
    // The length is 50, so the vector is scaled by 5 / 50. The next one has length 3, under the
    // limit, and must come back unchanged.
    EXPECT_TRUE(Near(Vec3::ClampMagnitude({30, 0, 40}, 5), {3, 0, 4}));
    EXPECT_EQ(Vec3::ClampMagnitude({1, 2, 2}, 5), (Vec3{1, 2, 2}));
    EXPECT_EQ(Vec2::MoveTowards({0, 0}, {0, 10}, 4), (Vec2{0, 4}));
    EXPECT_TRUE(Near(Vec3(Vec2::ClampMagnitude({30, 40}, 5)), {3, 4, 0}));
}

TEST(Vec3, ProjectionsAndReflection) {
    // The axis need not be unit length: the dot product 8 over the squared length 4 gives 2, and 2
    // * (0, 2, 0) is (0, 4, 0).
    EXPECT_TRUE(Near(Vec3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_EQ(Vec3::Project({3, 4, 5}, Vec3::zero()), Vec3::zero());
    EXPECT_TRUE(Near(Vec3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
    // v - 2(v · n)n with v · n = -1 adds (0, 2, 0) to the incoming vector.
    EXPECT_EQ(Vec3::Reflect({1, -1, 0}, Vec3::up()), (Vec3{1, 1, 0}));
}

TEST(Vec3, ConvertsToAndFromVec2) {
    const Vec3 v(Vec2{1, 2});
    EXPECT_EQ(v, (Vec3{1, 2, 0}));
    EXPECT_EQ((Vec3{4, 5, 6}).xy(), (Vec2{4, 5}));
    Vec3 w{1, 2, 3};
    w[2] = 7;
    EXPECT_EQ(w[2], 7);
    EXPECT_EQ(Vec3::Scale({1, 2, 3}, {2, 3, 4}), (Vec3{2, 6, 12}));
}

TEST(Vec3, SmoothDampStopsOnTheTarget) {
    Vec3 position{0, 0, 0}, velocity{0, 5, 0};  // starts drifting sideways
    const Vec3 target{10, 0, 0};
    for (int frame = 0; frame < 240; ++frame) {
        position = Vec3::SmoothDamp(position, target, velocity, 0.3f, 1.0f / 60.0f);
        // Checked on each frame, because an overshoot that settles back would be invisible in the
        // final position; ASSERT ends the test at the first one.
        ASSERT_LE(position.x, target.x);
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));

    Vec2 flat{0, 0}, flatVelocity{0, 0};
    // The cap of 2 units per second needs at least 2 seconds for the distance of 4, and 240 frames
    // give 4 seconds, enough to settle.
    for (int frame = 0; frame < 240; ++frame) flat = Vec2::SmoothDamp(flat, {0, 4}, flatVelocity, 0.2f, 1.0f / 60.0f, 2);
    EXPECT_NEAR(flat.y, 4, 1e-3f);
}

TEST(Vec3, ApproximatelyIsComponentWise) {
    EXPECT_TRUE(Vec3::Approximately({1e6f, 1, 0}, {1e6f + 0.5f, 1.0000001f, 0}));
    // A difference of 1e-7 against 0 fails on its own, even though it is tiny beside the length of
    // the whole vector.
    EXPECT_FALSE(Vec3::Approximately({1, 1, 0}, {1, 1, 1e-7f}));
    EXPECT_TRUE(Vec2::Approximately({1, 2}, {1, 2.000001f}));
}

}  // namespace
}  // namespace ws
