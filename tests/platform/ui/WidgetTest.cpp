/*
 * Drives toggles, toggle groups and sliders with the scripted finger of UiTest, where a press, a
 * move and a release each take one frame through the event system. Both fixtures attach listeners
 * that append to a list called heard, so the tests can check the order and number of notifications
 * as well as the final state. Their SetUp calls UiTest::SetUp first, because that creates the
 * canvas on which the widgets are placed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace ws {
namespace {

// Three toggles in one group, 100 wide and centred 200 apart, so a tap at At(i) lands on one of
// them alone.
class ToggleTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        group = &canvas->gameObject().AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            Image& box = MakeImage("toggle " + std::to_string(i), At(i), {100, 100});
            Toggle& toggle = box.gameObject().AddComponent<Toggle>();
            // Positions count from the parent's lower-left corner, so {50, 50} is the middle of
            // the 100 x 100 box.
            toggle.graphic(&MakeImage("mark", {50, 50}, {40, 40}, &box.transform()));
            toggle.group(group);
            // Notes "1+" when toggle 1 goes on and "1-" when it goes off. The index is captured by
            // value because the loop variable changes and is gone by the time a click arrives.
            toggle.onValueChanged().AddListener([this, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(&toggle);
        }
    }
    static Vec2 At(int i) { return {200.0f + 200.0f * float(i), 300.0f}; }
    std::vector<bool> States() const {
        std::vector<bool> on;
        for (const Toggle* t : toggles) on.push_back(t->isOn());
        return on;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
};

TEST_F(ToggleTest, AGroupKeepsOneOnAndAClickOnTheOnToggleDoesNothing) {
    Tap(At(0));
    Tap(At(2));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle that loses its place reports before the new one does: "0-" comes ahead of "2+".
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    // The mark shows the state through its object's active flag.
    EXPECT_FALSE(toggles[0]->graphic()->gameObject().activeSelf());
    EXPECT_TRUE(toggles[2]->graphic()->gameObject().activeSelf());

    Tap(At(2));
    EXPECT_TRUE(toggles[2]->isOn());
    // Still three entries: a refused switch-off tells nobody.
    EXPECT_EQ(heard.size(), 3u);

    group->allowSwitchOff(true);
    Tap(At(2));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(heard.back(), "2-");
}

TEST_F(ToggleTest, WithoutNotifyTheToggleItselfStaysQuiet) {
    // The muting covers this one call; later changes to the same toggle are heard again, as the
    // "1-" below shows.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(heard.empty());
    toggles[0]->isOn(true);  // the group still turns the other off, and that one tells
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(heard, (std::vector<std::string>{"1-", "0+"}));

    // False keeps the toggles from telling, so the list stays at two entries.
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ToggleTest, WithoutAGroupAClickFlipsEitherWay) {
    // Once out of the group, toggle 1 neither turns toggle 0 off nor is turned off by it. Three
    // taps take it on, off and on again.
    toggles[1]->group(nullptr);
    toggles[0]->isOn(true);
    Tap(At(1));
    Tap(At(1));
    Tap(At(1));
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "1+", "1-", "1+"}));
}

class SliderTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 400-wide slider whose fill area is the whole slider: x 300..700 on screen.
        Image& track = MakeImage("slider", {500, 500}, {400, 40});
        slider = &track.gameObject().AddComponent<Slider>();
        GameObject& fill = scene.CreateUIObject("fill", &track.transform());
        fill.AddComponent<Image>();
        // Anchors from zero to one with no extra size stretch the fill over the whole slider. The
        // slider then shows its value by moving anchorMax.x, which the tests read as the filled
        // fraction.
        fill.rectTransform()->anchorMin(Vec2::zero());
        fill.rectTransform()->anchorMax(Vec2::one());
        fill.rectTransform()->sizeDelta(Vec2::zero());
        slider->fillRect(fill.rectTransform());
        slider->onValueChanged().AddListener([this](float v) { heard.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, ClampsRoundsAndMovesTheFill) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected, fill;
    };
    // The rows run in order on one slider, so each starts from the value the last one left. The
    // fill is the value's place in the range: (12.5 - 10) / (20 - 10) = 0.25. An empty range gives
    // 0 instead of a division by zero.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f},
        {0, 1, false, 7.0f, 1.0f, 1.0f},
        {0, 1, false, -3.0f, 0.0f, 0.0f},
        {10, 20, false, 12.5f, 12.5f, 0.25f},
        {0, 10, true, 2.5f, 2.0f, 0.2f},  // half to even
        {0, 10, true, 3.5f, 4.0f, 0.4f},
        {0, 10, true, 12.0f, 10.0f, 1.0f},
        {5, 5, false, 9.0f, 5.0f, 0.0f},  // an empty range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " set " + std::to_string(c.set));
        // Going from 0..1 to 10..20, the minimum is for a moment above the maximum; the slider has
        // to end up right all the same.
        slider->minValue(c.min);
        slider->maxValue(c.max);
        slider->wholeNumbers(c.whole);
        slider->value(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
        EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, c.fill);
        ASSERT_FALSE(heard.empty());
        EXPECT_FLOAT_EQ(heard.back(), slider->value());  // every change was told
    }
}

TEST_F(SliderTest, WithoutNotifyIsQuietAndDraggingSetsTheValue) {
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_TRUE(heard.empty());
    // Quiet concerns the listeners alone; the fill still follows the value.
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.5f);

    Press({400, 500});
    // The press sets the value before any drag: (400 - 300) / 400 = 0.25. Likewise 600 gives 0.75,
    // and 900 would give 1.5 but stops at 1. The release adds no entry.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    MoveTo({600, 510});
    MoveTo({900, 510});  // past the end: clamped
    Release();
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));

    slider->interactable(false);
    Press({300, 500});
    MoveTo({500, 500});
    Release();
    // A slider that reacted would have gone to 0 at the press and to 0.5 after the move.
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

}  // namespace
}  // namespace ws
