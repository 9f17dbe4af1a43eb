#pragma once

#include "platform/haptics/HapticDevice.h"

namespace ws {

/// A device without a motor: unsupported, and every pulse is dropped.
class NullHapticDevice final : public HapticDevice {
public:
    bool supported() const override { return false; }
    void Play(HapticPattern) override {}
};

}  // namespace ws
