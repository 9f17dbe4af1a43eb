// The developer keys, each a router operation: R held retries every frame, S skips, C finishes the blade.

#include <gtest/gtest.h>

#include "geometry/Blade.h"
#include "screens/DevKeys.h"
#include "screens/Hud.h"
#include "screens/MainScreen.h"
#include "screens/PlayScreen.h"
#include "support/GameFixture.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// Holds or taps a developer key through the fixture's pointer, lets frames pass, and reads the
// outcome from the game's weapon, the level caption and the player's stage. SetUp starts the game
// and runs one frame before each test. Press keeps the key down for the given frames and runs one
// more after letting go, so two presses in a row stay separate.
class DevKeysTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content = SmallContent(2, 2);
        Start(content);
        Run(1);
    }
    Hud& hud() { return *game().hud; }
    Text& caption() { return *hud().mainScreen->level; }
    void Press(Key key, int frames = 1) {
        pointer().KeyDown(key);
        Run(frames);
        pointer().KeyUp(key);
        Run(1);
    }
    GameContent content;
};

TEST_F(DevKeysTest, HoldingRRetriesEveryFrameWithoutMovingOn) {
    // A retry keeps the id weapon_0_0, as checked at the end, so only a changed object address
    // shows that the weapon was built again.
    const Weapon* first = game().weapon.get();
    pointer().KeyDown(Key::R);
    Run(1);
    const Weapon* second = game().weapon.get();
    Run(1);
    EXPECT_NE(game().weapon.get(), second) << "reloaded again the next frame";
    EXPECT_NE(second, first);
    pointer().KeyUp(Key::R);
    Run(1);
    EXPECT_EQ(game().weapon->id, "weapon_0_0");
    EXPECT_EQ(Game::level(), 1);
}

TEST_F(DevKeysTest, SSkipsToTheNextWeaponAndCFinishesTheBladePerfectly) {
    Press(Key::S);
    EXPECT_EQ(game().weapon->id, "weapon_0_1");
    EXPECT_EQ(caption().text(), "Level 2");
    EXPECT_EQ(player().stage, PlayerStage::Grind);

    Run(90);
    Press(Key::C);
    EXPECT_EQ(player().stage, PlayerStage::Upgrade);
    EXPECT_FLOAT_EQ(game().weapon->blade->quality(), 1.0f);
    // No further key is pressed: the upgrade stage must pass on to the cut by itself, within 400
    // frames.
    ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Cut && player().enabled(); }, 400));
    EXPECT_FALSE(hud().playScreen->gameObject().activeSelf());
}

TEST_F(DevKeysTest, WithTheDeveloperKeysOffNoKeyActs) {
    // The keys are a component on the hud's own object, so they can be switched off without
    // touching the router.
    DevKeys* keys = hud().GetComponent<DevKeys>();
    ASSERT_NE(keys, nullptr);
    keys->enabled(false);
    const Weapon* first = game().weapon.get();
    Press(Key::R);
    Press(Key::S);
    Press(Key::C);
    EXPECT_EQ(game().weapon.get(), first) << "nothing reloaded";
    EXPECT_EQ(Game::level(), 1);
    EXPECT_EQ(player().stage, PlayerStage::Grind);
}

}  // namespace
}  // namespace ws
