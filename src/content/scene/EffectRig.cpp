#include "content/scene/EffectRig.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "content/looks/GameSounds.h"
#include "content/looks/GameSprites.h"
#include "effects/Effect.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Scene.h"

namespace ws {

namespace {

using Shape = ParticleSystem::Shape;
using RenderMode = ParticleSystem::RenderMode;

// Blended rather than added: the backgrounds are light, and added light would wash sparks out to white.
std::shared_ptr<Material> Glow(Color color) {
    auto material = Material::Create("Unlit");
    material->color(color);
    material->transparent(true);
    return material;
}

/// A soft sprite from the game's art (circle, star) for round drops and glitter.
std::shared_ptr<Material> SpriteMaterial(std::string_view name, Color color) {
    auto material = Material::Create("Distance");
    material->color(color);
    material->transparent(true);
    if (auto sprite = GameSprites::Get(name)) material->mainTexture(sprite->texture);
    return material;
}

ParticleSystem& AddSystem(Scene& scene, Transform& parent, const char* name, Vec3 up) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().localRotation(Quat::FromToRotation(Vec3::up(), up.normalized()));
    return object.AddComponent<ParticleSystem>();
}

// The wheel's underside throws hot steel down and toward the player, stretched by its speed.
ParticleSystem& GrindSparks(Scene& scene, Transform& parent) {
    ParticleSystem& sparks = AddSystem(scene, parent, "Grind", {0.55f, 0.35f, -0.75f});
    sparks.startLifetime({0.22f, 0.55f});
    sparks.startSpeed({2.2f, 4.6f});
    sparks.startSize({0.014f, 0.03f});
    sparks.startColor({1.0f, 0.62f, 0.2f, 1.0f});
    sparks.gravityModifier(0.9f);
    sparks.drag(0.6f);
    sparks.maxParticles(600);
    sparks.shape(Shape::Cone(32.0f, 0.02f));
    sparks.renderMode(RenderMode::Stretched);
    sparks.lengthScale(1.2f);
    sparks.velocityScale(0.035f);
    sparks.sizeOverLifetime(1.0f, 0.3f);
    sparks.alphaOverLifetime(1.0f, 0.2f);
    sparks.material(Glow({1.0f, 0.85f, 0.55f, 1.0f}));
    sparks.trails(true);
    sparks.trailLifetime(0.25f);
    sparks.trailWidth(0.012f);
    sparks.trailMaterial(Glow({1.0f, 0.38f, 0.06f, 0.6f}));
    return sparks;
}

// A few fat, fast sparks flung straight at the viewer.
ParticleSystem& FrontalSparks(Scene& scene, Transform& parent) {
    ParticleSystem& sparks = AddSystem(scene, parent, "Frontal", {0.0f, 0.3f, -1.0f});
    sparks.startLifetime({0.2f, 0.4f});
    sparks.startSpeed({4.0f, 6.5f});
    sparks.startSize({0.03f, 0.055f});
    sparks.startColor({1.0f, 0.72f, 0.3f, 1.0f});
    sparks.gravityModifier(0.6f);
    sparks.maxParticles(200);
    sparks.shape(Shape::Cone(25.0f, 0.02f));
    sparks.renderMode(RenderMode::Stretched);
    sparks.lengthScale(1.5f);
    sparks.velocityScale(0.03f);
    sparks.material(Glow({1.0f, 0.9f, 0.7f, 1.0f}));
    sparks.trails(true);
    sparks.trailLifetime(0.2f);
    sparks.trailWidth(0.018f);
    sparks.trailMaterial(Glow({1.0f, 0.45f, 0.1f, 0.5f}));
    return sparks;
}

// A fine edge on a small stone: cold, thin, quick sparks along the sharpener's motion.
ParticleSystem& SharpenSparks(Scene& scene, Transform& parent) {
    ParticleSystem& sparks = AddSystem(scene, parent, "Sharpen", Vec3::up());
    sparks.startLifetime({0.15f, 0.35f});
    sparks.startSpeed({1.5f, 3.2f});
    sparks.startSize({0.012f, 0.025f});
    sparks.startColor({0.72f, 0.88f, 1.0f, 1.0f});
    sparks.gravityModifier(0.35f);
    sparks.drag(0.8f);
    sparks.maxParticles(400);
    sparks.shape(Shape::Cone(30.0f, 0.01f));
    sparks.renderMode(RenderMode::Stretched);
    sparks.lengthScale(1.0f);
    sparks.velocityScale(0.03f);
    sparks.sizeOverLifetime(1.0f, 0.2f);
    sparks.material(Glow({0.9f, 0.97f, 1.0f, 1.0f}));
    sparks.trails(true);
    sparks.trailLifetime(0.2f);
    sparks.trailWidth(0.01f);
    sparks.trailMaterial(Glow({0.25f, 0.55f, 1.0f, 0.8f}));
    return sparks;
}

// Small chips of whatever was cut, tumbling as they fall; `Effect::Cut` tints each copy with the
// cut face's colour. Short-lived, so the weapon is clear again before the slow motion ends.
ParticleSystem& CutDebris(Scene& scene, Transform& parent) {
    ParticleSystem& debris = AddSystem(scene, parent, "Cut", Vec3::up());
    debris.startLifetime({0.35f, 0.7f});
    debris.startSpeed({0.8f, 2.4f});
    debris.startSize({0.03f, 0.065f});
    debris.startRotation({0.0f, 360.0f});
    debris.rotationSpeed({-540.0f, 540.0f});
    debris.gravityModifier(1.3f);
    debris.drag(0.6f);
    debris.maxParticles(100);
    debris.shape(Shape::Cone(55.0f, 0.1f));
    debris.sizeOverLifetime(1.0f, 0.6f);
    debris.alphaOverLifetime(1.0f, 0.0f);
    debris.material(SpriteMaterial("chips", Color::white()));
    debris.textureSheet(2, 2);
    return debris;
}

// Round drops, drawn a little long along their flight, that fall and fade within a second;
// `Effect::Liquid` gives each copy the juice's colour.
ParticleSystem& LiquidSplash(Scene& scene, Transform& parent) {
    ParticleSystem& splash = AddSystem(scene, parent, "Liquid", Vec3::up());
    splash.startLifetime({0.35f, 0.8f});
    splash.startSpeed({1.0f, 2.8f});
    splash.startSize({0.015f, 0.04f});
    splash.gravityModifier(1.5f);
    splash.drag(0.4f);
    splash.maxParticles(100);
    splash.shape(Shape::Cone(45.0f, 0.08f));
    splash.sizeOverLifetime(1.0f, 0.5f);
    splash.alphaOverLifetime(1.0f, 0.0f);
    splash.renderMode(RenderMode::Stretched);
    splash.lengthScale(1.0f);
    splash.velocityScale(0.012f);
    splash.material(SpriteMaterial("circle", Color::white()));
    return splash;
}

// Golden stars bursting out and drifting to a stop.
ParticleSystem& UnlockGlitter(Scene& scene, Transform& parent) {
    ParticleSystem& glitter = AddSystem(scene, parent, "Unlock", Vec3::up());
    glitter.duration(0.6f);
    glitter.bursts({{0.0f, 36}, {0.12f, 14}});
    glitter.startLifetime({0.6f, 1.2f});
    glitter.startSpeed({1.5f, 3.5f});
    glitter.startSize({0.08f, 0.2f});
    glitter.startColor({1.0f, 0.86f, 0.32f, 1.0f});
    glitter.gravityModifier(0.25f);
    glitter.drag(2.2f);
    glitter.maxParticles(200);
    glitter.shape(Shape::Sphere(0.15f));
    glitter.sizeOverLifetime(1.0f, 0.0f);
    glitter.alphaOverLifetime(1.0f, 0.3f);
    glitter.material(SpriteMaterial("star", Color::white()));
    return glitter;
}

// White-hot sparks in a ring where the handle seats on the blade.
ParticleSystem& HandleSparks(Scene& scene, Transform& parent) {
    ParticleSystem& sparks = AddSystem(scene, parent, "HandleSparks", Vec3::up());
    sparks.duration(0.3f);
    sparks.bursts({{0.0f, 45}});
    sparks.startLifetime({0.25f, 0.55f});
    sparks.startSpeed({2.0f, 4.5f});
    sparks.startSize({0.025f, 0.05f});
    sparks.startColor({1.0f, 0.86f, 0.45f, 1.0f});
    sparks.gravityModifier(0.8f);
    sparks.maxParticles(200);
    sparks.shape(Shape::Sphere(0.05f));
    sparks.renderMode(RenderMode::Stretched);
    sparks.lengthScale(1.3f);
    sparks.velocityScale(0.04f);
    sparks.material(Glow({1.0f, 0.97f, 0.85f, 1.0f}));
    sparks.trails(true);
    sparks.trailLifetime(0.25f);
    sparks.trailWidth(0.014f);
    sparks.trailMaterial(Glow({1.0f, 0.58f, 0.12f, 0.75f}));
    return sparks;
}

// White, clear at both edges of a ribbon (uv.y 0 and 1) and brightest along its middle, so a
// trail reads as a streak of light rather than a band.
std::shared_ptr<Texture> SoftAcross() {
    constexpr int kWidth = 4, kHeight = 32;
    std::vector<uint8_t> pixels;
    pixels.reserve(kWidth * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        const float across = std::fabs(2.0f * (static_cast<float>(y) + 0.5f) / kHeight - 1.0f);
        const auto alpha = static_cast<uint8_t>(std::lround(255.0f * std::pow(1.0f - across, 1.5f)));
        for (int x = 0; x < kWidth; ++x) pixels.insert(pixels.end(), {255, 255, 255, alpha});
    }
    auto texture = Texture::Create(kWidth, kHeight);
    texture->SetPixels(kWidth, kHeight, std::move(pixels));
    texture->name("soft across");
    return texture;
}

AudioSource& AddSound(GameObject& object, std::string_view clip, float volume = 1.0f) {
    AudioSource& source = object.AddComponent<AudioSource>(GameSounds::Get(clip));
    source.volume(volume);
    return source;
}

}  // namespace

Effect& EffectRig::Create(Scene& scene, Transform* parent) {
    GameObject& object = scene.CreateObject("Effect", parent);
    // Asleep while it is wired, so the effect's warm-up finds its systems.
    object.SetActive(false);
    Transform& root = object.transform();
    Effect& effect = object.AddComponent<Effect>();

    effect.grind = &GrindSparks(scene, root);
    effect.frontal = &FrontalSparks(scene, root);
    effect.sharpen = &SharpenSparks(scene, root);
    effect.cut = &CutDebris(scene, root);
    effect.liquid = &LiquidSplash(scene, root);
    effect.unlock = &UnlockGlitter(scene, root);
    effect.handleSparks = &HandleSparks(scene, root);

    AudioSource& grind = AddSound(object, "grind", 0.7f);
    grind.loop(true);
    effect.grindSound = &grind;
    effect.sharpenSound = &AddSound(object, "sharpen", 0.8f);
    effect.slashSound = &AddSound(object, "swish");
    effect.cutSound = &AddSound(object, "slice");
    effect.handleSound = &AddSound(object, "clank");
    effect.clickSound = &AddSound(object, "click");
    effect.closeSound = &AddSound(object, "close");
    effect.lockedSound = &AddSound(object, "locked");
    effect.rewardSound = &AddSound(object, "coin");
    effect.moneySound = &AddSound(object, "coins");
    effect.victorySound = &AddSound(object, "fanfare");
    effect.failSound = &AddSound(object, "fail");
    effect.moneyTextSound = &AddSound(object, "jingle");
    effect.unlockSound = &AddSound(object, "chime");

    object.SetActive(true);
    return effect;
}

void EffectRig::DressSwipeTrail(TrailRenderer& trail) {
    // In game time, so it lingers through the slow motion.
    trail.time(0.09f);
    trail.minVertexDistance(0.01f);
    trail.startWidth(0.12f);
    trail.endWidth(0.12f);
    trail.widthCurve(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    trail.alphaCurve(AnimationCurve::Smooth({{0.0f, 1.0f}, {0.4f, 0.6f}, {1.0f, 0.0f}}));
    trail.startColor(Color(0.85f, 0.93f, 1.0f, 0.55f));
    trail.endColor(Color(0.85f, 0.93f, 1.0f, 0.0f));
    auto material = Material::Create("Unlit");
    material->transparent(true);
    material->mainTexture(SoftAcross());
    trail.material(material);
}

}  // namespace ws
