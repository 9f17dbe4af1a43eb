#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Geometry.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace ws {

class Canvas;
class RectTransform;

/// Something the interface draws inside its rect transform: an image or a text. The canvas
/// above it asks it each frame for its geometry, in screen pixels. Lives on a UI object.
class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other);
    ~Graphic() override;

    /// The graphic's own tint; code that sets it keeps it (a button's state tint multiplies on top).
    Color color() const { return color_; }
    void color(Color color);
    /// The tint a selectable lays over the colour for its state (white when none).
    Color stateTint() const { return stateTint_; }
    void stateTint(Color tint);
    /// What the vertices carry: color() x stateTint().
    Color drawColor() const { return color_ * stateTint_; }

    /// Whether the pointer can hit it (and so press what it belongs to).
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool target) { raycastTarget_ = target; }

    /// The override when one is set, else the graphic's own default; never null.
    std::shared_ptr<Material> material() const;
    /// Null goes back to the default.
    void material(std::shared_ptr<Material> material);
    /// The material used when no override is set; the base gives a shared plain "Unlit" one.
    virtual std::shared_ptr<Material> defaultMaterial() const;

    /// The nearest canvas on this object or up its parents, or null.
    Canvas* canvas() const;
    RectTransform& rectTransform() const;

    /// A local rect's world quad on the screen plane, kept for repeated point tests.
    struct ScreenQuad {
        Vec2 origin, u, v;  // the lower-left corner and the edges from it along x and y
        Vec2 lo, hi;        // a bounding box a little larger than the quad, for quick rejects

        static ScreenQuad Of(const Matrix4& toScreen, const Rect& local);
        /// Lower and left edges inside, upper and right ones outside, as `Rect::Contains`.
        bool Contains(Vec2 point) const;
    };

    /// Appends this graphic's triangles in screen pixels, from the rect transform's world
    /// corners (rotation and scale apply). May append nothing.
    virtual void Populate(std::vector<Geometry>& out) = 0;
    /// Whether the screen point lies inside the rect's world quad (the canvas's hit tests ask
    /// the same question of a quad it keeps, so this is not for overriding).
    bool Raycast(Vec2 screenPoint) const;

    /// Marks cached geometry stale; graphics that cache rebuild on the next Populate.
    void SetVerticesDirty() { verticesDirty_ = true; }
    bool verticesDirty() const { return verticesDirty_; }

protected:
    // Subclasses that override these call them first: they make the graphic visible to its canvas.
    void OnEnable() override;
    void OnDisable() override;

    void ClearVerticesDirty() { verticesDirty_ = false; }
    /// What `material(...)` set, or null; a reference, for drawing code that counts its copies.
    const std::shared_ptr<Material>& materialOverride() const { return material_; }
    /// The base's default: the shared plain "Unlit" material.
    static const std::shared_ptr<Material>& PlainMaterial();
    /// The geometry to append to for `material`: the last one when it shares it, so consecutive
    /// graphics of one material make one draw call; else a new one (while the canvas draws,
    /// one of its spare buffers from the last frame).
    Geometry& GeometryFor(std::vector<Geometry>& out, const std::shared_ptr<Material>& material) const;
    /// A point of the local rect (pivot at the origin) in screen pixels.
    Vec3 LocalToScreen(Vec2 local) const;
    /// The rect transform's local rect (pivot at the origin); the canvas hands it over while it
    /// draws or hit-tests, which saves measuring up to the root again.
    Rect localRect() const { return measuredRect_ ? *measuredRect_ : UnmeasuredRect(); }

private:
    friend class Canvas;

    Rect UnmeasuredRect() const;

    Color color_ = Color::white();
    Color stateTint_ = Color::white();
    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;
    bool verticesDirty_ = true;
    const GameObject* indexedOn_ = nullptr;  // where UiIndex lists it, while enabled
    const Rect* measuredRect_ = nullptr;     // set by the canvas around Populate
    Canvas* drawnBy_ = nullptr;              // set by the canvas around Populate, for its spare buffers
};

}  // namespace ws
