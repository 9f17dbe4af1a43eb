#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/ChangeStamp.h"

namespace ws {

/// An RGBA8 image in memory, for the renderer to upload. Row 0 is the bottom row, as GL
/// expects. Shared between materials by `std::shared_ptr<Texture>`.
class Texture {
public:
    Texture() = default;
    /// `width` x `height` pixels of `fill`; a size that is not positive gives an empty texture (logged).
    Texture(int width, int height, Color fill = Color::white());
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::white());
    /// A `width` x `height` texture whose pixels `paint` makes the first time anything reads or
    /// writes them (the renderer's upload, say): art that may never be shown costs nothing. `paint`
    /// gets the texture with its size set and must fill it (SetPixels); it runs once.
    static std::shared_ptr<Texture> Deferred(int width, int height, std::function<void(Texture&)> paint);

    const std::string& name() const { return name_; }
    void name(std::string name) { name_ = std::move(name); }

    int width() const { return width_; }
    int height() const { return height_; }
    /// width * height * 4 bytes, R, G, B, A per pixel, rows bottom to top.
    const std::vector<uint8_t>& pixels() const {
        Realize();
        return pixels_;
    }
    /// False while a deferred texture's pixels are still to be made.
    bool realized() const { return !pending_; }
    /// Replaces the image; refused (logged, texture unchanged) unless `rgba` holds width * height * 4 bytes.
    bool SetPixels(int width, int height, std::vector<uint8_t> rgba);

    /// Outside the image reads clear and writes nothing.
    Color GetPixel(int x, int y) const;
    /// Channels are clamped to [0, 1] and rounded to the nearest byte.
    void SetPixel(int x, int y, Color color);

    /// Whether uv outside [0, 1] repeats the image (surfaces tiled by a pattern) or takes its
    /// edge (sprites, pictures); clamped by default.
    bool repeat() const { return repeat_; }
    void repeat(bool repeat);

    /// Changes whenever the pixels or the wrap do; never 0.
    uint64_t version() const { return version_; }

private:
    /// Makes a deferred texture's pixels now.
    void Realize() const;

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    bool repeat_ = false;
    mutable std::function<void(Texture&)> pending_;  // a deferred texture's painter, until it runs
    uint64_t version_ = ChangeStamp::Next();
};

}  // namespace ws
