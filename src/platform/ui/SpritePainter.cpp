#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/system/Log.h"

namespace ws {

namespace {

float Coverage(float distance) { return Mathf::Clamp01(0.5f - distance); }

Color Mix(Color under, Color over, float amount) {
    return {Mathf::LerpUnclamped(under.r, over.r, amount), Mathf::LerpUnclamped(under.g, over.g, amount),
            Mathf::LerpUnclamped(under.b, over.b, amount), 1.0f};
}

uint8_t ToByte(float channel) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f)); }

}  // namespace

SpritePainter::SpritePainter(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    if (width < 1 || height < 1)
        Log::Warning("SpritePainter: size " + std::to_string(width) + "x" + std::to_string(height) +
                     " taken as " + std::to_string(width_) + "x" + std::to_string(height_));
}

void SpritePainter::Fill(const Shape& shape, Color color) { layers_.push_back({shape, color, false}); }

void SpritePainter::Cut(const Shape& shape) { layers_.push_back({shape, Color::clear(), true}); }

SpritePainter::Sample SpritePainter::At(Vec2 point, std::vector<float>& distances) const {
    distances.resize(layers_.size());
    for (size_t i = 0; i < layers_.size(); ++i) distances[i] = layers_[i].shape.Distance(point);

    // Beyond every layer the colour of the nearest solid one carries on, so edges filter cleanly.
    Color color = Color::white();
    float nearest = std::numeric_limits<float>::infinity();
    for (int pass = 0; pass < 2 && !(nearest < std::numeric_limits<float>::infinity()); ++pass)
        for (size_t i = 0; i < layers_.size(); ++i)
            if (!layers_[i].cut && (pass == 1 || layers_[i].color.a >= 0.5f) && distances[i] < nearest) {
                nearest = distances[i];
                color = layers_[i].color;
            }

    float silhouette = std::numeric_limits<float>::infinity();
    float coverage = 0;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const Layer& layer = layers_[i];
        const float covered = Coverage(distances[i]);
        if (layer.cut) {
            silhouette = std::max(silhouette, -distances[i]);
            coverage *= 1.0f - covered;
            continue;
        }
        silhouette = std::min(silhouette, distances[i]);
        const float amount = covered * Mathf::Clamp01(layer.color.a);
        color = Mix(color, layer.color, amount);
        coverage = coverage + (1.0f - coverage) * amount;
    }
    return {color, silhouette, coverage};
}

std::shared_ptr<Texture> SpritePainter::Render(bool distanceField) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    std::vector<float> distances;
    size_t at = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x, at += 4) {
            const Sample sample = At({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, distances);
            const float alpha = distanceField ? 0.5f - sample.distance / (2.0f * kSpread) : sample.coverage;
            pixels[at] = ToByte(sample.color.r);
            pixels[at + 1] = ToByte(sample.color.g);
            pixels[at + 2] = ToByte(sample.color.b);
            pixels[at + 3] = ToByte(alpha);
        }
    }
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
