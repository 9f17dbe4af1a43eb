#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/PointerHandler.h"

namespace ws {

/// A window onto a column taller than itself: a vertical drag on it scrolls `content` (kept
/// between showing its top and showing its last child), and the graphics of children of
/// `content` that are not wholly inside the window are not drawn. Its object needs a raycast-target
/// graphic (it may be clear) to take the finger.
class ScrollView : public Behaviour<ScrollView>, public PointerHandler {
public:
    /// Scrolled by moving its anchored y; its children are what is culled.
    Ref<RectTransform> content;

    /// Interface units the content is moved up from its rest; 0 shows its top.
    float scroll() const;
    /// Clamped into [0, `maxScroll()`].
    void scroll(float offset);
    /// How far the content can go up before its last child's bottom would leave the window's.
    float maxScroll() const;

    void OnDrag(const PointerEventData& event) override;

protected:
    void Start() override;
    /// Holds the scroll within its ends as rows come and go, and culls.
    void Update() override;

private:
    /// Screen pixels per interface unit of the canvas it is drawn in.
    float pixelsPerUnit() const;
    void Cull();

    float rest_ = 0.0f;  // the content's anchored y when not scrolled
};

}  // namespace ws
