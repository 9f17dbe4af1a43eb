/*
 * Puts together the shelf template from plain boxes: the rack, then one empty slot transform per
 * row, then the dust sheet in front. The rack and the slots work out their heights separately from
 * the same row step, so pegs and weapons line up only while both formulas agree. Depth is layered
 * along z, where a smaller value is nearer the viewer. SetHolder receives the slots from top to
 * bottom and the sheet, which starts hidden.
 */
#include "content/scene/ShelfFactory.h"

#include <memory>
#include <string>

#include "content/weapons/WeaponTextures.h"  // the rack's wood
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpritePainter.h"
#include "screens/SetHolder.h"

namespace ws {

namespace {

// Behind the play plane and high enough to clear the bars and tabs below and the title above.
constexpr Vec3 kRest{0.0f, 0.62f, 3.1f};
constexpr float kWidth = 2.9f;
// The five rows sit at 1.02, 0.51, 0, -0.51 and -1.02, so half the height, 1.4, leaves 0.38 beyond
// the outer ones.
constexpr float kHeight = 2.8f;
constexpr float kBackZ = 0.55f;

std::shared_ptr<Material> Lit(const char* name, Color color, float smoothness, std::shared_ptr<Texture> texture) {
    return Material::CreateLit(name, color, 0.0f, smoothness, std::move(texture));
}

void AddBox(Scene& scene, Transform& parent, const char* name, Vec3 at, Vec3 size,
            const std::shared_ptr<Material>& material) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().localPosition(at);
    object.AddComponent<MeshFilter>(Primitives::Cube(size));
    object.AddComponent<MeshRenderer>(material);
}

// A hand-painted question mark: a hook, its stem and the dot, in warm chalk.
std::shared_ptr<Sprite> QuestionMark() {
    SpritePainter p(256, 256);
    // The arc runs three quarters of a circle and ends at its lowest point, y 160 - 58 = 102,
    // where the stem takes over.
    const Shape hook = Shape::Arc({128, 160}, 58, 30, -90, 180);
    const Shape stem = Shape::Capsule({128, 104}, {128, 86}, 15);
    const Shape mark = Shape::Union(Shape::Union(hook, stem), Shape::Circle({128, 40}, 19));
    // The mark grown by 9 goes down first as a dark outline; painted second, it would bury the
    // chalk.
    p.Fill(mark.Offset(9), Color(0.2f, 0.12f, 0.07f, 0.85f));
    p.Fill(mark, Color(1.0f, 0.88f, 0.6f, 1.0f));
    return p.PaintSprite("shelfQuestion", {}, 160.0f);
}

void BuildRack(Scene& scene, Transform& root) {
    const auto wood = Lit("shelf wood", {0.62f, 0.4f, 0.22f, 1}, 0.3f, WeaponTextures::WoodGrain(5, 10));
    const auto darkWood = Lit("shelf back", {0.3f, 0.18f, 0.1f, 1}, 0.2f, WeaponTextures::WoodGrain(11, 18));
    const auto iron = Lit("shelf iron", {0.22f, 0.22f, 0.25f, 1}, 0.6f, nullptr);
    // Lit passes a metallic value of 0, so the iron sets its own afterwards.
    iron->SetFloat("_Metallic", 0.8f);
    GameObject& frame = scene.CreateObject("Rack", &root);
    Transform& t = frame.transform();
    AddBox(scene, t, "Back", {0, 0, kBackZ}, {kWidth - 0.1f, kHeight - 0.1f, 0.06f}, darkWood);
    for (const float side : {-1.0f, 1.0f}) {
        AddBox(scene, t, "Post", {side * kWidth * 0.5f, 0, kBackZ - 0.2f}, {0.14f, kHeight + 0.1f, 0.46f}, wood);
    }
    for (const float end : {-1.0f, 1.0f})
        AddBox(scene, t, "Cap", {0, end * kHeight * 0.5f, kBackZ - 0.2f}, {kWidth + 0.2f, 0.14f, 0.5f}, wood);
    // A thin ledge under each row and an iron peg pair it hangs from.
    for (int i = 0; i < ShelfFactory::kSlots; ++i) {
        // Halfway to the row below, raised by 0.02: row 0 at 1.02 gives 1.02 - 0.255 + 0.02 =
        // 0.785. The bottom row gets no ledge but still needs y, because the pegs undo both
        // offsets to land exactly on the row's height.
        const float y = (2 - i) * ShelfFactory::kRowStep - ShelfFactory::kRowStep * 0.5f + 0.02f;
        if (i < ShelfFactory::kSlots - 1)
            AddBox(scene, t, "Ledge", {0, y, kBackZ - 0.14f}, {kWidth - 0.1f, 0.035f, 0.22f}, wood);
        for (const float side : {-1.0f, 1.0f})
            AddBox(scene, t, "Peg", {side * 1.05f, y + ShelfFactory::kRowStep * 0.5f - 0.02f, kBackZ - 0.12f},
                   {0.05f, 0.05f, 0.2f}, iron);
    }
}

GameObject& BuildCover(Scene& scene, Transform& root) {
    GameObject& cover = scene.CreateObject("Unknown", &root);
    const auto cloth = Lit("dust sheet", {0.42f, 0.36f, 0.46f, 1}, 0.05f, nullptr);
    const auto seam = Lit("dust sheet seam", {0.3f, 0.25f, 0.34f, 1}, 0.05f, nullptr);
    Transform& t = cover.transform();
    // The sheet's front face is at z 0.23 - 0.15 = 0.08, just ahead of the caps at 0.10, the
    // rack's foremost part. A thinner sheet would let the wood show through.
    AddBox(scene, t, "Sheet", {0, 0.05f, kBackZ - 0.32f}, {kWidth - 0.05f, kHeight - 0.25f, 0.3f}, cloth);
    // Folds hanging down the sheet, so it reads as cloth rather than a crate.
    for (const float x : {-0.95f, -0.3f, 0.35f, 1.0f})
        AddBox(scene, t, "Fold", {x, 0.0f, kBackZ - 0.49f}, {0.05f, kHeight - 0.45f, 0.04f}, seam);
    AddBox(scene, t, "Hem", {0, -kHeight * 0.5f + 0.2f, kBackZ - 0.49f}, {kWidth - 0.05f, 0.1f, 0.06f}, seam);
    GameObject& mark = scene.CreateObject("Question", &t);
    // At z 0.02 the mark clears the hem, whose front is at 0.03.
    mark.transform().localPosition({0, 0.15f, kBackZ - 0.53f});
    mark.AddComponent<SpriteRenderer>(QuestionMark());
    return cover;
}

}  // namespace

SetHolder& ShelfFactory::Build(Scene& scene) {
    GameObject& root = scene.CreateTemplate("Set Shelf");
    root.transform().position(kRest);
    SetHolder& shelf = root.AddComponent<SetHolder>();
    BuildRack(scene, root.transform());

    GameObject& slots = scene.CreateObject("Slots", &root.transform());
    shelf.placesParent = &slots.transform();
    for (int i = 0; i < kSlots; ++i) {
        GameObject& slot = scene.CreateObject("Slot " + std::to_string(i), &slots.transform());
        // Here and in BuildRack, 2 is the middle index of five slots and centres the rows on the
        // root; another slot count needs both changed.
        slot.transform().localPosition({0, (2 - i) * kRowStep, 0});
        // The weapon's up along world -x: it lies across the rack, tip to the left.
        slot.transform().localEulerAngles({0, 0, 90});
        shelf.place.emplace_back(&slot.transform());
    }
    shelf.unknown = &BuildCover(scene, root.transform());
    shelf.unknown->SetActive(false);
    return shelf;
}

}  // namespace ws
