/*
 * Holds an RGBA8 image whose pixels may be made late. A deferred texture knows its size at once
 * but keeps a painter in place of pixels; reads and writes of the pixels go through Realize first,
 * which runs that painter a single time. Edits to the pixels, and a real change of the wrap mode,
 * take a new stamp so that users of the texture can notice them.
 */
#include "platform/render/Texture.h"

#include <string>

#include "platform/system/Log.h"

namespace ws {

namespace {

// Clamping comes first, so a channel of 1.5 gives 255 instead of overflowing the byte; 0.2 gives
// 51.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Texture::Texture(int width, int height, Color fill) {
    if (width <= 0 || height <= 0) {
        Log::Error("Texture: size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
        return;
    }
    width_ = width;
    height_ = height;
    const uint8_t texel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = texel[i % 4];
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<void(Texture&)> paint) {
    // Doubles as the fallback: a refused request still returns a usable 1 x 1 clear texture, never
    // null.
    auto texture = std::make_shared<Texture>(1, 1, Color::clear());
    if (width <= 0 || height <= 0 || !paint) {
        Log::Error("Texture: a deferred texture needs a positive size and a painter");
        return texture;
    }
    texture->pixels_.clear();
    texture->width_ = width;
    texture->height_ = height;
    texture->pending_ = std::move(paint);
    return texture;
}

void Texture::Realize() const {
    if (!pending_) return;
    // Taken out first: the painter writes through SetPixels, which must not paint again.
    const std::function<void(Texture&)> paint = std::move(pending_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
    // realized() and the check above depend on that.
    pending_ = nullptr;
    // Making the pixels is not a change anyone can see: they read as if they had always been there.
    auto& self = const_cast<Texture&>(*this);
    const int width = width_, height = height_;
    // Gives the painter a full-sized zeroed buffer, so it can also write with SetPixel, and
    // whatever it leaves untouched stays clear.
    self.pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    paint(self);
    if (self.width_ != width || self.height_ != height) {
        Log::Error("Texture '" + name_ + "': its painter changed its size; kept as painted");
    }
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    // Runs a waiting painter before the image is replaced; left pending, it would paint over the
    // new pixels at the next read.
    Realize();
    // Signs are checked before the casts to size_t, where the product wraps: -1 x -1 would come
    // out as 4 bytes and pass. A zero size with no bytes is accepted.
    const bool sizeOk = width >= 0 && height >= 0;
    if (!sizeOk || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture '" + name_ + "': " + std::to_string(rgba.size()) + " bytes do not make a " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA8 image; texture unchanged");
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    version_ = ChangeStamp::Next();
    return true;
}

Color Texture::GetPixel(int x, int y) const {
    Realize();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // Four bytes per pixel, row by row: in an image 4 wide, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
    Realize();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    version_ = ChangeStamp::Next();
}

void Texture::repeat(bool repeat) {
    // Setting the same value again keeps the version, so it doesn't look like a change.
    if (repeat_ == repeat) return;
    repeat_ = repeat;
    version_ = ChangeStamp::Next();
}

}  // namespace ws
