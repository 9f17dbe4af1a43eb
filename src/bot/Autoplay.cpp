#include "bot/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/Data.h"
#include "core/Game.h"
#include "geometry/Blade.h"
#include "geometry/Grinder.h"
#include "platform/ads/TestAdNetwork.h"  // the advert the bot watches
#include "platform/ads/TestAdvert.h"
#include "platform/analytics/AnalyticsOutput.h"  // the events a level sent, for the report
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/RectTransform.h"  // where the prompt's button stands
#include "platform/ui/Toggle.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"
#include "platform/render/MeshRenderer.h"
#include "player/Player.h"
#include "screens/BonusScreen.h"
#include "screens/CutScreen.h"
#include "screens/GiftScreen.h"
#include "screens/Hud.h"
#include "screens/ItemsScreen.h"
#include "screens/MainScreen.h"
#include "screens/PlayScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/SetsScreen.h"
#include "screens/UpgradeScreen.h"
#include "screens/WinScreen.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

constexpr int kMaxGrindPasses = 8;
constexpr float kSweeperRise = 0.05f;  // about 14 px of a 960 px screen between the sweeper's sweeps
constexpr int kSweeperTopSweeps = 3;   // sweeps at the top of the drag before it lets go regardless
constexpr int kMaxStageTries = 3;
constexpr float kLongestPurchase = 15.0f;  // seconds a purchase in the items screen may take to show
constexpr float kLongestAdvertWait = 5.0f;  // seconds the bot waits on a gift for an advert to load
constexpr float kAdvertPatience = 3.0f;  // seconds the bot waits for an advert it wants for a gold chest to load
constexpr float kLookAround = 0.5f;  // seconds the bot looks at a screen it opened before it goes on  // rounds of passes on one stage before the bot gives the level up
constexpr int kMaxSharpenPasses = 4;
constexpr int kMaxSettleFrames = 12;
constexpr int kMaxHops = 8;                // lifts of the finger on one long drag
constexpr float kArrived = 2e-4f;          // close enough to where a drag was meant to go
constexpr int kSwipeFrames = 12;           // a brisk stroke: a fifth of a second
// The novice's patience with one stage, in game seconds, and how long it looks at a full bar
// for a prompt before it lets go anyway.
constexpr float kNoviceStageSeconds = 45.0f;
constexpr float kNoviceBarWait = 1.0f;
constexpr float kStripGone = 0.002f;       // a strip narrower than this no longer shows
constexpr float kNoviceBelowLine = 0.12f;  // how far below the line the hand comes across
constexpr float kNoviceSlowDown = 0.04f;   // where below the line the hand slows to a push
constexpr float kNoviceSeenOvercut = 0.01f;  // sparks past the line that the eye notices
constexpr int kNoviceAimTries = 4;          // aims taken before the hand settles on the eye's place
// The shake is smoothed noise: each frame keeps this much of the last and adds this much new.
constexpr float kTremorKeep = 0.8f;
constexpr float kTremorNew = 0.6f;

Player* ThePlayer() {
    Game* game = Game::active();
    return game ? game->player.get() : nullptr;
}

const Transform* FindNamed(const Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (const Transform* found = FindNamed(root.GetChild(i), name)) return found;
    return nullptr;
}

Weapon* TheWeapon() {
    Game* game = Game::active();
    return game ? game->weapon.get() : nullptr;
}

// Where the sharpener is to stop along every bevel still to cut, on the blade and on each
// separated layer, bottom to top: every other point, and the last one too when `toTheEnd`.
std::vector<Vec3> BevelStops(const Weapon& weapon, bool toTheEnd) {
    std::vector<Vec3> stops;
    std::vector<const Blade*> blades{weapon.blade.get()};
    for (const Ref<Blade>& copy : weapon.blade->other())
        if (copy.get()) blades.push_back(copy.get());
    for (const Blade* blade : blades) {
        const int points = blade->shape.pointsCount;
        const Transform& face = blade->faces.front()->transform();
        const std::vector<Vec3>& shape = blade->vertices();
        const auto addBevel = [&](const std::vector<Vec3>& strip, int row) {
            for (int i = 2; i <= points - 3; ++i) {
                const bool open = strip[static_cast<size_t>(points + i)].x - strip[static_cast<size_t>(i)].x > 0.0f;
                const bool due = (i - 2) % 2 == 0 || (toTheEnd && i == points - 3);
                if (!open || !due) continue;
                const Vec3 onLine = shape[static_cast<size_t>(row * points + i)];
                stops.push_back(face.TransformPoint(Vec3(onLine.x, onLine.y, 0)));
            }
        };
        if (blade->shape.rightBlade > 0.0f && blade->stage) addBevel(blade->stage->vertices(), 4);
        if (blade->shape.leftBlade > 0.0f && blade->left) addBevel(blade->left->vertices(), 1);
    }
    return stops;
}

}  // namespace

ScriptedInput& Autoplay::input() const {
    ScriptedInput* scripted = Input::scripted();
    if (!scripted) {
        // The bot drives the scripted source; put one in place if a window's was there.
        Input::use(nullptr);
        scripted = Input::scripted();
    }
    return *scripted;
}

void Autoplay::Start() {
    hand_.Seed(seed);
    StartCoroutine(Play());
    StartCoroutine(WatchAdverts());
    StartCoroutine(WatchScreens());
    StartCoroutine(WatchProgress());
}

Routine Autoplay::WatchProgress() {
    for (;;) {
        co_await NextFrame{};
        if (Time::time() - levelStart_ <= kLongestLevel) continue;
        const Player* player = ThePlayer();
        const Weapon* weapon = TheWeapon();
        std::string up;
        for (const auto& [name, during] : screens_)
            if (during == weapon) up += (up.empty() ? "" : ", ") + name;
        Log::Error("autoplay: stuck on " + (weapon ? weapon->id : std::string("no weapon")) + " after " +
                   std::to_string(static_cast<int>(kLongestLevel)) + " s of game time, at stage " +
                   (player ? std::string(ToString(player->stage)) : std::string("none")) +
                   (player && !player->enabled() ? " (the player is disabled)" : "") +
                   (up.empty() ? std::string() : "; this level showed " + up) + "; stopping the run");
        Application::Quit();
        co_return;
    }
}

Routine Autoplay::WatchScreens() {
    std::vector<bool> up;
    for (;;) {
        co_await NextFrame{};
        const Game* game = Game::active();
        const Hud* hud = game ? game->hud.get() : nullptr;
        if (!hud) continue;
        const std::pair<const char*, const Component*> screens[] = {
            {"PlayScreen", hud->playScreen.get()},     {"CutScreen", hud->cutScreen.get()},
            {"WinScreen", hud->winScreen.get()},       {"GiftScreen", hud->giftScreen.get()},
            {"BonusScreen", hud->bonusScreen.get()},   {"SetsScreen", hud->setsScreen.get()},
            {"ItemsScreen", hud->itemsScreen.get()},   {"SettingsScreen", hud->settingsScreen.get()},
            {"UpgradeScreen", hud->upgradeScreen.get()},
        };
        up.resize(std::size(screens), false);
        for (size_t i = 0; i < std::size(screens); ++i) {
            const bool now = screens[i].second && screens[i].second->gameObject().activeInHierarchy();
            if (now && !up[i]) screens_.emplace_back(screens[i].first, TheWeapon());
            up[i] = now;
        }
    }
}

// Whatever offered the advert, the bot watches it to the end and closes it once the reward is
// earned, through the advert's close button.
Routine Autoplay::WatchAdverts() {
    for (;;) {
        co_await NextFrame{};
        const TestAdNetwork* network = TestAdNetwork::installed();
        const TestAdvert* advert = network ? network->advert() : nullptr;
        if (!advert || !network->advertCloseVisible() || advert->countdown() != TestAdvert::kEarnedText) continue;
        if (const Button* close = advert->closeButton()) co_await Tap(close->transform());
        co_await Frames(2);
    }
}

Routine Autoplay::Play() {
    int played = 0;
    while (levels == 0 || played < levels) {
        LevelReport report;
        levelStart_ = Time::time();
        co_await PlayLevel(report);
        ++played;
        Log::Info("autoplay: " + report.id + " ended with quality " + std::to_string(report.quality) +
                  (report.broken ? " (broken)" : "") + " after " + std::to_string(report.frames) + " frames");
        if (levelPlayed) levelPlayed(report);
        if (levels != 0 && played >= levels) {
            Application::Quit();
            co_return;
        }
    }
}

Routine Autoplay::SkipLevel() {
    input().KeyDown(Key::S);
    co_await NextFrame{};
    input().KeyUp(Key::S);
    co_await Frames(2);
}

Routine Autoplay::WaitForNextLevel(const Weapon* weapon) {
    co_await WaitUntil{[weapon] {
        const Player* player = ThePlayer();
        const Weapon* now = TheWeapon();
        return now && now != weapon && player && player->stage == PlayerStage::Grind;
    }};
}

// The result screen settles on its buttons: retry alone after a loss, retry and next after a
// win (and the bonus when an advert is ready). The bot reads them as a player sees them.
Routine Autoplay::Result(LevelReport& report) {
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    const WinScreen* win = hud ? hud->winScreen.get() : nullptr;
    const Weapon* made = TheWeapon();
    if (!win) co_return;
    co_await WaitUntil{[win] { return win->retryButton && win->retryButton->interactable(); }};
    co_await Wait(kLookAround);
    report.won = win->nextButton && win->nextButton->interactable();
    report.score = win->score();
    if (!report.won) {
        if (skipLost) {
            co_await SkipLevel();
        } else {
            co_await Tap(win->retryButton->transform());
            co_await WaitForNextLevel(made);
        }
        co_return;
    }
    ++wins_;
    const Button* bonus = win->bonusButton.get();
    if (adEvery > 0 && wins_ % adEvery == 0 && bonus && bonus->interactable()) {
        co_await Tap(bonus->transform());
        // The advert plays (the watcher closes it once it has paid); then the count-up, or the
        // screen back as it was when the advert did not pay.
        co_await WaitUntil{[win] { return win->nextButton->interactable(); }};
    }
    report.reward = win->rewardCount();
    co_await Tap(win->nextButton->transform());
    co_await Shelf(report);
    co_await WaitForNextLevel(made);
}

// The chest opens with a tap on its prompt once the key is lined up; after each chest the offer
// of a gold one is watched by the policy or skipped. A key that fails replays the level.
Routine Autoplay::Chest(LevelReport& report) {
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    const BonusScreen* bonus = hud ? hud->bonusScreen.get() : nullptr;
    const Weapon* made = TheWeapon();
    if (!bonus) co_return;
    const auto shown = [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
    const int coinsBefore = Data::coins();
    report.chestsOpened = 0;
    const auto atSet = [] {
        const Player* player = ThePlayer();
        return player && player->stage == PlayerStage::Set;
    };
    for (;;) {
        co_await WaitUntil{[&] { return shown(bonus->tap2open) || shown(bonus->failed) || atSet(); }};
        if (atSet()) break;
        if (shown(bonus->tap2open)) {
            co_await Wait(kLookAround);
            co_await Tap(bonus->tap2open->transform());
            co_await WaitUntil{[&] { return shown(bonus->success) || shown(bonus->failed) || atSet(); }};
        }
        if (shown(bonus->failed)) {
            report.won = false;
            report.score = bonus->score();
            co_await Wait(kLookAround);
            if (skipLost)
                co_await SkipLevel();
            else
                co_await Tap(bonus->retry->transform());
            co_await WaitForNextLevel(made);
            co_return;
        }
        if (atSet()) break;
        report.won = true;
        ++report.chestsOpened;
        ++chestOffers_;
        // The skip button grows in after a while: a player reads the offer meanwhile.
        co_await WaitUntil{[&] { return bonus->skip && bonus->skip->transform().localScale().x > 0.99f; }};
        const Button* extra = bonus->extra.get();
        const bool wanted = chestAdEvery > 0 && chestOffers_ % chestAdEvery == 0;
        if (wanted && extra) {
            // The advert of the last chest may still be reloading: the button wakes once one is ready.
            const float until = Time::time() + kAdvertPatience;
            co_await WaitUntil{[extra, until] { return extra->interactable() || Time::time() >= until; }};
        }
        if (wanted && extra && extra->interactable()) {
            co_await Tap(extra->transform());
            continue;  // a paid advert brings the prompt back; an unpaid one leaves for the shelf
        }
        co_await Tap(bonus->skip->transform());
    }
    report.score = bonus->score();
    report.chestCoins = Data::coins() - coinsBefore;
    co_await Shelf(report);
    co_await WaitForNextLevel(made);
}

bool Autoplay::UpgradeOffered() {
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    const UpgradeScreen* upgrade = hud ? hud->upgradeScreen.get() : nullptr;
    return upgrade && upgrade->gameObject().activeInHierarchy() && upgrade->skip &&
           upgrade->skip->gameObject().activeSelf();
}

// The offer on the stand: watched by the same advert policy as the result's bonus once the
// skip has grown in, else skipped; the stand's leaving and the cut follow by themselves.
Routine Autoplay::Upgrade(LevelReport& report) {
    const Game* game = Game::active();
    const UpgradeScreen* upgrade = game && game->hud ? game->hud->upgradeScreen.get() : nullptr;
    if (!upgrade) co_return;
    const Button* skip = upgrade->skip.get();
    co_await WaitUntil{[skip] { return skip->transform().localScale().x >= 1.0f; }};
    co_await Wait(kLookAround);
    ++offers_;
    report.upgradeOffered = true;
    const auto parts = [game] {
        int open = 0;
        for (const Ref<Item>& item : game->items) open += item ? item->unlocked() : 0;
        return open;
    };
    const int before = parts();
    const Button* watch = upgrade->upgrade.get();
    report.upgradeWatched = adEvery > 0 && offers_ % adEvery == 0 && watch && watch->interactable();
    co_await Tap((report.upgradeWatched ? watch : skip)->transform());
    if (report.upgradeWatched) {
        // The advert plays and the watcher closes it; the cut follows either way.
        co_await WaitUntil{[] {
            const Player* player = ThePlayer();
            return !player || player->stage == PlayerStage::Cut;
        }};
        report.upgradeGranted = parts() > before;
    }
}

// A look at the collection: a new common item by the roulette while one is still to find and
// the coins reach it, else the next part of an item begun; then the screen is closed.
Routine Autoplay::VisitItems() {
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    const ItemsScreen* items = hud ? hud->itemsScreen.get() : nullptr;
    const MainScreen* main = hud ? hud->mainScreen.get() : nullptr;
    const Transform* opener = main ? FindNamed(main->transform(), "Items") : nullptr;
    if (!items || !opener) co_return;
    co_await Tap(*opener);
    co_await WaitUntil{[items] { return items->gameObject().activeInHierarchy(); }};
    co_await Wait(kLookAround);

    const int before = Data::coins();
    const Button* bought = nullptr;
    const Button* unlock = items->commonUnlock.get();
    if (unlock && unlock->gameObject().activeInHierarchy() && unlock->interactable()) {
        bought = unlock;
    } else {
        for (size_t i = 0; i < items->toggles.size() && i < game->items.size(); ++i) {
            const Item* item = game->items[i].get();
            const Toggle* tile = items->toggles[i].get();
            if (!item || !tile || item->unlocked() <= 0 || item->unlocked() >= item->count()) continue;
            const int tab = static_cast<int>(i) / std::max(1, items->perPage);
            const Toggle* tabToggle = tab == 0 ? items->commonTab.get() : tab == 1 ? items->mysteryTab.get() : items->levelTab.get();
            if (tabToggle && !tabToggle->isOn()) co_await Tap(tabToggle->transform());
            co_await Tap(tile->transform());
            co_await Wait(kLookAround);
            for (const Button* upgrade : {items->commonUpgrade.get(), items->mysteryUpgrade.get(), items->levelUpgrade.get()})
                if (upgrade && upgrade->gameObject().activeInHierarchy() && upgrade->interactable()) bought = upgrade;
            break;
        }
    }
    if (bought) {
        co_await Tap(bought->transform());
        // The price flies, the part opens and the buttons come back (or the bought-out one goes).
        const float giveUp = Time::time() + kLongestPurchase;
        co_await WaitUntil{[bought, giveUp] {
            return bought->interactable() || !bought->gameObject().activeInHierarchy() || Time::time() > giveUp;
        }};
        co_await Wait(kLookAround);
    }
    coinsSpent_ += before - Data::coins();
    if (const Button* close = items->closeButton.get()) co_await Tap(close->transform());
    co_await WaitUntil{[items] { return !items->gameObject().activeInHierarchy(); }};
}

Routine Autoplay::Shelf(LevelReport& report) {
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    const SetsScreen* sets = hud ? hud->setsScreen.get() : nullptr;
    if (!sets) co_return;
    // What a gift gives shows in the counter and the collection.
    const int coinsBefore = Data::coins();
    std::vector<int> partsBefore;
    for (const Ref<Item>& item : game->items) partsBefore.push_back(item ? item->unlocked() : 0);
    const int giftsBefore = gifts_;
    co_await OpenOrSkipGift();
    co_await WaitUntil{[sets] {
        const Player* player = ThePlayer();
        return player && player->stage == PlayerStage::Set && sets->play && sets->play->interactable();
    }};
    if (gifts_ != giftsBefore) {
        report.giftShown = true;
        report.giftCoins = Data::coins() - coinsBefore;
        for (size_t i = 0; i < game->items.size() && i < partsBefore.size(); ++i)
            if (const Item* item = game->items[i].get(); item && item->unlocked() > partsBefore[i]) report.giftItem = item->id;
        report.giftOpened = report.giftCoins > 0 || !report.giftItem.empty();
    }
    co_await Wait(kLookAround);
    if (itemsEvery > 0 && played_ % itemsEvery == 0) co_await VisitItems();
    co_await Tap(sets->play->transform());
}

Routine Autoplay::OpenOrSkipGift() {
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    const GiftScreen* gift = hud ? hud->giftScreen.get() : nullptr;
    if (!gift) co_return;
    co_await WaitUntil{[] {
        const Player* player = ThePlayer();
        return player && (player->stage == PlayerStage::Gift || player->stage == PlayerStage::Set);
    }};
    if (ThePlayer()->stage != PlayerStage::Gift) co_return;
    ++gifts_;
    const Button* watch = gift->watch.get();
    const Button* skip = gift->skip.get();
    if (!watch || !skip) co_return;
    if (adEvery > 0 && (gifts_ - 1) % adEvery == 0) {
        const float giveUp = Time::time() + kLongestAdvertWait;
        co_await WaitUntil{[watch, giveUp] { return watch->interactable() || Time::time() > giveUp; }};
        if (watch->interactable()) {
            co_await Tap(watch->transform());
            co_return;  // the watcher closes the advert once it has paid; the box opens or the gift goes
        }
    }
    co_await WaitUntil{[skip] { return skip->transform().localScale().x >= 1.0f; }};
    co_await Tap(skip->transform());
}

Routine Autoplay::Frames(int count) {
    for (int i = 0; i < count; ++i) co_await NextFrame{};
}

Routine Autoplay::WaitForInput() {
    // A player waits for the animation to finish before touching again.
    co_await WaitUntil{[] {
        const Player* player = ThePlayer();
        return player && player->enabled();
    }};
}

// The count of analytics events sent before the level on show was loaded: its load sent a
// progression start, the latest one among the events kept.
std::uint64_t Autoplay::EventsBeforeThisLevel() {
    const auto& recent = AnalyticsOutput::recent();
    for (size_t back = 1; back <= recent.size(); ++back) {
        const AnalyticsEvent& event = recent[recent.size() - back];
        if (event.type == AnalyticsEvent::Type::Progression && event.status == AnalyticsEvent::Status::Start)
            return AnalyticsOutput::sentCount() - back;
    }
    return AnalyticsOutput::sentCount();
}

Routine Autoplay::AnswerRatePrompt() {
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    const GameObject* prompt = hud ? hud->rateAndroid.get() : nullptr;
    const Transform* decline = prompt && prompt->activeInHierarchy() ? prompt->transform().Find("Card/Not Now") : nullptr;
    if (decline) co_await Tap(*decline);
}

// A press and a release in the middle of an interface object, as a finger taps it.
Routine Autoplay::Tap(const Transform& target) {
    const RectTransform* rect = target.gameObject().rectTransform();
    if (!rect) co_return;
    Vec3 corners[4];
    rect->GetWorldCorners(corners);  // the interface's world units are screen pixels
    input().Press(Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
    co_await NextFrame{};
    input().Release();
    co_await Frames(2);
}

// Once a run, as a new player looks around: the gear, the credits, back, and closed again.
Routine Autoplay::VisitSettings() {
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    const SettingsScreen* settings = hud ? hud->settingsScreen.get() : nullptr;
    const MainScreen* main = hud ? hud->mainScreen.get() : nullptr;
    if (!settings || !main) co_return;
    visitedSettings_ = true;
    const Transform& screen = settings->transform();
    for (const char* button : {"Settings Button", "Credits Button", "Back", "Close"}) {
        const Transform* at = FindNamed(button == std::string_view("Settings Button") ? main->transform() : screen, button);
        if (!at || !at->gameObject().activeInHierarchy()) {
            Log::Warning(std::string("autoplay: the settings' \"") + button + "\" button is not there to press");
            break;
        }
        co_await Tap(*at);
        co_await Wait(kLookAround);
    }
    if (settings->gameObject().activeInHierarchy()) Log::Warning("autoplay: the settings did not close");
}

Routine Autoplay::PlayLevel(LevelReport& report) {
    const int startFrame = Time::frameCount();
    const float startTime = Time::time();
    const std::uint64_t startEvents = EventsBeforeThisLevel();
    co_await AnswerRatePrompt();
    if (!visitedSettings_) {
        co_await WaitForInput();
        co_await VisitSettings();
    }
    Weapon* weapon = TheWeapon();
    Blade* blade = weapon ? weapon->blade.get() : nullptr;
    if (!weapon || !blade) co_return;
    report.id = weapon->id;
    report.stages = static_cast<int>(blade->grinders.size());

    Player* player = ThePlayer();
    int tries = 0;
    int lastStage = -1;
    while (player && player->stage == PlayerStage::Grind && !weapon->broken) {
        co_await WaitForInput();
        if (!TheWeapon() || weapon->broken || player->stage != PlayerStage::Grind) break;
        tries = blade->shape.stageIndex == lastStage ? tries + 1 : 0;
        lastStage = blade->shape.stageIndex;
        if (tries >= kMaxStageTries) {
            Log::Warning("autoplay: giving up on " + weapon->id + " at stage " + std::to_string(lastStage));
            report.gaveUp = true;
            break;
        }
        // The layers slide onto the stack first; the strip shows once they have landed.
        while (blade->stageFace && !blade->stageFace->gameObject().activeSelf() && !weapon->broken) co_await NextFrame{};
        if (profile == Profile::Novice)
            co_await NoviceGrindStage();
        else if (profile == Profile::Sweeper)
            co_await SweeperGrindStage();
        else
            co_await GrindStage();
    }
    if (!report.gaveUp && TheWeapon() == weapon && !weapon->broken && player && player->stage == PlayerStage::Sharpen) {
        co_await WaitForInput();
        if (profile == Profile::Novice)
            co_await NoviceSharpen();
        else
            co_await Sharpen();
    }
    // The grinding and sharpening are over once the weapon waits in its cut pose, the key waits
    // at its chest (or has failed), or the broken blade's level has gone to the result.
    const auto over = [&] {
        if (TheWeapon() != weapon || report.gaveUp) return true;
        if (player->stage == PlayerStage::Win || player->stage == PlayerStage::Set) return true;
        if (weapon->bonus && (player->stage == PlayerStage::BonusChest || weapon->broken)) return true;
        return player->stage == PlayerStage::Cut && player->enabled();
    };
    while (!over()) {
        if (UpgradeOffered()) co_await Upgrade(report);
        co_await NextFrame{};
    }
    if (TheWeapon() == weapon) {
        report.quality = weapon->blade ? weapon->blade->quality() : 0.0f;
        report.broken = weapon->broken;
    }
    if (TheWeapon() == weapon && !report.gaveUp && !weapon->broken && player->stage == PlayerStage::Cut) {
        co_await Swipe(swipes_++);
        // The swing runs in slow motion and the weapon takes 2 s to come back; then the result.
        while (TheWeapon() == weapon && player->stage == PlayerStage::Cut) co_await NextFrame{};
        if (const Item* item = ItemOnShow()) {
            report.piecesHit = item->piecesHit();
            report.piecesCreated = item->piecesCreated();
            report.item = item->id;
        }
    }
    ++played_;
    if (report.gaveUp) {
        co_await SkipLevel();
    } else if (TheWeapon() != weapon || !player) {
        // Something else moved the game on (a developer key): the level is over as it stands.
    } else if (weapon->bonus) {
        co_await Chest(report);
    } else {
        co_await Result(report);
    }
    report.frames = Time::frameCount() - startFrame;
    report.seconds = Time::time() - startTime;
    // The level's own screens; the next level's first one belongs to it.
    std::vector<std::pair<std::string, const Weapon*>> later;
    for (auto& [name, during] : screens_)
        if (during == weapon)
            report.screens.push_back(name);
        else if (during != nullptr && during == TheWeapon())
            later.emplace_back(name, during);
    screens_ = std::move(later);
    report.coins = Data::coins();
    report.events = static_cast<int>(AnalyticsOutput::sentCount() - startEvents);
    report.runCoinsSpent = coinsSpent_;
    if (const Game* game = Game::active())
        for (const Set& set : game->sets)
            for (const Ref<Weapon>& ref : set.weapons)
                if (const Weapon* w = ref.get(); w && w->unlocked()) ++report.runUnlocked;
}

// --- Grinding ------------------------------------------------------------------------------

float Autoplay::SafeHeight(const Blade& blade, const Grinder& wheel, float weaponX, int spot, float* spotHeight) const {
    const Weapon* weapon = TheWeapon();
    const Transform& face = blade.faces.front()->transform();
    const Vec3 now = weapon->transform().position();
    const int points = blade.shape.pointsCount;
    const std::vector<Vec3>& strip = blade.stage->vertices();
    const bool right = face.right().y > 0.0f;
    // How far a sample's local x moves when the weapon rises by one unit.
    const float slope = face.InverseTransformVector(Vec3(0, -1, 0)).x;
    float best = std::numeric_limits<float>::infinity();
    if (spotHeight) *spotHeight = best;
    const Vec3 wheelAt = wheel.transform().position();
    for (const Vec3& offset : wheel.line) {
        const Vec3 sample = wheelAt + offset - Vec3(weaponX - now.x, 0, 0);
        const Vec3 local = face.InverseTransformPoint(sample);
        // Near a rounding boundary either neighbour may take the cut: respect both.
        for (const float nudge : {-0.01f, 0.01f}) {
            const int a = blade.shape.PointAt(local.y + nudge * blade.shape.step);
            if (a < 2 || a > points - 3) continue;
            const float bound = right ? (strip[static_cast<size_t>(a)].x + kMargin - local.x) / slope
                                      : (strip[static_cast<size_t>(points + a)].x - kMargin - local.x) / slope;
            best = std::min(best, now.y + bound);
            if (a == spot && spotHeight) *spotHeight = std::min(*spotHeight, now.y + bound);
        }
    }
    return best;
}

void Autoplay::SweepRange(const Blade& blade, const Grinder& wheel, float& from, float& to) const {
    const Weapon* weapon = TheWeapon();
    const Transform& face = blade.faces.front()->transform();
    const Vec3 now = weapon->transform().position();
    // How far a sample's local y moves when the weapon moves one unit along world x.
    const float slope = face.InverseTransformVector(Vec3(-1, 0, 0)).y;
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -lowest;
    for (const Vec3& offset : wheel.line) {
        const float y = face.InverseTransformPoint(wheel.transform().position() + offset).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    const float first = -blade.shape.step;
    const float last = static_cast<float>(blade.shape.pointsCount - 4) * blade.shape.step;
    float a = now.x + (first - highest) / slope;
    float b = now.x + (last - lowest) / slope;
    if (a > b) std::swap(a, b);
    const Player* player = ThePlayer();
    const float maxX = player->GrindRight();
    from = std::clamp(a, player->targetMin().x, maxX);
    to = std::clamp(b, player->targetMin().x, maxX);
}

Routine Autoplay::GrindStage() {
    Player* player = ThePlayer();
    Weapon* weapon = TheWeapon();
    Blade* blade = weapon->blade.get();
    Grinder* wheel = blade->grinder();
    if (!wheel) co_return;
    const int stage = blade->shape.stageIndex;
    Transform& dragged = weapon->transform();

    for (int pass = 0; pass < kMaxGrindPasses; ++pass) {
        float from = 0, to = 0;
        SweepRange(*blade, *wheel, from, to);
        const float reach = player->GrindCeiling();
        const auto height = [&](float x) { return std::clamp(SafeHeight(*blade, *wheel, x), player->targetMin().y, reach); };
        const float stepX = blade->shape.step * 0.5f;
        const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / stepX)));

        co_await Press(dragged);
        const float rest = dragged.position().y;
        co_await DragTo(dragged, Vec3(from, std::min(rest, height(from)), dragged.position().z));
        for (int k = 0; k <= steps; ++k) {
            if (weapon->broken || !player->enabled()) break;
            const float x = std::min(to, from + stepX * static_cast<float>(k));
            const float z = dragged.position().z;
            // Up into the wheel as far as this place allows, then along at the height that is
            // safe both here and at the next place.
            const float here = height(x);
            co_await DragTo(dragged, Vec3(x, here, z));
            if (k == steps) break;
            const float next = std::min(to, x + stepX);
            const float travel = std::min(here, height(next));
            if (travel < here) co_await DragTo(dragged, Vec3(x, travel, z));
            co_await DragTo(dragged, Vec3(next, travel, z));
        }
        // Back down off the wheel before letting go.
        if (!weapon->broken && player->enabled())
            co_await DragTo(dragged, Vec3(dragged.position().x, rest, dragged.position().z));
        co_await Release();
        co_await Frames(2);
        if (weapon->broken || player->stage != PlayerStage::Grind || blade->shape.stageIndex != stage || !player->enabled())
            co_return;
    }
    Log::Warning("autoplay: stage " + std::to_string(stage) + " of " + weapon->id + " is not done after " +
                 std::to_string(kMaxGrindPasses) + " passes");
}

// --- The sweeper ---------------------------------------------------------------------------
// Up until the wheel bites, then a sweep from end to end of the drag at every height, a step
// higher each time, until the play screen says to let go or a few sweeps at the top have not
// finished the stage.
Routine Autoplay::SweeperGrindStage() {
    Player* player = ThePlayer();
    Weapon* weapon = TheWeapon();
    Blade* blade = weapon->blade.get();
    Grinder* wheel = blade->grinder();
    if (!wheel) co_return;
    float from = 0, to = 0;
    SweepRange(*blade, *wheel, from, to);
    Transform& dragged = weapon->transform();
    const auto going = [&] { return !weapon->broken && player->enabled() && !ToldToRelease(); };
    const float stepX = blade->shape.step * 0.5f;

    co_await Press(dragged);
    const float middle = dragged.position().x, z = dragged.position().z;
    float y = dragged.position().y;
    const float ceiling = player->GrindCeiling();
    while (going() && blade->stageProgress() <= 0.0f && y < ceiling) {
        y = std::min(ceiling, y + kSweeperRise);
        co_await DragTo(dragged, Vec3(middle, y, z));
    }
    for (int atTop = 0; going() && atTop < kSweeperTopSweeps;) {
        for (const float end : {from, to, middle}) {
            const float start = dragged.position().x;
            const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(end - start) / stepX)));
            for (int k = 1; k <= steps && going(); ++k)
                co_await DragTo(dragged, Vec3(start + (end - start) * static_cast<float>(k) / static_cast<float>(steps), y, z));
        }
        if (y >= ceiling) ++atTop;
        y = std::min(ceiling, y + kSweeperRise);
        if (going()) co_await DragTo(dragged, Vec3(middle, y, z));
    }
    co_await Release();
    co_await Frames(2);
}

// --- Sharpening ----------------------------------------------------------------------------

Routine Autoplay::Sharpen() {
    Player* player = ThePlayer();
    Weapon* weapon = TheWeapon();
    Grinder* sharpener = player->sharpener.get();
    if (!sharpener) co_return;
    Transform& dragged = sharpener->transform();

    for (int pass = 0; pass < kMaxSharpenPasses; ++pass) {
        const std::vector<Vec3> stops = BevelStops(*weapon, true);
        if (stops.empty()) break;

        co_await Press(dragged);
        for (const Vec3& stop : stops) {
            if (!player->enabled()) break;
            co_await DragTo(dragged, Vec3(stop.x, stop.y, dragged.position().z));
        }
        co_await Release();
        co_await Frames(2);
        if (player->stage != PlayerStage::Sharpen) co_return;
    }
    // Whatever is left (a sliver below the done line) is done by letting go.
    if (player->stage == PlayerStage::Sharpen) {
        co_await Press(dragged);
        co_await Release();
    }
}

// --- The cut -------------------------------------------------------------------------------

Item* Autoplay::ItemOnShow() {
    Game* game = Game::active();
    Hud* hud = game ? game->hud.get() : nullptr;
    CutScreen* screen = hud ? hud->cutScreen.get() : nullptr;
    return screen ? screen->item() : nullptr;
}

Routine Autoplay::Swipe(int index) {
    const Camera* camera = Camera::main();
    Player* player = ThePlayer();
    // The item slides in and the weapon starts to sway when the cut is open.
    while (player && !(player->enabled() && player->stage == PlayerStage::Cut && ItemOnShow())) co_await NextFrame{};
    const Item* item = ItemOnShow();
    if (!camera || !item || !player) co_return;

    // Through the middle of the biggest piece the item shows in its own colours (the dark ones
    // are not there to cut), as a player aims at something to cut, a quarter of the screen either side.
    const Game* game = Game::active();
    const MeshRenderer* biggest = nullptr;
    float most = -1.0f;
    for (const MeshRenderer* renderer : item->gameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (game && renderer->sharedMaterial() == game->lockedMaterial) continue;
        const Vec3 size = renderer->bounds().size;
        if (const float volume = size.x * size.y * size.z; volume > most) {
            most = volume;
            biggest = renderer;
        }
    }
    if (!biggest) co_return;
    const Vec3 middle = camera->WorldToScreenPoint(biggest->bounds().center);
    // Four directions in turn: down-left, down-right, left and down.
    static constexpr float kDirections[4][2] = {{1, 1}, {-1, 1}, {1, 0}, {0, 1}};
    const float* d = kDirections[index % 4];
    const float reach = 0.25f * static_cast<float>(Screen::height());
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    const Vec2 half(d[0] / length * reach, d[1] / length * reach);
    const Vec2 from(middle.x + half.x, middle.y + half.y);
    const Vec2 to(middle.x - half.x, middle.y - half.y);

    // A swipe is a stroke of its own: a finger still down would make its press no press at all.
    if (Input::rawPointerHeld()) co_await Release();
    input().Press(from);
    co_await NextFrame{};
    for (int k = 1; k <= kSwipeFrames; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(kSwipeFrames);
        input().MoveTo(Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        co_await NextFrame{};
    }
    input().Release();
    co_await NextFrame{};
}

// --- The finger ----------------------------------------------------------------------------

Routine Autoplay::Press(Transform& dragged) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const Vec3 screen(w * 0.5f, h * 0.4f, 0);
    input().Press(Vec2(screen.x, screen.y));
    co_await NextFrame{};
    // Where the finger's drag reads the press on the world plane.
    pressPlane_ = ThePlayer()->GetPoint(screen);
    pressDragged_ = dragged.position();
}

Routine Autoplay::DragTo(Transform& dragged, Vec3 world) {
    const Camera* camera = Camera::main();
    if (!camera) co_return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const auto screenOf = [camera](Vec3 plane) { return camera->WorldToScreenPoint(Vec3(plane.x, plane.y, 0)); };
    for (int hop = 0; hop < kMaxHops; ++hop) {
        const Vec3 from = screenOf(pressPlane_);
        const Vec3 to = screenOf(pressPlane_ + (world - pressDragged_));
        // How much of the way fits on the screen (with a margin), as a fraction.
        float fit = 1.0f;
        const auto limit = [&fit](float start, float end, float low, float high) {
            if (end < low && end < start) fit = std::min(fit, (start - low) / (start - end));
            if (end > high && end > start) fit = std::min(fit, (high - start) / (end - start));
        };
        limit(from.x, to.x, 2.0f, w - 2.0f);
        limit(from.y, to.y, 2.0f, h - 2.0f);
        const Vec3 step = from + (to - from) * std::max(fit, 0.0f);
        input().MoveTo(Vec2(step.x, step.y));
        const Vec3 goal = pressDragged_ + (world - pressDragged_) * std::max(fit, 0.0f);
        for (int i = 0; i < kMaxSettleFrames; ++i) {
            co_await NextFrame{};
            const Vec3 at = dragged.position();
            if (std::fabs(at.x - goal.x) < kArrived && std::fabs(at.y - goal.y) < kArrived) break;
        }
        if (fit >= 1.0f) co_return;
        // The finger ran out of screen: lift it and take hold again in the middle, as a player would,
        // unless the lift ended the step.
        co_await Release();
        if (const Player* player = ThePlayer(); !player || !player->enabled()) co_return;
        co_await Press(dragged);
    }
}

// --- The novice ----------------------------------------------------------------------------

Routine Autoplay::Wait(float seconds) {
    const float until = Time::time() + seconds;
    while (Time::time() < until) co_await NextFrame{};
}

bool Autoplay::ToldToRelease() {
    Game* game = Game::active();
    Hud* hud = game ? game->hud.get() : nullptr;
    PlayScreen* screen = hud ? hud->playScreen.get() : nullptr;
    const Player* player = ThePlayer();
    const Weapon* weapon = TheWeapon();
    if (!screen || !player || !weapon || !weapon->blade) return false;
    if (screen->release && screen->release->gameObject().activeInHierarchy()) return true;
    const int index = player->stage == PlayerStage::Sharpen ? static_cast<int>(weapon->blade->grinders.size())
                                                            : weapon->blade->shape.stageIndex;
    const bool full = index >= 0 && index < static_cast<int>(screen->stages.size()) && screen->stages[index] &&
                      screen->stages[index]->value() >= 1.0f;
    if (!full) {
        fullSince_ = -1.0f;
        return false;
    }
    if (fullSince_ < 0.0f) fullSince_ = Time::time();
    return Time::time() - fullSince_ >= kNoviceBarWait;
}

Routine Autoplay::NovicePress(Transform& dragged) {
    const Camera* camera = Camera::main();
    if (!camera) co_return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A hand takes hold of what it sees: the blade's middle rather than the weapon's pivot, which
    // may lie off the screen.
    Vec3 held = dragged.position();
    const Weapon* weapon = TheWeapon();
    if (weapon && weapon->blade && &dragged == &weapon->transform())
        held = weapon->blade->transform().TransformPoint(Vec3(0, weapon->blade->shape.size.y * 0.5f, 0));
    const Vec3 on = camera->WorldToScreenPoint(held);
    const Vec2 at(std::clamp(on.x + hand_.Error(NoviceHand::kAimError * h), 4.0f, w - 4.0f),
                  std::clamp(on.y + hand_.Error(NoviceHand::kAimError * h), 4.0f, h - 4.0f));
    input().Press(at);
    co_await NextFrame{};
    finger_ = ThePlayer()->GetPoint(Vec3(at.x, at.y, 0));
    co_await Wait(NoviceHand::kReaction);
}

Routine Autoplay::NoviceMove(Transform& dragged, Vec3 world, float speed, std::function<bool()> seen) {
    const Camera* camera = Camera::main();
    Player* player = ThePlayer();
    if (!camera || !player) co_return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // One screen height on the world plane, for the shake.
    const float screenHeight = Vec3::Distance(player->GetPoint(Vec3(w * 0.5f, 0, 0)), player->GetPoint(Vec3(w * 0.5f, h, 0)));
    const Vec3 start = dragged.position();
    const float distance = std::hypot(world.x - start.x, world.y - start.y);
    const float giveUp = Time::time() + distance / speed + 1.0f;
    float stopAt = -1.0f;
    Vec3 goal = world;
    while (Time::time() < giveUp && player->enabled()) {
        if (stopAt < 0.0f && seen && seen()) {
            stopAt = Time::time() + NoviceHand::kReaction;
            if (hand_.Chance() < NoviceHand::kOvershootChance) {
                stopAt += NoviceHand::kOvershootSeconds;
                // The hand had meant to stop there; carried on, it goes past.
                const Vec3 way = goal - dragged.position();
                const float length = std::hypot(way.x, way.y);
                if (length > 1e-6f) goal = goal + way * (speed * NoviceHand::kOvershootSeconds / length);
            }
        }
        if (stopAt >= 0.0f && Time::time() >= stopAt) break;
        const Vec3 at = dragged.position() - tremor_;
        Vec3 toward(goal.x - at.x, goal.y - at.y, 0);
        const float left = std::hypot(toward.x, toward.y);
        if (left < 0.004f && stopAt < 0.0f) break;
        const float stride = speed * Time::deltaTime();
        if (left > stride) toward = toward * (stride / left);
        finger_ = finger_ + toward;
        // The shake wanders about the finger's path and never carries it away.
        tremor_ = tremor_ * kTremorKeep + Vec3(hand_.Error(NoviceHand::kJitter * screenHeight),
                                               hand_.Error(NoviceHand::kJitter * screenHeight), 0) * kTremorNew;
        const Vec3 shaken = finger_ + tremor_;
        Vec3 screen = camera->WorldToScreenPoint(Vec3(shaken.x, shaken.y, 0));
        if (screen.x < 2.0f || screen.y < 2.0f || screen.x > w - 2.0f || screen.y > h - 2.0f) {
            // Out of screen: lift the finger and take hold again, unless the lift was the letting go
            // that ends the step (a finger pressed then stays down into the next one).
            co_await Release();
            if (!player->enabled()) co_return;
            co_await NovicePress(dragged);
            continue;
        }
        input().MoveTo(Vec2(screen.x, screen.y));
        co_await NextFrame{};
    }
}

Routine Autoplay::NoviceGrindStage() {
    Player* player = ThePlayer();
    Weapon* weapon = TheWeapon();
    Blade* blade = weapon->blade.get();
    Grinder* wheel = blade->grinder();
    const Camera* camera = Camera::main();
    if (!wheel || !camera) co_return;
    const int stage = blade->shape.stageIndex;
    const int points = blade->shape.pointsCount;
    Transform& dragged = weapon->transform();
    const auto still = [&] {
        return TheWeapon() == weapon && !weapon->broken && player->stage == PlayerStage::Grind && blade->shape.stageIndex == stage;
    };
    const auto width = [&](int i) {
        const std::vector<Vec3>& strip = blade->stage->vertices();
        return strip[static_cast<size_t>(points + i)].x - strip[static_cast<size_t>(i)].x;
    };
    // How far each grindable point's edge has gone past the stage's line.
    const bool right = blade->shape.grinderIsRight[static_cast<size_t>(stage)];
    const auto overcut = [&] {
        const std::vector<Vec3>& shape = blade->vertices();
        std::vector<float> past;
        for (int i = 2; i <= points - 3; ++i) {
            const float line = blade->shape.stagePoints[static_cast<size_t>(stage * points + i)].x;
            past.push_back(right ? line - shape[static_cast<size_t>(5 * points + i)].x
                                 : shape[static_cast<size_t>(i)].x - line);
        }
        return past;
    };
    const float screenWidth = Vec3::Distance(player->GetPoint(Vec3(0, Screen::height() * 0.5f, 0)),
                                             player->GetPoint(Vec3(Screen::width(), Screen::height() * 0.5f, 0)));
    const float giveUp = Time::time() + kNoviceStageSeconds;

    co_await NovicePress(dragged);
    while (still() && Time::time() < giveUp) {
        if (!player->enabled()) {
            co_await NextFrame{};
            continue;
        }
        if (ToldToRelease()) {
            co_await NoviceLetGo();
            if (!still()) co_return;
            co_await WaitForInput();
            co_await NovicePress(dragged);
            continue;
        }
        // Where the strip still shows: mostly the widest place, now and then any other.
        std::vector<int> open;
        int widest = -1;
        for (int i = 2; i <= points - 3; ++i)
            if (width(i) > kStripGone) {
                open.push_back(i);
                if (widest < 0 || width(i) > width(widest)) widest = i;
            }
        if (open.empty()) {
            // Nothing shows any more, yet no word to let go: wait for it.
            co_await NextFrame{};
            continue;
        }
        const int spot = hand_.Chance() < 0.6f ? widest
                                               : open[std::min(open.size() - 1, static_cast<size_t>(hand_.Chance() * open.size()))];
        // Where along the wheel that place takes the cut before any other, as the eye judges it.
        float from = 0, to = 0;
        SweepRange(*blade, *wheel, from, to);
        if (from > to) std::swap(from, to);
        float x = dragged.position().x, gap = std::numeric_limits<float>::infinity();
        for (float at = from; at <= to; at += blade->shape.step * 0.5f) {
            float there = 0.0f;
            const float safe = SafeHeight(*blade, *wheel, at, spot, &there);
            // The spot takes the cut first where the two agree; of those places, the least push.
            const float score = there - safe + 0.1f * there;
            if (std::isfinite(there) && score < gap) {
                gap = score;
                x = at;
            }
        }
        // A hand that sees the wheel beside the blade aims again.
        const float eye = x;
        for (int aim = 0; aim < kNoviceAimTries; ++aim) {
            x = std::clamp(eye + hand_.Error(NoviceHand::kAimError * screenWidth), from, to);
            if (std::isfinite(SafeHeight(*blade, *wheel, x))) break;
            x = eye;
        }
        const float ceiling = player->GrindCeiling();
        const float line = std::clamp(SafeHeight(*blade, *wheel, x), player->targetMin().y, ceiling);
        const float meant = line + hand_.Error(NoviceHand::kAimError * screenWidth * 0.3f);
        const float z = dragged.position().z;
        // Down clear of the wheel, across, then quickly up to just short of where the eye puts the line.
        float clear = line;
        for (float at = std::min(x, dragged.position().x); at <= std::max(x, dragged.position().x); at += blade->shape.step * 0.5f)
            clear = std::min(clear, SafeHeight(*blade, *wheel, at));
        if (dragged.position().y > clear - kNoviceBelowLine)
            co_await NoviceMove(dragged, Vec3(dragged.position().x, clear - kNoviceBelowLine, z), NoviceHand::kMoveSpeed);
        co_await NoviceMove(dragged, Vec3(x, dragged.position().y, z), NoviceHand::kMoveSpeed);
        co_await NoviceMove(dragged, Vec3(x, line - kNoviceSlowDown, z), NoviceHand::kMoveSpeed);
        if (!still()) break;
        // Up into the wheel until the strip there is gone (or the hand thinks it is far enough).
        const std::vector<float> before = overcut();
        const auto overcutSeen = [&] {
            const std::vector<float> now = overcut();
            for (size_t i = 0; i < now.size(); ++i)
                if (now[i] > kNoviceSeenOvercut && now[i] > before[i]) return true;
            return false;
        };
        co_await NoviceMove(dragged, Vec3(x, meant, z), NoviceHand::kPushSpeed,
                            [&] { return width(spot) <= kStripGone || overcutSeen() || ToldToRelease(); });
        if (!still()) break;
        co_await NoviceMove(dragged, Vec3(x, dragged.position().y - kNoviceBelowLine, z), NoviceHand::kMoveSpeed);
    }
    if (still()) {
        // Out of patience: let go and let the level loop try once more.
        co_await Release();
        co_await Frames(2);
    }
}

// The hand sees the prompt, lets go a reaction later and waits for the next stage to come in.
Routine Autoplay::NoviceLetGo() {
    co_await Wait(NoviceHand::kReaction);
    co_await Release();
    co_await Wait(0.5f);
}

Routine Autoplay::NoviceSharpen() {
    Player* player = ThePlayer();
    Weapon* weapon = TheWeapon();
    Grinder* sharpener = player->sharpener.get();
    if (!sharpener) co_return;
    Transform& dragged = sharpener->transform();
    const float giveUp = Time::time() + kNoviceStageSeconds;
    co_await NovicePress(dragged);
    while (player->stage == PlayerStage::Sharpen && TheWeapon() == weapon && Time::time() < giveUp) {
        if (!player->enabled()) {
            co_await NextFrame{};
            continue;
        }
        if (ToldToRelease()) {
            co_await NoviceLetGo();
            if (player->stage != PlayerStage::Sharpen) co_return;
            co_await NovicePress(dragged);
            continue;
        }
        // Along every bevel line still showing, with an erring hand.
        const std::vector<Vec3> stops = BevelStops(*weapon, false);
        if (stops.empty()) {
            co_await NextFrame{};
            continue;
        }
        for (const Vec3& stop : stops) {
            if (!player->enabled() || ToldToRelease()) break;
            const Vec3 aim(stop.x + hand_.Error(0.02f), stop.y + hand_.Error(0.02f), dragged.position().z);
            co_await NoviceMove(dragged, aim, NoviceHand::kMoveSpeed * 0.6f);
        }
    }
    if (player->stage == PlayerStage::Sharpen) co_await Release();
}

Routine Autoplay::Release() {
    input().Release();
    co_await NextFrame{};
}

}  // namespace ws
