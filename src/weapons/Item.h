#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

namespace ws {

class Cuttable;

/// A target the finished weapon cuts, and a collectable that grows: its direct children are
/// its parts, and each level unlocks one more. Parts not yet unlocked show the game's locked
/// material or are hidden. How many are unlocked is saved under `id`.
class Item : public Behaviour<Item> {
public:
    /// "item_{index}", given by the game at every start; also its saved-value key.
    std::string id;
    /// Coins each further part costs.
    int startCost = 100;
    /// The first part is unlocked from the start.
    bool startUnlocked = false;
    /// Shown in place of every material of a part not yet unlocked; given by the factory, shared by the copies.
    std::shared_ptr<Material> lockedMaterial;

    /// The larger of the start (1 with `startUnlocked`, else 0) and the saved value; never clamped.
    int unlocked() const;
    /// Saves `count`. The screens open parts through `Hud::UnlockParts`, which also updates what they show.
    void unlocked(int count);
    /// Its parts: the direct children.
    int count() const;
    /// `unlocked` / `count`; 1 when complete.
    float progress() const;
    int upgradeCost() const { return startCost; }

    /// Readies a cuttable copy for the cut: locked parts in the locked look, and the spin when
    /// any part is unlocked.
    void Prepare();
    /// Strips a copy down to a display model: no pieces, colliders or bodies (gone at the end of the frame).
    void OnlyModel();
    /// A display model showing only the part the next level unlocks in its own look.
    void OnlyPart();
    /// Part `index` in the locked look; its own materials are kept to give back.
    void SetLocked(int index);
    /// Part `index` shown, in its own look when it had been locked (punched if asked).
    void SetUnlocked(int index, bool punch);
    /// Every part as `unlocked` says.
    void UpdateLocked();
    /// Only the unlocked parts are shown.
    void HideLocked();
    /// Every part is shown.
    void ShowLocked();
    /// One slow turn about the vertical axis every 9 s, endlessly.
    void Rotate();
    void StopRotate();
    /// A weapon hit one of its pieces: every piece collected by `Prepare` becomes dynamic.
    void Hitted(Vec3 pos);
    /// A piece of this copy was cut in two.
    void Sliced() { ++piecesCreated_; }

    /// What the weapon did to this copy: accepted weapon contacts, and parts made by slicing.
    int piecesHit() const { return piecesHit_; }
    int piecesCreated() const { return piecesCreated_; }

private:
    std::vector<Ref<Cuttable>> cuttables_;
    std::map<int, std::vector<std::shared_ptr<Material>>> materials_;
    int piecesHit_ = 0;
    int piecesCreated_ = 0;
};

}  // namespace ws
