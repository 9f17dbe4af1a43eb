#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Transform.h"

namespace ws {

/// The transform of a UI object: a rectangle placed in its parent's rectangle by anchors
/// (fractions of the parent's size), a pivot (a fraction of its own size) and an offset.
/// The local position is kept in step: the pivot sits at the anchor point plus `anchoredPosition`.
class RectTransform : public Behaviour<RectTransform, Transform> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    Vec2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vec2 anchor);
    Vec2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vec2 anchor);
    /// Sets both anchors to one point.
    void anchors(Vec2 anchor);
    Vec2 pivot() const { return pivot_; }
    void pivot(Vec2 pivot);
    /// The pivot's offset from the anchor point, in the parent's units.
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(Vec2 position);
    /// The size beyond the anchors' span: the full size when both anchors are one point.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vec2 size);
    /// Sets the size along one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Edges relative to the anchors: lower-left and upper-right corners.
    Vec2 offsetMin() const;
    void offsetMin(Vec2 offset);
    Vec2 offsetMax() const;
    void offsetMax(Vec2 offset);

    /// The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    /// The four corners in world space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vec3 corners[4]) const;

    /// Gives a rect transform outside any other rectangle its size (the canvas: the screen).
    void rootSize(Vec2 size);

protected:
    void LocalPositionChanged() override;

private:
    Rect parentRect() const;
    Vec2 anchorReference(const Rect& parent) const;
    void Relayout();          // own local position from the anchoring, then the children's
    void RelayoutChildren();  // after this rectangle's size changed

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 rootSize_;
    bool applying_ = false;
};

}  // namespace ws
