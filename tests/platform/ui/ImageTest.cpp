#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "UiFixture.h"
#include "platform/render/Texture.h"
#include "support/MathExpect.h"

namespace ws {
namespace {

class ImageTest : public test::UiTest {
protected:
    // A 400 x 200 image with its lower-left corner at (100, 100).
    void SetUp() override {
        UiTest::SetUp();
        image = &MakeImage("image", {300, 200}, {400, 200});
    }
    std::vector<Geometry> Populate() {
        std::vector<Geometry> out;
        image->Populate(out);
        return out;
    }
    // The smallest screen rect holding every vertex.
    Rect Extent() {
        const auto out = Populate();
        Rect r = Rect::MinMaxRect(1e9f, 1e9f, -1e9f, -1e9f);
        for (const Geometry& g : out)
            for (const GeometryVertex& v : g.vertices)
                r = Rect::MinMaxRect(std::min(r.xMin(), v.position.x), std::min(r.yMin(), v.position.y),
                                     std::max(r.xMax(), v.position.x), std::max(r.yMax(), v.position.y));
        return r;
    }
    // Every vertex inside `expected`, and each of its edges reached, to float noise.
    ::testing::AssertionResult Covers(Rect expected) {
        const Rect r = Extent();
        const float e = 1e-3f;
        if (std::fabs(r.xMin() - expected.xMin()) < e && std::fabs(r.yMin() - expected.yMin()) < e &&
            std::fabs(r.xMax() - expected.xMax()) < e && std::fabs(r.yMax() - expected.yMax()) < e)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "extent " << r.xMin() << ", " << r.yMin() << " .. " << r.xMax() << ", "
                                             << r.yMax();
    }
    Image* image = nullptr;
};

TEST_F(ImageTest, FillsCutTheRect) {
    using M = Image::FillMethod;
    using O = Image::FillOrigin;
    struct Case {
        M method;
        O origin;
        bool clockwise;
        float amount;
        float area;  // fraction of the rect
    };
    const Case cases[] = {
        {M::Horizontal, O::Left, true, 0.5f, 0.5f},
        {M::Horizontal, O::Right, true, 0.25f, 0.25f},
        {M::Vertical, O::Top, true, 0.75f, 0.75f},
        {M::Radial360, O::Bottom, true, 0.25f, 0.25f},
        {M::Radial360, O::Left, false, 0.25f, 0.25f},
        {M::Radial360, O::Top, true, 0.5f, 0.5f},
        {M::Radial360, O::Right, true, 0.75f, 0.75f},
        {M::Radial360, O::Bottom, true, 1.0f, 1.0f},
        {M::Radial360, O::Bottom, true, 0.0f, 0.0f},
        {M::Horizontal, O::Left, true, -2.0f, 0.0f},  // clamped
    };
    image->type(Image::Type::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE("method " + std::to_string(int(c.method)) + " origin " + std::to_string(int(c.origin)) +
                     " amount " + std::to_string(c.amount));
        image->fillMethod(c.method);
        image->fillOrigin(c.origin);
        image->fillClockwise(c.clockwise);
        image->fillAmount(c.amount);
        const auto out = Populate();
        EXPECT_NEAR(test::Area(out), c.area * 400.0f * 200.0f, 1.0f);
        if (c.amount <= 0.0f) {
            EXPECT_TRUE(out.empty() || out.front().empty());
        }
    }
}

TEST_F(ImageTest, FillsStartFromTheirOrigin) {
    image->type(Image::Type::Filled);
    image->fillAmount(0.25f);
    image->fillOrigin(Image::FillOrigin::Right);
    EXPECT_TRUE(Covers(Rect::MinMaxRect(400, 100, 500, 300)));
    image->fillMethod(Image::FillMethod::Vertical);
    image->fillOrigin(Image::FillOrigin::Bottom);
    EXPECT_TRUE(Covers(Rect::MinMaxRect(100, 100, 500, 150)));
    // A quarter clockwise from the bottom is the lower-left quarter; anticlockwise, the lower right.
    image->fillMethod(Image::FillMethod::Radial360);
    EXPECT_TRUE(Covers(Rect::MinMaxRect(100, 100, 300, 200)));
    image->fillClockwise(false);
    EXPECT_TRUE(Covers(Rect::MinMaxRect(300, 100, 500, 200)));
}

TEST_F(ImageTest, SlicedCornersKeepTheirSizeAndUvs) {
    auto sprite = Sprite::Create(Texture::Create(64, 32), Rect{0, 0, 64, 32}, {0.5f, 0.5f}, 100.0f,
                                 Sprite::Border{10, 4, 12, 6});
    image->sprite(sprite);
    image->type(Image::Type::Sliced);
    const auto out = Populate();
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].vertices.size(), 36u);  // nine quads
    EXPECT_NEAR(test::Area(out), 400.0f * 200.0f, 0.5f);
    // The lower-left quad is the lower-left corner of the sprite at its own pixel size.
    EXPECT_TRUE(test::Near(out[0].vertices[2].position, Vec3{110, 104, 0}));
    EXPECT_NEAR(out[0].vertices[2].uv.x, 10.0f / 64.0f, 1e-6f);
    EXPECT_NEAR(out[0].vertices[2].uv.y, 4.0f / 32.0f, 1e-6f);
    // The upper-right quad's inner corner sits its border in from the rect's corner.
    EXPECT_TRUE(test::Near(out[0].vertices[32].position, Vec3{488, 294, 0}));

    image->pixelsPerUnitMultiplier(2.0f);
    EXPECT_TRUE(test::Near(Populate()[0].vertices[2].position, Vec3{120, 108, 0}));

    // A rect narrower than its two borders squeezes them instead of folding over.
    image->rectTransform().sizeDelta({11, 200});
    image->pixelsPerUnitMultiplier(1.0f);
    const auto squeezed = Populate();
    EXPECT_NEAR(test::Area(squeezed), 11.0f * 200.0f, 0.5f);
}

TEST_F(ImageTest, PreserveAspectShrinksToTheSpriteInsideTheRect) {
    image->sprite(Sprite::Create(Texture::Create(10, 10)));
    image->preserveAspect(true);
    EXPECT_TRUE(Covers(Rect::MinMaxRect(200, 100, 400, 300)));  // 200 x 200, centred by the pivot
}

TEST_F(ImageTest, RotationAndScaleApplyToTheVertices) {
    image->rectTransform().localScale({0.5f, 0.5f, 1});
    image->rectTransform().localEulerAngles({0, 0, 90});
    // Half size (200 x 100), turned a quarter about the pivot at (300, 200): 100 wide, 200 tall.
    EXPECT_TRUE(Covers(Rect::MinMaxRect(250, 100, 350, 300)));
}

}  // namespace
}  // namespace ws
