#pragma once

#include <memory>

#include "platform/math/Bounds.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

class btConvexShape;

namespace ws {

class Collider;

/// A Bullet shape made from a collider's geometry at one scale, and where it sits on its object.
/// Colliders of the same mesh at the same scale may share one shape.
struct BuiltShape {
    std::shared_ptr<btConvexShape> shape;  // null when there is nothing to build from
    Vec3 offset;                           // its centre in the object's rotated (unscaled) frame
};

/// Turns box and mesh colliders into Bullet convex shapes and answers geometric questions about
/// them. Every shape has polyhedral features, so contacts are clipped from its true faces: a
/// box's margin lies inside it and a hull's margin (a couple of thousandths) only pads sweeps,
/// so pieces a few centimetres across are not visibly inflated.
class ShapeBuilder {
public:
    /// The collision margin of every shape, in scene units (smaller for boxes thinner than 4 margins).
    static constexpr float kMargin = 0.002f;
    /// The thickness given to a hull of a flat mesh or of fewer than four vertices.
    static constexpr float kThinBox = 0.002f;
    /// A hull of more points than this is cut down to its extreme points along 26 directions.
    static constexpr int kMostHullPoints = 48;

    /// The shape of `collider` with its object's lossy scale `scale` baked in. A hull still in use
    /// for the same vertices at the same scale is shared rather than built again (a copied piece).
    static BuiltShape Build(const Collider& collider, Vec3 scale);
    /// The world-space box around the collider's geometry as its transform stands now.
    static Bounds WorldBounds(const Collider& collider);
    /// The world point of `shape` (placed at `position`, `rotation`) nearest to `point`; `point` when inside.
    static Vec3 ClosestPoint(const btConvexShape& shape, Vec3 position, Quat rotation, Vec3 point);
};

}  // namespace ws
