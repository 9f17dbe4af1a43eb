#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace ws {

/// The palette items are made of, by the names content/items.json uses: skins (what a piece
/// shows: "apple-red", "crust", "glass-green", "oak"...) and insides (what its cut faces show:
/// "apple-flesh", "orange-segments", "melon-red", "oak-rings"...). Each is a "Lit" material made
/// once with its painted texture (painted when first drawn) and shared by every template.
/// Glass and ice are transparent. Build one and hand it to every `ItemFactory::Build`.
class ItemMaterials {
public:
    ItemMaterials();

    /// In the order the README lists them.
    static const std::vector<std::string>& skinNames();
    static const std::vector<std::string>& insideNames();
    /// The inside a skin has unless a piece says otherwise ("apple-red" gives "apple-flesh");
    /// empty for an unknown skin.
    static std::string_view UsualInside(std::string_view skin);

    /// Null for a name it does not know.
    std::shared_ptr<Material> Skin(std::string_view name) const;
    std::shared_ptr<Material> Inside(std::string_view name) const;
    /// The colour of an inside's debris and splashes; white for an unknown name.
    static Color InsideColor(std::string_view name);

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> skins_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> insides_;
};

}  // namespace ws
