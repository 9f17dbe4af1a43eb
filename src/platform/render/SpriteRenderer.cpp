/*
 * Turns a sprite into one tinted quad in world space. BuildGeometry picks the material, takes the
 * local corners, moves them through the transform and appends the result; bounds follows the same
 * corners, so the box matches what is drawn. The material made for a sprite is cached along with
 * the texture and shader name it came from.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/scene/Transform.h"

namespace ws {

std::shared_ptr<Material> SpriteRenderer::material() {
    if (sharedMaterial_) return sharedMaterial_;
    if (!sprite_) return nullptr;
    // Compares the texture and shader name, not the sprite, so switching between sprites cut from
    // one texture with the same shader hint keeps the material.
    if (!madeMaterial_ || madeTexture_ != sprite_->texture || madeShader_ != sprite_->material) {
        madeMaterial_ = Material::Create(sprite_->material);
        madeMaterial_->mainTexture(sprite_->texture);
        madeMaterial_->transparent(true);
        madeTexture_ = sprite_->texture;
        madeShader_ = sprite_->material;
    }
    return madeMaterial_;
}

// Needs a sprite; both callers check first. A 2 x 1 sprite with a centred pivot spans (-1, -0.5)
// to (1, 0.5), and flipX swaps the signs of its x values.
std::array<Vec3, 4> SpriteRenderer::LocalCorners() const {
    const Vec2 low = -sprite_->pivotOffset();
    const Vec2 high = low + sprite_->size();
    // Flipping mirrors about the pivot, which sits at the local origin.
    const float sx = flipX_ ? -1.0f : 1.0f;
    const float sy = flipY_ ? -1.0f : 1.0f;
    return {Vec3{low.x * sx, low.y * sy, 0}, Vec3{high.x * sx, low.y * sy, 0}, Vec3{high.x * sx, high.y * sy, 0},
            Vec3{low.x * sx, high.y * sy, 0}};
}

Bounds SpriteRenderer::bounds() const {
    const Transform& pose = transform();
    Bounds box(pose.position(), Vec3::zero());
    if (!sprite_) return box;
    const auto corners = LocalCorners();
    // Starts at a corner, not the object's position, because a pivot outside the rect would
    // otherwise stretch the box.
    box.center = pose.TransformPoint(corners[0]);
    for (const Vec3& corner : corners) box.Encapsulate(pose.TransformPoint(corner));
    return box;
}

void SpriteRenderer::BuildGeometry(const Camera&, std::vector<Geometry>& out) {
    if (!sprite_) return;
    auto drawn = material();
    if (!drawn) return;
    const auto corners = LocalCorners();
    const Transform& pose = transform();
    Geometry geometry{std::move(drawn), {}, {}};
    geometry.vertices.reserve(4);
    geometry.indices.reserve(6);
    // Each uv stays with its corner whatever the flips, so moving the corners is what mirrors the
    // picture.
    geometry.AddQuad({pose.TransformPoint(corners[0]), color_, sprite_->Uv({0, 0})},
                     {pose.TransformPoint(corners[1]), color_, sprite_->Uv({1, 0})},
                     {pose.TransformPoint(corners[2]), color_, sprite_->Uv({1, 1})},
                     {pose.TransformPoint(corners[3]), color_, sprite_->Uv({0, 1})});
    out.push_back(std::move(geometry));
}

}  // namespace ws
