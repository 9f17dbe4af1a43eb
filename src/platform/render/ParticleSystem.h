#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RibbonBuilder.h"

namespace ws {

/// Particles simulated on the CPU in the component's Update (game time, or real time with
/// `useUnscaledTime`) and drawn as camera-facing quads, optionally with short trails. Random
/// values come from `Random`, so a seeded run repeats. Settings take effect at once; a copy
/// made by `Instantiate` takes the settings (and its own copies of both materials, so one
/// splash can be tinted alone) but no live particles, and plays only if `playOnAwake`.
class ParticleSystem : public Behaviour<ParticleSystem, GeometryRenderer> {
public:
    /// A value picked uniformly between `min` and `max` for each particle.
    struct MinMax {
        float min = 0, max = 0;
        constexpr MinMax() = default;
        /// Implicit, so a constant reads as a plain number: `startSpeed(5)`.
        constexpr MinMax(float value) : min(value), max(value) {}
        constexpr MinMax(float min, float max) : min(min), max(max) {}
    };

    enum class ShapeType { Point, Cone, Sphere };
    /// Where particles start and which way they go, in the transform's frame. Point: at the
    /// origin, straight along +y. Cone: from a disc of `radius` in the XZ plane, tilted away
    /// from +y by up to `angle` degrees (the full angle at the rim; random within it when the
    /// radius is 0). Sphere: from inside a ball of `radius`, outwards.
    struct Shape {
        ShapeType type = ShapeType::Cone;
        float angle = 25.0f;
        float radius = 1.0f;
        static constexpr Shape Point() { return {ShapeType::Point, 0.0f, 0.0f}; }
        static constexpr Shape Cone(float angle, float radius) { return {ShapeType::Cone, angle, radius}; }
        static constexpr Shape Sphere(float radius) { return {ShapeType::Sphere, 0.0f, radius}; }
    };

    enum class SimulationSpace {
        World,  // particles stay where they were emitted when the object moves
        Local,  // particles move with the object
    };
    enum class RenderMode {
        Billboard,  // a square facing the camera
        Stretched,  // a strip along the velocity, size * lengthScale + speed * velocityScale long
    };

    /// `count` particles `time` seconds into each cycle.
    struct Burst {
        float time = 0;
        int count = 0;
    };

    static constexpr int kTrailSamples = 8;
    /// One live particle, a plain value; positions and velocities are in the simulation space.
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float size = 0;  // before sizeOverLifetime
        float rotation = 0;  // degrees in the view plane, counter-clockwise as seen
        float spin = 0;      // degrees per second
        int tile = 0;        // of the texture sheet, row by row from the top left
        float age = 0;
        float lifetime = 1;
        // The trail's recent positions, a ring of the newest `trailCount` samples.
        std::array<Vec3, kTrailSamples> trail{};
        std::array<float, kTrailSamples> trailAge{};
        int trailCount = 0;
        int trailNewest = 0;
    };

    /// Starts with a transparent "Unlit" material and a transparent "Unlit" trail material of its own.
    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    // Playing.
    /// Starts (or restarts after a stop) a cycle of emission; nothing when already emitting.
    void Play();
    /// Stops emitting; live particles live out their lives.
    void Stop();
    /// Removes every live particle; the play state stays.
    void Clear();
    /// Emits `count` particles now, whatever the play state, up to `maxParticles`.
    void Emit(int count);
    /// Runs the system for `seconds` now, in steps of at most 1/60 s (tests and warm-up).
    void Simulate(float seconds);
    /// From Play until emission has ended and the last particle has died.
    bool isPlaying() const { return playing_ && (emitting_ || !particles_.empty()); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Main settings.
    /// Seconds per cycle of emission; above 0.
    float duration() const { return settings_.duration; }
    void duration(float seconds);
    bool looping() const { return settings_.looping; }
    void looping(bool looping) { settings_.looping = looping; }
    /// Plays whenever the component is enabled.
    bool playOnAwake() const { return settings_.playOnAwake; }
    void playOnAwake(bool play) { settings_.playOnAwake = play; }
    bool useUnscaledTime() const { return settings_.useUnscaledTime; }
    void useUnscaledTime(bool unscaled) { settings_.useUnscaledTime = unscaled; }
    /// Seconds.
    MinMax startLifetime() const { return settings_.startLifetime; }
    void startLifetime(MinMax seconds) { settings_.startLifetime = seconds; }
    /// World units per second, along the shape's direction.
    MinMax startSpeed() const { return settings_.startSpeed; }
    void startSpeed(MinMax speed) { settings_.startSpeed = speed; }
    /// World units across.
    MinMax startSize() const { return settings_.startSize; }
    void startSize(MinMax size) { settings_.startSize = size; }
    /// Degrees a billboard is turned in the view plane at birth.
    MinMax startRotation() const { return settings_.startRotation; }
    void startRotation(MinMax degrees) { settings_.startRotation = degrees; }
    /// Degrees per second a billboard keeps turning.
    MinMax rotationSpeed() const { return settings_.rotationSpeed; }
    void rotationSpeed(MinMax degreesPerSecond) { settings_.rotationSpeed = degreesPerSecond; }
    /// Given to particles emitted from now on.
    Color startColor() const { return settings_.startColor; }
    void startColor(Color color) { settings_.startColor = color; }
    /// Times 9.81 world units per second squared, down the world's -y.
    float gravityModifier() const { return settings_.gravityModifier; }
    void gravityModifier(float modifier) { settings_.gravityModifier = modifier; }
    /// Fraction of the velocity lost per second (exponentially); 0 keeps it.
    float drag() const { return settings_.drag; }
    void drag(float drag) { settings_.drag = std::max(drag, 0.0f); }
    int maxParticles() const { return settings_.maxParticles; }
    /// Live particles beyond a lowered cap are dropped.
    void maxParticles(int count);

    // Emission.
    /// Particles per second while emitting.
    float emissionRate() const { return settings_.emissionRate; }
    void emissionRate(float perSecond) { settings_.emissionRate = std::max(perSecond, 0.0f); }
    const std::vector<Burst>& bursts() const { return settings_.bursts; }
    void bursts(std::vector<Burst> bursts);
    Shape shape() const { return settings_.shape; }
    void shape(Shape shape) { settings_.shape = shape; }
    SimulationSpace simulationSpace() const { return settings_.simulationSpace; }
    /// Changing it drops live particles, which were in the other space.
    void simulationSpace(SimulationSpace space);

    // Over each particle's life, linearly.
    float sizeOverLifetimeStart() const { return settings_.sizeStart; }
    float sizeOverLifetimeEnd() const { return settings_.sizeEnd; }
    /// Multipliers of the start size at birth and at death (default 1 -> 0).
    void sizeOverLifetime(float start, float end) { settings_.sizeStart = start; settings_.sizeEnd = end; }
    float alphaOverLifetimeStart() const { return settings_.alphaStart; }
    float alphaOverLifetimeEnd() const { return settings_.alphaEnd; }
    /// Multipliers of the start colour's alpha at birth and at death (default 1 -> 1).
    void alphaOverLifetime(float start, float end) { settings_.alphaStart = start; settings_.alphaEnd = end; }

    // Drawing.
    RenderMode renderMode() const { return settings_.renderMode; }
    void renderMode(RenderMode mode) { settings_.renderMode = mode; }
    /// Stretched mode: length = size * lengthScale + speed * velocityScale, head at the particle.
    float lengthScale() const { return settings_.lengthScale; }
    void lengthScale(float scale) { settings_.lengthScale = scale; }
    float velocityScale() const { return settings_.velocityScale; }
    void velocityScale(float scale) { settings_.velocityScale = scale; }
    /// The texture as a grid of `columns` x `rows` tiles (sizes below 1 count as 1): each particle
    /// shows one, picked at random at birth, so one draw holds chips or drops of several shapes.
    int sheetColumns() const { return settings_.sheetColumns; }
    int sheetRows() const { return settings_.sheetRows; }
    void textureSheet(int columns, int rows);
    /// Null draws no particles.
    const std::shared_ptr<Material>& material() const { return settings_.material; }
    void material(std::shared_ptr<Material> material) { settings_.material = std::move(material); }

    // Trails: a ribbon through each particle's positions of the last trailLifetime * lifetime
    // seconds, white with the particle's alpha fading to 0 at the tail (tint the trail material).
    bool trails() const { return settings_.trails; }
    void trails(bool enabled) { settings_.trails = enabled; }
    /// Fraction of each particle's lifetime, in (0, 1].
    float trailLifetime() const { return settings_.trailLifetime; }
    void trailLifetime(float fraction);
    /// World units.
    float trailWidth() const { return settings_.trailWidth; }
    void trailWidth(float width) { settings_.trailWidth = width; }
    /// Null draws no trails.
    const std::shared_ptr<Material>& trailMaterial() const { return settings_.trailMaterial; }
    void trailMaterial(std::shared_ptr<Material> material) { settings_.trailMaterial = std::move(material); }

    void BuildGeometry(const Camera& camera, std::vector<Geometry>& out) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Step(float seconds);
    void AdvanceEmission(float seconds);
    void EmitOne();
    void RecordTrail(Particle& particle) const;
    void BuildParticles(const Camera& camera, Geometry& geometry);
    void BuildTrails(const Camera& camera, Geometry& geometry);
    Vec3 ToWorld(Vec3 point) const;

    // Everything a copy takes.
    struct Settings {
        float duration = 1.0f;
        bool looping = false;
        bool playOnAwake = false;
        bool useUnscaledTime = false;
        MinMax startLifetime{1.0f};
        MinMax startSpeed{5.0f};
        MinMax startSize{0.1f};
        MinMax startRotation{0.0f};
        MinMax rotationSpeed{0.0f};
        Color startColor = Color::white();
        float gravityModifier = 0.0f;
        float drag = 0.0f;
        int maxParticles = 1000;
        float emissionRate = 0.0f;
        std::vector<Burst> bursts;
        Shape shape;
        SimulationSpace simulationSpace = SimulationSpace::World;
        float sizeStart = 1.0f;
        float sizeEnd = 0.0f;
        float alphaStart = 1.0f;
        float alphaEnd = 1.0f;
        RenderMode renderMode = RenderMode::Billboard;
        float lengthScale = 2.0f;
        float velocityScale = 0.0f;
        int sheetColumns = 1;
        int sheetRows = 1;
        std::shared_ptr<Material> material;
        bool trails = false;
        float trailLifetime = 0.2f;
        float trailWidth = 0.05f;
        std::shared_ptr<Material> trailMaterial;
    };
    Settings settings_;

    // Live state, which a copy starts without.
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float rateDebt_ = 0.0f;            // fractional particles owed by emissionRate
    std::vector<bool> burstFired_;     // per burst, this cycle
    std::vector<uint32_t> drawOrder_;  // scratch: back to front for blended particles
    std::vector<float> drawDepth_;     // scratch
    std::vector<RibbonBuilder::Point> trailPoints_;  // scratch
    RibbonBuilder ribbon_;
};

}  // namespace ws
