#include "platform/time/Time.h"

#include <chrono>  // the steady wall clock
#include <cmath>
#include <string>

#include "platform/system/Log.h"

namespace ws {
namespace {

constexpr float kDefaultFixedDeltaTime = 0.02f;
constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

struct Clock {
    // Sums in double so hours of play don't lose frames to float rounding.
    double time = 0;
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = kDefaultFixedDeltaTime;
    float maximumDeltaTime = kDefaultMaximumDeltaTime;
    int frameCount = 0;
};

Clock& clock() {
    static Clock c;
    return c;
}

// Outside the clock: a reset starts the clock over but never this.
uint64_t serial = 1;

std::chrono::steady_clock::time_point startup() {
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}
// Fixes the epoch while the program loads, not at the first question.
const std::chrono::steady_clock::time_point kStartup = startup();

}  // namespace

float Time::time() { return static_cast<float>(clock().time); }
float Time::deltaTime() { return clock().unscaledDeltaTime * clock().timeScale; }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }

float Time::timeScale() { return clock().timeScale; }
void Time::timeScale(float scale) {
    if (!(scale >= 0)) {
        Log::Warning("Time: time scale " + std::to_string(scale) + " taken as 0");
        scale = 0;
    }
    clock().timeScale = scale;
}

float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
void Time::fixedDeltaTime(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Warning("Time: fixed delta time " + std::to_string(seconds) + " ignored; it must be > 0");
        return;
    }
    clock().fixedDeltaTime = seconds;
}

float Time::maximumDeltaTime() { return clock().maximumDeltaTime; }
void Time::maximumDeltaTime(float seconds) {
    if (!(seconds > 0)) {
        Log::Warning("Time: maximum delta time " + std::to_string(seconds) + " ignored; it must be > 0");
        return;
    }
    clock().maximumDeltaTime = seconds;
}

int Time::frameCount() { return clock().frameCount; }

uint64_t Time::frameSerial() { return serial; }

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startup()).count();
}

void Time::Advance(float unscaledDelta) {
    Clock& c = clock();
    // NaN and a clock that stepped back both count as no time at all.
    const float delta = unscaledDelta > 0 ? std::fmin(unscaledDelta, c.maximumDeltaTime) : 0.0f;
    c.unscaledDeltaTime = delta;
    c.unscaledTime += delta;
    c.time += static_cast<double>(delta) * c.timeScale;
    ++c.frameCount;
    ++serial;
}

void Time::Reset() {
    clock() = Clock{};
    ++serial;  // the fresh run's frame 0 is not the last frame of the one before
}

}  // namespace ws
