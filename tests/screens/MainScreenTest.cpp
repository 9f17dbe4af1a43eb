// The main screen: what the two bars show of the saved progress, the flights into them and into
// the items icon, and the badge over the items button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data.h"
#include "platform/engine/FrameLoop.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "screens/Hud.h"
#include "screens/ItemsScreen.h"
#include "screens/ItemsScreen.h"
#include "screens/MainScreen.h"
#include "screens/OverlayScreen.h"
#include "support/GameFixture.h"
#include "weapons/Item.h"

namespace ws {
namespace {

// Adding 0.5 before the cast rounds to the nearest whole number, so a quotient that comes out just
// under a whole frame count does not lose a frame.
constexpr int kPerSecond = static_cast<int>(1.0f / FrameLoop::kHeadlessFrameTime + 0.5f);

// Runs the real game on small content. The content is kept as a member because one test starts a
// second game from it.
class MainScreenTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content = SmallContent(1, 2);
        Start(content);
        Run(1);
    }
    MainScreen& main() { return *game().hud->mainScreen; }
    // The one flying copy of the percentage label, if there is exactly one.
    Text* flyingLabel() {
        Text* found = nullptr;
        int count = 0;
        const Text& original = *main().accuracyAdd;
        for (const Transform* child : original.transform().parent()->children())
            if (Text* text = child->gameObject().GetComponent<Text>();
                text && text != &original && text != main().level.get() && child->gameObject().activeSelf()) {
                found = text;
                ++count;
            }
        return count == 1 ? found : nullptr;
    }
    Vec3 somewhere{300, 500, 0};
    GameContent content;
};

TEST_F(MainScreenTest, TheGiftBarWaitsShortOfFullUntilTheGiftIsDue) {
    // Below the maximum the bar covers only 85% of its length: 100 of 200 gives 0.85 * 0.5 =
    // 0.425. At the maximum it jumps to 1 and stays there, as 350 of 200 shows.
    const struct {
        int gift, max;
        float fill;
    } cases[] = {{0, 200, 0.0f}, {100, 200, 0.425f}, {199, 200, 0.85f * 199 / 200}, {200, 200, 1.0f},
                 {350, 200, 1.0f}, {50, 100, 0.425f}};
    for (const auto& c : cases) {
        Data::gift(c.gift);
        main().giftMax = c.max;
        EXPECT_FLOAT_EQ(main().giftFill(), c.fill) << c.gift << " of " << c.max;
    }
    Data::gift(199);
    main().giftMax = 200;
    EXPECT_LT(main().giftFill(), 0.85f);
}

TEST_F(MainScreenTest, TheLevelItemBarGrowsByAQuarterOfAHundredthAndStartsAgainEvery25Levels) {
    // The fill is (level - 1) mod 25, divided by 25. Level 25 gives 24 / 25 = 0.96, level 26
    // starts again at 0, and level 60 gives 59 mod 25 = 9, so 0.36.
    const struct {
        int level;
        float fill;
    } cases[] = {{1, 0.0f}, {2, 0.04f}, {25, 0.96f}, {26, 0.0f}, {51, 0.0f}, {60, 0.36f}};
    for (const auto& c : cases) {
        // The saved weapon index counts from zero and the level from one, hence the subtraction.
        Data::weapon(c.level - 1);
        ASSERT_EQ(Game::level(), c.level);
        EXPECT_NEAR(MainScreen::itemFill(), c.fill, 1e-6f) << "level " << c.level;
    }
}

TEST_F(MainScreenTest, TheBarsShowTheSavedProgressFromTheFirstFrame) {
    // A second game is needed because the fixture's own was started before these values were
    // saved. Weapon 5 is level 6, so the item bar should stand at 5 / 25 = 0.2.
    test::HeadlessGame again;
    Data::gift(100);
    Data::weapon(5);
    again.Start(content);
    again.Run(1);
    // Taken from the active game, since main() still leads to the fixture's first one.
    const MainScreen& shown = *Game::active()->hud->mainScreen;
    EXPECT_FLOAT_EQ(shown.giftProgress->fillAmount(), 0.425f);
    EXPECT_FLOAT_EQ(shown.itemProgress->fillAmount(), 0.2f);
    EXPECT_FALSE(shown.accuracyAdd->gameObject().activeSelf()) << "the template stays hidden";
}

TEST_F(MainScreenTest, AccuracySavesRoundedPointsAtOnceAndFliesIntoTheGiftBar) {
    // Accuracy is clamped to 0..1 and turned into whole points, with halves going to the even
    // neighbour: 12.5 becomes 12 and 37.5 becomes 38. No points still produce a label, "+0%".
    const struct {
        float accuracy;
        int points;
    } cases[] = {{0.87f, 87}, {0.125f, 12}, {0.375f, 38}, {0.0f, 0}, {1.0f, 100}, {1.5f, 100}, {-0.2f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accuracy);
        Data::gift(40);
        // Set by hand to a known value, so that the bar can be seen to hold still during the
        // flight although the saved points have already changed.
        main().giftProgress->fillAmount(0.17f);
        main().AddAccuracy(somewhere, c.accuracy);
        EXPECT_EQ(Data::gift(), 40 + c.points) << "saved before the flight";
        Text* label = flyingLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "+" + std::to_string(c.points) + "%");
        // The reference turns empty when the label is destroyed, so it can be asked after landing,
        // when the plain pointer no longer may be used.
        const Ref<Text> flying(label);
        // Stops two frames short of the one-second flight. The three frames that follow carry it
        // past the landing, and the further second lets the bar finish filling.
        Run(kPerSecond - 2);
        EXPECT_TRUE(flying.get());
        EXPECT_FLOAT_EQ(main().giftProgress->fillAmount(), 0.17f) << "the bar fills only after the label lands";
        Run(3);
        EXPECT_FALSE(flying.get()) << "gone when it reaches the bar";
        Run(kPerSecond);
        EXPECT_FLOAT_EQ(main().giftProgress->fillAmount(), main().giftFill());
    }
}

TEST_F(MainScreenTest, ALevelItemFliesInWithoutSavingAndTheBarFillsToTheLevel) {
    // Weapon 3 is level 4, so the bar should end at 3 / 25 = 0.12. One level is worth 1 / 25, the
    // "+4%" on the label.
    Data::weapon(3);
    const int gift = Data::gift();
    main().AddItemLevel(somewhere);
    ASSERT_NE(flyingLabel(), nullptr);
    EXPECT_EQ(flyingLabel()->text(), "+4%");
    EXPECT_EQ(Data::gift(), gift);
    const Vec3 bar = main().itemProgress->transform().position();
    // Three frames before the end the label still exists and is within 2 units of the bar; later
    // it would be gone and the pointer null.
    Run(kPerSecond - 3);
    EXPECT_NEAR(Vec3::Distance(flyingLabel()->transform().position(), bar), 0.0f, 2.0f);
    Run(kPerSecond + 5);
    EXPECT_FLOAT_EQ(main().itemProgress->fillAmount(), 0.12f);
}

TEST_F(MainScreenTest, ACollectedItemIsSelectedAtOnceAndFliesIntoTheItemsIcon) {
    Data::item(0);
    Item& original = *game().items.at(4);
    // A separate copy, as a won item is. The game can recognise it by its id but not by its
    // address.
    Item& won = scene.Instantiate(original);
    won.transform().position({0.5f, -0.5f, 0.0f});
    const float z = won.transform().position().z;
    main().CollectItem(won);
    EXPECT_EQ(Data::item(), 4) << "selected by its id before the flight";
    Run(kPerSecond + 1);
    const Camera& camera = *Camera::main();
    // The item lives in the world and the icon on the screen, so the item is projected through the
    // camera before the two are compared. Its depth must not change on the way, while its scale
    // shrinks to nothing.
    const Vec3 seen = camera.WorldToScreenPoint(won.transform().position());
    const Vec3 icon = main().itemsIcon->transform().position();
    EXPECT_NEAR(seen.x, icon.x, 1.0f);
    EXPECT_NEAR(seen.y, icon.y, 1.0f);
    EXPECT_FLOAT_EQ(won.transform().position().z, z);
    EXPECT_NEAR(won.transform().localScale().x, 0.0f, 1e-3f);

    Item& stranger = scene.Instantiate(original);
    stranger.id = "item_not_in_the_game";
    main().CollectItem(stranger);
    EXPECT_EQ(Data::item(), 4) << "an unknown item changes nothing";
}

TEST_F(MainScreenTest, TheBadgeShowsWhenTheCoinsBuySomething) {
    Image& badge = *main().notification;
    ItemsScreen& shop = *game().hud->itemsScreen;
    shop.unlockStartCost = 60;  // the badge reads the screen's own price, below a part's
    const int price = shop.unlockStartCost;
    // The case with everything complete needs a list longer than one page: the badge is expected
    // there because the open common items are counted against the whole list.
    ASSERT_GT(static_cast<int>(game().items.size()), shop.perPage);
    // A negative number stands for all of an item's parts, which differ from item to item.
    const auto openAll = [&](int parts) {
        for (const Ref<Item>& item : game().items) item->unlocked(parts < 0 ? item->count() : parts);
    };
    const struct {
        const char* what;
        int coins;
        int openParts;  // every item; -1 for all of its parts
        bool shown;
    } cases[] = {
        {"no coins", 0, 0, false},
        {"a new common item is affordable", price, 0, true},
        {"every common item open still counts against the whole list", price, -1, true},
        {"just short of a new item", price - 1, 0, false},
        {"just short of the next part and of a new item", price - 1, 1, false},
    };
    for (const auto& c : cases) {
        Data::coins(c.coins);
        openAll(c.openParts);
        main().CheckNotification();
        EXPECT_EQ(badge.gameObject().activeSelf(), c.shown) << c.what;
    }
    // The next part of a begun item, cheaper than a new one.
    openAll(0);
    Item& begun = *game().items.at(2);
    // With a single part the item would be complete once begun, and there would be no next part to
    // offer.
    ASSERT_GT(begun.count(), 1);
    // Cheaper than the new item at 60, so 40 coins can light the badge only through this next
    // part. Completing the item then has to put it out.
    begun.startCost = 40;
    begun.unlocked(1);
    Data::coins(40);
    main().CheckNotification();
    EXPECT_TRUE(badge.gameObject().activeSelf());
    begun.unlocked(begun.count());
    main().CheckNotification();
    EXPECT_FALSE(badge.gameObject().activeSelf()) << "a complete item has nothing left to buy";
}

TEST_F(MainScreenTest, OnlyTheItemsButtonAndTheSettingsGearTakeAPressFromTheGame) {
    // Anything else of the two overlays that caught the finger would take it from the blade.
    std::vector<const Graphic*> catching;
    // The screens have different types, so both are cast to their common base to fit in one list.
    // Passing true also brings in graphics that are hidden now but could catch a press once shown.
    for (const Component* screen : {static_cast<const Component*>(&main()),
                                    static_cast<const Component*>(game().hud->overlayScreen.get())})
        for (const Graphic* graphic : screen->gameObject().GetComponentsInChildren<Graphic>(true))
            if (graphic->raycastTarget()) catching.push_back(graphic);
    ASSERT_EQ(catching.size(), 2u);
    bool items = false;
    for (const Graphic* graphic : catching) {
        EXPECT_NE(graphic->GetComponent<Button>(), nullptr) << graphic->gameObject().name();
        // The items button is recognised as the parent of the items icon.
        items = items || main().itemsIcon->transform().parent() == &graphic->transform();
    }
    EXPECT_TRUE(items) << "the items button is one of them";
}

}  // namespace
}  // namespace ws
