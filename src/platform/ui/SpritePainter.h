#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Shape.h"

namespace ws {

/// Paints flat art from shapes in layers, back to front, on a canvas of pixels (origin bottom
/// left, y up). `Paint` gives a distance-field texture for the "Distance" shader: alpha holds the
/// whole silhouette's distance (0.5 on its outline, `kSpread` pixels to either end of the range),
/// rgb the colour of the layers there, carried on past the outline so filtering keeps edges clean.
class SpritePainter {
public:
    /// Pixels of distance from the outline to alpha 0 (outside) or 1 (inside).
    static constexpr float kSpread = 8.0f;

    /// A canvas of `width` x `height` pixels; sizes below 1 are taken as 1 (logged).
    SpritePainter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    Vec2 centre() const { return size() * 0.5f; }

    /// A layer on top of the ones before: `shape` in `color`; a colour's alpha below 1 lets the
    /// layers beneath show through its rgb (the silhouette still takes the whole shape).
    void Fill(const Shape& shape, Color color);
    /// Takes `shape` out of everything painted so far: a hole.
    void Cut(const Shape& shape);

    /// Whether layers far from a pixel are settled from their shapes' bounds (the default); off
    /// paints the same visible pixels the slow way, for checking the bounds.
    bool useBounds() const { return useBounds_; }
    void useBounds(bool value) { useBounds_ = value; }

    /// The distance-field texture, as described above.
    std::shared_ptr<Texture> Paint() const;
    /// A plain picture instead: colours over a clear ground, edges anti-aliased over one pixel.
    std::shared_ptr<Texture> PaintCoverage() const;
    /// `Paint` as a sprite of the whole canvas for the "Distance" shader, nine-sliced by `border` (pixels).
    std::shared_ptr<Sprite> PaintSprite(std::string name, Sprite::Border border = {},
                                        float pixelsPerUnit = 100.0f) const;

private:
    struct Layer {
        Shape shape;
        Color color;
        bool cut = false;
    };
    struct Sample {
        Color color;       // rgb of the layers, straight
        float distance;    // the silhouette's signed distance
        float coverage;    // for the plain picture: anti-aliased, colour alphas applied
        float nearest;     // the distance of the layer whose colour carries on outside
    };
    /// The layers whose colour may carry on past the outline: the solid fills, or every fill when none is.
    std::vector<size_t> ColourSources() const;
    /// The sample from each layer's distance at the point.
    Sample Combine(const std::vector<float>& distances, const std::vector<size_t>& colourSources) const;
    /// The RGBA bytes a sample is stored as.
    static std::array<uint8_t, 4> Pixel(const Sample& sample, bool distanceField);
    std::shared_ptr<Texture> Render(bool distanceField) const;

    int width_;
    int height_;
    std::vector<Layer> layers_;
    bool useBounds_ = true;
};

}  // namespace ws
