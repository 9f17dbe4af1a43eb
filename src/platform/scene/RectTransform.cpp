/*
 * Works out a rectangle from anchors, pivot, size and offset, and keeps it in step with the
 * transform's local position in both directions. Setters store their value and call Relayout,
 * which writes the local position and goes down to the children, since their anchor points depend
 * on this rectangle. A position set from elsewhere arrives in LocalPositionChanged, which
 * recomputes the offset instead. The size is not cached: rect() asks up the chain of parents on
 * each call.
 */
#include "platform/scene/RectTransform.h"

#include "platform/scene/GameObject.h"

namespace ws {

void RectTransform::anchorMin(Vec2 anchor) {
    anchorMin_ = anchor;
    Relayout();
}

void RectTransform::anchorMax(Vec2 anchor) {
    anchorMax_ = anchor;
    Relayout();
}

void RectTransform::anchors(Vec2 anchor) {
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    Relayout();
}

void RectTransform::pivot(Vec2 pivot) {
    pivot_ = pivot;
    Relayout();
}

void RectTransform::anchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    Relayout();
}

void RectTransform::sizeDelta(Vec2 size) {
    sizeDelta_ = size;
    Relayout();
}

void RectTransform::rootSize(Vec2 size) {
    rootSize_ = size;
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The anchors already give part of the size, so only the rest goes into the delta: with a
    // parent 200 wide, anchors at 0.25 and 0.75 and a wanted width of 120, the span is 100 and the
    // delta 20.
    const Rect parent = parentRect();
    Vec2 delta = sizeDelta_;
    if (axis == 0)
        delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    sizeDelta(delta);
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }

void RectTransform::offsetMin(Vec2 offset) {
    // The upper-right corner must stay put, so the size shrinks by the change and the pivot takes
    // its share of the move. With width 100, pivot 0.5 and position 0, moving the left edge from
    // -50 to -30 gives width 80 and position 10, and the right edge is still at 50.
    const Vec2 change = offset - offsetMin();
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = anchoredPosition_ + Vec2::Scale(change, Vec2::one() - pivot_);
    Relayout();
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2::one() - pivot_);
}

void RectTransform::offsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_ = anchoredPosition_ + Vec2::Scale(change, pivot_);
    Relayout();
}

Rect RectTransform::parentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    // Outside any rectangle the anchors collapse to the parent's origin.
    return Rect{};
}

Rect RectTransform::rect() const {
    Vec2 size;
    // A root size counts only without a parent rectangle; left at zero, the size is sizeDelta_
    // alone, because parentRect() is then empty.
    if (!dynamic_cast<const RectTransform*>(parent()) && (rootSize_.x != 0.0f || rootSize_.y != 0.0f)) {
        size = rootSize_;
    } else {
        const Rect parent = parentRect();
        size = Vec2{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                    parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference(const Rect& parent) const {
    // The point of the anchor span at the pivot's fraction, in the parent's local space.
    const Vec2 lo{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
    const Vec2 hi{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
    return Vec2{lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Relayout() {
    const Vec2 at = anchorReference(parentRect()) + anchoredPosition_;
    const Vec3 local = localPosition();
    // The flag makes LocalPositionChanged ignore this write, which would otherwise derive the
    // offset again from a position just computed from it.
    applying_ = true;
    localPosition(Vec3{at.x, at.y, local.z});
    applying_ = false;
    RelayoutChildren();
}

void RectTransform::RelayoutChildren() {
    for (Transform* child : children())
        if (auto* rect = dynamic_cast<RectTransform*>(child)) rect->Relayout();
}

void RectTransform::LocalPositionChanged() {
    if (applying_) return;
    // Someone moved the transform directly (a tween, a re-parent): the anchoring follows.
    anchoredPosition_ = localPosition().xy() - anchorReference(parentRect());
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    const Rect r = rect();
    corners[0] = TransformPoint(Vec3{r.xMin(), r.yMin(), 0.0f});
    corners[1] = TransformPoint(Vec3{r.xMin(), r.yMax(), 0.0f});
    corners[2] = TransformPoint(Vec3{r.xMax(), r.yMax(), 0.0f});
    corners[3] = TransformPoint(Vec3{r.xMax(), r.yMin(), 0.0f});
}

}  // namespace ws
