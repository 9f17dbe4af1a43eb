// A window onto a taller column: dragged within its ends, drawing whole rows only.

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/ScrollView.h"

namespace ws {
namespace {

// Builds a window with ten rows and drives it by pointer; a row counts as drawn when its Image is
// enabled.
class ScrollViewTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A window 400 tall whose column holds ten rows of 100, the first at its top.
        RectTransform& window = MakeRect("Window", {540, 960}, {600, 400});
        // The rows refuse raycasts, so this clear image is what the pointer finds when a drag
        // begins in the window.
        window.gameObject().AddComponent<Image>().color(Color(1, 1, 1, 0));
        view = &window.gameObject().AddComponent<ScrollView>();
        // The pivot at the top middle puts the column's top on the window's top edge. The column
        // is only 400 tall, so the scroll range of 1000 - 400 = 600 has to come from the rows.
        RectTransform& column = MakeRect("Column", {300, 400}, {600, 400}, &window, {0.5f, 1});
        view->content = &column;
        for (int i = 0; i < 10; ++i) {
            RectTransform& row = MakeRect("Row", {300, 400.0f - 100.0f * static_cast<float>(i)}, {600, 100}, &column, {0.5f, 1});
            Image& image = row.gameObject().AddComponent<Image>();
            image.raycastTarget(false);
            rows.push_back(&image);
        }
        Frame();
    }
    // An upward drag raises the scroll by the same amount.
    void Drag(float dy) {
        Press({540, 960});
        MoveTo({540, 960 + dy});
        Release();
    }
    std::vector<int> Drawn() const {
        std::vector<int> drawn;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->enabled()) drawn.push_back(static_cast<int>(i));
        return drawn;
    }

    ScrollView* view = nullptr;
    std::vector<Image*> rows;
};

TEST_F(ScrollViewTest, ADragScrollsTheColumnBetweenItsEndsAndOnlyWholeRowsAreDrawn) {
    EXPECT_FLOAT_EQ(view->maxScroll(), 600);
    EXPECT_EQ(Drawn(), (std::vector<int>{0, 1, 2, 3}));

    // The window now shows 250 to 650 of the column; rows 3 to 5 span 300 to 600.
    Drag(250);
    EXPECT_FLOAT_EQ(view->scroll(), 250);
    EXPECT_EQ(Drawn(), (std::vector<int>{3, 4, 5})) << "rows 2 and 6 are cut by the edges";

    Drag(1000);
    EXPECT_FLOAT_EQ(view->scroll(), 600) << "the last row's bottom stops at the window's";
    EXPECT_EQ(Drawn(), (std::vector<int>{6, 7, 8, 9}));
    Drag(-5000);
    EXPECT_FLOAT_EQ(view->scroll(), 0);
    // Rows that are not drawn still count towards the range.
    EXPECT_FLOAT_EQ(view->maxScroll(), 600);
}

TEST_F(ScrollViewTest, AColumnThatFitsDoesNotMove) {
    // Leaves 300 of rows in a window of 400, so the range must stop at 0 rather than become -100.
    for (size_t i = 3; i < rows.size(); ++i) rows[i]->gameObject().SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(view->maxScroll(), 0);
    Drag(300);
    EXPECT_FLOAT_EQ(view->scroll(), 0);
}

}  // namespace
}  // namespace ws
