#pragma once

#include <optional>
#include <string>

namespace ws {

/// One event as a service hands it to the analytics sink: which service, what kind, and the
/// fields that apply to that kind. Plain data.
struct AnalyticsEvent {
    enum class Service { Game, Events, Attribution };
    enum class Type { Progression, Design, Event, Init };
    enum class Status { Start, Complete, Fail };

    float t = 0;    ///< engine time in seconds when it was sent
    int frame = 0;  ///< the frame it was sent in
    Service service = Service::Game;
    Type type = Type::Design;
    std::optional<Status> status;  ///< progression events only
    std::string name;              ///< left out of the line when empty
    std::optional<int> score;
    std::optional<float> value;

    /// The event as one JSON object with no line break, fields in the order t, frame, service,
    /// type, status, name, score, value; fields that do not apply are left out. Appends to `out`.
    void AppendJson(std::string& out) const;
    std::string Json() const;

    static const char* Name(Service service);
    static const char* Name(Type type);
    static const char* Name(Status status);
};

}  // namespace ws
