#pragma once

#include <vector>

#include "content/weapons/WheelProfile.h"

namespace ws {

/// What a stage wheel can do to one edge. Edges are given as extents: how far the edge stands
/// out from the blade's middle towards the wheel (x for the right edge, −x for the left), one
/// value per grindable point (index 0 is point 2, at y = 0). A sample whose extent is below the
/// edge's cuts it down to the sample; the wheel's axis sits `reach` out and each sample hangs
/// its depth below that.
class WheelReach {
public:
    /// One place of the wheel: its centre along the blade (blade-local y) and its axis's extent.
    struct Placement {
        float along = 0.0f;
        float reach = 0.0f;
        bool found = false;
    };

    /// The edge left by grinding everywhere as deep as the wheel goes without cutting any point
    /// below `limit`: never below it, and equal to it wherever the wheel's shape fits the edge.
    static std::vector<float> Opening(const std::vector<float>& limit, const std::vector<WheelProfile::Sample>& samples,
                                      float step);

    /// Per grindable point, a placement centred within `alongLow` … `alongHigh` that brings that
    /// point to `target` without cutting any other point below its target by more than
    /// `tolerance`, the one with the axis farthest out (the least push) of those; `found` is
    /// false where none does.
    static std::vector<Placement> Placements(const std::vector<float>& target,
                                             const std::vector<WheelProfile::Sample>& samples, float step,
                                             float tolerance, float alongLow = -1e9f, float alongHigh = 1e9f);

    /// How far out the axis is when a straight push with the wheel centred anywhere within
    /// `alongLow` … `alongHigh` first grinds a point between the first and the last down to
    /// `far`, the other edge's extent there (the point ground through); −infinity if no sample
    /// lands on such a point.
    static float Through(const std::vector<float>& far, const std::vector<WheelProfile::Sample>& samples, float step,
                         float alongLow, float alongHigh);

    /// A straight push with the wheel centred at `along`: the axis's extent when every point the
    /// wheel is over has reached its `target` (the strip under the wheel is gone), and when it
    /// first grinds a point between the first and the last down to `far` (−infinity if none).
    struct Push {
        float along = 0.0f;
        float line = 0.0f;
        float through = 0.0f;
    };
    /// Such a push at every place within `alongLow` … `alongHigh` where the wheel is over the blade.
    static std::vector<Push> Pushes(const std::vector<float>& target, const std::vector<float>& far,
                                    const std::vector<WheelProfile::Sample>& samples, float step, float alongLow,
                                    float alongHigh);
};

}  // namespace ws
