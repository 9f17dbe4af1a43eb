#pragma once

#include <vector>

namespace ws {

/// One edge of a blade outline as an author draws it: points (u along the blade in [0, 1], x
/// across it) joined by a curve that never swings past its points (a monotone cubic), so a
/// smooth run of rising points never grows a dip the wheel could not reach. A corner point
/// breaks the curve there: each side runs straight at it, as a tanto's tip line does.
class OutlineCurve {
public:
    struct Point {
        float u = 0;
        float x = 0;
        bool corner = false;
    };

    OutlineCurve() = default;
    /// Points in increasing u; at least one.
    explicit OutlineCurve(std::vector<Point> points);

    const std::vector<Point>& points() const { return points_; }
    /// x at `u`, held at the first and last point outside them.
    float Evaluate(float u) const;

private:
    void Slopes();

    std::vector<Point> points_;
    std::vector<float> in_, out_;  // slopes arriving at and leaving each point
};

}  // namespace ws
