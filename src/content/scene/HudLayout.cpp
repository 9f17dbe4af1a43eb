/*
 * Lays out the router's overlays under one new root canvas, using regions anchored by fractions of
 * the parent and fixed-size widgets placed by their centre. Build adds the corner button first,
 * then the rate prompt and the developer menu, and stores those two in the router's fields so that
 * it can show them. Presses meant for the router go through On, which ties one of its member
 * functions to a Ref. The menu's page button instead calls the HiddenMenu component, whose text
 * fields are filled here.
 */
#include "content/scene/HudLayout.h"

#include <functional>
#include <memory>
#include <string>

#include "content/scene/HouseWidgets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/HiddenMenu.h"
#include "screens/Hud.h"

namespace ws {

namespace {

// Interface units of the 1080 x 1920 reference canvas.
constexpr Vec2 kHiddenButton{120, 120};
constexpr Vec2 kPromptCard{860, 700};
constexpr Vec2 kPromptButton{330, 130};
constexpr float kMenuInset = 40;
constexpr Vec2 kMenuButton{470, 112};

const Color kInk{0.12f, 0.1f, 0.16f, 1.0f};
const Color kSoftInk{0.36f, 0.34f, 0.42f, 1.0f};
const Color kCard{0.98f, 0.96f, 0.92f, 1.0f};
const Color kDim{0.05f, 0.04f, 0.08f, 0.6f};
const Color kAccept{1.0f, 0.6f, 0.12f, 1.0f};
const Color kDecline{0.62f, 0.64f, 0.7f, 1.0f};
const Color kStar{1.0f, 0.78f, 0.2f, 1.0f};
const Color kMenuBack{0.08f, 0.09f, 0.13f, 0.94f};
const Color kMenuPage{0.15f, 0.17f, 0.23f, 1.0f};
const Color kMenuText{0.86f, 0.9f, 0.95f, 1.0f};
const Color kMenuHeading{1.0f, 0.74f, 0.3f, 1.0f};
const Color kMenuButtonFace{0.3f, 0.5f, 0.86f, 1.0f};
const Color kMenuDanger{0.86f, 0.3f, 0.32f, 1.0f};

GameObject& Widget(Scene& scene, const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    return UiBuilder::Widget(scene, name, parent, anchor, {0.5f, 0.5f}, position, size);
}

// A rect filling `parent` between the fractions `from` and `to` of its size, `inset` units in.
GameObject& Region(Scene& scene, const char* name, Transform& parent, Vec2 from, Vec2 to, float inset = 0) {
    GameObject& object = scene.CreateUIObject(name, &parent);
    RectTransform& rect = *object.rectTransform();
    rect.anchorMin(from);
    rect.anchorMax(to);
    rect.offsetMin({inset, inset});
    // Negated because offsetMax is measured from the upper anchor: a positive inset would push the
    // rect out of its parent.
    rect.offsetMax({-inset, -inset});
    return object;
}

constexpr auto& AddImage = HouseWidgets::AddImage;

Text& AddText(Scene& scene, Transform& parent, const std::string& content, float size, Color color,
              TextAnchor alignment = TextAnchor::MiddleCenter) {
    return UiBuilder::AddText(scene, parent, content, size, color, alignment);
}

// The caption is sized at 36 percent of the button's height, so a 130 high button gets about 47
// and a 72 high one about 26.
Button& AddButton(Scene& scene, Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                  Color face, const std::string& label, std::function<void()> onClick) {
    Button& button = HouseWidgets::AddButton(scene, parent, name, anchor, position, size, face, label, size.y * 0.36f);
    button.onClick().AddListener(std::move(onClick));
    return button;
}

// Runs `operation` on the router while it lives.
std::function<void()> On(Hud& hud, void (Hud::*operation)()) {
    // The lambda keeps a Ref and not the `hud` reference, which would dangle if the button
    // outlived the router.
    return [router = Ref<Hud>(&hud), operation] {
        if (Hud* h = router.get()) (h->*operation)();
    };
}

// Measured from the top of the 700 high card, the title covers 55 to 165, the stars 206 to 324,
// the message 355 to 505 and the buttons 515 to 645. The message ends only 10 units above the
// buttons, so a taller text needs a taller card.
GameObject& BuildRatePrompt(Scene& scene, Transform& canvas, Hud& hud) {
    GameObject& prompt = Region(scene, "Rate Prompt", canvas, {0, 0}, {1, 1});
    // The dimmed backdrop takes the pointer but has no listener: a press beside the card neither
    // closes the prompt nor reaches what lies under it.
    AddImage(prompt, nullptr, kDim, true);
    GameObject& card = Widget(scene, "Card", prompt.transform(), {0.5f, 0.55f}, {0, 0}, kPromptCard);
    AddImage(card, "panel", kCard, true);
    Transform& face = card.transform();
    // A text fills its parent, so an empty holder rect gives it its place and size.
    GameObject& title = Widget(scene, "Title", face, {0.5f, 1.0f}, {0, -110}, {800, 110});
    AddText(scene, title.transform(), "Enjoying the forge?", 64, kInk);
    for (int i = 0; i < 5; ++i) {
        // Centres run from -260 to 260 in steps of 130; at 118 wide the stars stand 12 apart.
        GameObject& star = Widget(scene, "Star", face, {0.5f, 1.0f}, {(i - 2) * 130.0f, -265}, {118, 118});
        AddImage(star, "star", kStar, false);
    }
    GameObject& line = Widget(scene, "Message", face, {0.5f, 1.0f}, {0, -430}, {740, 150});
    AddText(scene, line.transform(), "A few stars in the store keep\nthe wheels of a small workshop turning.", 44,
            kSoftInk);
    // With centres at -190 and 190 and a width of 330, the two buttons leave 50 units between
    // them.
    AddButton(scene, face, "Not Now", {0.5f, 0.0f}, {-190, 120}, kPromptButton, kDecline, "Not now",
              On(hud, &Hud::DeclineRate));
    AddButton(scene, face, "Rate", {0.5f, 0.0f}, {190, 120}, kPromptButton, kAccept, "Rate",
              On(hud, &Hud::RateAndroid));
    prompt.SetActive(false);
    return prompt;
}

// A titled dark page of the menu with a text filling it; its heading is `*title` when asked.
Text& AddPage(Scene& scene, Transform& parent, const char* name, Vec2 from, Vec2 to, const std::string& heading,
              Text** title = nullptr) {
    GameObject& page = Region(scene, name, parent, from, to, 14);
    AddImage(page, "panel", kMenuPage, false);
    // The heading covers 9 to 79 units below the page's top, and the body's 86 unit top margin
    // below keeps the text clear of it.
    GameObject& top = Widget(scene, "Heading", page.transform(), {0.5f, 1.0f}, {0, -44}, {900, 70});
    Text& headingText = AddText(scene, top.transform(), heading, 38, kMenuHeading, TextAnchor::MiddleLeft);
    if (title) *title = &headingText;
    GameObject& body = Region(scene, "Body", page.transform(), {0, 0}, {1, 1});
    RectTransform& rect = *body.rectTransform();
    rect.offsetMin({34, 24});
    rect.offsetMax({-34, -86});
    // The component is added bare and not through AddText, so the font and the pointer setting
    // have to be given by hand.
    Text& text = body.AddComponent<Text>();
    text.font(Font::Default());
    text.fontSize(25);
    text.lineSpacing(1.05f);
    text.color(kMenuText);
    text.alignment(TextAnchor::UpperLeft);
    text.raycastTarget(false);
    return text;
}

GameObject& BuildHiddenMenu(Scene& scene, Transform& canvas, Hud& hud) {
    GameObject& menu = Region(scene, "Hidden Menu", canvas, {0, 0}, {1, 1});
    menu.SetActive(false);
    AddImage(menu, nullptr, kMenuBack, true);
    GameObject& frame = Region(scene, "Frame", menu.transform(), {0, 0}, {1, 1}, kMenuInset);
    Transform& face = frame.transform();
    GameObject& title = Widget(scene, "Title", face, {0.5f, 1.0f}, {0, -70}, {1000, 100});
    AddText(scene, title.transform(), "Developer menu", 64, Color::white());
    AddButton(scene, face, "Close", {1.0f, 1.0f}, {-60, -70}, {100, 100}, kMenuDanger, "X",
              On(hud, &Hud::HideHiddenMenu));

    // One row for each button. A new row also needs the loop's count of 5 raised, and the index 4
    // that centres the last button changed.
    struct Operation {
        const char* name;
        const char* label;
        void (Hud::*call)();
        Color face;
    };
    const Operation operations[] = {
        {"Test Ad", "Test rewarded ad", &Hud::TestRewardedAd, kMenuButtonFace},
        {"Test Suite", "Ad test suite", &Hud::TestSuitAd, kMenuButtonFace},
        {"Unlock Items", "Unlock all items", &Hud::UnlockItems, kMenuButtonFace},
        {"Unlock Sets", "Unlock all sets", &Hud::UnlockSets, kMenuButtonFace},
        {"Reset", "Reset and restart", &Hud::ResetAndRestart, kMenuDanger},
    };
    for (int i = 0; i < 5; ++i) {
        // Even rows of the table go left and odd ones right; at 470 wide, centres 500 apart leave
        // a gap of 30.
        const float x = i % 2 == 0 ? -250.0f : 250.0f;
        // The integer division puts two buttons in a row: 0 and 1 at -190, 2 and 3 at -320, 4 at
        // -450.
        const float y = -190.0f - static_cast<float>(i / 2) * 130.0f;
        const Operation& op = operations[i];
        // The last one stands alone in the middle, apart from the harmless ones.
        AddButton(scene, face, op.name, {0.5f, 1.0f}, {i == 4 ? 0.0f : x, y}, kMenuButton, op.face, op.label,
                  On(hud, op.call));
    }
    // Below the buttons: the ad network's state, then the events filling the rest.
    HiddenMenu& pages = menu.AddComponent<HiddenMenu>();
    GameObject& lower = Region(scene, "Pages", face, {0, 0}, {1, 1});
    // The last button ends 506 units below the frame's top, so the pages begin 34 units under it.
    lower.rectTransform()->offsetMax({0, -540});
    pages.adState = &AddPage(scene, lower.transform(), "Ad Network", {0, 0.58f}, {1, 1}, "Ad network");
    Text* eventsHeading = nullptr;
    // An extra region around the events page lets the "Older" button be a later sibling of the
    // page, drawn over it and not inside it.
    GameObject& eventsPage = Region(scene, "Analytics Page", lower.transform(), {0, 0}, {1, 0.58f});
    pages.events = &AddPage(scene, eventsPage.transform(), "Analytics", {0, 0}, {1, 1}, "Analytics", &eventsHeading);
    pages.eventsHeading = eventsHeading;
    pages.eventsPerPage = 22;
    // The button's middle is level with the page's heading: 58 is the page's inset of 14 plus the
    // heading's 44.
    AddButton(scene, eventsPage.transform(), "Older", {1.0f, 1.0f}, {-110, -58}, {170, 72}, kMenuButtonFace, "Older",
              [menuPages = Ref<HiddenMenu>(&pages)] {
                  if (HiddenMenu* m = menuPages.get()) m->NextPage();
              });
    return menu;
}

}  // namespace

void HudLayout::Build(Scene& scene, Hud& hud) {
    GameObject& root = scene.CreateUIObject("Hud Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder(kSortingOrder);
    Transform& parent = root.transform();

    // Clear so a player never sees it; its place in the corner is known to the developers.
    GameObject& hidden = Widget(scene, "Hidden Button", parent, {1, 1}, -kHiddenButton * 0.5f, kHiddenButton);
    // Zero alpha hides the quad, while the last argument keeps it catching presses. Its centre is
    // half its size in from the corner, so it touches both screen edges.
    AddImage(hidden, nullptr, Color(1, 1, 1, 0), true);
    hidden.AddComponent<Button>().onClick().AddListener(On(hud, &Hud::ClickHiddenButton));

    hud.rateAndroid = &BuildRatePrompt(scene, parent, hud);
    hud.hiddenMenu = &BuildHiddenMenu(scene, parent, hud);
}

}  // namespace ws
