#pragma once

#include <cstdint>

namespace ws {

/// The game clock, a documented singleton. The frame loop calls `Advance` once per frame;
/// everything else reads. Seconds throughout; main thread only.
class Time {
public:
    /// Game time at the start of this frame: the sum of scaled, clamped frame times.
    static float time();
    /// This frame's time scaled by `timeScale()`; read at once, so a new scale shows immediately.
    static float deltaTime();
    /// Sum of the clamped frame times, ignoring the time scale.
    static float unscaledTime();
    /// This frame's clamped time, ignoring the time scale.
    static float unscaledDeltaTime();

    /// 1 is real speed, 0 pauses game time; negative or NaN values are taken as 0.
    static float timeScale();
    static void timeScale(float scale);

    /// Length of one fixed physics step in game seconds (default 0.02); must be > 0.
    static float fixedDeltaTime();
    static void fixedDeltaTime(float seconds);

    /// The longest frame time `Advance` accepts (default 1/3 s), so a stall doesn't explode game time.
    static float maximumDeltaTime();
    static void maximumDeltaTime(float seconds);

    /// 0 before the first frame; each `Advance` adds one.
    static int frameCount();
    /// Names the current frame for the whole process: it never starts over, so a per-frame
    /// tally kept across runs (a static, say) never takes a frame of this run for one of an earlier.
    static uint64_t frameSerial();

    /// Wall-clock seconds since the process started (steady, unaffected by Reset).
    static double realtimeSinceStartup();

    /// Starts a frame that follows `unscaledDelta` real seconds (clamped to [0, maximumDeltaTime]).
    static void Advance(float unscaledDelta);

    /// Back to the start of a fresh run: zero times and frames, default scale and step lengths.
    static void Reset();
};

}  // namespace ws
