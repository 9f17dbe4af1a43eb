#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class CutScreen;
class Game;
class Item;
class MainScreen;
class PlayScreen;

/// The root of the interface: routes from screen to screen as the level moves on (each show
/// dismisses the screen that was up and introduces the next), some of them moving the
/// progress, and reads the developer keys.
class Hud : public Behaviour<Hud> {
public:
    Ref<PlayScreen> playScreen;
    Ref<MainScreen> mainScreen;
    Ref<CutScreen> cutScreen;

    Game* game() const;

    void ShowPlayScreen();
    void ShowUpgradesScreen();
    void ShowCutScreen();
    void ShowWinScreen();
    void ShowGiftScreen();
    void ShowSetsScreen();
    /// The sets screen's play: the next level.
    void Next();
    /// The same weapon again, progress unchanged.
    void Retry();
    /// On to the next weapon at once (developer key S).
    void SkipLevel();
    void ResetHud();
    /// Opens `count` parts of `item` (saved even when unchanged) and has the main screen look at
    /// its badge again: every screen that opens parts goes through here.
    void UnlockParts(Item& item, int count);

protected:
    void Start() override;
    void Update() override;

private:
    /// The cut screen goes, with its item, when it is up.
    void LeaveCutScreen();
};

}  // namespace ws
