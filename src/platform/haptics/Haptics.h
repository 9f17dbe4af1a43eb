#pragma once

#include <memory>

#include "platform/haptics/HapticDevice.h"
#include "platform/haptics/HapticPattern.h"

namespace ws {

/// The one haptic device the game plays through, a documented singleton. A `HapticRecorder`
/// until `use` installs another. Main thread only.
class Haptics {
public:
    /// The installed device; valid until the next `use` or `Reset`.
    static HapticDevice& device();
    /// Installs `device`, destroying the previous one; null installs a `NullHapticDevice`.
    static void use(std::unique_ptr<HapticDevice> device);
    /// Whether the installed device can play patterns.
    static bool supported();
    /// Plays `pattern` on the device; nothing on a device without haptics.
    static void Play(HapticPattern pattern);
    /// Back to a fresh `HapticRecorder` (tests start from here).
    static void Reset();
};

}  // namespace ws
