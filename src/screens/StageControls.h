#pragma once

#include "core/PlayerStage.h"
#include "platform/scene/Component.h"

namespace ws {

class Grinder;

/// What the screens may ask of the player who leads the level through its stages, and no more:
/// the player component is one (`Behaviour<Player, StageControls>`). Its enabled flag is the input lock.
class StageControls : public Component {
public:
    /// The stage the level is at.
    virtual PlayerStage currentStage() const = 0;
    /// Sharpening is over: on to the item upgrade, or to the chest for a bonus weapon.
    virtual void UpgradeStage() = 0;
    virtual void BonusChestStage() = 0;
    /// The finished weapon into its cutting pose, and the cut screen.
    virtual void CutStage() = 0;
    /// The result is left: on to the sets screen, or first to the gift screen.
    virtual void SetStage() = 0;
    virtual void GiftStage() = 0;
    /// Puts the grinding wheels and the sharpener away.
    virtual void MoveGrinders() = 0;
    /// Opens and closes the cutting swipe, which waits for the item on show to arrive.
    virtual void CutEnable() = 0;
    virtual void CutDisable() = 0;
    /// The sharpener while the level is at its sharpening stage; null at every other.
    virtual const Grinder* sharpenerInUse() const = 0;
};

}  // namespace ws
