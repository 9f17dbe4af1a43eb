/*
 * Builds a showcase scene in two steps: a world with a turning sword, particles and a changing
 * background, then an interface on a canvas that acts on it. BuildWorld returns a World of
 * handles, and BuildInterface wires the widgets to them: the sharpen button throws debris, the
 * finish toggles recolour the steel and the slider resets the weapon's spin. Most of the motion
 * comes from endless tweens started during the build. The callbacks outlive the build, so they
 * capture Refs, shared materials and copied values rather than locals by reference.
 */
#include "content/scene/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/scene/DemoTapHint.h"
#include "content/looks/GameSounds.h"
#include "content/looks/GameSprites.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/render/Background.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Primitives.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace ws {
namespace {

// Blade mesh and target outline both take their shape from these two sizes and BladeHalfWidth, so
// a change here keeps them matched.
constexpr float kBladeLength = 2.4f;
constexpr float kBladeHalfWidth = 0.2f;

// The blade's half width along its length t in [0, 1]: straight, then a curved run to the point.
float BladeHalfWidth(float t) {
    if (t < 0.7f) return kBladeHalfWidth;
    // The last 30% is remapped to u from 0 to 1 and follows a quarter ellipse. At t = 0.85, u =
    // 0.5 and the half width is 0.2 * sqrt(0.75), about 0.173. At t = 0.7 u is 0, so the curve
    // joins the straight part without a step.
    const float u = (t - 0.7f) / 0.3f;
    // The max keeps a rounding error at the tip from putting a negative number under the root,
    // which would give NaN.
    return kBladeHalfWidth * std::sqrt(std::max(0.0f, 1.0f - u * u));
}

// A sword-like blade along +y: a flat middle and two bevelled edges on each face, flat-shaded
// across the facets and smooth along the length. The flats are submesh 0, the ground bevels 1.
std::shared_ptr<Mesh> BladeMesh() {
    constexpr int kRows = 40;
    // The cross-section's corners, as fractions of the half width (x) and half thickness (z).
    const Vec2 section[6] = {{-1, 0}, {-0.55f, -1}, {0.55f, -1}, {1, 0}, {0.55f, 1}, {-0.55f, 1}};
    MeshBuilder builder;
    // Each facet adds its own vertices rather than sharing them with its neighbours, which is what
    // keeps the edges between facets sharp. Facets 1 and 4 are the flats, the other four the
    // bevels.
    for (int facet = 0; facet < 6; ++facet) {
        const Vec2 a = section[facet], b = section[(facet + 1) % 6];
        // The direction from the blade's axis through the middle of the facet, not normalised:
        // facet 1 gives (0, 0, -1), straight toward the camera's side.
        const Vec3 outward{(a.x + b.x) * 0.5f, 0, (a.y + b.y) * 0.5f};
        // Exact comparison works because the corners are copied constants: both ends of a flat
        // hold the same -1 or 1, while a bevel runs between 0 and -1 or 1.
        builder.submesh(a.y == b.y ? 0 : 1);
        // Index of the previous row's two vertices. Row 0 has none, so 41 rows give 40 quads per
        // facet.
        int previousA = -1, previousB = -1;
        for (int row = 0; row <= kRows; ++row) {
            const float t = static_cast<float>(row) / kRows;
            // The tip keeps a sliver of width, since a half width of 0 would collapse the last
            // row's flats into triangles without area at the point.
            const float width = std::max(BladeHalfWidth(t), 0.002f);
            // Half thickness, tapering from 0.035 at the guard to 0.014 at the point.
            const float thickness = 0.035f * (1.0f - 0.6f * t);
            const float y = t * kBladeLength;
            const int ia = builder.Add({a.x * width, y, a.y * thickness}, outward, {0, t});
            const int ib = builder.Add({b.x * width, y, b.y * thickness}, outward, {1, t});
            if (row > 0) builder.Quad(previousA, previousB, ib, ia, outward);
            previousA = ia;
            previousB = ib;
        }
    }
    // The base is closed by the guard, which covers it.
    return builder.Finish("DemoBlade", true);
}

// Rings of a turned handle: bands along v, wavering a little around the handle.
std::shared_ptr<Texture> WoodGrain() {
    constexpr int kWidth = 64, kHeight = 256;
    auto texture = Texture::Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float u = static_cast<float>(x) / kWidth, v = static_cast<float>(y) / kHeight;
            // How far the rings stray from straight. The sum stays within 0.06 either way, and
            // times 6 below that shifts a ring by at most 0.36 of its spacing.
            const float wave = 0.04f * std::sin(2.0f * Mathf::kPi * (u * 3 + v * 2)) + 0.02f * std::sin(37.0f * u);
            const float ring = 0.5f + 0.5f * std::sin(2.0f * Mathf::kPi * (v * 14 + wave * 6));
            // Cubing narrows the bright crests and widens the dark between them. The shade stays
            // between 0.72 and 1, a light pattern only; the brown is set as the material's colour.
            const float shade = 0.72f + 0.28f * std::pow(ring, 3.0f);
            texture->SetPixel(x, y, {shade, shade * 0.94f, shade * 0.88f, 1});
        }
    texture->name("Wood grain");
    return texture;
}

// Returns a new material each time, so parts that should change together must be given the same
// pointer, as the guard and pommel are with the brass.
std::shared_ptr<Material> Lit(Color color, float metallic, float smoothness) {
    auto material = Material::Create("Lit");
    material->color(color);
    material->SetFloat("_Metallic", metallic);
    material->SetFloat("_Smoothness", smoothness);
    return material;
}

// The caller picks the shader by name; this file passes "Unlit", "Additive" and "Distance".
std::shared_ptr<Material> Unlit(const char* shader, Color color, bool transparent) {
    auto material = Material::Create(shader);
    material->color(color);
    material->transparent(transparent);
    return material;
}

// `position` is local to `parent`, so a part given under the weapon turns with it.
GameObject& AddMesh(Scene& scene, const char* name, Transform& parent, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, Vec3 position) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().localPosition(position);
    object.AddComponent<MeshFilter>(std::move(mesh));
    object.AddComponent<MeshRenderer>(std::move(material));
    return object;
}

// Sets the same six properties that TweenToLook animates. A property added to only one of the two
// would either jump or never change.
void SetLook(const std::shared_ptr<Material>& material, Color bottom, Color top, float dirX) {
    material->SetColor("_Color1", bottom);
    material->SetColor("_Color2", top);
    material->SetFloat("_DirX", dirX);
    material->SetFloat("_DirY", 1.0f);
    material->SetFloat("_Intensity", 1.0f);
    material->SetFloat("_Exponent", 1.2f);
}

// The six properties of the look tweened at once, the way a change of weapon set does it.
Sequence TweenToLook(const std::shared_ptr<Material>& background, const Material& look, float duration) {
    Sequence sequence = Tween::Sequence();
    // The first tween is appended and the others joined to it, so the six run side by side and the
    // change takes `duration` in total. The target values are read from `look` now, not while the
    // tween plays.
    sequence.Append(Tween::MaterialColor(background, "_Color1", look.GetColor("_Color1"), duration));
    sequence.Join(Tween::MaterialColor(background, "_Color2", look.GetColor("_Color2"), duration));
    for (const char* name : {"_DirX", "_DirY", "_Intensity", "_Exponent"})
        sequence.Join(Tween::MaterialFloat(background, name, look.GetFloat(name), duration));
    return sequence;
}

// What the interface needs from the world. The raw pointers refer to objects that belong to the
// scene, so callbacks wrap them in Ref before keeping them.
struct World {
    Transform* weapon = nullptr;
    std::shared_ptr<Material> steel;
    std::shared_ptr<Material> background;
    ParticleSystem* sparks = nullptr;
    ParticleSystem* debris = nullptr;
};

World BuildWorld(Scene& scene) {
    World world;

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    // The camera looks from negative z, so a smaller z is nearer to the viewer: the strip at -0.4
    // and the outline at -0.3 lie in front of the blade.
    cameraObject.transform().position({0, 0.1f, -8});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView(40);
    camera.isMain(true);

    // Two looks, the way two weapon sets differ: cool steel and a warm workshop.
    world.background = Material::Create("Background");
    // These two are never drawn. They only hold the values of the looks, which are copied into the
    // tweens, so they may go when this function returns.
    auto cool = Material::Create("Background");
    auto warm = Material::Create("Background");
    SetLook(cool, {0.10f, 0.13f, 0.22f, 1}, {0.42f, 0.55f, 0.70f, 1}, 0.25f);
    SetLook(warm, {0.22f, 0.09f, 0.06f, 1}, {0.93f, 0.62f, 0.34f, 1}, -0.3f);
    // The visible material starts with the cool look, which is also where the loop below ends, so
    // a restart shows no jump.
    SetLook(world.background, cool->GetColor("_Color1"), cool->GetColor("_Color2"), 0.25f);
    scene.CreateObject("Background").AddComponent<Background>().material(world.background);
    // One round lasts 2 + 1.5 + 2 + 1.5 = 7 seconds: hold cool, turn warm, hold warm, turn cool.
    Sequence looks = Tween::Sequence();
    looks.AppendInterval(2.0f).Append(TweenToLook(world.background, *warm, 1.5f));
    looks.AppendInterval(2.0f).Append(TweenToLook(world.background, *cool, 1.5f));
    looks.loops(-1);

    // The weapon turns slowly on a tilted stand so the light runs along the bevels.
    GameObject& stand = scene.CreateObject("Stand");
    stand.transform().position({0, 0.3f, 0});
    stand.transform().localEulerAngles({0, 0, -8});
    stand.transform().localScale({0.8f, 0.8f, 0.8f});
    // The spin is on this child and the tilt on the stand, so the weapon turns about its own
    // leaning axis while the strip and outline, placed under the stand, keep still.
    GameObject& weapon = scene.CreateObject("Weapon", &stand.transform());
    world.weapon = &weapon.transform();
    // A full turn ends at the angle where it began, so FastBeyond360 is needed to make it travel
    // the whole 360 degrees. Linear easing avoids a slowdown at each 9 second loop.
    Tween::LocalRotate(weapon.transform(), {0, 360, 0}, 9.0f, RotateMode::FastBeyond360)
        .ease(Ease::Linear)
        .loops(-1);

    // Kept in World because the finish toggles tween this material's colour. The bevels have a
    // material of their own and don't follow.
    world.steel = Lit({0.66f, 0.68f, 0.72f, 1}, 1.0f, 0.72f);
    GameObject& blade = AddMesh(scene, "Blade", weapon.transform(), BladeMesh(), world.steel, {0, 0.06f, 0});
    // The freshly ground bevels: brighter and more polished than the flats.
    blade.GetComponent<MeshRenderer>()->sharedMaterials({world.steel, Lit({0.9f, 0.91f, 0.93f, 1}, 1.0f, 0.92f)});
    auto brass = Lit({0.78f, 0.58f, 0.26f, 1}, 1.0f, 0.6f);
    AddMesh(scene, "Guard", weapon.transform(), Primitives::Cube({0.62f, 0.1f, 0.16f}), brass, {0, 0, 0});
    auto wood = Lit({0.62f, 0.4f, 0.22f, 1}, 0.0f, 0.3f);
    wood->mainTexture(WoodGrain());
    // Centred at -0.45 and 0.8 long, the handle runs from -0.85 to -0.05: it meets the guard's
    // underside and sinks 0.05 into the pommel, hiding its ends.
    AddMesh(scene, "Handle", weapon.transform(), Primitives::Cylinder(0.075f, 0.8f, 20), wood, {0, -0.45f, 0});
    AddMesh(scene, "Pommel", weapon.transform(), Primitives::Sphere(0.1f, 20, 12), brass, {0, -0.9f, 0});

    // A translucent band over the blade that blinks, as the grinding target line will.
    auto strip = Unlit("Unlit", {1.0f, 0.92f, 0.55f, 0.18f}, true);
    AddMesh(scene, "Target Strip", stand.transform(), Primitives::Quad(1.1f, 0.16f), strip, {0, 1.1f, -0.4f});
    // The alpha goes from 0.18 to 0.5 and back, 0.7 seconds each way.
    Tween::MaterialFade(strip, "_Color", 0.5f, 0.7f).ease(Ease::InOutSine).loops(-1, LoopType::Yoyo);

    // The outline the blade is being ground to, drawn as a closed line.
    GameObject& outline = scene.CreateObject("Target Outline", &stand.transform());
    LineRenderer& line = outline.AddComponent<LineRenderer>();
    // The points are in the stand's space, so the outline takes on its tilt and scale.
    line.useWorldSpace(false);
    line.loop(true);
    line.width(0.025f);
    line.startColor({1.0f, 0.84f, 0.25f, 0.95f});
    line.endColor({1.0f, 0.55f, 0.2f, 0.95f});
    line.material(Unlit("Unlit", Color::white(), true));
    std::vector<Vec3> points;
    // Up the right side, 0.12 outside the blade. The first point is (0.32, 0.06) and the last
    // (0.12, 2.56), 0.1 beyond the blade's tip at 2.46.
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16;
        points.push_back({BladeHalfWidth(t) + 0.12f, 0.06f + t * (kBladeLength + 0.1f), -0.3f});
    }
    // Back down the left side as a mirror image. Going in reverse keeps the 34 points in order
    // around the shape, and the loop setting closes the base.
    for (int i = 16; i >= 0; --i) points.push_back({-points[i].x, points[i].y, -0.3f});
    line.positions(points);

    // A coin that hangs beside the weapon, drawn by a sprite renderer in the world.
    GameObject& coin = scene.CreateObject("Coin");
    coin.transform().position({1.05f, 1.85f, 0.2f});
    coin.transform().localScale({0.3f, 0.3f, 0.3f});
    coin.AddComponent<SpriteRenderer>().sprite(GameSprites::Get("coin"));
    // Starts at 1.85, so the coin bobs by 0.15. It has no parent, which makes local and world
    // height the same here.
    Tween::LocalMoveY(coin.transform(), 2.0f, 1.1f).ease(Ease::InOutSine).loops(-1, LoopType::Yoyo);
    Tween::LocalRotate(coin.transform(), {0, 360, 0}, 2.6f, RotateMode::FastBeyond360).ease(Ease::Linear).loops(-1);

    // Sparks off the edge, as a wheel throws them, with short trails of their own.
    GameObject& sparksObject = scene.CreateObject("Sparks");
    sparksObject.transform().position({0.2f, 1.05f, -0.3f});
    sparksObject.transform().up({0.6f, 0.8f, -0.2f});
    ParticleSystem& sparks = sparksObject.AddComponent<ParticleSystem>();
    sparks.looping(true);
    // With lifetimes of 0.25 to 0.6 seconds, 45 a second keeps between about 11 and 27 sparks
    // alive.
    sparks.emissionRate(45);
    sparks.startLifetime({0.25f, 0.6f});
    sparks.startSpeed({2.5f, 5.0f});
    sparks.startSize({0.025f, 0.05f});
    sparks.startColor({1.0f, 0.55f, 0.16f, 0.9f});
    sparks.gravityModifier(0.8f);
    sparks.shape(ParticleSystem::Shape::Cone(28, 0.03f));
    sparks.renderMode(ParticleSystem::RenderMode::Stretched);
    sparks.lengthScale(1.5f);
    sparks.velocityScale(0.04f);
    sparks.material(Unlit("Additive", Color::white(), true));
    sparks.trails(true);
    sparks.trailLifetime(0.3f);
    sparks.trailWidth(0.015f);
    // The trails have a material of their own, fainter and redder than the sparks.
    sparks.trailMaterial(Unlit("Additive", {1.0f, 0.42f, 0.1f, 0.55f}, true));
    sparks.Play();
    world.sparks = &sparks;

    // Chips of debris, thrown by the sharpen button.
    GameObject& debrisObject = scene.CreateObject("Debris");
    debrisObject.transform().position({0, 1.0f, -0.5f});
    // No rate is set and Play isn't called here; the sharpen button throws the chips with Emit.
    ParticleSystem& debris = debrisObject.AddComponent<ParticleSystem>();
    debris.startLifetime({0.6f, 1.1f});
    debris.startSpeed({1.5f, 3.5f});
    debris.startSize({0.05f, 0.11f});
    debris.startColor({0.85f, 0.88f, 0.92f, 1});
    debris.gravityModifier(1.2f);
    debris.shape(ParticleSystem::Shape::Sphere(0.1f));
    debris.alphaOverLifetime(1, 0);
    debris.sizeOverLifetime(1, 0.6f);
    auto chip = Unlit("Distance", Color::white(), true);
    // Without the "circle" sprite the chips keep the material untextured instead of reading
    // through a null pointer.
    if (auto circle = GameSprites::Get("circle")) chip->mainTexture(circle->texture);
    debris.material(chip);
    world.debris = &debris;

    // A glowing mote that circles the weapon, leaving a fading ribbon.
    GameObject& mote = scene.CreateObject("Mote");
    TrailRenderer& trail = mote.AddComponent<TrailRenderer>();
    trail.time(0.7f);
    trail.startWidth(0.09f);
    trail.endWidth(0.0f);
    trail.startColor({0.45f, 0.9f, 1.0f, 0.9f});
    trail.endColor({0.2f, 0.5f, 1.0f, 0.0f});
    trail.material(Unlit("Additive", Color::white(), true));
    std::vector<Vec3> orbit;
    // Eight points on a tilted ellipse. Height and depth share the sine, so the mote passes behind
    // the weapon at the top, (0, 1.8, 0.5), and in front of it at the bottom, (0, 0.3, -0.5).
    for (int i = 0; i < 8; ++i) {
        const float angle = 2.0f * Mathf::kPi * i / 8;
        orbit.push_back({1.0f * std::cos(angle), 1.05f + 0.75f * std::sin(angle), 0.5f * std::sin(angle)});
    }
    // Repeating the first point closes the curve, so each loop begins where the last one ended.
    orbit.push_back(orbit.front());
    // Placed on the first point before the path starts; otherwise the mote would set out from the
    // origin.
    mote.transform().position(orbit.front());
    Tween::Path(mote.transform(), orbit, 3.2f, PathOptions{PathType::CatmullRom}).ease(Ease::Linear).loops(-1);
    return world;
}

// Interface helpers: every widget is a rect transform placed by anchors in its parent.
RectTransform& Rect(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

GameObject& Widget(Scene& scene, const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    // Has to be a UI object, because Rect casts its transform to RectTransform without checking.
    GameObject& object = scene.CreateUIObject(name, &parent);
    RectTransform& rect = Rect(object);
    // With the anchors on one point of the parent, `position` is measured from there and `size` is
    // the real size, whatever the parent's size.
    rect.anchors(anchor);
    rect.anchoredPosition(position);
    rect.sizeDelta(size);
    return object;
}

// A null `sprite` gives a plain coloured rectangle.
Image& AddImage(GameObject& object, const char* sprite, Color color = Color::white()) {
    Image& image = object.AddComponent<Image>();
    if (sprite) {
        image.sprite(GameSprites::Get(sprite));
        // A sprite with a border is drawn sliced, so its corners keep their shape when the widget
        // is stretched. Code that wants a filled image must set the type after this call, as the
        // ring and the accuracy bar do.
        if (image.sprite() && image.sprite()->border.left > 0) image.type(Image::Type::Sliced);
    }
    image.color(color);
    return image;
}

Text& AddText(Scene& scene, Transform& parent, const std::string& content, float size, Color color) {
    GameObject& object = scene.CreateUIObject("Label", &parent);
    RectTransform& rect = Rect(object);
    // The label spans its whole parent. Callers then move single edges with offsetMin to make room
    // for an icon.
    rect.anchorMin({0, 0});
    rect.anchorMax({1, 1});
    rect.sizeDelta({0, 0});
    Text& text = object.AddComponent<Text>();
    text.text(content);
    text.fontSize(size);
    text.color(color);
    text.alignment(Text::Alignment::MiddleCenter);
    // The label lies over its parent's image, so it must let presses through to the button or
    // toggle below.
    text.raycastTarget(false);
    return text;
}

Button& AddButton(Scene& scene, Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                  Color color, const std::string& label) {
    GameObject& object = Widget(scene, name, parent, anchor, position, size);
    Image& image = AddImage(object, "button", color);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic(&image);
    Text& text = AddText(scene, object.transform(), label, 54, Color::white());
    text.outlineColor({0, 0, 0, 0.35f});
    text.outlineWidth(3);
    return button;
}

void BuildInterface(Scene& scene, World& world) {
    GameObject& soundObject = scene.CreateObject("Interface Sound");
    // One source serves the buttons, toggles and icons; PlayOneShot lets their sounds overlap.
    AudioSource& sound = soundObject.AddComponent<AudioSource>();

    GameObject& canvasObject = scene.CreateUIObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    Transform& canvas = canvasObject.transform();

    // Top bar: settings and the coin counter.
    GameObject& gear = Widget(scene, "Settings", canvas, {0, 1}, {110, -110}, {120, 120});
    Button& gearButton = gear.AddComponent<Button>();
    gearButton.targetGraphic(&AddImage(gear, "gear", {0.95f, 0.95f, 0.97f, 1}));
    Tween::LocalRotate(gear.transform(), {0, 0, -360}, 6.0f, RotateMode::FastBeyond360).ease(Ease::Linear).loops(-1);

    GameObject& coins = Widget(scene, "Coins", canvas, {1, 1}, {-230, -110}, {360, 110});
    AddImage(coins, "panel", {0, 0, 0, 0.35f});
    AddImage(Widget(scene, "Coin", coins.transform(), {0, 0.5f}, {55, 0}, {96, 96}), "coin");
    Text& balance = AddText(scene, coins.transform(), "$1250", 60, {1.0f, 0.88f, 0.35f, 1});
    // Moves the left edge in by 100, so the balance is centred in the space beside the coin.
    Rect(balance.gameObject()).offsetMin({100, 0});

    // The panel with the rest of the widgets.
    GameObject& panel = Widget(scene, "Panel", canvas, {0.5f, 0}, {0, 430}, {1000, 820});
    AddImage(panel, "panel", {0.97f, 0.96f, 0.93f, 0.96f});
    Transform& p = panel.transform();

    // The title ribbon straddles the panel's top edge.
    GameObject& ribbon = Widget(scene, "Ribbon", p, {0.5f, 1}, {0, 0}, {760, 150});
    AddImage(ribbon, "ribbon", {0.86f, 0.22f, 0.25f, 1});
    Text& title = AddText(scene, ribbon.transform(), "WHETSTONE", 72, Color::white());
    title.outlineColor({0.35f, 0.05f, 0.08f, 1});
    title.outlineWidth(5);
    // Lifting the lower edge by 14 moves the centred text up by 7.
    Rect(title.gameObject()).offsetMin({0, 14});

    Button& sharpen = AddButton(scene, p, "Sharpen", {0.5f, 1}, {-230, -190}, {420, 130}, {0.98f, 0.55f, 0.16f, 1},
                                "SHARPEN");
    auto sharpenClip = GameSounds::Get("sharpen");
    // Refs read as null once their object is gone, so a late callback does nothing instead of
    // touching a destroyed component.
    Ref<AudioSource> soundRef(&sound);
    Ref<Transform> sharpenRef(&sharpen.transform());
    ParticleSystem* debris = world.debris;
    Ref<ParticleSystem> debrisRef(debris);
    sharpen.onClick().AddListener([soundRef, sharpenClip, debrisRef] {
        if (ParticleSystem* chips = debrisRef.get()) chips->Emit(24);
        if (AudioSource* source = soundRef.get()) source->PlayOneShot(sharpenClip);
    });
    Button& locked = AddButton(scene, p, "Locked", {0.5f, 1}, {230, -190}, {420, 130}, {0.35f, 0.65f, 0.95f, 1},
                               "LOCKED");
    locked.interactable(false);
    AddImage(Widget(scene, "Lock", locked.transform(), {1, 1}, {-10, -10}, {70, 70}), "lock");

    // Three finishes for the blade: a toggle group, one always on.
    GameObject& finishes = Widget(scene, "Finishes", p, {0.5f, 1}, {0, -350}, {900, 110});
    ToggleGroup& group = finishes.AddComponent<ToggleGroup>();
    // `tint` colours the toggle's own button, `steel` is the colour the blade takes.
    const struct {
        const char* name;
        Color tint;
        Color steel;
    } choices[] = {{"Steel", {0.62f, 0.66f, 0.72f, 1}, {0.78f, 0.80f, 0.84f, 1}},
                   {"Gold", {0.95f, 0.75f, 0.25f, 1}, {1.0f, 0.78f, 0.36f, 1}},
                   {"Dark", {0.25f, 0.26f, 0.3f, 1}, {0.3f, 0.31f, 0.34f, 1}}};
    auto clickClip = GameSounds::Get("click");
    for (int i = 0; i < 3; ++i) {
        // Offsets of -300, 0 and 300; at 270 wide the toggles stand 30 apart.
        GameObject& object = Widget(scene, choices[i].name, finishes.transform(), {0.5f, 0.5f},
                                    {(i - 1) * 300.0f, 0}, {270, 100});
        Image& back = AddImage(object, "button", choices[i].tint);
        GameObject& check = Widget(scene, "Check", object.transform(), {0, 0.5f}, {55, 0}, {64, 64});
        Image& mark = AddImage(check, "check");
        Toggle& toggle = object.AddComponent<Toggle>();
        toggle.targetGraphic(&back);
        toggle.graphic(&mark);
        toggle.group(&group);
        // The first finish starts selected. Setting it without notice, and before the listener is
        // added, means the build plays no click and starts no colour tween.
        toggle.SetIsOnWithoutNotify(i == 0);
        Text& label = AddText(scene, object.transform(), choices[i].name, 40, Color::white());
        Rect(label.gameObject()).offsetMin({70, 0});
        // Copied out because `choices` is a local array that ends with this function, while the
        // listener lives on.
        const Color steel = choices[i].steel;
        std::shared_ptr<Material> bladeMaterial = world.steel;
        toggle.onValueChanged().AddListener([bladeMaterial, steel, soundRef, clickClip](bool on) {
            // The toggle being switched off reports a change too. Without this return its colour
            // would compete with the new one and the click would sound twice.
            if (!on) return;
            Tween::MaterialColor(bladeMaterial, "_Color", steel, 0.4f);
            if (AudioSource* source = soundRef.get()) source->PlayOneShot(clickClip, 0.6f);
        });
    }

    // A slider that sets how fast the weapon turns.
    GameObject& sliderObject = Widget(scene, "Speed", p, {0.5f, 1}, {0, -470}, {820, 56});
    AddImage(sliderObject, "bar", {0.8f, 0.79f, 0.76f, 1});
    GameObject& fillArea = Widget(scene, "Fill", sliderObject.transform(), {0, 0}, {0, 0}, {0, 0});
    // Stretches the zero-sized widget over the whole bar. The left-hand pivot keeps its start
    // fixed as the fill changes width.
    Rect(fillArea).anchorMin({0, 0});
    Rect(fillArea).anchorMax({1, 1});
    Rect(fillArea).pivot({0, 0.5f});
    AddImage(fillArea, "barFill", {0.3f, 0.75f, 0.45f, 1});
    GameObject& handle = Widget(scene, "Handle", sliderObject.transform(), {0, 0.5f}, {0, 0}, {90, 90});
    Image& knob = AddImage(handle, "circle");
    Slider& slider = sliderObject.AddComponent<Slider>();
    slider.fillRect(&Rect(fillArea));
    slider.handleRect(&Rect(handle));
    slider.targetGraphic(&knob);
    // The minimum must stay above 0 because the listener divides by the value. The range is set
    // before the value, and the value before the listener, so the first turn from BuildWorld isn't
    // replaced.
    slider.minValue(0.2f);
    slider.maxValue(3.0f);
    slider.value(1.0f);
    Ref<Transform> weaponRef(world.weapon);
    slider.onValueChanged().AddListener([weaponRef](float speed) {
        if (Transform* weapon = weaponRef.get()) {
            // The running turn must end first, or two tweens would drive the same rotation.
            Tween::Kill(*weapon);
            // Speed 1 gives 9 seconds a turn, 0.2 gives 45 and 3 gives 3. Being relative and
            // incremental, the turn goes on from the present angle and adds 360 each loop, so
            // dragging the slider doesn't snap the weapon back.
            Tween::LocalRotate(*weapon, {0, 360, 0}, 9.0f / speed, RotateMode::FastBeyond360)
                .relative()
                .ease(Ease::Linear)
                .loops(-1, LoopType::Incremental);
        }
    });

    // Filled images: a radial timer and a bar, both tweened by their fill amount.
    GameObject& radial = Widget(scene, "Gift Progress", p, {0.5f, 1}, {-330, -600}, {160, 160});
    AddImage(radial, "circle", {0.85f, 0.83f, 0.8f, 1});
    GameObject& radialFill = Widget(scene, "Fill", radial.transform(), {0.5f, 0.5f}, {0, 0}, {160, 160});
    Image& ring = AddImage(radialFill, "circle", {0.96f, 0.36f, 0.42f, 1});
    // Replaces the type chosen by AddImage. The pale circle of the same size behind it shows
    // through as the unfilled part.
    ring.type(Image::Type::Filled);
    ring.fillMethod(Image::FillMethod::Radial360);
    ring.fillOrigin(Image::FillOrigin::Top);
    ring.fillAmount(0);
    Ref<Image> ringRef(&ring);
    // The tween has no component of its own to animate, so it reads and writes through the Ref,
    // and both sides tolerate the image being gone. Naming the image as target lets the tween be
    // found by it.
    Tween::To([ringRef] { return ringRef ? ringRef->fillAmount() : 0.0f; },
              [ringRef](float amount) { if (ringRef) ringRef->fillAmount(amount); }, 1.0f, 2.5f)
        .target(ring)
        .ease(Ease::InOutSine)
        .loops(-1, LoopType::Yoyo);
    AddImage(Widget(scene, "Gift", radial.transform(), {0.5f, 0.5f}, {0, 0}, {100, 100}), "gift");

    GameObject& bar = Widget(scene, "Accuracy", p, {0.5f, 1}, {110, -600}, {560, 60});
    AddImage(bar, "bar", {0.8f, 0.79f, 0.76f, 1});
    GameObject& barFill = Widget(scene, "Fill", bar.transform(), {0.5f, 0.5f}, {0, 0}, {560, 60});
    Image& accuracy = AddImage(barFill, "barFill", {0.3f, 0.6f, 0.95f, 1});
    accuracy.type(Image::Type::Filled);
    // The starting point of the loop: the bar swings between 0.3 and 0.9, 1.8 seconds each way.
    accuracy.fillAmount(0.3f);
    accuracy.fillMethod(Image::FillMethod::Horizontal);
    accuracy.fillOrigin(Image::FillOrigin::Left);
    Ref<Image> accuracyRef(&accuracy);
    Tween::To([accuracyRef] { return accuracyRef ? accuracyRef->fillAmount() : 0.0f; },
              [accuracyRef](float amount) { if (accuracyRef) accuracyRef->fillAmount(amount); }, 0.9f, 1.8f)
        .target(accuracy)
        .ease(Ease::InOutQuad)
        .loops(-1, LoopType::Yoyo);
    Text& percent = AddText(scene, bar.transform(), "+4%", 40, Color::white());
    percent.outlineColor({0, 0, 0, 0.4f});
    percent.outlineWidth(3);

    // A grid of the game's icons; pressing one bounces it and rings a coin.
    GameObject& icons = Widget(scene, "Icons", p, {0.5f, 0}, {0, 85}, {900, 150});
    GridLayout& grid = icons.AddComponent<GridLayout>();
    // Six cells and five gaps take 6 * 130 + 5 * 18 = 870 of the 900 units, so the icons fit in
    // one row.
    grid.cellSize({130, 130});
    grid.spacing({18, 18});
    grid.constraint(GridLayout::Constraint::FixedColumnCount);
    grid.constraintCount(6);
    grid.childAlignment(GridLayout::Alignment::MiddleCenter);
    auto coinClip = GameSounds::Get("coin");
    for (const char* name : {"coin", "gift", "items", "chest", "star", "badge"}) {
        // Created without a position or size, since the grid places its children.
        GameObject& icon = scene.CreateUIObject(name, &icons.transform());
        AddImage(icon, name);
        // Wrapped in a string to compare the text; == on the two char pointers would compare
        // addresses.
        if (std::string(name) == "badge") AddText(scene, icon.transform(), "3", 72, Color::white());
        Ref<Transform> iconRef(&icon.transform());
        icon.AddComponent<EventTrigger>().AddEntry(
            EventTrigger::Type::PointerDown, [iconRef, soundRef, coinClip](const PointerEventData&) {
                if (Transform* t = iconRef.get()) {
                    // Completing the old punch first returns the icon to its normal scale.
                    // Otherwise quick presses would start each punch from a scale already off, and
                    // the error could stay.
                    Tween::Kill(*t, true);
                    Tween::PunchScale(*t, {0.25f, 0.25f, 0}, 0.4f, 6, 1);
                }
                if (AudioSource* source = soundRef.get()) source->PlayOneShot(coinClip, 0.8f);
            });
    }

    // The tutorial finger taps the sharpen button on a loop, driven by an animator.
    GameObject& finger = Widget(scene, "Finger", p, {0.5f, 1}, {-140, -260}, {130, 130});
    // The finger passes over the sharpen button, so it must not catch the presses meant for it.
    AddImage(finger, "finger").raycastTarget(false);
    auto tap = AnimationClip::Create("Tap", 1.4f, true);
    // An empty path means the animator's own object. The finger arrives at 0.5, stays until 0.65
    // and is back at its first key at 1.4, so the loop has no jump. These keys take over from the
    // position given to Widget.
    tap->AddTrack("", AnimatedProperty::AnchoredPosition,
                  {{0.0f, {-110, -290, 0}}, {0.5f, {-160, -235, 0}}, {0.65f, {-160, -235, 0}}, {1.4f, {-110, -290, 0}}});
    tap->AddTrack("", AnimatedProperty::LocalScale,
                  {{0.0f, {1, 1, 1}}, {0.5f, {1, 1, 1}}, {0.58f, {0.85f, 0.85f, 1}}, {0.7f, {1, 1, 1}}});
    // Falls between the arrival at 0.5 and the deepest press at 0.58; shift it along with those
    // keys.
    tap->AddEvent(0.55f, "tap");
    auto controller = AnimatorController::Create();
    controller->AddState("Tap", tap);
    finger.AddComponent<Animator>().controller(controller);
    DemoTapHint& hint = finger.AddComponent<DemoTapHint>();
    hint.target = &sharpen.transform();
    hint.sound = clickClip;
    finger.AddComponent<AudioSource>();
}

}  // namespace

void DemoScene::Build(Scene& scene) {
    // The world comes first because the interface captures its weapon, steel and debris. `world`
    // itself ends here, which is fine as the listeners hold their own copies of the handles.
    World world = BuildWorld(scene);
    BuildInterface(scene, world);
}

}  // namespace ws
