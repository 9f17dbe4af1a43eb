#pragma once

#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Geometry.h"

namespace ws {

class Camera;

/// Builds camera-facing strips through a list of points, for lines, trails and particle trails.
/// Each segment is widened perpendicular to both its direction and the view direction; joints
/// are mitred, the mitre capped at `kMitreLimit` times the half width so sharp turns don't spike.
/// Keeps a scratch buffer, so one builder per renderer allocates only while it warms up.
class RibbonBuilder {
public:
    struct Point {
        Vec3 position;  // world units
        float width = 1.0f;
        Color color = Color::white();
        float u = 0.0f;  // uv.x; uv.y is 0 on one edge and 1 on the other
    };

    /// Where the strip is seen from.
    struct View {
        Vec3 position;
        Vec3 forward = Vec3::forward();
        bool orthographic = false;

        static View Of(const Camera& camera);
        /// Unit direction from the eye to `point` (the forward axis when orthographic).
        Vec3 DirectionTo(Vec3 point) const;
    };

    static constexpr float kMitreLimit = 2.0f;

    /// Appends two vertices per distinct point and two triangles per segment to `out`. Points
    /// closer than 1e-5 units to the previous one are skipped; fewer than two appends nothing.
    /// With `loop`, a last point that repeats the first is mitred with the first segment.
    void Append(std::span<const Point> points, bool loop, const View& view, Geometry& out);

private:
    std::vector<Point> kept_;
};

}  // namespace ws
