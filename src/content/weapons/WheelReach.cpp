#include "content/weapons/WheelReach.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"

namespace ws {

namespace {

constexpr int kPositionsPerStep = 8;
// Samples closer than this (in steps) to the middle between two points count as ambiguous: a
// player's or the bot's hand cannot hold them there, so no placement relies on them.
constexpr float kMostOffCentre = 0.25f;

struct Landing {
    int point;
    float depth;
};

// Every way the wheel can sit along the blade, with the samples that land on grindable points.
template <class Visit>
void ForEachPosition(size_t points, const std::vector<WheelProfile::Sample>& samples, float step, Visit&& visit) {
    if (points == 0 || samples.empty() || !(step > 0.0f)) return;
    float lowest = 0.0f, highest = 0.0f;
    for (const auto& s : samples) {
        lowest = std::min(lowest, s.along);
        highest = std::max(highest, s.along);
    }
    const float first = -highest - step, last = static_cast<float>(points - 1) * step - lowest + step;
    const float spacing = step / kPositionsPerStep;
    std::vector<Landing> landed;
    landed.reserve(samples.size());
    const int count = static_cast<int>(std::ceil((last - first) / spacing)) + 1;
    for (int k = 0; k < count; ++k) {
        // Half a spacing off the grid, so that no position puts a sample exactly between two points.
        const float along = first + (static_cast<float>(k) + 0.5f) * spacing;
        landed.clear();
        float offCentre = 0.0f;
        for (const auto& s : samples) {
            const float at = (along + s.along) / step;
            const int point = Mathf::RoundToInt(at);
            if (point < 0 || point >= static_cast<int>(points)) continue;
            offCentre = std::max(offCentre, std::fabs(at - static_cast<float>(point)));
            landed.push_back(Landing{point, s.depth});
        }
        if (!landed.empty() && offCentre <= kMostOffCentre) visit(along, offCentre, landed);
    }
}

// How close the wheel's axis can come, so that no landed sample goes below `limit`: the sample
// that meets its limit first stops the wheel.
float DeepestReach(const std::vector<float>& limit, const std::vector<Landing>& landed) {
    float reach = -std::numeric_limits<float>::infinity();
    for (const Landing& l : landed) reach = std::max(reach, limit[static_cast<size_t>(l.point)] + l.depth);
    return reach;
}

}  // namespace

std::vector<float> WheelReach::Opening(const std::vector<float>& limit, const std::vector<WheelProfile::Sample>& samples,
                                       float step) {
    std::vector<float> edge(limit.size(), std::numeric_limits<float>::infinity());
    ForEachPosition(limit.size(), samples, step, [&](float, float, const std::vector<Landing>& landed) {
        const float reach = DeepestReach(limit, landed);
        for (const Landing& l : landed) {
            float& e = edge[static_cast<size_t>(l.point)];
            e = std::min(e, reach - l.depth);
        }
    });
    // A point no sample can land on keeps its limit (it cannot happen with samples closer than a blade step).
    for (size_t i = 0; i < edge.size(); ++i)
        if (!std::isfinite(edge[i])) edge[i] = limit[i];
    return edge;
}

std::vector<WheelReach::Placement> WheelReach::Placements(const std::vector<float>& target,
                                                          const std::vector<WheelProfile::Sample>& samples, float step,
                                                          float tolerance, float alongLow, float alongHigh) {
    std::vector<Placement> placements(target.size());
    std::vector<float> bestOffCentre(target.size(), std::numeric_limits<float>::infinity());
    std::vector<float> allowed(target.size());
    for (size_t i = 0; i < target.size(); ++i) allowed[i] = target[i] - tolerance;
    ForEachPosition(target.size(), samples, step, [&](float along, float offCentre, const std::vector<Landing>& landed) {
        if (along < alongLow || along > alongHigh) return;
        // The wheel may come no closer than the tolerance lets every landed sample go.
        const float closest = DeepestReach(allowed, landed);
        for (const Landing& l : landed) {
            const auto point = static_cast<size_t>(l.point);
            const float reach = target[point] + l.depth;  // this sample exactly on its target
            if (reach < closest) continue;                // another sample would cut too deep first
            Placement& best = placements[point];
            // The least push first (a hand cannot push past the drag's end), then the surest landing.
            if (best.found && (reach < best.reach || (reach == best.reach && offCentre >= bestOffCentre[point])))
                continue;
            bestOffCentre[point] = offCentre;
            best = Placement{along, reach, true};
        }
    });
    return placements;
}

float WheelReach::Through(const std::vector<float>& far, const std::vector<WheelProfile::Sample>& samples, float step,
                          float alongLow, float alongHigh) {
    float through = -std::numeric_limits<float>::infinity();
    const auto points = static_cast<int>(far.size());
    if (points < 3 || !(step > 0.0f) || alongHigh < alongLow) return through;
    const float spacing = step / kPositionsPerStep;
    const int count = static_cast<int>(std::ceil((alongHigh - alongLow) / spacing)) + 1;
    for (int k = 0; k < count; ++k) {
        const float along = std::min(alongHigh, alongLow + static_cast<float>(k) * spacing);
        for (const auto& s : samples) {
            const float at = (along + s.along) / step;
            // Near the middle between two points either may take the cut.
            for (const float nudge : {-kMostOffCentre, kMostOffCentre}) {
                const int point = Mathf::RoundToInt(at + nudge);
                if (point < 1 || point > points - 2) continue;  // the ends are let go through
                through = std::max(through, far[static_cast<size_t>(point)] + s.depth);
            }
        }
    }
    return through;
}

std::vector<WheelReach::Push> WheelReach::Pushes(const std::vector<float>& target, const std::vector<float>& far,
                                                 const std::vector<WheelProfile::Sample>& samples, float step,
                                                 float alongLow, float alongHigh) {
    std::vector<Push> pushes;
    const auto points = static_cast<int>(std::min(target.size(), far.size()));
    if (points == 0 || !(step > 0.0f) || alongHigh < alongLow) return pushes;
    const float spacing = step / kPositionsPerStep;
    const int count = static_cast<int>(std::ceil((alongHigh - alongLow) / spacing)) + 1;
    for (int k = 0; k < count; ++k) {
        Push push{std::min(alongHigh, alongLow + static_cast<float>(k) * spacing), -std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity()};
        bool over = false;
        for (const auto& s : samples) {
            const float at = (push.along + s.along) / step;
            // Near the middle between two points either may take the cut: the later line, the earlier break.
            for (const float nudge : {-kMostOffCentre, kMostOffCentre}) {
                const int point = Mathf::RoundToInt(at + nudge);
                if (point < 0 || point >= points) continue;
                over = true;
                push.line = std::max(push.line, target[static_cast<size_t>(point)] + s.depth);
                if (point >= 1 && point <= points - 2)
                    push.through = std::max(push.through, far[static_cast<size_t>(point)] + s.depth);
            }
        }
        if (over) pushes.push_back(push);
    }
    return pushes;
}

}  // namespace ws
