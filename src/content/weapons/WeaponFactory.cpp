#include "content/weapons/WeaponFactory.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/weapons/BladeFamily.h"
#include "content/weapons/BladeGenerator.h"
#include "content/weapons/HandleBuilder.h"
#include "content/weapons/WeaponDesign.h"
#include "content/weapons/WeaponMaterials.h"
#include "geometry/Blade.h"
#include "geometry/Grinder.h"  // the stage wheels
#include "platform/physics/BoxCollider.h"  // the boxes a blade cuts with
#include "platform/physics/Rigidbody.h"  // the swing's body
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "weapons/Handle.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

// The loader refuses unknown names; one that slips through is logged and replaced by the usual
// one, since a template may be finished in the middle of a frame.
void MakeGood(const WeaponDesign& design, const char* field, std::string& name, const std::string& usual,
              bool known) {
    if (known) return;
    Log::Error("weapon \"" + design.name + "\": unknown " + field + " \"" + name + "\"; " + usual + " instead");
    name = usual;
}

MeshRenderer& AddRenderer(GameObject& object, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> slots) {
    object.AddComponent<MeshFilter>(std::move(mesh));
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.sharedMaterials(std::move(slots));
    return renderer;
}

// How fine a stage's stone is among the stages of its edge: the first coarse, the last fine.
float Fineness(const std::vector<StagePlan>& stages, size_t stage) {
    int before = 0, total = 0;
    for (size_t s = 0; s < stages.size(); ++s)
        if (stages[s].isRight == stages[stage].isRight) {
            before += s < stage;
            ++total;
        }
    return total > 1 ? static_cast<float>(before) / static_cast<float>(total - 1) : 1.0f;
}

constexpr Vec3 kMirrored{1.0f, 1.0f, -1.0f};  // a back shows the other half of the thickness
constexpr float kThinnestCuttingBox = 0.02f;   // thinner boxes make contacts the solver can miss

// The box a layer cuts with: around the finished blade, both halves of its thickness.
void AddCuttingBox(GameObject& layer, const Mesh& finished) {
    const Bounds bounds = finished.bounds();
    const float thickness = std::max(kThinnestCuttingBox, 2.0f * std::abs(bounds.max().z));
    layer.AddComponent<BoxCollider>(Vec3(bounds.center.x, bounds.center.y, 0.0f),
                                    Vec3(bounds.size.x, bounds.size.y, thickness));
}

// What a design names, checked before anything is built.
struct Looks {
    std::vector<std::shared_ptr<Material>> steel;  // the blade's faces, then its bevels
    std::shared_ptr<Material> grip;
    std::shared_ptr<Material> guard;
};

// Makes good what `design` names, before anything is built.
Looks Check(WeaponDesign& design, const WeaponMaterials& materials) {
    const WeaponDesign usual;
    MakeGood(design, "family", design.family, BladeFamily::names().front(), BladeFamily::Has(design.family));
    MakeGood(design, "steel material", design.steel, usual.steel,
             materials.Get(design.steel) && materials.Edge(design.steel));
    MakeGood(design, "grip material", design.grip, usual.grip, materials.Get(design.grip) != nullptr);
    MakeGood(design, "guard material", design.guard, usual.guard, materials.Get(design.guard) != nullptr);
    return {{materials.Get(design.steel), materials.Edge(design.steel)}, materials.Get(design.grip),
            materials.Get(design.guard)};
}

// The root: what the game reads from a template before it copies it.
Weapon& Root(Scene& scene, const WeaponDesign& design, const WeaponMaterials& materials) {
    GameObject& root = scene.CreateTemplate(design.name);
    // The swing's body: moved by the swing, never by gravity; the game keeps it kinematic otherwise.
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.useGravity(false);
    body.isKinematic(true);
    Weapon& weapon = root.AddComponent<Weapon>();
    weapon.bonus = design.bonus;
    weapon.rotateInSet = design.rotateInSet;
    weapon.lockedMaterial = materials.locked();
    return weapon;
}

// Everything under the root: the generated blade, the handle and the wheels.
void Fill(Weapon& weapon, const WeaponDesign& design, const WeaponMaterials& materials, const Looks& looks) {
    Scene& scene = weapon.scene();
    GameObject& root = weapon.gameObject();
    const BladePlan plan = BladeGenerator::Generate(design);

    GameObject& bladeObject = scene.CreateObject("Blade", &root.transform());
    bladeObject.transform().localPosition(Vec3{plan.centerX, plan.by, 0.0f});
    Blade& blade = bladeObject.AddComponent<Blade>();
    BladeShape& shape = blade.shape;
    shape.size = plan.size;
    shape.step = plan.step;
    shape.leftBlade = plan.leftBlade;
    shape.rightBlade = plan.rightBlade;
    shape.pointsCount = plan.pointsCount;
    shape.delta = plan.delta;
    blade.blade = BladeGenerator::BladeMesh(plan);
    blade.stage = BladeGenerator::StripMesh(plan);
    blade.stageMaterial = materials.stage();

    for (size_t i = 0; i < plan.layers.size(); ++i) {
        const LayerPose& pose = plan.layers[i];
        for (const bool back : {false, true}) {
            GameObject& layer = scene.CreateObject((back ? "Back " : "Face ") + std::to_string(i), &bladeObject.transform());
            layer.transform().localPosition(pose.position);
            layer.transform().localEulerAngles(pose.eulerAngles);
            if (back) layer.transform().localScale(kMirrored);
            MeshRenderer& renderer = AddRenderer(layer, blade.blade, looks.steel);
            (back ? blade.backs : blade.faces).emplace_back(&renderer);
            if (!back) AddCuttingBox(layer, *blade.blade);
        }
    }
    GameObject& stageFace = scene.CreateObject("Stage Face", &bladeObject.transform());
    blade.stageFace = &AddRenderer(stageFace, blade.stage, {materials.strip()});
    GameObject& stageBack = scene.CreateObject("Stage Back", &bladeObject.transform());
    stageBack.transform().localScale(kMirrored);
    blade.stageBack = &AddRenderer(stageBack, blade.stage, {materials.strip()});

    GameObject& handleObject = scene.CreateObject("Handle", &root.transform());
    // Set here too, so the template itself answers what a copy finds on creation.
    weapon.blade = &blade;
    weapon.handle = &handleObject.AddComponent<Handle>();
    for (HandlePart& part : HandleBuilder::Build(plan.handle)) {
        GameObject& piece = scene.CreateObject(part.name, &handleObject.transform());
        piece.transform().localPosition(part.position);
        piece.transform().localEulerAngles(part.eulerAngles);
        AddRenderer(piece, std::move(part.mesh), {part.guard ? looks.guard : looks.grip});
    }

    // The wheels hang level in the world while the weapon is turned to its grinding pose (0, 0, 90).
    GameObject& grinders = scene.CreateObject("Grinders", &root.transform());
    grinders.transform().localEulerAngles(Vec3{0.0f, 0.0f, -90.0f});
    blade.grindersParent = &grinders.transform();
    const size_t stages = plan.stages.size();
    for (size_t s = 0; s < stages; ++s) {
        const StagePlan& stage = plan.stages[s];
        GameObject& wheel = scene.CreateObject("Wheel " + std::to_string(s), &grinders.transform());
        wheel.AddComponent<MeshFilter>();
        wheel.AddComponent<MeshRenderer>(materials.Stone(Fineness(plan.stages, s)));
        Grinder& grinder = wheel.AddComponent<Grinder>();
        grinder.curve = stage.wheel.curve;
        grinder.size = stage.wheel.size;
        grinder.step = stage.wheel.step;
        grinder.edges = stage.wheel.edges;
        grinder.rotationSpeed = stage.wheel.rotationSpeed;
        grinder.dragDrop = stage.wheel.dragDrop;
        grinder.Generate();
        blade.grinders.emplace_back(&grinder);
        shape.grinderIsRight.push_back(stage.isRight);
        for (const float x : stage.target) shape.stagePoints.push_back(Vec3{x, 0.0f, 0.0f});
    }
    grinders.SetActive(false);
}

}  // namespace

Weapon& WeaponFactory::Build(Scene& scene, const WeaponDesign& given, const WeaponMaterials& materials) {
    WeaponDesign design = given;
    const Looks looks = Check(design, materials);
    Weapon& weapon = Root(scene, design, materials);
    Fill(weapon, design, materials, looks);
    return weapon;
}

Weapon& WeaponFactory::BuildLater(Scene& scene, const WeaponDesign& given,
                                  std::shared_ptr<const WeaponMaterials> materials) {
    WeaponDesign design = given;
    Looks looks = Check(design, *materials);
    Weapon& weapon = Root(scene, design, *materials);
    scene.FinishLater(weapon.gameObject(), [design, materials = std::move(materials), looks = std::move(looks)](GameObject& root) {
        if (Weapon* found = root.GetComponent<Weapon>()) Fill(*found, design, *materials, looks);
    });
    return weapon;
}

}  // namespace ws
