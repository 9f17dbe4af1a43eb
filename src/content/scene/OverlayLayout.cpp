#include "content/scene/OverlayLayout.h"

#include <memory>

#include "content/looks/GameSprites.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/MainScreen.h"
#include "screens/OverlayScreen.h"

namespace ws {

namespace {

// The interface builder's operations, by the short names the layout reads with.
constexpr auto& Widget = UiBuilder::Widget;
constexpr auto& Stretch = UiBuilder::Stretch;

// Interface units of the 1080 x 1920 reference canvas.
constexpr float kMargin = 36;
constexpr Vec2 kPillSize{380, 100};
constexpr float kCoinIcon = 116;
// The right column starts under the coin pill.
constexpr float kColumnTop = kMargin + kPillSize.y + 22;
constexpr Vec2 kBarSize{250, 40};
constexpr float kBarIcon = 96;
constexpr float kBarGap = 18;
// The items button sits low on the left: above the stage bars and the release prompt, and below
// every press the finger makes to drag a blade or swing at an item (a press on it is the button's).
constexpr float kItemsButton = 150;
constexpr float kItemsBottom = 250;

const Color kInk{0.12f, 0.1f, 0.16f, 1.0f};
const Color kPill{0.1f, 0.09f, 0.14f, 0.62f};
const Color kGold{1.0f, 0.84f, 0.3f, 1.0f};
const Color kGiftFill{1.0f, 0.38f, 0.47f, 1.0f};
const Color kItemFill{0.36f, 0.7f, 1.0f, 1.0f};
GameObject& Centred(Scene& scene, const char* name, Transform& parent, Vec2 position, Vec2 size) {
    return Widget(scene, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}
// Decoration never catches the finger, which drags the blade across the whole screen.
Image& AddImage(GameObject& object, std::shared_ptr<Sprite> sprite, Color color) {
    return UiBuilder::AddImage(object, std::move(sprite), color, false);
}

Text& AddLabel(GameObject& object, float size, Color color, TextAnchor alignment) {
    Text& text = object.AddComponent<Text>();
    text.font(Font::Default());
    text.fontSize(size);
    text.wrap(false);
    text.alignment(alignment);
    text.color(color);
    text.outlineColor(Color(kInk.r, kInk.g, kInk.b, 0.9f));
    text.outlineWidth(5.0f);
    text.raycastTarget(false);
    return text;
}

// A long rounded track painted at the bar's own shape, so a fill cuts it without stretching its ends.
std::shared_ptr<Sprite> Track(const char* name, Color color, bool shine) {
    SpritePainter p(384, 64);
    const Shape bar = Shape::Box({192, 32}, {364, 44}, 22);
    p.Fill(bar, color);
    if (shine) p.Fill(Shape::Intersect(bar, Shape::Box({192, 46}, {384, 16})), Color(1, 1, 1, 0.35f));
    return p.PaintSprite(name);
}

// A bar with its icon at the right end: the group is the bar's parent, which punches as it fills.
Image& BuildBar(Scene& scene, Transform& column, const char* name, float top, Color fill, const char* icon) {
    const Vec2 size{kBarSize.x + kBarIcon * 0.5f, kBarIcon};
    GameObject& group = Widget(scene, name, column, {1, 1}, {0.5f, 0.5f},
                               {-kMargin - size.x * 0.5f, -top - size.y * 0.5f}, size);
    Transform& holder = group.transform();
    const Vec2 barAt{-kBarIcon * 0.25f, 0};
    AddImage(Centred(scene, "Track", holder, barAt, kBarSize + Vec2(10, 10)), Track("overlayTrack", kInk, false),
             Color(1, 1, 1, 0.6f));
    Image& bar = AddImage(Centred(scene, "Fill", holder, barAt, kBarSize), Track("overlayBar", Color::white(), true), fill);
    bar.type(Image::Type::Filled);
    bar.fillMethod(Image::FillMethod::Horizontal);
    bar.fillOrigin(Image::FillOrigin::Left);
    bar.fillAmount(0);
    AddImage(Widget(scene, "Icon", holder, {1, 0.5f}, {1, 0.5f}, {0, 0}, {kBarIcon, kBarIcon}), GameSprites::Get(icon),
             Color::white());
    return bar;
}

void BuildItemsButton(Scene& scene, Transform& screen, MainScreen& main) {
    GameObject& object = Widget(scene, "Items", screen, {0, 0}, {0.5f, 0.5f},
                                {kMargin + kItemsButton * 0.5f, kItemsBottom + kItemsButton * 0.5f},
                                {kItemsButton, kItemsButton});
    Image& face = object.AddComponent<Image>();
    face.sprite(GameSprites::Get("circle"));
    face.color(Color(1, 1, 1, 0.92f));
    Button& button = object.AddComponent<Button>();
    button.targetGraphic(&face);
    const Ref<MainScreen> screenRef(&main);
    button.onClick().AddListener([screenRef] {
        if (MainScreen* m = screenRef.get()) m->OpenItems();
    });
    main.itemsButton = &button;
    main.itemsIcon = &AddImage(Centred(scene, "Icon", object.transform(), {0, 0}, Vec2(1, 1) * (kItemsButton * 0.72f)),
                               GameSprites::Get("items"), Color::white());
    GameObject& badge = Widget(scene, "Badge", object.transform(), {1, 1}, {0.5f, 0.5f}, {-18, -18}, {62, 62});
    main.notification = &AddImage(badge, GameSprites::Get("badge"), Color::white());
    Text& mark = AddLabel(Centred(scene, "Mark", badge.transform(), {0, 2}, {62, 62}), 44, Color::white(),
                          TextAnchor::MiddleCenter);
    mark.outlineWidth(0);
    mark.text("!");
}

}  // namespace

MainScreen& OverlayLayout::BuildMainScreen(Scene& scene, Transform& canvas) {
    GameObject& object = scene.CreateUIObject("Main Screen", &canvas);
    Stretch(*object.rectTransform());
    MainScreen& main = object.AddComponent<MainScreen>();
    Transform& root = object.transform();

    GameObject& levelObject = Widget(scene, "Level", root, {1, 1}, {1, 1}, {-kMargin, -kColumnTop}, {kBarSize.x + kBarIcon, 84});
    Text& level = AddLabel(levelObject, 64, Color::white(), TextAnchor::MiddleCenter);
    level.text("Level 1");
    main.level = &level;

    const float giftTop = kColumnTop + 84 + kBarGap;
    main.giftProgress = &BuildBar(scene, root, "Gift", giftTop, kGiftFill, "gift");
    main.itemProgress = &BuildBar(scene, root, "Level Item", giftTop + kBarIcon + kBarGap, kItemFill, "star");
    BuildItemsButton(scene, root, main);

    Text& add = AddLabel(Centred(scene, "Accuracy Add", root, {0, 0}, {360, 110}), 76, kGold, TextAnchor::MiddleCenter);
    add.text("+0%");
    main.accuracyAdd = &add;
    return main;
}

OverlayScreen& OverlayLayout::BuildOverlay(Scene& scene, Transform& canvas) {
    GameObject& object = scene.CreateUIObject("Overlay Screen", &canvas);
    Stretch(*object.rectTransform());
    OverlayScreen& overlay = object.AddComponent<OverlayScreen>();

    GameObject& pill = Widget(scene, "Coins", object.transform(), {1, 1}, {1, 1}, {-kMargin, -kMargin}, kPillSize);
    AddImage(pill, GameSprites::Get("panel"), kPill);
    AddImage(Widget(scene, "Coin", pill.transform(), {0, 0.5f}, {0.5f, 0.5f}, {12, 0}, {kCoinIcon, kCoinIcon}),
             GameSprites::Get("coin"), Color::white());
    // Right-aligned with its pivot on the right edge, so the rendered text's middle lies half its width in.
    GameObject& count = Widget(scene, "Count", pill.transform(), {1, 0.5f}, {1, 0.5f}, {-22, 0},
                               {kPillSize.x - kCoinIcon * 0.5f - 30, kPillSize.y});
    Text& counter = AddLabel(count, 60, Color::white(), TextAnchor::MiddleRight);
    counter.resizeTextForBestFit(true);
    counter.resizeTextMaxSize(60);
    counter.resizeTextMinSize(34);
    overlay.coinCount = &counter;

    GameObject& plus = Widget(scene, "Coin Plus", pill.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, 110});
    Text& label = AddLabel(plus, 72, kGold, TextAnchor::MiddleCenter);
    label.text("+$0");
    overlay.coinPlus = &label;
    return overlay;
}

}  // namespace ws
