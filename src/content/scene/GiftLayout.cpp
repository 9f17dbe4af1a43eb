/*
 * Assembles the gift screen from two halves: interface objects parented under the given canvas,
 * and two world-space templates, the box and its glow, which the screen only receives pointers to.
 * Build creates the screen object, puts it to sleep, then fills the GiftScreen's fields from the
 * helpers. The lid is one object carrying its own bands and bow, and GiftOpening gets a pointer to
 * it, so moving the lid moves them too. Both buttons reach the screen through a Ref tested on each
 * press, so a press after the screen is gone does nothing.
 */
#include "content/scene/GiftLayout.h"

#include <memory>
#include <string>

#include "content/looks/GameSprites.h"
#include "content/scene/HouseWidgets.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/Gift.h"
#include "screens/GiftOpening.h"
#include "screens/GiftScreen.h"

namespace ws {

namespace {

constexpr auto& Stretch = UiBuilder::Stretch;
constexpr auto& Centred = HouseWidgets::Centred;
constexpr auto& AddImage = HouseWidgets::AddImage;

// Interface units of the 1080 x 1920 reference canvas. The middle is left to the box; the
// buttons sit low, clear of the items button on the left and the settings gear on the right.
constexpr Vec2 kRibbonSize{860, 180};
// Measured from the canvas top to the ribbon's middle, since Centred places a rect by its centre:
// at 180 high the ribbon covers 500 to 680 units below the top.
constexpr float kRibbonBelowTop = 590;
constexpr Vec2 kWatchSize{580, 160};
// Measured up from the canvas bottom to the button's middle. The watch button covers 390 to 550
// and the skip button 240 to 340, which leaves 50 units between them.
constexpr float kWatchMiddle = 470;
constexpr Vec2 kSkipSize{340, 100};
constexpr float kSkipMiddle = 290;

const Color kRibbonTint{0.93f, 0.3f, 0.48f, 1.0f};
const Color kWatchTint{0.56f, 0.36f, 0.92f, 1.0f};
const Color kSkipTint{0.45f, 0.44f, 0.52f, 1.0f};

// The box rests in the middle of the world, turned a little so that two faces and the lid show.
constexpr Vec3 kBoxRest{0.0f, -0.05f, 0.2f};
constexpr Vec3 kBoxTurn{-12.0f, 28.0f, 0.0f};
constexpr Vec3 kBody{0.62f, 0.5f, 0.62f};
constexpr float kLidHeight = 0.15f;
constexpr float kLidOverhang = 0.05f;
constexpr float kBand = 0.12f;

// The object must have a RectTransform: the pointer is dereferenced without a test.
RectTransform& RectOf(GameObject& object) { return *object.rectTransform(); }

std::shared_ptr<Material> Lit(const char* name, Color color, float smoothness) {
    return Material::CreateLit(name, color, 0.0f, smoothness);
}

// The size goes into the cube's mesh and not into the transform's scale, so a part can be given
// any proportions without stretching what hangs under the same parent.
GameObject& AddBox(Scene& scene, Transform& parent, const char* name, Vec3 at, Vec3 size,
                   const std::shared_ptr<Material>& material) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().localPosition(at);
    object.AddComponent<MeshFilter>(Primitives::Cube(size));
    object.AddComponent<MeshRenderer>(material);
    return object;
}

// The bow: two flattened loops leaning out from a knot, and two tails down the lid.
void AddBow(Scene& scene, Transform& lid, const std::shared_ptr<Material>& satin) {
    GameObject& bow = scene.CreateObject("Bow", &lid);
    // The lid's parts are centred on its origin, so half its height, 0.075, puts the bow's base on
    // the top face.
    bow.transform().localPosition({0, kLidHeight * 0.5f, 0});
    Transform& b = bow.transform();
    // The loops mirror each other: side -1 stands at x = -0.1 turned by 35 degrees, side 1 at x =
    // 0.1 turned by -35.
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& loop = scene.CreateObject("Loop", &b);
        loop.transform().localPosition({side * 0.1f, 0.09f, 0});
        loop.transform().localEulerAngles({0, 0, side * -35.0f});
        loop.transform().localScale({1.0f, 0.7f, 0.45f});
        loop.AddComponent<MeshFilter>(Primitives::Sphere(0.14f, 18, 12));
        loop.AddComponent<MeshRenderer>(satin);
    }
    GameObject& knot = scene.CreateObject("Knot", &b);
    knot.transform().localPosition({0, 0.05f, 0});
    knot.AddComponent<MeshFilter>(Primitives::Sphere(0.065f, 16, 10));
    knot.AddComponent<MeshRenderer>(satin);
}

Gift& BuildBox(Scene& scene) {
    GameObject& root = scene.CreateTemplate("Gift Box");
    root.transform().SetPositionAndRotation(kBoxRest, Quat::Euler(kBoxTurn));
    Gift& gift = root.AddComponent<Gift>();
    Transform& t = root.transform();
    const auto paper = Lit("gift paper", {0.36f, 0.62f, 0.95f, 1}, 0.35f);
    const auto lidPaper = Lit("gift lid", {0.42f, 0.68f, 1.0f, 1}, 0.4f);
    const auto satin = Lit("gift ribbon", {1.0f, 0.78f, 0.2f, 1}, 0.75f);
    const auto inside = Lit("gift inside", {0.16f, 0.2f, 0.42f, 1}, 0.1f);

    // Pivot at the base, so the squash of the bounce keeps it on the ground.
    const float middle = kBody.y * 0.5f;
    AddBox(scene, t, "Body", {0, middle, 0}, kBody, paper);
    // A plate 0.01 thick centred at 0.496 reaches from 0.491 to 0.501, so its face lies 0.001
    // above the body's top at 0.5 and the two never share a plane. It is 0.025 short of each side,
    // which leaves a rim of paper showing once the lid is off.
    AddBox(scene, t, "Inside", {0, kBody.y - 0.004f, 0}, {kBody.x - 0.05f, 0.01f, kBody.z - 0.05f}, inside);
    // Each band is slightly larger than the body, 0.006 out at the sides and 0.002 at top and
    // bottom; flush faces would flicker against the paper.
    AddBox(scene, t, "Band", {0, middle, 0}, {kBand, kBody.y + 0.004f, kBody.z + 0.012f}, satin);
    AddBox(scene, t, "Band", {0, middle, 0}, {kBody.x + 0.012f, kBody.y + 0.004f, kBand}, satin);

    GameObject& lidObject = scene.CreateObject("Lid", &t);
    // The lid's centre is at 0.5 + 0.075 - 0.02 = 0.555, so it spans 0.48 to 0.63 and comes down
    // 0.02 over the body, closing the seam.
    lidObject.transform().localPosition({0, kBody.y + kLidHeight * 0.5f - 0.02f, 0});
    Transform& lid = lidObject.transform();
    // The overhang counts once for each side: 0.62 + 2 * 0.05 = 0.72.
    const Vec3 lidSize{kBody.x + kLidOverhang * 2, kLidHeight, kBody.z + kLidOverhang * 2};
    AddBox(scene, lid, "Top", {0, 0, 0}, lidSize, lidPaper);
    AddBox(scene, lid, "Band", {0, 0, 0}, {kBand, lidSize.y + 0.006f, lidSize.z + 0.012f}, satin);
    AddBox(scene, lid, "Band", {0, 0, 0}, {lidSize.x + 0.012f, lidSize.y + 0.006f, kBand}, satin);
    AddBow(scene, lid, satin);

    // Asleep until the box opens; enabling it springs the lid.
    GameObject& openingObject = scene.CreateObject("Opening", &t);
    GiftOpening& opening = openingObject.AddComponent<GiftOpening>();
    opening.lid = &lid;
    opening.enabled(false);
    return gift;
}

// Soft light motes rising slowly behind the box.
ParticleSystem& BuildGlow(Scene& scene) {
    GameObject& object = scene.CreateTemplate("Gift Glow");
    ParticleSystem& glow = object.AddComponent<ParticleSystem>();
    glow.looping(true);
    glow.playOnAwake(true);
    glow.duration(1.0f);
    glow.emissionRate(14.0f);
    glow.startLifetime({1.4f, 2.4f});
    glow.startSpeed({0.1f, 0.35f});
    glow.startSize({0.1f, 0.28f});
    glow.startColor({1.0f, 0.93f, 0.62f, 1.0f});
    glow.gravityModifier(-0.02f);
    // A ceiling that is not reached in steady running: 14 motes a second living at most 2.4
    // seconds make about 34 at once.
    glow.maxParticles(80);
    glow.simulationSpace(ParticleSystem::SimulationSpace::Local);  // the motes leave with the box
    glow.shape(ParticleSystem::Shape::Sphere(0.7f));
    glow.sizeOverLifetime(0.4f, 1.0f);
    glow.alphaOverLifetime(1.0f, 0.0f);
    auto material = Material::Create("Distance");
    material->transparent(true);
    // A missing sprite leaves the material without a texture, and the glow is built all the same.
    if (auto sprite = GameSprites::Get("star")) material->mainTexture(sprite->texture);
    glow.material(material);
    return glow;
}

// The advert mark: a screen with a play triangle cut out of it, white for the image to tint.
std::shared_ptr<Sprite> PaintAdvertMark() {
    // The cut must follow the fill it bites into. The triangle's box runs from x = 50 to 90, right
    // of the middle, but its corners average 63.3, so by weight it sits centred on 64.
    SpritePainter p(128, 128);
    p.Fill(Shape::Box({64, 64}, {112, 84}, 18), Color::white());
    p.Cut(Shape::Polygon({{50, 40}, {50, 88}, {90, 64}}));
    return p.PaintSprite("giftAdvertMark");
}

RectTransform& BuildRibbon(Scene& scene, Transform& root) {
    GameObject& band = Centred(scene, "Ribbon", root, {0.5f, 1}, {0, -kRibbonBelowTop}, kRibbonSize);
    AddImage(band, "ribbon", kRibbonTint, false);
    Text& text = HouseWidgets::AddLabel(scene, band.transform(), "Caption", "MYSTERY GIFT!", 80, Color::white());
    // The label fills the ribbon, so these offsets are margins: 100 at each end leaves 660 of the
    // 860 units, and 16 at the bottom lifts the words.
    RectOf(text.gameObject()).offsetMin({100, 16});
    RectOf(text.gameObject()).offsetMax({-100, 0});
    // Without wrapping the caption stays on one line, and the best fit shrinks it from 80 down to
    // 40 at the least to fit the width.
    text.wrap(false);
    text.resizeTextForBestFit(true);
    text.resizeTextMaxSize(80);
    text.resizeTextMinSize(40);
    text.outlineColor({kRibbonTint.r * 0.4f, kRibbonTint.g * 0.3f, kRibbonTint.b * 0.3f, 1});
    text.outlineWidth(6);
    return RectOf(band);
}

// Takes the button's last child, which is the label only while nothing has been added after
// AddButton returned. Call it before parenting anything else to the button.
Text& CaptionOf(Button& button) {
    Transform& caption = *button.transform().children().back();
    return *caption.gameObject().GetComponent<Text>();
}

}  // namespace

GiftScreen& GiftLayout::Build(Scene& scene, Transform& canvas) {
    GameObject& object = scene.CreateUIObject("Gift Screen", &canvas);
    Stretch(RectOf(object));
    // Asleep until the router first shows it, with every field wired by then.
    object.SetActive(false);
    GiftScreen& screen = object.AddComponent<GiftScreen>();
    Transform& root = object.transform();

    screen.ribbon = &BuildRibbon(scene, root);

    Button& watch = HouseWidgets::AddButton(scene, root, "Watch", {0.5f, 0}, {0, kWatchMiddle}, kWatchSize, kWatchTint,
                                            "Open", 62);
    // Must come before the advert mark is created below, which then becomes the last child in the
    // caption's place.
    Text& caption = CaptionOf(watch);
    // The caption keeps to 150 to 550 of the button's 580 units. The mark, 90 wide and centred at
    // 95, ends at 140, so the two stay 10 apart.
    RectOf(caption.gameObject()).offsetMin({150, 8});
    RectOf(caption.gameObject()).offsetMax({-30, 0});
    GameObject& mark = Centred(scene, "Advert", watch.transform(), {0, 0.5f}, {95, 4}, {90, 90});
    // AddImage finds sprites by name, and this one is painted here, so the image starts without a
    // sprite and is given it afterwards.
    AddImage(mark, nullptr, Color::white(), false).sprite(PaintAdvertMark());
    screen.watch = &watch;
    screen.adText = &caption;

    screen.skip = &HouseWidgets::AddButton(scene, root, "Skip", {0.5f, 0}, {0, kSkipMiddle}, kSkipSize, kSkipTint,
                                           "No, thanks", 46);

    screen.giftPrefab = &BuildBox(scene);
    // The game's items are modelled about a unit across: this reads as a prize beside the box.
    screen.itemScale = 0.4f;
    screen.glowEffect = &BuildGlow(scene);

    const Ref<GiftScreen> self(&screen);
    watch.onClick().AddListener([self] {
        if (GiftScreen* s = self.get()) s->Open();
    });
    screen.skip->onClick().AddListener([self] {
        if (GiftScreen* s = self.get()) s->Skip();
    });
    return screen;
}

}  // namespace ws
