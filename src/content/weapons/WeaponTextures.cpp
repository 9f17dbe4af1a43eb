/*
 * Paints five patterns by handing N::Paint a name, a pixel size and a function from (u, v) to a
 * colour. Each function mixes noise into one shade, with sine waves for the wood and damascus
 * bands. Seeds are fixed except in WoodGrain, whose caller picks the seed and ring count. For the
 * tiling to hold, every sine needs whole multiples of u and v.
 */
#include "content/weapons/WeaponTextures.h"

#include <algorithm>
#include <cmath>

#include "content/looks/TextureNoise.h"
#include "platform/math/Mathf.h"

namespace ws {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::kPi;

// Painted to repeat: blades take their uv from their shape in scene units and wheels wrap theirs ten times round.
using N = TextureNoise;

Color Grey(float value) { return {value, value, value, 1}; }

}  // namespace

std::shared_ptr<Texture> WeaponTextures::WoodGrain(int seed, float rings) {
    // A whole ring count brings the sine back at v = 1 to its phase at v = 0; 2.4 rings become 2,
    // and zero or less becomes 1.
    const int whole = std::max(1, Mathf::RoundToInt(rings));
    return N::Paint("wood grain", 64, 256, [seed, whole](float u, float v) {
        const float wobble = 0.05f * std::sin(kTwoPi * (u + 2 * v)) + 0.08f * (N::Fractal(u, v, 4, 4, seed, 3) - 0.5f);
        const float ring = 0.5f + 0.5f * std::sin(kTwoPi * (static_cast<float>(whole) * v + wobble * 3));
        const float fibre = N::Fractal(u, v, 16, 16, seed + 7, 2);
        const float shade = 0.7f + 0.22f * std::pow(ring, 3.0f) + 0.08f * fibre;
        return Color{shade, shade * 0.93f, shade * 0.86f, 1};
    });
}

std::shared_ptr<Texture> WeaponTextures::Leather() {
    return N::Paint("leather", 128, 128, [](float u, float v) {
        const float pebble = N::Fractal(u, v, 16, 16, 11, 3);
        // Creases follow the lines where this noise crosses 0.5: a value of 0.51 gives 0.01, under
        // the 0.02 limit, and darkens the shade by 0.12.
        const float crease = std::fabs(N::Fractal(u, v, 4, 4, 23, 2) - 0.5f);
        const float shade = 0.74f + 0.2f * pebble - (crease < 0.02f ? 0.12f : 0.0f);
        return Grey(shade);
    });
}

std::shared_ptr<Texture> WeaponTextures::Damascus() {
    return N::Paint("damascus", 256, 256, [](float u, float v) {
        // The layers fold along v and wander across u; whole waves keep the edges joined.
        const float fold = 0.08f * std::sin(kTwoPi * 3 * u + 1.3f) + 0.05f * std::sin(kTwoPi * (5 * u + 2 * v)) +
                           0.06f * (N::Fractal(u, v, 4, 4, 5, 2) - 0.5f);
        const float band = 0.5f + 0.5f * std::sin(kTwoPi * (9 * v + 4 * fold + 2 * u));
        // The power narrows the light bands: a band of 0.5 drops to about 0.22, giving a shade
        // near 0.67 instead of 0.79.
        const float shade = 0.58f + 0.42f * std::pow(band, 2.2f);
        return Grey(shade);
    });
}

std::shared_ptr<Texture> WeaponTextures::StoneGrit() {
    return N::Paint("stone grit", 128, 128, [](float u, float v) {
        const float grit = N::Fractal(u, v, 32, 32, 41, 2);
        // Scaling by the texture's own 128 pixels keeps each dark grain about one pixel wide.
        const float grain = N::Lattice(static_cast<int>(u * 128), static_cast<int>(v * 128), 128, 43);
        const float shade = 0.72f + 0.24f * grit - (grain > 0.93f ? 0.22f : 0.0f);
        return Grey(shade);
    });
}

std::shared_ptr<Texture> WeaponTextures::Bone() {
    return N::Paint("bone", 64, 128, [](float u, float v) {
        const float streak = N::Fractal(u, v, 8, 8, 61, 3);
        const float pore = N::Lattice(static_cast<int>(u * 64), static_cast<int>(v * 128), 64, 67) > 0.97f ? 0.1f : 0.0f;
        return Grey(0.86f + 0.14f * streak - pore);
    });
}

}  // namespace ws
