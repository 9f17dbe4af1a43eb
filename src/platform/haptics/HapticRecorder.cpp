/*
 * Appends each pulse with the current game time, which keeps the list in play order, and counts by
 * scanning it.
 */
#include "platform/haptics/HapticRecorder.h"

#include <algorithm>

#include "platform/time/Time.h"

namespace ws {

void HapticRecorder::Play(HapticPattern pattern) { pulses_.push_back({pattern, Time::time()}); }

int HapticRecorder::Count(HapticPattern pattern) const {
    return static_cast<int>(
        std::count_if(pulses_.begin(), pulses_.end(), [pattern](const Pulse& pulse) { return pulse.pattern == pattern; }));
}

}  // namespace ws
