#include "platform/math/Plane.h"

#include <cmath>

namespace ws {

Plane::Plane(Vec3 normal, Vec3 point) : normal(normal.normalized()), distance(-Vec3::Dot(this->normal, point)) {}

Plane::Plane(Vec3 normal, float distance) : normal(normal.normalized()), distance(distance) {}

// Left-handed: a clockwise a -> b -> c seen from the front makes Cross(b - a, c - a) face the viewer.
Plane::Plane(Vec3 a, Vec3 b, Vec3 c)
    : normal(Vec3::Cross(b - a, c - a).normalized()), distance(-Vec3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vec3::Dot(ray.direction, normal);
    const float height = -Vec3::Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-12f) {
        enter = 0.0f;
        return false;
    }
    enter = height / along;
    return enter > 0.0f;
}

}  // namespace ws
