#include "geometry/Grinder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/Effect.h"  // a pass throws sparks and shakes the phone
#include "geometry/Blade.h"
#include "geometry/BladeShape.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/render/MeshFilter.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"

namespace ws {

namespace {

constexpr float kTextureTurns = 10.0f;       // the texture repeats this often around the wheel
constexpr float kAxisStartU = -1.0f;         // u of the axis point at the start of the line
constexpr float kAxisEndU = 3.0f;            // and at its end
constexpr float kParticlesPerWidth = 1200.0f;  // sparks per unit of width removed

// The mean per line segment of what a pass summed; a line too short to have segments means nothing.
float PerSegment(float sum, size_t linePoints) {
    return linePoints > 1 ? sum / static_cast<float>(linePoints - 1) : 0.0f;
}

}  // namespace

void Grinder::Generate() {
    const float sx = size.x, sy = size.y;
    const float segments = step > 0.0f ? Mathf::Round(sx / step) : 0.0f;
    if (edges < 2 || !(segments >= 1.0f) || segments > 100000.0f || !std::isfinite(sy)) {
        Log::Error("Grinder '" + gameObject().name() + "': cannot generate with size.x " + std::to_string(sx) +
                   ", step " + std::to_string(step) + " and " + std::to_string(edges) +
                   " edges (needs edges >= 2 and size.x / step rounding to at least 1)");
        return;
    }
    const int P = static_cast<int>(segments) + 3;
    pointsCount = P;
    line.assign(static_cast<size_t>(P), Vec3{});
    line.front() = Vec3{-0.5f * sx, 0.0f, 0.0f};
    for (int i = 1; i <= P - 2; ++i) {
        const float t = static_cast<float>(i - 1) / static_cast<float>(P - 3);
        line[static_cast<size_t>(i)] = Vec3{(t - 0.5f) * sx, -(sy * curve.Evaluate(t)), 0.0f};
    }
    line.back() = Vec3{0.5f * sx, 0.0f, 0.0f};

    const int E = edges;
    std::vector<Vec3> vertices(static_cast<size_t>(E * P));
    std::vector<Vec2> uv(vertices.size());
    for (int j = 0; j < E; ++j) {
        const float turn = static_cast<float>(j) / static_cast<float>(E - 1);
        // The last ring closes the wheel: it is the first ring itself, so the seam has no crack.
        const Quat rotation = j == E - 1 ? Quat::identity() : Quat::AngleAxis(turn * 360.0f, Vec3::right());
        const float v = turn * kTextureTurns;
        for (int k = 0; k < P; ++k) {
            const size_t index = static_cast<size_t>(j * P + k);
            vertices[index] = rotation * line[static_cast<size_t>(k)];
            const float along = static_cast<float>(k) / static_cast<float>(P - 1);
            const float u = k == 0 ? kAxisStartU : k == P - 1 ? kAxisEndU : along;
            uv[index] = Vec2{u, v};
        }
    }

    mesh = RoundMesh(vertices, E, P);
    mesh->name(gameObject().name());
    mesh->uv(std::move(uv));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<MeshFilter>();
    filter->sharedMesh(mesh);
}

std::shared_ptr<Mesh> Grinder::RoundMesh(const std::vector<Vec3>& vertices, int layersCount, int pointsCount) {
    auto mesh = Mesh::Create();
    const int L = layersCount, P = pointsCount;
    if (L < 1 || P < 2 || vertices.size() != static_cast<size_t>(L) * static_cast<size_t>(P)) {
        Log::Error("Grinder::RoundMesh: " + std::to_string(vertices.size()) + " vertices do not make " +
                   std::to_string(L) + " rings of " + std::to_string(P) + " points");
        return mesh;
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(L * (P - 1) * 6));
    const auto add = [&triangles](int a, int b, int c) {
        triangles.push_back(a);
        triangles.push_back(b);
        triangles.push_back(c);
    };
    for (int j = 0; j + 1 < L; ++j)
        for (int k = 0; k + 1 < P; ++k) {
            add(k + P * j, k + P * (j + 1), k + P * j + 1);
            add(k + P * j + 1, k + P * (j + 1), k + P * (j + 1) + 1);
        }
    // The band from the last ring back to the first.
    for (int k = 0; k + 1 < P; ++k) {
        const int a = P * (L - 1) + k;
        add(a, k, a + 1);
        add(a + 1, k, k + 1);
    }
    mesh->vertices(vertices);
    mesh->triangles(std::move(triangles));
    return mesh;
}

GrindOutcome Grinder::Grind(Blade& blade) {
    const BladeShape& shape = blade.shape;
    const auto stage = static_cast<size_t>(shape.stageIndex);
    if (shape.stageIndex < 0 || stage >= shape.grinderIsRight.size()) return {};
    const bool side = shape.grinderIsRight[stage];
    // Nothing moves the blade during a pass, so its frame and its kind are read once.
    const std::optional<Matrix4> frame = blade.grindFrame();
    if (!frame) return {};
    const bool axe = blade.isAxe();
    Effect* effect = Effect::active();
    // Neither spin nor scale moves the samples: they hang below the wheel's centre.
    const Vec3 origin = transform().position();
    GrindOutcome pass;
    float sum = 0.0f;
    for (const Vec3& offset : line) {
        const Vec3 p = origin + offset;
        const GrindOutcome sample = blade.GrindInFrame(frame->MultiplyPoint3x4(p), side, axe);
        if (sample.broke) {
            pass.broke = true;
            pass.breakPoint = sample.breakPoint;
            break;
        }
        const float g = sample.removed;
        if (g > 0.0f && effect) effect->Grind(p, std::max(1, Mathf::RoundToInt(g * kParticlesPerWidth)));
        sum += g;
    }
    // A break weighs as much as a unit of width here: the wheel shakes on a breaking pass only past that.
    if ((pass.broke ? sum - 1.0f : sum) > 0.0f) {
        blade.UpdateMesh(false);
        if (effect) effect->Vibrating();
    }
    pass.removed = PerSegment(sum, line.size());
    return pass;
}

float Grinder::Sharpen(Blade& blade, Vec3 velocity) {
    if (!(step > 0.0f)) return 0.0f;
    Effect* effect = Effect::active();
    const Vec3 origin = transform().position();
    const float width = size.x * 0.5f;
    float sum = 0.0f;
    for (float a = -size.y; a <= size.y;) {
        const Vec3 p = origin + Vec3::up() * a;
        const float s = blade.Sharpen(p, width);
        if (s > 0.0f && effect) effect->Sharpen(p, velocity, Mathf::RoundToInt(s * kParticlesPerWidth));
        sum += s;
        const float next = a + step;
        if (!(next > a)) break;  // a step too small to move on at this height
        a = next;
    }
    if (sum > 0.0f) {
        blade.UpdateMesh(true);
        if (effect) effect->Vibrating();
    }
    return PerSegment(sum, line.size());
}

void Grinder::Update() { transform().Rotate(Vec3{-rotationSpeed * Time::deltaTime(), 0.0f, 0.0f}, Space::Self); }

}  // namespace ws
