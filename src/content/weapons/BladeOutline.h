#pragma once

#include <string>
#include <vector>

#include "content/weapons/BladePlan.h"
#include "content/weapons/HandleFit.h"
#include "content/weapons/OutlineCurve.h"

namespace ws {

/// A blade as its family draws it, before it is fitted to the grinding rules: both edges over
/// the length (u = 0 at the base, 1 at the tip; x across in the family's own frame, the handle's
/// axis at x = 0), which of them cut, the thickness, where the layers go and the handle it takes.
struct BladeOutline {
    /// Along y from the base to the tip, in scene units.
    float length = 1.0f;
    OutlineCurve left;
    OutlineCurve right;
    bool leftCuts = false;
    bool rightCuts = true;
    /// The left edge is straight from base to tip: a blade of one stage keeps it as the brick's edge.
    bool straightSpine = false;
    /// A sideways wave of both edges together (a wavy blade), `ripple` out at its crests, one
    /// wave every `ripplePeriod` of u; it fades in after the base and out before the tip.
    float ripple = 0.0f;
    float ripplePeriod = 0.2f;
    /// Half-thickness of the spine (or the ridge of a double edge) at the base, and of the flat
    /// next to a cutting bevel; both thin towards the tip by `taper` (0 keeps them).
    float spineThickness = 0.012f;
    float edgeThickness = 0.006f;
    float taper = 0.4f;
    /// Width of a cutting bevel; a narrow blade's bevels meet in the middle instead.
    float bevel = 0.03f;
    /// Where the blade object sits up the weapon (axes: above 0.2, up the haft).
    float by = 0.0f;
    /// Where each layer sits in the finished weapon, in the family's frame; one entry per layer.
    std::vector<LayerPose> layers{LayerPose{}};
    /// How the last wheel of each edge should look ("straight", "bulging", "waisted",
    /// "stepped"); the generator keeps it when that wheel can cut the outline closely.
    std::string rightWheel = "straight";
    std::string leftWheel = "straight";
    HandleFit handle;
};

}  // namespace ws
