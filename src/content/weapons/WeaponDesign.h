#pragma once

#include <string>

namespace ws {

/// One weapon as content/sets.json describes it; `WeaponFactory` turns it into a template.
/// Everything the blade needs for grinding (outline, stages, wheels, targets, starting
/// deviation) is derived from these few choices by the generator, never typed by hand.
struct WeaponDesign {
    /// Shown on screens, e.g. "Chef's Knife".
    std::string name;
    /// The outline family: "kitchen", "dagger", "tanto", "cleaver", "katana", "scimitar",
    /// "machete", "kukri", "double-axe", "shuriken", and the others the generator knows.
    std::string family;
    /// Blade length along its axis, in scene units (about 0.6 to 1.6).
    float length = 1.0f;
    /// Width factor on the family's usual width (about 0.7 to 1.3).
    float width = 1.0f;
    /// Family-specific bend or sweep in [-1, 1]: 0 is the family's plain shape.
    float curve = 0.0f;
    /// Grinding stages, 1 to 4; the generator spreads them over the edges it grinds.
    int stages = 2;
    /// Copies of the blade around the weapon (1 to 4); the family may require a count.
    int layers = 1;
    /// A bonus weapon: a key to a treasure chest.
    bool bonus = false;
    /// Turns on its shelf in the sets screen.
    bool rotateInSet = false;
    /// Material names: "steel", "damascus", "bronze", "gold", "obsidian" for the blade;
    /// "wood", "darkwood", "leather", "bone", "steel", "brass" for the handle and the guard.
    std::string steel = "steel";
    std::string grip = "wood";
    std::string guard = "brass";
    /// "round", "wrapped", "octagon", "ring" or "none" (the family may ignore it).
    std::string handleStyle = "round";
    /// Varies the small details (ripples, notches, wheel profiles) of one design.
    int seed = 0;
};

}  // namespace ws
