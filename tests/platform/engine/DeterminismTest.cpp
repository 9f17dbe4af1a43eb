/*
 * Runs one small scene twice from the same seed and scripted input, and demands the same hash of
 * its motion. The script feeds Input, Toy turns that into movement, sparks and tweens, and RunToy
 * hashes the root objects after every step. Time, Tween, Input and Random are shared by the whole
 * process, so a run must reset or seed them before it builds the scene.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/engine/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace ws {
namespace {

// Follows the finger, spawns jittered sparks on a press, and punches itself on a release:
// input, randomness, timers, tweens and copies in one small scene.
class Toy : public Behaviour<Toy> {
public:
    Ref<GameObject> spark;

protected:
    void Start() override {
        // This draw shares the random sequence with the sparks, so a timer firing one frame early
        // or late shifts the numbers the sparks get.
        InvokeRepeating("drift", 0.1f, 0.1f, [this] { transform().Rotate(Vec3{0, Random::Range(0.0f, 30.0f), 0}); });
    }
    void Update() override {
        if (Input::pointerHeld()) {
            const Vec2 p = Input::pointerPosition();
            transform().position(Vec3{p.x / 100.0f, p.y / 100.0f, 0});
        }
        if (Input::pointerDown() && spark) {
            GameObject& copy = scene().Instantiate(*spark);
            copy.transform().position(transform().position() + Random::insideUnitSphere());
            Tween::Move(copy.transform(), copy.transform().position() + Random::onUnitSphere(), 0.4f);
            scene().Destroy(copy, Random::Range(0.2f, 0.6f));
        }
        if (Input::pointerUp()) Tween::PunchScale(transform(), Vec3::one() * 0.3f, 0.5f);
    }
};

// Runs the toy for `frames` frames with a scripted drag and returns a hash of every live position.
uint64_t RunToy(uint64_t seed, int frames) {
    Time::Reset();
    Tween::KillAll();
    Input::Reset();
    Random::seed(seed);
    auto script = std::make_unique<ScriptedInput>();
    // A drag is a press, 19 moves and a release 20 frames after the press, then a pause. With 400
    // frames, drags start at 10, 50 and so on up to 370, and the last one ends at 390.
    for (int start = 10; start < frames; start += 40) {
        script->At(start, InputEvent::Press({100, 200}));
        for (int k = 1; k < 20; ++k)
            script->At(start + k, InputEvent::Move({100.0f + 10.0f * k, 200.0f + 3.0f * k}));
        script->At(start + 20, InputEvent::Release());
    }
    Input::use(std::move(script));

    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the raw bits
    // Hashes the bit pattern, lowest byte first, so even a difference in the last bit of a float
    // changes the result.
    auto mix = [&hash](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
    };
    {
        Scene scene;
        scene.builder([](Scene& s) {
            GameObject& spark = s.CreateTemplate("spark");
            s.CreateObject("toy").AddComponent<Toy>().spark = &spark;
        });
        scene.Build();
        FrameLoop loop(scene);
        for (int f = 0; f < frames; ++f) {
            loop.Step(FrameLoop::kHeadlessFrameTime);
            // Spark copies that are roots enter the hash too, so their number and order count as
            // well as their positions.
            for (GameObject* root : scene.roots()) {
                const Vec3 p = root->transform().position();
                const Vec3 s = root->transform().localScale();
                // The x scale is included because the punch on release changes scale and would not
                // show in a position.
                for (float f : {p.x, p.y, p.z, s.x}) mix(f);
            }
        }
    }
    Tween::KillAll();
    Input::Reset();
    Time::Reset();
    return hash;
}

TEST(Determinism, TheSameSeedAndInputGiveTheSameRunBitForBit) {
    const uint64_t first = RunToy(7, 400);
    EXPECT_EQ(RunToy(7, 400), first);
    EXPECT_NE(RunToy(8, 400), first) << "the seed reaches everything random";
}

}  // namespace
}  // namespace ws
