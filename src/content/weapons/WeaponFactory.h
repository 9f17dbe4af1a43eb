#pragma once

#include <memory>

#include "weapons/Weapon.h"  // what Build returns

namespace ws {

class Scene;
class WeaponMaterials;
struct WeaponDesign;

/// Makes weapon templates: from one design, a root with its `Weapon`, the "Blade" with its
/// layers ("Face i" and the mirrored "Back i") and stage strips ("Stage Face", the mirrored
/// "Stage Back"), the "Handle", and the stage wheels under "Grinders" (inactive, so pictures of
/// the weapon never show them; the player takes them out for grinding and puts them back).
class WeaponFactory {
public:
    /// A new template in `scene`'s template store, named after the design. An unknown family or
    /// material is logged, naming the weapon and the field, and the usual one is used.
    static Weapon& Build(Scene& scene, const WeaponDesign& design, const WeaponMaterials& materials);
    /// The same template, checked as `Build` checks it, with only its root (the `Weapon` and its
    /// body) built now; the blade, the handle and the wheels are built when it is first copied.
    static Weapon& BuildLater(Scene& scene, const WeaponDesign& design, std::shared_ptr<const WeaponMaterials> materials);
};

}  // namespace ws
