// The items screen's answers to the other screens: a random playable item, a mystery item still
// to complete, the level item of a collection.

#include <gtest/gtest.h>

#include <set>

#include "screens/Hud.h"
#include "screens/ItemsScreen.h"
#include "support/GameFixture.h"
#include "weapons/Item.h"

namespace ws {
namespace {

class ItemsScreenTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Start();
        Run(1);
    }
    ItemsScreen& screen() { return *game().hud->itemsScreen; }
    Item& item(int index) { return *game().items[static_cast<size_t>(index)]; }
    void OpenOnly(std::initializer_list<int> open) {
        for (int i = 0; i < static_cast<int>(game().items.size()); ++i) item(i).unlocked(0);
        for (const int i : open) item(i).unlocked(1);
    }
};

TEST_F(ItemsScreenTest, ARandomItemIsOneWithAnOpenPartOtherThanTheOneExcluded) {
    ASSERT_EQ(game().items.size(), 27u);
    OpenOnly({0});
    ASSERT_EQ(item(0).unlocked(), 1);  // the first item starts open whatever is saved
    EXPECT_EQ(screen().GetRandom(0), -1);
    EXPECT_EQ(screen().GetRandom(-1), 0);

    OpenOnly({0, 4, 20});
    item(4).unlocked(item(4).count());  // a complete item still plays
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) seen.insert(screen().GetRandom(0));
    EXPECT_EQ(seen, (std::set<int>{4, 20}));
}

TEST_F(ItemsScreenTest, AMysteryItemIsOneNotYetCompleteAndNoneOnceAllAre) {
    OpenOnly({0});
    for (int i = 9; i < 18; ++i) item(i).unlocked(item(i).count());
    EXPECT_EQ(screen().GetMysteryItem(), nullptr);
    item(13).unlocked(0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(screen().GetMysteryItem(), &item(13));
}

TEST_F(ItemsScreenTest, EachCollectionOfFourSetsHasItsLevelItemAndTheCommonOnesAreCounted) {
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
