#include "screens/Hud.h"

#include <string>

#include "core/Data.h"
#include "core/Game.h"
#include "geometry/Blade.h"  // the developer's perfect finish
#include "screens/CutScreen.h"
#include "screens/MainScreen.h"
#include "screens/PlayScreen.h"
#include "screens/SettingsScreen.h"
#include "weapons/Item.h"  // opening parts
#include "weapons/Weapon.h"  // a bonus weapon goes on to the chest

namespace ws {

Game* Hud::game() const { return Game::active(); }

void Hud::Start() {
    ResetHud();
    if (SettingsScreen* settings = settingsScreen.get()) settings->CreateCredits();
}

void Hud::ResetHud() {
    if (PlayScreen* play = playScreen.get()) play->gameObject().SetActive(false);
    ShowPlayScreen();
}

void Hud::ShowPlayScreen() {
    if (MainScreen* main = mainScreen.get())
        if (Text* label = main->level.get()) {
            label->text("Level " + std::to_string(Game::level()));
            label->gameObject().SetActive(true);
        }
    if (PlayScreen* play = playScreen.get()) play->Intro();
}

void Hud::ShowUpgradesScreen() {
    if (PlayScreen* play = playScreen.get()) play->Outro();
}

void Hud::ShowCutScreen() {
    if (PlayScreen* play = playScreen.get())
        if (play->gameObject().activeSelf()) play->Outro();
    if (CutScreen* cut = cutScreen.get()) cut->Intro();
}

void Hud::ShowWinScreen(PlayerStage leaving) {
    if (leaving == PlayerStage::Grind) {
        if (PlayScreen* play = playScreen.get()) play->Outro();
    } else {
        LeaveCutScreen();
    }
}

void Hud::LeaveCutScreen() {
    if (CutScreen* cut = cutScreen.get())
        if (cut->gameObject().activeSelf()) cut->Outro();
}

void Hud::ShowGiftScreen() {
    if (MainScreen* main = mainScreen.get())
        if (Image* bar = main->giftProgress.get()) bar->fillAmount(0.0f);
    // The gift now opened takes every point gathered toward it.
    Data::gift(0);
}

void Hud::ShowSetsScreen() {
    if (MainScreen* main = mainScreen.get())
        if (Text* label = main->level.get()) label->gameObject().SetActive(false);
    if (Game* g = game()) g->IncrementLevel();
}

void Hud::Next() {
    if (Game* g = game()) g->Load();
    ShowPlayScreen();
}

void Hud::Retry() {
    // Leaving the cut stage early takes its item away too, so it does not stand over the next brick.
    LeaveCutScreen();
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
    g->IncrementLevel();
    g->Load();
    ResetHud();
}

void Hud::UnlockParts(Item& item, int count) {
    item.unlocked(count);
    if (MainScreen* main = mainScreen.get()) main->CheckNotification();
}

void Hud::FinishSharpening() {
    const Game* g = game();
    Weapon* weapon = g ? g->weapon.get() : nullptr;
    StageControls* controls = player.get();
    if (!weapon || !controls) return;
    if (Blade* blade = weapon->blade.get()) blade->Perfect();
    if (weapon->bonus)
        controls->BonusChestStage();
    else
        controls->UpgradeStage();
}

}  // namespace ws
