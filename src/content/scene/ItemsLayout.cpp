/*
 * Fills an existing ItemsScreen object with its interface and stores the widgets in the screen's
 * fields. Three tabs in one toggle group each switch a page holding an empty grid, and a single
 * tile with a toggle group of its own is built as the screen's tile prefab. Tabs and buttons call
 * the screen through a Ref, so they do nothing once it is gone. The listeners copy the page and
 * price Refs out of the fields, so those fields must be filled before the listeners are added. The
 * display layer comes last and lies over the rest.
 */
#include "content/scene/ItemsLayout.h"

#include <memory>
#include <string>
#include <utility>

#include "content/looks/GameSprites.h"
#include "content/scene/HouseWidgets.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiBuilder.h"
#include "screens/ItemsScreen.h"

namespace ws {

namespace {

constexpr auto& Widget = UiBuilder::Widget;
constexpr auto& Stretch = UiBuilder::Stretch;
constexpr auto& Centred = HouseWidgets::Centred;
constexpr auto& AddImage = HouseWidgets::AddImage;

// Interface units of the 1080 x 1920 reference canvas.
constexpr Vec2 kCardSize{1010, 1440};
constexpr Vec2 kTabSize{300, 120};
constexpr float kTabsTop = 120;
constexpr Vec2 kPageSize{900, 860};
// The tabs end at 240 and the page starts at 264 below the card's top, ending at 1124. The
// captions over the price buttons start at 1162, so a page can grow by less than 38 before it
// meets them.
constexpr float kPageTop = kTabsTop + kTabSize.y + 24;
constexpr Vec2 kCell{276, 276};
constexpr float kCellGap = 20;
constexpr Vec2 kButtonSize{420, 150};
constexpr float kButtonsBottom = 60;
// Distance of each price button from the card's middle: 464 between centres less the 420 width
// leaves a gap of 44.
constexpr float kButtonSide = 232;
constexpr Vec2 kCloseSize{100, 100};
// The model's largest side in a tile, and on the display spot while a part opens.
constexpr float kTileModel = 200;
constexpr float kDisplayModel = 560;

const Color kShade{0.07f, 0.07f, 0.12f, 0.94f};
const Color kStageShade{0.07f, 0.07f, 0.12f, 0.55f};
const Color kCard{0.97f, 0.96f, 0.93f, 1.0f};
const Color kRibbon{0.86f, 0.22f, 0.25f, 1.0f};
const Color kInk{0.16f, 0.14f, 0.22f, 1.0f};
const Color kSoftInk{0.38f, 0.36f, 0.44f, 1.0f};
const Color kTabOff{0.74f, 0.74f, 0.78f, 1.0f};
const Color kTabOn{0.98f, 0.55f, 0.16f, 1.0f};
const Color kTile{1.0f, 1.0f, 1.0f, 1.0f};
const Color kTileBack{0.83f, 0.9f, 0.98f, 1.0f};
const Color kFrame{1.0f, 0.74f, 0.16f, 1.0f};
const Color kBarBack{0.16f, 0.14f, 0.22f, 0.18f};
const Color kBarFill{0.27f, 0.74f, 0.38f, 1.0f};
const Color kUnlockTint{0.27f, 0.74f, 0.38f, 1.0f};
const Color kUpgradeTint{0.98f, 0.55f, 0.16f, 1.0f};

RectTransform& RectOf(GameObject& object) { return *object.rectTransform(); }

// The selected tile's rounded ring, white for the image to tint; painted once a run.
const std::shared_ptr<Sprite>& FrameSprite() {
    static const std::shared_ptr<Sprite> sprite = [] {
        SpritePainter p(256, 256);
        p.Fill(Shape::Box({128, 128}, {252, 252}, 40), Color::white());
        // Cutting a 224 square out of a 252 one leaves a ring 14 pixels thick with 2 clear pixels
        // around it. The inner corners have the smaller radius, 28 against 40, so that the ring
        // bends evenly.
        p.Cut(Shape::Box({128, 128}, {224, 224}, 28));
        return p.PaintSprite("tileFrame");
    }();
    return sprite;
}

// A tab switch: a grey pill, with the orange one over it while on.
Toggle& BuildTab(Scene& scene, Transform& parent, const char* name, float x, ToggleGroup& group) {
    GameObject& object = Centred(scene, name, parent, {0.5f, 1}, {x, -kTabsTop - kTabSize.y * 0.5f}, kTabSize);
    Image& face = AddImage(object, "button", kTabOff, true);
    // Created before the caption so that the caption is drawn over both pills; the other way round
    // the orange one would cover the words.
    GameObject& on = Centred(scene, "On", object.transform(), {0.5f, 0.5f}, {0, 0}, kTabSize);
    Image& mark = AddImage(on, "button", kTabOn, false);
    Text& caption = HouseWidgets::AddLabel(scene, object.transform(), "Caption", name, 54, Color::white());
    caption.gameObject().rectTransform()->offsetMin({0, 8});
    caption.outlineColor({0, 0, 0, 0.3f});
    caption.outlineWidth(3);
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.targetGraphic(&face);
    toggle.graphic(&mark);
    toggle.group(&group);
    return toggle;
}

RectTransform& BuildPage(Scene& scene, Transform& card, const char* name) {
    // Pivoted at its top middle, unlike the centred widgets, so kPageTop is the distance to the
    // page's upper edge.
    GameObject& page = Widget(scene, name, card, {0.5f, 1}, {0.5f, 1}, {0, -kPageTop}, kPageSize);
    GameObject& gridObject = scene.CreateUIObject("Grid", &page.transform());
    Stretch(RectOf(gridObject));
    GridLayout& grid = gridObject.AddComponent<GridLayout>();
    grid.cellSize(kCell);
    grid.spacing({kCellGap, kCellGap});
    grid.constraint(GridLayout::Constraint::FixedColumnCount);
    // Three cells and two gaps take 3 * 276 + 2 * 20 = 868 of the page's 900 units.
    grid.constraintCount(3);
    grid.childAlignment(GridLayout::Alignment::UpperCenter);
    // The page is returned, not the grid, because the page is what a tab switches on and off.
    return RectOf(page);
}

// The tile: its face (which greys while locked), the backdrop, the model, the "?" of an item not
// yet found, the level that wins it, the part bar and the selection frame, in drawing order.
Toggle& BuildTile(Scene& scene, Transform& parent, ToggleGroup& group) {
    GameObject& object = Centred(scene, "Tile", parent, {0.5f, 0.5f}, {0, 0}, kCell);
    Image& face = AddImage(object, "panel", kTile, true);
    GameObject& back = Centred(scene, "Back", object.transform(), {0.5f, 0.5f}, {0, 14}, {220, 220});
    AddImage(back, "circle", kTileBack, false);
    GameObject& model = scene.CreateUIObject("Model", &object.transform());
    // The rect has no size: it only marks the point the model hangs from, level with the
    // backdrop's centre. The scale turns a model one unit across into 200 interface units.
    model.rectTransform()->sizeDelta({0, 0});
    model.rectTransform()->anchoredPosition({0, 14});
    model.transform().localScale(Vec3::one() * kTileModel);
    Text& unknown = HouseWidgets::AddLabel(scene, object.transform(), "Unknown", "?", 150, kSoftInk);
    // Raising the bottom edge by 30 lifts the centred "?" by 15, onto the middle of the backdrop.
    unknown.gameObject().rectTransform()->offsetMin({0, 30});
    HouseWidgets::AddLabel(scene, object.transform(), "Level", "Level", 44, kInk, TextAnchor::UpperCenter)
        .gameObject()
        .rectTransform()
        ->offsetMax({0, -14});

    GameObject& bar = Widget(scene, "Bar", object.transform(), {0.5f, 0}, {0.5f, 0}, {0, 22}, {210, 24});
    AddImage(bar, "bar", kBarBack, false);
    GameObject& area = Widget(scene, "Fill Area", bar.transform(), {0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
    Stretch(RectOf(area));
    GameObject& fill = Widget(scene, "Fill", area.transform(), {0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
    Stretch(RectOf(fill));
    AddImage(fill, "barFill", kBarFill, false);
    Slider& slider = bar.AddComponent<Slider>();
    // The bar only shows progress. Its images do not catch the pointer either, so a press on it
    // lands on the tile's face.
    slider.interactable(false);
    slider.fillRect(&RectOf(fill));

    // The ring stands 8 units out on every side. With cells 20 apart, the frames of two
    // neighbouring tiles would still be 4 apart.
    GameObject& frame = Centred(scene, "Frame", object.transform(), {0.5f, 0.5f}, {0, 0}, kCell + Vec2(16, 16));
    Image& outline = UiBuilder::AddImage(frame, FrameSprite(), kFrame, false);

    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.targetGraphic(&face);
    toggle.graphic(&outline);
    toggle.group(&group);
    // The block is a copy: changing only the disabled colour leaves the other states as they were,
    // and nothing takes effect until the copy is set back.
    ColorBlock colors = toggle.colors();
    colors.disabled = Color(0.62f, 0.63f, 0.68f, 1.0f);  // a locked tile: a grey card
    toggle.colors(colors);
    return toggle;
}

// A price button with what it buys written above it.
Button& BuildBuy(Scene& scene, Transform& card, const char* name, float x, Color tint, const char* what, Ref<Text>& cost) {
    Button& button = HouseWidgets::AddButton(scene, card, name, {0.5f, 0}, {x, kButtonsBottom + kButtonSize.y * 0.5f},
                                             kButtonSize, tint, "$100", 68);
    // Found by the name AddButton gives its label; renaming it there would leave this null. The
    // result goes out through `cost`, a field of the screen, so that the price can be rewritten
    // later.
    cost = button.transform().Find("Caption")->GetComponent<Text>();
    // Anchored to the button's top and pivoted at its own bottom, so it stands 8 units above the
    // button. As a child it moves and hides with the button.
    GameObject& label = Widget(scene, "What", button.transform(), {0.5f, 1}, {0.5f, 0}, {0, 8}, {kButtonSize.x, 60});
    HouseWidgets::AddLabel(scene, label.transform(), "Text", what, 44, kInk);
    return button;
}

}  // namespace

// The screen's object must already have a RectTransform. Children are added without clearing any
// that exist, so this is meant to run once for a screen.
void ItemsLayout::Build(Scene& scene, ItemsScreen& screen) {
    GameObject& object = screen.gameObject();
    Transform& root = object.transform();
    Stretch(RectOf(object));
    AddImage(object, nullptr, kShade, true);  // holds the finger: nothing behind it sees a press

    Transform& card = HouseWidgets::AddCard(scene, root, "Card", kCardSize, "Items", kCard, kRibbon);

    GameObject& tabsObject = scene.CreateUIObject("Tabs", &card);
    Stretch(RectOf(tabsObject));
    ToggleGroup& tabs = tabsObject.AddComponent<ToggleGroup>();
    // Centres at -314, 0 and 314 leave 14 units between the 300 wide tabs.
    screen.commonTab = &BuildTab(scene, card, "Common", -kTabSize.x - 14, tabs);
    screen.mysteryTab = &BuildTab(scene, card, "Mystery", 0, tabs);
    screen.levelTab = &BuildTab(scene, card, "Level", kTabSize.x + 14, tabs);
    screen.commonPage = &BuildPage(scene, card, "Common Page");
    screen.mysteryPage = &BuildPage(scene, card, "Mystery Page");
    screen.levelPage = &BuildPage(scene, card, "Level Page");

    const Ref<ItemsScreen> self(&screen);
    // The array points at the fields and is read only after all six have been assigned above.
    const std::pair<Ref<Toggle>*, Ref<RectTransform>*> pairs[] = {
        {&screen.commonTab, &screen.commonPage}, {&screen.mysteryTab, &screen.mysteryPage}, {&screen.levelTab, &screen.levelPage}};
    for (const auto& [tab, page] : pairs) {
        // Copied by value because the array is a local and is gone by the time a tab is pressed.
        const Ref<RectTransform> pageRef = *page;
        (*tab)->onValueChanged().AddListener([self, pageRef](bool on) {
            // The listener runs for the tab going off as well, which hides its page. The page is
            // switched first, so TabClick already finds it in its new state.
            if (RectTransform* p = pageRef.get()) p->gameObject().SetActive(on);
            if (ItemsScreen* s = self.get()) s->TabClick(on);
        });
    }

    GameObject& tilesObject = scene.CreateUIObject("Tiles", &root);
    // A group apart from the tabs', so that selecting a tile does not switch a tab off.
    ToggleGroup& tiles = tilesObject.AddComponent<ToggleGroup>();
    screen.togglePrefab = &BuildTile(scene, root, tiles);

    screen.commonUnlock = &BuildBuy(scene, card, "Unlock", -kButtonSide, kUnlockTint, "New item", screen.commonUnlockCost);
    screen.commonUnlock->onClick().AddListener([self] {
        if (ItemsScreen* s = self.get()) s->Unlock();
    });
    const std::pair<Ref<Button>*, Ref<Text>*> upgrades[] = {{&screen.commonUpgrade, &screen.commonUpgradeCost},
                                                            {&screen.mysteryUpgrade, &screen.mysteryUpgradeCost},
                                                            {&screen.levelUpgrade, &screen.levelUpgradeCost}};
    const char* names[] = {"Common Upgrade", "Mystery Upgrade", "Level Upgrade"};
    for (int i = 0; i < 3; ++i) {
        Ref<Button>& button = *upgrades[i].first;
        // All three upgrade buttons stand on the same spot, right of the middle, so they are meant
        // to be shown one at a time.
        button = &BuildBuy(scene, card, names[i], kButtonSide, kUpgradeTint, "Next part", *upgrades[i].second);
        // Taken after BuildBuy has filled the field; copied earlier, the Ref would be empty and
        // the press would do nothing.
        const Ref<Text> cost = *upgrades[i].second;
        button->onClick().AddListener([self, cost] {
            // The pressed button's own price label is the one thing that differs between the three
            // listeners, so it is what tells Upgrade them apart.
            if (ItemsScreen* s = self.get(); s && cost) s->Upgrade(*cost);
        });
    }

    // Offsets of 62 and 58 put the 100 wide button 12 units inside the card's right edge and 8
    // below its top. The ribbon ends 155 from that edge, so they do not touch.
    GameObject& close = Centred(scene, "Close", card, {1, 1}, {-kCloseSize.x * 0.5f - 12, -kCloseSize.y * 0.5f - 8},
                                kCloseSize);
    AddImage(close, "circle", kRibbon, true);
    GameObject& cross = Centred(scene, "Cross", close.transform(), {0.5f, 0.5f}, {0, 0}, kCloseSize * 0.5f);
    AddImage(cross, "close", Color::white(), false);
    Button& closeButton = close.AddComponent<Button>();
    closeButton.onClick().AddListener([self] {
        if (ItemsScreen* s = self.get()) s->Close();
    });
    screen.closeButton = &closeButton;

    // Last in the screen, so that a model flying there is drawn over every tile and button.
    GameObject& display = scene.CreateUIObject("Display", &root);
    Stretch(RectOf(display));
    GameObject& stage = scene.CreateUIObject("Stage", &display.transform());
    Stretch(RectOf(stage));
    // The shade and the glow do not catch the pointer, so presses pass through the stage to the
    // widgets under it.
    AddImage(stage, nullptr, kStageShade, false);
    AddImage(Centred(scene, "Glow", stage.transform(), {0.5f, 0.5f}, {0, 160}, Vec2(1, 1) * (kDisplayModel * 1.25f)),
             "circle", kTileBack, false);
    stage.SetActive(false);
    screen.modelStage = &stage;
    // A sibling of the stage and not its child, so it stays active while the stage is hidden. It
    // shares the glow's centre, 160 above the middle, and its scale of 560 against a tile's 200
    // makes a model 2.8 times larger here.
    GameObject& target = scene.CreateUIObject("Model Target", &display.transform());
    target.rectTransform()->anchoredPosition({0, 160});
    target.transform().localScale(Vec3::one() * kDisplayModel);
    screen.modelTarget = &target.transform();
}

}  // namespace ws
