#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/system/Log.h"

namespace ws {

namespace {

// Local forms of the Mathf helpers, the same arithmetic, so the per-pixel loop can inline them.
float Clamp01(float value) { return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float Coverage(float distance) { return Clamp01(0.5f - distance); }

Color Mix(Color under, Color over, float amount) {
    return {Lerp(under.r, over.r, amount), Lerp(under.g, over.g, amount), Lerp(under.b, over.b, amount), 1.0f};
}

// Rounds half to even, as Mathf::RoundToInt does: adding 2^23 leaves no bits below the unit,
// so the float addition itself rounds, to even.
uint8_t ToByte(float channel) {
    constexpr float kUnit = 8388608.0f;
    const float scaled = channel * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<uint8_t>((scaled + kUnit) - kUnit);
}

}  // namespace

std::array<uint8_t, 4> SpritePainter::Pixel(const Sample& sample, bool distanceField) {
    const float alpha = distanceField ? 0.5f - sample.distance / (2.0f * kSpread) : sample.coverage;
    return {ToByte(sample.color.r), ToByte(sample.color.g), ToByte(sample.color.b), ToByte(alpha)};
}

SpritePainter::SpritePainter(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    if (width < 1 || height < 1)
        Log::Warning("SpritePainter: size " + std::to_string(width) + "x" + std::to_string(height) +
                     " taken as " + std::to_string(width_) + "x" + std::to_string(height_));
}

void SpritePainter::Fill(const Shape& shape, Color color) { layers_.push_back({shape, color, false}); }

void SpritePainter::Cut(const Shape& shape) { layers_.push_back({shape, Color::clear(), true}); }

std::vector<size_t> SpritePainter::ColourSources() const {
    std::vector<size_t> solid, fills;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].cut) continue;
        fills.push_back(i);
        if (layers_[i].color.a >= 0.5f) solid.push_back(i);
    }
    return solid.empty() ? fills : solid;
}

SpritePainter::Sample SpritePainter::Combine(const std::vector<float>& distances, const std::vector<size_t>& sources) const {
    // Beyond every layer the colour of the nearest solid one carries on, so edges filter cleanly.
    Color color = Color::white();
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i : sources)
        if (distances[i] < nearest) {
            nearest = distances[i];
            color = layers_[i].color;
        }

    float silhouette = std::numeric_limits<float>::infinity();
    float coverage = 0;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const Layer& layer = layers_[i];
        const float distance = distances[i];
        if (layer.cut) {
            silhouette = std::max(silhouette, -distance);
            if (distance < 0.5f) coverage *= 1.0f - Coverage(distance);
            continue;
        }
        silhouette = std::min(silhouette, distance);
        // A layer that covers nothing here would mix in nothing: skipping it changes no bit.
        if (!(distance < 0.5f)) continue;
        const float amount = Coverage(distance) * Clamp01(layer.color.a);
        color = Mix(color, layer.color, amount);
        coverage = coverage + (1.0f - coverage) * amount;
    }
    return {color, silhouette, coverage, nearest};
}

std::shared_ptr<Texture> SpritePainter::Render(bool distanceField) const {
    // Most of a sprite lies well inside or outside every edge, where the field is flat. The
    // image is worked in small cells: distances change by at most the distance moved, so a
    // layer whose edge is out of a cell's reach is read once at the cell's centre, and only
    // layers with an edge inside the cell are evaluated pixel by pixel.
    constexpr int kCell = 6;
    constexpr float kExact = std::numeric_limits<float>::infinity();
    const std::vector<size_t> sources = ColourSources();
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    std::vector<float> centre(layers_.size());
    std::vector<float> exactCentre(layers_.size());
    std::vector<float> distances(layers_.size());
    std::vector<size_t> near;
    // Past `edgeReach` from its edge a layer's exact distance no longer shows in a pixel.
    const float edgeReach = distanceField ? kSpread : 0.5f;
    const float pixelFar = useBounds_ ? edgeReach : kExact;
    const auto paint = [&](int x0, int y0, int x1, int y1) {
        const Vec2 middle{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
        const float reach = 0.5f * std::sqrt(static_cast<float>((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)));
        const float ramp = edgeReach + reach + 0.5f;
        // Any distance beyond this gives the same pixels, as long as it is known to be beyond.
        const float centreFar = useBounds_ ? ramp + 1.0f : kExact;
        for (size_t i = 0; i < layers_.size(); ++i) centre[i] = layers_[i].shape.Distance(middle, centreFar);
        // The silhouette's own ramp in reach: every layer is needed exactly.
        const bool flat = std::fabs(Combine(centre, sources).distance) > ramp;
        bool centreKnown = !useBounds_;
        if (centreKnown) exactCentre = centre;
        near.clear();
        for (size_t i = 0; i < layers_.size(); ++i)
            if (flat ? std::fabs(centre[i]) < 0.5f + reach : centre[i] < pixelFar + reach + 0.5f) near.push_back(i);
        // A layer read as merely far may still lend its colour to a point beyond every solid
        // layer: there, and only where it shows, the pixel is worked again from exact values.
        const auto settle = [&](Vec2 point, const Sample& sample) {
            std::array<uint8_t, 4> pixel = Pixel(sample, distanceField);
            if (!(sample.nearest >= pixelFar) || pixel[3] == 0) return pixel;
            if (!centreKnown) {
                for (size_t i = 0; i < layers_.size(); ++i) exactCentre[i] = layers_[i].shape.Distance(middle);
                centreKnown = true;
            }
            distances = exactCentre;
            if (flat) {
                for (size_t i : near) distances[i] = layers_[i].shape.Distance(point);
            } else {
                for (size_t i = 0; i < layers_.size(); ++i) distances[i] = layers_[i].shape.Distance(point);
            }
            const Sample exact = Combine(distances, sources);
            distances = centre;
            return Pixel(exact, distanceField);
        };
        // With no edge in reach the whole cell is one colour.
        const bool uniform = near.empty();
        std::array<uint8_t, 4> fill{};
        if (uniform) fill = settle(middle, Combine(centre, sources));
        distances = centre;
        for (int y = y0; y < y1; ++y) {
            size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x0)) * 4;
            for (int x = x0; x < x1; ++x, at += 4) {
                if (!uniform) {
                    const Vec2 point{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    for (size_t i : near) distances[i] = layers_[i].shape.Distance(point, pixelFar);
                    fill = settle(point, Combine(distances, sources));
                }
                std::copy(fill.begin(), fill.end(), pixels.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
    };
    for (int y0 = 0; y0 < height_; y0 += kCell)
        for (int x0 = 0; x0 < width_; x0 += kCell) paint(x0, y0, std::min(x0 + kCell, width_), std::min(y0 + kCell, height_));
    auto texture = std::make_shared<Texture>();
    texture->SetPixels(width_, height_, std::move(pixels));
    return texture;
}

std::shared_ptr<Texture> SpritePainter::Paint() const { return Render(true); }

std::shared_ptr<Texture> SpritePainter::PaintCoverage() const { return Render(false); }

std::shared_ptr<Sprite> SpritePainter::PaintSprite(std::string name, Sprite::Border border, float pixelsPerUnit) const {
    auto texture = Paint();
    texture->name(name);
    auto sprite = Sprite::Create(std::move(texture), Rect(0, 0, size().x, size().y), {0.5f, 0.5f}, pixelsPerUnit, border,
                                 Sprite::kDistanceShader);
    sprite->name = std::move(name);
    return sprite;
}

}  // namespace ws
