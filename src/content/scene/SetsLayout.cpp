/*
 * Builds the sets screen as a tree of widgets under the canvas and hands the parts its logic needs
 * to the screen component. The build runs once from the top down: title, bar row, tab row, play
 * button, completion title, then the shelf, with each result stored in a field of the screen. The
 * two rows hold one template each next to a one-row grid. The root is switched off last, so the
 * finished screen is returned hidden.
 */
#include "content/scene/SetsLayout.h"

#include "content/looks/GameSprites.h"
#include "content/scene/HouseWidgets.h"
#include "content/scene/ShelfFactory.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiBuilder.h"
#include "screens/SetHolder.h"
#include "screens/SetsScreen.h"

namespace ws {

namespace {

// A reference like this binds to a single function, so giving the builder an overload of either
// name would stop these lines compiling.
constexpr auto& Widget = UiBuilder::Widget;
constexpr auto& Stretch = UiBuilder::Stretch;

// Interface units of the 1080 x 1920 reference canvas. The column at the bottom stays clear
// of the items button low on the left (up to 400) and the title of the coin pill (to 136).
constexpr float kMargin = 36;
// With the margin the ribbon ends at 36 + 560 = 596, which leaves 22 units before the coin.
constexpr Vec2 kTitleSize{560, 130};  // clear of the coin pill, whose coin reaches in to 618
constexpr float kPlayY = 190;
constexpr Vec2 kPlaySize{480, 160};
// The tabs span 470 ± 44, so their lower edge at 426 passes over the items button's top at 400.
constexpr float kTabsY = 470;
constexpr float kTab = 88;
constexpr float kTabGap = 16;
// Only sizes the row: 10 * (88 + 16) = 1040 units, which still fits the 1080 canvas. An eleventh
// tab would need a smaller cell or gap.
constexpr int kMostTabs = 10;
constexpr float kBarsY = 600;
constexpr Vec2 kBarCell{196, 40};
constexpr float kBarGap = 26;

const Color kInk{0.12f, 0.1f, 0.16f, 1.0f};
const Color kRibbon{0.86f, 0.22f, 0.25f, 1.0f};
const Color kPlay{0.27f, 0.74f, 0.38f, 1.0f};
const Color kTabOff{0.1f, 0.09f, 0.14f, 0.6f};
const Color kGold{1.0f, 0.8f, 0.28f, 1.0f};
const Color kBarBack{0.1f, 0.09f, 0.14f, 0.6f};
const Color kBarFill{1.0f, 0.66f, 0.16f, 1.0f};

// Dereferences without a check, so pass only interface objects, which have a rect transform.
RectTransform& RectOf(GameObject& object) { return *object.rectTransform(); }

// Returns the same text, so a call can wrap the label's creation and go on to its offsets.
Text& Outlined(Text& text, float width) {
    text.outlineColor({kInk.r, kInk.g, kInk.b, 0.9f});
    text.outlineWidth(width);
    return text;
}

Text& BuildTitle(Scene& scene, Transform& root) {
    GameObject& band = Widget(scene, "Title", root, {0, 1}, {0, 1}, {kMargin, -kMargin}, kTitleSize);
    HouseWidgets::AddImage(band, "ribbon", kRibbon, false);
    Text& title = HouseWidgets::AddLabel(scene, band.transform(), "Caption", "", 64, Color::white());
    // Insets keep the caption off the ribbon's ends: 560 - 2 * 40 leaves 480 units, and longer
    // titles shrink from 64 down to 34.
    title.gameObject().rectTransform()->offsetMin({40, 10});
    title.gameObject().rectTransform()->offsetMax({-40, 0});
    title.resizeTextForBestFit(true);
    title.resizeTextMaxSize(64);
    title.resizeTextMinSize(34);
    // The outline is a darkened ribbon red, about (0.34, 0.06, 0.08), instead of the ink used by
    // the other labels.
    title.outlineColor({kRibbon.r * 0.4f, kRibbon.g * 0.25f, kRibbon.b * 0.3f, 1});
    title.outlineWidth(5);
    return title;
}

Slider& BuildBarTemplate(Scene& scene, Transform& row) {
    GameObject& bar = Widget(scene, "Set Bar", row, {0, 1}, {0.5f, 0.5f}, {0, 0}, kBarCell);
    HouseWidgets::AddImage(bar, "bar", kBarBack, false);
    GameObject& area = Widget(scene, "Fill Area", bar.transform(), {0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
    Stretch(RectOf(area));
    // The fill lies in an area stretched over the bar, so its share is measured against the bar's
    // full width.
    GameObject& fill = Widget(scene, "Fill", area.transform(), {0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
    Stretch(RectOf(fill));
    HouseWidgets::AddImage(fill, "barFill", kBarFill, false);
    Slider& slider = bar.AddComponent<Slider>();
    slider.interactable(false);
    slider.fillRect(&RectOf(fill));
    return slider;
}

// A round tab with the collection's number; the one on show wears a gold disc.
Toggle& BuildTabTemplate(Scene& scene, Transform& row) {
    GameObject& tab = Widget(scene, "Collection Tab", row, {0, 1}, {0.5f, 0.5f}, {0, 0}, {kTab, kTab});
    // The face takes the finger for the whole tab; the disc above it is passed false so it does
    // not block the press.
    Image& face = HouseWidgets::AddImage(tab, "circle", kTabOff, true);
    GameObject& on = HouseWidgets::Centred(scene, "On", tab.transform(), {0.5f, 0.5f}, {0, 0}, {kTab, kTab});
    Image& disc = HouseWidgets::AddImage(on, "circle", kGold, false);
    Outlined(HouseWidgets::AddLabel(scene, tab.transform(), "Number", "1", 50, Color::white()), 4);
    Toggle& toggle = tab.AddComponent<Toggle>();
    toggle.targetGraphic(&face);
    toggle.graphic(&disc);
    return toggle;
}

}  // namespace

SetsScreen& SetsLayout::Build(Scene& scene, Transform& canvas) {
    GameObject& object = scene.CreateUIObject("Sets Screen", &canvas);
    Stretch(RectOf(object));
    SetsScreen& screen = object.AddComponent<SetsScreen>();
    screen.perCollection = kSetsPerCollection;
    Transform& root = object.transform();

    screen.title = &BuildTitle(scene, root);

    // Sized by the same constant the screen receives as its sets per collection, so the row and
    // the logic stay in step.
    GameObject& bars = Widget(scene, "Set Bars", root, {0.5f, 0}, {0.5f, 0.5f}, {0, kBarsY},
                              {kSetsPerCollection * (kBarCell.x + kBarGap), kBarCell.y * 2});
    GridLayout& grid = bars.AddComponent<GridLayout>();
    grid.cellSize(kBarCell);
    grid.spacing({kBarGap, 0});
    grid.constraint(GridLayout::Constraint::FixedRowCount);
    grid.constraintCount(1);
    grid.childAlignment(GridLayout::Alignment::MiddleCenter);
    screen.progressGrid = &grid;
    screen.progressPrefab = &BuildBarTemplate(scene, bars.transform());

    GameObject& tabs = Widget(scene, "Collections", root, {0.5f, 0}, {0.5f, 0.5f}, {0, kTabsY},
                              {kMostTabs * (kTab + kTabGap), kTab});
    GridLayout& tabGrid = tabs.AddComponent<GridLayout>();
    tabGrid.cellSize({kTab, kTab});
    tabGrid.spacing({kTabGap, 0});
    tabGrid.constraint(GridLayout::Constraint::FixedRowCount);
    tabGrid.constraintCount(1);
    // Fewer tabs stay centred: three take 3 * 88 + 2 * 16 = 296 units, from 392 to 688 across the
    // canvas.
    tabGrid.childAlignment(GridLayout::Alignment::MiddleCenter);
    screen.toggleGroup = &tabs.AddComponent<ToggleGroup>();
    screen.togglePrefab = &BuildTabTemplate(scene, tabs.transform());

    Button& play = HouseWidgets::AddButton(scene, root, "Play", {0.5f, 0}, {0, kPlayY}, kPlaySize, kPlay, "PLAY", 72);
    // The listener holds a reference it tests on each press, so a press after the screen is gone
    // does nothing.
    const Ref<SetsScreen> self(&screen);
    play.onClick().AddListener([self] {
        if (SetsScreen* s = self.get()) s->Play();
    });
    screen.play = &play;

    GameObject& won = HouseWidgets::Centred(scene, "Unlocked Title", root, {0.5f, 0.7f}, {0, 0}, {1000, 240});
    // The 240-unit block is split at 110 from its bottom: the caption keeps the upper 130 and the
    // reward line the lower 110, so they meet without overlapping.
    Outlined(HouseWidgets::AddLabel(scene, won.transform(), "Caption", "COLLECTION COMPLETE!", 64, kGold), 6)
        .gameObject().rectTransform()->offsetMin({0, 110});
    Outlined(HouseWidgets::AddLabel(scene, won.transform(), "Reward", "A new part of your item is yours", 52, Color::white()), 5)
        .gameObject().rectTransform()->offsetMax({0, -130});
    screen.unlockedTitle = &won;
    // Has its own switch, so showing the screen does not show this title with it.
    won.SetActive(false);

    screen.holderPrefab = &ShelfFactory::Build(scene);
    object.SetActive(false);
    return screen;
}

}  // namespace ws
