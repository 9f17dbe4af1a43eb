/*
 * Works out the outsides of item pieces pixel by pixel. Each method returns a texture from
 * TextureNoise::Paint straight away; its lambda runs later, once for each pixel, and so holds its
 * arguments by value. Inside, layers of noise choose a mix between colours and Lit scales the
 * brightness. Offsets added to the seed keep the layers from following one another. Noise periods
 * and pattern counts must be whole numbers for opposite edges to meet.
 */
#include "content/looks/SkinTextures.h"

#include <algorithm>
#include <cmath>

#include "content/looks/TextureNoise.h"
#include "platform/math/Mathf.h"

namespace ws {

namespace {

using N = TextureNoise;
constexpr float kTwoPi = 2.0f * Mathf::kPi;
// Stone and Snow also multiply u and v by this to recover a pixel's index, so their painted size
// and their grain grid must stay equal.
constexpr int kSize = 128;

// 0 on the equator, 1 at either pole of a turned shape.
float Pole(float v) { return std::pow(std::fabs(2 * v - 1), 6.0f); }

}  // namespace

std::shared_ptr<Texture> SkinTextures::Fruit(Color base, Color blush, float streaks, int seed) {
    return N::Paint("fruit skin", kSize, [=](float u, float v) {
        const float streak = N::Fractal(u, v, 24, 3, seed, 3);
        const float patch = N::Fractal(u, v, 3, 2, seed + 5, 2);
        // With streaks 1, patch 0.8 and streak 0.6 the blush share is 0.35 + 0.39 + 0.16 = 0.9.
        // The clamp is needed because strong noise takes the sum outside 0 to 1.
        Color c = Color::Lerp(base, blush, Mathf::Clamp01(streaks * (0.35f + 1.3f * (patch - 0.5f)) + (streak - 0.5f) * streaks * 1.6f));
        const N::Cell pore = N::Cells(u, v, 24, seed + 9);
        if (pore.nearest < 0.12f) c = Color::Lerp(c, Color{1.0f, 0.95f, 0.7f, 1}, 0.35f);
        // The sixth power keeps the shading near the ends: Pole(0.75) is 0.016 and Pole(0.9) is
        // 0.26, so brightness there is about 0.996 and 0.93.
        return N::Lit(c, 1.0f - 0.25f * Pole(v));
    });
}

std::shared_ptr<Texture> SkinTextures::Peel(Color base, int seed) {
    return N::Paint("peel", kSize, [=](float u, float v) {
        const N::Cell pit = N::Cells(u, v, 40, seed);
        const float pits = N::Edge(0.05f, 0.45f, pit.nearest);
        const float oil = N::Fractal(u, v, 6, 4, seed + 3, 3);
        return N::Lit(base, (0.84f + 0.16f * pits) * (0.92f + 0.16f * oil) * (1.0f - 0.15f * Pole(v)));
    });
}

std::shared_ptr<Texture> SkinTextures::Smooth(Color base, float variation, int seed) {
    return N::Paint("smooth skin", kSize, [=](float u, float v) {
        const float mottle = N::Fractal(u, v, 4, 4, seed, 4);
        return N::Lit(base, 1.0f + variation * (mottle - 0.5f) * 2);
    });
}

std::shared_ptr<Texture> SkinTextures::Stripes(Color base, Color stripe, int count, float width, int seed) {
    return N::Paint("stripes", kSize, [=](float u, float v) {
        const float ragged = 0.18f * (N::Fractal(u, v, 16, 8, seed, 3) - 0.5f);
        const float wave = 0.5f + 0.5f * std::cos(kTwoPi * (static_cast<float>(count) * u + ragged));
        // The wave peaks at 1 in the middle of a stripe. A width of 0.5 starts the fade at wave
        // 0.5 and reaches full colour at 0.7. Width must be above 0, or Edge divides by zero.
        const float amount = N::Edge(1.0f - width, 1.0f - width * 0.6f, wave);
        const float mottle = N::Fractal(u, v, 8, 8, seed + 2, 3);
        return N::Lit(Color::Lerp(base, stripe, amount), 0.9f + 0.2f * mottle);
    });
}

std::shared_ptr<Texture> SkinTextures::Rings(Color base, Color line, int count, int seed) {
    return N::Paint("rings", kSize, [=](float u, float v) {
        const float wobble = 0.3f * N::Noise(u, v, 6, 4, seed);
        // Falls to 0 where count * v + wobble is a whole number, the middle of a ring; the wobble
        // shifts it by up to 0.3 of the spacing.
        const float ring = std::fabs(std::sin(Mathf::kPi * (static_cast<float>(count) * v + wobble)));
        const float broken = N::Noise(u, v, 12, count, seed + 4);
        const float amount = (1.0f - N::Edge(0.0f, 0.2f, ring)) * N::Edge(0.35f, 0.6f, broken);
        return N::Lit(Color::Lerp(base, line, amount), 0.92f + 0.12f * N::Fractal(u, v, 8, 8, seed + 1, 2));
    });
}

std::shared_ptr<Texture> SkinTextures::Dots(Color base, Color dot, int cells, float size, float density, int seed) {
    return N::Paint("dots", kSize, [=](float u, float v) {
        const N::Cell cell = N::Cells(u, v, cells, seed);
        // Cell values spread over [0, 1), so density 0.3 keeps about three spots in ten. With size
        // 0.3 a spot is solid to 0.18 cells from its point and gone at 0.3.
        const float spot = cell.value < density ? 1.0f - N::Edge(size * 0.6f, size, cell.nearest) : 0.0f;
        const float mottle = N::Fractal(u, v, 6, 6, seed + 3, 3);
        return Color::Lerp(N::Lit(base, 0.9f + 0.2f * mottle), dot, spot);
    });
}

std::shared_ptr<Texture> SkinTextures::Sprinkles(Color base, int seed) {
    static const Color kColours[] = {Color::FromRgb(0xFF4F7B), Color::FromRgb(0xFFE14D), Color::FromRgb(0x4FC3FF),
                                     Color::FromRgb(0x7CE05A), Color::FromRgb(0xFFFFFF), Color::FromRgb(0xB678FF)};
    return N::Paint("sprinkles", 256, [=](float u, float v) {
        const N::Cell cell = N::Cells(u, v, 22, seed);
        // A short dash through the cell's point, turned by the cell's value.
        const float angle = cell.value * kTwoPi * 3;
        const Vec2 along{std::cos(angle), std::sin(angle)};
        const float a = Vec2::Dot(cell.offset, along), b = Vec2::Dot(cell.offset, Vec2{-along.y, along.x});
        const float dash = std::max(std::fabs(a) - 0.22f, 0.0f);
        // Inside a segment 0.44 cells long rounded with radius 0.07, so a sprinkle is 0.58 long
        // and 0.14 thick. Points with a value of 0.8 or more get none.
        const bool inside = dash * dash + b * b < 0.07f * 0.07f && cell.value < 0.8f;
        const Color glaze = N::Lit(base, 0.94f + 0.1f * N::Fractal(u, v, 6, 6, seed + 1, 2));
        // Value 0.56 gives 33, then colour 3. Values below 0.8 give steps 0 to 47, which is eight
        // for each colour.
        return inside ? kColours[static_cast<int>(cell.value * 60) % 6] : glaze;
    });
}

std::shared_ptr<Texture> SkinTextures::Crust(Color base, Color dark, int scores, int seed) {
    return N::Paint("crust", kSize, [=](float u, float v) {
        const float brown = N::Fractal(u, v, 5, 5, seed, 4);
        Color c = Color::Lerp(base, dark, N::Edge(0.35f, 0.75f, brown));
        // Without this test zero scores would make the sine 0 everywhere, and the slash colour
        // would cover the whole crust.
        if (scores > 0) {
            // Slashes across the top, lighter where the dough opened.
            const float slash = std::fabs(std::sin(Mathf::kPi * (static_cast<float>(scores) * (u + 0.35f * v))));
            c = Color::Lerp(c, Color::FromRgb(0xF1D39A), (1.0f - N::Edge(0.0f, 0.12f, slash)) * 0.8f);
        }
        const float flour = N::Noise(u, v, 48, 48, seed + 7);
        if (flour > 0.8f) c = Color::Lerp(c, Color{0.96f, 0.93f, 0.86f, 1}, (flour - 0.8f) * 3);
        const N::Cell crack = N::Cells(u, v, 10, seed + 3);
        // Where the two nearest points are almost equally far, the pixel lies on a border between
        // cells, which draws a net of cracks up to 20% darker.
        return N::Lit(c, 1.0f - 0.2f * (1.0f - N::Edge(0.0f, 0.08f, crack.second - crack.nearest)));
    });
}

std::shared_ptr<Texture> SkinTextures::Bark(Color base, Color furrow, int seed) {
    return N::Paint("bark", kSize, [=](float u, float v) {
        // Plates of bark split by narrow furrows running along the trunk.
        const N::Cell plate = N::Cells(u * 3, v, 6, seed);
        // Scaling u by 3 gives 18 cells around against 6 along v, so plates come out long in v. A
        // small difference in distance marks the furrow between two of them.
        const float split = N::Edge(0.02f, 0.12f, plate.second - plate.nearest);
        const float fibre = N::Noise(u, v, 48, 6, seed + 2);
        const Color c = N::Lit(base, 0.8f + 0.3f * plate.value + 0.15f * fibre);
        return Color::Lerp(furrow, c, split);
    });
}

std::shared_ptr<Texture> SkinTextures::Birch(Color base, Color mark, int seed) {
    return N::Paint("birch", kSize, [=](float u, float v) {
        const N::Cell dash = N::Cells(u, v * 4, 12, seed);
        const Vec2 o = dash.offset;
        const bool marked = dash.value < 0.45f && std::fabs(o.y) < 0.09f && std::fabs(o.x) < 0.45f;
        const Color c = N::Lit(base, 0.93f + 0.1f * N::Fractal(u, v, 6, 6, seed + 1, 3));
        return marked ? Color::Lerp(mark, c, 0.2f) : c;
    });
}

std::shared_ptr<Texture> SkinTextures::Boards(Color base, int count, bool around, int seed) {
    return N::Paint("boards", kSize, [=](float u, float v) {
        const float across = around ? u : v, along = around ? v : u;
        const float at = across * static_cast<float>(count);
        const int board = static_cast<int>(std::floor(at));
        // Distance to the nearer side of the board, in board widths. With 4 boards and across 0.3,
        // at is 1.2, the board is 1 and the edge 0.2, clear of the dark gap that ends at 0.06.
        const float edge = std::min(at - static_cast<float>(board), 1.0f - (at - static_cast<float>(board)));
        const float tone = 0.85f + 0.25f * N::Lattice(board, 0, count, seed);
        const float grain = 0.5f + 0.5f * std::sin(kTwoPi * (3 * across * static_cast<float>(count) +
                                                              2.5f * N::Fractal(along, across, 3, count, seed + 1, 2)));
        Color c = N::Lit(base, tone * (0.9f + 0.12f * grain));
        return N::Lit(c, 0.35f + 0.65f * N::Edge(0.0f, 0.06f, edge));
    });
}

std::shared_ptr<Texture> SkinTextures::Stone(Color base, Color mottle, Color grain, int seed) {
    return N::Paint("stone", kSize, [=](float u, float v) {
        Color c = Color::Lerp(base, mottle, N::Edge(0.3f, 0.8f, N::Fractal(u, v, 4, 4, seed, 4)));
        // u and v fall on pixel centres, so the casts give the pixel's own index. About a tenth of
        // the pixels become grains and 6% are brightened.
        const float g = N::Lattice(static_cast<int>(u * kSize), static_cast<int>(v * kSize), kSize, seed + 3);
        if (g > 0.9f) c = Color::Lerp(c, grain, 0.8f);
        else if (g < 0.06f) c = N::Lit(c, 1.2f);
        return c;
    });
}

std::shared_ptr<Texture> SkinTextures::Marble(Color base, Color vein, int seed) {
    return N::Paint("marble", 256, [=](float u, float v) {
        const float turb = N::Fractal(u, v, 3, 3, seed, 5);
        // u and v carry whole factors, so a step of 1 in either adds full turns and the veins meet
        // at the edges; the turbulence bends them.
        const float line = std::fabs(std::sin(kTwoPi * (u + 2 * v + 2.5f * turb)));
        const float fine = std::fabs(std::sin(kTwoPi * (3 * u - v + 4 * N::Fractal(u, v, 5, 5, seed + 4, 4))));
        const float amount = std::max(1.0f - N::Edge(0.0f, 0.06f, line), 0.5f * (1.0f - N::Edge(0.0f, 0.03f, fine)));
        return Color::Lerp(N::Lit(base, 0.95f + 0.08f * turb), vein, amount);
    });
}

std::shared_ptr<Texture> SkinTextures::Brushed(Color base, int seed) {
    return N::Paint("brushed", kSize, [=](float u, float v) {
        const float streak = N::Noise(u, v, 2, 96, seed);
        return N::Lit(base, 0.9f + 0.2f * streak);
    });
}

std::shared_ptr<Texture> SkinTextures::Ice(Color base, int seed) {
    return N::Paint("ice", kSize, [=](float u, float v) {
        const float frost = N::Fractal(u, v, 6, 6, seed, 4);
        const N::Cell bubble = N::Cells(u, v, 14, seed + 2);
        Color c = Color::Lerp(base, Color{1, 1, 1, 1}, N::Edge(0.55f, 0.85f, frost) * 0.6f);
        if (bubble.value < 0.3f && bubble.nearest < 0.12f) c = Color::Lerp(c, Color{1, 1, 1, 1}, 0.7f);
        // Set from base.a and frost alone, so the white blends and bubbles above do not change it.
        // Frost closes at most half the gap to opaque: 0.5 rises to 0.75.
        c.a = base.a + (1.0f - base.a) * 0.5f * N::Edge(0.5f, 0.9f, frost);
        return c;
    });
}

std::shared_ptr<Texture> SkinTextures::Snow(int seed) {
    return N::Paint("snow", kSize, [=](float u, float v) {
        const float shade = N::Fractal(u, v, 5, 5, seed, 4);
        Color c = Color::Lerp(Color::FromRgb(0xDCE8F5), Color::FromRgb(0xFFFFFF), N::Edge(0.3f, 0.7f, shade));
        if (N::Lattice(static_cast<int>(u * kSize), static_cast<int>(v * kSize), kSize, seed + 1) > 0.985f)
            c = Color::FromRgb(0xBFE3FF);
        return c;
    });
}

std::shared_ptr<Texture> SkinTextures::Scales(Color base, Color edge, int seed) {
    return N::Paint("scales", kSize, [=](float u, float v) {
        // A diamond lattice: two families of diagonal lines.
        const float a = std::fabs(std::sin(Mathf::kPi * 10 * (u + v))), b = std::fabs(std::sin(Mathf::kPi * 10 * (u - v)));
        // Near 0 when either family has a line here, which happens where u + v or u - v is a
        // multiple of 0.1.
        const float line = std::min(a, b);
        const float centre = a * b;
        Color c = Color::Lerp(edge, base, N::Edge(0.05f, 0.35f, line));
        c = Color::Lerp(c, Color::FromRgb(0x6B4A1C), N::Edge(0.75f, 0.95f, centre) * 0.7f);
        return N::Lit(c, 0.9f + 0.2f * N::Noise(u, v, 8, 8, seed));
    });
}

std::shared_ptr<Texture> SkinTextures::Label(Color paper, Color trim, int seed) {
    // Only u matters: the label band shows whatever stretch of v its bottle gives it.
    return N::Paint("label", kSize, [=](float u, float v) {
        const float across = std::fabs(u - 0.75f);  // the front, towards the camera before the item turns
        Color c = N::Lit(paper, 0.94f + 0.08f * N::Fractal(u, v, 8, 4, seed, 3));
        // The ribbon spans u 0.70 to 0.80 and its border reaches 0.685 and 0.815, so the narrower
        // test must come first.
        if (across < 0.05f) c = trim;
        else if (across < 0.065f) c = Color::FromRgb(0xE2B24A);
        return c;
    });
}

}  // namespace ws
