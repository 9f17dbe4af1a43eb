/*
 * Keeps the layer names and a symmetric table of colliding pairs, one 32-bit mask per layer. All
 * pairs collide until Ignore clears them.
 */
#include "platform/physics/PhysicsLayers.h"

#include "platform/system/Log.h"

namespace ws {

PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    masks_.fill(0xffffffffu);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    // Static, so the returned reference stays valid.
    static const std::string none;
    return InRange(layer) ? names_[static_cast<size_t>(layer)] : none;
}

bool PhysicsLayers::DefineLayer(int layer, std::string name) {
    if (layer < 1 || layer >= kCount) {
        Log::Error("physics layer " + std::to_string(layer) + " cannot be named (1 to " + std::to_string(kCount - 1) + " can)");
        return false;
    }
    // A layer may be given its own name again. An empty name finds no holder and so clears the
    // layer's name.
    const int holder = NameToLayer(name);
    if (holder >= 0 && holder != layer) {
        Log::Error("the physics layer name '" + name + "' is already layer " + std::to_string(holder));
        return false;
    }
    names_[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

void PhysicsLayers::Ignore(int layer1, int layer2, bool ignore) {
    if (!InRange(layer1) || !InRange(layer2)) {
        Log::Error("physics layers " + std::to_string(layer1) + " and " + std::to_string(layer2) +
                   ": layers run from 0 to " + std::to_string(kCount - 1));
        return;
    }
    // Collide reads one row, so both are kept equal: ignoring 3 and 5 clears bit 5 of mask 3 and
    // bit 3 of mask 5.
    const auto set = [ignore](uint32_t& mask, int bit) {
        if (ignore)
            mask &= ~(1u << bit);
        else
            mask |= 1u << bit;
    };
    set(masks_[static_cast<size_t>(layer1)], layer2);
    set(masks_[static_cast<size_t>(layer2)], layer1);
}

bool PhysicsLayers::Ignored(int layer1, int layer2) const {
    return InRange(layer1) && InRange(layer2) && !Collide(layer1, layer2);
}

}  // namespace ws
