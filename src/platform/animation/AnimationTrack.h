#pragma once

#include <string>
#include <vector>

#include "platform/math/Vec3.h"

namespace ws {

/// The transform property a track drives.
enum class AnimatedProperty {
    LocalPosition,
    LocalEulerAngles,  // degrees, set as given (no wrapping), so keys may turn past 360
    LocalScale,
    AnchoredPosition,  // a rect transform's anchored position from x and y; ignored on plain transforms
};

enum class KeyInterpolation {
    Linear,
    Smooth,  // cubic Hermite with tangents from the neighbours, flat at the first and last key
};

struct AnimationKey {
    float time = 0;  // seconds from the clip's start
    Vec3 value;
};

/// The keys of one property of one object in a clip.
struct AnimationTrack {
    /// Child path from the animator's object ("arm/hand"); empty for the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    KeyInterpolation interpolation = KeyInterpolation::Smooth;
    /// In ascending time; `AnimationClip::AddTrack` sorts them.
    std::vector<AnimationKey> keys;

    /// The value at `time`: the first key's before it, the last key's after it; zero without keys.
    Vec3 Evaluate(float time) const;
};

}  // namespace ws
