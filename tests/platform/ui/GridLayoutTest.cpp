/*
 * Checks where GridLayout puts the children of a panel and that it resizes them to the cell size.
 * The fixture builds a panel with uneven padding and five cells. One test forces a layout for
 * several settings, and the other leaves it to Build() after children are switched off and on.
 * Positions are compared as lower-left world corners, so the cells' pivots do not enter the
 * expected numbers.
 */
#include "platform/ui/GridLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "support/MathExpect.h"

namespace ws {
namespace {

using test::Near;

class GridLayoutTest : public test::UiTest {
protected:
    // A 340 x 400 panel with its lower-left corner at (100, 100); five children and an inactive one.
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called by hand.
        UiTest::SetUp();
        panel = &MakeRect("panel", {100, 100}, {340, 400}, nullptr, {0, 0});
        grid = &panel->gameObject().AddComponent<GridLayout>();
        grid->cellSize({100, 50});
        grid->spacing({10, 5});
        // The first value is the left padding and the third the top: cell 0 starts at x = 100 + 10
        // and its bottom is at y = 500 - 20 - 50 = 430.
        grid->padding({10, 0, 20, 0});
        for (int i = 0; i < 5; ++i) {
            // Sits between cells 1 and 2 among the siblings but is not put in cells. If it took a
            // slot, cell 2 onwards would shift.
            if (i == 2) MakeRect("inactive", {0, 0}, {7, 7}, panel).gameObject().SetActive(false);
            // The odd pivot and the 30 x 30 size differ from what the layout needs, so it must
            // allow for the one and overwrite the other.
            cells.push_back(&MakeRect("cell " + std::to_string(i), {0, 0}, {30, 30}, panel, {0.3f, 0.8f}));
        }
    }
    Vec3 LowerLeft(int i) const {
        Vec3 corners[4];
        cells[static_cast<size_t>(i)]->GetWorldCorners(corners);
        return corners[0];
    }

    RectTransform* panel = nullptr;
    GridLayout* grid = nullptr;
    std::vector<RectTransform*> cells;
};

TEST_F(GridLayoutTest, PlacesActiveChildrenByConstraintCornerAxisAndAlignment) {
    using C = GridLayout::Constraint;
    struct Case {
        const char* name;
        C constraint;
        int count;
        GridLayout::Corner corner;
        GridLayout::Axis axis;
        GridLayout::Alignment alignment;
        std::vector<Vec2> lowerLeft;  // of each active child, on screen
    };
    // Three columns need 320 of the 330 left by the padding. In the centred case the block is 210
    // x 160 in a 330 x 380 area, so it starts at x = 110 + 60 and its top is at y = 480 - 110. The
    // start corner sets only the filling order; the alignment places the block, so the last case
    // still hangs from the top.
    const Case cases[] = {
        {"three columns fit the width", C::Flexible, 0, GridLayout::Corner::UpperLeft, GridLayout::Axis::Horizontal,
         GridLayout::Alignment::UpperLeft, {{110, 430}, {220, 430}, {330, 430}, {110, 375}, {220, 375}}},
        {"two columns, the block centred", C::FixedColumnCount, 2, GridLayout::Corner::UpperLeft,
         GridLayout::Axis::Horizontal, GridLayout::Alignment::MiddleCenter,
         {{170, 320}, {280, 320}, {170, 265}, {280, 265}, {170, 210}}},
        {"two rows filled down from the upper right", C::FixedRowCount, 2, GridLayout::Corner::UpperRight,
         GridLayout::Axis::Vertical, GridLayout::Alignment::UpperLeft,
         {{330, 430}, {330, 375}, {220, 430}, {220, 375}, {110, 430}}},
        {"from the lower left, row by row", C::FixedColumnCount, 3, GridLayout::Corner::LowerLeft,
         GridLayout::Axis::Horizontal, GridLayout::Alignment::UpperLeft,
         {{110, 375}, {220, 375}, {330, 375}, {110, 430}, {220, 430}}},
    };
    // The grid is reused, so each case sets the five properties afresh and nothing carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->constraint(c.constraint);
        grid->constraintCount(c.count);
        grid->startCorner(c.corner);
        grid->startAxis(c.axis);
        grid->childAlignment(c.alignment);
        grid->ForceLayout();
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(Near(LowerLeft(i), Vec3(c.lowerLeft[static_cast<size_t>(i)]), 1e-3f)) << "cell " << i;
            EXPECT_TRUE(Near(Vec3(cells[static_cast<size_t>(i)]->size()), Vec3{100, 50, 0}));
        }
    }
}

TEST_F(GridLayoutTest, TheCanvasLaysOutEveryFrameBeforeDrawing) {
    // With cell 1 gone, cell 2 is the second active child and takes the slot at x = 220.
    cells[1]->gameObject().SetActive(false);
    Build();
    EXPECT_TRUE(Near(LowerLeft(2), Vec3{220, 430, 0}, 1e-3f));  // moved up into the freed cell
    cells[1]->gameObject().SetActive(true);
    Build();
    EXPECT_TRUE(Near(LowerLeft(2), Vec3{330, 430, 0}, 1e-3f));
}

}  // namespace
}  // namespace ws
