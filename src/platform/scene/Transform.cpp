/*
 * Keeps each transform's local pose as the source of truth and derives the world matrix and
 * rotation from it on demand. Local setters write a field and mark the subtree dirty; the next
 * world read goes through UpdateWorld, which settles the ancestors and then caches the result.
 * World setters solve for the local value against the parent and hand it to the local setters. The
 * hierarchy is a parent pointer plus the parent's child list, and both sides have to change
 * together.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/Scene.h"

namespace ws {

// The cached world pose is not copied: the copy starts dirty, so its first world read derives the
// pose from wherever it then hangs.
Transform::Transform(const Transform& other)
    : Behaviour<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

void Transform::localPosition(Vec3 position) {
    localPosition_ = position;
    MarkDirty();
    LocalPositionChanged();
}

void Transform::localRotation(Quat rotation) {
    // Normalizing here stops rounding from building up when Rotate is called frame after frame.
    localRotation_ = rotation.normalized();
    MarkDirty();
}

void Transform::localScale(Vec3 scale) {
    localScale_ = scale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vec3 position, Quat rotation) {
    // Written straight to the field, because localPosition below marks the subtree and calls the
    // hook once for both changes.
    localRotation_ = rotation.normalized();
    localPosition(position);
}

void Transform::MarkDirty() {
    // Invariant: a dirty transform has only dirty descendants, so a dirty one ends the walk.
    ++version_;
    if (dirty_) return;
    dirty_ = true;
    // Recursion rather than a stack of our own: no allocation on every move.
    for (Transform* child : children_)
        if (!child->dirty_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    // The parent settles first (a dirty child may have a clean parent, never the other way round).
    if (parent_) parent_->UpdateWorld();
    const Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        world_ = parent_->world_ * local;
        // Carried separately from the matrix, whose axes also hold scale.
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

// The reference points at the cache, so a later move and read overwrites it; copy the matrix to
// keep an old pose.
const Matrix4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Vec3 Transform::position() const {
    UpdateWorld();
    return Vec3{world_.m[12], world_.m[13], world_.m[14]};
}

void Transform::position(Vec3 position) {
    // The parent's scale counts too: under an unrotated parent at x = 10 with scale 2, world x =
    // 14 becomes local x = 2.
    localPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::rotation(Quat rotation) {
    localRotation(parent_ ? Quat::Inverse(parent_->rotation()) * rotation : rotation);
}

Vec3 Transform::lossyScale() const {
    // Undo the world rotation; what is left on the diagonal is the scale.
    const Matrix4& m = localToWorldMatrix();
    // Reading the diagonal keeps the sign of a mirrored axis, which a column's length would lose.
    // An x axis of (0, 2, 0) after a quarter turn about z comes back as (2, 0, 0), giving 2.
    const Quat inverse = Quat::Inverse(rotation());
    const Vec3 x = inverse * Vec3{m.m[0], m.m[1], m.m[2]};
    const Vec3 y = inverse * Vec3{m.m[4], m.m[5], m.m[6]};
    const Vec3 z = inverse * Vec3{m.m[8], m.m[9], m.m[10]};
    return Vec3{x.x, y.y, z.z};
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    this->rotation(rotation);
    this->position(position);
}

void Transform::Translate(Vec3 translation, Space relativeTo) {
    // A Self step turns with the object but ignores its scale, so its length is in world units.
    position(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
    const Quat turn = Quat::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        localRotation(localRotation_ * turn);
    else
        rotation(turn * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        localRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
    else
        rotation(Quat::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = Quat::AngleAxis(degrees, axis);
    // With the point at x = 3 and the object at x = 5, a half turn about y puts it at x = 1.
    position(point + turn * (position() - point));
    rotation(turn * rotation());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    const Vec3 direction = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() > 0.0f) rotation(Quat::LookRotation(direction, worldUp));
}

// Unlinks both sides but leaves the cached pose alone; the caller must mark it dirty afterwards.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    assert(!(parent && parent->IsChildOf(*this)) && "a transform cannot become a child of its own descendant");
    // Still refuses a cycle where asserts are compiled out; the walks up the parents would never
    // end in one.
    if (parent && parent->IsChildOf(*this)) return;
    assert((!parent || parent->gameObject().isTemplate() == gameObject().isTemplate()) &&
           "templates and live objects do not mix in one hierarchy");

    // Read before the links change, since afterwards the pose would be derived from the new
    // parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    if (worldPositionStays) {
        if (parent_) {
            localRotation_ = (Quat::Inverse(parent_->rotation()) * worldRotation).normalized();
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            const Vec3 parentScale = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 gives 3; a parent scale of zero keeps the
            // world value instead of dividing.
            auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
            localScale_ = Vec3{divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                               divide(worldScale.z, parentScale.z)};
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    dirty_ = false;  // force the walk: the whole subtree's world pose changed
    MarkDirty();
    LocalPositionChanged();
    gameObject().RefreshHierarchyState();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject().scene().RootIndex(gameObject());
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // the order of roots carries no meaning
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index counts the other siblings: moving A in A, B, C to 2
    // gives B, C, A, and 9 does the same.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
    // The pose is unchanged, so nothing turns dirty; only the version shows the new order.
    ++version_;
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Each name is matched against direct children only, and the first match in sibling order wins.
// For "Arm/Hand" it steps to the child Arm, then to Arm's child Hand; a miss at either step gives
// null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_)
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and counts as not found.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace ws
