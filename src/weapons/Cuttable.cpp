/*
 * Turns a weapon's contact into a push, an effect and a mesh cut. `OnCollisionEnter` filters
 * repeated contacts, lets the item free its pieces, pushes this one, then slices at once or leaves
 * the hit for `FixedUpdate` when the frame's slices are used up. `Slice` keeps the upper half here
 * and instantiates this object for the lower one. Both halves go on sharing one cool-down map, so
 * a blade still passing through does not cut the new part straight away.
 */
#include "weapons/Cuttable.h"

#include <algorithm>

#include "effects/Effect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/slicing/MeshSlicer.h"
#include "platform/time/Time.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

// Multiplied by the mass, so a piece of mass 2 is pushed with 800 and light and heavy pieces fly
// apart alike.
constexpr float kBlastPerKilogram = 400.0f;
constexpr float kBlastRadius = 5.0f;
// A side of the cut with no more vertices than this is a sliver, not a part.
constexpr int kFewestPartVertices = 5;

}  // namespace

// Component references, a waiting hit and the cool-down map are left at their defaults: they
// belong to the original object, and `Awake` finds the copy's own components.
Cuttable::Cuttable(const Cuttable& other)
    : Behaviour<Cuttable>(other),
      sliceMaterial(other.sliceMaterial),
      particlesScale(other.particlesScale),
      isLiquid(other.isLiquid),
      color(other.color),
      part(other.part),
      cutCooldown_(other.cutCooldown_) {}

Rigidbody* Cuttable::body() const { return body_.get(); }

void Cuttable::body(Rigidbody* body) { body_ = body; }

MeshCollider* Cuttable::coll() const { return coll_.get(); }

void Cuttable::coll(MeshCollider* collider) { coll_ = collider; }

void Cuttable::Awake() {
    body_ = GetComponent<Rigidbody>();
    coll_ = GetComponent<MeshCollider>();
    filter_ = GetComponent<MeshFilter>();
    rend_ = GetComponent<MeshRenderer>();
    lastCut_ = std::make_shared<CutTimes>();
    Rigidbody* rigidbody = body_.get();
    if (!rigidbody) return;
    rigidbody->drag(1.0f);
    rigidbody->angularDrag(1.0f);
    // The mass is the volume of the collider's bounding box: 0.5 by 0.2 by 0.1 weighs 0.01. A body
    // without a mesh collider keeps the mass it has.
    if (const MeshCollider* collider = coll_.get()) {
        const Vec3 size = collider->bounds().size;
        rigidbody->mass(size.x * size.y * size.z);
    }
}

void Cuttable::OnCollisionEnter(const Collision& collision) {
    const Collider* other = collision.collider.get();
    if (!other || collision.contacts.empty()) return;
    const float now = Time::time();
    const uint64_t key = other->instanceId();
    // With a cool-down of 1, a contact accepted at 10.0 blocks the same collider at 10.9 and lets
    // it in at 11.0. A refused contact does not move the stored time, so steady touching cannot
    // extend the wait.
    if (const auto last = lastCut_->find(key); last != lastCut_->end() && now < last->second + cutCooldown_) return;
    (*lastCut_)[key] = now;

    const Weapon* weapon = other->GetComponentInParent<Weapon>();
    if (!weapon) return;
    const Vec3 point = collision.contacts.front().point;
    const Vec3 up = weapon->transform().forward();
    Item* item = GetComponentInParent<Item>();
    if (item) item->Hitted(point);

    Transform* parent = item ? &item->transform() : nullptr;
    if (Effect* effect = Effect::active()) {
        if (isLiquid)
            effect->Liquid(point, up, particlesScale, color, parent);
        else
            effect->Cut(point, up, particlesScale, sliceMaterial, parent);
    }
    // `Hitted` frees just the pieces gathered by `Prepare`; a part made by a later slice is not
    // among them, so the piece frees itself before the push.
    if (Rigidbody* rigidbody = body_.get()) {
        rigidbody->isKinematic(false);
        rigidbody->AddExplosionForce(rigidbody->mass() * kBlastPerKilogram, point, kBlastRadius);
    }
    if (TakeSlice()) {
        SliceHit(point, up);
    } else if (!waiting_) {
        // One hit waits at a time; a second collider's within the frame has only pushed.
        waiting_ = true;
        waitingPoint_ = transform().InverseTransformPoint(point);
        waitingNormal_ = transform().InverseTransformDirection(up);
    }
}

// The counters are static, so the limit covers all pieces together: with 2 per frame, a third hit
// in the same frame gets false whichever piece it lands on. A slice that then fails still counts.
bool Cuttable::TakeSlice() {
    static uint64_t frame = 0;
    static int taken = 0;
    if (Time::frameSerial() != frame) {
        frame = Time::frameSerial();
        taken = 0;
    }
    if (taken >= kSlicesPerFrame) return false;
    ++taken;
    return true;
}

void Cuttable::SliceHit(Vec3 point, Vec3 normal) {
    if (Slice(point, normal))
        if (Item* item = GetComponentInParent<Item>()) item->Sliced();
}

void Cuttable::FixedUpdate() {
    // `waiting_` is tested first, so an idle piece does not use up a slice that another one needs.
    if (!waiting_ || !TakeSlice()) return;
    waiting_ = false;
    SliceHit(transform().TransformPoint(waitingPoint_), transform().TransformDirection(waitingNormal_));
}

bool Cuttable::Slice(Vec3 point, Vec3 normal) {
    MeshFilter* filter = filter_.get();
    MeshRenderer* renderer = rend_.get();
    if (!filter || !renderer) return false;
    auto hull = MeshSlicer::Slice(gameObject(), point, normal, sliceMaterial);
    // Both halves are checked before anything is changed, which is what lets a false result leave
    // the piece whole.
    if (!hull || hull->lower->vertexCount() < kFewestPartVertices || hull->upper->vertexCount() < kFewestPartVertices)
        return false;

    auto slots = renderer->sharedMaterials();
    // A piece that is sliced again already has this slot, and adding it twice would grow the list
    // with every cut.
    if (sliceMaterial && std::find(slots.begin(), slots.end(), sliceMaterial) == slots.end()) {
        slots.push_back(sliceMaterial);
        renderer->sharedMaterials(std::move(slots));
    }
    filter->mesh(hull->upper);
    if (MeshCollider* collider = coll_.get()) collider->sharedMesh(hull->upper);

    // Copied now, so the part starts out holding the upper half and weighs itself by it.
    Cuttable& lower = scene().Instantiate(*this, transform().parent());
    part = &lower;
    // Replaces the empty map the copy was given, so the time just stored for this collider also
    // holds for the lower part.
    lower.lastCut_ = lastCut_;
    if (MeshFilter* lowerFilter = lower.filter_.get()) lowerFilter->mesh(hull->lower);
    if (MeshCollider* lowerCollider = lower.coll_.get()) lowerCollider->sharedMesh(hull->lower);
    if (Rigidbody* lowerBody = lower.body_.get()) {
        // This piece's mass is not recomputed after the cut, so the lower half gets the same force
        // the whole piece was pushed with.
        const float mass = body_ ? body_->mass() : lowerBody->mass();
        lowerBody->AddExplosionForce(mass * kBlastPerKilogram, point, kBlastRadius);
    }
    return true;
}

}  // namespace ws
