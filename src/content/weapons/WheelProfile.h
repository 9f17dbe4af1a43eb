#pragma once

#include <string>
#include <vector>

#include "content/weapons/BladePlan.h"

namespace ws {

/// The shapes a stage wheel comes in, and where its samples hang. Depths are measured below the
/// wheel's axis; a sample's `along` is its offset along the blade (blade-local y) from the
/// wheel's centre while the blade is in its grinding pose, tip to the left.
class WheelProfile {
public:
    struct Sample {
        float along = 0.0f;
        float depth = 0.0f;
    };

    /// The names of the shapes: "straight", "bulging" (deepest in the middle), "waisted"
    /// (deepest at both ends) and "stepped" (one half deeper than the other).
    static const std::vector<std::string>& names();

    /// A wheel `length` long whose shallowest sample hangs `shallow` below the axis and whose
    /// deepest hangs `relief` lower (a straight wheel keeps every sample at `shallow`).
    /// `deepTowardsTip` picks the deeper half of a stepped wheel. Unknown shapes are straight.
    static WheelPlan Make(const std::string& profile, float length, float shallow, float relief, int edges,
                          float rotationSpeed, bool deepTowardsTip = true);

    /// The wheel's samples as `Grinder::Generate` lays out its line, axis points left out.
    static std::vector<Sample> Samples(const WheelPlan& wheel);
};

}  // namespace ws
