/*
 * Builds a full-screen advert as a tree of interface objects under one canvas and redraws it from
 * the elapsed time it is given. The constructor creates the widgets and keeps references to the
 * few that change; `Refresh` then sets the countdown, its colour, the progress bar and the close
 * button from that time, so the advert holds no clock of its own. A press of the close button only
 * raises a flag, which the owner collects with `TakeCloseClick`. The scene may remove the objects
 * first, so later uses check their references.
 */
#include "platform/ads/TestAdvert.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdArt.h"
#include "platform/ads/AdWidgets.h"
#include "platform/math/Quat.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace ws {
namespace {

// The clock is a sum of frame times: a whole number of frames can land a hair short of a second.
constexpr double kSlack = 1e-4;

const Color kNight{0.055f, 0.06f, 0.095f, 1};
const Color kFloor{0.08f, 0.085f, 0.13f, 1};
const Color kShade{0, 0, 0, 0.55f};
const Color kEmber{1.0f, 0.6f, 0.16f, 1};
const Color kEarned{0.2f, 0.62f, 0.32f, 0.9f};

}  // namespace

std::string TestAdvert::CountdownText(double length, double elapsed) {
    // With a length of 5, elapsed 0 gives ceil(4.9999), "Reward in 5", and elapsed 1 gives "Reward
    // in 4". Taking the slack off before rounding up keeps a clock at 0.99999 on 4 too, rather
    // than showing 5 for one more frame.
    const double left = length - elapsed;
    if (left <= kSlack) return kEarnedText;
    return "Reward in " + std::to_string(static_cast<long>(std::ceil(left - kSlack)));
}

bool TestAdvert::CloseVisible(double length, double elapsed) {
    // A 5 second advert shows the button at 3 seconds, a 2 second one at 2, so a short advert can
    // still be closed when it ends.
    return elapsed + kSlack >= std::min(kCloseDelay, length);
}

TestAdvert::TestAdvert(Scene& scene, double length, bool picture) : length_(length) {
    Canvas& canvas = AdWidgets::Root(scene, "Test Advert", AdWidgets::kAdvertOrder);
    root_ = &canvas.gameObject();
    Transform& root = canvas.transform();

    // The backdrop catches every press, so nothing reaches the game while the advert is up.
    UiBuilder::AddImage(UiBuilder::Fill(scene, "Backdrop", root), nullptr, kNight, true);
    GameObject& floor = UiBuilder::Widget(scene, "Floor", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    // The anchors span the full width and the lowest 0.3 of the height, so the floor follows the
    // canvas size instead of having a fixed one.
    floor.rectTransform()->anchorMin({0, 0});
    floor.rectTransform()->anchorMax({1, 0.3f});
    UiBuilder::AddImage(floor, nullptr, kFloor, false);

    // The art and the endless tweens are made only with a picture; the widgets `Refresh` updates
    // are built either way, so a headless run goes through the same states.
    if (picture) {
        UiBuilder::AddImage(UiBuilder::Widget(scene, "Glow", root, {0.5f, 0.58f}, {0.5f, 0.5f}, {0, 0}, {1000, 1000}),
                            AdArt::Glow(), Color(1, 1, 1, 0.22f), false);
        GameObject& blade = UiBuilder::Widget(scene, "Blade", root, {0.5f, 0.58f}, {0.5f, 0.5f}, {0, 0}, {300, 900});
        blade.transform().localRotation(Quat::Euler({0, 0, -28}));
        UiBuilder::AddImage(blade, AdArt::Blade(), Color::white(), false);
        // The picture moves, as adverts do; on real time, like the countdown.
        Tween::LocalRotate(blade.transform(), Vec3{0, 0, -18}, 1.6f)
            .ease(Ease::InOutSine)
            .loops(-1, LoopType::Yoyo)
            .unscaled();
    }

    Text& title = UiBuilder::AddText(
        scene, UiBuilder::Widget(scene, "Title", root, {0.5f, 0.25f}, {0.5f, 0.5f}, {0, 0}, {1000, 190}).transform(),
        "WHETSTONE", 150, Color::white());
    title.wrap(false);
    title.resizeTextForBestFit(true);
    title.resizeTextMinSize(60);
    title.resizeTextMaxSize(150);
    title.outlineColor({0.5f, 0.22f, 0.04f, 1});
    title.outlineWidth(7);
    UiBuilder::AddText(
        scene, UiBuilder::Widget(scene, "Tagline", root, {0.5f, 0.19f}, {0.5f, 0.5f}, {0, 0}, {1000, 80}).transform(),
        "Grind it. Hone it. Slice it.", 54, {0.82f, 0.84f, 0.92f, 1});
    // What a player would tap on a real advert; here it is part of the picture.
    GameObject& cta = UiBuilder::Widget(scene, "Play", root, {0.5f, 0.105f}, {0.5f, 0.5f}, {0, 0}, {600, 132});
    UiBuilder::AddImage(cta, picture ? AdArt::Pill() : nullptr, kEmber, false);
    // Swells to 1.06 of its size and back without end, on unscaled time so that a paused or slowed
    // game does not stop it.
    if (picture) Tween::Scale(cta.transform(), 1.06f, 0.7f).ease(Ease::InOutSine).loops(-1, LoopType::Yoyo).unscaled();
    Text& play = UiBuilder::AddText(scene, cta.transform(), "PLAY FREE", 60, Color::white());
    play.outlineColor({0.45f, 0.2f, 0.02f, 0.6f});
    play.outlineWidth(4);

    GameObject& pill = UiBuilder::Widget(scene, "Countdown", root, {0, 1}, {0, 1}, {40, -44}, {470, 104});
    countdownPill_ = &UiBuilder::AddImage(pill, picture ? AdArt::Pill() : nullptr, kShade, false);
    countdown_ = &UiBuilder::AddText(scene, pill.transform(), CountdownText(length, 0), 48, Color::white());
    countdown_->rectTransform().offsetMin({24, 0});
    countdown_->rectTransform().offsetMax({-24, 0});
    countdown_->wrap(false);
    countdown_->resizeTextForBestFit(true);
    countdown_->resizeTextMinSize(30);
    countdown_->resizeTextMaxSize(48);
    // Placed from the countdown pill's numbers: x 530 is 40 + 470 and a gap of 20, and y -64
    // centres the 64 high badge on the 104 high pill, both at -96. Move them together.
    GameObject& badge = UiBuilder::Widget(scene, "Badge", root, {0, 1}, {0, 1}, {530, -64}, {100, 64});
    UiBuilder::AddImage(badge, picture ? AdArt::Pill() : nullptr, {1.0f, 0.82f, 0.24f, 1}, false);
    UiBuilder::AddText(scene, badge.transform(), "Ad", 38, {0.12f, 0.1f, 0.06f, 1});

    GameObject& close = UiBuilder::Widget(scene, "Close", root, {1, 1}, {1, 1}, {-40, -40}, {116, 116});
    Image& face = UiBuilder::AddImage(close, picture ? AdArt::Disc() : nullptr, kShade, true);
    UiBuilder::AddImage(UiBuilder::Widget(scene, "Cross", close.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72}),
                        picture ? AdArt::Cross() : nullptr, Color::white(), false);
    Button& button = close.AddComponent<Button>();
    button.targetGraphic(&face);
    // The listener holds its own share of the flag and not `this`, so a click that arrives after
    // the advert object is gone still writes to valid memory.
    std::shared_ptr<bool> clicked = closeClicked_;
    button.onClick().AddListener([clicked] { *clicked = true; });
    close_ = &button;

    GameObject& bar = UiBuilder::Widget(scene, "Progress", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 16});
    bar.rectTransform()->anchorMin({0, 0});
    bar.rectTransform()->anchorMax({1, 0});
    UiBuilder::AddImage(bar, nullptr, {1, 1, 1, 0.12f}, false);
    Image& fill = UiBuilder::AddImage(UiBuilder::Fill(scene, "Fill", bar.transform()), nullptr, kEmber, false);
    fill.type(Image::Type::Filled);
    fill.fillMethod(Image::FillMethod::Horizontal);
    fill.fillOrigin(Image::FillOrigin::Left);
    progress_ = &fill;

    // Puts the new widgets in their state at time 0, which also hides the close button before the
    // first update.
    Refresh(0);
}

TestAdvert::~TestAdvert() {
    // Destroying the root takes its children along. A null reference means the scene has already
    // removed it, and there is nothing left to end.
    if (GameObject* root = root_.get()) root->scene().Destroy(*root);
}

void TestAdvert::Refresh(double elapsed) {
    const std::string text = CountdownText(length_, elapsed);
    // The label is written only when its words differ, about once a second, not at each call.
    if (Text* label = countdown_.get(); label && label->text() != text) label->text(text);
    // The same limit as in `CountdownText`, so the pill turns green in the same call that shows
    // the earned text.
    if (Image* pill = countdownPill_.get()) pill->color(elapsed + kSlack >= length_ ? kEarned : kShade);
    // The bar stops at full when time runs past the length. `length_` is a divisor and must be
    // above zero; the settings parser accepts 1 to 120.
    if (Image* bar = progress_.get()) bar->fillAmount(static_cast<float>(std::min(1.0, elapsed / length_)));
    if (Button* button = close_.get()) {
        const bool visible = CloseVisible(length_, elapsed);
        if (button->gameObject().activeSelf() != visible) button->gameObject().SetActive(visible);
    }
}

bool TestAdvert::alive() const { return root_.get() != nullptr; }

bool TestAdvert::TakeCloseClick() {
    // Reading clears the flag, so one press is reported once, and several presses between two
    // calls count as one.
    const bool clicked = *closeClicked_;
    *closeClicked_ = false;
    return clicked;
}

std::string TestAdvert::countdown() const {
    const Text* label = countdown_.get();
    return label ? label->text() : std::string();
}

Button* TestAdvert::closeButton() const { return close_.get(); }

}  // namespace ws
