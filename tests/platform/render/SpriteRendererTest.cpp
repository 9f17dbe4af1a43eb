/*
 * Checks the quad a sprite renderer builds, its bounds and the material it picks. Each case makes
 * a sprite over a 200 x 100 texture, attaches it to a new scene object and compares the built
 * vertices with positions worked out from rect, pivot, pixels per unit and transform. The
 * remaining tests cover the choice between a material made from the sprite and a shared one, and
 * what becomes of unusable input.
 */
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "GeometryFixture.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"
#include "platform/scene/Transform.h"

namespace ws {
namespace {

using test::Near;

class SpriteRendererTest : public test::GeometryFixture {
protected:
    // Puts the renderer on a new object each time, so transforms and flips from one case do not
    // carry over to the next.
    SpriteRenderer& MakeRenderer(std::shared_ptr<Sprite> sprite) {
        return scene.CreateObject("sprite").AddComponent<SpriteRenderer>(std::move(sprite));
    }

    std::shared_ptr<Texture> texture = Texture::Create(200, 100);
};

struct PivotCase {
    Vec2 pivot;
    bool flipX;
    Vec3 min;
    Vec3 max;
};

// 200 x 100 pixels at 100 per unit is 2 x 1 units, placed by its pivot and mirrored about it.
TEST_F(SpriteRendererTest, QuadIsTheRectInUnitsAroundThePivot) {
    for (const PivotCase c : {PivotCase{{0.5f, 0.5f}, false, {-1, -0.5f, 0}, {1, 0.5f, 0}},
                              PivotCase{{0, 0}, false, {0, 0, 0}, {2, 1, 0}},
                              PivotCase{{1, 0.25f}, false, {-2, -0.25f, 0}, {0, 0.75f, 0}},
                              PivotCase{{0, 0}, true, {-2, 0, 0}, {0, 1, 0}}}) {
        SpriteRenderer& renderer = MakeRenderer(Sprite::Create(texture, {0, 0, 200, 100}, c.pivot));
        renderer.flipX(c.flipX);
        const auto out = Build(renderer);
        ASSERT_EQ(out.size(), 1u);
        const auto& v = out[0].vertices;
        ASSERT_EQ(v.size(), 4u);
        // Vertices 0 and 2 are opposite corners. A flip swaps their x positions while the corner
        // order stays the same: with pivot (0, 0), vertex 0 stays at x = 0 and vertex 2 goes to
        // -2. The bounds still report the smaller x as their minimum.
        EXPECT_TRUE(Near(v[0].position, {c.flipX ? c.max.x : c.min.x, c.min.y, 0}));
        EXPECT_TRUE(Near(v[2].position, {c.flipX ? c.min.x : c.max.x, c.max.y, 0}));
        EXPECT_TRUE(Near(renderer.bounds().min(), c.min));
        EXPECT_TRUE(Near(renderer.bounds().max(), c.max));
    }
}

TEST_F(SpriteRendererTest, SubRectMapsToItsUvsAndTheTransformPlacesIt) {
    // At 50 pixels per unit the 100 x 50 rect is 2 x 1 units, and the scale makes it 4 x 2. The
    // turn lays the width along -z, so the far corner is (3, 2, -4) and the bounds have no depth
    // in x. The uvs are the rect over the texture size: 50 / 200 = 0.25 to 150 / 200 = 0.75
    // across, and 0 to 50 / 100 = 0.5 up.
    auto sprite = Sprite::Create(texture, {50, 0, 100, 50}, {0, 0}, 50.0f);
    SpriteRenderer& renderer = MakeRenderer(sprite);
    renderer.color(Color::red());
    renderer.transform().position({3, 0, 0});
    renderer.transform().localScale({2, 2, 2});
    renderer.transform().eulerAngles({0, 90, 0});  // local +x turns to world -z
    const auto out = Build(renderer);
    ASSERT_EQ(out.size(), 1u);
    const auto& v = out[0].vertices;
    EXPECT_TRUE(Vec2::Approximately(v[0].uv, {0.25f, 0.0f}));
    EXPECT_TRUE(Vec2::Approximately(v[2].uv, {0.75f, 0.5f}));
    EXPECT_TRUE(Near(v[2].position, {3, 2, -4}));
    EXPECT_EQ(v[1].color, Color::red());
    EXPECT_TRUE(Near(renderer.bounds().size, {0, 2, 4}));
}

TEST_F(SpriteRendererTest, MaterialComesFromTheSpritesHintUnlessShared) {
    SpriteRenderer& renderer = MakeRenderer(Sprite::Create(texture, Sprite::kDistanceShader));
    const auto made = renderer.material();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->shader(), "Distance");
    EXPECT_EQ(made->mainTexture(), texture);
    EXPECT_TRUE(made->transparent());
    // Asking again must return the same material, not a new one per call.
    EXPECT_EQ(renderer.material(), made);
    EXPECT_EQ(Build(renderer)[0].material, made);

    auto other = Texture::Create(4, 4);
    // A new sprite brings its own shader and texture, so the material made for the old one must
    // not be reused.
    renderer.sprite(Sprite::Create(other));
    EXPECT_EQ(renderer.material()->shader(), "Unlit");
    EXPECT_EQ(renderer.material()->mainTexture(), other);

    auto shared = Material::Create("Unlit");
    renderer.sharedMaterial(shared);
    EXPECT_EQ(Build(renderer)[0].material, shared);

    // Without a sprite there is nothing to draw even though a shared material is still set.
    renderer.sprite(nullptr);
    EXPECT_TRUE(Build(renderer).empty());
    EXPECT_TRUE(Near(renderer.bounds().size, Vec3::zero()));
}

TEST_F(SpriteRendererTest, CreateRepairsBadInput) {
    test::LogCapture log;
    // The rect is clipped to the texture: x from 150 to 250 is cut at 200, leaving a width of 50,
    // and y from -10 to 40 is cut at 0, leaving a height of 40. Zero pixels per unit, which would
    // mean dividing by zero, becomes 100.
    const auto sprite = Sprite::Create(texture, {150, -10, 100, 50}, {0.5f, 0.5f}, 0.0f);
    EXPECT_EQ(sprite->rect, Rect(150, 0, 50, 40));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f);
    EXPECT_EQ(log.lines().size(), 2u);

    // With no texture there is no size to divide by, so the uvs cover the full unit square and the
    // size is zero.
    const auto empty = Sprite::Create(nullptr);
    EXPECT_EQ(empty->uvRect(), Rect(0, 0, 1, 1));
    EXPECT_TRUE(Vec2::Approximately(empty->size(), Vec2::zero()));
}

}  // namespace
}  // namespace ws
