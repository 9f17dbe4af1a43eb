/*
 * Turns a transform by blending quaternions, interpolating Euler angles or adding a growing turn,
 * depending on the mode. Capture or From fixes the endpoints first, and Apply works from them.
 */
#include "platform/tween/RotationTrack.h"

namespace ws {

void RotationTrack::Aim(Quat start, bool relative) {
    startQ_ = start;
    startEuler_ = start.eulerAngles();
    endEuler_ = relative ? startEuler_ + param_ : param_;
    endQ_ = Quat::Euler(endEuler_);
}

void RotationTrack::Capture(bool relative) { Aim(Read(), relative); }

bool RotationTrack::From(bool relative) {
    const Quat current = Read();
    switch (mode_) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360: {
            const Vec3 currentEuler = current.eulerAngles();
            startEuler_ = relative ? currentEuler + param_ : param_;
            startQ_ = Quat::Euler(startEuler_);
            endEuler_ = currentEuler;
            endQ_ = current;
            // The start is written at once, so the object jumps there without waiting for a step.
            Write(startQ_);
            return true;
        }
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            startQ_ = current;
            // Runs the added turn backwards: at t = 0 the object stands the full angles away, at t
            // = 1 it is back at startQ_. Here relative makes no difference.
            reversed_ = true;
            Apply(0.0f, 0);
            return true;
    }
    return false;
}

void RotationTrack::Apply(float t, int cycles) {
    const float s = t + static_cast<float>(cycles);
    switch (mode_) {
        case RotateMode::Fast:
            Write(tween_value::Blend(startQ_, endQ_, t, cycles));
            break;
        // Interpolating the angles keeps whole turns: from 0 to 720 degrees it passes 360 at s =
        // 0.5.
        case RotateMode::FastBeyond360:
            Write(Quat::Euler(Vec3::LerpUnclamped(startEuler_, endEuler_, s)));
            break;
        case RotateMode::WorldAxisAdd:
            // Multiplying on the left turns about world (parent) axes; LocalAxisAdd multiplies on
            // the right, about the object's own.
            Write(Quat::Euler(param_ * (reversed_ ? 1.0f - s : s)) * startQ_);
            break;
        case RotateMode::LocalAxisAdd:
            Write(startQ_ * Quat::Euler(param_ * (reversed_ ? 1.0f - s : s)));
            break;
    }
}

}  // namespace ws
