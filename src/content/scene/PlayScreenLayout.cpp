#include "content/scene/PlayScreenLayout.h"

#include <memory>
#include <string>

#include "content/looks/GameSprites.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Font.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/ClientPanel.h"
#include "screens/PlayScreen.h"

namespace ws {

namespace {

// The interface builder's operations, by the short names the layout reads with.
constexpr auto& Widget = UiBuilder::Widget;
constexpr auto& Stretch = UiBuilder::Stretch;

// Interface units of the 1080 x 1920 reference canvas.
constexpr float kMargin = 36;
constexpr float kPortrait = 200;
constexpr Vec2 kBubbleSize{176, 250};
constexpr float kBubbleGap = 22;
// The bar row sits low, clear of the wheel that hangs from the top of the screen.
constexpr float kBarsY = 170;
constexpr Vec2 kBarCell{124, 34};
constexpr float kBarSpacing = 16;
constexpr int kMostBars = 8;
// The release prompt lies under the bar row, clear of it even at the top of its pulse, where
// the finished stage leaves the blade far above it (at the wheel, or standing in the middle to
// be sharpened). Should the finger bring the blade or the sharpener down there, the prompt
// stands in the middle of the screen instead, which the blade has then left.
constexpr float kPromptLow = 72.0f / 1920.0f;
constexpr float kPromptMiddle = 0.5f;
// Narrow enough to end short of the settings gear in the bottom right corner.
constexpr Vec2 kPromptSize{700, 96};

const Color kInk{0.12f, 0.1f, 0.16f, 1.0f};
const Color kFrame{1.0f, 1.0f, 1.0f, 1.0f};
const Color kBarBack{0.1f, 0.09f, 0.14f, 0.55f};
const Color kBarFill{1.0f, 0.66f, 0.16f, 1.0f};

RectTransform& RectOf(GameObject& object) { return *object.rectTransform(); }

// The screen is an overlay on a game played by dragging: nothing of it catches the finger.
Image& AddImage(GameObject& object, std::shared_ptr<Sprite> sprite, Color color) {
    return UiBuilder::AddImage(object, std::move(sprite), color, false);
}

// A round frame with a soft shadow under it, to sit over the portrait.
std::shared_ptr<Sprite> RingFrame() {
    SpritePainter p(256, 256);
    const Vec2 centre{128, 128};
    p.Fill(Shape::Ring(centre + Vec2(0, -5), 111, 16), Color(0.72f, 0.74f, 0.8f));
    p.Fill(Shape::Ring(centre, 111, 16), Color::white());
    return p.PaintSprite("portraitFrame");
}

// A speech bubble's rim with its tail to the left, nine-sliced; its inside stays open so the
// silhouette behind the interface shows through.
std::shared_ptr<Sprite> BubbleFrame() {
    SpritePainter p(128, 128);
    const Shape rim = Shape::Box({64, 64}, {96, 96}, 30).Outline(9);
    p.Fill(rim, Color::white());
    return p.PaintSprite("bubbleFrame", {44, 44, 44, 44});
}

std::shared_ptr<Sprite> BubbleTail() {
    SpritePainter p(64, 64);
    p.Fill(Shape::Polygon({{50, 18}, {50, 50}, {12, 40}}).Offset(2), Color::white());
    return p.PaintSprite("bubbleTail");
}

std::shared_ptr<Sprite> BubbleInside() {
    SpritePainter p(128, 128);
    p.Fill(Shape::Box({64, 64}, {96, 96}, 30), Color::white());
    return p.PaintSprite("bubbleInside", {44, 44, 44, 44});
}

ClientPanel& BuildClientPanel(Scene& scene, Transform& screen) {
    const Vec2 size{kPortrait + kBubbleGap + kBubbleSize.x, kBubbleSize.y};
    GameObject& object = Widget(scene, "Client", screen, {0, 1}, {0, 1}, {kMargin, -kMargin}, size);
    ClientPanel& panel = object.AddComponent<ClientPanel>();

    GameObject& face = Widget(scene, "Portrait", object.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {kPortrait, kPortrait});
    panel.portrait = &AddImage(face, nullptr, Color::white());
    panel.portrait->preserveAspect(true);
    AddImage(Widget(scene, "Frame", face.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                    {kPortrait * 1.08f, kPortrait * 1.08f}),
             RingFrame(), kFrame);

    GameObject& bubble = Widget(scene, "Order", object.transform(), {1, 0.5f}, {1, 0.5f}, {0, 0}, kBubbleSize);
    // A faint glass so the bubble reads as one, light enough to keep the silhouette dark.
    AddImage(Widget(scene, "Glass", bubble.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kBubbleSize), BubbleInside(),
             Color(1, 1, 1, 0.16f));
    AddImage(Widget(scene, "Rim", bubble.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kBubbleSize), BubbleFrame(), kFrame);
    AddImage(Widget(scene, "Tail", bubble.transform(), {0, 0.5f}, {1, 0.5f}, {7, -18}, {30, 30}), BubbleTail(), kFrame);
    GameObject& window = Widget(scene, "Window", bubble.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                kBubbleSize - Vec2(34, 34));
    panel.frame = &RectOf(window);

    // The silhouette lives in the world, in front of the camera behind the window.
    GameObject& holder = scene.CreateObject("Client Weapon");
    holder.SetActive(false);
    panel.holder = &holder.transform();
    return panel;
}

Slider& BuildBarTemplate(Scene& scene, Transform& row) {
    GameObject& bar = Widget(scene, "Stage", row, {0, 1}, {0.5f, 0.5f}, {0, 0}, kBarCell);
    AddImage(bar, GameSprites::Get("bar"), kBarBack);
    GameObject& area = Widget(scene, "Fill Area", bar.transform(), {0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
    Stretch(RectOf(area));
    GameObject& fill = Widget(scene, "Fill", area.transform(), {0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
    Stretch(RectOf(fill));
    AddImage(fill, GameSprites::Get("barFill"), kBarFill);
    Slider& slider = bar.AddComponent<Slider>();
    slider.interactable(false);
    slider.fillRect(&RectOf(fill));
    return slider;
}

}  // namespace

PlayScreen& PlayScreenLayout::Build(Scene& scene, Transform& canvas) {
    GameObject& object = scene.CreateUIObject("Play Screen", &canvas);
    Stretch(RectOf(object));
    // Asleep until the router first shows it, with every field wired by then.
    object.SetActive(false);
    PlayScreen& screen = object.AddComponent<PlayScreen>();
    Transform& root = object.transform();

    screen.client = &BuildClientPanel(scene, root);

    GameObject& row = Widget(scene, "Progress", root, {0.5f, 0}, {0.5f, 0.5f}, {0, kBarsY},
                             {kMostBars * (kBarCell.x + kBarSpacing), kBarCell.y * 2});
    GridLayout& grid = row.AddComponent<GridLayout>();
    grid.cellSize(kBarCell);
    grid.spacing({kBarSpacing, 0});
    grid.constraint(GridLayout::Constraint::FixedRowCount);
    grid.constraintCount(1);
    grid.childAlignment(GridLayout::Alignment::MiddleCenter);
    screen.progressGrid = &grid;
    screen.stagePrefab = &BuildBarTemplate(scene, row.transform());

    GameObject& tutorial = Widget(scene, "Tutorial", root, {0.5f, 0.27f}, {0.5f, 0.5f}, {0, 0}, {640, 360});
    screen.tutorial = &RectOf(tutorial);
    // The path moves the fingertip, so the pivot sits at the tip of the pointing finger.
    GameObject& finger = Widget(scene, "Finger", tutorial.transform(), {0.5f, 0.5f}, {0.42f, 0.9f}, {0, 0}, {200, 200});
    AddImage(finger, GameSprites::Get("finger"), Color::white());
    screen.finger = &RectOf(finger);

    GameObject& prompt = Widget(scene, "Release", root, {0.5f, kPromptLow}, {0.5f, 0.5f}, {0, 0}, kPromptSize);
    Text& release = prompt.AddComponent<Text>();
    release.font(Font::Default());
    release.text("Release to continue");
    release.fontSize(64);
    release.resizeTextForBestFit(true);
    release.resizeTextMaxSize(64);
    release.resizeTextMinSize(30);
    release.alignment(TextAnchor::MiddleCenter);
    release.color(Color::white());
    release.outlineColor(Color(kInk.r, kInk.g, kInk.b, 0.9f));
    release.outlineWidth(5.0f);
    release.raycastTarget(false);
    screen.release = &release;
    screen.releaseSpots = {kPromptLow, kPromptMiddle};
    return screen;
}

}  // namespace ws
