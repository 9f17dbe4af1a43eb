#pragma once

#include <memory>

#include "platform/render/Texture.h"

namespace ws {

/// The procedural textures of weapons and wheels. Each repeats and tiles seamlessly in both
/// directions, so it reads the same wherever a mesh's uv runs; all are pale and tinted by their material.
class WeaponTextures {
public:
    /// Growth rings along v, wavering across u.
    static std::shared_ptr<Texture> WoodGrain(int seed, float rings);
    /// A pebbled hide with a faint crease here and there.
    static std::shared_ptr<Texture> Leather();
    /// Bands of folded steel: light and dark lines that wave along the blade.
    static std::shared_ptr<Texture> Damascus();
    /// Fine grit with a few darker grains.
    static std::shared_ptr<Texture> StoneGrit();
    /// Faint pores and streaks along v.
    static std::shared_ptr<Texture> Bone();
};

}  // namespace ws
