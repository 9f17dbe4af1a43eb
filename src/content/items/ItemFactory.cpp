/*
 * Builds an item template from a design: each piece's mesh is made or reused once, its copies are
 * posed, and the box round them all gives the middle that is moved onto the root. `Build` and
 * `Extent` both run `MakeParts` and then `ExtentOf`, so they measure the item the same way. The
 * meshes have to come first, because no object can be placed until the middle of the whole item is
 * known. After that each pose becomes one object, sharing its mesh and materials with the other
 * copies of the piece.
 */
#include "content/items/ItemFactory.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/items/ItemDesign.h"
#include "content/items/ItemMaterials.h"
#include "content/items/ItemShapes.h"  // a piece's mesh from its shape
#include "platform/physics/CollisionDetectionMode.h"  // pieces rest unswept until the cut
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "weapons/Cuttable.h"

namespace ws {

namespace {

// The loader refuses unknown names; one that slips through is logged and shown as the first of
// its kind, since the scene is built again in the middle of a frame when the progress is reset.
template <class Find>
std::shared_ptr<Material> Named(const ItemDesign& design, const char* what, const std::string& name,
                                const std::vector<std::string>& kind, Find find) {
    // `kind` must not be empty and `find` must know its first name, or the caller gets null. With
    // the two tables of `ItemMaterials` an unknown look comes out as "apple-red" and an unknown
    // inside as "apple-flesh".
    if (std::shared_ptr<Material> material = find(name)) return material;
    Log::Error("item \"" + design.name + "\": unknown " + what + " \"" + name + "\"; shown as " + kind.front());
    return find(kind.front());
}

// The box round a mesh once posed.
void Encapsulate(Bounds& box, bool& empty, const Mesh& mesh, const ItemFactory::Pose& pose) {
    for (const Vec3& vertex : mesh.vertices()) {
        const Vec3 at = pose.rotation * vertex + pose.position;
        // The first vertex starts the box as a single point, since growing a default box would
        // also take in the place where that box stood. The caller holds the flag so that it lasts
        // from one mesh to the next.
        if (empty) box = Bounds(at, Vec3::zero());
        else box.Encapsulate(at);
        empty = false;
    }
}

}  // namespace

std::vector<ItemFactory::Pose> ItemFactory::Copies(const ItemPieceDesign& piece) {
    std::vector<Pose> poses;
    const Quat own = Quat::Euler(piece.rotation);
    for (int k = 0; k < piece.count; ++k) {
        const float step = static_cast<float>(k);
        // The spacing is added before the turn, so the steps swing round the axis as well. With
        // position (1, 0, 0), spacing (0, 1, 0) and a quarter circle of turn, copy 2 is first
        // moved to (1, 2, 0) and then carried half way round to (-1, 2, 0).
        const Quat around = Quat::Euler(0, piece.turn * step, 0);
        poses.push_back({around * (piece.position + piece.spacing * step), around * own});
    }
    return poses;
}

namespace {

// Every piece's mesh, made once for both the box and the objects.
struct Made {
    // Points into the design given to `MakeParts`, which must outlive this and keep its piece
    // lists unchanged.
    const ItemPieceDesign* design;
    ItemShapes::Made shape;
    std::vector<ItemFactory::Pose> poses;
};

// A part without pieces still gets its empty list, because `Build` matches these lists to
// `design.parts` by index.
std::vector<std::vector<Made>> MakeParts(const ItemDesign& design) {
    std::vector<std::vector<Made>> parts;
    for (const ItemPartDesign& part : design.parts) {
        parts.emplace_back();
        for (const ItemPieceDesign& piece : part.pieces) {
            ItemShapes::Made shape = piece.made.mesh ? piece.made : ItemShapes::Build(piece);
            parts.back().push_back({&piece, std::move(shape), ItemFactory::Copies(piece)});
        }
    }
    return parts;
}

// Without a single vertex the box stays as it was default-constructed.
Bounds ExtentOf(const std::vector<std::vector<Made>>& parts) {
    Bounds box;
    bool empty = true;
    for (const std::vector<Made>& part : parts)
        for (const Made& piece : part)
            for (const ItemFactory::Pose& pose : piece.poses) Encapsulate(box, empty, *piece.shape.mesh, pose);
    return box;
}

}  // namespace

Bounds ItemFactory::Extent(const ItemDesign& design) { return ExtentOf(MakeParts(design)); }

Item& ItemFactory::Build(Scene& scene, const ItemDesign& design, const ItemMaterials& materials,
                         std::shared_ptr<Material> locked) {
    const int layer = Physics::NameToLayer("Cuttable");
    // Checked before anything is created, so the throw leaves no half-built template in the scene.
    if (layer < 0) throw std::logic_error("the \"Cuttable\" physics layer is not defined yet");
    const std::vector<std::vector<Made>> parts = MakeParts(design);
    const Vec3 middle = ExtentOf(parts).center;

    GameObject& root = scene.CreateTemplate(design.name);
    Item& item = root.AddComponent<Item>();
    item.startCost = design.startCost;
    item.startUnlocked = design.startUnlocked;
    item.lockedMaterial = std::move(locked);
    for (size_t p = 0; p < parts.size(); ++p) {
        const std::string& partName = design.parts[p].name;
        GameObject& part = scene.CreateObject(partName, &root.transform());
        const int pieces = design.parts[p].pieceCount();
        // Counts through all pieces of the part and their copies, so the numbers in the object
        // names run on from one piece to the next.
        int made = 0;
        for (const Made& piece : parts[p]) {
            std::vector<std::shared_ptr<Material>> slots;
            const auto skin = [&materials](std::string_view name) { return materials.Skin(name); };
            for (const std::string& look : piece.shape.looks)
                slots.push_back(Named(design, "look", look, ItemMaterials::skinNames(), skin));
            const std::string& insideName = piece.design->inside;
            const std::shared_ptr<Material> inside =
                Named(design, "inside", insideName, ItemMaterials::insideNames(),
                      [&materials](std::string_view name) { return materials.Inside(name); });
            for (const Pose& pose : piece.poses) {
                GameObject& object =
                    scene.CreateObject(pieces > 1 ? partName + " " + std::to_string(++made) : partName, &part.transform());
                object.layer(layer);
                // A box reaching from 0 to 2 in height has its middle at 1, so a piece designed at
                // height 0 lands at -1. Rotations stay as they are, since the item is only
                // shifted.
                object.transform().localPosition(pose.position - middle);
                object.transform().localRotation(pose.rotation);
                object.AddComponent<MeshFilter>(piece.shape.mesh);
                object.AddComponent<MeshRenderer>().sharedMaterials(slots);
                object.AddComponent<MeshCollider>(piece.shape.mesh);
                Rigidbody& body = object.AddComponent<Rigidbody>();
                body.isKinematic(true);
                // Has no effect while the body is kinematic; it makes the piece fall once it is
                // set free.
                body.useGravity(true);
                body.collisionDetectionMode(CollisionDetectionMode::Discrete);
                Cuttable& cuttable = object.AddComponent<Cuttable>();
                cuttable.sliceMaterial = inside;
                cuttable.particlesScale = piece.design->particles;
                cuttable.isLiquid = piece.design->liquid;
                cuttable.color = piece.design->splash.value_or(ItemMaterials::InsideColor(insideName));
            }
        }
    }
    return item;
}

}  // namespace ws
