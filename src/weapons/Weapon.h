#pragma once

#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vec3.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Blade;
class Handle;

/// One collectable weapon: a blade and a handle under one root. The level's weapon is a copy
/// of its template; screens place further copies stripped to plain models (`OnlyModel`).
/// Whether the player owns it is saved under its `id`.
class Weapon : public Behaviour<Weapon> {
public:
    /// "weapon_{set}_{index}", given by the game at every start; also its saved-value key.
    std::string id;
    /// Turns on its shelf in the sets screen.
    bool rotateInSet = false;
    /// The renderers of a display model, collected by `OnlyModel`.
    std::vector<Ref<MeshRenderer>> renderers;
    /// Leads from sharpening to the bonus chest instead of the upgrade and the cut.
    bool bonus = false;
    Ref<Blade> blade;
    Ref<Handle> handle;
    /// True once the blade has broken in this level.
    bool broken = false;

    /// Saved under `id`: true exactly when the stored value is 1.
    bool unlocked() const;
    void unlocked(bool unlocked);

    /// Finds the blade and the handle again (as on creation).
    void CollectParts();
    /// Turns this copy into a plain display model: no blade logic, no enabled component.
    void OnlyModel();
    /// Every material slot of the display model becomes the game's locked material.
    void SetLocked();
    /// The world box around every active renderer under the weapon.
    Bounds GetBounds() const;
    /// The blade breaks at the world-space `point`: the strip goes, input stops, and half a
    /// second later the player's break handling ends the level.
    void Break(Vec3 point);

protected:
    void Awake() override;
    void OnDisable() override;
};

}  // namespace ws
