/*
 * Builds repeating surface textures for wood, leather, patterned steel, stone and bone from
 * arithmetic alone. A public method hands Paint a shading function of (u, v); Paint returns a
 * deferred texture at once, and the function runs for each pixel only when that texture is first
 * drawn. Lattice feeds Noise and Noise feeds Fractal, with a whole number of cells across the
 * square so that opposite edges meet.
 */
#include "content/WeaponTextures.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/math/Mathf.h"

namespace ws {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::kPi;

// A lattice value in [0, 1) that repeats every `period` cells.
float Lattice(int x, int y, int period, int seed) {
    // The remainder of a negative number is negative or zero in C++, so it is shifted up and
    // reduced again: with period 4, x = -1 gives -1, then 3, and x = 4 gives 0.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the largest result stays just below 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// Smooth value noise over the unit square, `period` cells across, tiling at the square's edges.
float Noise(float u, float v, int period, int seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Eases the blend so its slope is zero at the cell borders and no creases show there: 0.25
    // becomes 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
    const float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
    return Mathf::Lerp(Mathf::Lerp(a, b, fx), Mathf::Lerp(c, d, fx), fy);
}

// A few octaves of noise, in [0, 1].
float Fractal(float u, float v, int period, int seed, int octaves) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Doubling the period keeps it whole, so the finer octaves tile too. `octaves` must be at
        // least 1, or the division below is 0 / 0.
        sum += amplitude * Noise(u, v, period << o, seed + o * 31);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

// Painted when first drawn: a material nobody shows this session costs nothing at start-up.
template <class Shade>
std::shared_ptr<Texture> Paint(const char* name, int width, int height, Shade shade) {
    // The painter runs later, so `shade` is copied in and must hold its own values, not references
    // to a caller's locals.
    auto texture = Texture::Deferred(width, height, [width, height, shade](Texture& target) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
                target.SetPixel(x, y, shade(u, v));
            }
    });
    texture->name(name);
    // Blades take their uv from their shape in scene units and wheels wrap theirs ten times round.
    texture->repeat(true);
    return texture;
}

Color Grey(float value) { return {value, value, value, 1}; }

}  // namespace

std::shared_ptr<Texture> WeaponTextures::WoodGrain(int seed, float rings) {
    // Only a whole number of rings joins up at the edges: 6.4 becomes 6, and 0.3 is raised to 1.
    const int whole = std::max(1, Mathf::RoundToInt(rings));
    return Paint("wood grain", 64, 256, [seed, whole](float u, float v) {
        const float wobble = 0.05f * std::sin(kTwoPi * (u + 2 * v)) + 0.08f * (Fractal(u, v, 4, seed, 3) - 0.5f);
        const float ring = 0.5f + 0.5f * std::sin(kTwoPi * (static_cast<float>(whole) * v + wobble * 3));
        const float fibre = Fractal(u, v, 16, seed + 7, 2);
        const float shade = 0.7f + 0.22f * std::pow(ring, 3.0f) + 0.08f * fibre;
        return Color{shade, shade * 0.93f, shade * 0.86f, 1};
    });
}

std::shared_ptr<Texture> WeaponTextures::Leather() {
    return Paint("leather", 128, 128, [](float u, float v) {
        const float pebble = Fractal(u, v, 16, 11, 3);
        // Distance from the noise's middle value: only thin contour lines within 0.02 of 0.5
        // darken into creases.
        const float crease = std::fabs(Fractal(u, v, 4, 23, 2) - 0.5f);
        const float shade = 0.74f + 0.2f * pebble - (crease < 0.02f ? 0.12f : 0.0f);
        return Grey(shade);
    });
}

std::shared_ptr<Texture> WeaponTextures::Damascus() {
    return Paint("damascus", 256, 256, [](float u, float v) {
        // The layers fold along v and wander across u; whole waves keep the edges joined.
        const float fold = 0.08f * std::sin(kTwoPi * 3 * u + 1.3f) + 0.05f * std::sin(kTwoPi * (5 * u + 2 * v)) +
                           0.06f * (Fractal(u, v, 4, 5, 2) - 0.5f);
        const float band = 0.5f + 0.5f * std::sin(kTwoPi * (9 * v + 4 * fold + 2 * u));
        const float shade = 0.58f + 0.42f * std::pow(band, 2.2f);
        return Grey(shade);
    });
}

std::shared_ptr<Texture> WeaponTextures::StoneGrit() {
    return Paint("stone grit", 128, 128, [](float u, float v) {
        const float grit = Fractal(u, v, 32, 41, 2);
        // u * 128 is x + 0.5 on this 128-pixel canvas, so each pixel gets its own value, and those
        // above 0.93 become dark specks.
        const float grain = Lattice(static_cast<int>(u * 128), static_cast<int>(v * 128), 128, 43);
        const float shade = 0.72f + 0.24f * grit - (grain > 0.93f ? 0.22f : 0.0f);
        return Grey(shade);
    });
}

std::shared_ptr<Texture> WeaponTextures::Bone() {
    return Paint("bone", 64, 128, [](float u, float v) {
        const float streak = Fractal(u, v, 8, 61, 3);
        // The period is 64 but the canvas is 128 tall, so the pore pattern appears twice down it.
        const float pore = Lattice(static_cast<int>(u * 64), static_cast<int>(v * 128), 64, 67) > 0.97f ? 0.1f : 0.0f;
        return Grey(0.86f + 0.14f * streak - pore);
    });
}

}  // namespace ws
