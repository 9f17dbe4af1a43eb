/*
 * Checks tweens that act on transforms: rotation modes, punches and shakes, blendable changes,
 * paths, and UI rectangles. Each test starts tweens on the fixture's transform or on a new object,
 * moves time with Step() or Steps(), and compares the pose with values worked out by hand. Most
 * tweens use a linear ease so that halfway in time is halfway in value; where only the end
 * matters, the default ease is left in place.
 */
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "platform/scene/RectTransform.h"

namespace ws {
namespace {

using test::Near;
using test::SameRotation;
using test::TweenTest;

TEST_F(TweenTest, FastBeyond360SpinsTheLiteralDifference) {
    Tween::Rotate(transform, Vec3{0, 720, 0}, 1.0f, RotateMode::FastBeyond360).ease(Ease::Linear);
    float turned = 0;
    Vec3 lastForward = transform.forward();
    for (int i = 0; i < 40; ++i) {
        Step(0.025f);
        // Two whole turns end where they began, so the final pose alone can't show the spin. Each
        // step turns 720 / 40 = 18 degrees, well below the 180 at which a signed angle becomes
        // ambiguous.
        turned += Vec3::SignedAngle(lastForward, transform.forward(), Vec3::up());
        lastForward = transform.forward();
    }
    EXPECT_NEAR(turned, 720.0f, 0.01f) << "two whole turns";
    EXPECT_TRUE(SameRotation(transform.rotation(), Quat::identity()));
}

TEST_F(TweenTest, FastTakesTheShortWayAcrossZero) {
    transform.eulerAngles({0, 350, 0});
    Tween::Rotate(transform, Vec3{0, 10, 0}, 1.0f).ease(Ease::Linear);
    Step(0.5f);
    // From 350 to 10 the short way is +20 degrees, so the middle is 360, the same as no rotation.
    // Interpolating the plain numbers would give 180.
    EXPECT_TRUE(SameRotation(transform.rotation(), Quat::identity())) << "through 0, not through 180";
    Step(0.5f);
    EXPECT_TRUE(SameRotation(transform.rotation(), Quat::Euler(0, 10, 0)));
}

TEST_F(TweenTest, AxisAddModesTurnAboutWorldOrOwnAxes) {
    Transform& worldOne = transform;
    Transform& localOne = scene.CreateObject("local").transform();
    const Quat tilted = Quat::Euler(0, 0, 90);
    worldOne.rotation(tilted);
    localOne.rotation(tilted);
    Tween::Rotate(worldOne, Vec3{0, 90, 0}, 1.0f, RotateMode::WorldAxisAdd);
    Tween::Rotate(localOne, Vec3{0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd);
    Step(1.0f);
    // A turn about a world axis multiplies on the left of the starting rotation, one about the
    // object's own axis on the right. The 90 degree tilt makes the two results differ; from an
    // untilted start they would be equal.
    EXPECT_TRUE(SameRotation(worldOne.rotation(), Quat::AngleAxis(90, Vec3::up()) * tilted));
    EXPECT_TRUE(SameRotation(localOne.rotation(), tilted * Quat::AngleAxis(90, Vec3::up())));

    // A full turn by adding comes back to where it began, having gone round.
    Tween::LocalRotate(localOne, Vec3{360, 0, 0}, 1.0f, RotateMode::LocalAxisAdd).ease(Ease::Linear);
    const Quat before = localOne.localRotation();
    Step(0.5f);
    // Start and end of a full turn are the same rotation, so only the halfway pose shows that it
    // turned at all.
    EXPECT_TRUE(SameRotation(localOne.localRotation(), before * Quat::AngleAxis(180, Vec3::right())));
    Step(0.5f);
    EXPECT_TRUE(SameRotation(localOne.localRotation(), before));
}

TEST_F(TweenTest, IncrementalRotationCarriesOn) {
    Tween::LocalRotate(transform, Vec3{0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd)
        .loops(3, LoopType::Incremental)
        .ease(Ease::Linear);
    Step(2.5f);
    // 2.5 passes of 90 degrees make 225: each pass starts where the last one ended. The single
    // step also crosses two pass boundaries at once.
    EXPECT_TRUE(SameRotation(transform.localRotation(), Quat::Euler(0, 225, 0)));
}

TEST_F(TweenTest, PunchesAndShakesEndExactlyAtTheStart) {
    // Values such as 1.1 and 0.3 have no exact binary form, so adding an offset and taking it away
    // again could leave a small error that the exact comparisons below would show.
    transform.localPosition({1.1f, -2.3f, 0.7f});
    transform.localRotation(Quat::Euler(10, 20, 30));
    transform.localScale({0.3f, 0.7f, 1.3f});
    const Vec3 position = transform.localPosition();
    const Quat rotation = transform.localRotation();
    const Vec3 scale = transform.localScale();
    Tween::PunchPosition(transform, {0, 1, 0}, 0.5f);
    Tween::PunchRotation(transform, {0, 0, 30}, 0.5f, 7.0f, 0.3f);
    // OutElastic runs past 1 before it settles; the punch must still end at the start, and with
    // elasticity 0 it must not dip below it.
    Tween::PunchScale(transform, Vec3::one() * 0.2f, 0.5f, 10.0f, 0.0f).ease(Ease::OutElastic);
    bool moved = false;
    // 23 frames are 0.38 s, inside the 0.5 s punches. The ten frames after the loop take it to
    // 0.55 s, past their end.
    for (int i = 0; i < 23; ++i) {
        Step(1.0f / 60.0f);
        // Collected over all frames, because a swing passes through the start now and then.
        moved = moved || transform.localPosition() != position;
        EXPECT_GE(transform.localScale().x, scale.x - 1e-6f) << "elasticity 0 never swings back past the start";
    }
    EXPECT_TRUE(moved);
    Steps(10, 1.0f / 60.0f);
    EXPECT_EQ(transform.localPosition(), position);
    EXPECT_EQ(transform.localRotation(), rotation);
    EXPECT_EQ(transform.localScale(), scale);

    Tween::ShakePosition(transform, 0.4f, {1, 1, 0});
    Tween::ShakeRotation(transform, 0.4f, {0, 0, 20});
    Step(0.1f);
    EXPECT_NE(transform.localPosition(), position);
    // A strength of 1 on x and on y allows an offset of at most sqrt(1 + 1).
    EXPECT_LE(Vec3::Distance(transform.localPosition(), position), std::sqrt(2.0f));
    // Brings the total to 0.5 s, past the 0.4 s shakes.
    Steps(4, 0.1f);
    EXPECT_EQ(transform.localPosition(), position);
    EXPECT_EQ(transform.localRotation(), rotation);
}

TEST_F(TweenTest, PunchSwingsAtItsVibrato) {
    // 2 swings a second over 1 s: up at 1/8, back through the start at 1/4, past it at 3/8.
    Tween::PunchPosition(transform, {0, 1, 0}, 1.0f, 2.0f, 0.5f);
    std::vector<float> heights;
    for (int i = 0; i < 4; ++i) {
        Step(0.125f);
        heights.push_back(transform.localPosition().y);
    }
    // The swing fades linearly with time: at 1/8 s it is at its peak, 1 * (1 - 0.125) = 0.875. At
    // 3/8 s the fade leaves 0.625, halved again by the elasticity on the way back.
    EXPECT_NEAR(heights[0], 0.875f, 1e-5f);
    EXPECT_NEAR(heights[1], 0.0f, 1e-5f);
    EXPECT_NEAR(heights[2], -0.5f * 0.625f, 1e-5f) << "swings back by half: elasticity 0.5";
    EXPECT_NEAR(heights[3], 0.0f, 1e-5f);
}

TEST_F(TweenTest, BlendableMovesAddUp) {
    transform.position({1, 0, 0});
    Tween::BlendableMoveBy(transform, {2, 0, 0}, 1.0f).ease(Ease::Linear);
    Tween::BlendableMoveBy(transform, {0, 4, 0}, 0.5f).ease(Ease::InQuad);
    Step(0.25f);
    // At 0.25 s x is 1 + 2 * 0.25 = 1.5. The second tween is at half its time, and InQuad gives
    // 0.5² * 4 = 1 for y.
    EXPECT_TRUE(Near(transform.position(), {1.5f, 1, 0}));
    // Blendable tweens add only their change since the last step, so this offset in z survives; a
    // tween writing absolute positions would undo it.
    transform.position(transform.position() + Vec3{0, 0, 3});  // the game moves it too
    Step(0.75f);
    EXPECT_TRUE(Near(transform.position(), {3, 4, 3}));

    Tween::BlendableRotateBy(transform, {0, 30, 0}, 1.0f);
    Tween::BlendableRotateBy(transform, {0, 60, 0}, 0.5f);
    Tween::BlendableScaleBy(transform, {1, 1, 1}, 1.0f);
    Tween::BlendableScaleBy(transform, {1, 0, 0}, 1.0f);
    Step(1.0f);
    EXPECT_TRUE(SameRotation(transform.rotation(), Quat::Euler(0, 90, 0)));
    // x gets both additions, 1 + 1 + 1 = 3; y and z only the first, so 2.
    EXPECT_TRUE(Near(transform.localScale(), {3, 2, 2}));
}

TEST_F(TweenTest, PathRunsThroughItsPointsAtConstantSpeed) {
    // From the origin: 1 along x, then 3 along z. A quarter of the time is the first corner.
    Tween::Path(transform, {{1, 0, 0}, {1, 0, 3}}, 2.0f, {.orientToPath = true}).ease(Ease::Linear);
    Step(0.25f);
    // The path is 4 units long and takes 2 s, so 2 units a second: 0.5 after 0.25 s. Sharing time
    // equally between the two segments would give 0.25.
    EXPECT_TRUE(Near(transform.position(), {0.5f, 0, 0}));
    EXPECT_TRUE(SameRotation(transform.rotation(), Quat::LookRotation(Vec3::right())));
    Step(0.25f);
    EXPECT_TRUE(Near(transform.position(), {1, 0, 0}));
    Step(0.5f);
    EXPECT_TRUE(Near(transform.position(), {1, 0, 1}));
    EXPECT_TRUE(SameRotation(transform.rotation(), Quat::LookRotation(Vec3::forward())));
    Step(1.0f);
    EXPECT_TRUE(Near(transform.position(), {1, 0, 3}));
}

TEST_F(TweenTest, CatmullRomPathIsSmoothAndEvenlyPaced) {
    Tween::Path(transform, {{2, 2, 0}, {4, 0, 0}}, 1.0f, {.type = PathType::CatmullRom}).ease(Ease::Linear);
    // Starts with the position before any step, so index i is the position after i steps and index
    // 10 is half time.
    std::vector<Vec3> seen{transform.position()};
    for (int i = 0; i < 20; ++i) {
        Step(0.05f);
        seen.push_back(transform.position());
    }
    EXPECT_TRUE(Near(seen[10], {2, 2, 0}, 0.05f)) << "through the middle point at half time (a symmetric path)";
    EXPECT_TRUE(Near(seen.back(), {4, 0, 0}));
    float shortest = 1e9f, longest = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        const float step = Vec3::Distance(seen[i - 1], seen[i]);
        // Straight distance between neighbouring samples stands in for speed; with 20 steps the
        // curve between two samples is nearly straight.
        shortest = std::fmin(shortest, step);
        longest = std::fmax(longest, step);
    }
    EXPECT_LT(longest / shortest, 1.1f) << "equal time, nearly equal distance";
    // After a quarter of the time a straight line to {2, 2, 0} would be at y = 1, so a higher
    // value shows the bend.
    EXPECT_GT(seen[5].y, 1.0f) << "curves up towards the middle point rather than cutting across";
}

TEST_F(TweenTest, RectTransformsAndAxisMoves) {
    RectTransform& rect = *scene.CreateUIObject("panel").rectTransform();
    Tween::AnchorPos(rect, {0, 100}, 1.0f).ease(Ease::Linear);
    Tween::SizeDelta(rect, {200, 50}, 1.0f).ease(Ease::Linear);
    transform.position({1, 2, 3});
    Tween::MoveY(transform, 6.0f, 1.0f).ease(Ease::Linear);
    Tween::MoveX(transform, -1.0f, 1.0f).ease(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{0, 50}));
    // Halfway to {200, 50} is {150, 75} because a new panel starts at a size of 100 by 100.
    EXPECT_EQ(rect.sizeDelta(), (Vec2{150, 75}));
    // Both moves run on one transform at once: x goes 1 → -1 and is at 0, y goes 2 → 6 and is at
    // 4, z is untouched. If either wrote the whole position it would wipe out the other's
    // progress.
    EXPECT_TRUE(Near(transform.position(), {0, 4, 3})) << "each axis tween leaves the others alone";
}

}  // namespace
}  // namespace ws
