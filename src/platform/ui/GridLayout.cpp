/*
 * Computes a grid of equal cells inside a rect and moves child transforms into it. ForceLayout
 * gathers the active children and passes them to Arrange, which settles the column and row counts,
 * aligns the occupied block within the padding, and hands each cell's top-left point to Place.
 * Arrange measures y downwards from the top edge, and Place converts that to upward coordinates
 * and the child's pivot. Enabling and disabling keep the UiIndex entry in step.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/RectTransform.h"
#include "platform/ui/UiIndex.h"

namespace ws {
namespace {

// Needs b of at least 1; 7 children in lines of 3 give 9 / 3 = 3 lines.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// How many cells of `cell` with `gap` between them fit in `space`; at least one.
int Fit(float space, float cell, float gap) {
    if (cell + gap <= 0.0f) return 1;
    // n cells have only n - 1 gaps, so one gap is added to the space before dividing: 320 wide
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from
    // losing a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}

// Setters relayout the child's whole subtree, so unchanged values are left alone.
void Place(RectTransform& child, Vec2 size, Vec2 topLeft) {
    const Vec2 corner{0.0f, 1.0f};
    if (child.anchorMin() != corner) child.anchorMin(corner);
    if (child.anchorMax() != corner) child.anchorMax(corner);
    if (child.sizeDelta() != size) child.sizeDelta(size);
    const Vec2 pivot = child.pivot();
    // Moves from the cell's corner to the child's pivot and flips y: a 100 x 100 child with a
    // centred pivot and topLeft (110, 0) lands at (160, -50).
    const Vec2 at{topLeft.x + pivot.x * size.x, -topLeft.y - (1.0f - pivot.y) * size.y};
    if (child.anchoredPosition() != at) child.anchoredPosition(at);
}

}  // namespace

// A copy is not enabled anywhere yet, whatever the original is.
GridLayout::GridLayout(const GridLayout& other)
    : Behaviour(other),
      cellSize_(other.cellSize_),
      spacing_(other.spacing_),
      padding_(other.padding_),
      startCorner_(other.startCorner_),
      startAxis_(other.startAxis_),
      childAlignment_(other.childAlignment_),
      constraint_(other.constraint_),
      constraintCount_(other.constraintCount_) {}

GridLayout::~GridLayout() {
    if (indexedOn_) UiIndex::Remove(*indexedOn_, *this);
}

void GridLayout::OnEnable() {
    indexedOn_ = &gameObject();
    UiIndex::Add(*indexedOn_, *this);
}

void GridLayout::OnDisable() {
    if (indexedOn_) UiIndex::Remove(*indexedOn_, *this);
    indexedOn_ = nullptr;
}

void GridLayout::ForceLayout() {
    RectTransform* self = gameObject().rectTransform();
    if (!self) return;
    cells_.clear();
    for (Transform* child : self->children())
        if (auto* rect = dynamic_cast<RectTransform*>(child); rect && rect->gameObject().activeSelf())
            cells_.push_back(rect);
    Arrange(self->rect(), cells_);
}

void GridLayout::Arrange(const Rect& area, std::span<RectTransform* const> cells) const {
    const int n = static_cast<int>(cells.size());
    if (n == 0) return;

    const float innerWidth = area.width - padding_.left - padding_.right;
    const float innerHeight = area.height - padding_.top - padding_.bottom;
    int columns = 1, rows = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            // The setter holds the count at 1 or more, so CeilDiv does not divide by zero.
            columns = constraintCount_;
            rows = CeilDiv(n, columns);
            break;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            columns = CeilDiv(n, rows);
            break;
        case Constraint::Flexible:
            columns = Fit(innerWidth, cellSize_.x, spacing_.x);
            rows = Fit(innerHeight, cellSize_.y, spacing_.y);
            break;
    }

    // Cells along the axis that fills first, and the block the children actually take.
    const bool horizontal = startAxis_ == Axis::Horizontal;
    const int perLine = horizontal ? columns : rows;
    // Lines follow from the child count, not from what fits, so extra children run past the rect.
    // Five children at three per row take 3 columns and 2 rows; two children take just 2 columns,
    // and alignment centres those two.
    const int lines = CeilDiv(n, perLine);
    const int usedColumns = horizontal ? std::min(columns, n) : lines;
    const int usedRows = horizontal ? lines : std::min(rows, n);

    // Relies on the enum listing three columns per row: MiddleRight is 5, so 5 % 3 = 2 gives
    // alignX 1 and 5 / 3 = 1 gives alignY 0.5.
    const int alignment = static_cast<int>(childAlignment_);
    const float alignX = static_cast<float>(alignment % 3) * 0.5f;
    const float alignY = static_cast<float>(alignment / 3) * 0.5f;  // 0 top, 1 bottom
    const Vec2 block{usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x,
                     usedRows * cellSize_.y + (usedRows - 1) * spacing_.y};
    const Vec2 start{padding_.left + (innerWidth - block.x) * alignX, padding_.top + (innerHeight - block.y) * alignY};
    const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int column = horizontal ? i % perLine : i / perLine;
        int row = horizontal ? i / perLine : i % perLine;
        // Mirrors within the used cells, so the first child takes the block's far corner and a
        // short last line stays on the starting side.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        const Vec2 topLeft{start.x + column * (cellSize_.x + spacing_.x), start.y + row * (cellSize_.y + spacing_.y)};
        Place(*cells[static_cast<size_t>(i)], cellSize_, topLeft);
    }
}

}  // namespace ws
