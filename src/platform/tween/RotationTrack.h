#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenTrack.h"

namespace ws {

/// Turns a transform's world or local rotation towards Euler angles in one of the rotate modes.
class RotationTrack final : public TweenTrack {
public:
    RotationTrack(Transform& transform, Vec3 degrees, RotateMode mode, bool local)
        : transform_(&transform), param_(degrees), mode_(mode), local_(local) {}

    void Capture(bool relative) override;
    bool From(bool relative) override;
    void Apply(float t, int cycles) override;

private:
    Quat Read() const { return local_ ? transform_->localRotation() : transform_->rotation(); }
    void Write(Quat q) const { local_ ? transform_->localRotation(q) : transform_->rotation(q); }
    void Aim(Quat start, bool relative);

    Transform* transform_;  // valid while the tween's life token is
    Vec3 param_;            // end angles, an offset, or the angles to add
    RotateMode mode_;
    bool local_;
    bool reversed_ = false;  // From on an adding mode: start turned by the angles, run back
    Quat startQ_, endQ_;
    Vec3 startEuler_, endEuler_;
};

}  // namespace ws
