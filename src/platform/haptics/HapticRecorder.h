#pragma once

#include <vector>

#include "platform/haptics/HapticDevice.h"

namespace ws {

/// The desktop's device: there is no motor, so it keeps every pulse with the game time it was
/// played at, for tests and the autoplay log to read.
class HapticRecorder final : public HapticDevice {
public:
    struct Pulse {
        HapticPattern pattern;
        float time;  // game seconds
    };

    /// `supported` false stands in for a phone without haptics.
    explicit HapticRecorder(bool supported = true) : supported_(supported) {}

    bool supported() const override { return supported_; }
    void Play(HapticPattern pattern) override;

    /// Oldest first.
    const std::vector<Pulse>& pulses() const { return pulses_; }
    /// How many pulses of `pattern` were played.
    int Count(HapticPattern pattern) const;
    void Clear() { pulses_.clear(); }

private:
    bool supported_;
    std::vector<Pulse> pulses_;
};

}  // namespace ws
