// What the game scene builds before its first frame and what it leaves for later.
#include <gtest/gtest.h>

#include "content/looks/SoundPreparer.h"
#include "geometry/Blade.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

class GameSceneTest : public test::GameFixture {};

// Only the first level's weapon is built for the first frame; another is built when its level
// comes, and a retry copies the built template again.
TEST_F(GameSceneTest, BuildsTheFirstLevelsWeaponAtOnceAndTheOthersWhenTheyAreFirstCopied) {
    const GameContent content = SmallContent(2, 3);
    Start(content);
    ASSERT_EQ(game().sets.size(), 2u);
    EXPECT_EQ(scene.unfinishedTemplates(), 5u);
    EXPECT_TRUE(game().sets[0].weapons[0]->blade) << "the level 1 template is whole";
    EXPECT_FALSE(game().sets[1].weapons[2]->blade) << "the rest wait";
    EXPECT_EQ(game().sets[1].weapons[2]->id, "weapon_1_2") << "but are named from the start";
    ASSERT_TRUE(game().weapon);
    EXPECT_TRUE(game().weapon->blade);

    game().IncrementLevel();
    game().Load();
    Run(1);
    EXPECT_EQ(scene.unfinishedTemplates(), 4u);
    ASSERT_TRUE(game().weapon->blade);
    EXPECT_EQ(game().weapon->blade->shape.pointsCount, game().sets[0].weapons[1]->blade->shape.pointsCount);
    game().Load();
    EXPECT_EQ(scene.unfinishedTemplates(), 4u);
}

// Content the loader would refuse, slipped past it: the scene is built again in a frame when the
// progress is reset, and a template is finished in one when its level comes.
TEST_F(GameSceneTest, NamesNoFactoryKnowsAreLoggedAndPlayedThroughWithoutAnException) {
    GameContent content = SmallContent(1, 2);
    content.collections[0].sets[0].weapons[1].family = "spork";
    ItemPieceDesign& piece = content.items.at(0).parts.at(0).pieces.at(0);
    piece.look = "plaid";
    piece.made = {};  // the loader's mesh carries the look it was made with
    test::LogCapture log;
    Start(content);
    ASSERT_NO_THROW({
        game().ResetProgress();
        Run(2);
        game().IncrementLevel();
        game().Load();
        Run(2);
    });
    EXPECT_TRUE(log.Logged("unknown family \"spork\"")) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.Logged("unknown look \"plaid\""));
    ASSERT_TRUE(game().weapon);
    EXPECT_EQ(game().weapon->id, "weapon_0_1");
    EXPECT_TRUE(game().weapon->blade) << "the second level plays a blade of the first family";
}

TEST_F(GameSceneTest, HasASoundPreparerThatRestsInTheFirstFrame) {
    Start(SmallContent(1, 1));
    SoundPreparer* preparer = scene.FindObjectOfType<SoundPreparer>();
    ASSERT_NE(preparer, nullptr);
    EXPECT_TRUE(preparer->enabled());
    Run(120);
    EXPECT_FALSE(preparer->enabled()) << "every requested sound is made within two seconds";
    EXPECT_EQ(GameSounds::unmade(), 0);
}

}  // namespace
}  // namespace ws
