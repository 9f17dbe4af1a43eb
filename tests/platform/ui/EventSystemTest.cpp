/*
 * Plays whole presses through the pointer helpers and checks who receives them: the interface,
 * through button states, clicks and trigger events, or the game, through the Input flags. Which
 * side owns a press is settled where it starts and holds until the release. A click needs the
 * release to land on the widget that took the press. SetUp provides a tinted button at {500, 500}
 * whose listener counts clicks, and the later tests add widgets around it or change things from
 * inside the handlers.
 */
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"

namespace ws {
namespace {

class EventSystemTest : public test::UiTest {
protected:
    // The base class goes first, since MakeImage needs the scene and canvas it prepares.
    void SetUp() override {
        UiTest::SetUp();
        Image& image = MakeImage("button", {500, 500}, {200, 100});
        image.color(Color{1.0f, 0.5f, 0.5f, 1.0f});
        button = &image.gameObject().AddComponent<Button>();
        ColorBlock instant;
        // Without a fade the state tint is complete as soon as the state changes, so tests can
        // read colours right after a press.
        instant.fadeDuration = 0.0f;
        button->colors(instant);
        button->onClick().AddListener([this] { ++clicks; });
    }
    // The cast holds because the button sits on an Image's object and uses that image as its
    // target graphic.
    Image& graphic() const { return static_cast<Image&>(*button->targetGraphic()); }

    Button* button = nullptr;
    int clicks = 0;
    const Vec2 onButton{500, 500};
    const Vec2 offButton{900, 1500};
};

TEST_F(EventSystemTest, APressOnAButtonIsTheInterfacesAndClicksOnReleaseOverIt) {
    Press(onButton);
    EXPECT_TRUE(Input::pointerCaptured());
    EXPECT_FALSE(Input::pointerDown());  // the game never sees it
    EXPECT_EQ(button->state(), Selectable::State::Pressed);
    // The state tint multiplies the graphic's own colour, which stays as set.
    EXPECT_EQ(graphic().color(), (Color{1.0f, 0.5f, 0.5f, 1.0f}));
    // The pressed tint of 0.78 multiplies each channel: 1.0 gives 0.78 and 0.5 gives 0.39.
    EXPECT_TRUE(Color::Approximately(graphic().drawColor(), Color{0.78f, 0.39f, 0.39f, 1.0f}));

    // The button covers x 400 to 600 and y 450 to 550, so the finger has moved but is still over
    // it.
    MoveTo({550, 520});
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::pointerUp());
    EXPECT_EQ(button->state(), Selectable::State::Normal);
    EXPECT_EQ(graphic().drawColor(), graphic().color());
}

TEST_F(EventSystemTest, ReleasingElsewhereDoesNotClick) {
    Press(onButton);
    MoveTo(offButton);
    EXPECT_EQ(button->state(), Selectable::State::Normal);  // pressed only while the finger is over it
    // The press still belongs to the button after the finger leaves, so coming back shows it
    // pressed again.
    MoveTo(onButton);
    EXPECT_EQ(button->state(), Selectable::State::Pressed);
    MoveTo(offButton);
    Release();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, APressThatStartsOffTheInterfaceStaysTheGamesAcrossButtons) {
    Press(offButton);
    EXPECT_FALSE(Input::pointerCaptured());
    EXPECT_TRUE(Input::pointerDown());
    // The game owns this press from its start, so the button ignores the finger even when it
    // passes over.
    MoveTo(onButton);
    EXPECT_EQ(button->state(), Selectable::State::Normal);  // no hover, no press
    EXPECT_TRUE(Input::pointerHeld());
    Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Input::pointerUp());

    Tap(onButton);  // the next press is judged afresh
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ANonInteractableButtonBlocksThePressButDoesNotClick) {
    button->interactable(false);
    EXPECT_EQ(graphic().stateTint(), (Color{0.78f, 0.78f, 0.78f, 0.5f}));
    // The button is disabled but its image still takes the ray, so the press must not fall through
    // to the game behind it.
    Press(onButton);
    EXPECT_TRUE(Input::pointerCaptured());
    EXPECT_EQ(button->state(), Selectable::State::Disabled);
    Release();
    EXPECT_EQ(clicks, 0);

    // A plain image blocks too, and a transparent-to-rays one does not.
    Image& panel = MakeImage("panel", {100, 100}, {100, 100});
    Press({100, 100});
    EXPECT_TRUE(Input::pointerCaptured());
    Release();
    // The image is still drawn but no longer takes rays, so the same press now reaches the game.
    panel.raycastTarget(false);
    Press({100, 100});
    EXPECT_FALSE(Input::pointerCaptured());
    Release();
}

TEST_F(EventSystemTest, TheTintFadesInUnscaledTime) {
    ColorBlock slow;
    slow.fadeDuration = 0.1f;
    button->colors(slow);
    // With game time stopped, a fade that ran on it would stay at its start.
    Time::timeScale(0.0f);
    Press(onButton);  // 1/60 s in
    const float early = graphic().stateTint().r;
    EXPECT_LT(early, 1.0f);
    EXPECT_GT(early, 0.78f);
    // With the frame of the press this makes seven frames of 1/60 s, about 0.117 s, which is past
    // the 0.1 s fade.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FLOAT_EQ(graphic().stateTint().r, 0.78f);
    Release();
}

TEST_F(EventSystemTest, TheClickGoesToTheFirstHandlerAboveTheHitGraphic) {
    // A label on the button takes the ray but has no handler: the button above it gets the press.
    MakeImage("label", {100, 50}, {50, 50}, &button->transform());
    // The label is centred at {100, 50} from the button's lower left corner, which is the button's
    // own centre and the point tapped here.
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EventTriggersHearTheWholePress) {
    Image& area = MakeImage("area", {200, 1500}, {200, 200});
    EventTrigger& trigger = area.gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    const std::pair<EventTrigger::Type, const char*> types[] = {
        {EventTrigger::Type::PointerDown, "down"},   {EventTrigger::Type::PointerUp, "up"},
        {EventTrigger::Type::PointerClick, "click"}, {EventTrigger::Type::PointerEnter, "enter"},
        {EventTrigger::Type::PointerExit, "exit"},   {EventTrigger::Type::Drag, "drag"},
    };
    // The name is copied into a string by an init capture, as a structured binding cannot be
    // captured by name before C++20.
    for (const auto& [type, name] : types)
        trigger.AddEntry(type, [&heard, name = std::string(name)](const PointerEventData& e) {
            heard.push_back(name + " " + std::to_string(int(e.position.x)) + " " + std::to_string(int(e.delta.x)));
        });
    Press({200, 1500});
    MoveTo({230, 1500});
    Release();
    // The delta is the movement of that one event, so the drag alone reports 30. The exit comes
    // after the click because lifting the finger also ends its stay over the widget.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter 200 0", "down 200 0", "drag 230 30", "up 230 0", "click 230 0",
                                               "exit 230 0"}));
}

// The click is decided by a hit test after the release's handlers ran: it must see what they did.
TEST_F(EventSystemTest, TheClickHitTestSeesWhatTheReleaseHandlersChanged) {
    struct Case {
        const char* change;
        std::function<void(RectTransform& root, RectTransform& face)> onRelease;
        int clicks;
    };
    // Each change happens in the PointerUp handler, between the release and the click. The tap is
    // 10 to the right of the face's centre, so a face shrunk to 2 x 2 no longer reaches it. The
    // cover is a later sibling of the face and so lies in front of it.
    const Case cases[] = {
        {"nothing", [](auto&, auto&) {}, 1},
        {"the face shrank away from the finger about its pivot", [](auto&, RectTransform& face) { face.sizeDelta({2, 2}); },
         0},
        {"a cover opened over it", [this](RectTransform& root, auto&) { MakeImage("cover", {540, 960}, {1080, 1920}, &root); },
         0},
        {"it moved to another parent, far off", [this](RectTransform& root, RectTransform& face) {
             face.SetParent(&MakeRect("panel", {900, 300}, {100, 100}, &root), false);
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        RectTransform& root = MakeRect("case", {540, 960}, {1080, 1920});
        RectTransform& face = MakeImage("face", {500, 1200}, {200, 100}, &root).rectTransform();
        int clicked = 0;
        face.gameObject().AddComponent<Button>().onClick().AddListener([&] { ++clicked; });
        face.gameObject().AddComponent<EventTrigger>().AddEntry(
            EventTrigger::Type::PointerUp, [&](const PointerEventData&) { c.onRelease(root, face); });
        Tap({510, 1200});
        EXPECT_EQ(clicked, c.clicks);
        // Removing the whole case takes its cover or moved face with it, so nothing is left over
        // the next case's tap.
        scene.DestroyImmediate(root.gameObject());
    }
}

TEST_F(EventSystemTest, HandlersMayDestroyOrHideWidgetsInsideTheirCallbacks) {
    // The click destroys the button at once; the rest of the release must not touch it.
    button->onClick().AddListener([this] { scene.DestroyImmediate(button->gameObject()); });
    // The counting listener from SetUp was added first and has run by the time the second one
    // destroys the button. After this line the button pointer is dangling, so the object is looked
    // up by name instead.
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene.Find("button"), nullptr);

    // A trigger that hides its own object on the press: release and click are dropped quietly.
    Image& area = MakeImage("area", {200, 1500}, {200, 200});
    EventTrigger& trigger = area.gameObject().AddComponent<EventTrigger>();
    int clicked = 0;
    trigger.AddEntry(EventTrigger::Type::PointerDown, [&](const PointerEventData&) { area.gameObject().SetActive(false); });
    trigger.AddEntry(EventTrigger::Type::PointerClick, [&](const PointerEventData&) { ++clicked; });
    Press({200, 1500});
    // The finger stays inside the area, so what stops the click is the hidden object and not a
    // release elsewhere.
    MoveTo({210, 1500});
    Release();
    EXPECT_EQ(clicked, 0);
}

}  // namespace
}  // namespace ws
