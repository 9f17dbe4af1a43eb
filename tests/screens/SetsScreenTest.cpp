// The sets screen in the real game: tabs and bars per collection, the made weapon's flight onto
// its shelf, the collection's item, browsing by swipe and tab, and the play button.

#include <gtest/gtest.h>

#include <string>

#include "core/Data.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "screens/Hud.h"
#include "screens/SetHolder.h"
#include "screens/SetsScreen.h"
#include "support/GameFixture.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// Drives a full game through its public controls and checks the sets screen by game time. Play
// builds small content and starts the game, WinAt puts the player at a chosen weapon and wins it,
// and RunFor then steps to a chosen moment of the intro that follows. Swipes go through Drag and
// the tabs are read back through TabOn. The tests rely on collections of four sets, so set s
// belongs to tab s / 4.
class SetsScreenTest : public test::GameFixture {
protected:
    // Starts the game anew on each call, so a test that loops over cases must fetch screens, items
    // and weapons again after it.
    void Play(int sets, int weapons) {
        content = SmallContent(sets, weapons);
        Start(content);
        Run(2);
    }
    SetsScreen& screen() { return *game().hud->setsScreen; }
    Hud& hud() { return *game().hud; }

    void RunFor(float seconds) {
        const float end = Time::time() + seconds;
        // The end is set in game time and the frame count is only a ceiling: half a second allows
        // 0.5 * 120 + 10 = 70 frames.
        RunUntil([end] { return Time::time() >= end; }, static_cast<int>(seconds * 120) + 10);
    }
    /// The level won at weapon `weapon` of set `set`: the router brings the sets screen.
    void WinAt(int set, int weapon) {
        // The position is saved before Load, so the weapon that is loaded and then won is the
        // chosen one.
        Data::set(set);
        Data::weapon(weapon);
        game().Load();
        Run(1);
        player().SetStage();
    }
    /// A press at `from` dragged by `dx` pixels over a few frames, then released.
    void Drag(float dx) {
        const Vec2 from{test::HeadlessGame::kScreenWidth * 0.5f, test::HeadlessGame::kScreenHeight * 0.5f};
        pointer().Press(from);
        Run(1);
        for (int step = 1; step <= 4; ++step) {
            // Each position is reckoned from the starting point, not from the last move, so the
            // fourth step lands on exactly dx: 0.3 of the width goes by 0.075, 0.15, 0.225 and
            // 0.3.
            pointer().MoveTo({from.x + dx * static_cast<float>(step) / 4.0f, from.y});
            Run(1);
        }
        pointer().Release();
        Run(1);
    }
    bool TabOn(int k) { return screen().toggles[static_cast<size_t>(k)]->isOn(); }
    // The collections' own items start at index 18 of the game's list, one per collection, so the
    // first collection's item is number 18.
    Item& levelItem(int collection) { return *game().items[static_cast<size_t>(18 + collection)]; }
    // Counts events whose name begins with `name`: rfind with position 0 can match only at the
    // very start, so whatever follows the prefix is ignored.
    static int Reported(const std::string& name) {
        int count = 0;
        for (const AnalyticsEvent& event : AnalyticsOutput::recent())
            if (event.name.rfind(name, 0) == 0) ++count;
        return count;
    }

    GameContent content;
};

TEST_F(SetsScreenTest, OneTabPerStartedCollectionAndBarsPastTheLastSetStayEmpty) {
    // Ten sets at four to a collection give sets 0-3, 4-7 and 8-9, hence three tabs with the last
    // collection half filled.
    Play(10, 2);
    ASSERT_EQ(screen().toggles.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(screen().toggles[static_cast<size_t>(k)]->gameObject().GetComponentInChildren<Text>(true)->text(),
                  std::to_string(k + 1));
    ASSERT_EQ(screen().progresses.size(), 4u);
    EXPECT_FALSE(screen().gameObject().activeSelf()) << "prepared hidden";

    hud().UnlockSets();
    screen().ShowSet(8, false);
    screen().Ready();
    // Set 8 opens the third collection, which holds only sets 8 and 9: their two bars are full
    // once unlocked, and the other two have no set behind them.
    const float expected[] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(screen().progresses[static_cast<size_t>(i)]->value(), expected[i]) << i;
    EXPECT_TRUE(TabOn(2));
}

TEST_F(SetsScreenTest, TheMadeWeaponLandsInItsSlotAndItsBarEndsWhereReadyPutsIt) {
    Play(2, 4);
    // With weapon 0 saved and weapon 2 about to be won, two of the four count as collected, while
    // 1 and 3 stay locked.
    Data::Set("weapon_1_0", 1);
    WinAt(1, 2);
    Weapon* made = game().weapon.get();
    ASSERT_NE(made, nullptr);
    Slider& bar = *screen().progresses[1];

    // Stops just short of the landing, so the hidden screen can be checked before the wait of at
    // most 30 frames catches the landing itself.
    RunFor(1.9f);
    EXPECT_FALSE(screen().gameObject().activeSelf()) << "hidden until the weapon lands";
    Transform* slot = screen().holder->place[2].get();
    ASSERT_TRUE(RunUntil([&] { return made->transform().parent() == slot; }, 30))
        << "the shelf owns the made weapon once it lands";
    EXPECT_TRUE(screen().gameObject().activeSelf());
    // The final share is 2 / 4 = 0.5, and one weapon less is 0.25. The tolerance leaves room for
    // any refilling done by the frame in which the landing is noticed.
    EXPECT_NEAR(bar.value(), 0.25f, 0.03f) << "lowered by one share of four to refill";
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f) << "two of four collected, the made one included";
    EXPECT_EQ(screen().title->text(), "Set 1");
    EXPECT_EQ(slot->childCount(), 1) << "the locked copy made way";

    // Saved as collected: back on this shelf later, its own copy shows in its own look.
    screen().Left();
    screen().Right();
    ASSERT_EQ(screen().setIndex, 1);
    const SetHolder& again = *screen().holder;
    EXPECT_NE(again.weapons[2]->renderers.front()->sharedMaterial(), game().lockedMaterial);
    // Weapon 3 was never made, so it is the counterpart that shows the locked material is still in
    // use on this shelf.
    EXPECT_EQ(again.weapons[3]->renderers.front()->sharedMaterial(), game().lockedMaterial);
}

TEST_F(SetsScreenTest, PlayWaitsForTheWholeIntroAndLoadsTheNextLevel) {
    Play(2, 2);
    WinAt(0, 0);
    Button& play = *screen().play;
    EXPECT_FALSE(play.interactable());
    // The two checks bracket the end of the intro: no play at 1.9 seconds, play at 2.1.
    RunFor(1.9f);
    EXPECT_FALSE(play.interactable());
    RunFor(0.2f);
    EXPECT_TRUE(play.interactable());

    // Kept only to compare addresses; it must not be followed after the tap, which replaces the
    // level's weapon.
    const Weapon* old = game().weapon.get();
    Tap(play);
    EXPECT_NE(game().weapon.get(), old);
    EXPECT_EQ(game().weapon->id, "weapon_0_1");
    EXPECT_FALSE(screen().gameObject().activeSelf());
    RunFor(1.2f);
    EXPECT_EQ(screen().holder.get(), nullptr) << "the last shelf slid out and went";
}

TEST_F(SetsScreenTest, TheCollectionItemComesOnlyAfterItsLastWeaponWhileItIsNotComplete) {
    struct Case {
        const char* name;
        int set, weapon, itemOpen;
        const char* event;  // null: no item
    };
    // Set 3 is the last of the first collection and weapon 1 the last of its set. The final two
    // rows each break one of those conditions, and the third leaves the item nothing to gain.
    const Case cases[] = {
        {"the first level of the item", 3, 1, 0, "Item:SetUnlock:"},
        {"a further level", 3, 1, 1, "Item:SetUpgrade:"},
        {"the item is complete", 3, 1, -1, nullptr},
        {"not the collection's last set", 2, 1, 0, nullptr},
        {"not the set's last weapon", 3, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(5, 2);
        Item& item = levelItem(0);
        // A negative itemOpen stands for a complete item, whose level count is known only once the
        // game has started.
        const int open = c.itemOpen < 0 ? item.count() : c.itemOpen;
        item.unlocked(open);
        WinAt(c.set, c.weapon);
        Button& play = *screen().play;
        RunFor(2.1f);
        // At 2.1 seconds the plain intro has already given the button back, so a button still held
        // here means that an item is on its way.
        EXPECT_EQ(play.interactable(), c.event == nullptr);
        if (!c.event) {
            EXPECT_EQ(item.unlocked(), open);
            continue;
        }
        // The two item rows expect different prefixes, so an event from one cannot be counted for
        // the other.
        EXPECT_EQ(Reported(std::string(c.event) + item.id), 1);
        EXPECT_EQ(item.unlocked(), open + 1);
        RunFor(3.0f);
        EXPECT_TRUE(screen().unlockedTitle->activeSelf());
        EXPECT_FALSE(screen().holder->gameObject().activeSelf());
        RunFor(3.0f);
        EXPECT_TRUE(play.interactable()) << "after the item's flight";
        EXPECT_FALSE(screen().unlockedTitle->activeSelf());
        EXPECT_TRUE(screen().holder->gameObject().activeSelf());
        EXPECT_EQ(Data::item(), 18) << "the won item is the one selected";
    }
}

TEST_F(SetsScreenTest, ASwipeStepsOneSetPerPressAndStopsAtBothEnds) {
    Play(6, 2);
    WinAt(0, 1);
    const float enough = test::HeadlessGame::kScreenWidth * 0.3f;
    RunFor(0.5f);
    // Half a second into the intro the weapon is still in flight, so a swipe long enough to count
    // must be ignored.
    Drag(-enough);
    EXPECT_EQ(screen().setIndex, 0) << "no browsing before the made weapon has landed";
    RunFor(2.0f);
    // The threshold is bracketed rather than named: 0.08 of the width must not count and 0.3 must.
    const float tooShort = test::HeadlessGame::kScreenWidth * 0.08f;
    struct Step {
        const char* name;
        float dx;
        int expected;
    };
    // The steps share one game, each starting from the set the last one left, so their order
    // matters. A negative dx moves on to later sets.
    const Step steps[] = {
        {"right on the first set", enough, 0},
        {"short of the threshold", -tooShort, 0},
        {"left, far, is one step", -3 * enough, 1},
        {"on into the second collection", -enough, 2},
        {"", -enough, 3},
        {"", -enough, 4},
        {"", -enough, 5},
        {"left on the last set", -enough, 5},
        {"right shows the one before", enough, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Drag(s.dx);
        EXPECT_EQ(screen().setIndex, s.expected);
        EXPECT_TRUE(TabOn(s.expected / 4));
        // Six sets make two tabs, so 1 - tab is the other one: set 5 gives 5 / 4 = 1, and tab 0
        // must be off.
        EXPECT_FALSE(TabOn(1 - s.expected / 4));
    }

    player().enabled(false);
    // From set 4 this same swipe would show set 3, so staying on 4 proves that it was ignored.
    Drag(enough);
    EXPECT_EQ(screen().setIndex, 4) << "a held player holds the shelf too";
}

TEST_F(SetsScreenTest, ATabShowsTheFirstSetOfItsCollectionAndTheOneOnShowDoesNothing) {
    Play(8, 2);
    WinAt(1, 1);
    RunFor(2.5f);
    screen().ShowSet(0, false);
    // Set 0 is already on show and is also the first of tab 0, so the index could not tell a
    // rebuilt shelf from an untouched one; the shelf's address can.
    const SetHolder* shelf = screen().holder.get();
    Tap(*screen().toggles[0]);
    EXPECT_EQ(screen().holder.get(), shelf);
    EXPECT_EQ(screen().setIndex, 0);

    Tap(*screen().toggles[1]);
    EXPECT_EQ(screen().setIndex, 4);
    EXPECT_NE(screen().holder.get(), shelf);
    EXPECT_TRUE(TabOn(1));
    EXPECT_FALSE(TabOn(0));
}

TEST_F(SetsScreenTest, ASetBeyondTheProgressIsCoveredUntilOneOfItsWeaponsIsCollected) {
    Play(4, 3);
    // Only the progress is moved and no level is won, so set 2 lies beyond it with nothing
    // collected.
    Data::set(1);
    screen().LoadSet(1);
    EXPECT_TRUE(screen().holder->placesParent->gameObject().activeSelf()) << "the set being played";
    screen().LoadSet(2);
    SetHolder& covered = *screen().holder;
    EXPECT_FALSE(covered.placesParent->gameObject().activeSelf());
    EXPECT_TRUE(covered.unknown->activeSelf());

    Data::Set("weapon_2_1", 1);
    screen().LoadSet(2);
    // The shelf is fetched again after the second LoadSet instead of being read through `covered`,
    // which refers to the earlier one.
    SetHolder& open = *screen().holder;
    EXPECT_TRUE(open.placesParent->gameObject().activeSelf()) << "a later pass collected one";
    EXPECT_FALSE(open.unknown->activeSelf());
    ASSERT_EQ(open.weapons.size(), 3u);
    EXPECT_NE(open.weapons[1]->renderers.front()->sharedMaterial(), game().lockedMaterial);
    EXPECT_EQ(open.weapons[0]->renderers.front()->sharedMaterial(), game().lockedMaterial);
}

}  // namespace
}  // namespace ws
