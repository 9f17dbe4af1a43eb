#include "effects/Effect.h"

#include <algorithm>
#include <vector>

#include "core/Data.h"
#include "platform/haptics/Haptics.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"

namespace ws {

namespace {

constexpr Vec3 kParkedPosition{0.0f, 0.0f, -10.0f};
constexpr float kGrindSoundTail = 0.1f;  // seconds the grinding sound runs on after the last spark
constexpr float kFrontalChance = 0.3f;
constexpr float kFrontalShare = 0.3f;
constexpr int kSplashCount = 50;
constexpr float kCopyLife = 5.0f;
constexpr float kMoneyVolumeMin = 0.4f;
constexpr float kMoneyVolumeMax = 0.6f;
// Game time is a float sum of frame times, so calls exactly one rate apart may land a hair short.
constexpr float kVibrationSlack = 1e-4f;

// Every Effect that has woken, so `active` can find one without a scene at hand.
std::vector<Ref<Effect>>& Awoken() {
    static std::vector<Ref<Effect>> effects;
    return effects;
}

/// From the start, even if playing.
void PlayFromStart(const Ref<AudioSource>& source) {
    if (source) source->Play();
}

/// A paused sound goes on where it was, a finished or stopped one starts again; a playing one is left alone.
void StartUnlessPlaying(const Ref<AudioSource>& source) {
    if (!source || source->isPlaying()) return;
    source->UnPause();
    if (!source->isPlaying()) source->Play();
}

void TurnUp(Transform& transform, Vec3 up) {
    if (up.sqrMagnitude() > 0.0f) transform.up(up);
}

void Burst(const Ref<ParticleSystem>& system, Vec3 point) {
    if (!system) return;
    system->transform().position(point);
    // A burst still in flight starts over, so quick repeats each show.
    system->Stop();
    system->Play();
}

/// What a cut material's chips look like from afar: its debris colour, else its tint.
Color DebrisColor(const Material* material) {
    if (!material) return Color::white();
    return material->HasColor(Effect::kDebrisColor) ? material->GetColor(Effect::kDebrisColor) : material->color();
}

/// Rounds each channel to 8 bits.
Color Quantized(Color color) {
    const auto channel = [](float value) { return static_cast<float>(Mathf::RoundToInt(Mathf::Clamp01(value) * 255.0f)) / 255.0f; };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

}  // namespace

Ref<Effect> Effect::active_;

Effect* Effect::active() {
    if (active_) return active_.get();
    auto& effects = Awoken();
    effects.erase(std::remove(effects.begin(), effects.end(), nullptr), effects.end());
    const auto live = std::find_if(effects.begin(), effects.end(),
                                   [](const Ref<Effect>& effect) { return effect->gameObject().activeInHierarchy(); });
    if (live != effects.end()) active_ = live->get();
    else if (!effects.empty()) active_ = effects.front().get();
    return active_.get();
}

void Effect::Awake() {
    Awoken().push_back(this);
    transform().position(kParkedPosition);
    // One particle each, so the first real burst does not hitch.
    for (const Ref<ParticleSystem>* system : {&grind, &frontal, &sharpen, &unlock})
        if (*system) (*system)->Emit(1);
}

void Effect::Grind(Vec3 point, int count) {
    if (grind) {
        grind->transform().position(point);
        grind->Emit(count);
    }
    if (frontal) frontal->transform().position(point);
    if (Random::value() < kFrontalChance && frontal) frontal->Emit(Mathf::RoundToInt(static_cast<float>(count) * kFrontalShare));

    if (!Data::sound()) return;
    StartUnlessPlaying(grindSound);
    CancelInvoke("StopGrind");
    Invoke("StopGrind", kGrindSoundTail, [this] { StopGrind(); });
}

void Effect::StopGrind() {
    if (grindSound) grindSound->Pause();
}

void Effect::Sharpen(Vec3 point, Vec3 velocity, int count) {
    if (sharpen) {
        sharpen->transform().position(point);
        TurnUp(sharpen->transform(), velocity);
        sharpen->Emit(count);
    }
    if (Data::sound()) StartUnlessPlaying(sharpenSound);
}

void Effect::Slash() {
    if (Data::sound()) PlayFromStart(slashSound);
}

void Effect::Click() {
    if (Data::sound()) PlayFromStart(clickSound);
    Vibro(HapticPattern::LightImpact);
}

void Effect::LightVibro() { Vibro(HapticPattern::LightImpact); }

void Effect::Locked() {
    if (Data::sound()) PlayFromStart(lockedSound);
    Vibro(HapticPattern::Failure);
}

void Effect::Closed() {
    if (Data::sound()) PlayFromStart(closeSound);
    Vibro(HapticPattern::LightImpact);
}

void Effect::Reward() {
    if (Data::sound()) PlayFromStart(rewardSound);
}

void Effect::Money() {
    if (Data::sound() && moneySound) moneySound->PlayOneShot(moneySound->clip(), Random::Range(kMoneyVolumeMin, kMoneyVolumeMax));
}

void Effect::Victory() {
    if (Data::sound()) PlayFromStart(victorySound);
    Vibro(HapticPattern::HeavyImpact);
}

void Effect::HeavyVibro() { Vibro(HapticPattern::HeavyImpact); }

void Effect::Fail() {
    if (Data::sound()) PlayFromStart(failSound);
    Vibro(HapticPattern::HeavyImpact);
}

void Effect::MoneyText() {
    if (Data::sound()) PlayFromStart(moneyTextSound);
    Vibro(HapticPattern::LightImpact);
}

void Effect::Cut(Vec3 point, Vec3 up, float scale, const std::shared_ptr<Material>& material, Transform* parent) {
    if (cut) {
        ParticleSystem& copy = scene().Instantiate(*cut, parent);
        copy.transform().position(point);
        TurnUp(copy.transform(), up);
        copy.transform().localScale(Vec3::one() * scale);
        // The copy keeps the template's chip shapes: the cut face's own picture would show as squares.
        copy.startColor(DebrisColor(material.get()));
        copy.Emit(kSplashCount);
        scene().Destroy(copy.gameObject(), kCopyLife);
    }
    if (Data::sound()) StartUnlessPlaying(cutSound);
    Vibro(HapticPattern::HeavyImpact);
}

void Effect::Liquid(Vec3 point, Vec3 up, float scale, Color color, Transform* parent) {
    if (liquid) {
        ParticleSystem& copy = scene().Instantiate(*liquid, parent);
        copy.transform().position(point);
        TurnUp(copy.transform(), up);
        copy.transform().localScale(Vec3::one() * scale);
        if (copy.trailMaterial()) copy.trailMaterial()->color(color);
        copy.startColor(Quantized(color));
        copy.Emit(kSplashCount);
        scene().Destroy(copy.gameObject(), kCopyLife);
    }
    if (Data::sound()) StartUnlessPlaying(cutSound);
    Vibro(HapticPattern::HeavyImpact);
}

void Effect::Unlock(Vec3 point, float scale) {
    if (unlock) unlock->transform().localScale(Vec3::one() * scale);
    Burst(unlock, point);
    if (Data::sound()) PlayFromStart(unlockSound);
    Vibro(HapticPattern::HeavyImpact);
}

void Effect::Handle(Vec3 point) {
    Burst(handleSparks, point);
    if (Data::sound()) PlayFromStart(handleSound);
    Vibro(HapticPattern::HeavyImpact);
}

void Effect::Vibrating() {
    const float now = Time::time();
    if (now - lastVibration_ < vibrationRate - kVibrationSlack) return;
    lastVibration_ = now;
    Vibro(HapticPattern::LightImpact);
}

void Effect::Vibro(HapticPattern type) {
    if (Data::vibro() && Haptics::supported()) Haptics::Play(type);
}

}  // namespace ws
