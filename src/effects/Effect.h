#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/haptics/HapticPattern.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Transform;

/// The one place the game gives feedback through: each event operation shows its particles,
/// then plays its sound if the saved sound setting is on, then its haptic if vibration is on.
/// The settings are read at every call. One lives in the scene; main thread only.
class Effect : public Behaviour<Effect> {
public:
    /// The scene's Effect, searched for on first use and again once the remembered one is gone; null if none.
    static Effect* active();

    Ref<ParticleSystem> grind, frontal;
    Ref<ParticleSystem> sharpen;
    /// Templates: every cut and splash gets a copy of its own.
    Ref<ParticleSystem> cut, liquid;
    Ref<ParticleSystem> unlock;
    Ref<ParticleSystem> handleSparks;

    Ref<AudioSource> grindSound, slashSound, cutSound, sharpenSound, handleSound, clickSound, closeSound,
        lockedSound, rewardSound, moneySound, victorySound, failSound, moneyTextSound, unlockSound;

    /// Seconds between two pulses of `Vibrating` at the least.
    float vibrationRate = 0.05f;

    /// Sparks at `point` (world); the grinding sound runs on until 0.1 s after the last call.
    void Grind(Vec3 point, int count);
    /// Pauses the grinding sound, whatever the sound setting.
    void StopGrind();
    /// Sparks at `point` flying along `velocity` (world).
    void Sharpen(Vec3 point, Vec3 velocity, int count);
    void Slash();
    void Click();
    void LightVibro();
    void Locked();
    void Closed();
    void Reward();
    /// Overlaps the coin sound on itself, each at a slightly different volume.
    void Money();
    void Victory();
    void HeavyVibro();
    void Fail();
    void MoneyText();
    /// The colour property of a cut material that tints its debris; a material without it gives its main colour.
    static constexpr std::string_view kDebrisColor = "_DebrisColor";

    /// Chips in `material`'s debris colour at `point` (world), `up` their axis; the copy lives 5 s under `parent`.
    void Cut(Vec3 point, Vec3 up, float scale, const std::shared_ptr<Material>& material, Transform* parent);
    /// A splash of `color` at `point` (world); the copy lives 5 s under `parent`.
    void Liquid(Vec3 point, Vec3 up, float scale, Color color, Transform* parent);
    void Unlock(Vec3 point, float scale);
    void Handle(Vec3 point);
    /// A light pulse during continuous contact, at most one per `vibrationRate` seconds of game time.
    void Vibrating();
    /// Plays `type` if vibration is on and the device supports haptics.
    void Vibro(HapticPattern type);

protected:
    void Awake() override;

private:
    static Ref<Effect> active_;
    float lastVibration_ = 0.0f;
};

}  // namespace ws
