#pragma once

#include "platform/haptics/HapticPattern.h"

namespace ws {

/// What the game needs of a haptic motor; `Haptics` owns the one in use.
class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    /// Whether this device can play patterns at all; fixed for its lifetime.
    virtual bool supported() const = 0;
    /// Plays `pattern` once; called only while `supported()`.
    virtual void Play(HapticPattern pattern) = 0;
};

}  // namespace ws
