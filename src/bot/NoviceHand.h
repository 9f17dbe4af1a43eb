#pragma once

#include <cstdint>

namespace ws {

/// How a new player's hand errs, as numbers the bot's novice profile draws from: where it aims
/// (off by a few per cent of the screen), how it shakes while dragging, how late it reacts and
/// how often it pushes on past where it meant to stop. The same seed gives the same hand.
class NoviceHand {
public:
    /// A hand's aim is off by about this share of the screen on every target (one deviation).
    static constexpr float kAimError = 0.025f;
    /// The shake added to the finger every frame, as a share of the screen height.
    static constexpr float kJitter = 0.002f;
    /// How long the eye takes to see a change and the finger to act on it, in seconds.
    static constexpr float kReaction = 0.2f;
    /// How often a push goes on past where the hand meant to stop, and for how long.
    static constexpr float kOvershootChance = 0.2f;
    static constexpr float kOvershootSeconds = 0.15f;
    /// Finger speeds on the world plane: moving across to a place, and pushing into the wheel.
    static constexpr float kMoveSpeed = 2.0f;
    static constexpr float kPushSpeed = 0.12f;

    explicit NoviceHand(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);

    /// A normal deviate with deviation `spread`.
    float Error(float spread);
    /// Uniform in [0, 1).
    float Chance();

private:
    std::uint64_t state_ = 0;
};

}  // namespace ws
