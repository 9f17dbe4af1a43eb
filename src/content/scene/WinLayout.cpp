#include "content/scene/WinLayout.h"

#include <memory>
#include <string>

#include "content/looks/GameSprites.h"
#include "content/scene/HouseWidgets.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"  // the confetti's paper colours
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/WinScreen.h"

namespace ws {

namespace {

// The interface builder's operations, by the short names the layout reads with.
constexpr auto& Widget = UiBuilder::Widget;
constexpr auto& Stretch = UiBuilder::Stretch;
constexpr auto& Centred = HouseWidgets::Centred;
constexpr auto& AddImage = HouseWidgets::AddImage;

Text& AddLabel(Scene& scene, Transform& parent, const std::string& name, const std::string& content, float size,
               Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
    return HouseWidgets::AddLabel(scene, parent, name, content, size, color, alignment);
}

// Interface units of the 1080 x 1920 reference canvas.
constexpr float kMargin = 36;
constexpr float kPortrait = 200;
// The card stays clear of the items button low on the left (up to x 186) and ends below the
// weapons, which stand in the middle of the screen.
constexpr Vec2 kCardSize{680, 360};
constexpr float kCardMiddle = 420;
constexpr Vec2 kRibbonSize{720, 160};
constexpr Vec2 kBarSize{420, 54};
constexpr float kCoinIcon = 96;
constexpr Vec2 kBonusSize{270, 124};
// The buttons sit under the card, clear of the settings gear in the bottom right corner.
constexpr float kButtonsMiddle = 140;
constexpr Vec2 kRetrySize{300, 140};
constexpr Vec2 kNextSize{400, 140};

const Color kInk{0.16f, 0.14f, 0.22f, 1.0f};
const Color kSoftInk{0.38f, 0.36f, 0.44f, 1.0f};
const Color kCard{0.97f, 0.96f, 0.93f, 1.0f};
const Color kGold{1.0f, 0.76f, 0.18f, 1.0f};
const Color kBarBack{0.16f, 0.14f, 0.22f, 0.18f};
const Color kBarFill{0.27f, 0.74f, 0.38f, 1.0f};
const Color kWinRibbon{1.0f, 0.62f, 0.12f, 1.0f};
const Color kLoseRibbon{0.86f, 0.22f, 0.25f, 1.0f};
const Color kRetryTint{0.98f, 0.55f, 0.16f, 1.0f};
const Color kNextTint{0.27f, 0.74f, 0.38f, 1.0f};
const Color kBonusTint{0.56f, 0.36f, 0.92f, 1.0f};

RectTransform& RectOf(GameObject& object) { return *object.rectTransform(); }

// A round frame with a soft shadow under it, to sit over the portrait.
std::shared_ptr<Sprite> PaintPortraitRing() {
    SpritePainter p(256, 256);
    p.Fill(Shape::Ring({128, 123}, 111, 16), Color(0.72f, 0.74f, 0.8f));
    p.Fill(Shape::Ring({128, 128}, 111, 16), Color::white());
    return p.PaintSprite("resultPortraitRing");
}

// The advert mark: a screen with a play triangle cut out of it, white for the image to tint.
std::shared_ptr<Sprite> PaintAdvertMark() {
    SpritePainter p(128, 128);
    p.Fill(Shape::Box({64, 64}, {112, 84}, 18), Color::white());
    p.Cut(Shape::Polygon({{50, 40}, {50, 88}, {90, 64}}));
    return p.PaintSprite("advertMark");
}

// A sheet of four papers, one colour a tile, of which each confetti particle takes one.
std::shared_ptr<Texture> ConfettiSheet() {
    constexpr int kTile = 16;
    const Color papers[4] = {{1.0f, 0.33f, 0.4f, 1}, {1.0f, 0.8f, 0.2f, 1}, {0.3f, 0.64f, 1.0f, 1}, {0.35f, 0.85f, 0.45f, 1}};
    auto sheet = Texture::Create(kTile * 2, kTile * 2, Color(0, 0, 0, 0));
    for (int y = 0; y < kTile * 2; ++y)
        for (int x = 0; x < kTile * 2; ++x) {
            const int lx = x % kTile, ly = y % kTile;
            // A paper strip a little narrower than its tile, so neighbours never bleed into it.
            if (lx < 2 || lx >= kTile - 2 || ly < 4 || ly >= kTile - 4) continue;
            sheet->SetPixel(x, y, papers[(y / kTile) * 2 + x / kTile]);
        }
    sheet->name("Confetti");
    return sheet;
}

// Paper thrown up over the weapons that tumbles down across the screen.
ParticleSystem& BuildConfetti(Scene& scene) {
    GameObject& object = scene.CreateObject("Confetti");
    object.transform().position(Vec3(0.0f, 1.75f, 0.0f));
    ParticleSystem& confetti = object.AddComponent<ParticleSystem>();
    confetti.duration(0.5f);
    confetti.bursts({{0.0f, 90}, {0.2f, 50}});
    confetti.startLifetime({2.2f, 3.2f});
    confetti.startSpeed({1.2f, 2.6f});
    confetti.startSize({0.05f, 0.09f});
    confetti.startRotation({0.0f, 360.0f});
    confetti.rotationSpeed({-360.0f, 360.0f});
    confetti.gravityModifier(0.22f);
    confetti.drag(1.4f);
    confetti.maxParticles(300);
    confetti.shape(ParticleSystem::Shape::Cone(60.0f, 0.5f));
    confetti.sizeOverLifetime(1.0f, 0.8f);
    confetti.alphaOverLifetime(1.0f, 0.0f);
    auto paper = Material::Create("Unlit");
    paper->transparent(true);
    paper->mainTexture(ConfettiSheet());
    confetti.material(paper);
    confetti.textureSheet(2, 2);
    return confetti;
}

Image& BuildRibbon(Scene& scene, Transform& root, const char* name, Color tint, const std::string& caption) {
    GameObject& band = Centred(scene, name, root, {0.5f, 0}, {0, kCardMiddle + kCardSize.y / 2}, kRibbonSize);
    Image& image = AddImage(band, "ribbon", tint, false);
    Text& text = AddLabel(scene, band.transform(), "Caption", caption, 76, Color::white());
    // On the band between the ribbon's folded ends.
    RectOf(text.gameObject()).offsetMin({90, 14});
    RectOf(text.gameObject()).offsetMax({-90, 0});
    text.wrap(false);
    text.resizeTextForBestFit(true);
    text.resizeTextMaxSize(76);
    text.resizeTextMinSize(40);
    text.outlineColor({tint.r * 0.4f, tint.g * 0.3f, tint.b * 0.3f, 1});
    text.outlineWidth(6);
    band.SetActive(false);
    return image;
}

Slider& BuildBar(Scene& scene, Transform& card, Vec2 position) {
    GameObject& bar = Centred(scene, "Accuracy Bar", card, {0.5f, 1}, position, kBarSize);
    AddImage(bar, "bar", kBarBack, false);
    GameObject& area = scene.CreateUIObject("Fill Area", &bar.transform());
    Stretch(RectOf(area));
    RectOf(area).offsetMin({6, 6});
    RectOf(area).offsetMax({-6, -6});
    GameObject& fill = scene.CreateUIObject("Fill", &area.transform());
    Stretch(RectOf(fill));
    AddImage(fill, "barFill", kBarFill, false);
    Slider& slider = bar.AddComponent<Slider>();
    slider.interactable(false);
    slider.fillRect(&RectOf(fill));
    return slider;
}

void BuildCard(Scene& scene, Transform& root, WinScreen& screen) {
    GameObject& card = Centred(scene, "Reward", root, {0.5f, 0}, {0, kCardMiddle}, kCardSize);
    AddImage(card, "panel", kCard, true);
    screen.rewardPanel = &card;
    Transform& face = card.transform();

    GameObject& heading = Centred(scene, "Heading", face, {0.5f, 1}, {0, -108}, {kCardSize.x - 80, 56});
    AddLabel(scene, heading.transform(), "Text", "ACCURACY", 42, kSoftInk);
    screen.progress = &BuildBar(scene, face, {-100, -168});
    GameObject& percent = Centred(scene, "Accuracy", face, {0.5f, 1}, {kBarSize.x / 2 + 20, -168}, {200, 80});
    Text& accuracy = AddLabel(scene, percent.transform(), "Text", "+0%", 60, kInk, TextAnchor::MiddleRight);
    accuracy.wrap(false);
    accuracy.gameObject().SetActive(true);
    screen.accuracy = &accuracy;

    // The reward on the left half of the bottom row, the offer to multiply it on the right.
    GameObject& coin = Centred(scene, "Coin", face, {0.5f, 0}, {-250, 84}, {kCoinIcon, kCoinIcon});
    AddImage(coin, "coin", Color::white(), false);
    // Centred on its own middle, from which the count-up swells it; the text starts at its left.
    GameObject& amount = Centred(scene, "Money", face, {0.5f, 0}, {-196 + 125, 84}, {250, 110});
    Text& money = AddLabel(scene, amount.transform(), "Text", "$0", 84, kGold, TextAnchor::MiddleLeft);
    money.outlineColor({0.45f, 0.3f, 0.05f, 1});
    money.outlineWidth(5);
    screen.money = &money;

    Button& bonus = HouseWidgets::AddButton(scene, face, "Bonus", {0.5f, 0}, {185, 84}, kBonusSize, kBonusTint, "x6", 64);
    Transform& caption = *bonus.transform().children().back();
    RectOf(caption.gameObject()).offsetMin({86, 8});
    GameObject& mark = Centred(scene, "Advert", bonus.transform(), {0, 0.5f}, {70, 4}, {76, 76});
    AddImage(mark, nullptr, Color::white(), false).sprite(PaintAdvertMark());
    screen.bonusButton = &bonus;
}

void BuildButtons(Scene& scene, Transform& root, WinScreen& screen) {
    GameObject& group = Centred(scene, "Buttons", root, {0.5f, 0}, {0, kButtonsMiddle}, {900, kNextSize.y});
    screen.buttons = &group;
    screen.retryButton =
        &HouseWidgets::AddButton(scene, group.transform(), "Retry", {0.5f, 0.5f}, {-230, 0}, kRetrySize, kRetryTint, "RETRY", 60);
    screen.nextButton =
        &HouseWidgets::AddButton(scene, group.transform(), "Next", {0.5f, 0.5f}, {170, 0}, kNextSize, kNextTint, "NEXT", 66);
}

void BuildClient(Scene& scene, Transform& root, WinScreen& screen) {
    GameObject& frame = Widget(scene, "Client", root, {0, 1}, {0.5f, 0.5f},
                               {kMargin + kPortrait / 2, -kMargin - kPortrait / 2}, {kPortrait, kPortrait});
    screen.client = &RectOf(frame);
    GameObject& face = Centred(scene, "Portrait", frame.transform(), {0.5f, 0.5f}, {0, 0}, {kPortrait, kPortrait});
    screen.portrait = &AddImage(face, nullptr, Color::white(), false);
    screen.portrait->preserveAspect(true);
    GameObject& ring = Centred(scene, "Frame", frame.transform(), {0.5f, 0.5f}, {0, 0}, Vec2(1, 1) * (kPortrait * 1.08f));
    AddImage(ring, nullptr, Color::white(), false).sprite(PaintPortraitRing());
}

}  // namespace

WinScreen& WinLayout::Build(Scene& scene, Transform& canvas) {
    GameObject& object = scene.CreateUIObject("Win Screen", &canvas);
    Stretch(RectOf(object));
    // Asleep until the router first shows it, with every field wired by then.
    object.SetActive(false);
    WinScreen& screen = object.AddComponent<WinScreen>();
    Transform& root = object.transform();

    BuildClient(scene, root, screen);
    BuildCard(scene, root, screen);
    BuildButtons(scene, root, screen);
    // Over the card's top edge, so they come after it.
    screen.winRibbon = &BuildRibbon(scene, root, "Win Ribbon", kWinRibbon, "SHARP WORK!");
    screen.loseRibbon = &BuildRibbon(scene, root, "Lose Ribbon", kLoseRibbon, "NO DEAL!");
    screen.ribbon = screen.winRibbon;
    screen.confetti = &BuildConfetti(scene);

    const Ref<WinScreen> self(&screen);
    screen.retryButton->onClick().AddListener([self] {
        if (WinScreen* s = self.get()) s->Retry();
    });
    screen.nextButton->onClick().AddListener([self] {
        if (WinScreen* s = self.get()) s->Next();
    });
    screen.bonusButton->onClick().AddListener([self] {
        if (WinScreen* s = self.get()) s->Watch();
    });
    return screen;
}

}  // namespace ws
