#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/physics/ContactListener.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class MeshCollider;
class MeshFilter;
class MeshRenderer;
class Rigidbody;

/// One sliceable piece of an item, with its own mesh, convex mesh collider and rigid body.
/// A weapon's collider touching it slices it along the weapon's plane: this piece keeps the
/// upper part and a copy of it takes the lower one, and both are thrown apart. The same
/// collider is heard again only after `cutCooldown` seconds, counted across every part cut
/// from the same piece.
class Cuttable : public Behaviour<Cuttable>, public ContactListener {
public:
    /// Draws the cut faces, and colours the cut debris.
    std::shared_ptr<Material> sliceMaterial;
    float particlesScale = 1.0f;
    /// Splashes (in `color`) instead of throwing debris.
    bool isLiquid = false;
    Color color = Color::white();
    /// The lower part made by this piece's last slice.
    Ref<Cuttable> part;

    Cuttable() = default;
    /// A copy starts with a cool-down map of its own; the slice hands the part the shared one.
    Cuttable(const Cuttable& other);

    Rigidbody* body() const;
    void body(Rigidbody* body);
    MeshCollider* coll() const;
    void coll(MeshCollider* collider);

    /// Game time of the last accepted contact per collider (by instance id), shared by a
    /// piece and every part cut from it.
    using CutTimes = std::unordered_map<uint64_t, float>;
    const std::shared_ptr<CutTimes>& lastCut() const { return lastCut_; }

    /// Slices the piece by the plane through `point` with `normal` (world space), as a weapon
    /// hit does after its push: false when the result would be degenerate and the piece stays whole.
    bool Slice(Vec3 point, Vec3 normal);

    void OnCollisionEnter(const Collision& collision) override;

    /// The most hits a frame slices; later ones wait for the next frame's physics step, so that a
    /// blade entering a whole item at once spreads its slicing over a few frames.
    static constexpr int kSlicesPerFrame = 2;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    /// Whether this frame may slice once more, counting the slice if so.
    static bool TakeSlice();
    /// Slices by the plane of a hit and tells the item.
    void SliceHit(Vec3 point, Vec3 normal);

    // A hit still to be sliced, in the piece's own space: it moves with the piece until then.
    bool waiting_ = false;
    Vec3 waitingPoint_;
    Vec3 waitingNormal_;

    Ref<Rigidbody> body_;
    Ref<MeshCollider> coll_;
    Ref<MeshFilter> filter_;
    Ref<MeshRenderer> rend_;
    std::shared_ptr<CutTimes> lastCut_ = std::make_shared<CutTimes>();
    float cutCooldown_ = 1.0f;
};

}  // namespace ws
