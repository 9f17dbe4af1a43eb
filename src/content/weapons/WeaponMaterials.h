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
/// the wheels' stones and the stage strip, and the game's looks for strips and locked weapons. Build one and hand it to every `WeaponFactory::Build`.
class WeaponMaterials {
public:
    WeaponMaterials();
    /// With the game's own looks: the film the stage strips blink with (each on a copy of its
    /// own) and the silhouette locked weapons wear; either may be null.
    WeaponMaterials(std::shared_ptr<Material> stage, std::shared_ptr<Material> locked);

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
    /// The game's stage film, given to every blade; null when none was given.
    const std::shared_ptr<Material>& stage() const { return stage_; }
    /// The game's locked silhouette, given to every weapon; null when none was given.
    const std::shared_ptr<Material>& locked() const { return locked_; }

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> edges_;
    std::vector<std::shared_ptr<Material>> stones_;
    std::shared_ptr<Material> strip_;
    std::shared_ptr<Material> stage_;
    std::shared_ptr<Material> locked_;
};

}  // namespace ws
