#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/Client.h"
#include "core/Set.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

// Held by reference only: the screens and the bot reach them through the game.
class Ads;
class Hud;
class Item;
class Player;
class Weapon;

/// The game object: the configured sets and clients, the weapon identifiers, the level number
/// from the saved progress, loading a level and moving on to the next weapon. Progress lives
/// only in the saved values (`Data`); nothing here caches it.
class Game : public Behaviour<Game> {
public:
    /// The scene's one game object from its creation until it is destroyed; null before and after.
    static Game* active();

    /// weapon + 5 × (set + round × number of sets) + 1, from the saved progress.
    static int level();

    Ref<Hud> hud;
    /// The rewarded ads, which the screens show through the game.
    Ref<Ads> ads;
    Ref<Player> player;
    /// Starts a level once `Load` has made it (the player's grind stage); set where the scene is built.
    std::function<void()> startLevel;
    /// The client of the current level, drawn by `Load`.
    Client client;
    /// The live copy of the current weapon template, made by `Load`.
    Ref<Weapon> weapon;
    /// The scene background's material; `Load` tweens it to the current set's look.
    std::shared_ptr<Material> background;
    /// Replaces every material of a locked weapon or item part.
    std::shared_ptr<Material> lockedMaterial;
    /// The blade's stage strip.
    std::shared_ptr<Material> stageMaterial;
    std::vector<Client> clients;  // never empty
    std::vector<Set> sets;        // never empty
    /// The item templates in the order the screens expect: common, mystery, then level items.
    std::vector<Ref<Item>> items;

    /// `sets[set].weapons[weapon]` of the saved progress.
    Weapon& weaponPrefab() const;

    /// Names every weapon template "weapon_{set}_{index}" and every item template "item_{index}".
    void Initialize();
    /// Loads the current level: its start sent to analytics, a new client, a fresh copy of the weapon, the set's background, grinding.
    void Load();
    /// Marks the current weapon unlocked and moves the progress on by one weapon.
    void IncrementLevel();
    /// Erases every saved value and starts the scene again.
    void ResetProgress();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Ref<Game> active_;
    mutable std::pair<int, int> reportedBeyond_{-1, -1};  // the saved position last said to be beyond the content
};

}  // namespace ws
