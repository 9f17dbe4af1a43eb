/*
 * Wraps progression and design data in events marked for the game service and sends them through
 * AnalyticsOutput. Initialize must come first: both senders ask Ready, which turns them away until
 * then.
 */
#include "platform/analytics/ProgressionService.h"

#include <utility>

#include "platform/analytics/AnalyticsOutput.h"
#include "platform/system/Log.h"

namespace ws {

void ProgressionService::Initialize() {
    if (initialized_) return;
    // Set before sending, so the init event goes out once however often this is called.
    initialized_ = true;
    AnalyticsEvent event;
    event.service = AnalyticsEvent::Service::Game;
    event.type = AnalyticsEvent::Type::Init;
    AnalyticsOutput::Send(std::move(event));
}

// Gate for both senders. warned_ is shared between them and is not reset, so a dropped design
// event after a dropped progression event is silent.
bool ProgressionService::Ready() {
    if (initialized_) return true;
    if (!warned_) Log::Warning("analytics: the game service was sent an event before it was initialised; dropped");
    warned_ = true;
    return false;
}

void ProgressionService::NewProgressionEvent(AnalyticsEvent::Status status, std::string progression,
                                             std::optional<int> score) {
    if (!Ready()) return;
    AnalyticsEvent event;
    event.service = AnalyticsEvent::Service::Game;
    event.type = AnalyticsEvent::Type::Progression;
    event.status = status;
    event.name = std::move(progression);
    // Passed on as an optional, so no score stays distinct from a score of 0.
    event.score = score;
    AnalyticsOutput::Send(std::move(event));
}

void ProgressionService::NewDesignEvent(std::string name, std::optional<float> value) {
    if (!Ready()) return;
    AnalyticsEvent event;
    event.service = AnalyticsEvent::Service::Game;
    event.type = AnalyticsEvent::Type::Design;
    event.name = std::move(name);
    event.value = value;
    AnalyticsOutput::Send(std::move(event));
}

}  // namespace ws
