/*
 * Collects options in a builder, copies them into a service and reports its start and its named
 * events through AnalyticsOutput. Events are sent whatever the log options say; those only decide
 * whether a line also goes to the game's log. An enabled service comes from Build with a non-empty
 * key, and one without a key returns early from LogEvent.
 */
#include "platform/analytics/EventService.h"

#include <utility>

#include "platform/analytics/AnalyticsOutput.h"
#include "platform/system/Log.h"

namespace ws {
namespace {

const char* Name(EventService::LogLevel level) {
    switch (level) {
        case EventService::LogLevel::Verbose: return "verbose";
        case EventService::LogLevel::Debug: return "debug";
        case EventService::LogLevel::Info: return "info";
        case EventService::LogLevel::Warning: return "warning";
        case EventService::LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "warning";
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

}  // namespace

EventService::Builder& EventService::Builder::withCaptureUncaughtExceptions(bool on) {
    crashReporting_ = on;
    return *this;
}

EventService::Builder& EventService::Builder::withLogEnabled(bool on) {
    logEnabled_ = on;
    return *this;
}

EventService::Builder& EventService::Builder::withMessaging(bool on) {
    messaging_ = on;
    return *this;
}

EventService::Builder& EventService::Builder::withLogLevel(LogLevel level) {
    logLevel_ = level;
    return *this;
}

EventService EventService::Builder::Build(std::string_view apiKey) const {
    EventService service;
    // The builder's options are not copied here, so messaging reads false even though the builder
    // starts with it true.
    if (apiKey.empty()) return service;
    service.enabled_ = true;
    service.crashReporting_ = crashReporting_;
    service.logEnabled_ = logEnabled_;
    service.messaging_ = messaging_;
    service.logLevel_ = logLevel_;
    AnalyticsEvent event;
    event.service = AnalyticsEvent::Service::Events;
    event.type = AnalyticsEvent::Type::Init;
    // Options reads the service's own fields, so they must be copied before this point.
    event.name = service.Options();
    AnalyticsOutput::Send(std::move(event));
    // Levels compare by declaration order, Verbose lowest. With the default Warning level, turning
    // the log on still prints no start line.
    if (service.logEnabled_ && service.logLevel_ <= LogLevel::Info) Log::Info("events: started, " + service.Options());
    return service;
}

std::string EventService::Options() const {
    return std::string("crash reporting ") + OnOff(crashReporting_) + ", log " +
           (logEnabled_ ? Name(logLevel_) : "off") + ", messaging " + OnOff(messaging_);
}

void EventService::LogEvent(std::string name) const {
    if (!enabled_) return;
    // Logged before name is moved into the event, which would leave it unspecified.
    if (logEnabled_ && logLevel_ <= LogLevel::Debug) Log::Info("events: " + name);
    AnalyticsEvent event;
    event.service = AnalyticsEvent::Service::Events;
    event.type = AnalyticsEvent::Type::Event;
    event.name = std::move(name);
    AnalyticsOutput::Send(std::move(event));
}

}  // namespace ws
