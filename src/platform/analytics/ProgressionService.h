#pragma once

#include <optional>
#include <string>

#include "platform/analytics/AnalyticsEvent.h"

namespace ws {

/// The game analytics service: progression events (a level started, completed, failed) and
/// design events (a named counter with an optional value). Its own settings stand for the
/// game key and secret, so initialising takes none. Events before `Initialize` are dropped,
/// with one warning. Main thread only.
class ProgressionService {
public:
    /// Starts the service and sends its "init" event; later calls do nothing.
    void Initialize();
    bool initialized() const { return initialized_; }

    /// A progression event: `status`, the progression's name (the level), an optional score.
    void NewProgressionEvent(AnalyticsEvent::Status status, std::string progression, std::optional<int> score = {});
    /// A design event: its name and an optional value.
    void NewDesignEvent(std::string name, std::optional<float> value = {});

private:
    bool Ready();

    bool initialized_ = false;
    bool warned_ = false;
};

}  // namespace ws
