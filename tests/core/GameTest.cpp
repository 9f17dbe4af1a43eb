// The game object: identifiers, level numbers, loading, the draw of the client, advancing the
// progress and erasing it, on small content made for each case.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Data.h"
#include "geometry/Blade.h"
#include "support/GameFixture.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

class GameTest : public test::GameFixture {};

TEST_F(GameTest, EveryTemplateIsNamedAfterItsSetAndPlaceAndAFreshStoreStartsAtLevelOne) {
    const GameContent content = SmallContent(2, 3);
    Start(content);
    EXPECT_EQ(Game::level(), 1);
    // Both numbers in an identifier count from zero: set first, then the place within the set.
    EXPECT_EQ(game().sets[1].weapons[2]->id, "weapon_1_2");
    EXPECT_EQ(game().sets[0].weapons[0]->id, "weapon_0_0");
    EXPECT_EQ(&game().weaponPrefab(), game().sets[0].weapons[0].get());
    EXPECT_EQ(game().weapon->id, "weapon_0_0") << "the live copy carries its template's identifier";
    EXPECT_NE(game().weapon.get(), game().sets[0].weapons[0].get());
    EXPECT_EQ(player().stage, PlayerStage::Grind);
}

// Sets of six, four and five: a number five per set would read the same as the set's own size
// were every set five long, or were the odd one set 0.
TEST_F(GameTest, LevelNumbersCountFiveWeaponsASetSoOtherSizesRepeatOrSkipNumbers) {
    // Set 0 gains a sixth entry by listing its last weapon twice, set 1 drops to four and set 2
    // keeps five. The total stays at fifteen.
    GameContent content = SmallContent(3, 5);
    auto& sets = content.collections[0].sets;
    sets[0].weapons.push_back(sets[0].weapons.back());
    sets[1].weapons.pop_back();
    Start(content);
    struct Case {
        int round, set, weapon, level;
    };
    // The expected level is 15 * round + 5 * set + weapon + 1, so round 1, set 2, weapon 4 gives
    // 15 + 10 + 4 + 1 = 30. Level 6 occurs twice, as the sixth weapon of set 0 and the first of
    // set 1, while 10 is skipped because set 1 ends at 9.
    for (const Case& c : {Case{0, 0, 0, 1}, Case{0, 0, 4, 5}, Case{0, 0, 5, 6}, Case{0, 1, 0, 6}, Case{0, 1, 3, 9},
                          Case{0, 2, 0, 11}, Case{0, 2, 4, 15}, Case{1, 0, 0, 16}, Case{1, 2, 4, 30}}) {
        // Only the saved values change between cases, with no reload, so the level has to follow
        // them directly.
        Data::round(c.round);
        Data::set(c.set);
        Data::weapon(c.weapon);
        EXPECT_EQ(Game::level(), c.level) << "round " << c.round << ", set " << c.set << ", weapon " << c.weapon;
    }
}

TEST_F(GameTest, IncrementingRunsThroughTheSetsAndStartsAnotherRoundAfterTheLast) {
    const GameContent content = SmallContent(2, 2);
    Start(content);
    std::vector<std::string> seen;
    // Five steps over four weapons: the identifier is noted before advancing, so the fifth entry
    // is the first weapon of round 1, and the last step leaves the save at weapon 1 of that round.
    for (int i = 0; i < 5; ++i) {
        seen.push_back(game().weaponPrefab().id);
        game().IncrementLevel();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"weapon_0_0", "weapon_0_1", "weapon_1_0", "weapon_1_1", "weapon_0_0"}));
    EXPECT_EQ(Data::round(), 1);
    EXPECT_EQ(Data::set(), 0);
    EXPECT_EQ(Data::weapon(), 1);
    EXPECT_TRUE(game().sets[1].weapons[1]->unlocked()) << "every weapon passed is collected";
    // Collecting is saved as 1 under the template's identifier.
    EXPECT_EQ(Data::Get("weapon_1_1", 0), 1);
}

TEST_F(GameTest, RetryingBringsBackAnUngroundCopyOfTheSameWeaponAndDrawsTheClientAgain) {
    const GameContent content = SmallContent(1, 2);
    Start(content);
    Run(120);
    Blade& first = *game().weapon->blade;
    first.Grind(4, true, 0.0f);
    // Kept as a number because Load replaces the weapon this blade belongs to; the reference must
    // not be used after that.
    const float groundDelta = first.shape.delta;
    const Weapon* before = game().weapon.get();
    // Moves the player off the first stage, otherwise the check for Grind below would pass without
    // Load doing anything.
    player().stage = PlayerStage::Sharpen;

    game().Load();
    Run(1);
    EXPECT_EQ(player().stage, PlayerStage::Grind) << "the level starts again at the first wheel";
    ASSERT_NE(game().weapon.get(), nullptr);
    EXPECT_NE(game().weapon.get(), before);
    EXPECT_EQ(game().weapon->id, "weapon_0_0");
    EXPECT_EQ(Game::level(), 1);
    EXPECT_NE(game().weapon->blade->shape.delta, groundDelta) << "the new copy starts from the brick";
    // Exact equality is right here: the fresh copy must carry its template's value unchanged,
    // which also shows that grinding the earlier copy did not reach the template.
    EXPECT_EQ(game().weapon->blade->shape.delta, game().sets[0].weapons[0]->GetComponentInChildren<Blade>(true)->shape.delta);
}

TEST_F(GameTest, TheLastClientIsNeverDrawnUnlessItIsTheOnlyOne) {
    const GameContent several = SmallContent(1, 1, 1, 3);
    Start(several);
    std::set<std::string> drawn;
    // With an even draw, sixty tries make it practically certain that both eligible clients appear
    // and that a third one, if allowed, would too. Comparing the whole set checks both directions.
    for (int i = 0; i < 60; ++i) {
        game().Load();
        drawn.insert(game().client.name);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Client 0", "Client 1"}));
}

TEST_F(GameTest, ASingleClientIsAlwaysDrawn) {
    const GameContent one = SmallContent(1, 1, 1, 1);
    Start(one);
    for (int i = 0; i < 5; ++i) {
        game().Load();
        EXPECT_EQ(game().client.name, "Client 0");
    }
}

TEST_F(GameTest, SavedProgressBeyondTheContentPlaysTheNearestWeaponAndKeepsTheSave) {
    const GameContent content = SmallContent(2, 2);
    // Saved before Start so the game loads with it. Set 7 of two falls back to index 1 and weapon
    // 9 of two to index 1, hence weapon_1_1.
    Data::set(7);
    Data::weapon(9);
    Start(content);
    EXPECT_EQ(game().weapon->id, "weapon_1_1");
    EXPECT_EQ(Data::set(), 7) << "what was saved stays saved";
}

TEST_F(GameTest, ResettingProgressErasesEverySavedValueAndRebuildsTheScene) {
    const GameContent content = SmallContent(1, 2);
    Start(content);
    // Sound and weapon get values other than their defaults, so the checks can tell an erased
    // value from one left alone. The third key has no version prefix and must go too.
    Data::sound(false);
    Data::weapon(1);
    Storage::active().Set("someone_else", 3);
    game().ResetProgress();
    Run(1);
    EXPECT_TRUE(Data::sound());
    EXPECT_EQ(Data::weapon(), 0);
    EXPECT_FALSE(Storage::active().Has("someone_else"));
    // Ends the test if no game came back, before its weapon is read.
    ASSERT_NE(Game::active(), nullptr) << "the scene starts again";
    EXPECT_EQ(game().weapon->id, "weapon_0_0");
}

}  // namespace
}  // namespace ws
