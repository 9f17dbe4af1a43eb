/*
 * Assembles a chest as a template from simple boxes and cylinders, then attaches what makes it
 * move and sound. Build creates the root and a "Body" node, and the helpers hang the planks, lid,
 * lock and coins below that node. The clips made in Controller find the moving parts by object
 * path, so the names "Body" and "Lid Hinge" must match between the builders and the tracks. One
 * Look of shared materials is passed through the helpers and decides between the common and the
 * gold chest.
 */
#include "content/scene/ChestFactory.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/looks/GameSounds.h"
#include "content/weapons/WeaponTextures.h"  // the planks' grain
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "screens/AnimationEventProxy.h"
#include "screens/Chest.h"

namespace ws {

namespace {

// Below the weapon's sharpening place and behind the play plane, low on the screen.
constexpr Vec3 kRest{0.0f, -0.62f, 1.0f};
// Width, height and depth. With the root resting at y = -0.62 and the body 0.62 high, the body's
// top edge lies at world height 0.
constexpr Vec3 kBody{1.5f, 0.62f, 0.9f};
constexpr float kLidHeight = 0.3f;
constexpr float kBand = 0.07f;  // thickness of the bands and trims
// The keyhole looks down and toward the camera, so the key comes in at a slant and stays in sight.
constexpr float kKeyholeTilt = 50.0f;
// Degrees about the hinge's x axis. 112 is 22 past upright, so the open lid leans backward.
constexpr float kLidOpen = 112.0f;

struct Look {
    std::shared_ptr<Material> wood, band, lock, coin, inside;
};

std::shared_ptr<Material> Lit(const std::string& name, Color color, float metallic, float smoothness,
                              std::shared_ptr<Texture> texture = nullptr) {
    return Material::CreateLit(name, color, metallic, smoothness, std::move(texture));
}

// Wood, bands and lock depend on `gold`; coins and inside are the same for both kinds. Each call
// makes new materials, which the parts of one chest then share.
Look LookOf(bool gold) {
    Look look;
    if (gold) {
        look.wood = Lit("gilded chest", {1.0f, 0.78f, 0.3f, 1}, 0.85f, 0.6f, WeaponTextures::WoodGrain(23, 6));
        look.band = Lit("gilded chest bands", {0.78f, 0.5f, 0.12f, 1}, 0.9f, 0.7f);
        look.lock = Lit("gilded chest lock", {0.95f, 0.95f, 0.9f, 1}, 0.9f, 0.8f);
    } else {
        look.wood = Lit("chest wood", {0.66f, 0.4f, 0.2f, 1}, 0.0f, 0.3f, WeaponTextures::WoodGrain(17, 9));
        look.band = Lit("chest iron", {0.26f, 0.26f, 0.3f, 1}, 0.8f, 0.55f);
        look.lock = Lit("chest lock", {0.95f, 0.72f, 0.2f, 1}, 0.9f, 0.7f);
    }
    look.coin = Lit("chest coin", {1.0f, 0.8f, 0.2f, 1}, 0.9f, 0.75f);
    look.inside = Lit("chest inside", {0.16f, 0.08f, 0.05f, 1}, 0.0f, 0.1f);
    return look;
}

GameObject& AddPart(Scene& scene, Transform& parent, const std::string& name, Vec3 at,
                    std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& material) {
    GameObject& part = scene.CreateObject(name, &parent);
    part.transform().localPosition(at);
    part.AddComponent<MeshFilter>(std::move(mesh));
    part.AddComponent<MeshRenderer>(material);
    return part;
}

GameObject& AddBox(Scene& scene, Transform& parent, const std::string& name, Vec3 at, Vec3 size,
                   const std::shared_ptr<Material>& material) {
    return AddPart(scene, parent, name, at, Primitives::Cube(size), material);
}

// The body, its bottom at the body's origin: planks inside a frame of bands, two bands round it.
void BuildBody(Scene& scene, Transform& body, const Look& look) {
    AddBox(scene, body, "Box", {0, kBody.y / 2, 0}, kBody, look.wood);
    // The dark slab's top is at 0.615 + 0.01 = 0.625, just above the planks' top at 0.62; at or
    // below that height the wood would cover it.
    AddBox(scene, body, "Inside", {0, kBody.y - 0.005f, 0}, {kBody.x - 0.12f, 0.02f, kBody.z - 0.12f}, look.inside);
    const Vec3 wrap{kBody.x + 0.02f, kBand, kBody.z + 0.02f};
    AddBox(scene, body, "Rim", {0, kBody.y - kBand / 2, 0}, wrap, look.band);
    AddBox(scene, body, "Foot", {0, kBand / 2, 0}, wrap, look.band);
    // These bands are 0.03 deeper than the box while the rim and foot are 0.02 deeper, so they
    // stand 0.005 in front of them where they cross instead of sharing a face.
    for (const float x : {-0.42f, 0.42f})
        AddBox(scene, body, "Band", {x, kBody.y / 2, 0}, {kBand * 1.4f, kBody.y + 0.02f, kBody.z + 0.03f}, look.band);
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            AddBox(scene, body, "Corner", {sx * kBody.x / 2, kBody.y / 2, sz * kBody.z / 2},
                   {kBand * 1.3f, kBody.y + 0.02f, kBand * 1.3f}, look.band);
}

// The lid hangs from a hinge along the back top edge and reaches to the front.
Transform& BuildLid(Scene& scene, Transform& body, const Look& look) {
    // The "Body/Lid Hinge" tracks look this node up by name. The lid's parts are its children, so
    // turning the hinge swings them together.
    GameObject& hinge = scene.CreateObject("Lid Hinge", &body);
    hinge.transform().localPosition({0, kBody.y, kBody.z / 2});
    Transform& h = hinge.transform();
    // The hinge sits at the back edge, so its parts are shifted forward by half the depth, 0.45,
    // to lie centred over the body.
    const float mid = -kBody.z / 2;
    AddBox(scene, h, "Lid", {0, kLidHeight * 0.35f, mid}, {kBody.x + 0.03f, kLidHeight * 0.7f, kBody.z + 0.03f}, look.wood);
    // The rounded top, as a drum lying along x.
    GameObject& drum = AddPart(scene, h, "Dome", {0, kLidHeight * 0.7f, mid},
                               Primitives::Cylinder(kBody.z * 0.5f + 0.015f, kBody.x + 0.03f, 32), look.wood);
    // The squashed arch rises 0.465 * 0.45, about 0.209, above its axis at 0.21. Its lower half
    // reaches down by the same amount and so stays within the lid box, whose bottom is at 0.
    drum.transform().localEulerAngles({0, 0, 90});
    // Lying along x, its local x is the world's height: squashed into a low arch over the depth.
    drum.transform().localScale({0.45f, 1.0f, 1.0f});
    for (const float x : {-0.42f, 0.42f}) {
        AddBox(scene, h, "Lid Band", {x, kLidHeight * 0.35f, mid}, {kBand * 1.4f, kLidHeight * 0.7f + 0.02f, kBody.z + 0.06f},
               look.band);
        // The hoop over the dome: 0.485 * 0.47 rises about 0.228 against the dome's 0.209, so the
        // iron stands about 0.02 above the wood.
        GameObject& arch = AddPart(scene, h, "Lid Band Arch", {x, kLidHeight * 0.7f, mid},
                                   Primitives::Cylinder(kBody.z * 0.5f + 0.035f, kBand * 1.4f, 32), look.band);
        arch.transform().localEulerAngles({0, 0, 90});
        arch.transform().localScale({0.47f, 1.0f, 1.0f});
    }
    AddBox(scene, h, "Lid Rim", {0, kBand / 2, mid}, {kBody.x + 0.05f, kBand, kBody.z + 0.05f}, look.band);
    // Dark boards under the rim, so the open lid shows its inside rather than a slab of iron.
    AddBox(scene, h, "Lid Lining", {0, -0.004f, mid}, {kBody.x - 0.12f, 0.01f, kBody.z - 0.12f}, look.inside);
    return h;
}

// A plate on the front under the lid, and on it the turning lock with its keyhole.
Transform& BuildLock(Scene& scene, Transform& body, const Look& look) {
    // The middle of the lock, 0.16 below the body's top on its front face; the camera's side is
    // negative z.
    const Vec3 front{0, kBody.y - 0.16f, -kBody.z / 2};
    AddBox(scene, body, "Lock Plate", front + Vec3(0, 0, -0.02f), {0.3f, 0.34f, 0.05f}, look.lock);
    AddBox(scene, body, "Hasp", front + Vec3(0, 0.2f, -0.03f), {0.12f, 0.2f, 0.05f}, look.band);
    // The node carries the tilt, so plate and slot turn with it. Local -y is the outward side: the
    // slot reaches -0.03, just past the plate's face at -0.025.
    GameObject& hole = scene.CreateObject("Key Hole", &body);
    hole.transform().localPosition(front + Vec3(0, 0, -0.05f));
    hole.transform().localEulerAngles({kKeyholeTilt, 0, 0});
    Transform& h = hole.transform();
    AddPart(scene, h, "Escutcheon", {0, -0.01f, 0}, Primitives::Cylinder(0.09f, 0.03f, 24), look.band);
    AddBox(scene, h, "Slot", {0, -0.025f, 0}, {0.03f, 0.01f, 0.09f}, look.inside);
    return h;
}

// Coins heaped under the lid: rings of flat discs, the middle ones higher.
GameObject& BuildCoins(Scene& scene, Transform& body, const Look& look, int coins) {
    // Parented to the body rather than the hinge, so the heap stays put when the lid swings up.
    GameObject& heap = scene.CreateObject("Coins", &body);
    heap.transform().localPosition({0, kBody.y, 0});
    for (int i = 0; i < coins; ++i) {
        const float around = static_cast<float>(i) * 2.39996f;  // the golden angle spreads them evenly
        // The square root spreads the coins evenly over the area. With 8 coins `out` runs from
        // 0.245 to about 0.604. It stays below 0.62, so a coin's centre plus its radius ends at x
        // = 0.643 and z = 0.364, inside the dark slab's 0.69 and 0.39. A count of 0 skips the loop
        // and its division.
        const float out = 0.12f + 0.5f * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(coins));
        const Vec3 at{std::cos(around) * out * 0.9f, 0.05f + 0.06f * (1.0f - out), std::sin(around) * out * 0.45f};
        GameObject& coin = AddPart(scene, heap.transform(), "Coin " + std::to_string(i), at,
                                   Primitives::Cylinder(0.085f, 0.025f, 20), look.coin);
        // Tilts that look random but repeat on each build: coin 3 gets 111 % 50 - 25 = -14 and 69
        // % 40 - 20 = 9 degrees.
        coin.transform().localEulerAngles({static_cast<float>((i * 37) % 50) - 25.0f, 0, static_cast<float>((i * 23) % 40) - 20.0f});
    }
    return heap;
}

// Fading swings about z, 0.07 s apart. Strength 5 gives 5, -5, 4, -3.5, 2 and then 0 at start +
// 0.42, so the body ends upright.
std::vector<AnimationKey> Rattle(float start, float strength) {
    std::vector<AnimationKey> keys{{start, {0, 0, 0}}};
    const float swings[] = {1.0f, -1.0f, 0.8f, -0.7f, 0.4f};
    for (int i = 0; i < 5; ++i) keys.push_back({start + 0.07f * static_cast<float>(i + 1), {0, 0, swings[i] * strength}});
    keys.push_back({start + 0.42f, {0, 0, 0}});
    return keys;
}

std::shared_ptr<AnimatorController> Controller() {
    auto idle = AnimationClip::Create("Idle", 0.1f);
    // Idle writes zero to both animated nodes, so playing it after "Shake" also brings the lid
    // back down.
    idle->AddTrack("Body/Lid Hinge", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0}}});
    idle->AddTrack("Body", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0}}});
    auto shake = AnimationClip::Create("Shake", 1.1f);
    shake->AddTrack("Body", AnimatedProperty::LocalEulerAngles, Rattle(0.0f, 5.0f));
    // The lid waits for the rattle to end at 0.42, dips 6 degrees the other way, overshoots to 118
    // and settles at 112. The "Open" event at 0.45 matches the start of that dip, and "Trigger"
    // marks the lid at rest; move the events along with the keys.
    shake->AddTrack("Body/Lid Hinge", AnimatedProperty::LocalEulerAngles,
                    {{0.0f, {0, 0, 0}}, {0.45f, {0, 0, 0}}, {0.5f, {-6, 0, 0}}, {0.95f, {kLidOpen + 6, 0, 0}}, {1.1f, {kLidOpen, 0, 0}}});
    shake->AddEvent(0.0f, "Shake");
    shake->AddEvent(0.45f, "Open");
    shake->AddEvent(1.1f, "Trigger");
    // A stronger rattle in which the lid lifts no further than a 5 degree twitch the other way and
    // is back by 0.28. It raises neither "Open" nor "Trigger".
    auto shakeOnly = AnimationClip::Create("ShakeOnly", 0.6f);
    shakeOnly->AddTrack("Body", AnimatedProperty::LocalEulerAngles, Rattle(0.0f, 7.0f));
    shakeOnly->AddTrack("Body/Lid Hinge", AnimatedProperty::LocalEulerAngles,
                        {{0.0f, {0, 0, 0}}, {0.14f, {-5, 0, 0}}, {0.28f, {0, 0, 0}}});
    shakeOnly->AddEvent(0.0f, "Shake");
    auto controller = AnimatorController::Create();
    controller->AddState("Idle", idle);
    controller->AddState("Shake", shake);
    controller->AddState("ShakeOnly", shakeOnly);
    return controller;
}

}  // namespace

Chest& ChestFactory::Build(Scene& scene, bool gold) {
    GameObject& root = scene.CreateTemplate(gold ? "Gold Chest" : "Common Chest");
    root.transform().position(kRest);
    const Look look = LookOf(gold);
    GameObject& body = scene.CreateObject("Body", &root.transform());
    BuildBody(scene, body.transform(), look);
    // The returned hinge isn't needed here, since the clips reach it by path.
    BuildLid(scene, body.transform(), look);
    Chest& chest = root.AddComponent<Chest>();
    chest.keyHole = &BuildLock(scene, body.transform(), look);
    chest.money = &BuildCoins(scene, body.transform(), look, gold ? kGoldCoins : kCommonCoins);
    // The animator must sit on the root, because the track paths start at its child "Body".
    Animator& animator = root.AddComponent<Animator>();
    animator.controller(Controller());
    chest.animator = &animator;
    AnimationEventProxy& relay = root.AddComponent<AnimationEventProxy>();
    relay.shakeSound = &root.AddComponent<AudioSource>(GameSounds::Get("chest shake"));
    relay.openSound = &root.AddComponent<AudioSource>(GameSounds::Get("chest open"));
    return chest;
}

}  // namespace ws
