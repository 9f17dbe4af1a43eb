#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace ws {

enum class Space { World, Self };

/// Position, rotation and scale of a game object, relative to its parent, with the world
/// pose derived on demand and cached until something above it moves.
class Transform : public Behaviour<Transform> {
public:
    Transform() = default;
    Transform(const Transform& other);  // the local pose only; the copy has no parent or children
    ~Transform() override;

    // Local pose, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void localPosition(Vec3 position);
    Quat localRotation() const { return localRotation_; }
    void localRotation(Quat rotation);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void localEulerAngles(Vec3 degrees) { localRotation(Quat::Euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void localScale(Vec3 scale);
    void SetLocalPositionAndRotation(Vec3 position, Quat rotation);

    // World pose.
    Vec3 position() const;
    void position(Vec3 position);
    Quat rotation() const;
    void rotation(Quat rotation);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(Vec3 degrees) { rotation(Quat::Euler(degrees)); }
    /// The world scale as far as a scale can express it (exact without skew).
    Vec3 lossyScale() const;
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    /// The local axes in world space, unit length.
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    /// Turns the object so its forward (or up, right) axis points along `direction`.
    void forward(Vec3 direction) { rotation(Quat::LookRotation(direction)); }
    void up(Vec3 direction) { rotation(Quat::FromToRotation(Vec3::up(), direction)); }
    void right(Vec3 direction) { rotation(Quat::FromToRotation(Vec3::right(), direction)); }

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vec3 TransformPoint(Vec3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vec3 InverseTransformPoint(Vec3 point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }
    /// Directions turn with rotation only; vectors also take the scale.
    Vec3 TransformDirection(Vec3 direction) const { return rotation() * direction; }
    Vec3 InverseTransformDirection(Vec3 direction) const { return Quat::Inverse(rotation()) * direction; }
    Vec3 TransformVector(Vec3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
    Vec3 InverseTransformVector(Vec3 vector) const { return worldToLocalMatrix().MultiplyVector(vector); }

    void Translate(Vec3 translation, Space relativeTo = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents under `parent` (null for the scene root), keeping the world pose or the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by name, or a path of names separated by '/'; null when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself as well
    Transform& root();

    /// Bumped whenever the world pose of this transform may have changed (render caches read it).
    uint64_t version() const { return version_; }

protected:
    /// Called after the local position or the parent changed; rect transforms keep their anchoring in step.
    virtual void LocalPositionChanged() {}

private:
    friend class GameObject;
    friend class Scene;

    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // The world pose, valid while !dirty_. A dirty transform has only dirty descendants.
    mutable Matrix4 world_ = Matrix4::identity();
    mutable Quat worldRotation_;
    mutable bool dirty_ = true;
    mutable uint64_t version_ = 0;
};

}  // namespace ws
