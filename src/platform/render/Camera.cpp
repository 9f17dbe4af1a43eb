/*
 * Tracks the enabled cameras in one shared list and converts points between world, viewport and
 * screen space. Conversions between world and screen go through viewport space, where HalfExtents
 * supplies the size of the view at a given depth. Depth passes through unchanged in z, which is
 * what lets a projected point be turned back into a world point. Setters check values before
 * storing them, so the projection code relies on the stored ranges without testing again.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/system/Log.h"

namespace ws {

namespace {

// Enabled cameras, in the order they were enabled; entries leave on OnDisable or destruction.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Does nothing when the camera is not listed, so disabling and then destroying a camera is fine.
void Unregister(Camera* camera) {
    auto& cameras = Registry();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

void Refuse(const char* what, float value, float kept) {
    Log::Warning(std::string("Camera: ") + what + " " + std::to_string(value) + " refused, keeping " +
                 std::to_string(kept));
}

// A point exactly on the camera's plane has no projection; nudged off it, it lands far off screen.
float OffCameraPlane(float depth) { return depth != 0.0f ? depth : 1e-6f; }

}  // namespace

// The list holds raw pointers, so a camera must leave it before its memory goes.
Camera::~Camera() { Unregister(this); }

void Camera::OnEnable() {
    // Removing first prevents a duplicate entry and moves a camera that is enabled again to the
    // end of the order.
    Unregister(this);
    Registry().push_back(this);
}

void Camera::OnDisable() { Unregister(this); }

// One pass finds both answers: a camera flagged as main returns at once, while the first usable
// one is remembered as the fallback. With an unflagged A before a flagged B, the result is B.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : Registry()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->isMain_) return camera;
        if (!first) first = camera;
    }
    return first;
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

void Camera::fieldOfView(float degrees) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // The same form is used in the other setters.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Refuse("field of view", degrees, fieldOfView_);
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::nearClipPlane(float distance) {
    // Checked against the current far plane, so order matters when moving both. To go from
    // 0.3..1000 to 2000..5000, set the far plane first.
    if (!(distance > 0.0f && distance < far_)) {
        Refuse("near clip plane (must lie between 0 and the far plane)", distance, near_);
        return;
    }
    near_ = distance;
}

void Camera::farClipPlane(float distance) {
    if (!(distance > near_) || !std::isfinite(distance)) {
        Refuse("far clip plane (must lie beyond the near plane)", distance, far_);
        return;
    }
    far_ = distance;
}

// A stored 0 means no override, and the screen's aspect is then read afresh on each call.
float Camera::aspect() const { return aspect_ > 0.0f ? aspect_ : Screen::aspect(); }

void Camera::aspect(float widthOverHeight) {
    if (!(widthOverHeight > 0.0f) || !std::isfinite(widthOverHeight)) {
        Refuse("aspect", widthOverHeight, aspect());
        return;
    }
    aspect_ = widthOverHeight;
}

void Camera::orthographicSize(float halfHeight) {
    if (!(halfHeight > 0.0f) || !std::isfinite(halfHeight)) {
        Refuse("orthographic size", halfHeight, orthographicSize_);
        return;
    }
    orthographicSize_ = halfHeight;
}

int Camera::pixelWidth() const { return Screen::width(); }

int Camera::pixelHeight() const { return Screen::height(); }

Matrix4 Camera::projectionMatrix() const {
    if (!orthographic_) return Matrix4::Perspective(fieldOfView_, aspect(), near_, far_);
    const float halfWidth = orthographicSize_ * aspect();
    return Matrix4::Ortho(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, near_, far_);
}

Matrix4 Camera::worldToCameraMatrix() const {
    // The rightmost factor acts first: move the camera to the origin, undo its rotation, then flip
    // z.
    return Matrix4::Scale({1, 1, -1}) * Matrix4::Rotate(Quat::Inverse(transform().rotation())) *
           Matrix4::Translate(-transform().position());
}

Matrix4 Camera::cameraToWorldMatrix() const {
    // The inverse of worldToCameraMatrix: the same steps undone in reverse order, the z flip being
    // its own inverse.
    return Matrix4::Translate(transform().position()) * Matrix4::Rotate(transform().rotation()) *
           Matrix4::Scale({1, 1, -1});
}

// Orthographic views ignore the depth. In perspective the size grows with it: a 60 degree field of
// view at depth 10 gives a half height of 10 * tan(30°), about 5.77. A negative depth gives
// negative extents, which is what mirrors points behind the camera.
Vec2 Camera::HalfExtents(float depth) const {
    const float halfHeight =
        orthographic_ ? orthographicSize_ : depth * std::tan(fieldOfView_ * 0.5f * Mathf::kDeg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    // Rays start on the near plane in both projections, whatever z the caller passed.
    const Vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    if (orthographic_) return {origin, transform().forward()};
    // The direction through the viewport point at depth 1, in camera space.
    const Vec2 half = HalfExtents(1.0f);
    const Vec3 local{(2.0f * viewport.x - 1.0f) * half.x, (2.0f * viewport.y - 1.0f) * half.y, 1.0f};
    return {origin, transform().rotation() * local};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    // Camera space as the world has it (left-handed, +z forward), not GL's view space.
    const Vec3 local = Quat::Inverse(transform().rotation()) * (world - transform().position());
    const Vec2 half = HalfExtents(orthographic_ ? local.z : OffCameraPlane(local.z));
    // Maps -half..half to 0..1. With half.x = 10, a local x of 5 gives 0.5 + 0.5 * 5 / 10 = 0.75.
    // The returned z is the true depth, even where the divisor was nudged off zero.
    return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // In perspective a depth of 0 makes both extents 0, so every viewport point then lands on the
    // camera's own position. Callers need to pass the depth they want in z.
    const Vec2 half = HalfExtents(viewport.z);
    const Vec3 local{(2.0f * viewport.x - 1.0f) * half.x, (2.0f * viewport.y - 1.0f) * half.y, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Rect Camera::WorldToScreenRect(const Bounds& box) const {
    // Starts inside out, so the first corner replaces both limits.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi = -lo;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks max or min on one axis: corner 5 (binary 101) takes
        // max x, min y and max z.
        const Vec3 p{corner & 1 ? box.max().x : box.min().x, corner & 2 ? box.max().y : box.min().y,
                     corner & 4 ? box.max().z : box.min().z};
        const Vec3 s = WorldToScreenPoint(p);
        lo = Vec2::Min(lo, {s.x, s.y});
        hi = Vec2::Max(hi, {s.x, s.y});
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

}  // namespace ws
