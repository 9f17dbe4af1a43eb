// The relay from a model's animation to the game, and the demonstration cube.

#include <gtest/gtest.h>

#include <cmath>

#include "content/looks/GameSounds.h"
#include "core/Data.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/Storage.h"
#include "platform/time/Time.h"
#include "screens/AnimationEventProxy.h"
#include "screens/DemoCube.h"
#include "support/MathExpect.h"

namespace ws {
namespace {

// Puts a proxy on a bare scene with one audio source per sound and a counter on its trigger, so
// events can be fed in by name without a model or an animator. The clock and the storage are
// global, which is why they are reset around each test.
class AnimationEventProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Storage::use(std::make_unique<MemoryStore>());
        GameObject& model = scene.CreateObject("Chest");
        proxy = &model.AddComponent<AnimationEventProxy>();
        proxy->shakeSound = &Sound("Shake");
        proxy->openSound = &Sound("Open");
        proxy->trigger.AddListener([this] { ++triggered; });
    }
    void TearDown() override {
        scene.Build();
        Storage::Reset();
        Time::Reset();
    }
    AudioSource& Sound(const char* name) {
        AudioSource& source = scene.CreateObject(name).AddComponent<AudioSource>();
        source.clip(GameSounds::Get("click"));
        return source;
    }

    Scene scene;
    AnimationEventProxy* proxy = nullptr;
    int triggered = 0;
};

TEST_F(AnimationEventProxyTest, KeyFrameEventsReachTheirOperationsAndSoundFollowsTheSetting) {
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        Data::sound(sound);
        // Both sources are stopped first: a clip still playing from the pass with sound on would
        // make the checks of the silent pass fail.
        proxy->openSound->Stop();
        proxy->shakeSound->Stop();
        triggered = 0;

        proxy->OnAnimationEvent("Open");
        EXPECT_EQ(proxy->openSound->isPlaying(), sound);
        EXPECT_FALSE(proxy->shakeSound->isPlaying());
        proxy->OnAnimationEvent("Shake");
        EXPECT_EQ(proxy->shakeSound->isPlaying(), sound);
        proxy->OnAnimationEvent("Trigger");
        EXPECT_EQ(triggered, 1) << "the event is raised whatever the sound setting";
        proxy->OnAnimationEvent("Step");  // another listener's
        EXPECT_EQ(triggered, 1);
    }
}

TEST(DemoCube, BobsOnTheYAxisAndTumblesAboutItsOwnAxes) {
    Time::Reset();
    Scene scene;
    FrameLoop loop{scene};
    GameObject& cube = scene.CreateObject("Demo Cube");
    cube.transform().position(Vec3(3, 0, 1));
    cube.transform().rotation(Quat::Euler(Vec3(40, 0, 0)));  // so turns about its own axes differ from the world's
    cube.AddComponent<DemoCube>();
    // The first frame runs before the reference rotation is read, so the comparison below covers
    // exactly the nine frames after it.
    loop.Step(0.1f);
    const Quat afterOne = cube.transform().rotation();
    for (int i = 0; i < 9; ++i) loop.Step(0.1f);
    // The height is 2·sin(t), so it stays between -2 and 2. The cube started at x = 3, z = 1, and
    // both are expected to become 0: the bob sets the whole position instead of adding to it.
    EXPECT_TRUE(test::Near(cube.transform().position(), Vec3(0, 2 * std::sin(Time::time()), 0)));
    Quat expected = afterOne;
    // Multiplying on the right applies each turn in the cube's own axes; on the left it would turn
    // about the world's axes, and the tilted start makes the two results differ.
    for (int i = 0; i < 9; ++i) expected = expected * Quat::Euler(Vec3(9, 9, 9));
    EXPECT_LT(Quat::Angle(cube.transform().rotation(), expected), 0.05f) << "9° about each own axis per 0.1 s frame";
    scene.Build();
    Time::Reset();
}

}  // namespace
}  // namespace ws
