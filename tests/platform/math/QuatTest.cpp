/*
 * Fixes the rotation conventions and the behaviour at degenerate inputs. Turn direction, Euler
 * order and composition are checked by rotating known vectors, and the builders LookRotation and
 * FromToRotation by what they do to forward, up or the source vector. A quaternion and its
 * negation are the same rotation, so most comparisons go through SameRotation or a rotated vector;
 * == appears where an exact result such as the identity is promised. Angles are in degrees
 * throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/MathExpect.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

namespace ws {
namespace {

using test::Near;
using test::SameRotation;

// One row of a table: applying rotation to input must give expected.
struct Turn {
    Quat rotation;
    Vec3 input, expected;
};

TEST(Quat, PositiveTurnsAreClockwiseFromTheAxisTip) {
    // A zero axis has no direction to turn about, so the last row expects the vector back
    // unchanged.
    const Turn cases[] = {
        {Quat::AngleAxis(90, Vec3::up()), Vec3::forward(), Vec3::right()},
        {Quat::AngleAxis(90, Vec3::right()), Vec3::forward(), Vec3::down()},
        {Quat::AngleAxis(90, Vec3::forward()), Vec3::up(), Vec3::left()},
        {Quat::AngleAxis(-90, Vec3::up()), Vec3::forward(), Vec3::left()},
        {Quat::AngleAxis(90, Vec3::up() * 7), Vec3::forward(), Vec3::right()},  // axis length ignored
        {Quat::AngleAxis(90, Vec3::zero()), Vec3::forward(), Vec3::forward()},
    };
    for (const Turn& c : cases) EXPECT_TRUE(Near(c.rotation * c.input, c.expected));
}

TEST(Quat, EulerAppliesZThenXThenY) {
    // In the second row the x turn takes up to forward, then the y turn takes forward to right. In
    // the fourth the z turn takes up to left, then the y turn takes left to forward.
    const Turn cases[] = {
        {Quat::Euler(90, 90, 0), Vec3::forward(), Vec3::down()},
        {Quat::Euler(90, 90, 0), Vec3::up(), Vec3::right()},     // x then y; y then x would give forward
        {Quat::Euler(90, 0, 90), Vec3::up(), Vec3::left()},      // z then x; x then z would give forward
        {Quat::Euler(0, 90, 90), Vec3::up(), Vec3::forward()},   // z then y
        {Quat::Euler(Vec3{0, 180, 0}), Vec3::right(), Vec3::left()},
    };
    for (const Turn& c : cases) EXPECT_TRUE(Near(c.rotation * c.input, c.expected));

    // The right operand acts first, so y * x * z applies z, then x, then y, although Euler takes
    // its arguments as x, y, z.
    const Quat composed = Quat::AngleAxis(30, Vec3::up()) * Quat::AngleAxis(-50, Vec3::right()) *
                          Quat::AngleAxis(70, Vec3::forward());
    EXPECT_TRUE(SameRotation(Quat::Euler(-50, 30, 70), composed));
}

TEST(Quat, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 input, expected;
    };
    // Past 90 degrees, x reads back as 180 - x with 180 added to y and z: (100, 10, 20) becomes
    // (80, 190, 200). At x = 90 the z turn works against y, giving 30 - 20 = 10; at x = -90 it
    // adds, giving 30 + 20 = 50.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, -90, 720}, {0, 270, 0}},
        {{45, 400, -1}, {45, 40, 359}},
        {{180, 0, 0}, {0, 180, 180}},  // x past 90 reads back the other way round
        {{100, 10, 20}, {80, 190, 200}},
        // Poles: y and z turn about the same axis, so z reads 0 and y takes the sum.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, -30, 0}, {270, 330, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 read = Quat::Euler(c.input).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            // The upper bound is strict: a tiny negative angle plus 360 can round to exactly 360
            // in float and must then read as 0.
            EXPECT_LT(read[axis], 360.0f);
            // Comparing through DeltaAngle lets 359.9999 match an expected 0, since the two are
            // neighbours on the circle.
            EXPECT_NEAR(Mathf::DeltaAngle(read[axis], c.expected[axis]), 0, 1e-3f)
                << "axis " << axis << " of (" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")";
        }
    }
}

TEST(Quat, EulerAnglesRebuildTheRotationEvenNearThePoles) {
    // Float noise near x = 90 used to throw y and z apart; the rotation must survive anyway.
    const float xs[] = {-90.0f, -89.9999f, -89.99f, -45.0f, 0.0f, 30.0f, 89.99f, 89.9999f, 90.0f, 90.0001f, 135.0f};
    // The grid has 11 values of x, 7 of y and 6 of z, 462 rotations in total, crowded around both
    // poles.
    for (float x : xs) {
        for (float y = -170; y < 180; y += 55) {
            for (float z = -150; z < 180; z += 65) {
                const Quat q = Quat::Euler(x, y, z);
                // The rotations are compared, not the angles, because different Euler triples can
                // describe the same rotation.
                EXPECT_TRUE(SameRotation(Quat::Euler(q.eulerAngles()), q, 2e-3f)) << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(Quat, ToAngleAxisInvertsAngleAxis) {
    float degrees = 0;
    Vec3 axis;
    Quat::AngleAxis(-90, Vec3::up()).ToAngleAxis(degrees, axis);
    // The pair may come back in another form, such as 90 about down instead of -90 about up, so
    // only the rebuilt rotation and the unit length of the axis are checked.
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(degrees, axis), Quat::AngleAxis(-90, Vec3::up())));
    EXPECT_NEAR(axis.magnitude(), 1, 1e-6f);

    // The identity has no axis of its own, so a fixed one, right, is reported. Both outputs still
    // hold the previous results and must be overwritten.
    Quat::identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0);
    EXPECT_EQ(axis, Vec3::right());
}

TEST(Quat, LookRotationPointsForwardAndHonoursTheUpHint) {
    struct Case {
        Vec3 forward, up;
    };
    // The hint need not be perpendicular or unit length: with forward (-4, 0, 0), the hint (1, 5,
    // 0) loses its x part and leaves plain up.
    const Case cases[] = {
        {Vec3::forward(), Vec3::up()}, {Vec3::right(), Vec3::up()},  {{1, 2, 3}, Vec3::up()},
        {Vec3::forward(), Vec3::right()}, {{0, -1, 1}, {0, 1, 1}}, {{-4, 0, 0}, {1, 5, 0}},
    };
    for (const Case& c : cases) {
        const Quat q = Quat::LookRotation(c.forward, c.up);
        EXPECT_NEAR(std::sqrt(Quat::Dot(q, q)), 1, 1e-5f);
        EXPECT_TRUE(Near(q * Vec3::forward(), c.forward.normalized()));
        // Up is the hint made perpendicular to forward.
        EXPECT_TRUE(Near(q * Vec3::up(), Vec3::ProjectOnPlane(c.up, c.forward).normalized()));
    }
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::right()), Quat::AngleAxis(90, Vec3::up())));
    // Right is up cross forward; with right as the hint, that is right cross forward, which is
    // down.
    EXPECT_TRUE(Near(Quat::LookRotation(Vec3::forward(), Vec3::right()) * Vec3::right(), Vec3::down()));
}

TEST(Quat, LookRotationDegenerateInputsStayValid) {
    EXPECT_EQ(Quat::LookRotation(Vec3::zero()), Quat::identity());
    const Vec3 parallel[] = {Vec3::up(), Vec3::down(), Vec3::up() * 3};
    // A hint parallel to forward has nothing left once made perpendicular. The result must still
    // be a unit quaternion that points forward correctly, but the roll about that direction is
    // left open.
    for (Vec3 forward : parallel) {
        const Quat q = Quat::LookRotation(forward, Vec3::up());
        EXPECT_NEAR(std::sqrt(Quat::Dot(q, q)), 1, 1e-5f);
        EXPECT_TRUE(Near(q * Vec3::forward(), forward.normalized()));
    }
    const Quat noHint = Quat::LookRotation(Vec3::right(), Vec3::zero());
    EXPECT_TRUE(Near(noHint * Vec3::forward(), Vec3::right()));
}

TEST(Quat, FromToRotationTakesTheShortestTurn) {
    struct Case {
        Vec3 from, to;
    };
    // For the opposite pairs the cross product is zero and gives no axis, so some perpendicular
    // one has to be chosen; the turn must then still measure 180 degrees.
    const Case cases[] = {
        {Vec3::forward(), Vec3::right()}, {Vec3::up(), {1, 1, 0}}, {{2, 0, 0}, {0, 0, -5}},
        {{1, 2, 3}, {-3, 1, 0.5f}},       {Vec3::up(), Vec3::up()}, {Vec3::forward(), Vec3::back()},
        {Vec3::right(), Vec3::left()},    {{1, 1, 1}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        const Quat q = Quat::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
        // Reaching the target is not enough: an added twist about it would still map from onto to,
        // but with a larger angle.
        EXPECT_NEAR(Quat::Angle(Quat::identity(), q), Vec3::Angle(c.from, c.to), 1e-3f);
    }
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vec3::forward(), Vec3::right()), Quat::AngleAxis(90, Vec3::up())));
    EXPECT_EQ(Quat::FromToRotation(Vec3::zero(), Vec3::up()), Quat::identity());
}

TEST(Quat, SlerpGoesHalfwayTheShortWay) {
    const Quat quarter = Quat::AngleAxis(90, Vec3::up());
    // The negated copy has a negative dot product with the identity, about -0.71. Without flipping
    // its sign, the halfway point would lie on the long way round, at -135 degrees instead of 45.
    const Quat negated{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
    EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::identity(), quarter, 0.5f), Quat::AngleAxis(45, Vec3::up())));
    EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::identity(), negated, 0.5f), Quat::AngleAxis(45, Vec3::up())));
    EXPECT_TRUE(SameRotation(Quat::Lerp(Quat::identity(), negated, 0.5f), Quat::AngleAxis(45, Vec3::up())));
    // 10 and 350 degrees meet at 0, not at 180.
    EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::AngleAxis(10, Vec3::up()), Quat::AngleAxis(350, Vec3::up()), 0.5f),
                             Quat::identity()));
    // Slerp clamps t = 3 to 1 and stops at the quarter turn; SlerpUnclamped carries on, so t = 2
    // gives 180 degrees.
    EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::identity(), quarter, 3), quarter));
    EXPECT_TRUE(SameRotation(Quat::SlerpUnclamped(Quat::identity(), quarter, 2), Quat::AngleAxis(180, Vec3::up())));
    // Nearly equal rotations take the linear branch and stay unit length.
    const Quat close = Quat::AngleAxis(0.5f, Vec3::right());
    const Quat mid = Quat::Slerp(Quat::identity(), close, 0.5f);
    EXPECT_NEAR(Quat::Dot(mid, mid), 1, 1e-6f);
    EXPECT_TRUE(SameRotation(mid, Quat::AngleAxis(0.25f, Vec3::right())));
}

TEST(Quat, AngleAndRotateTowards) {
    const Quat q = Quat::Euler(20, 40, 60);
    // For 0.01 degrees the cosine of the half angle rounds to exactly 1 in float, so an angle
    // taken from acos of the dot product would read 0 and fail.
    EXPECT_NEAR(Quat::Angle(q, q * Quat::AngleAxis(0.01f, Vec3::up())), 0.01f, 1e-4f);
    EXPECT_EQ(Quat::Angle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0);
    EXPECT_NEAR(Quat::Angle(Quat::identity(), Quat::AngleAxis(270, Vec3::up())), 90, 1e-4f);

    const Quat quarter = Quat::AngleAxis(90, Vec3::up());
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(Quat::identity(), quarter, 30), Quat::AngleAxis(30, Vec3::up())));
    // A step of 120 exceeds the 90 degrees left, so the target itself is returned, component for
    // component.
    EXPECT_EQ(Quat::RotateTowards(Quat::identity(), quarter, 120), quarter);
}

TEST(Quat, InverseAndApproximately) {
    const Quat q = Quat::Euler(12, -130, 77);
    EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::identity(), 1e-4f));
    EXPECT_TRUE(Near(Quat::Inverse(q) * (q * Vec3{1, 2, 3}), {1, 2, 3}));
    EXPECT_TRUE(Quat::Approximately(q, Quat{-q.x, -q.y, -q.z, -q.w}));
    // The tolerance lies between these two cases: the dot product falls short of 1 by about 1e-7
    // for 0.05 degrees and about 4e-5 for 1 degree.
    EXPECT_TRUE(Quat::Approximately(q, q * Quat::AngleAxis(0.05f, Vec3::up())));
    EXPECT_FALSE(Quat::Approximately(q, q * Quat::AngleAxis(1, Vec3::up())));
    // A zero quaternion cannot be scaled to unit length, so normalising falls back to the
    // identity.
    EXPECT_EQ(Quat(0, 0, 0, 0).normalized(), Quat::identity());
}

}  // namespace
}  // namespace ws
