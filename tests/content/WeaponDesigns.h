#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "content/weapons/BladeFamily.h"
#include "content/weapons/WeaponDesign.h"

namespace ws {

// Names a design in failure messages instead of dumping its bytes.
inline void PrintTo(const WeaponDesign& d, std::ostream* out) {
    *out << d.family << " (stages " << d.stages << ", layers " << d.layers << ", length " << d.length << ", width " << d.width << ", curve "
         << d.curve << ", seed " << d.seed << ")";
}

}  // namespace ws

namespace ws::test {

inline WeaponDesign Design(const std::string& family, int stages, float length = 1.0f, float width = 1.0f,
                           float curve = 0.0f, int seed = 0, int layers = 1) {
    WeaponDesign d;
    d.name = family + " " + std::to_string(stages) + " " + std::to_string(seed);
    d.family = family;
    d.stages = stages;
    d.length = length;
    d.width = width;
    d.curve = curve;
    d.seed = seed;
    d.layers = layers;
    return d;
}

/// Every family at its plain shape, and again at the edges of the design ranges: short and
/// narrow with one stage, long and wide and bent with four stages and three layers, and one in
/// between with two layers.
inline std::vector<WeaponDesign> EveryFamily() {
    std::vector<WeaponDesign> designs;
    for (const std::string& family : BladeFamily::names()) {
        designs.push_back(Design(family, 2));
        designs.push_back(Design(family, 1, 0.6f, 0.7f, -1.0f, 7));
        designs.push_back(Design(family, 4, 1.6f, 1.3f, 1.0f, 11, 3));
        designs.push_back(Design(family, 3, 0.8f, 1.15f, 0.5f, 23, 2));
    }
    return designs;
}

}  // namespace ws::test
