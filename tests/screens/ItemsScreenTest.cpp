// The items screen's answers to the other screens: a random playable item, a mystery item still
// to complete, the level item of a collection.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/PlayerStage.h"
#include "effects/Effect.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/RectTransform.h"
#include "platform/time/Time.h"
#include "screens/CutScreen.h"
#include "screens/Hud.h"
#include "screens/ItemsScreen.h"
#include "screens/MainScreen.h"
#include "screens/StageControls.h"
#include "support/GameFixture.h"
#include "weapons/Item.h"

namespace ws {
namespace {

// Each test gets a game that has been started and run for one frame. The helpers return references
// into that live game, so a test can change the saved state directly and then watch how the screen
// answers to taps, keys and passing frames.
class ItemsScreenTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Start();
        Run(1);
    }
    ItemsScreen& screen() { return *game().hud->itemsScreen; }
    Item& item(int index) { return *game().items[static_cast<size_t>(index)]; }
    // Closes the whole list before opening the named items with one part each, so nothing left
    // open earlier can slip into a test that counts or draws open items.
    void OpenOnly(std::initializer_list<int> open) {
        for (int i = 0; i < static_cast<int>(game().items.size()); ++i) item(i).unlocked(0);
        for (const int i : open) item(i).unlocked(1);
    }
    StageControls& player() { return *game().hud->player; }

    /// The way a player opens it: the items button on the main screen.
    void Open() {
        Tap(*game().hud->mainScreen->itemsButton);
        ASSERT_TRUE(screen().gameObject().activeSelf());
    }
    // The press and the release get a frame each, so the screen sees both, and a later call counts
    // as a new press rather than a key still held.
    void Back() {
        pointer().KeyDown(Key::Escape);
        Run(1);
        pointer().KeyUp(Key::Escape);
        Run(1);
    }
    // Rounds up, so at least the asked time passes: with frames of 0.02 s, 0.05 s becomes 3
    // frames. It divides by the length of the last frame, which is why a frame has to have run
    // first, as SetUp sees to.
    void RunFor(float seconds) { Run(static_cast<int>(std::ceil(seconds / Time::unscaledDeltaTime()))); }
    /// The tile of the game's item `index`.
    Toggle& tile(int index) { return *screen().toggles.at(static_cast<size_t>(index)); }
    /// The tiles switched on, by index.
    std::vector<int> On() {
        // Indices come out in ascending order and across all three tabs. Comparing the result with
        // a one-element vector therefore proves both that the right tile is on and that no other
        // one is.
        std::vector<int> on;
        for (int i = 0; i < static_cast<int>(screen().toggles.size()); ++i)
            if (tile(i).isOn()) on.push_back(i);
        return on;
    }
    // Adds the suffix itself, so callers pass the bare event name. The count covers the whole
    // recent list, and a test that waits for 1 relies on the event not having been sent before.
    static int Events(const std::string& name) {
        int n = 0;
        for (const AnalyticsEvent& event : AnalyticsOutput::recent()) n += event.name == name + ":0001" ? 1 : 0;
        return n;
    }
    // Asks for both conditions, because a button that is hidden and one that is greyed out are
    // told apart elsewhere in these tests.
    bool Interactable(const Ref<Button>& button) { return button->gameObject().activeSelf() && button->interactable(); }
};

TEST_F(ItemsScreenTest, OpensOnTheTabOfTheSelectedItemAndHoldsTheInputUntilClosed) {
    OpenOnly({0, 9, 20});
    // One item from each tab: 0 is common (0 to 8), 9 is mystery (9 to 17) and 20 is level (18 to
    // 26). Pointers to members let the same loop body look at a different page and tab for each
    // case.
    const struct {
        int selected;
        Ref<RectTransform> ItemsScreen::*page;
        Ref<Toggle> ItemsScreen::*tab;
    } cases[] = {{0, &ItemsScreen::commonPage, &ItemsScreen::commonTab},
                 {9, &ItemsScreen::mysteryPage, &ItemsScreen::mysteryTab},
                 {20, &ItemsScreen::levelPage, &ItemsScreen::levelTab}};
    for (const auto& c : cases) {
        Data::item(c.selected);
        Open();
        EXPECT_FALSE(player().enabled());
        // Visits all three pages and expects activity to match the case's own page, so a second
        // page left showing fails as surely as a missing one.
        for (auto page : {&ItemsScreen::commonPage, &ItemsScreen::mysteryPage, &ItemsScreen::levelPage})
            EXPECT_EQ((screen().*page)->gameObject().activeSelf(), page == c.page) << c.selected;
        EXPECT_TRUE((screen().*c.tab)->isOn());
        EXPECT_EQ(On(), std::vector<int>{c.selected});
        // Closing inside the loop matters: the next round opens the screen through the main
        // screen's button again, and the input must be back with the player by then.
        Back();
        EXPECT_FALSE(screen().gameObject().activeSelf());
        EXPECT_TRUE(player().enabled());
    }
    // Switching a tab shows its page.
    Data::item(0);
    Open();
    Tap(*screen().levelTab);
    EXPECT_TRUE(screen().levelPage->gameObject().activeSelf());
    EXPECT_FALSE(screen().commonPage->gameObject().activeSelf());
}

TEST_F(ItemsScreenTest, TilesShowTheirItemsAndALockedOneCannotBeSelected) {
    OpenOnly({0, 2});
    Data::item(2);
    Open();
    // Level tiles carry the level that gives them, in steps of 20: tile 18 reads "Level 20" and
    // tile 26 reads "Level 180". The same child exists on the common tiles but stays hidden there.
    for (int p = 0; p < 9; ++p) {
        const Transform* level = tile(18 + p).transform().Find("Level");
        EXPECT_EQ(level->GetComponent<Text>()->text(), "Level " + std::to_string(20 * (p + 1)));
        EXPECT_FALSE(tile(p).transform().Find("Level")->gameObject().activeSelf());
    }
    // A mystery item with no open part.
    EXPECT_FALSE(screen().items[12]->gameObject().activeSelf());
    EXPECT_TRUE(screen().unknowns[12]->enabled());
    EXPECT_FLOAT_EQ(screen().progresses[12]->value(), 0.0f);
    EXPECT_FALSE(tile(12).interactable());
    EXPECT_FALSE(screen().backs[12]->enabled());
    // An open one.
    EXPECT_TRUE(screen().items[2]->gameObject().activeSelf());
    EXPECT_FALSE(screen().unknowns[2]->enabled());
    // The bar is open parts over all parts, here one part of the item's count.
    EXPECT_FLOAT_EQ(screen().progresses[2]->value(), 1.0f / static_cast<float>(item(2).count()));

    // Silenced first, so that the sound heard after the tap can only come from tapping the locked
    // tile 4. The selection must stay on item 2.
    Effect::active()->lockedSound->Stop();
    Tap(tile(4));
    EXPECT_TRUE(Effect::active()->lockedSound->isPlaying());
    EXPECT_EQ(Data::item(), 2);
    Tap(tile(0));
    EXPECT_EQ(Data::item(), 0);
    EXPECT_EQ(On(), std::vector<int>{0});
}

TEST_F(ItemsScreenTest, APartIsPaidAtOnceAndTheButtonsWaitTwoSecondsAfterThePriceLands) {
    OpenOnly({0, 2});
    Data::item(2);
    Data::coins(1000);
    Open();
    // Read before the tap. With one part open, the next part costs exactly the start cost.
    const int cost = item(2).startCost;
    ASSERT_TRUE(Interactable(screen().commonUpgrade));
    EXPECT_EQ(screen().commonUpgradeCost->text(), "$" + std::to_string(cost));
    Tap(*screen().commonUpgrade);
    // Later times are measured from here, and the 0.1 s tolerances leave room for a few frames
    // either way.
    const float tapped = Time::time();
    EXPECT_EQ(Data::coins(), 1000 - cost);
    EXPECT_FALSE(screen().commonUpgrade->interactable());
    EXPECT_FALSE(screen().commonUnlock->interactable());
    EXPECT_EQ(item(2).unlocked(), 2) << "the part is saved with its price";

    // The analytics event marks the moment the price lands. The limit of 600 frames makes a
    // missing event fail the test instead of hanging it.
    ASSERT_TRUE(RunUntil([&] { return Events("Item:Upgrade:item_2") == 1; }, 600));
    EXPECT_NEAR(Time::time() - tapped, 1.0f, 0.1f) << "the part starts to show as the price lands";
    ASSERT_TRUE(RunUntil([&] { return screen().commonUpgrade->interactable(); }, 600));
    // One second of flight plus two seconds of waiting gives 3 s since the tap.
    EXPECT_NEAR(Time::time() - tapped, 3.0f, 0.1f);
    EXPECT_TRUE(screen().commonUnlock->interactable());
    RunFor(0.6f);  // the bar fills as the buttons come back
    EXPECT_NEAR(screen().progresses[2]->value(), 2.0f / static_cast<float>(item(2).count()), 1e-3f);

    // Complete: no upgrade button at all.
    item(2).unlocked(item(2).count());
    // The parts were changed directly in the item, so the screen is told to look at its buttons
    // again.
    screen().UpdateButtons();
    EXPECT_FALSE(screen().commonUpgrade->gameObject().activeSelf());
}

TEST_F(ItemsScreenTest, WithTooFewCoinsTheButtonsShowButTakeNoTap) {
    OpenOnly({0, 2});
    Data::item(2);
    // One coin short of a new item, the closest balance that must still be refused.
    Data::coins(screen().unlockStartCost - 1);
    Open();
    EXPECT_TRUE(screen().commonUnlock->gameObject().activeSelf());
    EXPECT_TRUE(screen().commonUpgrade->gameObject().activeSelf());
    Tap(*screen().commonUnlock);
    Tap(*screen().commonUpgrade);
    // Longer than the one second a price takes to fly, so a purchase that went through late would
    // also be noticed.
    RunFor(2);
    EXPECT_EQ(Data::coins(), screen().unlockStartCost - 1);
    EXPECT_EQ(screen().unlocked(), 2);
}

// Follows the tiles frame by frame from the tap to the unlock event. The winner is drawn and saved
// at the tap, and the roulette is a show that has to end on it.
TEST_F(ItemsScreenTest, TheRouletteNeverShowsATileTwiceInARowAndSlowsDownBeforeItOpens) {
    OpenOnly({0, 2});
    Data::item(2);
    Data::coins(1000);
    Open();
    Tap(*screen().commonUnlock);
    const float tapped = Time::time();
    EXPECT_EQ(Data::coins(), 1000 - screen().unlockStartCost);
    // Already the new item, although the roulette has not yet begun to turn. It must be a common
    // one other than 0 and 2, which were open before.
    const int won = Data::item();
    EXPECT_TRUE(won < 9 && won != 0 && won != 2) << won;
    EXPECT_EQ(item(won).unlocked(), 1) << "the roulette's item is saved with its price";
    std::vector<int> shown;
    std::vector<float> when;
    // Starts at the selected item, so its tile is not taken for a step of the roulette.
    int last = 2;
    while (Events("Item:Unlock:item_" + std::to_string(won)) == 0 && Time::time() - tapped < 10) {
        Run(1);
        // A step lasts several frames, so a tile is noted only when it differs from the one seen
        // before. Item 2 is left out as the selection from before the tap.
        for (const int on : On())
            if (on != last && on != 2) {
                shown.push_back(on);
                when.push_back(Time::time() - tapped);
            }
        if (!On().empty()) last = On().back();
    }
    // 1 s of flying price, 15 steps of 0.1 s, 15 slowing ones, 0.25 s.
    EXPECT_NEAR(Time::time() - tapped, 1 + 1.5f + 1.5f + 0.4f / 15 * 105 + 0.25f, 0.1f);
    // A tile shown twice running would merge into one entry above, so the count matters as much as
    // the comparison below. It also guarantees the two entries that the last-step check indexes.
    ASSERT_GE(shown.size(), 29u);
    EXPECT_NE(shown.front(), 1) << "the first step never shows the first locked item";
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);
    for (const int i : shown) EXPECT_TRUE(i < 9 && i != 0 && i != 2) << i;
    // The last slowing step takes 0.1 + 14 * 0.4 / 15, about 0.47 s, and the one before it about
    // 0.45 s, so either gap passes 0.4 s.
    EXPECT_GT(when.back() - when[when.size() - 2], 0.4f) << "the last steps are slow";
    EXPECT_EQ(shown.back(), won) << "the roulette stops on the item it won";
    EXPECT_EQ(Data::item(), won);
    EXPECT_TRUE(screen().items[static_cast<size_t>(won)]->gameObject().activeSelf());
    EXPECT_FALSE(screen().unknowns[static_cast<size_t>(won)]->enabled());
}

TEST_F(ItemsScreenTest, BuyingTheLastLockedCommonItemHidesTheUnlockButtonAndCentresTheUpgrade) {
    // Leaves item 5 as the one locked common item, with the mystery and level items closed as
    // well.
    for (int i = 0; i < 27; ++i) item(i).unlocked(i < 9 && i != 5 ? 1 : 0);
    Data::item(0);
    Data::coins(1000);
    Open();
    // The upgrade button must start off centre, or finding it at 0 in the end would prove nothing.
    const float side = screen().commonUpgrade->gameObject().rectTransform()->anchoredPosition().x;
    ASSERT_NE(side, 0.0f);
    Tap(*screen().commonUnlock);
    const float tapped = Time::time();
    ASSERT_TRUE(RunUntil([&] { return Events("Item:Unlock:item_5") == 1; }, 300));
    // One second of flying price and the final 0.25 s, with no steps in between.
    EXPECT_NEAR(Time::time() - tapped, 1.25f, 0.1f) << "no roulette for a single item";
    EXPECT_EQ(Data::item(), 5);
    // Outlasts the two seconds the buttons stay disabled after the price lands, when their layout
    // is settled.
    RunFor(2.5f);
    EXPECT_EQ(item(5).unlocked(), 1);
    EXPECT_FALSE(screen().commonUnlock->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(screen().commonUpgrade->gameObject().rectTransform()->anchoredPosition().x, 0.0f);
}

TEST_F(ItemsScreenTest, ClosingInTheCutStageHandsTheCutScreenTheSelectedItem) {
    OpenOnly({0, 2});
    Data::item(0);
    Open();
    Back();
    EXPECT_EQ(game().hud->cutScreen->item(), nullptr) << "outside the cut the cut screen stays down";

    // The C key takes the game to its cut stage. Reaching the stage is not enough, so the wait
    // also asks for the cut screen to hold an item.
    pointer().KeyDown(Key::C);
    Run(1);
    pointer().KeyUp(Key::C);
    ASSERT_TRUE(RunUntil([&] { return player().currentStage() == PlayerStage::Cut && game().hud->cutScreen->item(); }, 900));
    ASSERT_EQ(game().hud->cutScreen->item()->id, "item_0");
    Open();
    Tap(tile(2));
    Tap(*screen().closeButton);
    EXPECT_FALSE(screen().gameObject().activeSelf());
    // The null check lets the wait continue through frames in which the cut screen holds no item
    // while the old one is exchanged.
    ASSERT_TRUE(RunUntil([&] { const Item* shown = game().hud->cutScreen->item(); return shown && shown->id == "item_2"; }, 300));
}

TEST_F(ItemsScreenTest, ARandomItemIsOneWithAnOpenPartOtherThanTheOneExcluded) {
    ASSERT_EQ(game().items.size(), 27u);
    OpenOnly({0});
    ASSERT_EQ(item(0).unlocked(), 1);  // the first item starts open whatever is saved
    // The single open item is the excluded one, so there is nothing to return and the answer is
    // -1. Passing -1 as the exclusion rules out no item.
    EXPECT_EQ(screen().GetRandom(0), -1);
    EXPECT_EQ(screen().GetRandom(-1), 0);

    OpenOnly({0, 4, 20});
    item(4).unlocked(item(4).count());  // a complete item still plays
    std::set<int> seen;
    // With two candidates equally likely, 60 draws miss one of them with a chance of about 1 in
    // 2^59, so the exact set can be expected.
    for (int i = 0; i < 60; ++i) seen.insert(screen().GetRandom(0));
    EXPECT_EQ(seen, (std::set<int>{4, 20}));
}

TEST_F(ItemsScreenTest, AMysteryItemIsOneNotYetCompleteAndNoneOnceAllAre) {
    OpenOnly({0});
    // Completes the whole mystery tab, 9 to 17, then empties item 13 alone. That leaves a single
    // candidate, so repeated draws must agree; the address shows it is the game's own item and not
    // a copy.
    for (int i = 9; i < 18; ++i) item(i).unlocked(item(i).count());
    EXPECT_EQ(screen().GetMysteryItem(), nullptr);
    item(13).unlocked(0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(screen().GetMysteryItem(), &item(13));
}

TEST_F(ItemsScreenTest, EachCollectionOfFourSetsHasItsLevelItemAndTheCommonOnesAreCounted) {
    // Four sets share one level item, at 18 + collection / 4: 3 still gives 18, 4 gives 19 and 35
    // gives 26. For 36 the result would be 27, past the last item, hence null.
    EXPECT_EQ(screen().GetLevelItem(0), &item(18));
    EXPECT_EQ(screen().GetLevelItem(3), &item(18));
    EXPECT_EQ(screen().GetLevelItem(4), &item(19));
    EXPECT_EQ(screen().GetLevelItem(35), &item(26));
    EXPECT_EQ(screen().GetLevelItem(36), nullptr);  // past the level tab
    EXPECT_EQ(screen().GetIndex(&item(7)), 7);

    OpenOnly({0, 3, 12});
    EXPECT_EQ(screen().unlocked(), 2);  // the mystery item is not a common one
}

}  // namespace
}  // namespace ws
