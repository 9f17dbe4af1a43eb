#include "screens/PlayScreen.h"

#include <algorithm>
#include <vector>

#include "core/Game.h"
#include "geometry/Blade.h"
#include "geometry/Grinder.h"
#include "platform/math/Rect.h"  // what the prompt keeps clear of, on the screen
#include "platform/render/Camera.h"  // world boxes to screen rectangles
#include "platform/render/MeshRenderer.h"  // a wheel's box
#include "platform/render/Screen.h"  // the prompt's spots are fractions of its height
#include "platform/scene/Scene.h"  // the bars are copies of their template
#include "platform/tween/Tween.h"
#include "screens/ClientPanel.h"
#include "screens/Hud.h"  // the player, as the screens drive it
#include "screens/Shown.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

constexpr float kReleaseDelay = 0.5f;
constexpr float kReleasePulse = 1.2f;
constexpr float kReleasePulseTime = 0.5f;
constexpr float kPunch = 0.4f;
constexpr float kPunchTime = 0.5f;
constexpr float kPunchVibrato = 4.0f;
constexpr float kPunchElasticity = 1.0f;
constexpr Vec3 kSelectedScale{1.0f, 1.5f, 1.0f};
constexpr float kSelectTime = 0.25f;
constexpr float kFingerLoopTime = 4.0f;
// The prompt to lift the finger is taught on the first level, for the first three stages.
constexpr int kReleaseLevel = 1;
constexpr int kLastPromptedStage = 2;

Bounds BoundsOf(const Grinder& wheel) {
    const MeshRenderer* renderer = wheel.GetComponent<MeshRenderer>();
    return renderer ? renderer->bounds() : Bounds(wheel.transform().position(), Vec3::zero());
}

}  // namespace

void PlayScreen::Awake() { Show(stagePrefab, false); }

void PlayScreen::Start() {
    if (Text* prompt = release.get()) {
        Transform& t = prompt->transform();
        Tween::Scale(t, t.localScale() * kReleasePulse, kReleasePulseTime).loops(-1, LoopType::Yoyo);
    }
}

void PlayScreen::Intro() {
    // Off first, so the panel wakes exactly once and takes this level's weapon even if the screen was up.
    Show(client, false);
    gameObject().SetActive(true);
    Show(release, false);
    Show(client, true);
    ShowTutorial();
}

void PlayScreen::Outro() { gameObject().SetActive(false); }

void PlayScreen::PrepareStages(int count) {
    count = std::max(count, 0);
    while (static_cast<int>(stages.size()) > count) {
        if (Slider* bar = stages.front().get()) {
            bar->gameObject().SetActive(false);  // out of the row now, gone at the end of the frame
            scene().Destroy(bar->gameObject());
        }
        stages.erase(stages.begin());
    }
    while (static_cast<int>(stages.size()) < count && stagePrefab) {
        Transform* row = progressGrid ? &progressGrid->transform() : stagePrefab->transform().parent();
        Slider& bar = scene().Instantiate(*stagePrefab, row);
        bar.gameObject().SetActive(true);
        stages.emplace_back(&bar);
    }
    for (const Ref<Slider>& bar : stages)
        if (bar) bar->value(0.0f);
}

void PlayScreen::UpdateStage(int index, float progress) {
    if (index < 0 || index >= static_cast<int>(stages.size()) || !stages[index]) return;
    Slider& bar = *stages[index];
    if (bar.value() == 1.0f) return;
    if (progress < kCompleteProgress) {
        bar.value(progress);
        return;
    }
    bar.value(1.0f);
    Transform& t = bar.transform();
    Tween::Kill(t);
    t.localScale(Vec3::one());
    Tween::PunchScale(t, Vec3::one() * kPunch, kPunchTime, kPunchVibrato, kPunchElasticity);

    if (index <= kLastPromptedStage && Game::level() == kReleaseLevel && !releaseActive_) {
        releaseActive_ = true;
        Invoke("ShowRelease", kReleaseDelay, [this] { ShowRelease(); });
    }
}

void PlayScreen::SelectStage(int index) {
    Show(release, false);
    CancelInvoke("ShowRelease");
    releaseActive_ = false;
    for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
        Slider* bar = stages[i].get();
        if (!bar) continue;
        Tween::Kill(bar->transform());
        Tween::Scale(bar->transform(), i == index ? kSelectedScale : Vec3::one(), kSelectTime);
    }
}

void PlayScreen::ShowTutorial() {
    Show(tutorial, true);
    RectTransform* hand = finger.get();
    if (!hand) return;
    Tween::Kill(*hand);
    hand->localPosition(kFingerPath.front());
    // The finger stands on the first point already; the path runs on through the rest.
    PathOptions options;
    options.type = PathType::CatmullRom;
    options.local = true;
    Tween::Path(*hand, std::vector<Vec3>(kFingerPath.begin() + 1, kFingerPath.end()), kFingerLoopTime, options)
        .ease(Ease::Linear)
        .loops(-1, LoopType::Restart);
}

void PlayScreen::HideTutorial() {
    Show(tutorial, false);
    if (RectTransform* hand = finger.get()) Tween::Kill(*hand);
}

void PlayScreen::ShowRelease() {
    PlaceRelease();
    Show(release, true);
}

void PlayScreen::Update() {
    // The finger is still down while the prompt shows, so what it must not cover may move.
    if (Text* prompt = release.get(); prompt && prompt->gameObject().activeSelf()) PlaceRelease();
}

void PlayScreen::PlaceRelease() {
    Text* prompt = release.get();
    const Camera* camera = Camera::main();
    const Game* game = Game::active();
    if (!prompt || releaseSpots.empty() || !camera || !game) return;
    RectTransform& rect = *prompt->gameObject().rectTransform();

    std::vector<Rect> keepClear;
    const auto avoid = [&](const Bounds& box) { keepClear.push_back(camera->WorldToScreenRect(box)); };
    if (const Weapon* weapon = game->weapon.get()) {
        avoid(weapon->GetBounds());
        if (const Blade* blade = weapon->blade.get())
            if (const Grinder* wheel = blade->grinder()) avoid(BoundsOf(*wheel));
    }
    if (const Hud* hud = game->hud.get())
        if (const StageControls* player = hud->player.get())
            if (const Grinder* stone = player->sharpenerInUse()) avoid(BoundsOf(*stone));

    // The interface's world units are screen pixels; its size at rest, grown to the pulse's top.
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    const float scale = rect.localScale().x != 0.0f ? rect.localScale().x : 1.0f;
    const Vec2 size = Vec2(corners[2].x - corners[0].x, corners[2].y - corners[0].y) * (kReleasePulse / scale);
    const float centreX = (corners[0].x + corners[2].x) * 0.5f;
    const auto height = static_cast<float>(Screen::height());

    float chosen = releaseSpots.front();
    for (const float spot : releaseSpots) {
        Rect text({0, 0}, size);
        text.center({centreX, spot * height});
        const auto covers = [&text](const Rect& r) { return r.Overlaps(text); };
        if (std::none_of(keepClear.begin(), keepClear.end(), covers)) {
            chosen = spot;
            break;
        }
    }
    // Only a change is set: each setter lays the interface out again.
    if (rect.anchorMin().y != chosen || rect.anchorMax().y != chosen) {
        rect.anchorMin({rect.anchorMin().x, chosen});
        rect.anchorMax({rect.anchorMax().x, chosen});
    }
}

}  // namespace ws
