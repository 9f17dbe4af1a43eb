/*
 * Turns a blade edge's points into a smooth curve that can be asked for x at any u. The
 * constructor sorts the points and works out two slopes for each, one arriving and one leaving,
 * and `Evaluate` blends the two points around u with those slopes. The slopes belong to the sorted
 * order, so they must be worked out after the sort.
 */
#include "content/weapons/OutlineCurve.h"

#include <algorithm>
#include <cmath>

namespace ws {

OutlineCurve::OutlineCurve(std::vector<Point> points) : points_(std::move(points)) {
    // Stable, so points sharing a u keep the order they were given in, and a step there runs from
    // the first to the last.
    std::stable_sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) { return a.u < b.u; });
    Slopes();
}

// Fritsch and Carlson's slopes: the secants' harmonic blend, zero where the run turns, which
// keeps every piece between its two points.
void OutlineCurve::Slopes() {
    const size_t n = points_.size();
    in_.assign(n, 0.0f);
    out_.assign(n, 0.0f);
    if (n < 2) return;
    std::vector<float> secant(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const float du = points_[i + 1].u - points_[i].u;
        // Two points at the same u get a zero secant instead of a division by zero.
        secant[i] = du > 0 ? (points_[i + 1].x - points_[i].x) / du : 0.0f;
    }
    for (size_t i = 0; i < n; ++i) {
        const bool first = i == 0, last = i + 1 == n;
        if (first || last || points_[i].corner) {
            in_[i] = first ? secant[0] : secant[i - 1];
            out_[i] = last ? secant[n - 2] : secant[i];
            continue;
        }
        const float a = secant[i - 1], b = secant[i];
        // Secants 1 and 3 give 2 * 3 / 4 = 1.5, nearer the gentler side.
        const float slope = a * b > 0 ? 2.0f * a * b / (a + b) : 0.0f;
        in_[i] = out_[i] = slope;
    }
    // An end or a corner runs straight along its secant only where that stays monotone.
    for (size_t i = 0; i + 1 < n; ++i) {
        const float s = secant[i];
        if (s == 0.0f) {
            out_[i] = in_[i + 1] = 0.0f;
            continue;
        }
        const float alpha = out_[i] / s, beta = in_[i + 1] / s;
        if (alpha < 0) out_[i] = 0;
        if (beta < 0) in_[i + 1] = 0;
        const float length = alpha * alpha + beta * beta;
        if (length > 9.0f) {
            const float tau = 3.0f / std::sqrt(length);
            out_[i] = tau * alpha * s;
            in_[i + 1] = tau * beta * s;
        }
    }
}

float OutlineCurve::Evaluate(float u) const {
    if (points_.empty()) return 0.0f;
    if (!(u > points_.front().u)) return points_.front().x;
    if (u >= points_.back().u) return points_.back().x;
    const auto next = std::upper_bound(points_.begin(), points_.end(), u,
                                       [](float value, const Point& p) { return value < p.u; });
    // The bounds checks above leave a point on either side of u, and `upper_bound` makes the next
    // one strictly greater, so `span` is positive even among repeated u.
    const size_t i = static_cast<size_t>(next - points_.begin()) - 1;
    const Point& a = points_[i];
    const Point& b = points_[i + 1];
    const float span = b.u - a.u;
    const float s = (u - a.u) / span, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.x + (s3 - 2 * s2 + s) * span * out_[i] + (-2 * s3 + 3 * s2) * b.x +
           (s3 - s2) * span * in_[i + 1];
}

}  // namespace ws
