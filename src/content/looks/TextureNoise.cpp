/*
 * Computes repeatable noise from lattice coordinates and a seed, with no stored state. Noise,
 * Fractal and Cells get their random values from Lattice, whose hash gives the same number for the
 * same inputs. Wrapping the coordinates before hashing is what makes the patterns tile.
 */
#include "content/looks/TextureNoise.h"

#include <cmath>
#include <cstdint>

#include "platform/math/Mathf.h"

namespace ws {

namespace {

// In C++ % keeps the sign, so -1 with period 5 is first -1, then 4.
int Wrap(int value, int period) { return ((value % period) + period) % period; }

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float TextureNoise::Lattice(int x, int y, int period, int seed) {
    x = Wrap(x, period);
    y = Wrap(y, period);
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result stops just short of 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

float TextureNoise::Noise(float u, float v, int periodU, int periodV, int seed) {
    const float x = u * static_cast<float>(periodU), y = v * static_cast<float>(periodV);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
    // Rows and columns wrap on their own periods: the cell index is wrapped before hashing.
    const auto at = [&](int i, int j) {
        // The combined period exceeds both wrapped indices, so Lattice's own wrap leaves them
        // alone: 6 by 4 gives 25.
        return Lattice(Wrap(i, periodU), Wrap(j, periodV), periodU * periodV + 1, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return Mathf::Lerp(Mathf::Lerp(a, b, fx), Mathf::Lerp(c, d, fx), fy);
}

float TextureNoise::Fractal(float u, float v, int periodU, int periodV, int seed, int octaves) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * Noise(u, v, periodU << o, periodV << o, seed + o * 31);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // Three octaves weigh 1.75 together; octaves must be at least 1, or this is 0 / 0.
    return sum / weight;
}

TextureNoise::Cell TextureNoise::Cells(float u, float v, int period, int seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    Cell cell{1e9f, 1e9f, 0, {}};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            // Left unwrapped so that distances stay true across the seam, while Lattice wraps them
            // for the hash.
            const int gx = cx + i, gy = cy + j;
            const Vec2 point{static_cast<float>(gx) + Lattice(gx, gy, period, seed),
                             static_cast<float>(gy) + Lattice(gx, gy, period, seed + 17)};
            const Vec2 offset{x - point.x, y - point.y};
            const float distance = offset.magnitude();
            if (distance < cell.nearest) {
                cell.second = cell.nearest;
                cell.nearest = distance;
                cell.value = Lattice(gx, gy, period, seed + 29);
                cell.offset = offset;
            } else if (distance < cell.second) {
                cell.second = distance;
            }
        }
    return cell;
}

float TextureNoise::Edge(float edge0, float edge1, float x) {
    // The edges must differ, because their gap is the divisor.
    const float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

}  // namespace ws
