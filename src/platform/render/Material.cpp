/*
 * Stores a material's properties in one map per value type and keeps a version number that tells
 * readers when something changed. Getters share Find, which returns a fallback without inserting
 * anything. Property setters go through Set, which takes a new version only for a real change; the
 * shader, the queue and texture removal follow the same rule on their own.
 */
#include "platform/render/Material.h"

namespace ws {

namespace {

template <class Map>
typename Map::mapped_type Find(const Map& map, std::string_view property, typename Map::mapped_type absent) {
    // The maps' transparent comparator accepts the string_view directly, so a lookup builds no
    // temporary string.
    const auto found = map.find(property);
    return found != map.end() ? found->second : absent;
}

}  // namespace

Material::Material(std::string shader) : shader_(std::move(shader)) { colors_.emplace("_Color", Color::white()); }

std::shared_ptr<Material> Material::Create(std::string shader) { return std::make_shared<Material>(std::move(shader)); }

void Material::shader(std::string shader) {
    if (shader == shader_) return;
    shader_ = std::move(shader);
    version_ = ChangeStamp::Next();
}

std::shared_ptr<Material> Material::CreateLit(std::string name, Color color, float metallic, float smoothness,
                                              std::shared_ptr<Texture> texture) {
    auto material = Create("Lit");
    material->name(std::move(name));
    material->color(color);
    material->SetFloat("_Metallic", metallic);
    material->SetFloat("_Smoothness", smoothness);
    // Without a texture "_MainTex" stays absent, so HasTexture reports false for it.
    if (texture) material->mainTexture(std::move(texture));
    return material;
}

// A new name is inserted and a differing value replaced, both ending in a new version; an equal
// value returns early. Setting a float to 0.5 twice therefore changes the version once at most.
// The name is copied into a string only on insertion.
template <class Map, class Value>
void Material::Set(Map& map, std::string_view property, Value value) {
    const auto found = map.find(property);
    if (found == map.end())
        map.emplace(std::string(property), std::move(value));
    else if (found->second != value)
        found->second = std::move(value);
    else
        return;
    version_ = ChangeStamp::Next();
}

Color Material::GetColor(std::string_view property) const { return Find(colors_, property, Color::black()); }

void Material::SetColor(std::string_view property, Color value) { Set(colors_, property, value); }

float Material::GetFloat(std::string_view property) const { return Find(floats_, property, 0.0f); }

void Material::SetFloat(std::string_view property, float value) { Set(floats_, property, value); }

Vec3 Material::GetVector(std::string_view property) const { return Find(vectors_, property, Vec3::zero()); }

void Material::SetVector(std::string_view property, Vec3 value) { Set(vectors_, property, value); }

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    return Find(textures_, property, std::shared_ptr<Texture>());
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    // Null is handled before Set, so the map never stores a null texture. Removing a property that
    // is not there leaves the version alone.
    if (!texture) {
        if (const auto found = textures_.find(property); found != textures_.end()) {
            textures_.erase(found);
            version_ = ChangeStamp::Next();
        }
        return;
    }
    Set(textures_, property, std::move(texture));
}

void Material::renderQueue(int queue) {
    // The transparent setter also comes through here, so repeating it with the same value each
    // frame does not change the version.
    if (queue == renderQueue_) return;
    renderQueue_ = queue;
    version_ = ChangeStamp::Next();
}

}  // namespace ws
