#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/PlayerStage.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "screens/StageControls.h"  // what the router asks of the player

namespace ws {

class BonusScreen;
class Button;
class CutScreen;
class Game;
class GiftScreen;
class Item;
class ItemsScreen;
class MainScreen;
class OverlayScreen;
class PlayScreen;
class Ads;
class SetsScreen;
class SettingsScreen;
class Text;
class UpgradeScreen;
class WinScreen;

/// The root of the interface: routes from screen to screen as the level moves on (each show
/// dismisses the screen that was up and introduces the next), some of them moving the progress.
/// It owns the level caption, the rate prompt, the hidden developer menu and `CheckAd`.
class Hud : public Behaviour<Hud> {
public:
    /// The level numbers on which the rate prompt is offered.
    std::vector<int> rateLevels;
    /// The rate prompt panel.
    Ref<GameObject> rateAndroid;
    /// The coin counter, above every screen.
    Ref<OverlayScreen> overlayScreen;
    Ref<PlayScreen> playScreen;
    Ref<CutScreen> cutScreen;
    Ref<WinScreen> winScreen;
    Ref<GiftScreen> giftScreen;
    Ref<SetsScreen> setsScreen;
    Ref<ItemsScreen> itemsScreen;
    Ref<UpgradeScreen> upgradeScreen;
    Ref<BonusScreen> bonusScreen;
    Ref<SettingsScreen> settingsScreen;
    /// Its `level` caption and `giftProgress` bar are the router's to set.
    Ref<MainScreen> mainScreen;
    /// Clicks counted on the hidden button since the menu last opened.
    int clickCount = 0;
    /// The developer menu panel.
    Ref<GameObject> hiddenMenu;
    /// The player, as far as the screens drive it.
    Ref<StageControls> player;

    /// Clicks on the hidden button that open the menu.
    static constexpr int kHiddenClicks = 10;
    /// The store page the rate prompt opens, followed by the application identifier.
    static constexpr std::string_view kStoreLink = "market://details?id=";

    Game* game() const;

    /// When the interface is made: the screens that need it prepare (sets, then items).
    void Prepare();

    void ShowPlayScreen();
    void ShowUpgradesScreen();
    void ShowCutScreen();
    /// `leaving` is the stage the level ends from: `Grind` when the blade broke while grinding.
    void ShowWinScreen(PlayerStage leaving);
    /// Empties the gift bar and the saved gift points, then the gift screen comes in.
    void ShowGiftScreen();
    /// `leaving` is the stage before the sets screen: it decides which screen goes.
    void ShowSetsScreen(PlayerStage leaving);
    /// The sets screen's play: the next level.
    void Next();
    /// The same weapon again, progress unchanged.
    void Retry();
    /// On to the next weapon at once (developer key S).
    void SkipLevel();
    /// The blade finished perfectly and the level on at the end of sharpening (developer key C).
    void FinishSharpening();
    /// Takes the level's screens down and brings the play screen up.
    void ResetHud();
    /// Opens `count` parts of `item` (saved even when unchanged) and has the main screen look at
    /// its badge again: every screen that opens parts goes through here.
    void UnlockParts(Item& item, int count);

    /// The rate prompt's accept: never offered again, and the store page opens.
    void RateAndroid();
    /// The rate prompt's decline: it goes, and comes back on the next listed level.
    void DeclineRate();
    /// Every tenth click opens the developer menu.
    void ClickHiddenButton();
    void ShowHiddenMenu();
    void HideHiddenMenu();

    /// The developer menu's operations.
    void ResetAndRestart();
    void TestRewardedAd();
    void TestSuitAd();
    void UnlockItems();
    void UnlockSets();

    /// Keeps a watch-an-ad button in step with the rewarded ad: once one is ready the button
    /// turns interactable, pulses and reads `label`; until then its caption cycles "Loading" to
    /// "Loading...". An interactable button is left alone. The showing screens call it every 0.5 s.
    void CheckAd(Button& watch, Text& adText, std::string_view label);
    /// Whether a rewarded ad is loaded and can be shown.
    bool IsRewardedReady() const;

protected:
    void Start() override;

private:
    /// The cut screen goes, with its item, when it is up.
    void LeaveCutScreen();
    /// The game's ad component, which the test ad, the test suite and the watch buttons go through.
    Ads* AdsOfGame() const;
};

}  // namespace ws
