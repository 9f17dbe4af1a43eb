#pragma once

// Every way a rewarded advert can go on the test network, for the screens that offer one to
// run their own checks against.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ws::test {

/// One way a request goes, and what the viewer does.
struct AdPath {
    const char* name;
    /// The test network's settings.
    const char* settings;
    enum class Viewer { Watches, ClosesEarly, Nothing } viewer;
    /// Whether the reward is earned: a thrown error still reports it, as the network does.
    bool rewarded;

    /// Whether an advert loads at all.
    bool filling() const { return std::string(settings).find("fill=0") == std::string::npos; }
};

/// Watched, closed early, no fill, a failed show, a thrown error, a late reward.
inline const std::vector<AdPath>& AdPaths() {
    static const std::vector<AdPath> paths{
        {"Watched", "fill=1,length=4", AdPath::Viewer::Watches, true},
        {"ClosedEarly", "fill=1,length=8", AdPath::Viewer::ClosesEarly, false},
        {"NoFill", "fill=0", AdPath::Viewer::Nothing, false},
        {"FailedShow", "fill=1,showFail=1", AdPath::Viewer::Nothing, false},
        {"Throws", "fill=1,throw=1", AdPath::Viewer::Nothing, true},
        {"LateReward", "fill=1,length=4,late=1,lateDelay=0.3", AdPath::Viewer::Watches, true},
    };
    return paths;
}

/// Names a test case after its path.
inline std::string AdPathName(const ::testing::TestParamInfo<AdPath>& info) { return info.param.name; }

}  // namespace ws::test
