#include "core/Game.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Data.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"  // the identifier logged at creation, the frame-rate target
#include "platform/system/Log.h"
#include "platform/system/Random.h"        // the client's draw
#include "platform/tween/Tween.h"          // every tween stops when the progress is reset
#include "services/Analytics.h"           // a level's start is reported
// The game holds the weapon and item templates: it names them, copies the current weapon and
// collects the finished one.
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {

Ref<Game> Game::active_;

namespace {

constexpr int kFrameRate = 60;
// The level number counts five weapons a set, whatever the sets hold.
constexpr int kWeaponsPerSetInLevelNumbers = 5;

// Saved progress that no longer fits the content (a smaller content folder, say) is read as the
// nearest weapon that exists; the saved values themselves are left as they are.
int Fit(int index, size_t count) {
    return std::clamp(index, 0, static_cast<int>(count) - 1);
}

}  // namespace

Game* Game::active() { return active_.get(); }

int Game::level() {
    const Game* game = active();
    const int sets = game ? static_cast<int>(game->sets.size()) : 1;
    return Data::weapon() + kWeaponsPerSetInLevelNumbers * (Data::set() + Data::round() * sets) + 1;
}

Weapon& Game::weaponPrefab() const {
    const int savedSet = Data::set();
    const int savedWeapon = Data::weapon();
    const Set& current = sets.at(static_cast<size_t>(Fit(savedSet, sets.size())));
    const int index = Fit(savedWeapon, current.weapons.size());
    // Said once per saved position, not at every look-up.
    const bool beyond = index != savedWeapon || Fit(savedSet, sets.size()) != savedSet;
    if (beyond && reportedBeyond_ != std::make_pair(savedSet, savedWeapon)) {
        reportedBeyond_ = {savedSet, savedWeapon};
        Log::Warning("the saved progress (set " + std::to_string(savedSet) + ", weapon " + std::to_string(savedWeapon) +
                     ") is beyond the content; playing set " + std::to_string(Fit(savedSet, sets.size())) +
                     ", weapon " + std::to_string(index));
    }
    return *current.weapons.at(static_cast<size_t>(index)).get();
}

void Game::Awake() {
    active_ = this;
    Log::Info("ID: " + std::string(Application::identifier()));
    Application::targetFrameRate(kFrameRate);
    Initialize();
    Load();
}

void Game::OnDestroy() {
    if (active_.get() == this) active_ = nullptr;
}

void Game::Initialize() {
    for (size_t s = 0; s < sets.size(); ++s)
        for (size_t w = 0; w < sets[s].weapons.size(); ++w)
            if (Weapon* weapon = sets[s].weapons[w].get())
                weapon->id = "weapon_" + std::to_string(s) + "_" + std::to_string(w);
    for (size_t i = 0; i < items.size(); ++i)
        if (Item* item = items[i].get()) item->id = "item_" + std::to_string(i);
}

void Game::Load() {
    Analytics::Started();
    if (Weapon* old = weapon.get()) scene().Destroy(old->gameObject());
    // The last client is never drawn: the draw runs to count - 2.
    const int last = std::max(0, static_cast<int>(clients.size()) - 2);
    if (!clients.empty()) client = clients[static_cast<size_t>(Random::Range(0, last + 1))];

    const Weapon& prefab = weaponPrefab();
    weapon = &scene().Instantiate(prefab);
    weapon->id = prefab.id;
    sets.at(static_cast<size_t>(Fit(Data::set(), sets.size()))).UpdateBackground(background);
    if (startLevel) startLevel();
}

void Game::IncrementLevel() {
    const int setCount = static_cast<int>(sets.size());
    const int currentSet = Fit(Data::set(), sets.size());
    weaponPrefab().unlocked(true);
    const int weaponCount = static_cast<int>(sets[static_cast<size_t>(currentSet)].weapons.size());
    if (Data::weapon() < weaponCount - 1) {
        Data::weapon(Data::weapon() + 1);
        return;
    }
    if (Data::set() < setCount - 1) {
        Data::set(Data::set() + 1);
    } else {
        Data::round(Data::round() + 1);
        Data::set(0);
    }
    Data::weapon(0);
}

void Game::ResetProgress() {
    Data::Clear();
    Tween::KillAll();
    scene().Reload();
}

}  // namespace ws
