/*
 * Paints the faces seen when things are cut open: fruit, wood, bread, cheese, cake, ice, wax and
 * the like. A public method gives Cut a function from (u, v) to a colour, and Cut passes it to the
 * shared noise painter as a square picture that does not tile. Inside, At usually turns the point
 * into a radius and an angle; the colour then starts as the body material and is blended layer by
 * layer, so a later layer covers an earlier one and a skin, rind or frame, where there is one,
 * comes last.
 */
#include "content/items/InsideTextures.h"

#include <algorithm>
#include <cmath>

#include "content/looks/TextureNoise.h"
#include "platform/math/Mathf.h"

namespace ws {

namespace {

using N = TextureNoise;
constexpr float kTwoPi = 2.0f * Mathf::kPi;
constexpr int kSize = 256;

// Where a point of the cut lies: from the middle (0) to the circle touching the square's
// sides (1), its angle, and the same distance measured to a rounded square.
struct Polar {
    float r, angle, square;
    float dx, dy;
};

// The middle (0.5, 0.5) gives r = 0 and a side's midpoint gives r = square = 1. Towards the
// corners the two part: at dx = dy = 0.8, r is 1.13 but `square` only 0.95, so a border placed by
// `square` follows the picture's sides while one placed by r is a circle and fills the corners.
Polar At(float u, float v) {
    const float dx = 2 * u - 1, dy = 2 * v - 1;
    const float fourth = dx * dx * dx * dx + dy * dy * dy * dy;
    return {std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx), std::sqrt(std::sqrt(fourth)), dx, dy};
}

// A cut face is seen once and not tiled: its edges take the edge pixels.
template <class Shade>
std::shared_ptr<Texture> Cut(const char* name, Shade shade) {
    return N::Paint(name, kSize, shade, false);
}

// 1 inside a band of the edge `from` outwards, softened over `soft`.
float Edge(float r, float from, float soft = 0.015f) { return N::Edge(from - soft, from + soft, r); }

}  // namespace

std::shared_ptr<Texture> InsideTextures::Citrus(Color peel, Color pith, Color flesh, int segments) {
    return Cut("citrus", [=](float u, float v) {
        const Polar p = At(u, v);
        // The angle runs from -pi to pi, so this runs from 0 to `segments`, and a whole count
        // makes the pattern meet itself where the angle jumps.
        const float wedge = static_cast<float>(segments) * (p.angle / kTwoPi + 0.5f);
        // With 10 segments, angle 0 gives wedge 5.0 and across 1, a parting line; wedge 5.5 gives
        // 0, the middle of a segment.
        const float across = std::fabs(wedge - std::floor(wedge) - 0.5f) * 2;  // 1 on a parting line
        // Juice sacs: short radial streaks, lighter and darker.
        const float sacs = N::Noise(p.angle / kTwoPi + 0.5f, p.r, segments * 8, 10, 3);
        Color c = N::Lit(flesh, 0.86f + 0.26f * sacs * (1 - p.r * 0.3f));
        // The membranes widen towards the rind and meet in the core.
        const float membrane = N::Edge(0.86f - 0.08f * p.r, 0.93f - 0.08f * p.r, across);
        c = Color::Lerp(c, pith, membrane * N::Edge(0.05f, 0.2f, p.r));
        c = Color::Lerp(c, pith, 1.0f - N::Edge(0.1f, 0.16f, p.r));
        // Pith is laid from 0.86 outwards and peel then covers it from 0.94, which leaves a ring
        // of pith between them.
        c = Color::Lerp(c, pith, Edge(p.r, 0.86f));
        return Color::Lerp(c, peel, Edge(p.r, 0.94f));
    });
}

std::shared_ptr<Texture> InsideTextures::Melon(Color rind, Color pale, Color flesh, Color seed, bool seedsInMiddle) {
    return Cut("melon", [=](float u, float v) {
        const Polar p = At(u, v);
        const float grain = N::Fractal(u, v, 12, 12, 41, 3);
        Color c = N::Lit(flesh, 0.9f + 0.2f * grain);
        c = Color::Lerp(c, N::Lit(flesh, 1.15f), (1.0f - p.r) * 0.25f);
        if (seedsInMiddle) {
            // A hollow of pale seeds in stringy pulp.
            const float cavity = 1.0f - N::Edge(0.3f, 0.36f, p.r * (1.0f + 0.06f * std::sin(p.angle * 7)));
            c = Color::Lerp(c, Color::FromRgb(0xE9A552), cavity);
            const N::Cell s = N::Cells(u, v, 14, 9);
            // The cavity test keeps seeds off the soft rim, and the value test leaves some cells
            // empty so that they don't form a full grid.
            if (cavity > 0.5f && s.nearest < 0.22f && s.value < 0.7f) c = seed;
        } else {
            // Teardrop seeds on a ring, pointing out from the middle.
            const float count = 14;
            const float slot = count * (p.angle / kTwoPi + 0.5f);
            // Turns the share of a slot into a length on the picture by multiplying by r, so seeds
            // don't fan out with the angle: 0.1 of a slot off centre at r = 0.5 is about 0.022.
            const float off = std::fabs(slot - std::floor(slot) - 0.5f) / count * kTwoPi * p.r;
            // Runs from -1 at the inner end to 1 at the outer end. The sine of the slot number
            // shifts each seed in or out by up to 0.08, so the ring looks uneven.
            const float along = (p.r - 0.5f - 0.08f * std::sin(std::floor(slot) * 2.4f)) / 0.07f;
            // About 0.038 at the inner end and 0.014 at the outer, which gives the teardrop its
            // point.
            const float width = 0.026f * (1.0f - 0.45f * along);
            if (std::fabs(along) < 1 && off < width) c = Color::Lerp(seed, Color::FromRgb(0x6B4A2A), 0.15f * (1 + along));
        }
        c = Color::Lerp(c, pale, Edge(p.r, 0.86f, 0.03f));
        return Color::Lerp(c, rind, Edge(p.r, 0.94f));
    });
}

std::shared_ptr<Texture> InsideTextures::Pome(Color skin, Color flesh, Color seed) {
    return Cut("pome", [=](float u, float v) {
        const Polar p = At(u, v);
        Color c = N::Lit(flesh, 0.94f + 0.1f * N::Fractal(u, v, 16, 16, 5, 3));
        // The core: a five-lobed star of a deeper tone, a seed in each lobe.
        const float lobes = 0.5f + 0.5f * std::cos(5 * p.angle);
        // The star's edge lies between r = 0.18 in the notches and 0.28 at the tips of the lobes.
        const float core = 0.18f + 0.1f * lobes;
        c = Color::Lerp(c, Color::Lerp(flesh, Color::FromRgb(0xE8D9A0), 0.5f), (1.0f - N::Edge(core - 0.02f, core + 0.02f, p.r)) * 0.8f);
        // A brown seed in the middle of each lobe, a teardrop pointing outwards.
        const float turn = 5 * p.angle / kTwoPi;
        // `turn` is whole exactly where the cosine above peaks, so the distance to the nearest
        // whole number is the distance from a lobe's middle line, scaled to a length at this
        // radius.
        const float off = std::fabs(turn - std::round(turn)) * kTwoPi / 5 * p.r;
        // Seeds span r 0.115 to 0.265, so they end before the lobe's tip at 0.28.
        const float along = (p.r - 0.19f) / 0.075f;
        if (std::fabs(along) < 1 && off < 0.035f * (1.0f - 0.4f * along)) c = Color::Lerp(seed, N::Lit(seed, 0.7f), 0.5f + 0.5f * along);
        c = Color::Lerp(c, N::Lit(flesh, 1.04f), N::Edge(0.7f, 0.9f, p.r) * 0.5f);
        return Color::Lerp(c, skin, Edge(p.r, 0.96f, 0.01f));
    });
}

std::shared_ptr<Texture> InsideTextures::Chambers(Color skin, Color wall, Color jelly, Color seed, int chambers) {
    return Cut("chambers", [=](float u, float v) {
        const Polar p = At(u, v);
        // The extra half turns the pattern so that the jump in the angle falls in mid-chamber:
        // both ends, 0.5 and chambers + 0.5, have the same fraction.
        const float turn = static_cast<float>(chambers) * (p.angle / kTwoPi + 0.5f) + 0.5f;
        const float across = std::fabs(turn - std::floor(turn) - 0.5f) * 2;  // 0 mid-chamber, 1 on a wall
        // A product of three masks: away from the walls, outside the core and inside the outer
        // flesh. One of them at 0 is enough to leave wall there.
        const float inChamber = (1.0f - N::Edge(0.62f, 0.72f, across)) * N::Edge(0.22f, 0.28f, p.r) * (1.0f - N::Edge(0.66f, 0.72f, p.r));
        Color c = N::Lit(wall, 0.92f + 0.12f * N::Fractal(u, v, 10, 10, 3, 3));
        c = Color::Lerp(c, jelly, inChamber);
        const N::Cell s = N::Cells(u, v, 16, 7);
        // Asking for more than 0.8 keeps seeds off a chamber's soft border.
        if (inChamber > 0.8f && s.nearest < 0.2f && s.value < 0.75f) c = Color::Lerp(seed, N::Lit(seed, 0.8f), s.nearest * 4);
        c = Color::Lerp(c, N::Lit(wall, 1.08f), 1.0f - N::Edge(0.12f, 0.2f, p.r));
        return Color::Lerp(c, skin, Edge(p.r, 0.95f, 0.01f));
    });
}

std::shared_ptr<Texture> InsideTextures::Rings(Color light, Color dark, Color edge, int rings, float wobble, int seed) {
    return Cut("rings", [=](float u, float v) {
        const Polar p = At(u, v);
        const float wave = wobble * (N::Fractal(p.angle / kTwoPi + 0.5f, p.r, 8, 2, seed, 2) - 0.5f);
        // The fourth power narrows the dark lines: halfway between light and dark, 0.5 becomes
        // 0.06. With 10 rings and no wave they fall at r = 0.1, 0.2 and so on.
        const float ring = std::pow(0.5f + 0.5f * std::cos(kTwoPi * (static_cast<float>(rings) * p.r + wave)), 4.0f);
        Color c = Color::Lerp(light, dark, ring * 0.8f);
        c = N::Lit(c, 0.94f + 0.1f * N::Noise(u, v, 40, 40, seed + 3));
        // A check or two running out from the middle, as wood dries.
        const float check = std::fabs(std::sin((p.angle + 0.3f * wave) * 1.5f + seed));
        if (check < 0.02f && p.r > 0.15f && p.r < 0.75f) c = N::Lit(dark, 0.6f);
        c = Color::Lerp(c, N::Lit(dark, 0.8f), 1.0f - N::Edge(0.03f, 0.06f, p.r));
        return Color::Lerp(c, edge, Edge(p.r + 0.02f * wave, 0.92f, 0.02f));
    });
}

std::shared_ptr<Texture> InsideTextures::Speckled(Color skin, Color flesh, Color speck, float specks, int seed) {
    return Cut("speckled", [=](float u, float v) {
        const Polar p = At(u, v);
        Color c = N::Lit(flesh, 0.93f + 0.12f * N::Fractal(u, v, 10, 10, seed, 3));
        const N::Cell s = N::Cells(u, v, 20, seed + 1);
        // `specks` is a threshold on the cell's value, so raising it fills more cells. The radius
        // limits keep specks out of the middle and away from the skin.
        if (s.value < specks && s.nearest < 0.16f && p.r > 0.2f && p.r < 0.8f) c = speck;
        c = Color::Lerp(c, N::Lit(flesh, 1.06f), 1.0f - N::Edge(0.15f, 0.3f, p.r));
        return Color::Lerp(c, skin, Edge(p.r, 0.95f, 0.012f));
    });
}

std::shared_ptr<Texture> InsideTextures::Stone(Color skin, Color flesh, Color pit) {
    return Cut("stone fruit", [=](float u, float v) {
        const Polar p = At(u, v);
        Color c = N::Lit(flesh, 0.9f + 0.2f * N::Fractal(u, v, 12, 12, 13, 3));
        c = Color::Lerp(c, N::Lit(flesh, 1.15f), N::Edge(0.4f, 0.3f, p.r) * 0.4f);
        // Weighting dx makes the pit an upright oval: its edge at 0.3 is reached at dy = 0.3 but
        // already at dx = 0.24.
        const float pitR = std::sqrt(p.dx * p.dx * 1.6f + p.dy * p.dy);
        c = Color::Lerp(c, N::Lit(pit, 0.95f + 0.1f * N::Noise(u, v, 30, 30, 2)), 1.0f - N::Edge(0.3f, 0.33f, pitR));
        return Color::Lerp(c, skin, Edge(p.r, 0.94f, 0.012f));
    });
}

std::shared_ptr<Texture> InsideTextures::Hollow(Color skin, Color flesh, Color strings, Color seed) {
    return Cut("hollow", [=](float u, float v) {
        const Polar p = At(u, v);
        Color c = N::Lit(flesh, 0.92f + 0.14f * N::Fractal(u, v, 10, 10, 21, 3));
        // Lobes and noise move the hollow's edge between about 0.45 and 0.59, so it is not a plain
        // circle.
        const float edge = 0.5f + 0.05f * std::sin(p.angle * 6) + 0.04f * N::Noise(u, v, 12, 12, 4);
        const float hollow = 1.0f - N::Edge(edge - 0.03f, edge, p.r);
        const float fibre = N::Noise(p.angle / kTwoPi + 0.5f, p.r, 40, 4, 6);
        c = Color::Lerp(c, N::Lit(strings, 0.8f + 0.4f * fibre), hollow);
        const N::Cell s = N::Cells(u, v, 12, 8);
        const Vec2 o = s.offset;
        // An upright oval round the cell's point, about 0.14 to each side and 0.24 up and down, in
        // cell widths.
        if (hollow > 0.5f && p.r > 0.15f && s.value < 0.6f && o.x * o.x * 3 + o.y * o.y < 0.06f) c = seed;
        return Color::Lerp(c, skin, Edge(p.r, 0.95f, 0.012f));
    });
}

std::shared_ptr<Texture> InsideTextures::Porous(Color crust, Color crumb, Color hole, float holes, bool round, int seed) {
    return Cut("porous", [=](float u, float v) {
        const Polar p = At(u, v);
        Color c = N::Lit(crumb, 0.92f + 0.14f * N::Fractal(u, v, 14, 14, seed, 3));
        if (round) {
            // Cheese: a few clean round holes, shaded on one side.
            const N::Cell s = N::Cells(u, v, 6, seed + 1);
            // The same value decides whether a cell has a hole and how big it is, so a lower
            // `holes` removes the largest first: at 0.5 no hole is wider in radius than 0.23.
            const float size = 0.12f + 0.22f * s.value;
            if (s.value < holes && s.nearest < size) c = Color::Lerp(hole, N::Lit(hole, 0.75f), N::Edge(-size, size, s.offset.y));
        } else {
            // Crumb: many irregular bubbles of every size.
            for (const int cells : {10, 22}) {
                const N::Cell s = N::Cells(u, v, cells, seed + cells);
                // Here `holes` scales the bubbles instead of choosing cells: value 0.8 with holes
                // 0.5 gives 0.22, and at 0 small ones of 0.1 remain.
                const float size = 0.1f + 0.3f * s.value * holes;
                // The noise varies the limit from place to place, so the bubbles come out ragged.
                if (s.nearest < size * (0.8f + 0.4f * N::Noise(u, v, 50, 50, seed))) c = Color::Lerp(c, hole, 0.75f);
            }
        }
        return Color::Lerp(c, crust, Edge(p.square, 0.93f, 0.02f));
    });
}

std::shared_ptr<Texture> InsideTextures::Veined(Color rind, Color paste, Color vein, int seed) {
    return Cut("veined", [=](float u, float v) {
        const Polar p = At(u, v);
        Color c = N::Lit(paste, 0.95f + 0.08f * N::Fractal(u, v, 8, 8, seed, 3));
        const N::Cell s = N::Cells(u, v, 7, seed + 2);
        // The two nearest points are equally far on the border between cells, so this is 0 there
        // and grows inwards: a net of thin lines.
        const float crack = s.second - s.nearest;
        // The second factor, a broad noise mask, breaks the net into separate veins.
        const float blue = (1.0f - N::Edge(0.02f, 0.12f, crack)) * N::Edge(0.4f, 0.6f, N::Fractal(u, v, 6, 6, seed + 5, 3));
        c = Color::Lerp(c, N::Lit(vein, 0.85f + 0.3f * N::Noise(u, v, 60, 60, seed)), blue);
        return Color::Lerp(c, rind, Edge(p.square, 0.94f, 0.02f));
    });
}

std::shared_ptr<Texture> InsideTextures::Layered(Color icing, Color sponge, Color cream, Color jam) {
    return Cut("layered", [=](float u, float v) {
        const Polar p = At(u, v);
        Color c = N::Lit(sponge, 0.9f + 0.16f * N::Fractal(u, v, 18, 18, 17, 3));
        const N::Cell air = N::Cells(u, v, 30, 18);
        if (air.nearest < 0.18f && air.value < 0.6f) c = N::Lit(c, 0.85f);
        // Two fillings across the middle and a coat of icing all round.
        const float wave = 0.012f * std::sin(u * 25.0f);
        // The wave is added here and subtracted for the jam, so the bands sway in opposite
        // directions, each by at most 0.012.
        const float creamBand = 1.0f - N::Edge(0.035f, 0.05f, std::fabs(v - 0.36f + wave));
        const float jamBand = 1.0f - N::Edge(0.025f, 0.04f, std::fabs(v - 0.64f - wave));
        c = Color::Lerp(c, cream, creamBand);
        c = Color::Lerp(c, jam, jamBand);
        return Color::Lerp(c, icing, Edge(p.square, 0.9f, 0.015f));
    });
}

std::shared_ptr<Texture> InsideTextures::Straw(Color board, Color straw) {
    return Cut("straw", [=](float u, float v) {
        const Polar p = At(u, v);
        // Stalks in every direction: short bright strokes over darker straw.
        Color c = N::Lit(straw, 0.55f + 0.2f * N::Noise(u, v, 12, 12, 71));
        for (const int seed : {72, 73, 74}) {
            const N::Cell cell = N::Cells(u, v, 18, seed);
            // The cell's random value serves as the stalk's direction and, below, its brightness.
            const float angle = cell.value * kTwoPi;
            const Vec2 along{std::cos(angle), std::sin(angle)};
            // The cross product gives the distance from the stalk's line, and the dot product
            // below the distance along it. With angle 0, an offset of (0.3, 0.04) is 0.04 aside
            // and 0.3 along, so it is painted.
            const float side = std::fabs(cell.offset.x * along.y - cell.offset.y * along.x);
            const float length = std::fabs(Vec2::Dot(cell.offset, along));
            if (side < 0.05f && length < 0.7f) c = N::Lit(straw, 0.9f + 0.25f * cell.value);
        }
        // The larger of the two distances is constant along a square, so the boards form a
        // straight frame, a tenth of the picture wide on each side.
        const float frame = N::Edge(0.8f, 0.82f, std::max(std::fabs(p.dx), std::fabs(p.dy)));
        return Color::Lerp(c, N::Lit(board, 0.9f + 0.1f * N::Noise(u, v, 30, 4, 75)), frame);
    });
}

std::shared_ptr<Texture> InsideTextures::Cracked(Color ice, int seed) {
    return Cut("cracked ice", [=](float u, float v) {
        const Polar p = At(u, v);
        const float cloud = N::Fractal(u, v, 5, 5, seed, 4);
        Color c = Color::Lerp(ice, Color::FromRgb(0xF4FBFF), N::Edge(0.45f, 0.8f, cloud) * 0.8f);
        c = Color::Lerp(c, Color::FromRgb(0xFFFFFF), (1.0f - p.r) * 0.3f);
        for (const int cells : {4, 9}) {
            const N::Cell s = N::Cells(u, v, cells, seed + cells);
            // Distances are in cell widths, so the limit grows with the cell count: 0.03 / 4 and
            // 0.0675 / 9 are both 0.0075 of the picture, and both crack layers look equally thin.
            if (s.second - s.nearest < 0.03f * static_cast<float>(cells) / 4) c = Color::Lerp(c, Color::FromRgb(0xFFFFFF), 0.85f);
        }
        const N::Cell bubble = N::Cells(u, v, 24, seed + 40);
        if (bubble.value < 0.25f && bubble.nearest < 0.14f) c = Color::Lerp(c, Color::FromRgb(0xFFFFFF), 0.6f);
        return c;
    });
}

std::shared_ptr<Texture> InsideTextures::Solid(Color base, Color grain, float variation, float grains, int seed) {
    return Cut("solid", [=](float u, float v) {
        Color c = N::Lit(base, 1.0f + variation * (N::Fractal(u, v, 6, 6, seed, 4) - 0.5f) * 2);
        // Halving the pixel position gives a 2 by 2 block one shared value, so a grain is two
        // pixels wide. Raising `grains` colours more blocks.
        const float g = N::Lattice(static_cast<int>(u * kSize * 0.5f), static_cast<int>(v * kSize * 0.5f), kSize / 2, seed + 5);
        if (g < grains) c = Color::Lerp(c, grain, 0.85f);
        return c;
    });
}

std::shared_ptr<Texture> InsideTextures::Wax(Color wax) {
    return Cut("wax", [=](float u, float v) {
        const Polar p = At(u, v);
        Color c = N::Lit(wax, 0.96f + 0.08f * N::Fractal(u, v, 6, 6, 51, 3));
        c = Color::Lerp(c, N::Lit(wax, 1.1f), N::Edge(0.6f, 0.9f, p.r) * 0.5f);
        // The dark wick comes last, so the wax shading can't tint it.
        return Color::Lerp(c, Color::FromRgb(0x1E1A17), 1.0f - N::Edge(0.045f, 0.06f, p.r));
    });
}

std::shared_ptr<Texture> InsideTextures::Liquid(Color liquid, Color glass) {
    return Cut("liquid", [=](float u, float v) {
        const Polar p = At(u, v);
        Color c = Color::Lerp(N::Lit(liquid, 1.25f), liquid, N::Edge(0.0f, 0.9f, p.r));
        const N::Cell bubble = N::Cells(u, v, 12, 61);
        // Compares the distance with a radius instead of an upper limit, so only the bubble's
        // outline is drawn: value 0.2 gives a ring at 0.105.
        if (bubble.value < 0.35f && std::fabs(bubble.nearest - 0.15f * (0.5f + bubble.value)) < 0.03f)
            c = Color::Lerp(c, Color{1, 1, 1, 1}, 0.5f);
        return Color::Lerp(c, glass, Edge(p.r, 0.93f, 0.01f));
    });
}

std::shared_ptr<Texture> InsideTextures::Marble(Color base, Color vein, int seed) {
    return Cut("marble", [=](float u, float v) {
        const float turb = N::Fractal(u, v, 3, 3, seed, 5);
        // The noise bends the slanted waves by up to 2.5 periods. Veins lie where the sine crosses
        // 0, and the absolute value makes both sides of the crossing alike.
        const float line = std::fabs(std::sin(kTwoPi * (u + 1.5f * v + 2.5f * turb)));
        return Color::Lerp(N::Lit(base, 0.95f + 0.08f * turb), vein, 1.0f - N::Edge(0.0f, 0.05f, line));
    });
}

}  // namespace ws
