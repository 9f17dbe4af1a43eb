/*
 * Holds the current sink, the recent events and the sent count in one shared state, which the
 * static methods all reach through state(). Send stamps an event, passes it to the sink and then
 * files it in the recent list.
 */
#include "platform/analytics/AnalyticsOutput.h"

#include <utility>

#include "platform/analytics/AnalyticsRecorder.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

struct OutputState {
    std::unique_ptr<AnalyticsSink> sink = std::make_unique<AnalyticsRecorder>();
    std::deque<AnalyticsEvent> recent;
    std::uint64_t sent = 0;
};

// Built on first use, so a caller running during static initialisation still finds a sink in
// place.
OutputState& state() {
    static OutputState s;
    return s;
}

}  // namespace

void AnalyticsOutput::Send(AnalyticsEvent event) {
    OutputState& s = state();
    event.t = Time::time();
    event.frame = Time::frameCount();
    // The sink reads the event before it is moved into recent; after the move its contents are
    // gone.
    s.sink->Write(event);
    ++s.sent;
    if (s.recent.size() == kRecent) s.recent.pop_front();
    s.recent.push_back(std::move(event));
}

void AnalyticsOutput::Flush() { state().sink->Flush(); }

AnalyticsSink& AnalyticsOutput::sink() { return *state().sink; }

void AnalyticsOutput::use(std::unique_ptr<AnalyticsSink> sink) {
    OutputState& s = state();
    s.sink->Flush();
    s.sink = sink ? std::move(sink) : std::make_unique<AnalyticsRecorder>();
}

const std::deque<AnalyticsEvent>& AnalyticsOutput::recent() { return state().recent; }

std::uint64_t AnalyticsOutput::sentCount() { return state().sent; }

// Flush is not called here, so a buffering sink must hand on its lines in its destructor, as
// AnalyticsFile does.
void AnalyticsOutput::Reset() {
    OutputState& s = state();
    s.sink = std::make_unique<AnalyticsRecorder>();
    s.recent.clear();
    s.sent = 0;
}

}  // namespace ws
