/*
 * Scrolls a column by moving its anchored y away from a rest position, and turns off the graphics
 * of rows that stick out of the window. Drags and the per-frame update both go through the scroll
 * setter, which clamps, moves and then culls. Spans are measured in screen pixels and offsets kept
 * in interface units, with the canvas scale converting between them.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace ws {

namespace {

struct Span {
    float bottom, top;  // screen pixels
};

// Min and max keep bottom at or below top even when the rect is flipped.
Span SpanOf(const RectTransform& rect) {
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    return {std::min(corners[0].y, corners[1].y), std::max(corners[0].y, corners[1].y)};
}

}  // namespace

float ScrollView::pixelsPerUnit() const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
}

float ScrollView::scroll() const { return content ? content->anchoredPosition().y - rest_ : 0.0f; }

void ScrollView::scroll(float offset) {
    if (!content) return;
    const float clamped = std::clamp(offset, 0.0f, maxScroll());
    content->anchoredPosition({content->anchoredPosition().x, rest_ + clamped});
    Cull();
}

// With a scale of 2, a window bottom at 100, a lowest row at -100 and 30 already scrolled, this
// gives 200 / 2 + 30 = 130. Adding the current scroll keeps the limit the same wherever the
// content stands.
float ScrollView::maxScroll() const {
    const RectTransform* window = gameObject().rectTransform();
    if (!content || !window) return 0.0f;
    bool any = false;
    float lowest = 0.0f;
    const Transform& column = *content;
    for (int i = 0; i < column.childCount(); ++i) {
        const GameObject& child = column.GetChild(i).gameObject();
        if (!child.activeSelf() || !child.rectTransform()) continue;
        const float bottom = SpanOf(*child.rectTransform()).bottom;
        lowest = any ? std::min(lowest, bottom) : bottom;
        any = true;
    }
    if (!any) return 0.0f;
    // How far below the window the last child reaches now, plus what is scrolled already.
    return std::max(0.0f, (SpanOf(*window).bottom - lowest) / pixelsPerUnit() + scroll());
}

void ScrollView::OnDrag(const PointerEventData& event) { scroll(scroll() + event.delta.y / pixelsPerUnit()); }

void ScrollView::Start() {
    if (content) rest_ = content->anchoredPosition().y;
}

void ScrollView::Update() { scroll(scroll()); }

void ScrollView::Cull() {
    const RectTransform* window = gameObject().rectTransform();
    if (!content || !window) return;
    const Span view = SpanOf(*window);
    const Transform& column = *content;
    for (int i = 0; i < column.childCount(); ++i) {
        const GameObject& child = column.GetChild(i).gameObject();
        if (!child.activeSelf() || !child.rectTransform()) continue;
        const Span row = SpanOf(*child.rectTransform());
        // Only whole rows: one cut by an edge would hang over what lies beyond the window.
        constexpr float kSlack = 0.5f;
        // For a window from 100 to 300, a row starting at 99.6 passes and one starting at 99 does
        // not.
        const bool seen = row.bottom >= view.bottom - kSlack && row.top <= view.top + kSlack;
        // Hidden rows keep their rects, so maxScroll still counts them.
        for (Graphic* graphic : child.GetComponentsInChildren<Graphic>(true))
            if (graphic->enabled() != seen) graphic->enabled(seen);
    }
}

}  // namespace ws
