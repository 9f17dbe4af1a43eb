#pragma once

#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/Texture.h"

namespace ws {

/// Pixels kept unstretched at each edge of a sprite when the interface nine-slices it.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    friend constexpr bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

/// A rectangle of a texture to be drawn as a picture: by a `SpriteRenderer` in the world, by the
/// interface's images (nine-sliced by `border`), or as a particle's look. A plain value, shared
/// by `std::shared_ptr<Sprite>`; the texture is shared too.
struct Sprite {
    using Border = SpriteBorder;

    /// The shader the sprite's pixels are meant for: generated distance-field art needs "Distance".
    static constexpr const char* kDistanceShader = "Distance";
    static constexpr const char* kUnlitShader = "Unlit";

    std::string name;
    std::shared_ptr<Texture> texture;
    /// In the texture's pixels, origin bottom left (rows run bottom to top).
    Rect rect;
    /// The point the sprite is placed and turned by, as a fraction of `rect` (0, 0 bottom left).
    Vec2 pivot{0.5f, 0.5f};
    /// Texture pixels per world unit (or per interface unit); above 0.
    float pixelsPerUnit = 100.0f;
    Border border;
    /// Shader hint for a material made from the sprite: `kDistanceShader` or `kUnlitShader`.
    std::string material = kUnlitShader;

    /// The whole texture, pivot in the centre. A null texture gives an empty sprite (logged).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string material = kUnlitShader);
    /// `rect` is clipped to the texture; a pixelsPerUnit that is not above 0 falls back to 100 (logged).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Border border = {},
                                          std::string material = kUnlitShader);

    /// The rect's size in world units (rect / pixelsPerUnit).
    Vec2 size() const;
    /// Where the pivot sits, in world units from the rect's bottom-left corner.
    Vec2 pivotOffset() const { return Vec2::Scale(pivot, size()); }
    /// The rect in the texture's uv space (0..1, bottom left); the whole 0..1 square without a texture.
    Rect uvRect() const;
    /// The uv at a fraction of the rect (0, 0 its bottom-left corner, 1, 1 its top right).
    Vec2 Uv(Vec2 fraction) const;
};

}  // namespace ws
