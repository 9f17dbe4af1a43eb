#pragma once

#include <functional>

namespace ws {

class Scene;

/// Runs frames of one scene in the engine's fixed order: read input; advance time; fixed
/// physics steps; Start where due; Update; the ad network's pump; due named calls and resumed
/// routines; tweens; render; end-of-frame routines; destroy queue; and a requested scene reload last.
class FrameLoop {
public:
    /// The simulated frame time of headless runs, so that a run is the same every time.
    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
    /// A long stall runs at most this many fixed steps; the rest of the time is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    explicit FrameLoop(Scene& scene) : scene_(scene) {}

    /// An extra hook, called once per fixed step (after the physics world's own step) with the
    /// step's length in seconds.
    void physicsStep(std::function<void(float)> step) { physicsStep_ = std::move(step); }
    /// The renderer, called once per frame after the tweens.
    void render(std::function<void()> render) { render_ = std::move(render); }

    /// Runs one frame that took `unscaledDelta` seconds of real time.
    void Step(float unscaledDelta);
    /// Runs `frames` frames of the headless frame time, or fewer if the game asks to quit; returns how many ran.
    int RunHeadless(int frames);

private:
    Scene& scene_;
    std::function<void(float)> physicsStep_;
    std::function<void()> render_;
    float fixedAccumulator_ = 0.0f;
};

}  // namespace ws
