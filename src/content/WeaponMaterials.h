#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Material.h"

namespace ws {

/// The materials weapons are made of, by the names designs use, each made once with its
/// textures and shared by every template: blades ("steel", "damascus", "bronze", "gold",
/// "obsidian"), grips and guards ("wood", "darkwood", "leather", "bone", "steel", "brass"),
/// the wheels' stones and the stage strip. Build one and hand it to every `WeaponFactory::Build`.
class WeaponMaterials {
public:
    WeaponMaterials();

    static const std::vector<std::string>& bladeNames();
    static const std::vector<std::string>& handleNames();

    /// A blade, grip or guard material by name; null for a name it does not know.
    std::shared_ptr<Material> Get(std::string_view name) const;
    /// The freshly ground, brighter look of a blade material's bevels; null for an unknown name.
    std::shared_ptr<Material> Edge(std::string_view blade) const;
    /// A grinding wheel's stone, from coarse (0) to fine (1): darker and rougher when coarse.
    std::shared_ptr<Material> Stone(float fineness) const;
    /// The translucent strip that shows what a stage still has to remove (the game may swap in its own).
    const std::shared_ptr<Material>& strip() const { return strip_; }

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> edges_;
    std::vector<std::shared_ptr<Material>> stones_;
    std::shared_ptr<Material> strip_;
};

}  // namespace ws
