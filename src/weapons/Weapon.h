#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

namespace ws {

class Blade;
class BoxCollider;
class Handle;
class Rigidbody;

/// One collectable weapon: a blade and a handle under one root. The level's weapon is a copy
/// of its template; screens place further copies stripped to plain models (`OnlyModel`).
/// Whether the player owns it is saved under its `id`. Its root's rigid body and box colliders
/// are live only while it swings through an item.
class Weapon : public Behaviour<Weapon> {
public:
    /// "weapon_{set}_{index}", given by the game at every start; also its saved-value key.
    std::string id;
    /// Turns on its shelf in the sets screen.
    bool rotateInSet = false;
    /// The renderers of a display model, collected by `OnlyModel`.
    std::vector<Ref<MeshRenderer>> renderers;
    /// The dark silhouette `SetLocked` dresses a display model in; none leaves it as it is.
    std::shared_ptr<Material> lockedMaterial;
    /// Leads from sharpening to the bonus chest instead of the upgrade and the cut.
    bool bonus = false;
    Ref<Blade> blade;
    Ref<Handle> handle;
    /// True once the blade has broken in this level.
    bool broken = false;

    /// Saved under `id`: true exactly when the stored value is 1.
    bool unlocked() const;
    void unlocked(bool unlocked);

    /// Finds the body, the box colliders, the blade and the handle again (as on creation).
    void CollectParts();
    /// Turns this copy into a plain display model: no blade logic, no enabled component.
    void OnlyModel();
    /// Every material slot of the display model becomes `lockedMaterial`.
    void SetLocked();
    /// The world box around every active renderer under the weapon.
    Bounds GetBounds() const;
    /// How a break at the world-space `point` looks: the strip goes, the blade is cut there and
    /// `broken` is set. Whoever ground it through ends the level.
    void Break(Vec3 point);
    /// Cuts the blade across at the world-space `point`: the tip of every layer falls away and
    /// is gone 2 s later; the blade keeps the part at the handle.
    void Slice(Vec3 point);

    /// The swing along a swipe whose ends the camera rays `start` and `end` pass through: a
    /// 0.5 s leap along `start`, then a 0.3 s sweep (in slowed time) along `end`, cutting on
    /// the way, with the middle of the blade `reach` units along the rays (where the item
    /// stands), whatever the weapon's length. Callers append their own steps.
    Sequence Cut(const Ray& start, const Ray& end, float reach = kSwingReach);
    /// The reach of a swing that is told none: in front of the camera, where the item stands.
    static constexpr float kSwingReach = 2.4f;
    /// The cutting window: the body turns dynamic, the colliders go live and time slows to a tenth.
    void CutStart();
    void CutStop();
    /// A showcase: the finished weapon flies to the middle of the screen and turns there, bobbing.
    void End();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<Rigidbody> body_;
    std::vector<Ref<BoxCollider>> boxes_;
    bool slowed_ = false;  // between CutStart and the end of CutStop's return to real time
};

}  // namespace ws
