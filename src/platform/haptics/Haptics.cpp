/*
 * Forwards static calls to a single device, created as a recorder on first use and swapped by
 * `use` or `Reset`.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/HapticRecorder.h"
#include "platform/haptics/NullHapticDevice.h"

namespace ws {

namespace {

std::unique_ptr<HapticDevice>& Installed() {
    static std::unique_ptr<HapticDevice> device = std::make_unique<HapticRecorder>();
    return device;
}

}  // namespace

HapticDevice& Haptics::device() { return *Installed(); }

void Haptics::use(std::unique_ptr<HapticDevice> device) {
    // Null becomes a real device that does nothing, so `device()` can dereference the pointer
    // without a check.
    Installed() = device ? std::move(device) : std::make_unique<NullHapticDevice>();
}

bool Haptics::supported() { return device().supported(); }

void Haptics::Play(HapticPattern pattern) {
    if (device().supported()) device().Play(pattern);
}

void Haptics::Reset() { Installed() = std::make_unique<HapticRecorder>(); }

}  // namespace ws
