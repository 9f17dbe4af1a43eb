#include "content/scene/GameScene.h"

#include <memory>
#include <string>

#include "content/clients/ClientPortraits.h"
#include "content/scene/BonusLayout.h"
#include "content/scene/CutScreenLayout.h"
#include "content/scene/GiftLayout.h"
#include "content/scene/EffectRig.h"
#include "content/scene/HudLayout.h"
#include "content/scene/ItemsLayout.h"
#include "content/items/ItemFactory.h"
#include "content/items/ItemMaterials.h"
#include "content/scene/OverlayLayout.h"
#include "content/scene/PlayScreenLayout.h"
#include "content/scene/SetsLayout.h"
#include "content/scene/SettingsLayout.h"
#include "content/scene/UpgradeLayout.h"
#include "content/scene/WinLayout.h"
#include "content/looks/SoundPreparer.h"
#include "content/weapons/WeaponFactory.h"
#include "content/weapons/WeaponMaterials.h"
#include "core/Game.h"
#include "geometry/Grinder.h"  // the sharpener
#include "platform/math/Plane.h"  // where the drag bounds meet the world plane
#include "platform/physics/Physics.h"  // the item pieces' layer
#include "platform/render/Background.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"  // the stage strip's hatching
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "player/Player.h"
#include "screens/BonusScreen.h"
#include "screens/CutScreen.h"
#include "screens/DevKeys.h"
#include "screens/GiftScreen.h"
#include "screens/Hud.h"
#include "screens/ItemsScreen.h"
#include "screens/MainScreen.h"
#include "screens/OverlayScreen.h"
#include "screens/PlayScreen.h"
#include "screens/SetsScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/UpgradeScreen.h"
#include "screens/Comparer.h"
#include "screens/WinScreen.h"
#include "services/Ads.h"
#include "services/Analytics.h"

namespace ws {

namespace {

// Where the finger's drag bounds end on the world plane: 90 % up the screen.
float ReachTop(const Camera& camera) {
    const Ray ray = camera.ViewportPointToRay(Vec3(0.5f, 0.9f, 0));
    float along = 0.0f;
    Plane(Vec3::forward(), 0.0f).Raycast(ray, along);
    return ray.GetPoint(along).y;
}

// Warm diagonal hatching: the material still to go reads on bright steel and dark alike.
std::shared_ptr<Texture> StripTexture() {
    constexpr int kSize = 64;
    auto texture = Texture::Create(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool stripe = ((x + y) / 8) % 2 == 0;
            texture->SetPixel(x, y, stripe ? Color(1.0f, 0.55f, 0.12f, 1) : Color(1.0f, 0.82f, 0.35f, 0.75f));
        }
    texture->name("Stage strip");
    texture->repeat(true);
    return texture;
}

Camera& AddCamera(Scene& scene) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.transform().position(GameScene::kCameraPosition);
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView(GameScene::kFieldOfView);
    camera.nearClipPlane(0.1f);
    camera.farClipPlane(50.0f);
    camera.isMain(true);
    return camera;
}

std::shared_ptr<Material> BackgroundMaterial(const BackgroundLook& look) {
    auto material = Material::Create("Background");
    look.ApplyTo(*material);
    return material;
}

// The player's rig: the tool row that carries the wheels, the sharpener on its holder, the
// swipe line, the trail and the cut pose.
Player& AddPlayer(Scene& scene, const Camera& camera) {
    GameObject& object = scene.CreateObject("Player");
    Player& player = object.AddComponent<Player>();

    GameObject& tools = scene.CreateObject("Tools");
    const float reachTop = ReachTop(camera) - Player::kGrindTopMargin;
    tools.transform().position(Vec3(2.0f, reachTop + GameScene::kWheelAxisAboveReach, 0));
    player.tools = &tools.transform();

    GameObject& holder = scene.CreateObject("Sharpener Holder", &tools.transform());
    GameObject& wheel = scene.CreateObject("Sharpener", &holder.transform());
    // Seen face on, a small spinning disc; its samples run down a column whatever its pose and size.
    wheel.transform().localEulerAngles(Vec3(0, 90, 0));
    wheel.transform().localScale(Vec3(0.6f, 0.6f, 0.6f));
    wheel.AddComponent<MeshFilter>();
    auto ceramic = Material::Create("Lit");
    ceramic->color(Color(0.86f, 0.88f, 0.9f, 1));
    ceramic->SetFloat("_Metallic", 0.0f);
    ceramic->SetFloat("_Smoothness", 0.35f);
    wheel.AddComponent<MeshRenderer>(ceramic);
    Grinder& sharpener = wheel.AddComponent<Grinder>();
    sharpener.size = Vec3(0.3f, 0.25f, 1.0f);
    sharpener.step = 0.02f;
    sharpener.edges = 24;
    sharpener.rotationSpeed = 720.0f;
    sharpener.curve = AnimationCurve::Smooth({{0.0f, 0.8f}, {0.5f, 1.0f}, {1.0f, 0.8f}});
    sharpener.Generate();
    player.sharpener = &sharpener;

    GameObject& swipe = scene.CreateObject("Swipe", &object.transform());
    LineRenderer& line = swipe.AddComponent<LineRenderer>();
    line.positionCount(2);
    line.startWidth(0.012f);
    line.endWidth(0.004f);
    line.startColor(Color(1, 1, 1, 0.9f));
    line.endColor(Color(1, 1, 1, 0.5f));
    auto lineMaterial = Material::Create("Unlit");
    lineMaterial->transparent(true);
    line.material(lineMaterial);
    player.swipe = &line;

    GameObject& trailObject = scene.CreateObject("Trail", &object.transform());
    TrailRenderer& trail = trailObject.AddComponent<TrailRenderer>();
    EffectRig::DressSwipeTrail(trail);
    trailObject.SetActive(false);
    player.trail = &trail;

    // The weapon waits for the swipe low on the left, leaning toward the item.
    GameObject& pose = scene.CreateObject("Cut Pose", &object.transform());
    pose.transform().localPosition(Vec3(-0.6f, -0.95f, 0));
    pose.transform().localEulerAngles(Vec3(0, 180, 25));
    player.cutWeapon = &pose.transform();
    return player;
}

// The interface: the main screen, the play screen (shown by the router at start), the cut screen,
// the sets screen, the settings and, above them all, the coin overlay.
Hud& AddHud(Scene& scene, const std::string& credits) {
    GameObject& canvasObject = scene.CreateUIObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    Transform& canvas = canvasObject.transform();

    MainScreen& main = OverlayLayout::BuildMainScreen(scene, canvas);

    PlayScreen& play = PlayScreenLayout::Build(scene, canvas);
    play.gameObject().SetActive(false);

    CutScreen& cut = CutScreenLayout::Build(scene, canvas);
    cut.itemPosition = GameScene::kItemPosition;
    cut.itemScale = GameScene::kItemScale;

    // The result screen sets the two weapons side by side around the comparer, at the world's origin.
    scene.CreateObject("Comparer").AddComponent<Comparer>();
    WinScreen& win = WinLayout::Build(scene, canvas);

    GiftScreen& gift = GiftLayout::Build(scene, canvas);
    SetsScreen& sets = SetsLayout::Build(scene, canvas);
    BonusScreen& bonus = BonusLayout::Build(scene, canvas);
    UpgradeScreen& upgrade = UpgradeLayout::Build(scene, canvas);

    GameObject& itemsObject = scene.CreateUIObject("Items Screen", &canvas);
    itemsObject.SetActive(false);
    ItemsScreen& items = itemsObject.AddComponent<ItemsScreen>();
    ItemsLayout::Build(scene, items);
    // A finished collection wins its level item: both screens count sets to a collection alike.
    items.collectionSets = sets.perCollection;

    OverlayScreen& overlay = OverlayLayout::BuildOverlay(scene, canvas);
    // Over every other screen; its gear sits on the main screen, which stays up.
    SettingsScreen& settings = SettingsLayout::Build(scene, canvas, main.gameObject().transform());
    settings.creditsFile = credits;

    GameObject& hudObject = scene.CreateObject("Hud");
    Hud& hud = hudObject.AddComponent<Hud>();
    hud.playScreen = &play;
    hud.mainScreen = &main;
    hud.cutScreen = &cut;
    hud.winScreen = &win;
    hud.setsScreen = &sets;
    hud.giftScreen = &gift;
    hud.bonusScreen = &bonus;
    hud.upgradeScreen = &upgrade;
    hud.itemsScreen = &items;
    hud.overlayScreen = &overlay;
    hud.settingsScreen = &settings;
    hudObject.AddComponent<DevKeys>().hud = &hud;
    return hud;
}

}  // namespace

void GameScene::Build(Scene& scene, const GameContent& content) {
    Physics::DefineLayer(8, "Cuttable");  // the item pieces' layer, which the weapon's swing meets
    const Camera& camera = AddCamera(scene);
    const SetDesign& firstSet = content.set(0);
    auto background = BackgroundMaterial(firstSet.background);
    scene.CreateObject("Background").AddComponent<Background>().material(background);

    EffectRig::Create(scene);
    scene.CreateObject("Sound Preparer").AddComponent<SoundPreparer>();
    Player& player = AddPlayer(scene, camera);
    Hud& hud = AddHud(scene, content.credits);
    hud.player = &player;
    hud.rateLevels = content.hud.rateLevels;
    HudLayout::Build(scene, hud);

    // Before the game object, whose first load sends the level's start.
    GameObject& analyticsObject = scene.CreateObject(Analytics::kCallbackObject);
    analyticsObject.SetActive(false);  // its creation starts the services, which need the keys
    Analytics& analytics = analyticsObject.AddComponent<Analytics>();
    analytics.eventLogKey = content.services.eventLogKey;
    analytics.attributionKey = content.services.attributionKey;
    analyticsObject.SetActive(true);

    Ads& ads = scene.CreateObject("Ads").AddComponent<Ads>();
    ads.rewardedId = content.services.rewardedId;

    // The game object comes last: its creation loads the level, which needs everything above.
    GameObject& gameObject = scene.CreateObject("Game");
    gameObject.SetActive(false);
    Game& game = gameObject.AddComponent<Game>();
    game.hud = &hud;
    game.ads = &ads;
    game.player = &player;
    game.startLevel = [playing = Ref<Player>(&player)] {
        if (Player* p = playing.get()) p->GrindStage(PlayerStage::Grind);
    };
    game.background = background;
    // Locked things show as a dark silhouette; the stage strip is a white film the blade blinks with.
    game.lockedMaterial = Material::Create("Unlit");
    game.lockedMaterial->color(Color(0.09f, 0.1f, 0.14f, 1));
    game.stageMaterial = Material::Create("Unlit");
    game.stageMaterial->color(Color(1, 1, 1, 0.35f));
    game.stageMaterial->mainTexture(StripTexture());
    game.stageMaterial->transparent(true);
    for (const ClientLook& look : content.clients) game.clients.push_back(ClientPortraits::Paint(look));
    // Each weapon is built when it is first copied: the first level's before the first frame, the rest as they come.
    const auto materials = std::make_shared<const WeaponMaterials>(game.stageMaterial, game.lockedMaterial);
    for (int s = 0; s < content.setCount(); ++s) {
        const SetDesign& design = content.set(s);
        Set set;
        set.title = design.title;
        set.background = BackgroundMaterial(design.background);
        for (const WeaponDesign& weapon : design.weapons)
            set.weapons.emplace_back(&WeaponFactory::BuildLater(scene, weapon, materials));
        game.sets.push_back(std::move(set));
    }
    const ItemMaterials itemMaterials;
    for (const ItemDesign& item : content.items)
        game.items.emplace_back(&ItemFactory::Build(scene, item, itemMaterials, game.lockedMaterial));
    gameObject.SetActive(true);
    // The screens prepare from the game's sets and items, after the game has named them: the
    // display copies read their saved parts by name.
    hud.Prepare();
}

}  // namespace ws
