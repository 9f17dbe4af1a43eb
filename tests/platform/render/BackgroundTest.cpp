/*
 * Checks the two halves of the backdrop: the gradient formula, by calling Background::Evaluate on
 * a bare material, and the quad that a component in a scene builds through the fixture's Build.
 * The formula tests work out the expected colour on their own, as a blend of the two colours at a
 * position raised to the exponent and scaled by the intensity. The quad tests read the screen
 * size, which is shared by the whole process, so they set it before building and put it back
 * afterwards.
 */
#include "platform/render/Background.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "GeometryFixture.h"
#include "support/MathExpect.h"
#include "platform/render/Screen.h"

namespace ws {
namespace {

using test::Near;

// The gradient's position t at the corners, before the exponent: bottom left, bottom right,
// top right, top left.
struct GradientCase {
    // The length does not matter, only the heading: {0, -3} gives plain 0 and 1 at the corners.
    Vec2 direction;
    std::array<float, 4> t;
};

TEST(BackgroundEvaluate, CornersTakeTheGradientsEnds) {
    const Color from{0.2f, 0.4f, 0.8f, 0.5f};
    const Color to{1.0f, 0.6f, 0.0f, 0.25f};
    const std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    // A zero direction is expected to act like straight up, {0, 1}. For {2, 1} the position is (2x
    // + y) / 3, so the bottom right corner gets 2/3 and the top left 1/3.
    for (const GradientCase c : {GradientCase{{0, 1}, {0, 0, 1, 1}}, GradientCase{{0, 0}, {0, 0, 1, 1}},
                                 GradientCase{{1, 0}, {0, 1, 1, 0}}, GradientCase{{0, -3}, {1, 1, 0, 0}},
                                 GradientCase{{1, 1}, {0, 0.5f, 1, 0.5f}},
                                 GradientCase{{2, 1}, {0, 2.0f / 3.0f, 1, 1.0f / 3.0f}}}) {
        for (const float exponent : {1.0f, 2.0f, 0.5f}) {
            Material material("Background");
            material.SetColor("_Color1", from);
            material.SetColor("_Color2", to);
            material.SetFloat("_DirX", c.direction.x);
            material.SetFloat("_DirY", c.direction.y);
            material.SetFloat("_Exponent", exponent);
            material.SetFloat("_Intensity", 1.5f);
            for (size_t i = 0; i < 4; ++i) {
                // The exponent bends the position before the blend: a corner at 0.5 with exponent
                // 2 mixes in only 0.25 of the second colour.
                const float t = std::pow(c.t[i], exponent);
                const Color mixed = Color::Lerp(from, to, t) * 1.5f;
                const Color got = Background::Evaluate(material, corners[i]);
                EXPECT_NEAR(got.r, mixed.r, 1e-5f) << test::Show({c.direction.x, c.direction.y, exponent}) << i;
                EXPECT_NEAR(got.g, mixed.g, 1e-5f);
                EXPECT_NEAR(got.b, mixed.b, 1e-5f);
                // The result is opaque although the colours carry alphas of 0.5 and 0.25 and the
                // intensity is 1.5.
                EXPECT_EQ(got.a, 1.0f);
            }
        }
    }
}

TEST(BackgroundEvaluate, CentreIsTheMiddleAndAZeroExponentIsGuarded) {
    Material material("Background");
    material.SetColor("_Color1", Color::black());
    material.SetColor("_Color2", Color::white());
    material.SetFloat("_DirY", 1.0f);
    material.SetFloat("_Intensity", 1.0f);
    material.SetFloat("_Exponent", 1.0f);
    EXPECT_NEAR(Background::Evaluate(material, {0.5f, 0.5f}).r, 0.5f, 1e-6f);
    material.SetFloat("_Exponent", 0.0f);
    // A zero exponent behaves as 0.0001, so the centre comes out near 0.99993. The bottom edge
    // below tells the two apart: pow(0, 0.0001) is 0, while pow(0, 0) would be 1.
    EXPECT_NEAR(Background::Evaluate(material, {0.5f, 0.5f}).r, std::pow(0.5f, 0.0001f), 1e-6f);
    EXPECT_NEAR(Background::Evaluate(material, {0.5f, 0.0f}).r, 0.0f, 1e-6f);
}

class BackgroundTest : public test::GeometryFixture {
protected:
    void TearDown() override {
        Screen::size(540, 960);
        GeometryFixture::TearDown();
    }
};

TEST_F(BackgroundTest, OneQuadCoversTheScreenInPixels) {
    Screen::size(300, 200);
    auto& background = scene.CreateObject("backdrop").AddComponent<Background>();
    EXPECT_EQ(background.space(), GeometryRenderer::Space::Backdrop);
    // A new backdrop's own material is plain white until colours are set.
    EXPECT_EQ(Background::Evaluate(*background.material(), {0.3f, 0.7f}), Color::white());
    const auto out = Build(background);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].material, background.material());
    EXPECT_EQ(out[0].material->shader(), "Background");
    const auto& v = out[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(Near(v[0].position, {0, 0, 0}));
    EXPECT_TRUE(Near(v[2].position, {300, 200, 0}));
    EXPECT_TRUE(Vec2::Approximately(v[0].uv, {0, 0}));
    EXPECT_TRUE(Vec2::Approximately(v[1].uv, {1, 0}));
    EXPECT_TRUE(Vec2::Approximately(v[2].uv, {1, 1}));
    EXPECT_TRUE(Vec2::Approximately(v[3].uv, {0, 1}));
}

TEST_F(BackgroundTest, BesideThePlayAreaItStillCoversTheWholeWindow) {
    Screen::areaShape(9.0f / 16.0f, 9.0f / 16.0f);
    Screen::size(900, 600);  // the area: 338 x 600 from x = 281
    auto& background = scene.CreateObject("backdrop").AddComponent<Background>();
    const auto out = Build(background);
    // Restored before the assertions, because a failing ASSERT leaves the test at once and the
    // area shape would leak into later tests.
    Screen::Reset();
    ASSERT_EQ(out.size(), 1u);
    const auto& v = out[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Positions count from the play area's left edge, so the window runs from -281 to 900 - 281 =
    // 619, while uv still spans 0 to 1 over the whole window.
    EXPECT_TRUE(Near(v[0].position, {-281, 0, 0}));
    EXPECT_TRUE(Near(v[2].position, {619, 600, 0}));
    EXPECT_TRUE(Vec2::Approximately(v[0].uv, {0, 0}));
    EXPECT_TRUE(Vec2::Approximately(v[2].uv, {1, 1}));
}

}  // namespace
}  // namespace ws
