#pragma once

namespace ws {

/// How a rigid body meets what it moves past within one fixed step.
enum class CollisionDetectionMode {
    /// Contacts found at the end of each step only: a fast, thin body may pass through another.
    Discrete,
    /// Swept against static and kinematic colliders, so it cannot tunnel through them.
    Continuous,
    /// Swept against everything, dynamic bodies included: for the fastest movers (a swing).
    ContinuousDynamic,
    /// Contacts predicted from the velocity before they happen; cheaper, may touch a little early.
    ContinuousSpeculative,
};

}  // namespace ws
