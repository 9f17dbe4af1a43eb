// The blink's sweep across its button, and pointer handlers attached from code.

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonBlink.h"
#include "platform/ui/TarvoUtils.h"
#include "UiFixture.h"

namespace ws {
namespace {

class ButtonBlinkTest : public test::UiTest {
protected:
    // The tweens are global and would outlive this test's widgets, so they are ended before the
    // base class tears its part down.
    void TearDown() override {
        Tween::KillAll();
        UiTest::TearDown();
    }
    /// Game time, scene and tweens stepped in frames of 0.05 s.
    void Seconds(float seconds) {
        // Adding 0.05f repeatedly builds up rounding error. The small slack stops that from adding
        // a frame: 0.3 s gives six frames, not seven.
        for (float t = 0; t < seconds - 1e-4f; t += kStep) {
            Time::Advance(kStep);
            scene.RunStart();
            scene.RunUpdate();
            Tween::Update(kStep, kStep);
        }
    }
    float StripeX() const { return stripe->anchoredPosition().x; }

    static constexpr float kStep = 0.05f;
    RectTransform* stripe = nullptr;
};

TEST_F(ButtonBlinkTest, TheStripeWaitsThenCrossesTheMaskAndAFreshShowWaitsTheWholeDelayAgain) {
    RectTransform& button = MakeRect("Button", {540, 960}, {200, 80});
    stripe = &MakeRect("Stripe", {0, 0}, {40, 80}, &button);
    ButtonBlink& blink = button.gameObject().AddComponent<ButtonBlink>();
    ASSERT_EQ(blink.blink.get(), stripe) << "the first child by default";
    ASSERT_EQ(blink.mask.get(), &button);
    // Half the mask plus half the stripe, 120 here, is the distance between centres at which the
    // stripe has just left the mask.
    const float half = (200 + 40) / 2.0f;

    EXPECT_FLOAT_EQ(StripeX(), -half) << "parked just outside the left edge";
    // Counted from the start, the checks fall at 0.95 s (waiting), 1.25 s (crossing), 1.5 s
    // (across) and 1.6 s (parked again).
    Seconds(0.95f);
    EXPECT_FLOAT_EQ(StripeX(), -half) << "still waiting out delayTime";
    Seconds(0.3f);
    EXPECT_GT(StripeX(), -half);
    EXPECT_LT(StripeX(), half);
    Seconds(0.25f);
    EXPECT_NEAR(StripeX(), half, 1e-3f) << "out past the right edge after animationTime";
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(StripeX(), -half) << "jumped back to wait again";

    // This reaches 2.7 s, inside the second crossing, so hiding the button has a sweep to
    // interrupt.
    Seconds(1.1f);
    ASSERT_GT(StripeX(), -half) << "mid-sweep";
    button.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(StripeX(), -half) << "hiding puts the stripe back";
    // Longer than a whole wait and crossing, so a sweep that kept running while hidden would show
    // up.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(StripeX(), -half);

    button.gameObject().SetActive(true);
    Seconds(0.95f);
    EXPECT_FLOAT_EQ(StripeX(), -half) << "a fresh sweep waits the full delay";
    Seconds(0.55f);
    EXPECT_NEAR(StripeX(), half, 1e-3f);
}

TEST_F(ButtonBlinkTest, AButtonWithoutAStripeStaysStill) {
    RectTransform& button = MakeRect("Bare", {540, 960}, {200, 80});
    ButtonBlink& blink = button.gameObject().AddComponent<ButtonBlink>();
    // With no child to pick up, the blink has to run through a full cycle's time without a stripe.
    Seconds(2.0f);
    EXPECT_FALSE(blink.blink);
}

TEST_F(ButtonBlinkTest, EachCallAddsItsOwnTriggerAndAnEmptyActionLeavesItWithoutEntries) {
    RectTransform& rect = MakeRect("Tab", {540, 960}, {200, 200});
    rect.gameObject().AddComponent<Image>();
    Button& tab = rect.gameObject().AddComponent<Button>();

    // A null action still creates and returns a trigger component; it just gets no entry.
    EventTrigger& empty = TarvoUtils::AddTriggersEvents(tab, EventTrigger::Type::PointerDown, nullptr);
    EXPECT_TRUE(empty.entries().empty());
    std::vector<Vec2> downs;
    EventTrigger& used = TarvoUtils::AddTriggersEvents(
        tab, EventTrigger::Type::PointerDown, [&](const PointerEventData& data) { downs.push_back(data.position); });
    EXPECT_NE(&empty, &used);
    EXPECT_EQ(tab.gameObject().GetComponents<EventTrigger>().size(), 2u);
    ASSERT_EQ(used.entries().size(), 1u);
    EXPECT_EQ(used.entries()[0].type, EventTrigger::Type::PointerDown);

    // The point is 10 off the centre on both axes, so the recorded position must be that of the
    // pointer and not of the widget.
    Press({550, 970});
    Release();
    ASSERT_EQ(downs.size(), 1u) << "the press, not the release";
    EXPECT_EQ(downs[0], Vec2(550, 970)) << "the action gets the event's data";
}

}  // namespace
}  // namespace ws
