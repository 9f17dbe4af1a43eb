/*
 * Builds the weapon materials once, in the constructor, and then hands out shared pointers to
 * them. Blade and handle materials share one map by name, and the blade ones also get a polished
 * copy for their bevels in a second map. Wheel stones are kept in a list from coarse to fine and
 * picked by a fineness from 0 to 1. Lookups create nothing: an unknown name gives null, which
 * `WeaponFactory` tests to fall back on a usual material.
 */
#include "content/weapons/WeaponMaterials.h"

#include <algorithm>
#include <utility>

#include "content/weapons/WeaponTextures.h"
#include "platform/math/Mathf.h"

namespace ws {

namespace {

std::shared_ptr<Material> Lit(const std::string& name, Color color, float metallic, float smoothness,
                              std::shared_ptr<Texture> texture = nullptr) {
    return Material::CreateLit(name, color, metallic, smoothness, std::move(texture));
}

// The bevels catch the light: the same metal, lighter and more polished.
std::shared_ptr<Material> Polished(const Material& blade) {
    auto edge = blade.Copy();
    edge->name(blade.name() + " edge");
    const Color c = blade.color();
    edge->color(Color::Lerp(c, Color::white(), 0.25f));
    // Steel goes from 0.7 to 0.82; obsidian would reach 1.06 and is held at 0.97.
    edge->SetFloat("_Smoothness", std::min(0.97f, blade.GetFloat("_Smoothness") + 0.12f));
    return edge;
}

constexpr int kStoneGrades = 3;

}  // namespace

// A name added here needs its material stored in the constructor before the edges are made,
// because that loop dereferences each entry.
const std::vector<std::string>& WeaponMaterials::bladeNames() {
    static const std::vector<std::string> names{"steel", "damascus", "bronze", "gold", "obsidian"};
    return names;
}

const std::vector<std::string>& WeaponMaterials::handleNames() {
    static const std::vector<std::string> names{"wood", "darkwood", "leather", "bone", "steel", "brass"};
    return names;
}

WeaponMaterials::WeaponMaterials() : WeaponMaterials(nullptr, nullptr) {}

WeaponMaterials::WeaponMaterials(std::shared_ptr<Material> stage, std::shared_ptr<Material> locked)
    : stage_(std::move(stage)), locked_(std::move(locked)) {
    const auto damascus = WeaponTextures::Damascus();
    // Brushed rather than mirrored, so a blade low on the screen does not only reflect the dark floor.
    materials_["steel"] = Lit("steel", {0.78f, 0.8f, 0.84f, 1}, 0.85f, 0.7f);
    materials_["damascus"] = Lit("damascus", {0.62f, 0.64f, 0.68f, 1}, 1.0f, 0.72f, damascus);
    materials_["bronze"] = Lit("bronze", {0.8f, 0.52f, 0.3f, 1}, 1.0f, 0.66f);
    materials_["gold"] = Lit("gold", {1.0f, 0.77f, 0.34f, 1}, 1.0f, 0.78f);
    // Volcanic glass: black, barely metallic, the smoothest of all.
    materials_["obsidian"] = Lit("obsidian", {0.09f, 0.08f, 0.11f, 1}, 0.25f, 0.94f);
    // Runs once all blade materials are stored: `operator[]` would insert a null pointer for a
    // missing name.
    for (const std::string& name : bladeNames()) edges_[name] = Polished(*materials_[name]);

    // Steel is a handle name too, and shares the blade's entry from above.
    materials_["wood"] = Lit("wood", {0.66f, 0.43f, 0.24f, 1}, 0.0f, 0.35f, WeaponTextures::WoodGrain(3, 14));
    materials_["darkwood"] = Lit("darkwood", {0.34f, 0.2f, 0.12f, 1}, 0.0f, 0.45f, WeaponTextures::WoodGrain(9, 22));
    materials_["leather"] = Lit("leather", {0.46f, 0.27f, 0.15f, 1}, 0.0f, 0.28f, WeaponTextures::Leather());
    materials_["bone"] = Lit("bone", {0.92f, 0.88f, 0.78f, 1}, 0.0f, 0.5f, WeaponTextures::Bone());
    materials_["brass"] = Lit("brass", {0.84f, 0.64f, 0.3f, 1}, 1.0f, 0.68f);

    const auto grit = WeaponTextures::StoneGrit();
    for (int grade = 0; grade < kStoneGrades; ++grade) {
        // Three grades give 0, 0.5 and 1; a single grade would divide by zero.
        const float t = static_cast<float>(grade) / (kStoneGrades - 1);
        // Coarse stones are grey-brown and dull, fine ones pale and a little smoother.
        const Color coarse{0.42f, 0.4f, 0.37f, 1}, fine{0.8f, 0.74f, 0.68f, 1};
        stones_.push_back(Lit("stone " + std::to_string(grade), Color::Lerp(coarse, fine, t), 0.0f,
                              Mathf::Lerp(0.12f, 0.3f, t), grit));
    }

    strip_ = Material::Create("Unlit");
    strip_->name("stage strip");
    strip_->color({1, 1, 1, 0.35f});
    strip_->transparent(true);
}

std::shared_ptr<Material> WeaponMaterials::Get(std::string_view name) const {
    const auto found = materials_.find(name);
    return found == materials_.end() ? nullptr : found->second;
}

// Handle-only materials such as wood have no edge and give null, so a design naming one as its
// blade steel is refused by the factory's check even though `Get` finds it.
std::shared_ptr<Material> WeaponMaterials::Edge(std::string_view blade) const {
    const auto found = edges_.find(blade);
    return found == edges_.end() ? nullptr : found->second;
}

std::shared_ptr<Material> WeaponMaterials::Stone(float fineness) const {
    // Fineness 0, 0.5 and 1 pick grades 0, 1 and 2. With four stages on one edge, the middle two
    // (1/3 and 2/3) scale to 0.67 and 1.33 and share grade 1.
    const int grade = Mathf::Clamp(Mathf::RoundToInt(Mathf::Clamp01(fineness) * (kStoneGrades - 1)), 0, kStoneGrades - 1);
    return stones_[static_cast<size_t>(grade)];
}

}  // namespace ws
