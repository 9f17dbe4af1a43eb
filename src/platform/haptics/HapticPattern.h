#pragma once

namespace ws {

/// The pulses the game asks a haptic device for.
enum class HapticPattern {
    LightImpact,  // a short tap: clicks, contact while grinding
    HeavyImpact,  // a firm thump: cuts, victories, failures
    Failure,      // the refusal buzz: something locked
};

}  // namespace ws
