#pragma once

#include <memory>
#include <string>
#include <vector>

#include "effects/Effect.h"
#include "geometry/Blade.h"
#include "geometry/Grinder.h"
#include "platform/engine/FrameLoop.h"
#include "platform/haptics/HapticRecorder.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "weapons/Weapon.h"

namespace ws::test {

/// What a small blade is made of: every row of the target has one x for all its points, so a
/// case reads the numbers off the table below.
struct BladeSetup {
    int points = 11;  // P: grindable points 2 … 8 at y = 0 … 0.3
    int layers = 1;
    float bladeY = 0.0f;  // above 0.2 the blade is an axe's head
    std::vector<bool> sides{true, false};  // one wheel per entry
    float leftBlade = 1.0f;
    float rightBlade = 1.0f;
    bool effects = true;  // false leaves the scene without an Effect (benchmarks time the geometry alone)
};

/// A weapon with one blade built in code: the target of the table, its layers, the two strip
/// renderers, the stage wheels, and an Effect whose sparks can be counted. The blade is prepared
/// and stage 0 is set up; the weapon is upright at the origin, so blade-local is world. The
/// geometry benchmarks use it too, so they time what the tests check.
class BladeRig {
public:
    static constexpr float kStep = 0.05f;
    static constexpr Vec3 kSize{0.2f, 0.3f, 0.01f};
    // Target x and z of rows 0 … 5: left edge, left bevel, flat, flat, right bevel, right edge.
    static constexpr float kTargetX[6] = {-0.10f, -0.07f, -0.05f, 0.05f, 0.08f, 0.12f};
    static constexpr float kTargetZ[6] = {0.0f, 0.002f, 0.005f, 0.005f, 0.002f, 0.0f};
    static constexpr float kStartDelta = 3.0f;

    explicit BladeRig(BladeSetup setup = {}) : P(setup.points) {
        Time::Reset();
        Tween::KillAll();
        Storage::Reset();
        Haptics::Reset();

        if (setup.effects) {
            GameObject& effectObject = scene.CreateObject("effect");
            effect = &effectObject.AddComponent<Effect>();
            effect->grind = &scene.CreateObject("grind", &effectObject.transform()).AddComponent<ParticleSystem>();
            effect->sharpen = &scene.CreateObject("sharpen", &effectObject.transform()).AddComponent<ParticleSystem>();
            effect->vibrationRate = 0.0f;  // every pass that cuts may pulse, even at time 0
        }

        GameObject& root = scene.CreateObject("weapon");
        GameObject& bladeObject = scene.CreateObject("blade", &root.transform());
        bladeObject.transform().localPosition(Vec3{0.0f, setup.bladeY, 0.0f});
        blade = &bladeObject.AddComponent<Blade>();
        blade->shape.size = kSize;
        blade->shape.step = kStep;
        blade->shape.pointsCount = P;
        blade->shape.leftBlade = setup.leftBlade;
        blade->shape.rightBlade = setup.rightBlade;
        blade->blade = TargetMesh();
        blade->stage = StripMesh();
        blade->shape.delta = kStartDelta;
        for (int i = 0; i < setup.layers; ++i) {
            // Layers placed apart and turned in the template, so putting them back shows.
            const Vec3 place{0.3f * static_cast<float>(i), 0.05f, 0.0f};
            const Vec3 angles{0.0f, 0.0f, 10.0f * static_cast<float>(i)};
            blade->faces.emplace_back(&Renderer("face" + std::to_string(i), blade->blade, place, angles));
            blade->backs.emplace_back(&Renderer("back" + std::to_string(i), blade->blade, place, angles));
            blade->backs.back()->transform().localScale(Vec3{1, 1, -1});
        }
        blade->stageFace = &Renderer("stageFace", blade->stage, Vec3{0, 0, 0.001f}, Vec3::zero());
        blade->stageBack = &Renderer("stageBack", blade->stage, Vec3{0, 0, -0.001f}, Vec3::zero());
        for (size_t s = 0; s < setup.sides.size(); ++s) {
            Grinder& wheel = scene.CreateObject("wheel" + std::to_string(s)).AddComponent<Grinder>();
            wheel.enabled(false);  // the cases place their wheels by hand; none should turn
            blade->grinders.emplace_back(&wheel);
            blade->shape.grinderIsRight.push_back(setup.sides[s]);
            for (int i = 0; i < P; ++i)
                blade->shape.stagePoints.push_back(Vec3{setup.sides[s] ? kTargetX[5] : kTargetX[0], 0, 0});
        }
        weapon = &root.AddComponent<Weapon>();
        blade->Prepare();
        blade->GrindStage(0);
    }
    ~BladeRig() { Tween::KillAll(); }
    BladeRig(const BladeRig&) = delete;
    BladeRig& operator=(const BladeRig&) = delete;

    /// Blade-local height of point i.
    float Y(int i) const {
        const int k = i < 2 ? 2 : i > P - 3 ? P - 3 : i;
        return static_cast<float>(k - 2) * kStep;
    }
    /// The world point over point i at blade-local x.
    Vec3 At(int i, float x) const { return blade->transform().TransformPoint(Vec3{x, Y(i), 0.0f}); }

    const Vec3& V(int row, int i) const { return blade->vertices()[static_cast<size_t>(row * P + i)]; }
    float L(int i) const { return V(0, i).x; }
    float R(int i) const { return V(5, i).x; }
    float A(int i) const { return blade->stageVertices()[static_cast<size_t>(i)].x; }
    float B(int i) const { return blade->stageVertices()[static_cast<size_t>(P + i)].x; }

    /// Grinds point i through from the right, as a wheel reaching past the left edge would.
    GrindOutcome GrindThrough(int i) { return blade->Grind(At(i, -1.0f), true); }

    int grindSparks() const { return effect->grind->particleCount(); }
    int sharpenSparks() const { return effect->sharpen->particleCount(); }
    int pulses() const { return static_cast<int>(static_cast<HapticRecorder&>(Haptics::device()).pulses().size()); }

    /// Steps whole frames of the headless loop.
    void Run(float seconds) { loop.RunHeadless(static_cast<int>(seconds / FrameLoop::kHeadlessFrameTime + 0.5f)); }

    const int P;
    Scene scene;
    FrameLoop loop{scene};
    Effect* effect = nullptr;  // null without effects
    Weapon* weapon = nullptr;
    Blade* blade = nullptr;

private:
    std::shared_ptr<Mesh> TargetMesh() const {
        auto mesh = Mesh::Create();
        std::vector<Vec3> positions;
        for (int r = 0; r < 6; ++r)
            for (int i = 0; i < P; ++i) positions.push_back(Vec3{kTargetX[r], Y(i), kTargetZ[r]});
        mesh->vertices(positions);
        mesh->triangles(Rows(6));
        return mesh;
    }
    std::shared_ptr<Mesh> StripMesh() const {
        auto mesh = Mesh::Create();
        std::vector<Vec3> positions;
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < P; ++i) positions.push_back(Vec3{0.0f, Y(i), kSize.z});
        mesh->vertices(positions);
        mesh->triangles(Rows(2));
        return mesh;
    }
    // Quads between neighbouring rows of P points.
    std::vector<int> Rows(int rows) const {
        std::vector<int> indices;
        for (int r = 0; r + 1 < rows; ++r)
            for (int i = 0; i + 1 < P; ++i)
                for (const int k : {r * P + i, (r + 1) * P + i, r * P + i + 1, r * P + i + 1, (r + 1) * P + i,
                                    (r + 1) * P + i + 1})
                    indices.push_back(k);
        return indices;
    }
    MeshRenderer& Renderer(const std::string& name, const std::shared_ptr<Mesh>& mesh, Vec3 place, Vec3 angles) {
        GameObject& object = scene.CreateObject(name, &blade->transform());
        object.transform().localPosition(place);
        object.transform().localEulerAngles(angles);
        object.AddComponent<MeshFilter>(mesh);
        return object.AddComponent<MeshRenderer>(Material::Create("Lit"));
    }
};

}  // namespace ws::test
