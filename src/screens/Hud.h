#pragma once

#include "core/PlayerStage.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "screens/StageControls.h"  // what the router asks of the player

namespace ws {

class CutScreen;
class Game;
class Item;
class MainScreen;
class PlayScreen;
class SettingsScreen;

/// The root of the interface: routes from screen to screen as the level moves on (each show
/// dismisses the screen that was up and introduces the next), some of them moving the progress.
/// The developer keys (`DevKeys`) call its operations.
class Hud : public Behaviour<Hud> {
public:
    Ref<PlayScreen> playScreen;
    Ref<MainScreen> mainScreen;
    Ref<CutScreen> cutScreen;
    Ref<SettingsScreen> settingsScreen;
    /// The player, as far as the screens drive it.
    Ref<StageControls> player;

    Game* game() const;

    void ShowPlayScreen();
    void ShowUpgradesScreen();
    void ShowCutScreen();
    /// `leaving` is the stage the level ends from: `Grind` when the blade broke while grinding.
    void ShowWinScreen(PlayerStage leaving);
    void ShowGiftScreen();
    void ShowSetsScreen();
    /// The sets screen's play: the next level.
    void Next();
    /// The same weapon again, progress unchanged.
    void Retry();
    /// On to the next weapon at once (developer key S).
    void SkipLevel();
    /// The blade finished perfectly and the level on at the end of sharpening (developer key C).
    void FinishSharpening();
    void ResetHud();
    /// Opens `count` parts of `item` (saved even when unchanged) and has the main screen look at
    /// its badge again: every screen that opens parts goes through here.
    void UnlockParts(Item& item, int count);

protected:
    void Start() override;

private:
    /// The cut screen goes, with its item, when it is up.
    void LeaveCutScreen();
};

}  // namespace ws
