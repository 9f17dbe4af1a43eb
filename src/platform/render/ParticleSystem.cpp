/*
 * Simulates particles and turns them into camera-facing quads and trail ribbons. Update and
 * Simulate both run Step, which ages and moves the living particles and then lets AdvanceEmission
 * add new ones, so a newborn is not moved in the step that made it. Stop ends emission only;
 * playing_ falls later, once the last particle is gone. Positions stay in the chosen simulation
 * space until BuildGeometry converts them to world space for a camera.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>
#include <numeric>  // std::iota for the draw order
#include <string>

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

constexpr float kGravity = 9.81f;
// Only Simulate cuts time into steps of at most this; Update passes the whole frame time to one
// Step.
constexpr float kMaxStep = 1.0f / 60.0f;
constexpr float kMaxSimulate = 600.0f;  // seconds; a longer warm-up is surely a mistake

std::shared_ptr<Material> TransparentUnlit() {
    auto material = Material::Create("Unlit");
    material->transparent(true);
    return material;
}

float Pick(ParticleSystem::MinMax range) { return Random::Range(range.min, range.max); }

// Draws from the random source only for a real range, so systems that leave a setting alone
// see the same random sequence as before it existed.
float PickIfRanged(ParticleSystem::MinMax range) { return range.min == range.max ? range.min : Pick(range); }

}  // namespace

ParticleSystem::ParticleSystem() {
    settings_.material = TransparentUnlit();
    settings_.trailMaterial = TransparentUnlit();
}

ParticleSystem::ParticleSystem(const ParticleSystem& other) : Behaviour(other), settings_(other.settings_) {
    // Copying the settings alone would leave both systems pointing at one material, so a colour
    // change on one would show on the other. Live particles and emission state are not carried
    // over.
    if (settings_.material) settings_.material = settings_.material->Copy();
    if (settings_.trailMaterial) settings_.trailMaterial = settings_.trailMaterial->Copy();
    burstFired_.assign(settings_.bursts.size(), false);
}

void ParticleSystem::Play() {
    // Calling this while emitting does not restart the cycle. After Stop() it begins a new one,
    // and particles still alive carry on.
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateDebt_ = 0.0f;
    burstFired_.assign(settings_.bursts.size(), false);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Particles over the limit are dropped, not kept for later.
    for (int i = 0; i < count && particleCount() < settings_.maxParticles; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0f)) return;
    if (seconds > kMaxSimulate) {
        Log::Warning("ParticleSystem::Simulate: " + std::to_string(seconds) + " s is too long; simulating " +
                     std::to_string(kMaxSimulate) + " s");
        seconds = kMaxSimulate;
    }
    // Equal steps instead of full ones plus a remainder: 0.025 s is 1.5 times the longest step, so
    // it becomes 2 steps of 0.0125 s.
    const int steps = static_cast<int>(std::ceil(seconds / kMaxStep));
    for (int i = 0; i < steps; ++i) Step(seconds / static_cast<float>(steps));
}

void ParticleSystem::duration(float seconds) {
    // A cycle of zero length would give AdvanceEmission no time to use up, and its loop would not
    // end.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("ParticleSystem::duration: must be above 0 seconds; keeping " + std::to_string(settings_.duration));
        return;
    }
    settings_.duration = seconds;
}

void ParticleSystem::maxParticles(int count) {
    settings_.maxParticles = std::max(count, 0);
    if (particleCount() > settings_.maxParticles) particles_.resize(static_cast<size_t>(settings_.maxParticles));
}

void ParticleSystem::bursts(std::vector<Burst> bursts) {
    settings_.bursts = std::move(bursts);
    // Bursts already behind this cycle wait for the next one.
    burstFired_.resize(settings_.bursts.size());
    // With cycleTime_ at 1, a burst at 0 counts as fired and one at 2 is still to come. When
    // nothing is emitting the flags stay false, and Play() resets them anyway.
    for (size_t i = 0; i < settings_.bursts.size(); ++i)
        burstFired_[i] = emitting_ && settings_.bursts[i].time < cycleTime_;
}

void ParticleSystem::textureSheet(int columns, int rows) {
    // At least one column and row, because BuildParticles divides by both.
    settings_.sheetColumns = std::max(columns, 1);
    settings_.sheetRows = std::max(rows, 1);
}

void ParticleSystem::simulationSpace(SimulationSpace space) {
    // Stored positions and velocities would be read in the wrong space after a switch, so the
    // living particles go. Setting the same space again keeps them.
    if (space != settings_.simulationSpace) particles_.clear();
    settings_.simulationSpace = space;
}

void ParticleSystem::trailLifetime(float fraction) {
    // A fraction of zero would make the trail's time span zero, and BuildTrails divides by it. The
    // negated form also refuses NaN.
    if (!(fraction > 0.0f && fraction <= 1.0f)) {
        Log::Warning("ParticleSystem::trailLifetime: must be in (0, 1]; keeping " +
                     std::to_string(settings_.trailLifetime));
        return;
    }
    settings_.trailLifetime = fraction;
}

void ParticleSystem::OnEnable() {
    GeometryRenderer::OnEnable();
    // Re-enabling a system that is still emitting continues its cycle, since Play() then returns
    // at once.
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::Update() { Step(settings_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Step(float seconds) {
    if (seconds > 0.0f) {
        const bool local = settings_.simulationSpace == SimulationSpace::Local;
        const Vec3 worldGravity{0.0f, -kGravity * settings_.gravityModifier, 0.0f};
        // Local particles turn with the object, so world-down has to be expressed in its space for
        // them to keep falling downwards in the world.
        const Vec3 gravity = local ? transform().InverseTransformVector(worldGravity) : worldGravity;
        // Exponential decay makes drag independent of the step length: with drag 1, two steps of
        // 0.5 s multiply to exp(-1), the same as one step of 1 s.
        const float keep = std::exp(-settings_.drag * seconds);
        for (size_t i = 0; i < particles_.size();) {
            Particle& particle = particles_[i];
            particle.age += seconds;
            if (particle.age >= particle.lifetime) {
                // The last particle fills the gap, which avoids shifting the rest but does not
                // keep their order. The index stays put so that the moved particle gets its own
                // update in this step.
                particle = particles_.back();
                particles_.pop_back();
                continue;
            }
            particle.velocity = (particle.velocity + gravity * seconds) * keep;
            // Uses the velocity just updated, so the order of these two lines affects the path.
            particle.position += particle.velocity * seconds;
            particle.rotation += particle.spin * seconds;
            if (settings_.trails) RecordTrail(particle);
            ++i;
        }
        AdvanceEmission(seconds);
    }
    // Outside the time test, so a stopped system without particles also ends on a frame of zero
    // length.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AdvanceEmission(float seconds) {
    const auto& bursts = settings_.bursts;
    burstFired_.resize(bursts.size());
    while (emitting_ && seconds > 0.0f) {
        // Time is split at the end of the cycle. With a duration of 1, a cycle time of 0.9 and 0.3
        // s to spend, the first turn takes 0.1 and the second puts 0.2 into the next cycle.
        const float step = std::min(seconds, settings_.duration - cycleTime_);
        // Fractions of a particle carry over between steps. At a rate of 10 and steps of 0.016 s
        // each adds 0.16; the seventh reaches 1.12, so one particle is emitted and 0.12 is kept.
        rateDebt_ += settings_.emissionRate * step;
        const int due = static_cast<int>(rateDebt_);
        rateDebt_ -= static_cast<float>(due);
        Emit(due);
        cycleTime_ += step;
        seconds -= step;
        for (size_t i = 0; i < bursts.size(); ++i) {
            // The flag makes a burst fire once per cycle. A burst at time 0 fires in the first
            // step, and one timed at the very end fires before the cycle wraps.
            if (burstFired_[i] || bursts[i].time > cycleTime_) continue;
            burstFired_[i] = true;
            Emit(bursts[i].count);
        }
        if (cycleTime_ < settings_.duration) continue;
        if (settings_.looping) {
            // Any time left over goes on into the new cycle within the same call, with all bursts
            // ready again.
            cycleTime_ = 0.0f;
            burstFired_.assign(bursts.size(), false);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::EmitOne() {
    const Shape& shape = settings_.shape;
    Vec3 position;
    Vec3 direction = Vec3::up();
    switch (shape.type) {
        case ShapeType::Point:
            break;
        case ShapeType::Cone: {
            const Vec2 disc = Random::insideUnitCircle();
            // The offset from the centre sets the tilt: at 45 degrees the tangent is 1, so a
            // particle at the rim leaves at 45 degrees and one in the middle goes straight up. The
            // clamp keeps clear of 90, where the tangent has no finite value.
            const float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::kDeg2Rad);
            position = Vec3{disc.x, 0.0f, disc.y} * shape.radius;
            // Built from the unscaled disc, so the spread does not depend on the radius; even a
            // radius of zero gives a full cone.
            direction = Vec3{disc.x * spread, 1.0f, disc.y * spread}.normalized();
            break;
        }
        case ShapeType::Sphere: {
            const Vec3 ball = Random::insideUnitSphere();
            position = ball * shape.radius;
            // A point almost at the centre has no usable direction, so it goes up.
            direction = ball.sqrMagnitude() > 1e-10f ? ball.normalized() : Vec3::up();
            break;
        }
    }
    Particle particle;
    const float speed = Pick(settings_.startSpeed);
    // The floor keeps age divided by lifetime finite when the geometry is built.
    particle.lifetime = std::max(Pick(settings_.startLifetime), 1e-4f);
    particle.size = Pick(settings_.startSize);
    particle.color = settings_.startColor;
    particle.rotation = PickIfRanged(settings_.startRotation);
    particle.spin = PickIfRanged(settings_.rotationSpeed);
    const int tiles = settings_.sheetColumns * settings_.sheetRows;
    // With 4 tiles a random value of 0.6 gives 2.4, so tile 2. The min covers a value of exactly
    // 1, which would land one past the last tile. A single tile draws no random number.
    particle.tile = tiles > 1 ? std::min(static_cast<int>(Random::value() * static_cast<float>(tiles)), tiles - 1) : 0;
    if (settings_.simulationSpace == SimulationSpace::World) {
        // World particles are placed once, at birth, and do not follow the object afterwards;
        // local ones keep object coordinates and move with it.
        particle.position = transform().TransformPoint(position);
        particle.velocity = transform().TransformDirection(direction) * speed;
    } else {
        particle.position = position;
        particle.velocity = direction * speed;
    }
    // Records the birth position at age 0, so the trail starts where the particle did.
    if (settings_.trails) RecordTrail(particle);
    particles_.push_back(particle);
}

void ParticleSystem::RecordTrail(Particle& particle) const {
    // One sample more than the span needs, so the tail can be cut exactly at the span.
    const float interval = settings_.trailLifetime * particle.lifetime / static_cast<float>(kTrailSamples - 2);
    const auto newest = static_cast<size_t>(particle.trailNewest);
    // Samples are spaced by age, not by frame, so the fixed number of slots covers the whole span
    // at high frame rates too.
    if (particle.trailCount > 0 && particle.age - particle.trailAge[newest] < interval) return;
    // The samples form a ring: the first goes to slot 0, and once the ring is full each new one
    // overwrites the oldest.
    const auto slot = particle.trailCount == 0 ? 0 : (newest + 1) % kTrailSamples;
    particle.trail[slot] = particle.position;
    particle.trailAge[slot] = particle.age;
    particle.trailNewest = static_cast<int>(slot);
    particle.trailCount = std::min(particle.trailCount + 1, kTrailSamples);
}

Vec3 ParticleSystem::ToWorld(Vec3 point) const {
    return settings_.simulationSpace == SimulationSpace::Local ? transform().TransformPoint(point) : point;
}

void ParticleSystem::BuildGeometry(const Camera& camera, std::vector<Geometry>& out) {
    if (particles_.empty()) return;
    // Without a particle material the quads are left out, but trails can still be drawn below.
    if (settings_.material) {
        Geometry geometry{settings_.material, {}, {}};
        BuildParticles(camera, geometry);
        if (!geometry.empty()) out.push_back(std::move(geometry));
    }
    if (!settings_.trails || !settings_.trailMaterial) return;
    // One material, one draw: trails drawn like the particles join their geometry.
    if (settings_.trailMaterial == settings_.material && !out.empty() && out.back().material == settings_.material) {
        BuildTrails(camera, out.back());
        return;
    }
    Geometry geometry{settings_.trailMaterial, {}, {}};
    BuildTrails(camera, geometry);
    if (!geometry.empty()) out.push_back(std::move(geometry));
}

void ParticleSystem::BuildParticles(const Camera& camera, Geometry& geometry) {
    const Transform& eye = camera.transform();
    const RibbonBuilder::View view = RibbonBuilder::View::Of(camera);
    const Vec3 right = eye.right();
    const Vec3 up = eye.up();
    const bool local = settings_.simulationSpace == SimulationSpace::Local;
    const Material& material = *settings_.material;

    // Sorting indices instead of the particles leaves particles_ in place; trails and the next
    // step read it directly.
    drawOrder_.resize(particles_.size());
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0u);
    // Blended particles draw far to near; additive and opaque ones don't care.
    if (material.transparent() && material.shader() != "Additive") {
        drawDepth_.resize(particles_.size());
        // Depths are worked out once per particle, so the sort compares plain numbers and does not
        // transform positions again and again.
        for (size_t i = 0; i < particles_.size(); ++i)
            drawDepth_[i] = Vec3::Dot(ToWorld(particles_[i].position) - view.position, view.forward);
        std::sort(drawOrder_.begin(), drawOrder_.end(),
                  [&](uint32_t a, uint32_t b) { return drawDepth_[a] > drawDepth_[b]; });
    }

    const float tileWidth = 1.0f / static_cast<float>(settings_.sheetColumns);
    const float tileHeight = 1.0f / static_cast<float>(settings_.sheetRows);

    geometry.vertices.reserve(4 * particles_.size());
    geometry.indices.reserve(6 * particles_.size());
    for (const uint32_t index : drawOrder_) {
        const Particle& particle = particles_[index];
        // Stays below 1, because Step removes a particle as soon as its age reaches its lifetime.
        const float life = particle.age / particle.lifetime;
        const float size = particle.size * Mathf::LerpUnclamped(settings_.sizeStart, settings_.sizeEnd, life);
        Color color = particle.color;
        color.a *= Mathf::LerpUnclamped(settings_.alphaStart, settings_.alphaEnd, life);
        const Vec3 centre = ToWorld(particle.position);
        const float half = size * 0.5f;
        // Texture rows run bottom to top, tiles top to bottom.
        const float u0 = static_cast<float>(particle.tile % settings_.sheetColumns) * tileWidth;
        // In a sheet of 4 columns and 2 rows, tile 5 is column 1 of the second row: u0 is 0.25 and
        // v0 is 1 - 2 * 0.5 = 0, the bottom half of the texture.
        const float v0 = 1.0f - static_cast<float>(particle.tile / settings_.sheetColumns + 1) * tileHeight;
        const float u1 = u0 + tileWidth, v1 = v0 + tileHeight;

        const Vec3 velocity = local ? transform().TransformVector(particle.velocity) : particle.velocity;
        const float speed = velocity.magnitude();
        // A particle too slow to have a direction falls through to the ordinary quad. Stretched
        // ones follow their velocity and ignore rotation.
        if (settings_.renderMode == RenderMode::Stretched && speed > 1e-5f) {
            const Vec3 along = velocity / speed;
            Vec3 side = Vec3::Cross(along, view.DirectionTo(centre));
            if (side.sqrMagnitude() < 1e-12f) side = right;  // flying straight at the camera
            side = side.normalized() * half;
            // The particle sits at the front edge and the quad reaches back from it. Size 0.2 with
            // length scale 2, plus speed 5 with velocity scale 0.1, gives 0.4 + 0.5 = 0.9.
            const Vec3 tail = centre - along * (size * settings_.lengthScale + speed * settings_.velocityScale);
            geometry.AddQuad({tail - side, color, {u0, v0}}, {tail + side, color, {u1, v0}},
                             {centre + side, color, {u1, v1}}, {centre - side, color, {u0, v1}});
            continue;
        }
        Vec3 r = right * half;
        Vec3 u = up * half;
        if (particle.rotation != 0.0f) {
            const float radians = particle.rotation * Mathf::kDeg2Rad;
            const float c = std::cos(radians), s = std::sin(radians);
            // Held in a temporary because the next line still needs the old r. At 90 degrees r
            // becomes u and u becomes -r, which turns the quad from right towards up.
            const Vec3 turned = r * c + u * s;
            u = u * c - r * s;
            r = turned;
        }
        geometry.AddQuad({centre - r - u, color, {u0, v0}}, {centre + r - u, color, {u1, v0}},
                         {centre + r + u, color, {u1, v1}}, {centre - r + u, color, {u0, v1}});
    }
}

void ParticleSystem::BuildTrails(const Camera& camera, Geometry& geometry) {
    const RibbonBuilder::View view = RibbonBuilder::View::Of(camera);
    // A trail has at most its samples, the head and the cut tail.
    geometry.vertices.reserve(2 * (kTrailSamples + 2) * particles_.size());
    // A ribbon of n points has n - 1 segments of six indices each, hence one fewer here than in
    // the vertex count.
    geometry.indices.reserve(6 * (kTrailSamples + 1) * particles_.size());
    for (const Particle& particle : particles_) {
        if (particle.trailCount == 0) continue;
        const float span = settings_.trailLifetime * particle.lifetime;
        const float alpha =
            particle.color.a *
            Mathf::LerpUnclamped(settings_.alphaStart, settings_.alphaEnd, particle.age / particle.lifetime);
        trailPoints_.clear();
        auto add = [&](Vec3 position, float behind) {
            // Runs from 0 at the head to 1 at the tail and drives the fade; the min catches
            // rounding at the cut end.
            const float t = std::min(behind / span, 1.0f);
            trailPoints_.push_back({ToWorld(position), settings_.trailWidth, Color(1, 1, 1, alpha * (1.0f - t)), t});
        };
        // The newest sample can be almost a whole interval old, so the ribbon starts at the
        // particle itself to stay attached to it.
        add(particle.position, 0.0f);
        Vec3 previous = particle.position;
        float previousBehind = 0.0f;
        for (int k = 0; k < particle.trailCount; ++k) {
            // Walks from the newest sample backwards. Adding kTrailSamples before the remainder
            // keeps the slot from going negative when the walk passes slot 0.
            const auto slot = static_cast<size_t>((particle.trailNewest - k + kTrailSamples) % kTrailSamples);
            const float behind = particle.age - particle.trailAge[slot];
            if (behind <= span) {
                add(particle.trail[slot], behind);
                previous = particle.trail[slot];
                previousBehind = behind;
                continue;
            }
            // Cut the tail where it is exactly `span` old.
            const float t = (span - previousBehind) / (behind - previousBehind);
            // With a span of 1, a previous point 0.9 old and this sample 1.1 old, t is 0.5 and the
            // trail ends halfway between them. The divisor is above zero, since this sample is
            // older than the span and the previous point is not.
            add(Vec3::LerpUnclamped(previous, particle.trail[slot], t), span);
            break;
        }
        // A young particle whose samples all lie within the span simply ends its trail at the
        // oldest one.
        ribbon_.Append(trailPoints_, false, view, geometry);
    }
}

}  // namespace ws
