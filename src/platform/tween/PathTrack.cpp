/*
 * Moves a transform along a path by distance. Capture builds the control points from the current
 * position, turns them into samples_ and records the running length to each in distances_. Apply
 * looks progress up in that table, so it does nothing until Capture has run.
 */
#include "platform/tween/PathTrack.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

namespace ws {
namespace {

constexpr int kCatmullRomSamples = 10;

// The point between p1 (s = 0) and p2 (s = 1); p0 and p3 just shape the bend.
Vec3 CatmullRomPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

}  // namespace

std::vector<Vec3> PathTrack::CatmullRom(const std::vector<Vec3>& controls, int samplesPerSegment) {
    if (controls.size() < 2) return controls;
    std::vector<Vec3> samples;
    const size_t last = controls.size() - 1;
    samples.reserve(last * static_cast<size_t>(samplesPerSegment) + 1);
    for (size_t i = 0; i < last; ++i) {
        const Vec3 p1 = controls[i];
        const Vec3 p2 = controls[i + 1];
        // A missing neighbour is mirrored: for controls at 0 and 2 it lies at -2.
        const Vec3 p0 = i > 0 ? controls[i - 1] : 2.0f * p1 - p2;
        const Vec3 p3 = i + 1 < last ? controls[i + 2] : 2.0f * p2 - p1;
        // Stops short of the segment's end because the next segment starts with that point; 3
        // controls at 10 per segment give 21 samples.
        for (int k = 0; k < samplesPerSegment; ++k)
            samples.push_back(CatmullRomPoint(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(samplesPerSegment)));
    }
    samples.push_back(controls.back());
    return samples;
}

void PathTrack::Capture(bool relative) {
    const Vec3 start = options_.local ? transform_->localPosition() : transform_->position();
    std::vector<Vec3> controls{start};
    for (const Vec3 p : points_) controls.push_back(relative ? start + p : p);
    samples_ = options_.type == PathType::CatmullRom ? CatmullRom(controls, kCatmullRomSamples) : std::move(controls);
    distances_.assign(samples_.size(), 0.0f);
    for (size_t i = 1; i < samples_.size(); ++i)
        distances_[i] = distances_[i - 1] + Vec3::Distance(samples_[i - 1], samples_[i]);
}

void PathTrack::Apply(float t, int cycles) {
    if (samples_.empty()) return;
    Vec3 position = samples_.back();
    Vec3 heading;
    const float total = distances_.back();
    if (samples_.size() >= 2 && total > 0.0f) {
        const float along = Mathf::Clamp01(t) * total;
        // The first and last entries are left out of the search, so i stays within 1 and size - 1
        // even when along is 0 or total. With distances 0, 2, 5 and along = 3, i is 2 and the
        // fraction is 1/3.
        const auto next = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, along);
        const size_t i = static_cast<size_t>(next - distances_.begin());  // the segment ends at sample i
        const float length = distances_[i] - distances_[i - 1];
        // Two equal samples give a zero length, which must not be divided by.
        position = length > 0.0f ? Vec3::LerpUnclamped(samples_[i - 1], samples_[i], (along - distances_[i - 1]) / length)
                                 : samples_[i];
        heading = samples_[i] - samples_[i - 1];
    }
    // Shifts by the path's net displacement per cycle, so a further cycle starts where the last
    // one ended.
    position += (samples_.back() - samples_.front()) * static_cast<float>(cycles);
    if (options_.local)
        transform_->localPosition(position);
    else
        transform_->position(position);
    // Repeated points leave no direction to look along, so the rotation stays as it was.
    if (options_.orientToPath && heading.sqrMagnitude() > 1e-12f) {
        const Quat look = Quat::LookRotation(heading);
        if (options_.local)
            transform_->localRotation(look);
        else
            transform_->rotation(look);
    }
}

}  // namespace ws
