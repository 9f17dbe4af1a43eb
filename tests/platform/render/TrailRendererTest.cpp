#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "GeometryFixture.h"
#include "support/MathExpect.h"
#include "platform/scene/Transform.h"

namespace ws {
namespace {

using test::Near;

class TrailRendererTest : public test::GeometryFixture {
protected:
    void SetUp() override {
        GeometryFixture::SetUp();
        trail = &scene.CreateObject("blade tip").AddComponent<TrailRenderer>();
    }

    // Moves the object `step` along x each frame.
    void Move(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            trail->transform().position(trail->transform().position() + Vec3{step, 0, 0});
            Frame();
        }
    }

    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, GrowsWithMotionAndItsHeadFollowsTheObject) {
    Frame();
    EXPECT_EQ(trail->positionCount(), 1);
    EXPECT_TRUE(Build(*trail).empty());

    Move(10, 0.06f);  // a point every other frame, 0.12 apart
    EXPECT_EQ(trail->positionCount(), 6);
    EXPECT_TRUE(Near(trail->GetPosition(0), {0, 0, 0}));

    // Moved after the Update (as a tween would): the head is where the object is now.
    trail->transform().position({0.63f, 0, 0});
    const auto out = Build(*trail);
    ASSERT_EQ(out.size(), 1u);
    const auto& v = out[0].vertices;
    EXPECT_EQ(v.size(), 2u * 7u);
    EXPECT_TRUE(Near((v[0].position + v[1].position) * 0.5f, {0.63f, 0, 0}));
    EXPECT_NEAR(Vec3::Distance(v[0].position, v[1].position), trail->startWidth(), 1e-5f);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(v.back().uv.x, 1.0f);
    EXPECT_LT(Sideways(out[0]), 1e-4f);
}

TEST_F(TrailRendererTest, FadesWithAgeAndEmptiesAfterItsTime) {
    trail->startColor(Color::red());
    Move(10, 0.06f);
    const auto out = Build(*trail);
    ASSERT_EQ(out.size(), 1u);
    const auto& v = out[0].vertices;
    EXPECT_TRUE(Color::Approximately(v[0].color, Color::red()));
    // The oldest point came on the first frame, 9 frames (0.15 s) ago: 30% of the way to the clear end.
    EXPECT_NEAR(v.back().color.a, 0.7f, 1e-3f);
    EXPECT_NEAR(v.back().color.g, 0.3f, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(v[v.size() - 2].position, v.back().position), 0.07f, 1e-3f);

    for (int i = 0; i < 31; ++i) Frame();  // standing still for over 0.5 s
    EXPECT_LE(trail->positionCount(), 1);
    EXPECT_TRUE(Build(*trail).empty());
}

TEST_F(TrailRendererTest, CurvesTaperAndFadeItAlongItsLength) {
    trail->endWidth(trail->startWidth());
    trail->widthCurve(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    trail->alphaCurve(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f));
    Move(10, 0.06f);
    const auto out = Build(*trail);
    ASSERT_EQ(out.size(), 1u);
    const auto& v = out[0].vertices;
    ASSERT_GE(v.size(), 6u);
    // Head at x = 0.6, tail at 0.06: the width falls in a straight line with the distance from the head.
    for (size_t i = 0; i < v.size(); i += 2) {
        const float u = (0.6f - (v[i].position.x + v[i + 1].position.x) * 0.5f) / 0.54f;
        EXPECT_NEAR(v[i].uv.x, u, 1e-4f);
        EXPECT_NEAR(Vec3::Distance(v[i].position, v[i + 1].position), 0.1f * (1.0f - u), 1e-4f);
    }
    EXPECT_FLOAT_EQ(v[0].color.a, 1.0f);
    // The tail is 0.15 s old (alpha 0.7 with age), and the curve halves it again.
    EXPECT_NEAR(v.back().color.a, 0.35f, 1e-3f);

    TrailRenderer& copy = scene.Instantiate(*trail);
    EXPECT_FLOAT_EQ(copy.widthCurve().Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(copy.alphaCurve().Evaluate(1.0f), 0.5f);
}

TEST_F(TrailRendererTest, AgesInGameTime) {
    Move(10, 0.06f);
    const int count = trail->positionCount();
    Time::timeScale(0.0f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(trail->positionCount(), count);
    Time::timeScale(1.0f);
}

TEST_F(TrailRendererTest, StoppingEmissionEndsTheTrailWhereItStoppedAndLetsItFade) {
    Move(4, 0.06f);
    trail->emitting(false);
    Move(1, 0.06f);
    const int count = trail->positionCount();
    EXPECT_TRUE(Near(trail->GetPosition(count - 1), {0.30f, 0, 0}));
    Move(10, 0.06f);
    EXPECT_LE(trail->positionCount(), count);
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(Build(*trail).empty());

    trail->emitting(true);
    Move(4, 0.06f);
    EXPECT_GT(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, CopiesAndReenabledTrailsStartWithoutPoints) {
    trail->time(2.0f);
    Move(10, 0.06f);
    TrailRenderer& copy = scene.Instantiate(*trail);
    EXPECT_FLOAT_EQ(copy.time(), 2.0f);
    EXPECT_EQ(copy.material(), trail->material());
    EXPECT_EQ(copy.positionCount(), 0);
    trail->enabled(false);
    trail->enabled(true);
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace ws
