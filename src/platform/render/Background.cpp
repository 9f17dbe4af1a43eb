#include "platform/render/Background.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"

namespace ws {

Background::Background() : material_(Material::Create("Background")) {
    material_->SetColor("_Color1", Color::white());
    material_->SetColor("_Color2", Color::white());
    material_->SetFloat("_DirX", 0.0f);
    material_->SetFloat("_DirY", 1.0f);
    material_->SetFloat("_Exponent", 1.0f);
    material_->SetFloat("_Intensity", 1.0f);
}

void Background::BuildGeometry(const Camera&, std::vector<Geometry>& out) {
    if (!material_) return;
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    Geometry geometry{material_, {}, {}};
    geometry.AddQuad({{0, 0, 0}, Color::white(), {0, 0}}, {{w, 0, 0}, Color::white(), {1, 0}},
                     {{w, h, 0}, Color::white(), {1, 1}}, {{0, h, 0}, Color::white(), {0, 1}});
    out.push_back(std::move(geometry));
}

namespace {

// A background material without these draws at full strength with a straight ramp, as the GPU does.
float OneUnlessSet(const Material& material, std::string_view property) {
    return material.HasFloat(property) ? material.GetFloat(property) : 1.0f;
}

}  // namespace

Color Background::Evaluate(const Material& material, Vec2 uv) {
    Vec2 direction = Vec2(material.GetFloat("_DirX"), material.GetFloat("_DirY")).normalized();
    if (direction == Vec2::zero()) direction = Vec2::up();
    const float spread = std::fabs(direction.x) + std::fabs(direction.y);
    float t = std::clamp(0.5f + Vec2::Dot(uv - Vec2(0.5f, 0.5f), direction) / spread, 0.0f, 1.0f);
    t = std::pow(t, std::max(OneUnlessSet(material, "_Exponent"), 0.0001f));
    const Color mixed = Color::LerpUnclamped(material.GetColor("_Color1"), material.GetColor("_Color2"), t);
    const float intensity = OneUnlessSet(material, "_Intensity");
    return {mixed.r * intensity, mixed.g * intensity, mixed.b * intensity, 1.0f};
}

}  // namespace ws
