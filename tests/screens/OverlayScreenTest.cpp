// The coin overlay: the balance is saved when the award or price is made, whatever becomes of
// its flight, and the counter shows an award only when its label lands.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/Data.h"
#include "platform/engine/FrameLoop.h"
#include "platform/tween/Tween.h"
#include "screens/Hud.h"
#include "screens/MainScreen.h"
#include "screens/OverlayScreen.h"
#include "support/GameFixture.h"

namespace ws {
namespace {

constexpr int kPerSecond = static_cast<int>(1.0f / FrameLoop::kHeadlessFrameTime + 0.5f);

// Every test begins with 500 coins and a counter that says so. Writing the balance does not
// refresh the label, so SetUp asks for that separately.
class OverlayScreenTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content = SmallContent(1, 2);
        Start(content);
        Run(1);
        Data::coins(500);
        overlay().UpdateCoinsCount();
    }
    OverlayScreen& overlay() { return *game().hud->overlayScreen; }
    Text& counter() { return *overlay().coinCount; }
    // The flying copies of the amount label, which live beside the counter.
    std::vector<Text*> flying() {
        std::vector<Text*> copies;
        for (const Transform* child : counter().transform().parent()->children())
            if (Text* text = child->gameObject().GetComponent<Text>();
                text && text != &counter() && text != overlay().coinPlus.get() && child->gameObject().activeSelf())
                copies.push_back(text);
        return copies;
    }
    // Gives null for no copy as well as for several, so a non-null result also proves there is
    // exactly one.
    Text* label() {
        const auto copies = flying();
        return copies.size() == 1 ? copies.front() : nullptr;
    }
    Vec3 somewhere{200, 400, 0};
    GameContent content;
};

TEST_F(OverlayScreenTest, TheBalanceIsSavedAtOnceAndNothingTheFlightDoesChangesIt) {
    enum class End { Lands, CutShort, ScreenGone };
    // The case that destroys the screen must stay last, since the loop ends there and the overlay
    // cannot be used again.
    const struct {
        int count;
        End end;
    } cases[] = {{250, End::Lands}, {-120, End::Lands}, {0, End::Lands},
                 {250, End::CutShort}, {-120, End::CutShort}, {250, End::ScreenGone}};
    for (const auto& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", end " + std::to_string(static_cast<int>(c.end)));
        // Read afresh for each case because the amounts add up: 500, 750, 630, 630, 880, 760.
        const int before = Data::coins();
        overlay().AddCoins(somewhere, c.count, false, 1.0f);
        EXPECT_EQ(Data::coins(), before + c.count) << "saved before a single frame of the flight";
        // Halfway through a one-second flight, so the interruptions below really hit a label on
        // its way.
        Run(kPerSecond / 2);
        if (c.end == End::CutShort) Tween::KillAll();  // the game killed mid-flight
        if (c.end == End::ScreenGone) scene.DestroyImmediate(overlay().gameObject());
        Run(kPerSecond * 2);
        EXPECT_EQ(Data::coins(), before + c.count);
        if (c.end == End::ScreenGone) break;
    }
}

TEST_F(OverlayScreenTest, TheBalanceStopsAtTheEndsOfItsRangeRatherThanWrapping) {
    // Ten below the top with 100 added must stop at the maximum, and ten above the bottom with 100
    // taken must stop at the minimum. Plain int addition would overflow in both.
    Data::coins(std::numeric_limits<int>::max() - 10);
    overlay().AddCoins(somewhere, 100, false, 1.0f);
    EXPECT_EQ(Data::coins(), std::numeric_limits<int>::max());
    Data::coins(std::numeric_limits<int>::min() + 10);
    overlay().AddCoinCheat(-100);
    EXPECT_EQ(Data::coins(), std::numeric_limits<int>::min());
    Run(kPerSecond + 2);
}

TEST_F(OverlayScreenTest, AnAwardShowsWhenItLandsAndSpendingAtOnce) {
    // An award leaves the counter alone until it lands, while a price shows and punches it at
    // once. Zero goes the way of a price: "-$0", with a punch and an unchanged balance.
    const struct {
        int count;
        const char* label;
        const char* counterAtOnce;
        bool punchedAtOnce;
    } cases[] = {{250, "+$250", "$500", false}, {-120, "-$120", "$380", true}, {0, "-$0", "$500", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Data::coins(500);
        overlay().UpdateCoinsCount();
        bool ended = false;
        Sequence flight = overlay().AddCoins(somewhere, c.count, false, 1.0f);
        // The returned sequence can be extended by the caller. The callback writes to a local of
        // this round, so the flight has to finish before the round ends, which the frames below
        // ensure.
        flight.AppendCallback([&] { ended = true; });
        EXPECT_EQ(counter().text(), c.counterAtOnce);
        ASSERT_NE(label(), nullptr);
        EXPECT_EQ(label()->text(), c.label);
        Run(3);
        // Three frames in, a punch has already enlarged the counter past 1.01, and without one the
        // scale is still 1.
        EXPECT_EQ(counter().transform().localScale().x > 1.01f, c.punchedAtOnce);
        Run(kPerSecond / 2);
        ASSERT_EQ(flying().size(), 1u);
        EXPECT_EQ(counter().text(), c.counterAtOnce) << "mid-flight";
        Run(kPerSecond);
        EXPECT_TRUE(ended) << "the caller's step runs after the flight";
        EXPECT_TRUE(flying().empty()) << "the label is gone when its steps end";
        EXPECT_EQ(counter().text(), "$" + std::to_string(500 + c.count));
    }
}

TEST_F(OverlayScreenTest, TheLabelCarriesTheAmountBetweenThePlaceAndTheCounter) {
    overlay().AddCoins(somewhere, 40, false, 1.0f);
    Ref<Text> award(label());
    ASSERT_TRUE(award.get());
    EXPECT_EQ(award->text(), "+$40");
    EXPECT_NEAR(Vec3::Distance(award->transform().position(), somewhere), 0.0f, 0.01f) << "an award starts at its place";
    // Two frames before landing, because the label is destroyed on arrival and its position could
    // not be read afterwards.
    Run(kPerSecond - 2);
    const Vec3 counterAt = counter().transform().position();
    EXPECT_LT(award->transform().position().x, counterAt.x) << "it lands inside the text, left of the counter's right edge";
    EXPECT_NEAR(award->transform().position().y, counterAt.y, 5.0f);
    Run(3);
    EXPECT_FALSE(award.get());

    // A negative amount travels the other way, from the counter out to the given place.
    overlay().AddCoins(somewhere, -40, false, 1.0f);
    Ref<Text> price(label());
    ASSERT_TRUE(price.get());
    EXPECT_EQ(price->text(), "-$40");
    EXPECT_NEAR(price->transform().position().y, counterAt.y, 5.0f) << "a price starts at the counter";
    Run(kPerSecond - 2);
    EXPECT_NEAR(Vec3::Distance(price->transform().position(), somewhere), 0.0f, 2.0f) << "and flies to its place";
}

TEST_F(OverlayScreenTest, AGiftStartsTwiceTheSizeWaitsASecondAndEndsAtTheTemplateSize) {
    const float size = overlay().coinPlus->transform().localScale().x;
    overlay().AddCoins(somewhere, 1000, true, 1.0f);
    Text* flying = label();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->text(), "+$1000");
    const Ref<Text> gift(flying);
    // Twice the template's own scale, whatever that is, shrinking back to it during the flight.
    EXPECT_FLOAT_EQ(flying->transform().localScale().x, size * 2);
    // At 60 frames a second this is frame 54, still in the one-second wait. The next run of 65
    // reaches frame 119 of 120, the last moment to measure the label before it goes.
    Run(kPerSecond * 9 / 10);
    EXPECT_NEAR(Vec3::Distance(flying->transform().position(), somewhere), 0.0f, 0.01f) << "waiting";
    EXPECT_EQ(Data::coins(), 1500);
    Run(kPerSecond + kPerSecond / 10 - 1);
    ASSERT_TRUE(gift.get());
    EXPECT_NEAR(flying->transform().localScale().x, size, 0.02f * size);
    Run(3);
    EXPECT_FALSE(gift.get());
}

TEST_F(OverlayScreenTest, TheCounterLooksAtTheBadgeWheneverItIsRefreshed) {
    Image& badge = *game().hud->mainScreen->notification;
    // 150 coins are enough to buy something and 50 are not, which is what the rest of the test
    // switches between.
    Data::coins(150);
    overlay().UpdateCoinsCount();
    EXPECT_TRUE(badge.gameObject().activeSelf());
    overlay().AddCoins(somewhere, -100, false, 1.0f);
    EXPECT_FALSE(badge.gameObject().activeSelf()) << "a price leaves too little at once";
    // The saved balance is back at 150 here, but the badge is looked at only when the counter
    // refreshes on landing.
    overlay().AddCoins(somewhere, 100, false, 1.0f);
    EXPECT_FALSE(badge.gameObject().activeSelf()) << "an award counts when it lands";
    Run(kPerSecond + 2);
    EXPECT_TRUE(badge.gameObject().activeSelf());
    // The cheat has no flight to wait for: counter and badge follow within the call.
    overlay().AddCoinCheat(-100);
    EXPECT_EQ(counter().text(), "$50");
    EXPECT_FALSE(badge.gameObject().activeSelf());
}

}  // namespace
}  // namespace ws
