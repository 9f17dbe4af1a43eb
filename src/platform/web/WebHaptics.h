#pragma once

#include "platform/haptics/HapticDevice.h"

namespace ws {

/// Haptics through the browser's vibration API; unsupported where the browser has none (desktop browsers, iOS).
class WebHaptics final : public HapticDevice {
public:
    WebHaptics();
    bool supported() const override { return supported_; }
    void Play(HapticPattern pattern) override;

private:
    bool supported_ = false;
};

}  // namespace ws
