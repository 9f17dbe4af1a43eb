#pragma once

#include <LinearMath/btTransform.h>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace ws {

// Bullet's vector and quaternion products are the same formulas as ours, so components carry
// over as they stand: left-handed space only changes which way a turn reads as clockwise.

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(Vec3 position, Quat rotation) { return btTransform(ToBullet(rotation), ToBullet(position)); }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}.normalized(); }

}  // namespace ws
