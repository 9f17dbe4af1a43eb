#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "weapons/Weapon.h"  // the weapons are held by reference

namespace ws {

/// Where the result screen shows the ordered weapon beside the made one: it brings both into a
/// side-by-side view, turning in step, and moves them out again. It owns neither weapon: the
/// ordered one is the client panel's display copy, which it re-parents under itself and which the
/// panel destroys the next time it shows a weapon; the made one is the game's.
class Comparer : public Behaviour<Comparer> {
public:
    /// Half the distance between the two weapons, along x, in world units.
    static constexpr float kHalfGap = 0.25f;
    /// The height the weapons' centre comes to, and their depth, in world units.
    static constexpr float kHeight = 0.5f;
    static constexpr float kDepth = 0.3f;
    /// Seconds of the way in and of the way out; seconds of one turn of the spin.
    static constexpr float kMoveTime = 1.0f;
    static constexpr float kTurnTime = 6.0f;
    /// World x a cleared weapon goes to: off the screen on its side.
    static constexpr float kClearX = 2.0f;

    /// The ordered weapon shown, borrowed; null before the first `Compare` or once it is gone.
    Weapon* source() const { return _source.get(); }
    /// The made weapon shown, the game's; null likewise.
    Weapon* weapon() const { return _weapon.get(); }

    /// Both weapons to the side-by-side view over 1 s (the ordered one left, its scale back to
    /// the template's), then spinning for ever. The sequence is playing; callers chain on it.
    Sequence Compare(Weapon& source, Weapon& weapon);
    /// The ordered weapon, and with `both` the made one too, out to the sides over 1 s; each
    /// leaving weapon stops spinning. The sequence is playing.
    Sequence Clear(bool both);

private:
    Ref<Weapon> _source;
    Ref<Weapon> _weapon;
};

}  // namespace ws
