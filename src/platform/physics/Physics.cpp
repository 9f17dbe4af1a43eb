/*
 * A static front for the one PhysicsWorld: calls go straight to its instance, and those about
 * layers on to the layer table it holds. No state is kept here, so gravity, layer names and
 * ignored pairs belong to that world. Arguments are passed on as they come, without a range check
 * at this level.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace ws {

Vec3 Physics::gravity() { return PhysicsWorld::instance().gravity(); }

void Physics::gravity(Vec3 gravity) { PhysicsWorld::instance().gravity(gravity); }

int Physics::NameToLayer(std::string_view name) { return PhysicsWorld::instance().layers().NameToLayer(name); }

const std::string& Physics::LayerToName(int layer) { return PhysicsWorld::instance().layers().LayerToName(layer); }

bool Physics::DefineLayer(int layer, std::string name) {
    return PhysicsWorld::instance().layers().DefineLayer(layer, std::move(name));
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::instance().layers().Ignore(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::instance().layers().Ignored(layer1, layer2);
}

void Physics::Simulate(float step) { PhysicsWorld::instance().Step(step); }

void Physics::Reset() { PhysicsWorld::instance().Reset(); }

}  // namespace ws
