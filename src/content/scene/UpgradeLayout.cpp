/*
 * Builds the upgrade offer in two separate places: the ribbon and buttons under the canvas, and
 * the pedestal as a world-space template that the screen keeps as its prefab. Build creates the
 * screen component on a sleeping object, fills its fields with the parts as they are made, and
 * binds the two buttons last. Their listeners go through a Ref, so a press does nothing once the
 * screen is gone.
 */
#include "content/scene/UpgradeLayout.h"

#include <memory>
#include <string>

#include "content/scene/HouseWidgets.h"
#include "content/weapons/WeaponTextures.h"  // the pedestal's wood
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/UpgradeScreen.h"

namespace ws {

namespace {

constexpr auto& Stretch = UiBuilder::Stretch;
constexpr auto& Centred = HouseWidgets::Centred;
constexpr auto& AddImage = HouseWidgets::AddImage;

// Interface units of the 1080 x 1920 reference canvas. The ribbon sits under the coin counter;
// the buttons stay clear of the items button (bottom left) and the gear (bottom right).
constexpr float kRibbonTop = 560;
constexpr Vec2 kRibbonSize{860, 190};
constexpr float kWatchMiddle = 400;
// Measured from the bottom edge, this button spans 320 to 480 and the skip button 160 to 270,
// which leaves 50 units between them.
constexpr Vec2 kWatchSize{560, 160};
constexpr float kSkipMiddle = 215;
constexpr Vec2 kSkipSize{340, 110};

const Color kRibbonTint{0.18f, 0.62f, 0.95f, 1.0f};
const Color kWatchTint{0.27f, 0.74f, 0.38f, 1.0f};
const Color kSkipTint{0.55f, 0.53f, 0.62f, 1.0f};

RectTransform& RectOf(GameObject& object) { return *object.rectTransform(); }

// The advert mark: a screen with a play triangle cut out of it, white for the image to tint.
std::shared_ptr<Sprite> PaintAdvertMark() {
    SpritePainter p(128, 128);
    p.Fill(Shape::Box({64, 64}, {112, 84}, 18), Color::white());
    // The cut comes after the fill because it removes paint already there. The triangle's corners
    // average x 63.3, so it looks centred in the 128-unit picture.
    p.Cut(Shape::Polygon({{50, 40}, {50, 88}, {90, 64}}));
    return p.PaintSprite("upgradeAdvertMark");
}

std::shared_ptr<Material> Lit(const char* name, Color color, float metallic, float smoothness,
                              std::shared_ptr<Texture> texture = nullptr) {
    return Material::CreateLit(name, color, metallic, smoothness, std::move(texture));
}

void AddDisc(Scene& scene, Transform& parent, const char* name, float y, float radius, float height,
             const std::shared_ptr<Material>& material) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().localPosition({0, y, 0});
    object.AddComponent<MeshFilter>(Primitives::Cylinder(radius, height, 40));
    object.AddComponent<MeshRenderer>(material);
}

// A turned pedestal under the item's resting point: a wide foot, a waisted column and a plate
// with a brass rim, tall enough that the item spins clear of the plate.
GameObject& BuildStand(Scene& scene) {
    GameObject& root = scene.CreateTemplate("Upgrade Stand");
    // The root stands at the item's resting point, not at the pedestal's foot, so the parts below
    // all have a negative y.
    root.transform().position({UpgradeLayout::kStandX, UpgradeLayout::kStandY, UpgradeLayout::kStandZ});
    const auto wood = Lit("stand wood", {0.66f, 0.42f, 0.24f, 1}, 0.0f, 0.35f, WeaponTextures::WoodGrain(7, 12));
    const auto darkWood = Lit("stand foot", {0.36f, 0.22f, 0.12f, 1}, 0.0f, 0.25f, WeaponTextures::WoodGrain(13, 9));
    const auto brass = Lit("stand brass", {0.95f, 0.72f, 0.3f, 1}, 0.85f, 0.7f);
    Transform& t = root.transform();
    // Each disc is placed by its middle and overlaps the next a little, so no gap shows: the foot
    // ends at -0.585 and its rim starts at -0.59. The plate's top is at -0.14 + 0.02 = -0.12,
    // which is the clearance under the item's resting point.
    AddDisc(scene, t, "Foot", -0.62f, 0.26f, 0.07f, darkWood);
    AddDisc(scene, t, "Foot Rim", -0.57f, 0.21f, 0.04f, brass);
    AddDisc(scene, t, "Column", -0.38f, 0.08f, 0.36f, wood);
    AddDisc(scene, t, "Collar", -0.21f, 0.12f, 0.05f, brass);
    // Wider than the plate by 0.02, so the brass shows as an edge around the wood.
    AddDisc(scene, t, "Plate Rim", -0.17f, 0.26f, 0.05f, brass);
    AddDisc(scene, t, "Plate", -0.14f, 0.24f, 0.04f, wood);
    return root;
}

GameObject& BuildRibbon(Scene& scene, Transform& root) {
    GameObject& band = Centred(scene, "Ribbon", root, {0.5f, 1}, {0, -kRibbonTop}, kRibbonSize);
    AddImage(band, "ribbon", kRibbonTint, false);
    Text& title = HouseWidgets::AddLabel(scene, band.transform(), "Title", "FREE UPGRADE!", 78, Color::white());
    // On the band between the ribbon's folded ends.
    RectOf(title.gameObject()).offsetMin({110, 18});
    // With 110 units off each side, the title has 860 - 220 = 640 units on one line and shrinks
    // from 78 down to 40 to fit.
    RectOf(title.gameObject()).offsetMax({-110, 0});
    title.wrap(false);
    title.resizeTextForBestFit(true);
    title.resizeTextMaxSize(78);
    title.resizeTextMinSize(40);
    title.outlineColor({0.06f, 0.2f, 0.36f, 1});
    title.outlineWidth(6);
    // A child of the band, so it moves with the ribbon, though it hangs below it: 23 to 93 units
    // under the band's bottom edge.
    GameObject& line = Centred(scene, "Subtitle", band.transform(), {0.5f, 0}, {0, -58}, {900, 70});
    Text& subtitle = HouseWidgets::AddLabel(scene, line.transform(), "Text", "Watch a video: the next part is yours", 44,
                                            Color::white());
    subtitle.wrap(false);
    subtitle.outlineColor({0.12f, 0.1f, 0.18f, 1});
    subtitle.outlineWidth(5);
    return band;
}

}  // namespace

UpgradeScreen& UpgradeLayout::Build(Scene& scene, Transform& canvas) {
    GameObject& object = scene.CreateUIObject("Upgrade Screen", &canvas);
    Stretch(RectOf(object));
    // Asleep until the router first shows it, with every field wired by then.
    object.SetActive(false);
    UpgradeScreen& screen = object.AddComponent<UpgradeScreen>();
    Transform& root = object.transform();

    Button& watch = HouseWidgets::AddButton(scene, root, "Upgrade", {0.5f, 0}, {0, kWatchMiddle}, kWatchSize,
                                            kWatchTint, "Upgrade", 68);
    // The caption is taken as the button's last child, so this must run before the advert mark is
    // added; after that, the last child would be the mark.
    Transform& caption = *watch.transform().children().back();
    // Moves the caption's left edge in by 110 units, which shifts its text to the right and makes
    // room for the mark centred at 92.
    RectOf(caption.gameObject()).offsetMin({110, 10});
    GameObject& mark = Centred(scene, "Advert", watch.transform(), {0, 0.5f}, {92, 6}, {90, 90});
    // No sprite name is given, as the picture is painted here and set on the image that AddImage
    // returns.
    AddImage(mark, nullptr, Color::white(), false).sprite(PaintAdvertMark());
    screen.upgrade = &watch;
    screen.adText = caption.gameObject().GetComponent<Text>();

    screen.skip = &HouseWidgets::AddButton(scene, root, "Skip", {0.5f, 0}, {0, kSkipMiddle}, kSkipSize, kSkipTint,
                                           "No, thanks", 50);
    // The screen holds the band's rect; the title and subtitle follow whatever is done to it.
    screen.ribbon = &RectOf(BuildRibbon(scene, root));
    screen.upgradePrefab = &BuildStand(scene);

    const Ref<UpgradeScreen> self(&screen);
    watch.onClick().AddListener([self] {
        if (UpgradeScreen* s = self.get()) s->Watch();
    });
    screen.skip->onClick().AddListener([self] {
        if (UpgradeScreen* s = self.get()) s->Skip();
    });
    return screen;
}

}  // namespace ws
