#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ws {

/// The named physics layers and which pairs of them collide: a value the world keeps and reads
/// whenever two objects might touch, so a change holds from the next contact test on.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    PhysicsLayers();

    /// The layer called `name`, or -1.
    int NameToLayer(std::string_view name) const;
    /// Empty for an unnamed or out-of-range layer.
    const std::string& LayerToName(int layer) const;
    /// Names a layer 1 to kCount - 1; refuses (with an error line) a name another layer has.
    bool DefineLayer(int layer, std::string name);

    /// Out-of-range layers are refused with an error line.
    void Ignore(int layer1, int layer2, bool ignore);
    bool Ignored(int layer1, int layer2) const;
    /// Out-of-range layers collide with nothing.
    bool Collide(int layer1, int layer2) const {
        return InRange(layer1) && InRange(layer2) && (masks_[static_cast<size_t>(layer1)] >> layer2 & 1u) != 0;
    }

private:
    static bool InRange(int layer) { return layer >= 0 && layer < kCount; }

    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> masks_;  // bit j of masks_[i]: layers i and j collide
};

}  // namespace ws
