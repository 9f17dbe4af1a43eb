#include <gtest/gtest.h>

#include "platform/ui/SpritePainter.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

constexpr float kByte = 1.0f / 255.0f;

TEST(SpritePainter, StoresTheSilhouettesDistanceInAlpha) {
    SpritePainter painter(128, 64);
    painter.Fill(Shape::Circle({64.5f, 32.5f}, 20), Color::red());
    const auto texture = painter.Paint();
    ASSERT_EQ(texture->width(), 128);
    ASSERT_EQ(texture->height(), 64);
    struct Case {
        int x;
        float alpha;  // pixel centres lie on whole + 0.5 coordinates
    };
    const Case cases[] = {
        {64, 1.0f},                 // deep inside
        {64 + 20, 0.5f},            // on the edge
        {64 + 16, 0.75f},           // half the spread inside
        {64 + 24, 0.25f},           // half the spread outside
        {64 + 28, 0.0f},            // a spread outside and beyond
        {127, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(texture->GetPixel(c.x, 32).a, c.alpha, 1.5f * kByte) << c.x;
    // The colour carries on past the edge, so filtering never pulls in black.
    EXPECT_EQ(texture->GetPixel(127, 63), Color(1, 0, 0, 0));
}

TEST(SpritePainter, LayersPaintBackToFront) {
    SpritePainter painter(64, 64);
    painter.Fill(Shape::Circle({32, 32}, 28), Color::blue());
    painter.Fill(Shape::Box({32, 32}, {20, 20}), Color::green());
    painter.Fill(Shape::Box({32, 32}, {64, 4}), Color(1, 1, 1, 0.5f));  // a see-through band
    const auto texture = painter.Paint();
    const auto rgb = [&](int x, int y) {
        const Color c = texture->GetPixel(x, y);
        return Color(c.r, c.g, c.b);
    };
    EXPECT_EQ(rgb(26, 26), Color::green()) << "the upper layer covers the lower";
    EXPECT_EQ(rgb(10, 40), Color::blue());
    const Color band = texture->GetPixel(10, 32);
    EXPECT_NEAR(band.r, 0.5f, kByte);
    EXPECT_NEAR(band.b, 1.0f, kByte);
    EXPECT_GT(texture->GetPixel(1, 32).a, 0.5f) << "a see-through layer belongs to the silhouette";

    painter.Cut(Shape::Circle({32, 32}, 4));
    const auto holed = painter.Paint();
    EXPECT_NEAR(holed->GetPixel(32, 32).a, 0.5f - (4.0f - 0.7071f) / 16.0f, 1.5f * kByte) << "the cut makes a hole";
    EXPECT_EQ(holed->GetPixel(10, 40).a, texture->GetPixel(10, 40).a) << "away from it, nothing changes";
    const Color across = SpritePainter(64, 64).Paint()->GetPixel(0, 0);
    EXPECT_EQ(across.a, 0.0f) << "an empty canvas is all outside";
    SpritePainter edge(64, 8);
    edge.Fill(Shape::Box({32, 4}, {64, 16}), Color::black());
    edge.Fill(Shape::Box({16, 4}, {33, 16}), Color::white());  // its edge through a pixel's centre
    EXPECT_NEAR(edge.Paint()->GetPixel(32, 4).r, 0.5f, kByte) << "edges between layers are blended, not stepped";
}

TEST(SpritePainter, PaintsPlainCoverageAndSprites) {
    SpritePainter painter(32, 32);
    painter.Fill(Shape::Box({8, 16}, {10, 10}), Color::white());
    painter.Fill(Shape::Box({24, 16}, {10, 10}), Color(1, 0, 0, 0.5f));
    const auto plain = painter.PaintCoverage();
    EXPECT_EQ(plain->GetPixel(8, 16).a, 1.0f);
    EXPECT_NEAR(plain->GetPixel(24, 16).a, 0.5f, kByte) << "a see-through layer alone is half covered";
    EXPECT_EQ(plain->GetPixel(16, 16).a, 0.0f) << "no distance ramp: clear right beside the shapes";

    const auto sprite = painter.PaintSprite("tile", {4, 5, 6, 7}, 50);
    EXPECT_EQ(sprite->name, "tile");
    EXPECT_EQ(sprite->material, Sprite::kDistanceShader);
    EXPECT_EQ(sprite->rect, Rect(0, 0, 32, 32));
    EXPECT_EQ(sprite->border, (Sprite::Border{4, 5, 6, 7}));
    EXPECT_EQ(sprite->pixelsPerUnit, 50.0f);
    EXPECT_NEAR(sprite->texture->GetPixel(8, 16).a, 0.5f + 4.5f / 16.0f, kByte);

    test::LogCapture log;
    const SpritePainter bad(0, -3);
    EXPECT_EQ(bad.width(), 1);
    EXPECT_TRUE(log.Logged("0x-3"));
}

// Far layers are settled from their shapes' bounds; a bound drawn too tight would show up as a
// pixel that differs from the one worked out with every distance exact.
TEST(SpritePainter, BoundsChangeNoVisiblePixel) {
    const Vec2 middle{48, 48};
    const Shape star = Shape::Star(middle, 5, 40, 17);
    SpritePainter painter(96, 96);
    painter.Fill(Shape::Subtract(Shape::Circle(middle, 42), Shape::Circle(middle + Vec2(10, 12), 26)), Color::blue());
    painter.Fill(Shape::Polygon({{20, 20}, {70, 24}, {44, 40}, {30, 70}}).Rotated(37, middle), Color::green());
    painter.Fill(star.Offset(-9), Color(1, 0.5f, 0, 1));
    painter.Fill(star.Outline(3).Translated({6, -4}), Color(1, 1, 1, 0.4f));  // see-through, over the others
    painter.Cut(Shape::Capsule({30, 60}, {66, 52}, 3).MirroredX(48));
    // A lone see-through layer: its colour comes from beyond every solid one.
    painter.Fill(Shape::Box({84, 12}, {14, 14}, 3), Color(1, 0, 1, 0.3f));
    for (const bool distanceField : {true, false}) {
        SCOPED_TRACE(distanceField ? "distance field" : "coverage");
        painter.useBounds(true);
        const auto bounded = distanceField ? painter.Paint() : painter.PaintCoverage();
        painter.useBounds(false);
        const auto exact = distanceField ? painter.Paint() : painter.PaintCoverage();
        int visible = 0, differing = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const Color b = bounded->GetPixel(x, y), e = exact->GetPixel(x, y);
                if (e.a > 0) ++visible;
                // Where nothing shows, the colour carried on is free to differ.
                if (b.a != e.a || (e.a > 0 && b != e)) ++differing;
            }
        EXPECT_GT(visible, 1000);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace ws
