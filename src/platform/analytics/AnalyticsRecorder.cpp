/*
 * Picks the recorded names of one type as views into the stored events, so they last only until
 * the next Write or Clear.
 */
#include "platform/analytics/AnalyticsRecorder.h"

namespace ws {

std::vector<std::string_view> AnalyticsRecorder::Names(AnalyticsEvent::Type type) const {
    std::vector<std::string_view> names;
    for (const AnalyticsEvent& event : events_)
        if (event.type == type) names.emplace_back(event.name);
    return names;
}

}  // namespace ws
