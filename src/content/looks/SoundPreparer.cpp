#include "content/looks/SoundPreparer.h"

#include <chrono>

#include "platform/time/Time.h"

namespace ws {

void SoundPreparer::Update() {
    // The first frame is the one the player waits for.
    if (Time::frameCount() < 2) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    do {
        if (!makeNext || !makeNext()) {
            enabled(false);
            return;
        }
    } while (std::chrono::duration<float>(Clock::now() - start).count() < budget);
}

}  // namespace ws
