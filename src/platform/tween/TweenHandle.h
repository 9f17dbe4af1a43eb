#pragma once

#include "platform/tween/TweenSettings.h"

namespace ws {

/// A reference to one tween: settings, controls and state (see TweenSettings and TweenBase).
/// Null when default-made; safe to keep after the tween has ended.
class TweenHandle final : public TweenSettings<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : TweenSettings(id) {}
};

}  // namespace ws
