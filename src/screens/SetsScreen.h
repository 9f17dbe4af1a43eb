#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

namespace ws {

class Button;
class GridLayout;
class Item;
class SetHolder;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
class Weapon;
struct Set;

/// The collection view between levels: the shelf of the current set slides in, the weapon just
/// made flies onto its slot and the set's bar fills; a weapon that finishes a collection also
/// wins the collection's item. The player then browses every set, one shelf at a time, by a
/// sideways swipe or a collection tab, and starts the next level with `play`. Sets go in
/// collections of `perCollection`, each with one tab and one row of bars.
class SetsScreen : public Behaviour<SetsScreen> {
public:
    /// The caption shown while a collection's item is presented.
    Ref<GameObject> unlockedTitle;
    /// The parent and group of the collection tabs.
    Ref<ToggleGroup> toggleGroup;
    /// The template of one tab; its child label shows the collection's number.
    Ref<Toggle> togglePrefab;
    /// Starts the next level; interactable only once the intro has run.
    Ref<Button> play;
    /// Sets per collection, at least 1.
    int perCollection = 4;
    /// The template of the shelf.
    Ref<SetHolder> holderPrefab;
    /// The title of the set on show.
    Ref<Text> title;
    /// The parent of the bars.
    Ref<GridLayout> progressGrid;
    /// The template of one bar.
    Ref<Slider> progressPrefab;
    /// One bar per set of the collection on show.
    std::vector<Ref<Slider>> progresses;
    /// The set on show; -1 while none is loaded.
    int setIndex = 0;
    /// The tabs, in collection order.
    std::vector<Ref<Toggle>> toggles;
    /// Where the current press began; `kNoPress` when none is tracked.
    Vec3 mouseDown = kNoPress;
    /// The shelf on show.
    Ref<SetHolder> holder;

    /// A pointer position never has z = 1.
    static constexpr Vec3 kNoPress{0, 0, 1};
    /// How far a shelf slides along world x, and in how long.
    static constexpr float kSlide = 4.0f;
    static constexpr float kSlideSeconds = 1.0f;
    /// The share of the screen's width a drag crosses to step to the next set.
    static constexpr float kSwipeShare = 0.1f;

    /// The collection on show.
    int collection() const;
    /// Whether the current weapon is the last of the last set of its collection.
    bool isCollectionLastWeapon() const;
    /// The game's sets; empty without a game.
    const std::vector<Set>& sets() const;
    /// The game's live weapon, the one just made; null without one.
    Weapon* weapon() const;

    /// Builds the tabs (one per started collection) and the bars, once.
    void Prepare();
    /// After a won level, before the progress moves: the shelf, the made weapon's flight and,
    /// at the end of a collection, its item. The screen shows once the weapon has landed.
    void Intro();
    /// Hides the screen and slides the shelf away.
    void Outro();
    /// The shelf slides in, then the made weapon flies into slot `weaponIndex` and its bar fills.
    Sequence WeaponIntro(int weaponIndex);
    /// A copy of `prefab` gains a part, slides in turning, and flies into the items button.
    Sequence ItemIntro(const Item& prefab);
    /// The shelf slides in from the left (`fromLeft`) or the right; `autoReady` runs `Ready` now.
    Sequence HolderIntro(bool fromLeft, bool autoReady);
    /// The shelf slides out to the right (`fromLeft`) or the left and is destroyed; empty with no shelf.
    Sequence HolderOutro(bool fromLeft);
    /// Shows set `index`, sliding the shelves when `animate`; the set on show again changes nothing.
    void ShowSet(int index, bool animate);
    /// A tab's action: the first set of its collection, when it came on.
    void ShowSet(Toggle& toggle);
    /// A new shelf for set `index`, its slots shown when the set is reached or has a collected weapon.
    void LoadSet(int index);
    /// The title and the bars of the set on show, and the shelf's turning.
    void Ready();
    /// The previous set (none before the first).
    void Left();
    /// The next set (none after the last).
    void Right();
    /// The play button's action: the next level.
    void Play();

protected:
    void Update() override;

private:
    /// Switches on, silently, the tab of the collection of set `index`.
    void SelectTab(int index) const;
    /// The share of set `index`'s weapons collected; 0 past the last set.
    float Collected(int index) const;
};

}  // namespace ws
