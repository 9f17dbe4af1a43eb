#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace ws {

/// Draws a sprite as a quad in its transform's local XY plane, `sprite->size()` world units
/// (before the transform's scale) with the sprite's pivot at the transform's origin.
class SpriteRenderer : public Behaviour<SpriteRenderer, GeometryRenderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {}
    /// A copy shares the sprite and the shared material.
    SpriteRenderer(const SpriteRenderer& other) = default;

    /// Null draws nothing.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void sprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    /// Multiplies the material's tint, per vertex.
    Color color() const { return color_; }
    void color(Color color) { color_ = color; }
    /// Mirror the quad about the pivot, horizontally or vertically.
    bool flipX() const { return flipX_; }
    void flipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void flipY(bool flip) { flipY_ = flip; }

    /// Optional; shared as given.
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void sharedMaterial(std::shared_ptr<Material> material) { sharedMaterial_ = std::move(material); }
    /// What the sprite is drawn with: the shared material, else one made for the sprite (its
    /// shader hint, its texture as "_MainTex", transparent), remade when the sprite changes.
    /// Null without either.
    std::shared_ptr<Material> material();

    /// The quad's corners in world space; zero size at the object's position without a sprite.
    Bounds bounds() const;

    void BuildGeometry(const Camera& camera, std::vector<Geometry>& out) override;

private:
    /// The quad's corners in the local XY plane, in the order bottom left, bottom right, top right, top left.
    std::array<Vec3, 4> LocalCorners() const;

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    std::shared_ptr<Material> sharedMaterial_;
    std::shared_ptr<Material> madeMaterial_;
    // What madeMaterial_ was made from, to notice a change.
    std::shared_ptr<Texture> madeTexture_;
    std::string madeShader_;
};

}  // namespace ws
