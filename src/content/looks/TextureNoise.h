#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Texture.h"

namespace ws {

/// Tiling noise for painted textures: every function repeats over the unit square, so a
/// pattern wraps round a lathe's seam without a join.
class TextureNoise {
public:
    /// A value in [0, 1) per lattice cell, repeating every `period` cells.
    static float Lattice(int x, int y, int period, int seed);
    /// Smooth value noise in [0, 1], `periodU` × `periodV` cells over the square.
    static float Noise(float u, float v, int periodU, int periodV, int seed);
    /// Octaves of `Noise`, each twice as fine and half as strong, in [0, 1].
    static float Fractal(float u, float v, int periodU, int periodV, int seed, int octaves);
    /// Cellular noise over `period` × `period` jittered points: the distances to the nearest
    /// and the second nearest point (in cells), and the nearest point's own value in [0, 1).
    struct Cell {
        float nearest, second, value;
        Vec2 offset;  // from the nearest point to (u, v), in cells
    };
    static Cell Cells(float u, float v, int period, int seed);

    /// 0 up to `edge0`, 1 from `edge1`, a smooth (Hermite) rise between.
    static float Edge(float edge0, float edge1, float x);
    /// `color` with its brightness times `factor`, alpha kept.
    static Color Lit(Color color, float factor) { return {color.r * factor, color.g * factor, color.b * factor, color.a}; }

    /// A `width` × `height` texture whose pixels `shade(u, v)` paints when it is first drawn, so
    /// a texture nobody shows this session costs nothing at start-up.
    template <class Shade>
    static std::shared_ptr<Texture> Paint(std::string name, int width, int height, Shade shade, bool repeat = true) {
        auto texture = Texture::Deferred(width, height, [width, height, shade](Texture& target) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    target.SetPixel(x, y, shade((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                                (static_cast<float>(y) + 0.5f) / static_cast<float>(height)));
        });
        texture->name(std::move(name));
        texture->repeat(repeat);
        return texture;
    }
    /// A square one, `size` pixels across.
    template <class Shade>
    static std::shared_ptr<Texture> Paint(std::string name, int size, Shade shade, bool repeat = true) {
        return Paint(std::move(name), size, size, std::move(shade), repeat);
    }
};

}  // namespace ws
