#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/gpu/GlObject.h"

namespace ws {

class Texture;

/// GPU copies of textures keyed by address and version, sampled linear and clamped, plus the
/// 1x1 white texture drawn where a material has none. Entries not used for a while are freed.
class GpuTextureCache {
public:
    /// Makes the white texture; call with the context current.
    void Create();
    /// The texture's GL name, uploading it when its pixels changed; `uploaded` tells whether they
    /// went up. An empty texture gives the white one.
    unsigned Get(const Texture& texture, uint64_t frame, bool& uploaded);
    unsigned white() const { return white_.id(); }
    /// Frees every entry not asked for in the `keepFrames` frames before `frame`.
    void Evict(uint64_t frame, uint64_t keepFrames);
    void Clear() { textures_.clear(); }
    /// Textures held on the GPU, the white one not counted.
    size_t size() const { return textures_.size(); }

private:
    struct Entry {
        GlObject texture;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
        uint64_t lastUsedFrame = 0;
    };

    std::unordered_map<const Texture*, Entry> textures_;
    GlObject white_;
};

}  // namespace ws
