#pragma once

#include <string>
#include <string_view>

namespace ws {

/// The second analytics service: named events, one per completed level. Made by its `Builder`
/// with an API key; the key only switches the service on and is neither kept nor shown. A
/// service built with an empty key sends nothing. Main thread only.
class EventService {
public:
    enum class LogLevel { Verbose, Debug, Info, Warning, Error };

    class Builder {
    public:
        /// Whether the service would report the game's crashes; there is no reporter here, so it is only noted.
        Builder& withCaptureUncaughtExceptions(bool on);
        /// Whether the service writes its own lines to the game's log.
        Builder& withLogEnabled(bool on);
        /// Whether the service would take push messages; there are none here, so it is only noted.
        Builder& withMessaging(bool on);
        /// Verbose and Debug log every event; Info and above only the start.
        Builder& withLogLevel(LogLevel level);
        /// The service, started with `apiKey` and its "init" event sent; a disabled one when the key is empty.
        EventService Build(std::string_view apiKey) const;

    private:
        bool crashReporting_ = false;
        bool logEnabled_ = false;
        bool messaging_ = true;
        LogLevel logLevel_ = LogLevel::Warning;
    };

    /// A disabled service: it sends nothing.
    EventService() = default;

    bool enabled() const { return enabled_; }
    bool crashReporting() const { return crashReporting_; }
    bool logEnabled() const { return logEnabled_; }
    bool messaging() const { return messaging_; }
    LogLevel logLevel() const { return logLevel_; }

    /// Sends the event `name`.
    void LogEvent(std::string name) const;

    /// "crash reporting on, log verbose, messaging off": the options as the "init" event names them.
    std::string Options() const;

private:
    bool enabled_ = false;
    bool crashReporting_ = false;
    bool logEnabled_ = false;
    bool messaging_ = false;
    LogLevel logLevel_ = LogLevel::Warning;
};

}  // namespace ws
