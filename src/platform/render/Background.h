#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/render/Material.h"

namespace ws {

/// The backdrop: one quad over the whole window, in the play area's pixels (origin at the area's
/// bottom left, so the corners lie outside it when the window is wider or taller; uv 0..1 over
/// the window), drawn behind everything with a "Background" gradient material.
class Background : public Behaviour<Background, GeometryRenderer> {
public:
    /// Starts with its own "Background" material: white to white, upwards, exponent and intensity 1.
    Background();
    /// A copy shares the material.
    Background(const Background& other) = default;

    /// Shared, so the game can tween its properties; null draws nothing.
    const std::shared_ptr<Material>& material() const { return material_; }
    void material(std::shared_ptr<Material> material) { material_ = std::move(material); }

    Space space() const override { return Space::Backdrop; }
    void BuildGeometry(const Camera& camera, std::vector<Geometry>& out) override;

    /// The gradient the "Background" shader draws at `uv`, computed on the CPU from the
    /// material's "_Color1", "_Color2", "_DirX", "_DirY", "_Exponent" and "_Intensity" (the last two 1 when absent).
    static Color Evaluate(const Material& material, Vec2 uv);

private:
    std::shared_ptr<Material> material_;
};

}  // namespace ws
