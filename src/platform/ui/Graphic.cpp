#include "platform/ui/Graphic.h"

#include <cassert>

#include "platform/math/Matrix4.h"

#include "platform/scene/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiIndex.h"

namespace ws {

// A copy is not enabled anywhere yet, whatever the original is.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color_(other.color_),
      stateTint_(other.stateTint_),
      material_(other.material_),
      raycastTarget_(other.raycastTarget_) {}

Graphic::~Graphic() {
    if (indexedOn_) UiIndex::Remove(*indexedOn_, *this);
}

void Graphic::OnEnable() {
    indexedOn_ = &gameObject();
    UiIndex::Add(*indexedOn_, *this);
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    if (indexedOn_) UiIndex::Remove(*indexedOn_, *this);
    indexedOn_ = nullptr;
}

void Graphic::color(Color color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::stateTint(Color tint) {
    if (tint == stateTint_) return;
    stateTint_ = tint;
    SetVerticesDirty();
}

std::shared_ptr<Material> Graphic::material() const { return material_ ? material_ : defaultMaterial(); }

void Graphic::material(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    SetVerticesDirty();
}

std::shared_ptr<Material> Graphic::defaultMaterial() const {
    static const std::shared_ptr<Material> plain = [] {
        auto m = Material::Create("Unlit");
        m->name("UI plain");
        m->transparent(true);
        return m;
    }();
    return plain;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

RectTransform& Graphic::rectTransform() const {
    RectTransform* rect = gameObject().rectTransform();
    assert(rect && "a Graphic lives on a UI object (Scene::CreateUIObject)");
    return *rect;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    const Rect r = localRect();
    const Matrix4& toScreen = transform().localToWorldMatrix();
    // Solve point = c0 + s * (c3 - c0) + t * (c1 - c0) on the screen plane: inside when both are in [0, 1).
    const Vec2 origin = toScreen.MultiplyPoint3x4(Vec3{r.xMin(), r.yMin(), 0.0f}).xy();
    const Vec2 u = toScreen.MultiplyPoint3x4(Vec3{r.xMax(), r.yMin(), 0.0f}).xy() - origin;
    const Vec2 v = toScreen.MultiplyPoint3x4(Vec3{r.xMin(), r.yMax(), 0.0f}).xy() - origin;
    const float det = u.x * v.y - u.y * v.x;
    if (det == 0.0f) return false;
    const Vec2 p = screenPoint - origin;
    const float s = (p.x * v.y - p.y * v.x) / det;
    const float t = (u.x * p.y - u.y * p.x) / det;
    return s >= 0.0f && s < 1.0f && t >= 0.0f && t < 1.0f;
}

Rect Graphic::localRect() const { return measuredRect_ ? *measuredRect_ : rectTransform().rect(); }

Geometry& Graphic::GeometryFor(std::vector<Geometry>& out, const std::shared_ptr<Material>& material) {
    if (out.empty() || out.back().material != material) {
        out.emplace_back();
        out.back().material = material;
        // Room for a few quads up front: runs are short, and growing from nothing costs more than drawing.
        out.back().vertices.reserve(32);
        out.back().indices.reserve(48);
    }
    return out.back();
}

Vec3 Graphic::LocalToScreen(Vec2 local) const { return transform().TransformPoint(Vec3{local.x, local.y, 0.0f}); }

}  // namespace ws
