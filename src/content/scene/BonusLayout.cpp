/*
 * Builds the treasure chest screen, switched off, and wires its buttons. Build makes the root
 * object and its BonusScreen, then passes both to helpers that each add one group of widgets and
 * store pointers to them in the screen. It then adds the title and two chests and connects retry,
 * extra and skip, which needs the success and failure groups to exist already. The prompt, the
 * money text and both panels start switched off too, apart from the root.
 */
#include "content/scene/BonusLayout.h"

#include <memory>
#include <string>

#include "content/scene/ChestFactory.h"
#include "content/scene/HouseWidgets.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/BonusScreen.h"

namespace ws {

namespace {

constexpr auto& Stretch = UiBuilder::Stretch;
constexpr auto& Centred = HouseWidgets::Centred;
constexpr auto& AddImage = HouseWidgets::AddImage;
Text& AddLabel(Scene& scene, Transform& parent, const std::string& name, const std::string& content, float size,
               Color color) {
    return HouseWidgets::AddLabel(scene, parent, name, content, size, color);
}

// Interface units of the 1080 x 1920 reference canvas, from the top: the title, then the panels
// above the chest, which stands low in the middle.
constexpr float kTitleBottom = 520;  // low, where the chest will come: the wheels work at the top
constexpr float kFailTop = -520;     // under the level caption and the bars beside it
constexpr Vec2 kRibbonSize{760, 170};
// The prompt and the money total start 20 units apart and are at least 130 tall, so they overlap
// and need to be shown in turn.
constexpr float kPromptTop = -560;
constexpr float kMoneyTop = -580;
constexpr Vec2 kCardSize{760, 400};
constexpr float kCardTop = -650;
constexpr float kFailCardTop = -830;  // below the fail ribbon
constexpr Vec2 kExtraSize{420, 140};
constexpr Vec2 kSkipSize{300, 96};
constexpr Vec2 kRetrySize{380, 140};

const Color kGoldRibbon{1.0f, 0.66f, 0.12f, 1.0f};
const Color kFailRibbon{0.86f, 0.22f, 0.25f, 1.0f};
const Color kCard{0.97f, 0.96f, 0.93f, 1.0f};
const Color kInk{0.16f, 0.14f, 0.22f, 1.0f};
const Color kSoftInk{0.38f, 0.36f, 0.44f, 1.0f};
const Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
const Color kExtraTint{0.56f, 0.36f, 0.92f, 1.0f};
const Color kSkipTint{0.6f, 0.6f, 0.66f, 1.0f};
const Color kRetryTint{0.98f, 0.55f, 0.16f, 1.0f};

RectTransform& RectOf(GameObject& object) { return *object.rectTransform(); }

// The advert mark: a screen with a play triangle cut out of it.
std::shared_ptr<Sprite> PaintAdvertMark() {
    // The fill has to come before the cut. The triangle's corners average x 63.3, close to the
    // middle at 64, so it looks centred though it spans 50 to 90.
    SpritePainter p(128, 128);
    p.Fill(Shape::Box({64, 64}, {112, 84}, 18), Color::white());
    p.Cut(Shape::Polygon({{50, 40}, {50, 88}, {90, 64}}));
    return p.PaintSprite("bonusAdvertMark");
}

// Returns the same text so that it can enclose an AddLabel call. It also turns wrapping off, which
// keeps the words on one line.
Text& Outlined(Text& text, Color outline, float width) {
    text.outlineColor(outline);
    text.outlineWidth(width);
    text.wrap(false);
    return text;
}

// A ribbon resting under the top edge with its caption between the folds.
GameObject& BuildRibbon(Scene& scene, Transform& parent, const char* name, Vec2 anchor, float y, Color tint,
                        const std::string& caption) {
    GameObject& band = Centred(scene, name, parent, anchor, {0, y}, kRibbonSize);
    AddImage(band, "ribbon", tint, false);
    Text& text = AddLabel(scene, band.transform(), "Caption", caption, 78, Color::white());
    RectOf(text.gameObject()).offsetMin({90, 14});
    RectOf(text.gameObject()).offsetMax({-90, 0});
    // Lets a long caption shrink from 78 to no less than 40 rather than run past the folds.
    text.resizeTextForBestFit(true);
    text.resizeTextMaxSize(78);
    text.resizeTextMinSize(40);
    // A dark shade of the ribbon's own tint that keeps more red than green or blue: gold (1, 0.66,
    // 0.12) gives about (0.4, 0.2, 0.04).
    Outlined(text, {tint.r * 0.4f, tint.g * 0.3f, tint.b * 0.3f, 1}, 6);
    return band;
}

GameObject& Panel(Scene& scene, Transform& root, const char* name) {
    GameObject& panel = scene.CreateUIObject(name, &root);
    Stretch(RectOf(panel));
    panel.SetActive(false);
    return panel;
}

// Hangs the heading and line from the card's top edge and returns the card, so callers can place
// buttons against its bottom edge.
Transform& Card(Scene& scene, Transform& panel, float top, const std::string& heading, const std::string& line) {
    GameObject& card = Centred(scene, "Card", panel, {0.5f, 1}, {0, top}, kCardSize);
    AddImage(card, "panel", kCard, true);
    GameObject& head = Centred(scene, "Heading", card.transform(), {0.5f, 1}, {0, -80}, {kCardSize.x - 60, 80});
    AddLabel(scene, head.transform(), "Text", heading, 60, kInk).wrap(false);
    GameObject& words = Centred(scene, "Line", card.transform(), {0.5f, 1}, {0, -150}, {kCardSize.x - 80, 60});
    AddLabel(scene, words.transform(), "Text", line, 38, kSoftInk);
    return card.transform();
}

void BuildPrompt(Scene& scene, Transform& root, BonusScreen& screen) {
    GameObject& prompt = Centred(scene, "Tap To Open", root, {0.5f, 1}, {0, kPromptTop}, {640, 130});
    Outlined(AddLabel(scene, prompt.transform(), "Text", "TAP TO OPEN!", 84, Color::white()), {0.35f, 0.2f, 0.05f, 1}, 7);
    GameObject& finger = Centred(scene, "Finger", prompt.transform(), {0.5f, 0}, {0, -90}, {130, 130});
    AddImage(finger, "finger", Color::white(), false);
    // The finger is a child of the prompt, so this one switch hides both.
    prompt.SetActive(false);
    screen.tap2open = &prompt;
}

void BuildMoney(Scene& scene, Transform& root, BonusScreen& screen) {
    GameObject& total = Centred(scene, "Money", root, {0.5f, 1}, {0, kMoneyTop}, {600, 160});
    Text& money = Outlined(AddLabel(scene, total.transform(), "Text", "$0", 130, kGold), {0.45f, 0.3f, 0.05f, 1}, 8);
    // Only the text object goes off and its parent stays on, so the total is shown through the
    // object of screen.money itself.
    money.gameObject().SetActive(false);
    screen.money = &money;
}

void BuildSuccess(Scene& scene, Transform& root, BonusScreen& screen) {
    GameObject& panel = Panel(scene, root, "Success");
    screen.success = &panel;
    Transform& card = Card(scene, panel.transform(), kCardTop, "ANOTHER CHEST?", "Watch an advert for a gold one");
    Button& extra = HouseWidgets::AddButton(scene, card, "Extra", {0.5f, 0}, {0, 170}, kExtraSize, kExtraTint, "Extra", 64);
    // Takes the button's last child as its caption, so this must run before the advert mark is
    // added to the same button, or back() would return the mark.
    Transform& caption = *extra.transform().children().back();
    // Moves the caption's left edge in to leave room for the advert mark.
    RectOf(caption.gameObject()).offsetMin({96, 8});
    screen.adText = caption.gameObject().GetComponent<Text>();
    GameObject& mark = Centred(scene, "Advert", extra.transform(), {0, 0.5f}, {80, 4}, {84, 84});
    AddImage(mark, nullptr, Color::white(), false).sprite(PaintAdvertMark());
    screen.extra = &extra;
    screen.skip = &HouseWidgets::AddButton(scene, card, "Skip", {0.5f, 0}, {0, 30}, kSkipSize, kSkipTint, "NO, THANKS", 40);
}

void BuildFailed(Scene& scene, Transform& root, BonusScreen& screen) {
    GameObject& panel = Panel(scene, root, "Failed");
    screen.failed = &panel;
    Transform& card = Card(scene, panel.transform(), kFailCardTop, "THE LOCK HELD", "A key needs 50% accuracy");
    screen.retry = &HouseWidgets::AddButton(scene, card, "Retry", {0.5f, 0}, {0, 110}, kRetrySize, kRetryTint, "RETRY", 66);
    screen.ribbonFail = &RectOf(BuildRibbon(scene, panel.transform(), "Fail Ribbon", {0.5f, 1}, kFailTop, kFailRibbon, "WRONG KEY!"));
}

}  // namespace

BonusScreen& BonusLayout::Build(Scene& scene, Transform& canvas) {
    GameObject& object = scene.CreateUIObject("Bonus Screen", &canvas);
    Stretch(RectOf(object));
    // Switched off before the component is added, while the screen's pointers are still unset.
    object.SetActive(false);
    BonusScreen& screen = object.AddComponent<BonusScreen>();
    Transform& root = object.transform();

    BuildPrompt(scene, root, screen);
    BuildMoney(scene, root, screen);
    BuildSuccess(scene, root, screen);
    BuildFailed(scene, root, screen);
    // Belongs to the root and not to a panel, so switching the panels leaves it alone;
    // screen.title and screen.ribbon both refer to this one object.
    GameObject& title = BuildRibbon(scene, root, "Title", {0.5f, 0}, kTitleBottom, kGoldRibbon, "TREASURE CHEST");
    screen.title = &title;
    screen.ribbon = &RectOf(title);
    screen.chestCommon = &ChestFactory::Build(scene, false);
    screen.chestGold = &ChestFactory::Build(scene, true);

    // The listeners copy this Ref and test get() on each click, so a null screen makes the click
    // do nothing.
    const Ref<BonusScreen> self(&screen);
    screen.retry->onClick().AddListener([self] {
        if (BonusScreen* s = self.get()) s->Retry();
    });
    screen.extra->onClick().AddListener([self] {
        if (BonusScreen* s = self.get()) s->OneMore();
    });
    screen.skip->onClick().AddListener([self] {
        if (BonusScreen* s = self.get()) s->Proceed();
    });
    return screen;
}

}  // namespace ws
