#pragma once

#include "core/PlayerStage.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Sequence.h"
#include "screens/StageControls.h"  // the part of the player the screens drive

namespace ws {

class Blade;
class Grinder;
class Hud;
class Weapon;

/// Leads one level from the first grinding wheel to the hand-over to the result or sets
/// screen: lays out the wheels and the sharpener, moves the weapon and the tools between
/// stages, and steers the weapon or the sharpener by the finger while a stage is interactive.
/// The component's enabled flag is the input lock: every animated transition disables it and a
/// tween callback enables it again.
class Player : public Behaviour<Player, StageControls> {
public:
    /// While grinding, the weapon's middle stops this far below the top of the steering bounds.
    static constexpr float kGrindTopMargin = 0.2f;

    PlayerStage stage = PlayerStage::Grind;
    /// The movable holder of the grinding wheels and of the sharpener's holder.
    Ref<Transform> tools;
    /// The sharpening wheel; its parent is its holder.
    Ref<Grinder> sharpener;
    /// The cutting swipe, from the press to the finger.
    Ref<LineRenderer> swipe;
    /// Drawn behind the blade during a cut.
    Ref<TrailRenderer> trail;
    /// The weapon's pose in the cut stage (local position and rotation).
    Ref<Transform> cutWeapon;
    /// Where the weapon (grinding) or the sharpener (sharpening) is steered to, in world space.
    Vec3 target;

    Hud* hud() const;
    /// The game's current weapon copy, and its blade.
    Weapon* weapon() const;
    Blade* blade() const;
    /// The blade's wheel of the current stage.
    Grinder* grinder() const;

    // Stages.
    void GrindStage(PlayerStage setStage);
    void UpdateStage(int index);
    void SharpenStage();
    void UpgradeStage() override;
    void BonusChestStage() override;
    void CutStage() override;
    Sequence CutDefault(float duration);
    void WinStage();
    void SetStage() override;
    void GiftStage() override;
    void Break();
    void MoveGrinders() override;

    // Input, once a frame while enabled.
    /// The point of the world plane z = 0 under a screen point; the last one for a point off the screen.
    Vec3 GetPoint(Vec3 screenPoint);
    void Grinding();
    void Sharpening();
    void Cutting();
    void BonusChestOpen();

    // The cut stage's poses.
    void CutPrepare();
    void CutCancel();
    void AttachTrail();
    void CutEnable() override;
    void CutDisable() override;
    const Grinder* sharpenerInUse() const override;
    PlayerStage currentStage() const override { return stage; }

    /// The steering bounds on the world plane, fixed at the first frame.
    Vec3 targetMin() const { return _targetMin; }
    Vec3 targetMax() const { return _targetMax; }
    /// While grinding, the highest the weapon's middle goes: the bounds' top less the blade's
    /// offset in the weapon (whichever way up it lies), kGrindTopMargin and the wheel's drop.
    float GrindCeiling() const;
    /// While grinding, the farthest right the weapon's middle goes: the bounds' right edge plus
    /// the blade's length and offset, so either end of the blade passes the wheel.
    float GrindRight() const;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    /// The press takes hold of `dragged` (its position becomes the target); while the finger is
    /// held, its motion moves the target. True while held.
    bool Drag(const Transform& dragged);
    /// One smoothing step of `moved` toward `target` over this frame.
    void Follow(Transform& moved);
    void ShowSwipe(bool shown);
    /// A swipe long enough: the weapon swings along the rays through its ends, comes back in
    /// 2 s, and the level is won.
    void Swing(const Ray& start, const Ray& end);
    /// The wheel ground the blade in two at the world-space `point`: the weapon shows it, input
    /// stops, and half a second later `Break` ends the level.
    void Broke(Weapon& w, Vec3 point);

    Vec3 _velocity;
    Vec3 _lastPoint;
    Vec3 _targetMin;
    Vec3 _targetMax;
    Vec3 _mouseDown;
    Bounds _sharpenerReach;  // the sharpener's box around its position, taken at the press
};

}  // namespace ws
