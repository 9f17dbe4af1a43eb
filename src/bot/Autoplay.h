#pragma once

#include <functional>
#include <vector>

#include "bot/LevelReport.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace ws {

class Blade;
class Grinder;
class Item;
class ScriptedInput;
class Transform;

/// The bot: plays the game through the scripted pointer as a player would, pressing, dragging
/// and releasing. It grinds each stage by reading the stage strip (the line the edge has to
/// reach) against the wheel's underside, sharpens along every bevel it sees, and moves on to
/// the next weapon once the level has come as far as the game goes, swiping across the item
/// when the cut is open. It reads what the screen
/// shows (shapes, strips, wheels, the weapon's pose) and never changes the game's state.
class Autoplay : public Behaviour<Autoplay> {
public:
    /// Levels to play before asking the application to quit; 0 plays on and on.
    int levels = 0;
    /// Called at the end of each level played.
    std::function<void(const LevelReport&)> levelPlayed;

    /// The deepest a wheel is let cut: this far short of the strip's target line.
    static constexpr float kMargin = 0.003f;

protected:
    void Start() override;

private:
    Routine Play();
    Routine PlayLevel(LevelReport& report);
    Routine GrindStage();
    Routine Sharpen();
    /// Presses the pointer over the middle of the screen and remembers where `dragged` was then.
    Routine Press(Transform& dragged);
    /// Drags so that `dragged` is steered to `world` and waits until it is there.
    Routine DragTo(Transform& dragged, Vec3 world);
    Routine Release();
    /// Swipes across the item on show once the cut is open, in the `index`-th of four directions.
    Routine Swipe(int index);
    static Item* ItemOnShow();
    Routine WaitForInput();
    Routine Frames(int count);

    /// The highest the weapon may be pushed at world x `weaponX` without any wheel sample
    /// cutting the edge past the strip's target.
    float SafeHeight(const Blade& blade, const Grinder& wheel, float weaponX) const;
    /// The range of weapon x over which the wheel touches grindable points.
    void SweepRange(const Blade& blade, const Grinder& wheel, float& from, float& to) const;

    ScriptedInput& input() const;

    Vec3 pressPlane_;    // where the press met the world plane
    Vec3 pressDragged_;  // where the dragged object was then
    int swipes_ = 0;
};

}  // namespace ws
