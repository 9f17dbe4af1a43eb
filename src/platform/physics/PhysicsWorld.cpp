#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"

namespace ws {

namespace {

PhysicsWorld* live = nullptr;  // the instance, while it exists

// Static colliders never meet; every other pair is kept and judged afresh each step, so that a
// change of layers or of a kinematic flag holds at once.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
        return first->getUserIndex() != PhysicsWorld::kStaticTag || second->getUserIndex() != PhysicsWorld::kStaticTag;
    }
};

// A pair that may not touch now is skipped, and what it had touched is dropped so that neither
// the solver nor the contact events see it.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (live && !live->Collides(a, b)) {
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet's world, refitting at the start of a step only the boxes that the last step's sweeps did
// not already refit where their bodies ended.
class Dynamics : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void BeginStep() { ++step_; }
    // Refits one body's box where it is now, and marks it so until it is moved again.
    void Refit(btCollisionObject& object) {
        updateSingleAabb(&object);
        object.setUserIndex2(step_);
        object.setUserIndex3(object.getUpdateRevisionInternal());
        refitStep_ = step_;
    }

    void updateAabbs() override {
        const bool refitLastStep = refitStep_ == step_ - 1;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
            // Nothing has moved it since (a move or a new shape counts a revision).
            if (refitLastStep && object->getUserIndex2() == refitStep_ && object->getUserIndex3() == object->getUpdateRevisionInternal())
                continue;
            updateSingleAabb(object);
        }
    }

private:
    int step_ = 0;
    int refitStep_ = -1;
};

struct SweepHit {
    ColliderShape* other;
    float fraction;
    Vec3 point;
    Vec3 normal;
};

// Every collider a convex sweep of `mine` crosses, not only the first; what it already touches
// is passed over.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const btCollisionObject& self, const ColliderShape& mine, const PhysicsWorld& world,
                  const ContactTracker& contacts, bool againstDynamic, std::vector<SweepHit>& hits)
        : self_(self), mine_(mine), world_(world), contacts_(contacts), againstDynamic_(againstDynamic), hits_(hits) {
        const PhysicsBody& body = *PhysicsWorld::BodyOf(self);
        selfDriven_ = body.driven() || !body.dynamic();
        motion_ = body.StepMotion();
        from_ = body.poseBefore().getOrigin();
        to_ = body.bullet().getWorldTransform().getOrigin();
        reach_ = body.reach();
        thinnest_ = body.thinnest();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& other = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (&other == &self_ || !world_.Collides(self_, other)) return false;
        const PhysicsBody* body = PhysicsWorld::BodyOf(other);
        if (body && body->dynamic() && !body->driven()) {
            if (!againstDynamic_) return false;
            // Two free bodies: a motion shorter than both their thicknesses cannot carry one through
            // the other, so where they cross they overlap at the end of the step and meet there.
            if (!selfDriven_ && motion_ <= thinnest_ + body->thinnest()) return false;
            // Nor can one whose ball (round its centre, as far as it reaches) passes the other's by.
            if (!selfDriven_) {
                const btVector3 centre = other.getWorldTransform().getOrigin();
                const btVector3 path = to_ - from_;
                const btScalar along = path.length2() > 0 ? btClamped((centre - from_).dot(path) / path.length2(), btScalar(0), btScalar(1)) : btScalar(0);
                const btScalar reach = reach_ + body->reach();
                if ((from_ + path * along - centre).length2() > reach * reach) return false;
            }
        }
        const ColliderShape* only = PhysicsWorld::ShapeOf(other, -1);
        return !only || !contacts_.Touching(mine_, *only);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hits_.push_back(SweepHit{PhysicsWorld::ShapeOf(*result.m_hitCollisionObject, child), result.m_hitFraction,
                                 FromBullet(result.m_hitPointLocal), FromBullet(normal)});
        // The closest fraction stays at 1, so objects further along are still tested.
        return m_closestHitFraction;
    }

private:
    const btCollisionObject& self_;
    const ColliderShape& mine_;
    const PhysicsWorld& world_;
    const ContactTracker& contacts_;
    bool againstDynamic_;
    bool selfDriven_ = false;
    float motion_ = 0.0f;
    btVector3 from_, to_;  // its centre's path this step
    float reach_ = 0.0f;
    float thinnest_ = 0.0f;
    std::vector<SweepHit>& hits_;
};

}  // namespace

PhysicsWorld& PhysicsWorld::instance() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld* PhysicsWorld::existing() { return live; }

PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<PairFilter>()) {
    // The broadphase pads each box by this much so small moves keep their pairs; Bullet's 5 cm
    // would pair every piece of an item with every other.
    gDbvtMargin = 0.005f;
    Rebuild();
    live = this;
}

void PhysicsWorld::Rebuild() {
    // The old ones go in the reverse order of their making: each uses those made before it.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<Dynamics>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
    contacts_ = ContactTracker();
    // Pairs are found once a step, tree against tree, not again for every box that moves.
    static_cast<btDbvtBroadphase&>(*broadphase_).m_deferedcollide = true;
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    dispatcher_->setNearCallback(&NearCallback);
    // Boxes are refitted when something moves them; the rest keep theirs.
    world_->setForceUpdateAllAabbs(false);
    // A box covers where its body is, not also where it may go: contacts are found where bodies
    // are, and what a fast body passes on its way is the sweep's to find.
    world_->getDispatchInfo().m_useContinuous = false;
    // Pieces are centimetres across: split impulses take over from a millimetre of overlap, not four centimetres.
    world_->getSolverInfo().m_splitImpulsePenetrationThreshold = -0.001f;
}

void PhysicsWorld::RebuildIfEmpty() {
    // Bullet's broadphase tree, pair cache and pools keep the shape of everything that was ever in
    // them, and steer how the next scene's pairs are found and solved: an empty world starts over.
    if (bodies_.empty() && shapes_.empty() && !stepping_ && world_->getNumCollisionObjects() == 0) Rebuild();
}

PhysicsWorld::~PhysicsWorld() { live = nullptr; }

void PhysicsWorld::gravity(Vec3 gravity) {
    gravity_ = gravity;
    for (PhysicsBody* body : bodies_) {
        body->GravityChanged();
        if (body->dynamic()) body->bullet().activate(true);
    }
}

void PhysicsWorld::Unregister(PhysicsBody& body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
    RebuildIfEmpty();
}

void PhysicsWorld::Unregister(ColliderShape& shape) {
    shapes_.erase(std::remove(shapes_.begin(), shapes_.end(), &shape), shapes_.end());
    RebuildIfEmpty();
}

void PhysicsWorld::ShapeReplaced(btCollisionObject& object) {
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), dispatcher_.get());
    world_->updateSingleAabb(&object);
}

PhysicsBody* PhysicsWorld::BodyOf(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyTag ? static_cast<PhysicsBody*>(object.getUserPointer()) : nullptr;
}

ColliderShape* PhysicsWorld::ShapeOf(const btCollisionObject& object, int child) {
    if (object.getUserIndex() == kStaticTag) return static_cast<ColliderShape*>(object.getUserPointer());
    const PhysicsBody* body = BodyOf(object);
    return body ? body->ChildCollider(child) : nullptr;
}

bool PhysicsWorld::Collides(const btCollisionObject& a, const btCollisionObject& b) const {
    const PhysicsBody* first = BodyOf(a);
    const PhysicsBody* second = BodyOf(b);
    // Kinematic and static colliders only meet dynamic bodies.
    if (!(first && first->dynamic()) && !(second && second->dynamic())) return false;
    const ColliderShape* firstShape = first ? nullptr : ShapeOf(a, -1);
    const ColliderShape* secondShape = second ? nullptr : ShapeOf(b, -1);
    const int layerA = first ? first->layer() : firstShape ? firstShape->layer() : -1;
    const int layerB = second ? second->layer() : secondShape ? secondShape->layer() : -1;
    return layers_.Collide(layerA, layerB);
}

void PhysicsWorld::Step(float step) {
    if (!(step > 0.0f) || stepping_) return;
    stepping_ = true;
    for (size_t i = 0; i < shapes_.size(); ++i) shapes_[i]->Refresh();
    auto& dynamics = static_cast<Dynamics&>(*world_);
    dynamics.BeginStep();
    for (PhysicsBody* body : bodies_) body->BeforeStep(step);
    // One step of exactly `step`: no sub-steps, no interpolation.
    world_->stepSimulation(step, 0, step);
    for (PhysicsBody* body : bodies_) body->AfterStep();

    contacts_.Clear();
    contacts_.AddManifolds(*dispatcher_, *this);
    contacts_.Sort();
    swept_.clear();
    for (PhysicsBody* body : bodies_)
        if (body->rigidbody().collisionDetectionMode() != CollisionDetectionMode::Discrete && body->MovedFar()) swept_.push_back(body);
    if (!swept_.empty()) {
        // The sweeps look for what is in the way where it ended this step.
        for (PhysicsBody* body : bodies_)
            if (body->bullet().isActive() && !body->bullet().isStaticObject()) dynamics.Refit(body->bullet());
        for (PhysicsBody* body : swept_) Sweep(*body);
    }
    for (PhysicsBody* body : bodies_) body->WriteBack();
    const std::vector<ContactEvent> events = contacts_.TakeNew();
    stepping_ = false;
    ContactTracker::Deliver(events);
}

void PhysicsWorld::Sweep(PhysicsBody& body) {
    const bool againstDynamic = body.rigidbody().collisionDetectionMode() == CollisionDetectionMode::ContinuousDynamic;
    const btTransform& from = body.poseBefore();
    const btTransform to = body.bullet().getWorldTransform();
    std::vector<SweepHit> hits;
    float rewind = 1.0f;
    for (size_t i = 0; i < body.children().size(); ++i) {
        ColliderShape* mine = body.children()[i];
        const btTransform start = from * body.childTransform(static_cast<int>(i));
        const btTransform end = to * body.childTransform(static_cast<int>(i));
        hits.clear();
        SweepCallback callback(body.bullet(), *mine, *this, contacts_, againstDynamic, hits);
        world_->convexSweepTest(mine->shape(), start, end, callback, 0.0f);
        for (const SweepHit& hit : hits) {
            if (!hit.other || contacts_.Touching(*mine, *hit.other)) continue;
            // Oriented from what was hit towards the sweeping collider, where they met.
            const Vec3 center = FromBullet(start.getOrigin().lerp(end.getOrigin(), hit.fraction));
            const Vec3 normal = Vec3::Dot(hit.normal, center - hit.point) < 0.0f ? -hit.normal : hit.normal;
            contacts_.AddSwept(*mine, *hit.other, hit.point, normal, 0.0f);
            rewind = std::min(rewind, hit.fraction);
        }
    }
    // A free body stops where it met what it would have passed; a driven one goes where it is driven.
    if (rewind < 1.0f && body.dynamic() && !body.driven()) body.RewindTo(rewind);
}

void PhysicsWorld::Reset() {
    layers_ = PhysicsLayers();
    gravity(Vec3{0.0f, -9.81f, 0.0f});
}

}  // namespace ws
