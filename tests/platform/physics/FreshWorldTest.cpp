// A scene's physics owes nothing to the scenes that came before it in the process: the same pile
// falls the same way, to the bit, in the process's first world and after other piles have come
// and gone (a test binary runs many games one after another, and a game reloads its scene).

#include <vector>

#include "PhysicsFixture.h"
#include "platform/math/Quat.h"

namespace ws {
namespace {

using FreshWorldTest = PhysicsTest;

constexpr float kStep = 0.02f;

// Drops `count` boxes and hulls, each turned a little, onto a floor and into each other, runs
// a second and a half, and returns every body's pose, scene and bodies gone again at the end.
std::vector<float> Tumble(int count) {
    Scene pile;
    GameObject& floor = pile.CreateObject("floor");
    floor.transform().position({0, -0.1f, 0});
    floor.AddComponent<BoxCollider>(Vec3::zero(), Vec3(4, 0.2f, 4));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        GameObject& body = pile.CreateObject("body");
        // Three columns, close enough that each body lands on and against the others.
        body.transform().position({0.06f * static_cast<float>(i % 3), 0.1f + 0.09f * static_cast<float>(i / 3), 0.02f * static_cast<float>(i % 2)});
        body.transform().rotation(Quat::Euler(7.0f * static_cast<float>(i), 11.0f * static_cast<float>(i), 5.0f));
        if (i % 2 == 0)
            body.AddComponent<BoxCollider>(Vec3::zero(), Vec3(0.1f, 0.08f, 0.1f));
        else
            body.AddComponent<MeshCollider>(Primitives::Cube(Vec3(0.09f, 0.09f, 0.09f)));
        bodies.push_back(&body.AddComponent<Rigidbody>());
    }
    for (int step = 0; step < 75; ++step) Physics::Simulate(kStep);
    std::vector<float> poses;
    for (const Rigidbody* body : bodies) {
        const Vec3 p = body->transform().position();
        const Quat q = body->transform().rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST_F(FreshWorldTest, APileFallsTheSameWayAfterOtherScenesHaveComeAndGone) {
    const std::vector<float> first = Tumble(12);
    Tumble(30);
    Tumble(5);
    const std::vector<float> again = Tumble(12);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(again[i], first[i]) << "body " << i / 7 << ", pose value " << i % 7 << " differs";
}

}  // namespace
}  // namespace ws
