/*
 * Paints a colour gradient behind the whole window and can compute the same gradient on the CPU.
 * The constructor fills a material with neutral settings, and BuildGeometry hands that material
 * out with one window-sized quad. Evaluate keeps no state: it reads the gradient settings from
 * whichever material it is given.
 */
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
    // The whole window, in the play area's pixels: the set's colours fill the margins beside the area too.
    const Screen::Area area = Screen::area();
    // The area's offset within the window is negated because the quad is measured from the area's
    // corner. With a window 1000 wide and an area starting at x = 200, the quad runs from -200 to
    // 800.
    const auto x0 = static_cast<float>(-area.x), y0 = static_cast<float>(-area.y);
    const auto x1 = x0 + static_cast<float>(Screen::windowWidth());
    const auto y1 = y0 + static_cast<float>(Screen::windowHeight());
    Geometry geometry{material_, {}, {}};
    geometry.AddQuad({{x0, y0, 0}, Color::white(), {0, 0}}, {{x1, y0, 0}, Color::white(), {1, 0}},
                     {{x1, y1, 0}, Color::white(), {1, 1}}, {{x0, y1, 0}, Color::white(), {0, 1}});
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
    // Absent direction floats read as 0, so this also covers a material without them. A zero
    // direction would make the spread 0 and the division below meaningless.
    if (direction == Vec2::zero()) direction = Vec2::up();
    // The dot product reaches at most half this sum at the corners of the unit square, so dividing
    // by it makes the ramp span exactly 0 to 1. For a diagonal (0.707, 0.707) at uv (1, 1), that
    // is 0.5 + 0.707 / 1.414 = 1.
    const float spread = std::fabs(direction.x) + std::fabs(direction.y);
    float t = std::clamp(0.5f + Vec2::Dot(uv - Vec2(0.5f, 0.5f), direction) / spread, 0.0f, 1.0f);
    // The floor keeps the exponent above 0: pow(0, 0) is 1, which would turn the start of the ramp
    // into the second colour.
    t = std::pow(t, std::max(OneUnlessSet(material, "_Exponent"), 0.0001f));
    const Color mixed = Color::LerpUnclamped(material.GetColor("_Color1"), material.GetColor("_Color2"), t);
    const float intensity = OneUnlessSet(material, "_Intensity");
    return {mixed.r * intensity, mixed.g * intensity, mixed.b * intensity, 1.0f};
}

}  // namespace ws
