#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/AnalyticsSink.h"

namespace ws {

/// The one sink the analytics services write through, a documented singleton. It stamps every
/// event with the engine time and frame and keeps the latest ones for a developer to look at.
/// Main thread only.
class AnalyticsOutput {
public:
    /// How many of the latest events `recent` keeps.
    static constexpr std::size_t kRecent = 50;

    /// Stamps `event` with `Time::time()` and `Time::frameCount()` and hands it to the sink.
    static void Send(AnalyticsEvent event);
    /// Hands the sink's buffered lines on to where they are kept.
    static void Flush();

    /// The installed sink; an `AnalyticsRecorder` until `use` installs another. Valid until the next `use` or `Reset`.
    static AnalyticsSink& sink();
    /// Installs `sink`, flushing and destroying the previous one; null puts a fresh `AnalyticsRecorder` in its place.
    static void use(std::unique_ptr<AnalyticsSink> sink);
    /// The latest `kRecent` events sent, oldest first, whatever the sink did with them.
    static const std::deque<AnalyticsEvent>& recent();
    /// How many events were sent since the start or the last `Reset` (a report counts a level's by difference).
    static std::uint64_t sentCount();
    /// Back to a fresh `AnalyticsRecorder` and no recent events (tests start from here).
    static void Reset();
};

}  // namespace ws
