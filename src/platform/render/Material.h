#pragma once

#include <cstdint>
#include <functional>  // std::less<> lets the maps look up by string_view
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/ChangeStamp.h"
#include "platform/render/Texture.h"

namespace ws {

/// How a surface is drawn: a shader by name and its named properties ("_Color", "_Intensity",
/// "_MainTex"). Shared by default through `std::shared_ptr<Material>`; a renderer makes its
/// own instance (a `Copy`) when one object needs different values. Reading an absent property
/// gives black, 0 or null and adds nothing.
class Material {
public:
    /// The shader the renderer falls back on: lit, tinted by "_Color" and "_MainTex".
    static constexpr std::string_view kDefaultShader = "Lit";
    /// Drawn in ascending queue order; from `kTransparentQueue` on, blended and sorted back to front.
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    /// Starts with "_Color" white, so an untouched material shows its texture or plain white.
    explicit Material(std::string shader = std::string(kDefaultShader));
    static std::shared_ptr<Material> Create(std::string shader = std::string(kDefaultShader));
    /// A "Lit" material called `name`: its colour, metallic and smoothness, and a texture if given.
    static std::shared_ptr<Material> CreateLit(std::string name, Color color, float metallic, float smoothness,
                                               std::shared_ptr<Texture> texture = nullptr);
    /// An independent copy under a new pointer; textures stay shared.
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    const std::string& name() const { return name_; }
    void name(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void shader(std::string shader);

    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    bool HasColor(std::string_view property) const { return colors_.count(property) != 0; }

    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasFloat(std::string_view property) const { return floats_.count(property) != 0; }

    Vec3 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, Vec3 value);
    bool HasVector(std::string_view property) const { return vectors_.count(property) != 0; }

    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    /// A null texture removes the property.
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    bool HasTexture(std::string_view property) const { return textures_.count(property) != 0; }

    /// The main tint, "_Color".
    Color color() const { return GetColor("_Color"); }
    void color(Color value) { SetColor("_Color", value); }
    /// The main texture, "_MainTex".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void mainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    int renderQueue() const { return renderQueue_; }
    void renderQueue(int queue);
    bool transparent() const { return renderQueue_ >= kTransparentQueue; }
    /// Moves the material to the transparent queue, or back to the opaque one.
    void transparent(bool transparent) { renderQueue(transparent ? kTransparentQueue : kOpaqueQueue); }

    /// Every property by name, for the renderer to set its uniforms from.
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Vec3, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

    /// Changes whenever a property, the shader or the queue does (not when a value is set to what
    /// it already was); never 0. A texture's own pixels carry their own version.
    uint64_t version() const { return version_; }

private:
    template <class Map, class Value>
    void Set(Map& map, std::string_view property, Value value);

    std::string name_;
    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec3, std::less<>> vectors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    int renderQueue_ = kOpaqueQueue;
    uint64_t version_ = ChangeStamp::Next();
};

}  // namespace ws
