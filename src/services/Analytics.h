#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace ws {

/// Analytics as the game sees it: a static facade over the game analytics service (progression
/// and design events), the events service (one event per completed level) and the attribution
/// service (started only). The one component in the scene starts the services when it is
/// created; until then, and after it is destroyed, the facade sends nothing but still logs.
/// Every event carries the level at the moment it is sent. Main thread only.
class Analytics : public Behaviour<Analytics> {
public:
    /// The events service's API key and the attribution service's developer key, from the
    /// content's services.json; an empty one leaves its service off. Never logged.
    std::string eventLogKey;
    std::string attributionKey;

    /// `Game::level()` as at least four digits: 7 is "0007", 12345 is "12345".
    static std::string level();
    /// `number` as at least four digits.
    static std::string Level(int number);

    /// A level began: restarts the level clock and sends the progression start.
    static void Started();
    /// A level was won: the events service's "Level " event, the progression complete with
    /// `scores`, and the design event "LevelTime" with the seconds since the last `Started`.
    static void Completed(int scores);
    /// A level was lost: the progression fail with `scores`.
    static void Failed(int scores);
    /// The design event "`message`:`level`".
    static void Event(std::string_view message);
    /// The design event "`message`:`level`" with `value`.
    static void Event(std::string_view message, float value);
    /// For the caller's `StartCoroutine`: sends `Event(message)` at the end of the current frame.
    static Routine Ad(std::string message);

    /// The name of the object the attribution service calls back.
    static constexpr const char* kCallbackObject = "Analytics";

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace ws
