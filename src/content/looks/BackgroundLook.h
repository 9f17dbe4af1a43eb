#pragma once

#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace ws {

/// A set's backdrop: the six values of the "Background" gradient shader.
struct BackgroundLook {
    /// "_Color1", where the gradient starts, and "_Color2", where it ends.
    Color color1;
    Color color2;
    /// "_DirX", "_DirY": the way the gradient runs across the screen, each in [-1, 1], not both 0.
    float dirX = 0.0f;
    float dirY = 1.0f;
    /// "_Intensity": brightness factor on both colours.
    float intensity = 1.0f;
    /// "_Exponent": above 1 the second colour keeps to the far end, below 1 it spreads.
    float exponent = 1.0f;

    /// Writes the six values into `material`'s properties of the same names.
    void ApplyTo(Material& material) const;
};

}  // namespace ws
