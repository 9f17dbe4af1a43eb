#pragma once

#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace ws {

/// Looks along its transform's forward (+z) with a perspective or orthographic projection over
/// the whole screen (`Screen`'s play area). The transform's scale is ignored. Screen points are
/// pixels from the area's bottom-left corner, viewport points run 0..1 over it; in both, z is the depth in
/// world units along the camera's forward (negative behind the camera). Invalid settings are
/// refused with a warning and the old value kept.
class Camera : public Behaviour<Camera> {
public:
    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

    /// The main camera: the first enabled camera on an active object (in the order they were
    /// enabled) whose `isMain` is set, else the first enabled one; null when there is none.
    static Camera* main();
    /// Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    bool isMain() const { return isMain_; }
    void isMain(bool isMain) { isMain_ = isMain; }

    /// Vertical, degrees, in (0, 180).
    float fieldOfView() const { return fieldOfView_; }
    void fieldOfView(float degrees);
    /// World units from the camera; 0 < near < far.
    float nearClipPlane() const { return near_; }
    void nearClipPlane(float distance);
    float farClipPlane() const { return far_; }
    void farClipPlane(float distance);
    /// Width over height: the screen's unless set.
    float aspect() const;
    void aspect(float widthOverHeight);
    /// Follows the screen's aspect again.
    void ResetAspect() { aspect_ = 0.0f; }

    bool orthographic() const { return orthographic_; }
    void orthographic(bool orthographic) { orthographic_ = orthographic; }
    /// Half the view's height in world units, when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize(float halfHeight);

    /// What the screen is cleared to before this camera draws.
    Color backgroundColor() const { return backgroundColor_; }
    void backgroundColor(Color color) { backgroundColor_ = color; }

    int pixelWidth() const;
    int pixelHeight() const;

    /// OpenGL clip space, for a view space looking down -z (see `Matrix4::Perspective`).
    Matrix4 projectionMatrix() const;
    /// World to GL view space: the camera's pose undone, then z flipped so forward becomes -z.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 cameraToWorldMatrix() const;

    /// From the near plane through the screen point (its z is ignored), unit direction.
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;
    /// x, y in pixels; z the depth. A point behind the camera projects mirrored, with z < 0.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The screen rectangle (pixels) that a world box covers: its eight corners' extent.
    Rect WorldToScreenRect(const Bounds& box) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// The world point at depth z behind the screen (or viewport) point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the view's width and height at `depth`, in world units.
    Vec2 HalfExtents(float depth) const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float aspect_ = 0.0f;  // 0: the screen's
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    bool isMain_ = false;
};

}  // namespace ws
