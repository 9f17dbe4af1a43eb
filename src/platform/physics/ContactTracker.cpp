/*
 * Turns Bullet's contact points into events for pairs of colliders that have just begun to touch.
 * AddManifolds and AddSwept gather points, Sort must run before Touching is asked, and TakeNew
 * sorts for itself, compares with the previous step's keys in touching_ and leaves the gathering
 * list empty. A pair is stored with the smaller collider id first, so either order from Bullet
 * ends under one key with normals in one direction. Deliver then works from the events alone,
 * because listeners may change the world while they are told.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace ws {

namespace {

// A static collider has no body and counts as standing still.
Vec3 VelocityOf(const ColliderShape& shape) { return shape.body() ? shape.body()->stepVelocity() : Vec3::zero(); }

// Tells one side of a new pair: `self` receives, `points` have their normals towards it.
void Tell(const Ref<Collider>& self, const Ref<Collider>& other, const std::vector<ContactPoint>& points,
          Vec3 relativeVelocity) {
    Collider* receiver = self.get();
    Collider* sender = other.get();
    // A collider that left the world in an earlier listener takes its pairs with it.
    if (!receiver || !sender || !ColliderShape::Of(*receiver) || !ColliderShape::Of(*sender)) return;
    Collision collision;
    collision.collider = sender;
    collision.rigidbody = sender->attachedRigidbody();
    collision.thisCollider = receiver;
    collision.contacts = points;
    collision.relativeVelocity = relativeVelocity;

    // Listeners are collected before the first is called, since a callback that adds or removes
    // components would upset the walk over components().
    std::vector<Ref<Component>> listeners;
    const GameObject* own = &receiver->gameObject();
    const Rigidbody* body = receiver->attachedRigidbody();
    const GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    for (const GameObject* object : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!object) continue;
        for (Component* component : object->components())
            if (dynamic_cast<ContactListener*>(component)) listeners.emplace_back(component);
    }
    // Each reference is resolved just before its call, because an earlier listener may have
    // destroyed or disabled this one.
    for (const Ref<Component>& ref : listeners)
        if (Component* component = ref.get(); component && component->isActiveAndEnabled())
            dynamic_cast<ContactListener*>(component)->OnCollisionEnter(collision);
}

}  // namespace

void ContactTracker::AddManifolds(btDispatcher& dispatcher, const PhysicsWorld& world) {
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& first = *manifold.getBody0();
        const btCollisionObject& second = *manifold.getBody1();
        if (!world.Collides(first, second)) continue;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Bullet also keeps points of pairs that are close but apart. Distance is negative in
            // an overlap, so -0.02 and 0.0005 pass while 0.003 is skipped.
            if (point.getDistance() > kTouchDistance) continue;
            ColliderShape* a = PhysicsWorld::ShapeOf(first, point.m_index0);
            ColliderShape* b = PhysicsWorld::ShapeOf(second, point.m_index1);
            if (!a || !b) continue;
            const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            // Bullet's normal lies on b and points towards a.
            Add(*a, *b, FromBullet(middle), FromBullet(point.m_normalWorldOnB), point.getDistance());
        }
    }
}

void ContactTracker::Add(ColliderShape& a, ColliderShape& b, Vec3 point, Vec3 normal, float separation) {
    const uint64_t idA = a.collider().instanceId();
    const uint64_t idB = b.collider().instanceId();
    // Swapping the pair turns the normal as well: a contact of ids 7 and 3 with its normal up is
    // stored as 3 and 7 with its normal down.
    if (idA < idB)
        touches_.push_back(Touch{{idA, idB}, &a, &b, ContactPoint{point, normal, separation}});
    else
        touches_.push_back(Touch{{idB, idA}, &b, &a, ContactPoint{point, -normal, separation}});
}

void ContactTracker::AddSwept(ColliderShape& a, ColliderShape& b, Vec3 point, Vec3 normal, float separation) {
    Add(a, b, point, normal, separation);
}

void ContactTracker::Sort() {
    // Brings equal keys together, which the grouping in TakeNew relies on, and puts the smallest
    // separation, the deepest point, first in each pair.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.key != y.key ? x.key < y.key : x.point.separation < y.point.separation;
    });
    sorted_ = touches_.size();
}

bool ContactTracker::Touching(const ColliderShape& a, const ColliderShape& b) const {
    const uint64_t idA = a.collider().instanceId();
    const uint64_t idB = b.collider().instanceId();
    const Key key = idA < idB ? Key{idA, idB} : Key{idB, idA};
    // AddSwept appends behind sorted_ in no order, so the binary search stops there; a swept pair
    // is not found until the next Sort.
    const auto end = touches_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    const auto it = std::lower_bound(touches_.begin(), end, key, [](const Touch& t, const Key& k) { return t.key < k; });
    return it != end && it->key == key;
}

std::vector<ContactEvent> ContactTracker::TakeNew() {
    Sort();
    std::vector<ContactEvent> events;
    std::vector<Key> now;
    // Each round handles one pair's run from i up to end: keys A, A, B give the runs 0 to 2 and 2
    // to 3.
    for (size_t i = 0; i < touches_.size();) {
        size_t end = i;
        while (end < touches_.size() && touches_[end].key == touches_[i].key) ++end;
        const Touch& first = touches_[i];
        // Keys arrive in ascending order, once per pair, so the list can serve the next step's
        // binary search as it is.
        now.push_back(first.key);
        if (!std::binary_search(touching_.begin(), touching_.end(), first.key)) {
            // Velocities are copied now, so a listener that changes a body's speed does not alter
            // what later listeners hear.
            ContactEvent event{&first.a->collider(), &first.b->collider(), {}, VelocityOf(*first.a), VelocityOf(*first.b)};
            for (size_t k = i; k < end; ++k) event.points.push_back(touches_[k].point);
            events.push_back(std::move(event));
        }
        i = end;
    }
    // Pairs without a point this step drop out here, and count as new when they next touch.
    touching_ = std::move(now);
    touches_.clear();
    sorted_ = 0;
    return events;
}

void ContactTracker::Forget(uint64_t colliderId) {
    // Removal keeps the remaining keys in order, as the binary search needs. If the collider
    // returns and still touches, the pair is told again.
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                   [colliderId](const Key& k) { return k.first == colliderId || k.second == colliderId; }),
                    touching_.end());
}

void ContactTracker::Deliver(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& event : events) {
        // Each side hears the other's velocity minus its own: with A moving at 5 along x and B at
        // rest, A is told -5 and B is told 5.
        Tell(event.a, event.b, event.points, event.velocityB - event.velocityA);
        std::vector<ContactPoint> flipped = event.points;
        for (ContactPoint& point : flipped) point.normal = -point.normal;
        Tell(event.b, event.a, flipped, event.velocityA - event.velocityB);
    }
}

}  // namespace ws
