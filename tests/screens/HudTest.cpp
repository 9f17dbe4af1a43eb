// The router: the level caption and the progress it moves, the order in which screens go and
// come, the rate prompt, the hidden menu and the watch button's caption.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/ui/Button.h"
#include "screens/CutScreen.h"
#include "screens/GiftScreen.h"
#include "screens/HiddenMenu.h"
#include "screens/Hud.h"
#include "screens/MainScreen.h"
#include "screens/PlayScreen.h"
#include "screens/UpgradeScreen.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// Calls the router directly, or clicks its hidden button, and checks which screens are up, what is
// saved and what the developer menu shows. HudTest starts a small game and runs one frame, and the
// hidden button and rate prompt fixtures build on that running game. CheckAdTest stands apart
// because its ad network has to be installed before the game starts, so it starts its own game in
// each test.
class HudTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content = SmallContent(2, 2);
        Start(content);
        Run(1);
    }
    Hud& hud() { return *game().hud; }
    Text& caption() { return *hud().mainScreen->level; }
    GameContent content;
};

TEST_F(HudTest, ThePlayScreenComesWithTheLevelCaptionAndTheSetsScreenMovesTheProgress) {
    EXPECT_TRUE(hud().playScreen->gameObject().activeSelf());
    EXPECT_TRUE(caption().gameObject().activeSelf());
    EXPECT_EQ(caption().text(), "Level 1");

    hud().ShowSetsScreen(PlayerStage::Win);
    EXPECT_FALSE(caption().gameObject().activeSelf());
    // The saved index counts from 0 and the caption from 1, so index 1 here becomes "Level 2" once
    // Next has loaded the weapon.
    EXPECT_EQ(Data::weapon(), 1);
    EXPECT_EQ(Data::Get("weapon_0_0", 0), 1) << "the finished weapon is collected";

    hud().Next();
    Run(1);
    EXPECT_EQ(game().weapon->id, "weapon_0_1");
    EXPECT_EQ(caption().text(), "Level 2");
    EXPECT_TRUE(caption().gameObject().activeSelf());
}

TEST_F(HudTest, ADueGiftEmptiesTheBarAndThePointsBeforeItsScreenComesAndItsOutroGoesWithTheShelf) {
    Data::gift(250);
    hud().mainScreen->giftProgress->fillAmount(1.0f);
    player().stage = PlayerStage::Win;
    player().GiftStage();
    EXPECT_EQ(player().stage, PlayerStage::Gift);
    EXPECT_EQ(Data::gift(), 0);
    EXPECT_EQ(hud().mainScreen->giftProgress->fillAmount(), 0.0f);
    EXPECT_TRUE(hud().giftScreen->gameObject().activeSelf());
    // Frames passing must not move the stage on by themselves; only the SetStage call below does
    // that.
    Run(2);
    EXPECT_EQ(player().stage, PlayerStage::Gift) << "the gift waits for the player";
    player().SetStage();
    EXPECT_EQ(Game::level(), 2) << "the sets screen came and moved the progress on";
    // The gift screen's outro takes about a second, and the two spare frames let its end be
    // handled.
    Run(60 + 2);
    EXPECT_FALSE(hud().giftScreen->gameObject().activeSelf()) << "the gift screen went with the shelf's coming";
}

TEST_F(HudTest, TheCutScreenDismissesThePlayScreenStraightAfterSharpeningAndTheUpgradeScreenAfterAnOffer) {
    {
        // The block limits the capture to this first call, so the upgrade screen's messages
        // further down cannot mix with it.
        test::LogCapture log;
        hud().ShowCutScreen();
        EXPECT_FALSE(hud().playScreen->gameObject().activeSelf());
        EXPECT_TRUE(hud().cutScreen->gameObject().activeSelf());
        EXPECT_FALSE(log.Logged("upgrade screen")) << "the play screen was up, so it is the one that goes";
    }
    // These calls rebuild the other starting point: the cut screen goes, the play screen comes,
    // and the upgrade screen replaces it. ShowCutScreen must then pick the upgrade screen, as the
    // play screen is no longer up.
    hud().ShowWinScreen(PlayerStage::Cut);
    hud().ShowPlayScreen();
    hud().ShowUpgradesScreen();
    ASSERT_FALSE(hud().playScreen->gameObject().activeSelf());
    ASSERT_TRUE(hud().upgradeScreen->gameObject().activeSelf());
    // The Ref reads as null once its object is destroyed, which a raw pointer could not show.
    const Ref<Transform> stand(hud().upgradeScreen->holder());
    ASSERT_NE(stand.get(), nullptr);
    hud().ShowCutScreen();
    EXPECT_FALSE(hud().upgradeScreen->gameObject().activeSelf()) << "the upgrade screen is the one that goes";
    // The stand is checked after a frame has passed, to let its destruction take effect.
    Run(1);
    EXPECT_EQ(stand.get(), nullptr) << "with its stand";
    EXPECT_TRUE(hud().cutScreen->gameObject().activeSelf());
}

TEST_F(HudTest, TheResultDismissesThePlayScreenAfterABreakWhileGrindingAndTheCutScreenOtherwise) {
    // The stage passed in tells the router which screen to dismiss: Grind takes down the play
    // screen, Cut the cut screen.
    hud().ShowWinScreen(PlayerStage::Grind);
    EXPECT_FALSE(hud().playScreen->gameObject().activeSelf());

    hud().ShowPlayScreen();
    hud().ShowCutScreen();
    ASSERT_TRUE(hud().cutScreen->gameObject().activeSelf());
    hud().ShowWinScreen(PlayerStage::Cut);
    EXPECT_FALSE(hud().cutScreen->gameObject().activeSelf());
}

TEST_F(HudTest, TheDeveloperMenuOpensItemsAndSetsAndListsTheLatestEventsNewestFirst) {
    hud().UnlockItems();
    for (const Ref<Item>& item : game().items) EXPECT_EQ(item->unlocked(), item->count()) << item->id;
    hud().UnlockSets();
    for (const Set& set : game().sets)
        for (const Ref<Weapon>& weapon : set.weapons) EXPECT_TRUE(weapon->unlocked()) << weapon->id;

    HiddenMenu* menu = hud().hiddenMenu->GetComponent<HiddenMenu>();
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"Older", "Newer"}) {
        AnalyticsEvent event;
        event.name = name;
        AnalyticsOutput::Send(event);
    }
    const std::string page = menu->EventsPage();
    ASSERT_NE(page.find("Newer"), std::string::npos);
    // Newer was sent last and must have the smaller offset, which puts it nearer the top of the
    // page.
    EXPECT_LT(page.find("Newer"), page.find("Older"));
    EXPECT_NE(HiddenMenu::AdPage().find("Last load"), std::string::npos);
}

TEST_F(HudTest, OpeningPartsSavesThemAndLooksAtTheBadgeAgainEvenWhenNothingChanged) {
    GameObject& badge = scene.CreateUIObject("Badge", &hud().mainScreen->transform());
    // The test puts its own badge in the main screen's notification slot, so it can watch the
    // router switch it on and off.
    hud().mainScreen->notification = &badge.AddComponent<Image>();
    Item& first = *game().items.at(0);
    Data::coins(0);
    hud().UnlockParts(first, 1);
    EXPECT_EQ(Data::Get(first.id, 0), 1);
    EXPECT_FALSE(badge.activeSelf()) << "no coins, nothing to buy";
    Data::coins(1000);
    // The item already has this one part, so nothing about it changes. Only the coins have, and
    // the badge follows them only if the router looks again on every call.
    hud().UnlockParts(first, 1);
    EXPECT_TRUE(badge.activeSelf());
}

// The hidden button, pressed through the pointer as a developer would.
class HiddenButtonTest : public HudTest {
protected:
    // Corners 0 and 2 lie on a diagonal, so their average is the button's centre: (10, 20) and
    // (110, 60) give (60, 40). A frame runs after the press and another after the release, so the
    // UI sees both as separate steps.
    void Click() {
        RectTransform& rect = *scene.Find("Hidden Button")->rectTransform();
        Vec3 corners[4];
        rect.GetWorldCorners(corners);
        pointer().Press(Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
        Run(1);
        pointer().Release();
        Run(1);
    }
    bool MenuUp() { return hud().hiddenMenu->activeSelf(); }
};

TEST_F(HiddenButtonTest, EveryTenthClickOpensTheMenuAndTheCountStartsAgain) {
    test::LogCapture log;
    for (int i = 0; i < 9; ++i) Click();
    EXPECT_FALSE(MenuUp());
    EXPECT_EQ(hud().clickCount, 9);
    Click();
    EXPECT_TRUE(MenuUp());
    EXPECT_EQ(hud().clickCount, 0);
    EXPECT_TRUE(log.Logged("show!"));
    EXPECT_TRUE(log.Logged("hidden menu active"));

    // The menu is closed first, so that MenuUp below can only mean a new opening. The count is
    // back at 0 and needs ten more clicks.
    hud().HideHiddenMenu();
    for (int i = 0; i < 9; ++i) Click();
    EXPECT_FALSE(MenuUp());
    Click();
    EXPECT_TRUE(MenuUp()) << "the twentieth click opens it again";
}

// The rate prompt on level 2 only; the store link goes to the installed opener.
class RatePromptTest : public HudTest {
protected:
    void SetUp() override {
        // The base class must start the game first, since hud() reaches into it.
        HudTest::SetUp();
        hud().rateLevels = {2};
        // The opener records each link instead of leaving the game. It copies the text, because a
        // string_view does not own it, and returns true to report the link as opened.
        Application::urlOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener is global and holds a pointer to this fixture, so it is removed before the
        // fixture goes.
        Application::urlOpener({});
        HudTest::TearDown();
    }
    bool PromptUp() { return hud().rateAndroid->activeSelf(); }
    std::vector<std::string> opened;
};

TEST_F(RatePromptTest, ComesOnListedLevelsUntilAcceptedAndOpensTheStorePage) {
    // Retry reloads the same level, so the prompt's rule is applied again without any progress.
    // SkipLevel is what moves on to level 2.
    hud().Retry();
    EXPECT_FALSE(PromptUp()) << "level 1 is not listed";
    hud().SkipLevel();
    ASSERT_EQ(Game::level(), 2);
    EXPECT_TRUE(PromptUp());

    hud().DeclineRate();
    EXPECT_FALSE(PromptUp());
    EXPECT_FALSE(Data::rated());
    hud().Retry();
    EXPECT_TRUE(PromptUp()) << "declined, it comes back on the next listed level";

    hud().RateAndroid();
    EXPECT_FALSE(PromptUp());
    EXPECT_TRUE(Data::rated());
    // Comparing the whole list also proves that the link was opened once and that declining opened
    // nothing.
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=" + std::string(Application::identifier())});
    hud().Retry();
    EXPECT_FALSE(PromptUp()) << "never after acceptance";
}

// CheckAd with the ad network's fill set by the test.
class CheckAdTest : public test::GameFixture {
protected:
    void StartWithFill(double fill) {
        TestAdSettings settings;
        settings.fill = fill;
        settings.load = 0.2;
        // The network must be in place before Start, so that the game's ad layer loads from this
        // one.
        AdNetwork::use(std::make_unique<TestAdNetwork>(settings, 1, false));
        content = SmallContent(1, 1);
        content.services = ShippedContent().services;
        Start(content);
        Run(1);
        // The button and caption are the test's own and belong to no screen, so only the CheckAd
        // calls made here change them.
        GameObject& object = scene.CreateUIObject("Watch", &game().hud->mainScreen->transform());
        watch = &object.AddComponent<Button>();
        // CheckAd leaves an interactable button alone, so the button has to start out greyed.
        watch->interactable(false);
        caption = &scene.CreateUIObject("Caption", &object.transform()).AddComponent<Text>();
    }
    // The captions of `calls` calls from `first`, with no ad coming.
    std::vector<std::string> Cycle(const std::string& first, int calls) {
        // The caption is the only state of the cycle: each call works out the next text from the
        // length of the present one.
        caption->text(first);
        std::vector<std::string> seen;
        for (int i = 0; i < calls; ++i) {
            game().hud->CheckAd(*watch, *caption, "Open");
            seen.push_back(caption->text());
        }
        return seen;
    }
    GameContent content;
    Button* watch = nullptr;
    Text* caption = nullptr;
};

TEST_F(CheckAdTest, WithNoAdTheCaptionCyclesByItsLength) {
    StartWithFill(0.0);
    Run(60);
    // "Open" has 4 letters and gives "Loading". Lengths 7, 8 and 9 each gain a dot, and length 10,
    // "Loading...", starts again at "Loading".
    EXPECT_EQ(Cycle("Open", 5), (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
    // "Upgrade" has 7 letters, as many as "Loading", so the cycle takes it for that step and goes
    // on to "Loading.".
    EXPECT_EQ(Cycle("Upgrade", 1), std::vector<std::string>{"Loading."});
    EXPECT_FALSE(watch->interactable());
}

TEST_F(CheckAdTest, AReadyAdMakesTheButtonPulseWithItsLabelAndItStaysSo) {
    StartWithFill(1.0);
    caption->text("Extra");
    ASSERT_TRUE(RunUntil([&] { return game().hud->IsRewardedReady(); }, 60));
    EXPECT_EQ(HiddenMenu::AdPage().find(content.services.rewardedId), std::string::npos)
        << "the developer menu keeps the unit, a setting, off its page";
    // An odd scale, such as an interrupted pulse would leave, makes the reset to 1 visible.
    watch->transform().localScale(Vec3(1.3f, 1.3f, 1.3f));
    game().hud->CheckAd(*watch, *caption, "Extra");
    EXPECT_EQ(watch->transform().localScale(), Vec3(1, 1, 1)) << "the pulse starts from the unit scale";
    EXPECT_TRUE(watch->interactable());
    EXPECT_EQ(caption->text(), "Extra");
    EXPECT_TRUE(Tween::IsTweening(watch->transform()));
    Run(120);
    EXPECT_TRUE(Tween::IsTweening(watch->transform())) << "the pulse loops without end";

    caption->text("Open");
    game().hud->CheckAd(*watch, *caption, "Open");
    EXPECT_EQ(caption->text(), "Open") << "an interactable button is left alone";
}

TEST_F(CheckAdTest, TheMenusTestAdPlaysTheAdvertAndAFreshAdLoadsAfterItsClose) {
    StartWithFill(1.0);
    ASSERT_TRUE(RunUntil([&] { return game().hud->IsRewardedReady(); }, 60));
    game().hud->TestRewardedAd();
    // The recent events are kept oldest first, so back() is the one just sent.
    EXPECT_EQ(AnalyticsOutput::recent().back().name, "Ad:Rewarded:Test:0001");
    TestAdNetwork& network = *TestAdNetwork::installed();
    EXPECT_TRUE(network.advertShowing());
    // The ad being shown no longer counts as ready, so readiness at the end can only come from a
    // fresh load.
    EXPECT_FALSE(game().hud->IsRewardedReady());
    ASSERT_TRUE(RunUntil([&] { return network.advertCountdown() == "Reward earned"; }, 60 * 10));
    ASSERT_TRUE(network.CloseAdvert());
    ASSERT_TRUE(RunUntil([&] { return !network.advertShowing(); }, 10));
    EXPECT_EQ(network.lastShowResult(), "rewarded");
    EXPECT_TRUE(RunUntil([&] { return game().hud->IsRewardedReady(); }, 60 * 2));
}

}  // namespace
}  // namespace ws
