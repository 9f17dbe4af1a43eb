/*
 * Drives a particle system through emission, simulation and drawing, with times, speeds and sizes
 * chosen so that results can be worked out by hand. A typical test sets up the emitter, adds
 * particles with Emit or Play, advances them with Simulate or a whole Frame, then reads the
 * particles or the geometry from Build. Billboards come as four vertices in a row, with 0 and 2 at
 * opposite corners. Settings that a test leaves alone keep their defaults, and some expected
 * numbers rely on these, such as a duration and a lifetime of one second.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeometryFixture.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"
#include "platform/scene/Transform.h"

namespace ws {
namespace {

using test::Near;
using Shape = ParticleSystem::Shape;

class ParticleSystemTest : public test::GeometryFixture {
protected:
    // The base fixture goes first, before anything is added to its scene. Each test then gets a
    // new emitter at the origin, so its settings do not carry over to the next test.
    void SetUp() override {
        GeometryFixture::SetUp();
        system = &scene.CreateObject("sparks").AddComponent<ParticleSystem>();
    }

    // Borrowed from the object in the scene; nothing here deletes it.
    ParticleSystem* system = nullptr;
};

// Emit works on a stopped system and leaves it not emitting. Asking for 100 on top of 10 under a
// cap of 25 adds only 15, and lowering the cap to 5 drops particles already alive.
TEST_F(ParticleSystemTest, EmitAddsParticlesUpToTheCap) {
    EXPECT_FALSE(system->isPlaying());
    system->Emit(10);
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_FALSE(system->isEmitting());
    system->maxParticles(25);
    system->Emit(100);
    EXPECT_EQ(system->particleCount(), 25);
    system->maxParticles(5);
    EXPECT_EQ(system->particleCount(), 5);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    system->startLifetime({0.5f, 1.5f});
    system->Emit(200);
    // Still under the shortest lifetime of 0.5 s, so none may die yet.
    system->Simulate(0.45f);
    EXPECT_EQ(system->particleCount(), 200);
    // At 0.95 s the particles with shorter lifetimes are gone. An even spread over 0.5 to 1.5
    // would leave about 110 of 200, and the wide limits allow for chance.
    system->Simulate(0.5f);
    const int midway = system->particleCount();
    EXPECT_GT(midway, 50);
    EXPECT_LT(midway, 150);
    for (const auto& particle : system->particles()) EXPECT_LT(particle.age, particle.lifetime);
    // The total of 1.55 s passes the longest lifetime.
    system->Simulate(0.6f);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsDownTheWorldAndDragSlows) {
    system->shape(Shape::Point());
    system->startLifetime(5.0f);
    system->startSpeed(0.0f);
    system->gravityModifier(1.0f);
    system->transform().eulerAngles({0, 0, 180});  // gravity ignores the emitter's turn
    system->Emit(1);
    system->Simulate(1.0f);
    const auto& fallen = system->particles().front();
    // Free fall for one second covers 4.905 units. The loose tolerance leaves room for stepwise
    // integration of the position, while the velocity is held to a much tighter one.
    EXPECT_NEAR(fallen.position.y, -9.81f / 2.0f, 0.1f);
    EXPECT_NEAR(fallen.velocity.y, -9.81f, 1e-3f);

    system->Clear();
    system->gravityModifier(0.0f);
    system->startSpeed(4.0f);
    // Drag decays speed exponentially: 0.5 per second over 2 s leaves 4 * exp(-1), about 1.47.
    system->drag(0.5f);
    system->Emit(1);
    system->Simulate(2.0f);
    EXPECT_NEAR(system->particles().front().velocity.magnitude(), 4.0f * std::exp(-1.0f), 1e-3f);
}

TEST_F(ParticleSystemTest, ShapesEmitAlongTheTransformsUp) {
    system->transform().position({1, 2, 3});
    system->transform().eulerAngles({0, 0, 90});  // up turns to -x
    system->startSpeed(5.0f);

    system->shape(Shape::Point());
    system->Emit(1);
    EXPECT_TRUE(Near(system->particles()[0].position, {1, 2, 3}));
    EXPECT_TRUE(Near(system->particles()[0].velocity, {-5, 0, 0}, 1e-4f));

    system->Clear();
    // The 30 degrees are measured from the axis, here -x, and 0.5 is the radius of the disc where
    // particles start. The small excess in the limits below covers rounding.
    system->shape(Shape::Cone(30.0f, 0.5f));
    system->Emit(100);
    for (const auto& particle : system->particles()) {
        EXPECT_LE(Vec3::Angle(particle.velocity, {-1, 0, 0}), 30.01f);
        EXPECT_NEAR(particle.position.x, 1.0f, 1e-5f);  // the disc lies across the up axis
        EXPECT_LE(Vec3::Distance(particle.position, {1, 2, 3}), 0.5001f);
    }

    system->Clear();
    system->shape(Shape::Sphere(2.0f));
    system->Emit(100);
    for (const auto& particle : system->particles()) {
        // A positive dot product between the offset from the centre and the velocity means that
        // the particle moves outwards.
        const Vec3 out = particle.position - Vec3{1, 2, 3};
        EXPECT_LE(out.magnitude(), 2.0001f);
        EXPECT_GT(Vec3::Dot(out, particle.velocity), 0.0f);
    }
}

TEST_F(ParticleSystemTest, SeededRunsRepeat) {
    // Seeds the generator and clears the system before setting anything, so both calls draw the
    // same random numbers from the same state. Stop ends the emission of one run before the next
    // begins.
    auto run = [&] {
        Random::seed(7);
        system->Clear();
        system->startLifetime({0.5f, 2.0f});
        system->startSpeed({1.0f, 6.0f});
        system->startSize({0.1f, 0.3f});
        system->gravityModifier(0.3f);
        system->emissionRate(100.0f);
        system->Play();
        system->Simulate(0.7f);
        system->Stop();
        std::vector<float> values;
        for (const auto& particle : system->particles())
            for (float value : {particle.position.x, particle.position.y, particle.position.z, particle.size})
                values.push_back(value);
        return values;
    };
    const auto first = run();
    // With four floats a particle, this demands more than 25 survivors; without it two empty runs
    // would compare equal.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleSystemTest, BurstsAndRateEmitOverEachCycle) {
    // Ten seconds of life outlast the first part of the test, so each count there is a count of
    // everything emitted so far.
    system->startLifetime(10.0f);
    system->bursts({{0.0f, 5}, {0.5f, 10}});
    system->emissionRate(10.0f);
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    // A quarter of a second gives the burst of 5 at time 0 plus 10 * 0.25 = 2.5 by rate, and the
    // margin of 1 absorbs the fraction.
    system->Simulate(0.25f);
    EXPECT_NEAR(system->particleCount(), 5 + 2, 1);
    system->Simulate(0.5f);
    EXPECT_NEAR(system->particleCount(), 15 + 7, 1);
    system->Simulate(0.5f);  // past the one-second duration: no more
    // A finished cycle yields 5 + 10 from the bursts and 10 by rate, with no fraction left, so
    // this count is exact.
    EXPECT_EQ(system->particleCount(), 25);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());  // until the last particle dies

    system->Clear();
    system->looping(true);
    system->Play();
    system->Simulate(2.25f);  // two whole cycles and a quarter
    EXPECT_NEAR(system->particleCount(), 2 * 25 + 5 + 2, 1);
    system->Stop();
    // Stop ends emission only: the particles live on, the oldest now 3.25 s old, until ten more
    // seconds outlast them all.
    system->Simulate(1.0f);
    EXPECT_NEAR(system->particleCount(), 57, 1);
    system->Simulate(10.0f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, UpdateRunsInGameTimeUnlessUnscaled) {
    system->Emit(1);
    // With time scaled to 0 a frame passes no game time, so the particle ages only once unscaled
    // time is chosen.
    Time::timeScale(0.0f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(system->particles()[0].age, 0.0f);
    system->useUnscaledTime(true);
    Frame(0.1f);
    EXPECT_NEAR(system->particles()[0].age, 0.1f, 1e-6f);
    // The scale is set through a static call, so it is put back here rather than left at 0 for
    // whatever runs next.
    Time::timeScale(1.0f);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObject) {
    system->shape(Shape::Point());
    system->startSpeed(0.0f);
    system->startSize(0.2f);
    // Holds the size constant, since by default it shrinks to nothing over the particle's life.
    system->sizeOverLifetime(1.0f, 1.0f);
    system->simulationSpace(ParticleSystem::SimulationSpace::Local);
    system->Emit(1);
    system->transform().position({3, 0, 0});
    auto out = Build(*system);
    ASSERT_EQ(out.size(), 1u);
    // The midpoint of opposite corners is the quad's centre, which must have followed the object
    // from the origin to x = 3.
    EXPECT_TRUE(Near((out[0].vertices[0].position + out[0].vertices[2].position) * 0.5f, {3, 0, 0}));

    system->simulationSpace(ParticleSystem::SimulationSpace::World);
    // Emitted while the object stands at x = 3, this particle stays there when the object returns
    // to the origin.
    system->Emit(1);
    system->transform().position({0, 0, 0});
    out = Build(*system);
    EXPECT_TRUE(Near((out[0].vertices[0].position + out[0].vertices[2].position) * 0.5f, {3, 0, 0}));
}

TEST_F(ParticleSystemTest, BillboardsFaceTheCameraAndShrinkAndFadeOverLife) {
    system->shape(Shape::Point());
    system->startSpeed(0.0f);
    system->startSize(0.4f);
    system->startColor(Color(1, 0.5f, 0, 1));
    system->alphaOverLifetime(1.0f, 0.0f);
    // Turned about two axes, so a quad fixed to the world axes could not pass.
    camera->transform().eulerAngles({30, 45, 0});
    system->Emit(1);
    system->Simulate(0.5f);  // halfway: size 1 -> 0 and alpha 1 -> 0 are both at half
    const auto out = Build(*system);
    ASSERT_EQ(out.size(), 1u);
    const Geometry& g = out[0];
    ASSERT_EQ(g.vertices.size(), 4u);
    EXPECT_EQ(g.material, system->material());
    EXPECT_NEAR(Vec3::Distance(g.vertices[0].position, g.vertices[1].position), 0.2f, 1e-5f);
    EXPECT_NEAR(Vec3::Distance(g.vertices[1].position, g.vertices[2].position), 0.2f, 1e-5f);
    EXPECT_TRUE(Color::Approximately(g.vertices[0].color, Color(1, 0.5f, 0, 0.5f)));
    // Two edges cross to the quad's normal. The absolute value below accepts either side of the
    // quad, as only its alignment with the view is checked.
    const Vec3 normal = Vec3::Cross(g.vertices[1].position - g.vertices[0].position,
                                    g.vertices[2].position - g.vertices[0].position).normalized();
    EXPECT_NEAR(std::fabs(Vec3::Dot(normal, camera->transform().forward())), 1.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, BillboardsTurnAndShowOneTileOfTheirSheet) {
    system->shape(Shape::Point());
    system->startSpeed(0.0f);
    system->startSize(0.4f);
    system->sizeOverLifetime(1.0f, 1.0f);
    system->startLifetime(10.0f);
    system->startRotation(90.0f);
    system->rotationSpeed(90.0f);
    system->Emit(1);
    // Seen from -z: a quarter turn counter-clockwise puts the first corner bottom right.
    auto out = Build(*system);
    ASSERT_EQ(out.size(), 1u);
    // Unturned, the first corner of a 0.4 quad is at (-0.2, -0.2). A quarter turn maps (x, y) to
    // (-y, x), giving (0.2, -0.2), and another gives (0.2, 0.2).
    EXPECT_TRUE(Near(out[0].vertices[0].position, {0.2f, -0.2f, 0}));
    system->Simulate(1.0f);  // a second quarter turn: top right
    out = Build(*system);
    EXPECT_TRUE(Near(out[0].vertices[0].position, {0.2f, 0.2f, 0}));
    EXPECT_GT(Facing(out[0]), 0.999f);
    EXPECT_NEAR(Vec3::Distance(out[0].vertices[0].position, out[0].vertices[1].position), 0.4f, 1e-5f);

    // A 2 x 2 sheet: every quad spans one quarter of the texture, and all four are used.
    system->Clear();
    system->startRotation(0.0f);
    system->textureSheet(2, 2);
    system->Emit(40);
    out = Build(*system);
    ASSERT_EQ(out.size(), 1u);
    std::vector<int> used(4, 0);
    for (size_t quad = 0; quad < 40; ++quad) {
        const Vec2 low = out[0].vertices[4 * quad].uv, high = out[0].vertices[4 * quad + 2].uv;
        EXPECT_NEAR(high.x - low.x, 0.5f, 1e-6f);
        EXPECT_NEAR(high.y - low.y, 0.5f, 1e-6f);
        // Turns the tile's low corner into an index from 0 to 3: uv (0.5, 0.5) gives 1 + 2 = 3.
        // Rounding keeps a slightly inexact 0.5 from being truncated to the wrong tile.
        ++used[static_cast<size_t>(std::lround(low.x * 2) + 2 * std::lround(low.y * 2))];
    }
    // If tiles are picked evenly at random, 40 particles miss one of the four only about 4 times
    // in 100,000.
    for (int count : used) EXPECT_GT(count, 0);
    // Zero and negative counts are raised to 1, which leaves a sheet of a single tile.
    system->textureSheet(0, -3);
    EXPECT_EQ(system->sheetColumns(), 1);
    EXPECT_EQ(system->sheetRows(), 1);
}

TEST_F(ParticleSystemTest, StretchedParticlesTrailTheirVelocity) {
    system->shape(Shape::Point());
    system->startSpeed(4.0f);
    system->startSize(0.1f);
    system->sizeOverLifetime(1.0f, 1.0f);
    system->renderMode(ParticleSystem::RenderMode::Stretched);
    system->lengthScale(2.0f);
    system->velocityScale(0.1f);
    system->Emit(1);
    const auto out = Build(*system);
    ASSERT_EQ(out.size(), 1u);
    // Vertices 0 and 1 are the corners at the tail, 2 and 3 those at the head; the width across
    // stays the start size of 0.1.
    const auto& v = out[0].vertices;
    // Head at the particle, tail 0.1 * 2 + 4 * 0.1 = 0.6 behind it, down the velocity (+y).
    EXPECT_TRUE(Near((v[2].position + v[3].position) * 0.5f, {0, 0, 0}));
    EXPECT_TRUE(Near((v[0].position + v[1].position) * 0.5f, {0, -0.6f, 0}));
    EXPECT_NEAR(Vec3::Distance(v[0].position, v[1].position), 0.1f, 1e-5f);
    EXPECT_GT(Facing(out[0]), 0.999f);
}

TEST_F(ParticleSystemTest, BlendedParticlesDrawFarToNear) {
    system->shape(Shape::Point());
    system->startSpeed(0.0f);
    // The depths are out of order so that neither emission order nor its reverse could pass for
    // sorting. Particles stay where the emitter stood, so moving it between calls places them.
    for (float z : {2.0f, -3.0f, 5.0f}) {
        system->transform().position({0, 0, z});
        system->Emit(1);
    }
    auto depthOfQuad = [](const Geometry& g, size_t quad) { return g.vertices[4 * quad].position.z; };
    auto out = Build(*system);
    EXPECT_FLOAT_EQ(depthOfQuad(out[0], 0), 5.0f);
    EXPECT_FLOAT_EQ(depthOfQuad(out[0], 1), 2.0f);
    EXPECT_FLOAT_EQ(depthOfQuad(out[0], 2), -3.0f);
}

TEST_F(ParticleSystemTest, TrailsFollowRecentPositionsInTheirOwnMaterial) {
    system->shape(Shape::Point());
    system->startSpeed(2.0f);
    system->startLifetime(1.0f);
    system->trails(true);
    system->trailLifetime(0.25f);
    system->trailWidth(0.05f);
    system->trailMaterial()->color(Color::red());
    system->Emit(1);
    system->Simulate(0.5f);
    const auto out = Build(*system);
    // Particles and trails use different materials here, so they come as two geometries, particles
    // first.
    ASSERT_EQ(out.size(), 2u);
    const Geometry& trail = out[1];
    EXPECT_EQ(trail.material, system->trailMaterial());
    ASSERT_GE(trail.vertices.size(), 4u);
    // Trail vertices come in pairs across its width, from the particle back to the tail.
    const auto& v = trail.vertices;
    // From the particle at y = 1 back a quarter of its life, 0.5 units, fading to clear.
    EXPECT_TRUE(Near((v[0].position + v[1].position) * 0.5f, {0, 1, 0}, 1e-4f));
    EXPECT_TRUE(Near((v[v.size() - 2].position + v.back().position) * 0.5f, {0, 0.5f, 0}, 1e-4f));
    EXPECT_FLOAT_EQ(v[0].color.a, 1.0f);
    EXPECT_NEAR(v.back().color.a, 0.0f, 1e-5f);
    EXPECT_NEAR(Vec3::Distance(v[0].position, v[1].position), 0.05f, 1e-5f);
    EXPECT_LT(Sideways(trail), 1e-4f);

    // Sharing the particles' material, trails join their draw.
    system->trailMaterial(system->material());
    const auto joined = Build(*system);
    ASSERT_EQ(joined.size(), 1u);
    // Four vertices for the single quad plus those of the unchanged trail.
    EXPECT_EQ(joined[0].vertices.size(), 4 + trail.vertices.size());
}

TEST_F(ParticleSystemTest, CopiesTakeSettingsAndOwnMaterialsButNoParticles) {
    system->startColor(Color::green());
    system->emissionRate(50.0f);
    system->Play();
    system->Simulate(0.5f);
    // Play state and living particles stay behind while settings carry over. The trail material is
    // duplicated, so recolouring the copy's leaves the source white.
    ParticleSystem& copy = scene.Instantiate(*system);
    EXPECT_EQ(copy.particleCount(), 0);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.startColor(), Color::green());
    EXPECT_FLOAT_EQ(copy.emissionRate(), 50.0f);
    ASSERT_NE(copy.trailMaterial(), nullptr);
    EXPECT_NE(copy.trailMaterial(), system->trailMaterial());
    copy.trailMaterial()->color(Color::red());
    EXPECT_EQ(system->trailMaterial()->color(), Color::white());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsACopy) {
    // Setting this on the existing emitter does not start it, so the source still has no particles
    // at the end. The copy is emitting as soon as it is instantiated, and its burst at time 0
    // appears with the first frame.
    system->playOnAwake(true);
    system->bursts({{0.0f, 3}});
    ParticleSystem& copy = scene.Instantiate(*system);
    EXPECT_TRUE(copy.isEmitting());
    Frame();
    EXPECT_EQ(copy.particleCount(), 3);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BadSettingsAreRefused) {
    test::LogCapture log;
    // Both values are refused, so the defaults of 1 and 0.2 remain, and the two refusals leave two
    // log lines.
    system->duration(0.0f);
    system->trailLifetime(2.0f);
    EXPECT_FLOAT_EQ(system->duration(), 1.0f);
    EXPECT_FLOAT_EQ(system->trailLifetime(), 0.2f);
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace ws
