/*
 * Turns a tween's total progress into increments: each call works out the whole change wanted so
 * far, takes away the share held in applied_ and adds the rest to the transform's current value.
 */
#include "platform/tween/BlendTrack.h"

#include "platform/math/Quat.h"

namespace ws {

void BlendTrack::Apply(float t, int cycles) {
    // With by_.x = 10, t = 0.5 and cycles = 2 this is 25.
    const Vec3 wanted = by_ * (t + static_cast<float>(cycles));
    const Vec3 step = wanted - applied_;
    // Rotations undo the last share and apply the new one, about world (parent) axes.
    const Quat turn = Quat::Euler(wanted) * Quat::Inverse(Quat::Euler(applied_));
    applied_ = wanted;
    switch (kind_) {
        case Kind::Move: transform_->position(transform_->position() + step); break;
        case Kind::LocalMove: transform_->localPosition(transform_->localPosition() + step); break;
        case Kind::Rotate: transform_->rotation(turn * transform_->rotation()); break;
        case Kind::LocalRotate: transform_->localRotation(turn * transform_->localRotation()); break;
        case Kind::Scale: transform_->localScale(transform_->localScale() + step); break;
    }
}

}  // namespace ws
