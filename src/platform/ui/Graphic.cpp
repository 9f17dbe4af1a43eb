/*
 * Keeps a drawable listed in UiIndex while it is enabled, and supplies what its subclasses draw
 * and hit-test with. OnEnable and OnDisable add and remove the entry, while the colour, tint and
 * material setters mark the geometry stale. In Populate, a subclass takes its batch from
 * GeometryFor and maps points through the world matrix, whose output is used directly as screen
 * pixels. Raycast sends the local rect through that same matrix, so hits agree with what is drawn,
 * rotation and scale included.
 */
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

// Covers destruction without a prior OnDisable, which would leave the index pointing at a dead
// graphic. After OnDisable the pointer is null, so nothing is removed twice.
Graphic::~Graphic() {
    if (indexedOn_) UiIndex::Remove(*indexedOn_, *this);
}

void Graphic::OnEnable() {
    // Remembered so that removal names the same object as this Add, even from the destructor.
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

std::shared_ptr<Material> Graphic::defaultMaterial() const { return PlainMaterial(); }

const std::shared_ptr<Material>& Graphic::PlainMaterial() {
    // Built on the first call and then shared: GeometryFor compares material pointers, so plain
    // graphics can merge only if they hold this one instance.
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

Graphic::ScreenQuad Graphic::ScreenQuad::Of(const Matrix4& toScreen, const Rect& local) {
    ScreenQuad quad;
    // Three corners are enough because the transform is affine: the fourth is origin + u + v, even
    // when rotated or skewed.
    quad.origin = toScreen.MultiplyPoint3x4(Vec3{local.xMin(), local.yMin(), 0.0f}).xy();
    quad.u = toScreen.MultiplyPoint3x4(Vec3{local.xMax(), local.yMin(), 0.0f}).xy() - quad.origin;
    quad.v = toScreen.MultiplyPoint3x4(Vec3{local.xMin(), local.yMax(), 0.0f}).xy() - quad.origin;
    const Vec2 far = quad.origin + quad.u + quad.v;
    quad.lo = Vec2::Min(Vec2::Min(quad.origin, far), Vec2::Min(quad.origin + quad.u, quad.origin + quad.v));
    quad.hi = Vec2::Max(Vec2::Max(quad.origin, far), Vec2::Max(quad.origin + quad.u, quad.origin + quad.v));
    // The box only rejects; the margin leaves every edge case to the exact test below.
    const Vec2 margin = (quad.hi - quad.lo) * 1e-3f + Vec2::one() * 1e-3f;
    quad.lo = quad.lo - margin;
    quad.hi = quad.hi + margin;
    return quad;
}

bool Graphic::ScreenQuad::Contains(Vec2 point) const {
    if (point.x < lo.x || point.y < lo.y || point.x > hi.x || point.y > hi.y) return false;
    // Solve point = origin + s * u + t * v: inside when both are in [0, 1).
    const float det = u.x * v.y - u.y * v.x;
    // A quad flattened to a line or point, by zero width or zero scale for instance, contains
    // nothing, and the divisions below need a nonzero det.
    if (det == 0.0f) return false;
    const Vec2 p = point - origin;
    // With u = (10, 0), v = (0, 20) and p = (5, 5), det is 200, s = 100 / 200 = 0.5 and t = 50 /
    // 200 = 0.25, so the point is inside.
    const float s = (p.x * v.y - p.y * v.x) / det;
    const float t = (u.x * p.y - u.y * p.x) / det;
    return s >= 0.0f && s < 1.0f && t >= 0.0f && t < 1.0f;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    return ScreenQuad::Of(transform().localToWorldMatrix(), localRect()).Contains(screenPoint);
}

Rect Graphic::UnmeasuredRect() const { return rectTransform().rect(); }

Geometry& Graphic::GeometryFor(std::vector<Geometry>& out, const std::shared_ptr<Material>& material) const {
    // Looks at the last entry alone, since joining an earlier one would change the draw order. The
    // returned reference points into `out` and goes stale once another entry is appended.
    if (out.empty() || out.back().mesh || out.back().material != material) {
        if (drawnBy_) {
            out.push_back(drawnBy_->SpareBatch());
        } else {
            out.emplace_back();
            // Room for a few quads up front: runs are short, and growing from nothing costs more than drawing.
            out.back().vertices.reserve(32);
            out.back().indices.reserve(48);
        }
        out.back().material = material;
    }
    return out.back();
}

Vec3 Graphic::LocalToScreen(Vec2 local) const { return transform().TransformPoint(Vec3{local.x, local.y, 0.0f}); }

}  // namespace ws
