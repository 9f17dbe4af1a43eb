// The cut screen: the upgrade button and its price, buying a part, the next-item button, the
// swipe tutorial's timing, the items screen closing over it, and the events it sends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/input/Key.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "screens/CutScreen.h"
#include "screens/Hud.h"
#include "screens/UpgradeScreen.h"
#include "support/GameFixture.h"
#include "weapons/Item.h"

namespace ws {
namespace {

// Adding a half before the cast rounds to the nearest whole number; a quotient such as 59.99 would
// otherwise be cut down to 59.
constexpr int kPerSecond = static_cast<int>(1.0f / FrameLoop::kHeadlessFrameTime + 0.5f);

class CutScreenTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Start();
        Run(1);
    }
    // The level's weapon brought to the cut with the developer key, the item slid in.
    void ToTheCut() {
        Run(1);
        pointer().KeyDown(Key::C);
        Run(1);
        pointer().KeyUp(Key::C);
        // An upgrade offer on the way (the second weapon of a set) is declined.
        const auto offered = [&] { return game().hud->upgradeScreen->gameObject().activeSelf(); };
        // Ends at the cut or at an offer, whichever comes first; waiting for the cut alone would
        // run out with an offer left open.
        ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Cut || offered(); }, 600));
        if (offered()) game().hud->upgradeScreen->Skip();
        // The stage changes before the screen is ready, so the wait also asks for open input and
        // an item; the tests use shown() without a null check afterwards.
        ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Cut && player().enabled() && shown(); }, 600));
    }
    CutScreen& cut() { return *game().hud->cutScreen; }
    Item* shown() { return cut().item(); }
    // The prefab, not the copy on show. Unlocking parts through it also counts for the copy, and
    // this is how the tests set an item's progress.
    Item& prefab(int index) { return *game().items[static_cast<size_t>(index)]; }
    bool Pulsing(const Button& button) { return Tween::IsTweening(button.transform()); }
    bool TutorialUp() { return cut().tutorial->activeSelf(); }
    bool Sent(const std::string& name) {
        for (const AnalyticsEvent& event : AnalyticsOutput::recent())
            if (event.name == name) return true;
        return false;
    }
    // A brisk diagonal stroke through the middle of the parts the item shows in their own look.
    void SwipeThrough() {
        // Averages the box centres of the renderers that do not wear the locked material, so the
        // stroke goes through parts that can be seen as open. With none open the sum stays at the
        // origin and is used undivided, which avoids a division by zero.
        Vec3 centre = Vec3::zero();
        int open = 0;
        for (const MeshRenderer* renderer : shown()->gameObject().GetComponentsInChildren<MeshRenderer>())
            if (renderer->sharedMaterial() != game().lockedMaterial) {
                centre += renderer->bounds().center;
                ++open;
            }
        const Vec3 middle = Camera::main()->WorldToScreenPoint(open ? centre / static_cast<float>(open) : centre);
        // A quarter of the screen's height each way from the middle. On a screen 600 high the
        // finger goes from +150 to -150 on both axes in twelve steps of 25, passing the middle at
        // the sixth.
        const float reach = 0.25f * static_cast<float>(Screen::height());
        pointer().Press({middle.x + reach, middle.y + reach});
        Run(1);
        for (int k = 1; k <= 12; ++k) {
            pointer().MoveTo({middle.x + reach - 2 * reach * k / 12.0f, middle.y + reach - 2 * reach * k / 12.0f});
            Run(1);
        }
        pointer().Release();
        Run(1);
    }
    // A press and a release in place over the item: too short to cut.
    void ShortSwipe() {
        const Vec3 at = Camera::main()->WorldToScreenPoint(shown()->transform().position());
        pointer().Press({at.x, at.y});
        Run(2);
        pointer().Release();
        Run(1);
    }
};

TEST_F(CutScreenTest, TheUpgradeButtonOpensWhenTheCoinsReachThePriceAndOnlyThenPulses) {
    ToTheCut();
    const int price = shown()->startCost;
    ASSERT_LT(shown()->progress(), 1.0f);
    struct Case {
        int coins;
        bool usable;
    };
    // The exact price must be enough and one coin less must not. Going from usable to unusable
    // also shows that a pulse already running is stopped.
    for (const Case c : {Case{price, true}, Case{price - 1, false}, Case{0, false}}) {
        Data::coins(c.coins);
        cut().UpdateButtons();
        Run(2);
        EXPECT_TRUE(cut().upgrade->gameObject().activeSelf());
        EXPECT_FALSE(cut().nextItem->gameObject().activeSelf());
        EXPECT_EQ(cut().upgrade->interactable(), c.usable) << c.coins;
        EXPECT_EQ(Pulsing(*cut().upgrade), c.usable) << c.coins;
        EXPECT_EQ(cut().cost->text(), "$" + std::to_string(price));
    }
}

TEST_F(CutScreenTest, BuyingTheLastPartSavesItAtOnceShowsItWhenThePriceLandsAndOffersTheNextItem) {
    Item& first = prefab(0);
    Data::coins(1000);
    // Leaves one part to buy, so that the single purchase below completes the item.
    first.unlocked(first.count() - 1);
    ToTheCut();
    const Vec3 resting = shown()->transform().position();
    Tap(*cut().upgrade);
    EXPECT_EQ(Data::coins(), 1000 - first.startCost) << "paid at once";
    EXPECT_EQ(first.unlocked(), first.count()) << "the part is the player's from the moment it is paid";
    EXPECT_FALSE(Sent("Item:CutUpgrade:" + first.id + ":0001")) << "not before the price lands";
    EXPECT_TRUE(cut().upgrade->gameObject().activeSelf());
    EXPECT_FALSE(cut().upgrade->interactable()) << "one purchase at a time";

    // A little over a second, enough for the price to land; the event and the change of buttons
    // are expected only then.
    Run(kPerSecond + 2);
    EXPECT_TRUE(Sent("Item:CutUpgrade:" + first.id + ":0001"));
    EXPECT_FALSE(cut().upgrade->gameObject().activeSelf());
    EXPECT_TRUE(cut().nextItem->gameObject().activeSelf());
    EXPECT_TRUE(player().enabled()) << "the swipe is open again";
    EXPECT_NEAR(Vec3::Distance(shown()->transform().position(), resting), 0.0f, 1e-4f) << "the item stays put";
}

TEST_F(CutScreenTest, TheNextItemButtonPicksAnotherPlayableItemOrSlidesTheSameOneInAgain) {
    Item& first = prefab(0);
    // With every part open there is nothing left to buy, and the screen offers the next item
    // instead of an upgrade.
    first.unlocked(first.count());
    ToTheCut();
    ASSERT_TRUE(cut().nextItem->gameObject().activeSelf());
    // This reference turns false when the item is destroyed, so it can be tested after the copy
    // has gone, as a plain pointer could not.
    const Ref<Item> before(shown());
    Tap(*cut().nextItem);
    EXPECT_EQ(Data::item(), 0) << "no other item has an open part";
    EXPECT_NE(shown(), before.get()) << "a fresh copy slides in";
    EXPECT_EQ(shown()->id, first.id);
    EXPECT_FALSE(player().enabled()) << "no swipe while it slides";
    Run(kPerSecond + 5);
    EXPECT_FALSE(before) << "the old copy is gone";

    // Makes item 5 the only other one with an open part, so the pick is certain.
    prefab(5).unlocked(1);
    Tap(*cut().nextItem);
    EXPECT_EQ(Data::item(), 5);
    Run(kPerSecond + 5);
    EXPECT_EQ(shown()->id, prefab(5).id);
    EXPECT_TRUE(cut().upgrade->gameObject().activeSelf()) << "the new item is not complete";
    EXPECT_TRUE(player().enabled());
}

TEST_F(CutScreenTest, TheTutorialShowsAtOnceOnTheFirstLevelsAndFiveSecondsAfterAShortSwipeLater) {
    ToTheCut();
    EXPECT_TRUE(TutorialUp()) << "level 1";
    ShortSwipe();
    EXPECT_TRUE(TutorialUp()) << "back at once on level 1";

    Data::round(0);
    Data::set(0);
    // The index counts from 0, so weapon 2 of the first set is level 3. Retry then builds the
    // level from these values, which is why they are set before it.
    Data::weapon(2);  // level 3
    game().hud->Retry();
    ToTheCut();
    ASSERT_EQ(Game::level(), 3);
    EXPECT_FALSE(TutorialUp());
    Run(5 * kPerSecond + 2);
    EXPECT_TRUE(TutorialUp()) << "five seconds after the item arrived";

    ShortSwipe();
    EXPECT_FALSE(TutorialUp());
    Run(3 * kPerSecond);
    ShortSwipe();  // a new touch within the five seconds starts the wait again
    // Seven seconds have passed since the first short swipe but only four since the second, so a
    // wait that was not started again would already have shown the tutorial. About one second more
    // completes it.
    Run(4 * kPerSecond);
    EXPECT_FALSE(TutorialUp());
    Run(kPerSecond + 2);
    EXPECT_TRUE(TutorialUp());
}

TEST_F(CutScreenTest, ClosingTheItemsScreenRefreshesTheSameItemInPlaceOrSlidesTheChosenOneIn) {
    ToTheCut();
    const Ref<Item> same(shown());
    Item& first = prefab(0);
    // Looks the renderer up anew at each call, and through the original item, so the check after
    // the refresh is on the same object and not on a replacement.
    const auto secondPart = [&] { return same->transform().GetChild(1).gameObject().GetComponentInChildren<MeshRenderer>(); };
    ASSERT_EQ(secondPart()->sharedMaterial(), game().lockedMaterial);
    first.unlocked(2);  // a part bought in the items screen
    cut().UpdateItem();
    EXPECT_EQ(shown(), same.get());
    EXPECT_NE(secondPart()->sharedMaterial(), game().lockedMaterial) << "its own look back";

    prefab(3).unlocked(1);
    Data::item(3);
    cut().UpdateItem();
    // The chosen item differs from the one on show, so this time a new object must take its place;
    // the old one goes once the slide is over.
    EXPECT_NE(shown(), same.get());
    Run(kPerSecond + 5);
    EXPECT_FALSE(same);
    EXPECT_EQ(shown()->id, prefab(3).id);
}

TEST_F(CutScreenTest, TheSwipeThatCutsSendsTheHitAndTakesTheButtonsAway) {
    ToTheCut();
    SwipeThrough();
    // The event carries the id of the item that was hit, and it must have been sent by the time
    // the stroke ends.
    EXPECT_TRUE(Sent("Item:Hit:" + prefab(0).id + ":0001"));
    EXPECT_FALSE(cut().upgrade->gameObject().activeSelf());
    EXPECT_FALSE(cut().nextItem->gameObject().activeSelf());
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// However long the weapon, its blade passes through the item where it stands: the longest axe
// cuts the low rock that is all a new lighthouse shows, as a kitchen knife does.
TEST_F(CutScreenTest, ASwingOfAnyLengthReachesTheLowFirstPartOfAnItem) {
    struct Case {
        int set, weapon;
        const char* what;
    };
    for (const Case c : {Case{32, 1, "the royal axe"}, Case{0, 0, "the first cleaver"}}) {
        SCOPED_TRACE(c.what);
        // The set, weapon, item and its one open part are all stored before Retry, which rebuilds
        // the level from them. Both cases run in one game, so each value is written again for the
        // second.
        Data::set(c.set);
        Data::weapon(c.weapon);
        Data::item(25);
        prefab(25).unlocked(1);
        game().hud->Retry();
        ToTheCut();
        // Confirms that the intended item is on show; otherwise the stroke could pass by cutting
        // another one.
        ASSERT_EQ(shown()->id, "item_25");
        SwipeThrough();
        ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Win; }, 20 * kPerSecond));
        // Reaching the Win stage is not enough by itself: at least one piece must have been
        // struck.
        EXPECT_GT(shown()->piecesHit(), 0);
    }
}

}  // namespace
}  // namespace ws
