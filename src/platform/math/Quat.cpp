#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {

// Below this cos(x), eulerAngles treats the rotation as a pole (x = +-90) where y and z
// turn about the same axis; float noise in the quaternion is around 1e-7.
constexpr double kPoleCosine = 2e-5;

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// The rotation whose columns are the (orthonormal) axes right, up and forward.
Quat FromAxes(Vec3 r, Vec3 u, Vec3 f) {
    const float trace = r.x + u.y + f.z;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

}  // namespace

Quat Quat::Euler(float x, float y, float z) {
    return AngleAxis(y, Vec3::up()) * AngleAxis(x, Vec3::right()) * AngleAxis(z, Vec3::forward());
}

Vec3 Quat::eulerAngles() const {
    // Rotation matrix elements of R = Ry * Rx * Rz, in double so the poles stay clean.
    const Quat q = normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m21 = 2.0 * (qy * qz + qw * qx);

    // m12 = -sin(x), m10 = cos(x) sin(z), m11 = cos(x) cos(z).
    const double cosX = std::hypot(m10, m11);
    const double ax = std::atan2(-m12, cosX);
    const double az = cosX < kPoleCosine ? 0.0 : std::atan2(m10, m11);
    // With z known, y comes from elements that do not vanish at the poles.
    const double sz = std::sin(az), cz = std::cos(az);
    const double ay = std::atan2(sz * m21 - cz * m20, cz * m00 - sz * m01);

    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(ax * toDegrees), WrapDegrees(ay * toDegrees), WrapDegrees(az * toDegrees)};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const float length = axis.magnitude();
    if (length == 0.0f || !std::isfinite(length)) return identity();
    const float half = degrees * Mathf::kDeg2Rad * 0.5f;
    const Vec3 v = axis * (std::sin(half) / length);
    return {v.x, v.y, v.z, std::cos(half)};
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
    const Quat q = normalized();
    const Vec3 v{q.x, q.y, q.z};
    const float sinHalf = v.magnitude();
    if (sinHalf < 1e-7f) {
        degrees = 0.0f;
        axis = Vec3::right();
        return;
    }
    degrees = 2.0f * std::atan2(sinHalf, q.w) * Mathf::kRad2Deg;
    axis = v / sinHalf;
}

Quat Quat::LookRotation(Vec3 forward, Vec3 upwards) {
    const float length = forward.magnitude();
    if (length < 1e-20f || !std::isfinite(length)) return identity();
    const Vec3 f = forward / length;
    Vec3 r = Vec3::Cross(upwards, f);
    const float rightLength = r.magnitude();
    // Forward along the up hint (or no hint): no plane to roll in, so take the shortest turn.
    if (rightLength < 1e-6f * std::max(upwards.magnitude(), 1e-30f)) return FromToRotation(Vec3::forward(), f);
    r /= rightLength;
    return FromAxes(r, Vec3::Cross(f, r), f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    const float fromLength = from.magnitude();
    const float toLength = to.magnitude();
    if (fromLength < 1e-20f || toLength < 1e-20f) return identity();
    const Vec3 a = from / fromLength;
    const Vec3 b = to / toLength;
    const float dot = Vec3::Dot(a, b);
    if (dot < -0.999999f) {
        // Opposite: half a turn about any perpendicular.
        Vec3 axis = Vec3::Cross(a, std::fabs(a.x) < 0.9f ? Vec3::right() : Vec3::up());
        axis /= axis.magnitude();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vec3 c = Vec3::Cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + dot}.normalized();
}

Quat Quat::Inverse(Quat q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength == 0.0f) return identity();
    const float s = 1.0f / sqrLength;
    return {-q.x * s, -q.y * s, -q.z * s, q.w * s};
}

float Quat::Angle(Quat a, Quat b) {
    // The relative turn's half angle via atan2 stays exact for tiny angles.
    const Quat d = Inverse(a.normalized()) * b.normalized();
    const float sinHalf = Vec3{d.x, d.y, d.z}.magnitude();
    // Below float noise the two are the same rotation (q against -q lands here too).
    if (sinHalf < 1e-7f) return 0.0f;
    return 2.0f * std::atan2(sinHalf, std::fabs(d.w)) * Mathf::kRad2Deg;
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1.0f - t;
    float wb = t;
    if (dot < 0.9995f) {
        const float theta = std::acos(std::min(dot, 1.0f));
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}.normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::LerpUnclamped(Quat a, Quat b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    const float s = 1.0f - t;
    return Quat{s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z, s * a.w + t * b.w}.normalized();
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || angle <= maxDegrees) return to;
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quat Quat::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-20f || !std::isfinite(length)) return identity();
    return {x / length, y / length, z / length, w / length};
}

bool Quat::Approximately(Quat a, Quat b) {
    return std::fabs(Dot(a.normalized(), b.normalized())) > 1.0f - 1e-6f;
}

}  // namespace ws
