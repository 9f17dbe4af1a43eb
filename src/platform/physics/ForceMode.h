#pragma once

namespace ws {

/// How an added force or torque changes a rigid body's motion.
enum class ForceMode {
    /// A force in newtons, applied over the next fixed step (mass counts).
    Force,
    /// A change of momentum applied at once (mass counts).
    Impulse,
    /// A change of velocity applied at once (mass ignored).
    VelocityChange,
    /// An acceleration applied over the next fixed step (mass ignored).
    Acceleration,
};

}  // namespace ws
