#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace ws {

/// A picture in the interface: a sprite (or, without one, a plain white quad tinted by the
/// colour), drawn whole, nine-sliced, or cut by a fill amount.
class Image : public Behaviour<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where the fill starts: Horizontal reads Left or Right, Vertical Bottom or Top (anything
    /// else is Left, Bottom); Radial360 starts at the middle of the named edge.
    enum class FillOrigin { Bottom, Left, Top, Right };

    Image() = default;
    Image(const Image& other) = default;

    /// Shared; null draws a plain quad.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void sprite(std::shared_ptr<Sprite> sprite);

    Type type() const { return type_; }
    void type(Type type);
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod method);
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void fillOrigin(FillOrigin origin);
    /// Radial fills sweep clockwise by default.
    bool fillClockwise() const { return fillClockwise_; }
    void fillClockwise(bool clockwise);
    /// The part shown when Filled, clamped to [0, 1].
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float amount);
    /// Simple and Filled images shrink to the sprite's aspect inside the rect, placed by the pivot.
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool preserve);
    /// Sliced corners are the sprite's border in pixels times this, in interface units.
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void pixelsPerUnitMultiplier(float multiplier);

    /// The sprite's hint shader with its texture, transparent, shared by every image of that
    /// sprite; the plain shared material without a sprite.
    std::shared_ptr<Material> defaultMaterial() const override;

    void Populate(std::vector<Geometry>& out) override;

private:
    void FitAspect(Rect& rect) const;  // shrinks the rect to the sprite's aspect when asked
    /// material() without a copy of the pointer, which costs more than a quad.
    const std::shared_ptr<Material>& DrawMaterial() const;
    const std::shared_ptr<Material>& SpriteMaterial() const;  // with a sprite only

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1.0f;
    mutable std::shared_ptr<Material> spriteMaterial_;  // looked up once per sprite
    // What spriteMaterial_ was last found to match, so that each frame need not look again.
    mutable uint64_t checkedVersion_ = 0;
    mutable const Texture* checkedTexture_ = nullptr;
};

}  // namespace ws
