#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace ws {

struct Set;
class Weapon;

/// The shelf of the sets screen: one slot per weapon of a set, each holding a display copy (in
/// the locked look until the weapon is collected), or a covered placeholder for a set beyond the
/// player's progress. The shelf owns its copies and is destroyed with them.
class SetHolder : public Behaviour<SetHolder> {
public:
    /// One slot per weapon of a set, in set order; at least as many as the largest set has weapons.
    std::vector<Ref<Transform>> place;
    /// The common parent of the slots.
    Ref<Transform> placesParent;
    /// Shown in place of the slots for a set the player has not reached.
    Ref<GameObject> unknown;
    /// The copies `Fill` placed, in set order.
    std::vector<Ref<Weapon>> weapons;

    /// Puts a display copy of each of `set`'s weapons in its slot, its bounds' centre at the slot.
    void Fill(const Set& set);
    /// The slots when `show`, otherwise the placeholder.
    void Show(bool show);
    /// Every slot whose weapon is collected starts turning, endlessly; locked ones stand still.
    void Rotate();

    /// One slot's turn, in seconds.
    static constexpr float kTurnSeconds = 6.0f;

protected:
    void OnDisable() override;

private:
    std::vector<std::string> ids_;  // the filled set's weapon ids: a slot turns by its weapon's saved state
};

}  // namespace ws
