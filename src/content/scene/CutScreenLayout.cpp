/*
 * Lays out the cut screen: two buttons that share one place and a finger tutorial above them.
 * Build puts the screen component on a sleeping object, creates the widgets below it, binds the
 * clicks to the screen's methods and hands it pointers to the parts it drives. Both buttons and
 * the tutorial start hidden, so the screen decides which of them to show.
 */
#include "content/scene/CutScreenLayout.h"

#include <functional>

#include "content/scene/HouseWidgets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/CutScreen.h"

namespace ws {

namespace {

// Short names for the shared helpers. Default arguments can't be used through a function
// reference, so calls below must pass each argument.
constexpr auto& Centred = HouseWidgets::Centred;
constexpr auto& AddImage = HouseWidgets::AddImage;

// Interface units of the 1080 x 1920 reference canvas.
constexpr Vec2 kButtonSize{440, 190};
// On a canvas 1080 wide this is 540 + 130 = 670 from the left.
constexpr Vec2 kButtonPlace{130, 390};  // from the bottom middle
constexpr float kCoinIcon = 70;
constexpr Vec2 kTutorialSize{600, 900};
constexpr Vec2 kFingerSize{200, 200};

const Color kBuy{0.27f, 0.74f, 0.38f, 1.0f};
const Color kNext{0.35f, 0.62f, 0.95f, 1.0f};
const Color kInk{0.05f, 0.2f, 0.08f, 0.45f};

// Runs `operation` on the screen while it lives.
std::function<void()> On(CutScreen& screen, void (CutScreen::*operation)()) {
    // The callback outlives this call, so it holds a Ref and the method pointer by value; once the
    // screen is gone, get() gives null and a click does nothing.
    return [self = Ref<CutScreen>(&screen), operation] {
        if (CutScreen* s = self.get()) (s->*operation)();
    };
}

// A house button whose caption sits in its upper half, leaving the lower half to `below`.
Button& TwoLineButton(Scene& scene, Transform& parent, const char* name, Color tint, const char* caption) {
    Button& button = HouseWidgets::AddButton(scene, parent, name, {0.5f, 0}, kButtonPlace, kButtonSize, tint, caption, 50);
    // Relies on AddButton naming its label object "Caption"; a rename there must be followed here.
    RectTransform& captionRect = *button.transform().Find("Caption")->gameObject().rectTransform();
    // Raising the lower anchors to the middle leaves the caption the upper 95 of 190 units, less
    // 14 at the top.
    captionRect.anchorMin({0, 0.5f});
    captionRect.offsetMin({0, 0});
    captionRect.offsetMax({0, -14});
    return button;
}

}  // namespace

CutScreen& CutScreenLayout::Build(Scene& scene, Transform& canvas) {
    GameObject& object = scene.CreateUIObject("Cut Screen", &canvas);
    UiBuilder::Stretch(*object.rectTransform());
    // Put to sleep before the component is added, so the screen isn't active while its fields are
    // still empty.
    object.SetActive(false);
    CutScreen& screen = object.AddComponent<CutScreen>();
    Transform& root = object.transform();

    Button& upgrade = TwoLineButton(scene, root, "Upgrade", kBuy, "NEW PART");
    GameObject& price = Centred(scene, "Price", upgrade.transform(), {0.5f, 0.3f}, {0, 6}, {kButtonSize.x - 60, 80});
    GameObject& coin = Centred(scene, "Coin", price.transform(), {0, 0.5f}, {kCoinIcon / 2 + 40, 0}, {kCoinIcon, kCoinIcon});
    AddImage(coin, "coin", Color::white(), false);
    Text& cost = HouseWidgets::AddLabel(scene, price.transform(), "Cost", "$100", 62, Color::white());
    // The coin is centred at 35 + 40 = 75 and 70 wide, so it ends at 110, where the price text
    // begins.
    cost.gameObject().rectTransform()->offsetMin({kCoinIcon + 40, 0});
    cost.outlineColor(kInk);
    cost.outlineWidth(4);
    upgrade.onClick().AddListener(On(screen, &CutScreen::Upgrade));
    upgrade.gameObject().SetActive(false);
    screen.upgrade = &upgrade;
    screen.cost = &cost;

    // Same place and size as the upgrade button, so showing both at once would stack them.
    Button& next = TwoLineButton(scene, root, "Next Item", kNext, "NEXT ITEM");
    GameObject& arrow = Centred(scene, "Arrow", next.transform(), {0.5f, 0.3f}, {0, 6}, {110, 80});
    AddImage(arrow, "arrow", Color::white(), false);
    next.onClick().AddListener(On(screen, &CutScreen::NextItem));
    next.gameObject().SetActive(false);
    screen.nextItem = &next;

    // Centred on the item, so the stroke the finger draws runs through it.
    GameObject& tutorial = Centred(scene, "Tutorial", root, {0.5f, 0.6f}, {0, 0}, kTutorialSize);
    // The path moves the fingertip, so the pivot sits at the tip of the pointing finger.
    GameObject& finger = UiBuilder::Widget(scene, "Finger", tutorial.transform(), {0.5f, 0.5f}, {0.42f, 0.9f},
                                           {0, 0}, kFingerSize);
    AddImage(finger, "finger", Color::white(), false);
    tutorial.SetActive(false);
    screen.tutorial = &tutorial;
    // The screen moves the finger by this rect, while switching `tutorial` hides the finger along
    // with its parent.
    screen.finger = finger.rectTransform();
    return screen;
}

}  // namespace ws
