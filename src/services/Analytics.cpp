/*
 * Turns level milestones and named messages into analytics events. The static calls share one set
 * of services, which exists from the component's `Awake` until its `OnDestroy`; without it they
 * skip the sending, though the level milestones are still logged. `Started` stamps the clock that
 * `Completed` later subtracts, so it has to run first for the level time to mean anything.
 */
#include "services/Analytics.h"

#include <memory>

#include "core/Game.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/EventService.h"
#include "platform/analytics/ProgressionService.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

// The services, alive while the scene's component is; the facade's static calls reach them here.
struct Services {
    const Analytics* owner = nullptr;
    ProgressionService game;
    EventService events;
    AttributionService attribution;
};

std::unique_ptr<Services>& services() {
    static std::unique_ptr<Services> running;
    return running;
}

float levelStartTime = 0.0f;  // engine time of the last Started

// The level is read here, at send time: "Win" at level 7 becomes "Win:0007".
std::string DesignName(std::string_view message) {
    std::string name(message);
    name += ':';
    name += Analytics::level();
    return name;
}

}  // namespace

std::string Analytics::Level(int number) {
    const bool negative = number < 0;
    // Widened before the sign is flipped, because negating the lowest int would overflow. The
    // padding counts digits without the sign, so -7 gives "-0007".
    std::string digits = std::to_string(negative ? -static_cast<long long>(number) : number);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string Analytics::level() { return Level(Game::level()); }

void Analytics::Awake() {
    auto started = std::make_unique<Services>();
    // The set is filled through a local and published last, so `services()` never hands out a
    // half-started one.
    started->owner = this;
    started->game.Initialize();
    started->attribution.SetDeveloperKey(attributionKey);
    started->attribution.Initialize(attributionKey, gameObject().name());
    started->events = EventService::Builder()
                          .withCaptureUncaughtExceptions(true)
                          .withLogEnabled(true)
                          .withMessaging(false)
                          .withLogLevel(EventService::LogLevel::Verbose)
                          .Build(eventLogKey);
    services() = std::move(started);
    // A fresh start measures a level that was never started from time 0.
    levelStartTime = 0.0f;
}

// Lines reach the file a frame after they were sent at the latest, so a killed game loses little.
void Analytics::Update() { AnalyticsOutput::Flush(); }

void Analytics::OnDestroy() {
    // The owner test keeps a component whose services were already replaced by a later `Awake`
    // from shutting down its successor's.
    if (services() && services()->owner == this) services().reset();
    AnalyticsOutput::Flush();
}

void Analytics::Started() {
    levelStartTime = Time::time();
    const std::string current = level();
    if (services()) services()->game.NewProgressionEvent(AnalyticsEvent::Status::Start, current);
    Log::Info("START " + current);
}

void Analytics::Completed(int scores) {
    const std::string current = level();
    if (services()) {
        services()->events.LogEvent("Level " + current);
        services()->game.NewProgressionEvent(AnalyticsEvent::Status::Complete, current, scores);
    }
    Event("LevelTime", Time::time() - levelStartTime);
    Log::Info("COMPLETE " + current);
}

void Analytics::Failed(int scores) {
    const std::string current = level();
    if (services()) services()->game.NewProgressionEvent(AnalyticsEvent::Status::Fail, current, scores);
    Log::Info("FAIL " + current);
}

void Analytics::Event(std::string_view message) {
    if (services()) services()->game.NewDesignEvent(DesignName(message));
}

void Analytics::Event(std::string_view message, float value) {
    if (services()) services()->game.NewDesignEvent(DesignName(message), value);
}

// The text is taken by value because it must outlive the caller's argument while the coroutine is
// suspended. The level is added after the wait, so a level change within the frame shows in the
// event.
Routine Analytics::Ad(std::string message) {
    co_await WaitForEndOfFrame{};
    Event(message);
}

}  // namespace ws
