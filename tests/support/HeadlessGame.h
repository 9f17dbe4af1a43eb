#pragma once

#include <cstdint>
#include <functional>

#include "content/ContentLoader.h"
#include "platform/engine/FrameLoop.h"
#include "platform/scene/Scene.h"

namespace ws::test {

/// The real game headless, as tests and benchmarks share it: every engine singleton fresh, an
/// in-memory store, the scripted pointer, a portrait phone screen, a seeded random sequence and
/// the fixed frame time. One lives for one run; its end puts the singletons back.
class HeadlessGame {
public:
    /// The seed every run starts from unless it asks for another.
    static constexpr std::uint64_t kSeed = 7;
    static constexpr int kScreenWidth = 540;
    static constexpr int kScreenHeight = 960;

    /// Resets the clock, physics, input, store, screen and random sequence; builds nothing yet.
    explicit HeadlessGame(std::uint64_t seed = kSeed);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// The shipped content, loaded once for the whole process.
    static const GameContent& ShippedContent();

    /// Builds the scene from the shipped content; `extra` adds to it (the bot, say) after the game's own objects.
    void Start(std::function<void(Scene&)> extra = {});
    /// The same from other content, which must outlive the scene.
    void Start(const GameContent& content, std::function<void(Scene&)> extra = {});

    /// Steps `frames` headless frames.
    void Run(int frames);
    /// Steps frames until `done` holds; false if it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    Scene scene;
    FrameLoop loop{scene};
};

}  // namespace ws::test
