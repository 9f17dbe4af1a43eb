// The bot never waits for ever: a finger left down when the cut opens is lifted before the swipe,
// and a level that cannot go on ends the run with an error line that says where it stopped.

#include <gtest/gtest.h>

#include "bot/Autoplay.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

class StuckBotTest : public test::GameFixture {
protected:
    void StartWithBot() {
        Start([](Scene& scene) { scene.CreateObject("Autoplay").AddComponent<Autoplay>().levels = 1; });
    }
};

TEST_F(StuckBotTest, AFingerStillDownWhenTheCutOpensDoesNotSwallowTheSwipe) {
    StartWithBot();
    ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Cut; }, 60 * 60 * 2));
    // Pressed while the item slides in, before the cut takes the pointer.
    pointer().Press({Screen::width() * 0.5f, Screen::height() * 0.3f});
    EXPECT_TRUE(RunUntil([&] { return player().stage != PlayerStage::Cut; }, 60 * 30))
        << "the swing never came: the bot's press met a finger already down";
}

TEST_F(StuckBotTest, ALevelThatCannotGoOnEndsTheRunSayingWhere) {
    test::LogCapture log;
    StartWithBot();
    // The player never takes input again, so the bot waits for it in vain.
    const auto frozen = [&] {
        player().enabled(false);
        return Application::quitRequested();
    };
    ASSERT_TRUE(RunUntil(frozen, static_cast<int>((Autoplay::kLongestLevel + 60.0f) * 60.0f)));
    EXPECT_TRUE(log.Logged("autoplay: stuck on weapon_0_0 after 1200 s of game time, at stage Grind (the player is disabled)"))
        << (log.lines().empty() ? std::string("nothing logged") : log.lines().back());
}

}  // namespace
}  // namespace ws
