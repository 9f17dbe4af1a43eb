#pragma once

#include <span>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ws {

class RectTransform;

/// Places the active children of its UI object in a grid of equal cells, filling rows (or
/// columns) from a corner. The canvas lays it out every frame before drawing.
class GridLayout : public Behaviour<GridLayout> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Alignment {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    /// Space kept clear inside the rect's edges, in interface units.
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    GridLayout() = default;
    GridLayout(const GridLayout& other);
    ~GridLayout() override;

    /// In interface units.
    Vec2 cellSize() const { return cellSize_; }
    void cellSize(Vec2 size) { cellSize_ = size; }
    Vec2 spacing() const { return spacing_; }
    void spacing(Vec2 spacing) { spacing_ = spacing; }
    Padding padding() const { return padding_; }
    void padding(Padding padding) { padding_ = padding; }
    /// The corner the first child goes into.
    Corner startCorner() const { return startCorner_; }
    void startCorner(Corner corner) { startCorner_ = corner; }
    /// Horizontal fills a row before starting the next.
    Axis startAxis() const { return startAxis_; }
    void startAxis(Axis axis) { startAxis_ = axis; }
    /// Where the block of cells sits when it is smaller than the padded rect.
    Alignment childAlignment() const { return childAlignment_; }
    void childAlignment(Alignment alignment) { childAlignment_ = alignment; }
    /// Flexible fits as many cells as the rect allows; the fixed kinds take `constraintCount`.
    Constraint constraint() const { return constraint_; }
    void constraint(Constraint constraint) { constraint_ = constraint; }
    int constraintCount() const { return constraintCount_; }
    /// At least 1.
    void constraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

    /// Anchors each active child's top left, sizes it to a cell and places it, now.
    void ForceLayout();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;  // which knows the rect and the active children already
    /// Places `cells` in `area`, the object's local rect.
    void Arrange(const Rect& area, std::span<RectTransform* const> cells) const;

    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_;
    Padding padding_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Alignment childAlignment_ = Alignment::UpperLeft;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
    const GameObject* indexedOn_ = nullptr;  // where UiIndex lists it, while enabled
    std::vector<RectTransform*> cells_;      // ForceLayout's, kept for its capacity
};

}  // namespace ws
