#pragma once

#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsSink.h"

namespace ws {

/// Keeps every event in memory, for tests and runs with no data directory.
class AnalyticsRecorder final : public AnalyticsSink {
public:
    void Write(const AnalyticsEvent& event) override { events_.push_back(event); }

    /// Oldest first.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    /// The names of the events of `type`, oldest first.
    std::vector<std::string_view> Names(AnalyticsEvent::Type type) const;
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace ws
