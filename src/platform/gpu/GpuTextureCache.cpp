/*
 * Keeps a GL texture for each source texture and sends pixels again when the version differs. Get
 * returns a name for the caller to bind and stamps the entry's frame, which Evict uses to drop old
 * ones. Create must run first, since its white pixel stands in for textures without a size.
 */
#include "platform/gpu/GpuTextureCache.h"

#include <GLES3/gl3.h>

#include <iterator>  // std::next

#include "platform/render/Texture.h"

namespace ws {

namespace {

// Only level 0 is ever filled, so the minifying filter must not need mipmaps, as GL's default
// does. The texture stays bound, and Create relies on that for its upload.
GlObject MakeTexture() {
    GlObject texture = GlObject::Make(GlObject::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

void GpuTextureCache::Create() {
    white_ = MakeTexture();
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

unsigned GpuTextureCache::Get(const Texture& texture, uint64_t frame, bool& uploaded) {
    uploaded = false;
    // Returns before the map is touched, so an empty texture gets no entry.
    if (texture.width() <= 0 || texture.height() <= 0) return white_.id();
    Entry& entry = textures_[&texture];
    // Stamped before the version check, so unchanged textures in use also escape eviction.
    entry.lastUsedFrame = frame;
    if (entry.texture && entry.version == texture.version()) return entry.texture.id();

    if (!entry.texture) entry.texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, entry.texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An unchanged size overwrites the existing storage; a different one allocates it anew.
    if (entry.width == texture.width() && entry.height == texture.height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.pixels().data());
    // Set on every upload, because the repeat setting may have changed with the version.
    const GLint wrap = texture.repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.version();
    entry.width = texture.width();
    entry.height = texture.height();
    uploaded = true;
    return entry.texture.id();
}

void GpuTextureCache::Evict(uint64_t frame, uint64_t keepFrames) {
    // erase returns the next iterator, so removal never leaves the loop on a dead entry.
    for (auto it = textures_.begin(); it != textures_.end();)
        it = frame - it->second.lastUsedFrame > keepFrames ? textures_.erase(it) : std::next(it);
}

}  // namespace ws
