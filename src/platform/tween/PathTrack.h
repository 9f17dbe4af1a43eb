#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenTrack.h"

namespace ws {

/// Moves a transform from where it starts through `points` at constant speed along the path:
/// the path is sampled into a polyline (Catmull-Rom: 10 samples per segment) and progress is
/// measured in distance along it.
class PathTrack final : public TweenTrack {
public:
    PathTrack(Transform& transform, std::vector<Vec3> points, PathOptions options)
        : transform_(&transform), points_(std::move(points)), options_(options) {}

    /// `relative`: the points are offsets from the start position.
    void Capture(bool relative) override;
    void Apply(float t, int cycles) override;

    /// Samples of a Catmull-Rom curve through `controls`, both ends included (the ends mirror
    /// their neighbours, so the curve leaves and arrives along the first and last segments).
    static std::vector<Vec3> CatmullRom(const std::vector<Vec3>& controls, int samplesPerSegment);

private:
    Transform* transform_;  // valid while the tween's life token is
    std::vector<Vec3> points_;
    PathOptions options_;
    std::vector<Vec3> samples_;
    std::vector<float> distances_;  // along the path to each sample
};

}  // namespace ws
