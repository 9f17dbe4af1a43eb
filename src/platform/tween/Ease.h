#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace ws {

/// The standard easing curves: each maps progress in [0, 1] to eased progress, 0 at 0 and 1 at 1.
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash,
};

/// How far Back curves overshoot unless a tween says otherwise.
constexpr float kDefaultOvershoot = 1.70158f;
/// Stands for "the curve's own default" where a curve parameter is optional.
constexpr float kEaseDefault = std::numeric_limits<float>::quiet_NaN();

/// The curve named as in the enum ("OutBack"), ignoring case; nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
/// The enum's name of the curve, as content files spell it.
std::string_view EaseName(Ease ease);

/// Eased progress for `t` (clamped to [0, 1]); exactly 0 and 1 at the ends. `param` is the
/// overshoot for Back curves (default 1.70158) and the number of flashes for Flash (default 3).
float EaseValue(Ease ease, float t, float param = kEaseDefault);

}  // namespace ws
