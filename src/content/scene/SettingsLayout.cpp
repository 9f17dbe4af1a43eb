/*
 * Assembles the settings screen, its credits card and the gear button that opens it, and binds
 * each button to a method of the screen. Build makes the screen component first, because AddSwitch
 * and BuildCredits write the controls they create straight into its fields, and the wiring then
 * reads the switch buttons back from there. Listeners hold a Ref to the screen and look it up at
 * each press. Later siblings draw over earlier ones, so the credits panel is built after the
 * settings card.
 */
#include "content/scene/SettingsLayout.h"

#include <memory>
#include <string>

#include "content/scene/HouseWidgets.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/CreditItem.h"
#include "screens/SettingsScreen.h"

namespace ws {

namespace {

// The interface builder's operations, by the short names the layout reads with.
constexpr auto& Widget = UiBuilder::Widget;
constexpr auto& Stretch = UiBuilder::Stretch;

// Interface units of the 1080 x 1920 reference canvas.
constexpr float kMargin = 36;
constexpr Vec2 kGearSize{120, 120};
constexpr Vec2 kCardSize{880, 800};
constexpr Vec2 kCreditsCardSize{960, 1600};
constexpr Vec2 kSwitchSize{260, 120};
constexpr Vec2 kWideButton{560, 130};
constexpr Vec2 kCloseSize{120, 120};
constexpr float kIconSize = 96;
// Three lines of text fill this height: the last ends 86 + 30 = 116 units below the top, so a
// taller line or a fourth one needs a higher cell.
constexpr Vec2 kRowCell{860, 118};
constexpr float kRowSpacing = 10;

const Color kInk{0.16f, 0.14f, 0.22f, 1.0f};
const Color kSoftInk{0.38f, 0.36f, 0.44f, 1.0f};
const Color kLinkInk{0.16f, 0.42f, 0.78f, 1.0f};
const Color kCard{0.97f, 0.96f, 0.93f, 1.0f};
const Color kBackdrop{0.04f, 0.04f, 0.07f, 0.62f};
const Color kRibbon{0.86f, 0.22f, 0.25f, 1.0f};
const Color kOn{0.27f, 0.74f, 0.38f, 1.0f};
const Color kOff{0.62f, 0.64f, 0.70f, 1.0f};
const Color kCreditsTint{0.35f, 0.62f, 0.95f, 1.0f};
const Color kBackTint{0.98f, 0.55f, 0.16f, 1.0f};
const Color kDivider{0.16f, 0.14f, 0.22f, 0.12f};
const Color kIconTint{0.98f, 0.55f, 0.16f, 1.0f};

RectTransform& RectOf(GameObject& object) { return *object.rectTransform(); }
constexpr auto& Centred = HouseWidgets::Centred;
constexpr auto& AddImage = HouseWidgets::AddImage;
constexpr auto& AddLabel = HouseWidgets::AddLabel;

Button& AddButton(Scene& scene, Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color tint,
                  const std::string& caption) {
    return HouseWidgets::AddButton(scene, parent, name, anchor, position, size, tint, caption, 56);
}

Transform& AddCard(Scene& scene, Transform& parent, const char* name, Vec2 size, const std::string& title) {
    return HouseWidgets::AddCard(scene, parent, name, size, title, kCard, kRibbon);
}

// A loudspeaker with two sound waves, white for the image to tint.
std::shared_ptr<Sprite> PaintSpeaker() {
    SpritePainter p(256, 256);
    const Shape body = Shape::Union(Shape::Box({72, 128}, {56, 84}, 10),
                                    Shape::Polygon({{92, 90}, {150, 44}, {150, 212}, {92, 166}}));
    p.Fill(body.Offset(4), Color::white());
    // Both waves are arcs about the same point, the middle of the cone's wide edge, and span the
    // same -50 to 50 degrees; only the radius differs, which keeps them parallel.
    p.Fill(Shape::Arc({150, 128}, 46, 16, -50, 50), Color::white());
    p.Fill(Shape::Arc({150, 128}, 84, 16, -50, 50), Color::white());
    return p.PaintSprite("speaker");
}

// A phone with the marks of its buzz on either side.
std::shared_ptr<Sprite> PaintVibration() {
    SpritePainter p(256, 256);
    p.Fill(Shape::Box({128, 128}, {96, 160}, 20), Color::white());
    // Cut takes away what is already painted, so the body is filled first. The hole leaves (96 -
    // 66) / 2 = 15 units of frame at each side.
    p.Cut(Shape::Box({128, 136}, {66, 112}, 8));
    p.Fill(Shape::Circle({128, 62}, 7), Color::white());
    // Side -1 puts the strokes at x 56 and 30, side 1 at 200 and 226, all outside the phone's own
    // 80 to 176.
    for (const float side : {-1.0f, 1.0f}) {
        p.Fill(Shape::Capsule({128 + side * 72, 100}, {128 + side * 72, 156}, 7), Color::white());
        p.Fill(Shape::Capsule({128 + side * 98, 112}, {128 + side * 98, 144}, 7), Color::white());
    }
    return p.PaintSprite("vibration");
}

// Painted once a run, as the game's other sprites are: a reload of the scene finds them ready.
const std::shared_ptr<Sprite>& SpeakerIcon() {
    static const std::shared_ptr<Sprite> icon = PaintSpeaker();
    return icon;
}

const std::shared_ptr<Sprite>& VibrationIcon() {
    static const std::shared_ptr<Sprite> icon = PaintVibration();
    return icon;
}

// One switch: its name on the left and, in one place on the right, the two buttons of which one shows.
void AddSwitch(Scene& scene, Transform& card, const char* name, const std::string& caption, std::shared_ptr<Sprite> icon,
               float y, Ref<Button>& on, Ref<Button>& off) {
    // The row hangs from the card's top edge and y is its middle: at -230 it spans 155 to 305
    // units below the edge, at -410 it spans 335 to 485.
    GameObject& row = Centred(scene, name, card, {0.5f, 1}, {0, y}, {kCardSize.x - 140, 150});
    GameObject& picture = Widget(scene, "Icon", row.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {kIconSize, kIconSize});
    // The parameter is this call's own copy of the pointer, so moving from it leaves the cached
    // sprite in place.
    picture.AddComponent<Image>().sprite(std::move(icon));
    picture.GetComponent<Image>()->color(kIconTint);
    picture.GetComponent<Image>()->raycastTarget(false);
    Text& label = AddLabel(scene, row.transform(), "Name", caption, 64, kInk, TextAnchor::MiddleLeft, Font::Default());
    // The left inset clears the icon and a gap of 24, the right one below clears the buttons and a
    // gap of 20. In the 740-unit row the name gets 740 - 120 - 280 = 340 units, and shrinks from
    // 64 down to 36 to fit.
    RectOf(label.gameObject()).offsetMin({kIconSize + 24, 0});
    label.resizeTextForBestFit(true);
    label.resizeTextMaxSize(64);
    label.resizeTextMinSize(36);
    RectOf(label.gameObject()).offsetMax({-kSwitchSize.x - 20, 0});
    // Both buttons share one place and size, and neither is hidden here: the screen has to choose
    // between them. The two references are outputs that fill the screen's own fields.
    on = &AddButton(scene, row.transform(), "On", {1, 0.5f}, {-kSwitchSize.x / 2, 0}, kSwitchSize, kOn, "ON");
    off = &AddButton(scene, row.transform(), "Off", {1, 0.5f}, {-kSwitchSize.x / 2, 0}, kSwitchSize, kOff, "OFF");
    GameObject& rule = Widget(scene, "Rule", row.transform(), {0.5f, 0}, {0.5f, 0.5f}, {0, -12}, {kCardSize.x - 140, 4});
    AddImage(rule, nullptr, kDivider, false);
}

CreditItem& BuildRowTemplate(Scene& scene, Transform& list) {
    GameObject& object = Widget(scene, "Credit", list, {0, 1}, {0, 1}, {0, 0}, kRowCell);
    CreditItem& item = object.AddComponent<CreditItem>();
    // Lays one line across the cell. The top counts down from the cell's upper edge, and -24 on
    // stretched anchors means 12 units short at each end: 860 - 24 = 836 wide.
    const auto line = [&](const char* name, float top, float height, float size, Color color, std::shared_ptr<Font> font) {
        GameObject& slot = scene.CreateUIObject(name, &object.transform());
        RectTransform& rect = RectOf(slot);
        rect.anchorMin({0, 1});
        rect.anchorMax({1, 1});
        rect.pivot({0.5f, 1});
        rect.anchoredPosition({0, -top});
        rect.sizeDelta({-24, height});
        Text& text = slot.AddComponent<Text>();
        text.font(std::move(font));
        text.fontSize(size);
        text.color(color);
        text.alignment(TextAnchor::MiddleLeft);
        text.wrap(false);
        // A long field shrinks to its line rather than run off the card.
        text.resizeTextForBestFit(true);
        text.resizeTextMaxSize(size);
        text.resizeTextMinSize(16);
        text.raycastTarget(false);
        return &text;
    };
    item.assetName = line("Asset", 4, 50, 44, kInk, Font::Default());
    item.author = line("Author", 54, 34, 30, kSoftInk, Font::Regular());
    item.link = line("Link", 86, 30, 28, kLinkInk, Font::Regular());
    // Half the row spacing below the cell, so the line runs down the middle of the gap before the
    // next row.
    GameObject& rule = Widget(scene, "Rule", object.transform(), {0.5f, 0}, {0.5f, 0.5f}, {0, -kRowSpacing / 2},
                              {kRowCell.x - 24, 3});
    AddImage(rule, nullptr, kDivider, false);
    return item;
}

void BuildCredits(Scene& scene, SettingsScreen& screen, Transform& root) {
    GameObject& panel = scene.CreateUIObject("Credits", &root);
    Stretch(RectOf(panel));
    AddImage(panel, nullptr, Color(0, 0, 0, 0.25f), true);
    screen.creditsPanel = &panel;
    Transform& card = AddCard(scene, panel.transform(), "Card", kCreditsCardSize, "CREDITS");

    // A long list scrolls under the finger; the shipped one fits as it is.
    GameObject& window = Widget(scene, "Credits Window", card, {0.5f, 1}, {0.5f, 1}, {0, -105},
                                {kRowCell.x, kCreditsCardSize.y - 105 - 190});
    // Invisible but still a raycast target, so a drag that starts between the rows has a surface
    // to land on. The window stops 190 units above the card's bottom, clear of the back button,
    // whose top edge is at 100 + 65 = 165.
    AddImage(window, nullptr, Color(1, 1, 1, 0), true);
    ScrollView& scroll = window.AddComponent<ScrollView>();
    GameObject& list = scene.CreateUIObject("List", &window.transform());
    Stretch(RectOf(list));
    scroll.content = &RectOf(list);
    // A single column: ten rows take 10 x 118 + 9 x 10 = 1270 of the window's 1305 units, and an
    // eleventh makes the list longer than its window.
    GridLayout& grid = list.AddComponent<GridLayout>();
    grid.cellSize(kRowCell);
    grid.spacing({0, kRowSpacing});
    grid.constraint(GridLayout::Constraint::FixedColumnCount);
    grid.constraintCount(1);
    grid.childAlignment(GridLayout::Alignment::UpperCenter);
    screen.creditsView = &list.transform();
    screen.creditItemPrefab = &BuildRowTemplate(scene, list.transform());

    Button& back = AddButton(scene, card, "Back", {0.5f, 0}, {0, 100}, kWideButton, kBackTint, "BACK");
    Ref<SettingsScreen> self(&screen);
    back.onClick().AddListener([self] {
        if (SettingsScreen* s = self.get()) {
            s->Click();
            s->Close();
        }
    });
}

}  // namespace

SettingsScreen& SettingsLayout::Build(Scene& scene, Transform& canvas, Transform& corner) {
    GameObject& object = scene.CreateUIObject("Settings Screen", &canvas);
    Stretch(RectOf(object));
    // Asleep until the gear is pressed: its first frame reads the saved switches.
    object.SetActive(false);
    SettingsScreen& screen = object.AddComponent<SettingsScreen>();
    Ref<SettingsScreen> self(&screen);
    // The backdrop takes every press, so the game under it never sees one.
    AddImage(object, nullptr, kBackdrop, true);

    Transform& card = AddCard(scene, object.transform(), "Card", kCardSize, "SETTINGS");
    AddSwitch(scene, card, "Sound", "Sound", SpeakerIcon(), -230, screen.soundOn, screen.soundOff);
    AddSwitch(scene, card, "Vibration", "Vibration", VibrationIcon(), -410, screen.vibroOn, screen.vibroOff);
    // Keeps the null test and the call to Click, which comes before the action, in one place for
    // the buttons of this card that need both.
    const auto wire = [self](Button* button, auto action) {
        button->onClick().AddListener([self, action] {
            if (SettingsScreen* s = self.get()) {
                s->Click();
                action(*s);
            }
        });
    };
    // A press asks for the opposite of what the button reads: the one captioned ON passes false,
    // the one captioned OFF passes true.
    wire(screen.soundOn.get(), [](SettingsScreen& s) { s.ToggleSound(false); });
    wire(screen.soundOff.get(), [](SettingsScreen& s) { s.ToggleSound(true); });
    wire(screen.vibroOn.get(), [](SettingsScreen& s) { s.ToggleVibro(false); });
    wire(screen.vibroOff.get(), [](SettingsScreen& s) { s.ToggleVibro(true); });
    wire(&AddButton(scene, card, "Credits Button", {0.5f, 0}, {0, 150}, kWideButton, kCreditsTint, "CREDITS"),
         [](SettingsScreen& s) { s.ShowCredits(); });

    // Its own closing sound plays as the screen goes.
    GameObject& close = Centred(scene, "Close", card, {1, 1}, {-kCloseSize.x / 2 + 24, -kCloseSize.y / 2 + 24}, kCloseSize);
    // Its middle lies 60 - 24 = 36 units inside the card's corner, so the button sticks out 24
    // units past both edges.
    Button& closeButton = close.AddComponent<Button>();
    closeButton.targetGraphic(&AddImage(close, "close", Color::white(), true));
    closeButton.onClick().AddListener([self] {
        if (SettingsScreen* s = self.get()) s->Close();
    });

    BuildCredits(scene, screen, object.transform());

    // The gear hangs under the corner transform, not under the screen, so it can be pressed while
    // the screen sleeps. Its middle is 36 + 60 = 96 units from both edges, which leaves the margin
    // free around it.
    GameObject& gear = Widget(scene, "Settings Button", corner, {1, 0}, {0.5f, 0.5f},
                              {-kMargin - kGearSize.x / 2, kMargin + kGearSize.y / 2}, kGearSize);
    Button& gearButton = gear.AddComponent<Button>();
    gearButton.targetGraphic(&AddImage(gear, "gear", Color(0.95f, 0.95f, 0.97f, 0.9f), true));
    gearButton.onClick().AddListener([self] {
        if (SettingsScreen* s = self.get()) s->Open();
    });
    return screen;
}

}  // namespace ws
