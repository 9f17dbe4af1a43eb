#pragma once

#include <cstdint>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Transform.h"

namespace ws {

/// The local property an offset track (punch, shake) moves: offsets add to the position or the
/// scale, or turn the rotation by Euler angles in the object's own axes.
enum class TransformChannel : std::uint8_t { Position, Rotation, Scale };

/// The start pose of one channel and how an offset lands on it; an offset of zero gives the start back exactly.
struct ChannelStart {
    Vec3 vector;
    Quat rotation;

    static ChannelStart Read(const Transform& t, TransformChannel channel) {
        switch (channel) {
            case TransformChannel::Position: return {t.localPosition(), {}};
            case TransformChannel::Rotation: return {{}, t.localRotation()};
            case TransformChannel::Scale: return {t.localScale(), {}};
        }
        return {};
    }
    void Write(Transform& t, TransformChannel channel, Vec3 offset) const {
        switch (channel) {
            case TransformChannel::Position: t.localPosition(vector + offset); break;
            case TransformChannel::Rotation: t.localRotation(offset == Vec3::zero() ? rotation : rotation * Quat::Euler(offset)); break;
            case TransformChannel::Scale: t.localScale(vector + offset); break;
        }
    }
};

}  // namespace ws
