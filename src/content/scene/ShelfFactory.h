#pragma once

namespace ws {

class Scene;
class SetHolder;

/// Builds the sets screen's shelf template: a wooden wall rack with five rows, each a slot that
/// holds its weapon lying across the rack, tip to the left, and a dust sheet with a question
/// mark that covers the rack for a set the player has not reached.
class ShelfFactory {
public:
    /// Slots on the rack: as many as the largest set has weapons.
    static constexpr int kSlots = 5;
    /// Rows apart, world units.
    static constexpr float kRowStep = 0.51f;

    /// The template, in the template store, at the place a shelf rests in the world.
    static SetHolder& Build(Scene& scene);
};

}  // namespace ws
