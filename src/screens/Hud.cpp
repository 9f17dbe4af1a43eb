/*
 * Routes the game between its screens: each Show method takes down the screen being left and
 * brings in the next. `Next`, `Retry` and `SkipLevel` load a weapon first and then show the play
 * or bonus screen, because `ShowPlayScreen` picks between them by the loaded weapon. The level
 * itself moves on in `ShowSetsScreen` or `SkipLevel`. The rest serves the rating prompt, the
 * developer menu and the watch buttons. Screens are looked up through refs and passed over when
 * absent.
 */
#include "screens/Hud.h"

#include <algorithm>
#include <string>

#include "core/Data.h"
#include "core/Game.h"
#include "geometry/Blade.h"  // the developer's perfect finish
#include "platform/system/Application.h"  // the store link
#include "platform/system/Log.h"
#include "platform/tween/Tween.h"  // the watch button's pulse
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/BonusScreen.h"
#include "screens/CutScreen.h"
#include "screens/GiftScreen.h"
#include "screens/ItemsScreen.h"
#include "screens/MainScreen.h"
#include "screens/PlayScreen.h"
#include "screens/SetsScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/UpgradeScreen.h"
#include "screens/WinScreen.h"
#include "services/Ads.h"  // the test ad, the test suite and the watch buttons
#include "weapons/Item.h"  // opening parts
#include "weapons/Weapon.h"  // a bonus weapon goes on to the chest

namespace ws {

Game* Hud::game() const { return Game::active(); }

void Hud::Prepare() {
    if (SetsScreen* sets = setsScreen.get()) sets->Prepare();
    if (ItemsScreen* items = itemsScreen.get()) items->Prepare();
}

void Hud::Start() {
    ResetHud();
    if (SettingsScreen* settings = settingsScreen.get()) settings->CreateCredits();
}

void Hud::ResetHud() {
    if (PlayScreen* play = playScreen.get()) play->gameObject().SetActive(false);
    if (WinScreen* win = winScreen.get()) win->gameObject().SetActive(false);
    if (SetsScreen* sets = setsScreen.get()) sets->gameObject().SetActive(false);
    // Switching an active gift screen off runs its `OnDisable`, which destroys the box and
    // silences pending callbacks, so no outro is needed.
    if (GiftScreen* gift = giftScreen.get()) gift->gameObject().SetActive(false);
    // Their chest and stand live in the world, so they go with the screens.
    if (BonusScreen* bonus = bonusScreen.get()) bonus->Outro();
    if (UpgradeScreen* upgrade = upgradeScreen.get()) upgrade->Outro();
    ShowPlayScreen();
}

void Hud::ShowPlayScreen() {
    if (MainScreen* main = mainScreen.get())
        if (Text* label = main->level.get()) {
            label->text("Level " + std::to_string(Game::level()));
            label->gameObject().SetActive(true);
        }
    if (SetsScreen* sets = setsScreen.get()) sets->Outro();
    const Game* g = game();
    // The level and weapon are read as they stand, so `Game::Load` has to come before this call.
    const Weapon* weapon = g ? g->weapon.get() : nullptr;
    if (weapon && weapon->bonus) {
        if (BonusScreen* bonus = bonusScreen.get()) bonus->Intro();
    } else {
        if (PlayScreen* play = playScreen.get()) play->Intro();
    }
    const bool listed = std::find(rateLevels.begin(), rateLevels.end(), Game::level()) != rateLevels.end();
    if (listed && !Data::rated())
        if (GameObject* prompt = rateAndroid.get()) prompt->SetActive(true);
}

void Hud::ShowUpgradesScreen() {
    if (PlayScreen* play = playScreen.get()) play->Outro();
    if (UpgradeScreen* upgrade = upgradeScreen.get()) upgrade->Intro();
}

void Hud::ShowCutScreen() {
    // A play screen that is still active means the cut follows it directly; otherwise the upgrade
    // screen is the one to leave.
    PlayScreen* play = playScreen.get();
    if (play && play->gameObject().activeSelf())
        play->Outro();
    else if (UpgradeScreen* upgrade = upgradeScreen.get())
        upgrade->Outro();
    if (CutScreen* cut = cutScreen.get()) cut->Intro();
}

void Hud::ShowWinScreen(PlayerStage leaving) {
    // A win straight from grinding never brought up the cut screen, so the play screen is the one
    // to take down.
    if (leaving == PlayerStage::Grind) {
        if (PlayScreen* play = playScreen.get()) play->Outro();
    } else {
        LeaveCutScreen();
    }
    if (WinScreen* win = winScreen.get()) win->Intro();
}

// Does nothing while the cut screen is down, so `Retry` and `SkipLevel` can call it from any
// stage.
void Hud::LeaveCutScreen() {
    if (CutScreen* cut = cutScreen.get())
        if (cut->gameObject().activeSelf()) cut->Outro();
}

void Hud::ShowGiftScreen() {
    // The gift now shown spends every gathered point, whether it is opened or not.
    if (MainScreen* main = mainScreen.get())
        if (Image* bar = main->giftProgress.get()) bar->fillAmount(0.0f);
    Data::gift(0);
    if (WinScreen* win = winScreen.get()) win->Outro();
    if (GiftScreen* gift = giftScreen.get()) gift->Intro();
}

void Hud::ShowSetsScreen(PlayerStage leaving) {
    if (MainScreen* main = mainScreen.get())
        if (Text* label = main->level.get()) label->gameObject().SetActive(false);
    // Only the screen of the stage being left plays its outro; from any other stage there is none
    // to take down here.
    switch (leaving) {
        case PlayerStage::Win:
            if (WinScreen* win = winScreen.get()) win->Outro();
            break;
        case PlayerStage::Gift:
            if (GiftScreen* gift = giftScreen.get()) gift->Outro();
            break;
        case PlayerStage::BonusChest:
            if (BonusScreen* bonus = bonusScreen.get()) bonus->Outro();
            break;
        default: break;
    }
    // Before the progress moves: the sets screen shows the weapon just made as the current one.
    if (SetsScreen* sets = setsScreen.get()) sets->Intro();
    if (Game* g = game()) g->IncrementLevel();
}

void Hud::Next() {
    // No increment here: `ShowSetsScreen` has already moved the level on, and a second one would
    // skip a weapon.
    if (Game* g = game()) g->Load();
    ShowPlayScreen();
}

void Hud::Retry() {
    // Leaving the cut stage early takes its item away too, so it does not stand over the next brick.
    LeaveCutScreen();
    // Loaded before the reset, since `ResetHud` ends in `ShowPlayScreen`, which reads the new
    // weapon. The level is not moved, so the same one starts over.
    if (Game* g = game()) g->Load();
    ResetHud();
}

void Hud::SkipLevel() {
    Game* g = game();
    if (!g) return;
    if (StageControls* controls = player.get()) {
        controls->enabled(false);
        controls->MoveGrinders();
    }
    LeaveCutScreen();
    // The progress has to move before `Load`, or the same level would be loaded again.
    g->IncrementLevel();
    g->Load();
    ResetHud();
}

// Gifts and the developer's unlock raise part counts through here, so the main screen checks its
// notification after the new count is set.
void Hud::UnlockParts(Item& item, int count) {
    item.unlocked(count);
    if (MainScreen* main = mainScreen.get()) main->CheckNotification();
}

void Hud::FinishSharpening() {
    const Game* g = game();
    Weapon* weapon = g ? g->weapon.get() : nullptr;
    StageControls* controls = player.get();
    if (!weapon || !controls) return;
    // The blade is finished before the stage changes, so the next stage starts from the perfect
    // shape.
    if (Blade* blade = weapon->blade.get()) blade->Perfect();
    if (weapon->bonus)
        controls->BonusChestStage();
    else
        controls->UpgradeStage();
}

void Hud::RateAndroid() {
    // Recorded before the store opens, because the player leaves the game there. `ShowPlayScreen`
    // then no longer asks.
    Data::rated(true);
    if (GameObject* prompt = rateAndroid.get()) prompt->SetActive(false);
    Application::OpenURL(std::string(kStoreLink) + std::string(Application::identifier()));
}

// Nothing is recorded, so the prompt comes back at the next level listed in `rateLevels`.
void Hud::DeclineRate() {
    if (GameObject* prompt = rateAndroid.get()) prompt->SetActive(false);
}

void Hud::ClickHiddenButton() {
    // Presses short of `kHiddenClicks` only add to the count; the one that reaches it opens the
    // menu and starts over from 0. No time limit applies here, so slow presses add up too.
    if (++clickCount < kHiddenClicks) return;
    ShowHiddenMenu();
    clickCount = 0;
}

void Hud::ShowHiddenMenu() {
    Log::Info("show!");
    GameObject* menu = hiddenMenu.get();
    if (menu) menu->SetActive(true);
    Log::Info(std::string("hidden menu ") + (menu && menu->activeInHierarchy() ? "active" : "not active"));
}

void Hud::HideHiddenMenu() {
    if (GameObject* menu = hiddenMenu.get()) menu->SetActive(false);
}

void Hud::ResetAndRestart() {
    if (Game* g = game()) g->ResetProgress();
}

void Hud::TestRewardedAd() {
    // Both callbacks are empty: a test ad pays nothing out.
    if (Ads* ads = AdsOfGame()) ads->Rewarded([] {}, [] {}, "Test");
}

void Hud::TestSuitAd() {
    if (Ads* ads = AdsOfGame()) ads->ShowMediationTestSuite();
}

void Hud::UnlockItems() {
    if (const Game* g = game())
        for (const Ref<Item>& ref : g->items)
            if (Item* item = ref.get()) UnlockParts(*item, item->count());
}

void Hud::UnlockSets() {
    if (const Game* g = game())
        for (const Set& set : g->sets)
            for (const Ref<Weapon>& ref : set.weapons)
                if (const Weapon* weapon = ref.get()) Data::Set(weapon->id, 1);
}

// Meant to be called repeatedly; its state lives in the button and the caption. While no ad is
// ready each call moves the caption one step, from "Loading" to three dots and round again. At the
// gift screen's 0.5 s a full cycle of four steps takes 2 s.
void Hud::CheckAd(Button& watch, Text& adText, std::string_view label) {
    // Once usable, the button is left alone, so the pulse is not restarted at each look. It is not
    // greyed again here if the ad goes, which is why `GiftScreen::Open` asks once more.
    if (watch.interactable()) return;
    watch.interactable(IsRewardedReady());
    if (watch.interactable()) {
        Transform& face = watch.transform();
        // An earlier pulse could have stopped at any size, so the scale is set back to 1 before
        // the new punch starts from it.
        Tween::Kill(face);
        face.localScale(Vec3(1, 1, 1));
        Tween::PunchScale(face, Vec3(0.2f, 0.2f, 0.2f), 1.0f, 2.0f, 1.0f).loops(-1, LoopType::Restart);
        adText.text(std::string(label));
        return;
    }
    // Counted in characters, so "Upgrade" (7) reads as the first step of the cycle.
    switch (adText.text().size()) {
        case 7: adText.text("Loading."); break;
        case 8: adText.text("Loading.."); break;
        case 9: adText.text("Loading..."); break;
        default: adText.text("Loading"); break;
    }
}

bool Hud::IsRewardedReady() const {
    const Ads* ads = AdsOfGame();
    // A game without an ads service counts as having no ad ready.
    return ads && ads->IsRewardedReady();
}

Ads* Hud::AdsOfGame() const {
    const Game* g = game();
    return g ? g->ads.get() : nullptr;
}

}  // namespace ws
