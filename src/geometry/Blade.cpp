#include "geometry/Blade.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Game.h"
#include "geometry/Grinder.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/tween/Tween.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

constexpr float kLayerSlide = 2.0f;         // how far left the upper layers start before sliding in
constexpr float kLayerSlideTime = 1.0f;     // seconds of one layer's slide
constexpr float kLayerSlideGap = 0.5f;      // seconds between two layers starting to slide
constexpr float kSeparationWidth = 0.7f;    // the separated layers share this width, side by side
constexpr float kSeparationTime = 1.0f;     // seconds of separating and of bringing back
constexpr float kStageDoneDelta = 0.02f;    // a stage with no more than this left is done
constexpr float kStripDoneWidth = 0.01f;    // or one whose every strip is narrower than this
constexpr float kDoneProgress = 0.98f;      // or one whose bar reads full: the play screen fills it here
constexpr float kQualityScale = 0.1f;       // quality lost per unit of deviation
constexpr Color kBlinkDim{1.0f, 1.0f, 1.0f, 0.2f};
constexpr Color kBlinkBright{1.0f, 1.0f, 1.0f, 0.5f};
constexpr float kBlinkTime = 0.5f;

// Below this magnitude adding and removing 1.5 × 2^23 rounds a float to an integer, halves to even
// (the default rounding mode), without a call into the maths library: it runs once per sample.
constexpr float kRoundingLimit = 4194304.0f;  // 2^22
constexpr float kRoundingShift = 12582912.0f;  // 1.5 × 2^23
float RoundHalfEven(float value) { return (value + kRoundingShift) - kRoundingShift; }

const std::vector<Vec3>& NoPoints() {
    static const std::vector<Vec3> none;
    return none;
}

/// Makes `mesh` what `renderer` draws, giving its object a mesh filter if it has none.
void Show(MeshRenderer* renderer, const std::shared_ptr<Mesh>& mesh) {
    if (!renderer) return;
    MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    if (!filter) filter = &renderer->gameObject().AddComponent<MeshFilter>();
    filter->sharedMesh(mesh);
}

void SetActive(MeshRenderer* renderer, bool active) {
    if (renderer) renderer->gameObject().SetActive(active);
}

MeshRenderer* At(const std::vector<Ref<MeshRenderer>>& renderers, size_t i) {
    return i < renderers.size() ? renderers[i].get() : nullptr;
}

void Upload(const std::shared_ptr<Mesh>& mesh, const std::vector<Vec3>& positions) {
    if (mesh && !positions.empty()) mesh->SetVertices(positions);
}

}  // namespace

// ---- positions and measures -------------------------------------------------------------------

float Blade::centerX() const { return transform().localPosition().x; }

float Blade::centerY() const { return transform().localPosition().y + size.y * 0.5f; }

Grinder* Blade::grinder() const {
    if (stageIndex < 0 || static_cast<size_t>(stageIndex) >= grinders.size()) return nullptr;
    return grinders[static_cast<size_t>(stageIndex)].get();
}

bool Blade::isAxe() const { return transform().localPosition().y > 0.2f; }

float Blade::quality() const { return 1.0f - Mathf::Clamp01(delta * kQualityScale); }

float Blade::stageProgress() const {
    if (!(stageMax > 0.0f)) return 1.0f;
    return 1.0f - Mathf::Clamp01(stageDelta / stageMax);
}

const std::vector<Vec3>& Blade::bladeVertices() const { return bladeVertices_ ? *bladeVertices_ : NoPoints(); }

// ---- the brick and the display ---------------------------------------------------------------

bool Blade::CheckLayout() const {
    const auto P = static_cast<size_t>(std::max(pointsCount, 0));
    std::string fault;
    if (pointsCount < 5) fault = "pointsCount " + std::to_string(pointsCount) + " leaves no grindable point";
    else if (!blade || blade->vertices().size() != 6 * P)
        fault = "the blade mesh needs " + std::to_string(6 * P) + " vertices, it has " +
                std::to_string(blade ? blade->vertices().size() : 0);
    else if (!stage || stage->vertices().size() != 2 * P)
        fault = "the stage mesh needs " + std::to_string(2 * P) + " vertices, it has " +
                std::to_string(stage ? stage->vertices().size() : 0);
    else if (faces.empty() || faces.size() != backs.size())
        fault = std::to_string(faces.size()) + " faces and " + std::to_string(backs.size()) +
                " backs (needs the same number, at least one)";
    else if (grinderIsRight.size() != grinders.size() || stagePoints.size() != grinders.size() * P)
        fault = std::to_string(grinders.size()) + " wheels need as many sides and " +
                std::to_string(grinders.size() * P) + " stage points (has " + std::to_string(grinderIsRight.size()) +
                " and " + std::to_string(stagePoints.size()) + ")";
    if (fault.empty()) return true;
    Log::Error("Blade '" + gameObject().name() + "' cannot be prepared: " + fault);
    return false;
}

bool Blade::laidOut() const {
    const auto P = static_cast<size_t>(std::max(pointsCount, 0));
    return P > 0 && vertices_.size() == 6 * P && uv_.size() == 6 * P && stageVertices_.size() == 2 * P &&
           bladeVertices_ && bladeVertices_->size() == 6 * P;
}

void Blade::Prepare() {
    if (!CheckLayout()) return;
    const int n = static_cast<int>(faces.size());

    bladeVertices_ = std::make_shared<const std::vector<Vec3>>(blade->vertices());
    blade = blade->Copy();
    for (size_t i = 0; i < faces.size(); ++i) {
        Show(faces[i].get(), blade);
        Show(backs[i].get(), blade);
    }
    vertices_ = blade->vertices();
    uv_ = blade->uv();
    uv_.resize(vertices_.size());
    MakeBrick();

    stage = stage->Copy();
    Show(stageFace.get(), stage);
    Show(stageBack.get(), stage);
    stageVertices_ = stage->vertices();
    if (MeshRenderer* back = stageBack.get()) Blink(*back);
    if (MeshRenderer* face = stageFace.get()) Blink(*face);
    ToggleGrindable(false);

    positions_.assign(static_cast<size_t>(n), Vec3{});
    angles_.assign(static_cast<size_t>(n), Vec3{});
    Sequence slide = Tween::Sequence();
    const float a = size.z * static_cast<float>(1 - n);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        Transform* face = faces[k] ? &faces[k]->transform() : nullptr;
        Transform* back = backs[k] ? &backs[k]->transform() : nullptr;
        if (face) {
            positions_[k] = face->localPosition();
            angles_[k] = face->localEulerAngles();
        }
        const Vec3 place{0.0f, 0.0f, a + size.z * 2.0f * static_cast<float>(i)};
        for (Transform* layer : {back, face})
            if (layer) {
                layer->localPosition(place);
                layer->localEulerAngles(Vec3::zero());
            }
    }
    if (stageFace) stageFace->transform().localPosition(stageFace->transform().localPosition() + Vec3{0, 0, a});
    if (stageBack) stageBack->transform().localPosition(stageBack->transform().localPosition() - Vec3{0, 0, a});
    // All layers but the last start to the left and land on the stack one by one: layer n − 2 first, layer 0 last.
    for (int i = 0; i + 1 < n; ++i) {
        const auto k = static_cast<size_t>(i);
        const float start = static_cast<float>(n - 1 - i) * kLayerSlideGap;
        for (MeshRenderer* layer : {faces[k].get(), backs[k].get()})
            if (layer) {
                Transform& t = layer->transform();
                t.localPosition(t.localPosition() - Vec3{kLayerSlide, 0, 0});
                slide.Insert(start, Tween::LocalMoveX(t, 0.0f, kLayerSlideTime));
            }
    }
    const Ref<Blade> self(this);
    slide.AppendCallback([self] {
        if (Blade* b = self.get()) b->ToggleGrindable(true);
    });
    slide.target(*this);
}

void Blade::MakeBrick() {
    if (pointsCount <= 0 || vertices_.size() != 6 * static_cast<size_t>(pointsCount)) return;
    const int P = pointsCount;
    for (int r = 0; r < 6; ++r)
        for (int i = 0; i < P; ++i) {
            Vec3& v = vertex(r, i);
            v.x = r < 3 ? -size.x : size.x;
            if (r >= 1 && r <= 4) v.z = size.z;
        }
    // The edge and bevel lines close on the centre line at both ends.
    for (const int r : {0, 1, 4, 5}) {
        vertex(r, 0).x = 0.0f;
        vertex(r, P - 1).x = 0.0f;
    }
    if (blade) {
        blade->SetVertices(vertices_);
        blade->RecalculateNormals();
    }
    uv_.resize(vertices_.size());
    for (size_t k = 0; k < vertices_.size(); ++k) uv_[k] = vertices_[k].xy();
    if (blade) blade->uv(uv_);
}

void Blade::UpdateMesh(bool recalculateNormal) {
    Upload(stage, stageVertices_);
    Upload(left, leftVertices_);
    if (blade && !vertices_.empty()) {
        blade->SetVertices(vertices_);
        blade->SetUVs(uv_);
        if (recalculateNormal) blade->RecalculateNormals();
    }
    for (const Ref<Blade>& copy : other_)
        if (copy) copy->UpdateMesh(recalculateNormal);
}

void Blade::ToggleGrindable(bool show) {
    MeshRenderer* shown = stageFace ? stageFace.get() : stageBack.get();
    if (!shown || shown->gameObject().activeSelf() == show) return;
    SetActive(stageFace.get(), show);
    SetActive(stageBack.get(), show);
}

void Blade::OnlyModel() { ToggleGrindable(false); }

void Blade::Blink(MeshRenderer& renderer) {
    const Game* game = Game::active();
    if (game && game->stageMaterial) renderer.material(game->stageMaterial->Copy());
    const std::shared_ptr<Material> instance = renderer.material();
    Tween::Kill(instance);
    instance->color(kBlinkDim);
    Tween::MaterialColor(instance, "_Color", kBlinkBright, kBlinkTime).ease(Ease::InSine).loops(-1, LoopType::Yoyo);
}

// ---- grinding ---------------------------------------------------------------------------------

float Blade::MaxDelta(const std::vector<Vec3>& points) const {
    const int P = pointsCount;
    if (P < 5 || points.size() < 2 * static_cast<size_t>(P)) return 0.0f;
    float widest = 0.0f;
    for (int i = 2; i <= P - 3; ++i)
        widest = std::max(widest, points[static_cast<size_t>(P + i)].x - points[static_cast<size_t>(i)].x);
    return widest;
}

bool Blade::IsStageDone() const {
    if (stageDelta <= kStageDoneDelta) return true;
    // A long blade's bar reads full with more than the fixed rest still on it, often one sliver a
    // hand cannot find: a player who sees the bar full is told to let go, and letting go goes on.
    if (stageMax > 0.0f && stageProgress() >= kDoneProgress) return true;
    bool done = MaxDelta(stageVertices_) < kStripDoneWidth;
    if (!leftVertices_.empty()) done = done && MaxDelta(leftVertices_) < kStripDoneWidth;
    for (const Ref<Blade>& copy : other_)
        if (copy) done = done && copy->IsStageDone();
    return done;
}

bool Blade::GrindStage(int index) {
    if (grinders.empty() || !laidOut() || grinderIsRight.size() != grinders.size() ||
        stagePoints.size() != grinders.size() * static_cast<size_t>(pointsCount))
        return false;
    const int P = pointsCount;
    index = Mathf::Clamp(index, 0, static_cast<int>(grinders.size()) - 1);
    stageIndex = index;
    stageMax = 0.0f;
    const bool right = grinderIsRight[static_cast<size_t>(index)];
    for (int i = 0; i < P; ++i) {
        const float T = stagePoints[static_cast<size_t>(index * P + i)].x;
        const float L = leftEdge(i), R = rightEdge(i);
        float& A = stageVertices_[static_cast<size_t>(i)].x;
        float& B = stageVertices_[static_cast<size_t>(P + i)].x;
        if (right) {
            A = std::max(std::min(T, R), L);
            B = R;
        } else {
            A = L;
            B = std::min(std::max(T, L), R);
        }
        stageMax += B - A;
    }
    stage->vertices(stageVertices_);
    stage->RecalculateNormals();
    stageDelta = stageMax;
    return index > 0 && grinderIsRight[static_cast<size_t>(index - 1)] != right;
}

const Matrix4& Blade::faceFromWorld() {
    const Transform& face = faces.front()->transform();
    if (face.instanceId() != faceFrame_.id || face.version() != faceFrame_.version) {
        faceFrame_.fromWorld = face.worldToLocalMatrix();
        faceFrame_.id = face.instanceId();
        faceFrame_.version = face.version();
    }
    return faceFrame_.fromWorld;
}

Vec3 Blade::ToFace(Vec3 world) { return faceFromWorld().MultiplyPoint3x4(world); }

int Blade::PointAt(float localY) const {
    const float steps = localY / step;
    // Also false for NaN, an infinite height or a step of 0; keeps the index far from overflowing.
    if (!(std::fabs(steps) < kRoundingLimit)) return -1;
    const int k = static_cast<int>(RoundHalfEven(steps));
    if (k < -2 || k > pointsCount - 3) return -1;
    return k + 2;
}

bool Blade::grindable() const { return !faces.empty() && faces.front() && laidOut(); }

std::optional<Matrix4> Blade::grindFrame() {
    if (!grindable()) return std::nullopt;
    return faceFromWorld();
}

float Blade::Grind(Vec3 point, bool isRight) {
    if (!grindable()) return 0.0f;
    return GrindInFrame(ToFace(point), isRight);
}

float Blade::GrindInFrame(Vec3 p, bool isRight) {
    if (!laidOut()) return 0.0f;
    const int P = pointsCount;
    const int a = PointAt(p.y);
    if (a < 2 || a > P - 3 || !std::isfinite(p.x)) return 0.0f;
    if (isRight ? rightEdge(a) <= p.x : leftEdge(a) >= p.x) return 0.0f;

    const float x = Mathf::Clamp(p.x, -size.x, size.x);
    const float g = GrindPoint(a, isRight, x);
    // The end points follow the first and the last grindable point.
    if (a == 2) {
        GrindPoint(0, isRight, x);
        GrindPoint(1, isRight, x);
    }
    if (a == P - 3) {
        GrindPoint(P - 2, isRight, x);
        GrindPoint(P - 1, isRight, x);
    }
    if (!groundThrough(a)) return g;

    Flatten(a);
    if (a == 2) {
        Flatten(1);
        Flatten(0);
        return g;
    }
    if (a == P - 3) {
        Flatten(P - 1);
        Flatten(P - 2);
        return g;
    }
    // A blade may be shortened from its tip (an axe from either end), never cut in two.
    if (groundThrough(a + 1)) return g;
    if (isAxe() && groundThrough(a - 1)) return g;

    UpdateMesh(false);
    delta = static_cast<float>(P);
    if (Weapon* weapon = GetComponentInParent<Weapon>())
        weapon->Break(transform().TransformPoint(vertices_[static_cast<size_t>(a)]));
    return -1.0f;
}

float Blade::Grind(int i, bool isRight, float x) {
    if (i < 0 || i >= pointsCount || !laidOut()) return 0.0f;
    return GrindPoint(i, isRight, x);
}

float Blade::GrindPoint(int i, bool isRight, float x) {
    const int P = pointsCount;
    const auto k = static_cast<size_t>(i);
    float& A = stageVertices_[k].x;
    float& B = stageVertices_[static_cast<size_t>(P) + k].x;
    const float width = B - A;
    if (isRight) {
        const float old = rightEdge(i);
        const float target = (*bladeVertices_)[static_cast<size_t>(5 * P) + k].x;
        const float deviation = std::fabs(old - target);
        for (int r = 0; r < 6; ++r)
            if (vertex(r, i).x > x) MoveX(r, i, x);
        delta -= deviation - std::fabs(rightEdge(i) - target);
        A = std::min(A, x);
        B = std::min(B, x);
        stageDelta -= width - (B - A);
        return old - x;
    }
    const float old = leftEdge(i);
    const float target = (*bladeVertices_)[k].x;
    const float deviation = std::fabs(old - target);
    for (int r = 5; r >= 0; --r)
        if (vertex(r, i).x < x) MoveX(r, i, x);
    delta -= deviation - std::fabs(leftEdge(i) - target);
    A = std::max(A, x);
    B = std::max(B, x);
    stageDelta -= width - (B - A);
    return x - old;
}

void Blade::Perfect() {
    delta = 0.0f;
    ToggleGrindable(false);
    if (!bladeVertices_) return;
    // A copy, not the shared target itself, so later edits never reach the target.
    vertices_ = *bladeVertices_;
    uv_.resize(vertices_.size());
    for (size_t k = 0; k < vertices_.size(); ++k) uv_[k] = vertices_[k].xy();
    UpdateMesh(true);
}

// ---- sharpening -------------------------------------------------------------------------------

void Blade::SharpenStage(bool hasOther) {
    if (!laidOut() || !stage) return;
    const int P = pointsCount;
    const float sx = size.x;
    const std::vector<Vec3>& target = *bladeVertices_;
    stageMax = 0.0f;
    for (int i = 0; i < P; ++i) {
        const auto k = static_cast<size_t>(i);
        const float bevel = target[static_cast<size_t>(5 * P) + k].x - target[static_cast<size_t>(4 * P) + k].x;
        const float s = Mathf::Clamp(rightEdge(i) - bevel, -sx, sx);
        float& A = stageVertices_[k].x;
        float& B = stageVertices_[static_cast<size_t>(P) + k].x;
        A = std::max(s, leftEdge(i));
        B = rightEdge(i);
        stageMax += B - A;
    }
    stage->vertices(stageVertices_);
    stage->RecalculateNormals();

    if (leftBlade > Mathf::kEpsilon) {
        left = stage->Copy();
        leftVertices_ = left->vertices();
        for (int i = 0; i < P; ++i) {
            const auto k = static_cast<size_t>(i);
            const float bevel = target[static_cast<size_t>(P) + k].x - target[k].x;
            const float s = Mathf::Clamp(leftEdge(i) + bevel, -sx, sx);
            float& C = leftVertices_[k].x;
            float& D = leftVertices_[static_cast<size_t>(P) + k].x;
            C = leftEdge(i);
            D = std::min(s, rightEdge(i));
            stageMax += D - C;
        }
        left->vertices(leftVertices_);
        left->RecalculateNormals();
        // A second set-up reuses the second strip's renderers rather than stacking new ones.
        const auto copyUnderBlade = [this](const Ref<MeshRenderer>& original) -> MeshRenderer* {
            if (!original) return nullptr;
            return &scene().Instantiate(*original, &transform());
        };
        if (!leftFace) leftFace = copyUnderBlade(stageFace);
        if (!leftBack) leftBack = copyUnderBlade(stageBack);
        Show(leftFace.get(), left);
        Show(leftBack.get(), left);
    }
    stageDelta = stageMax;
    if (hasOther) SharpenBlades();
}

Sequence Blade::SharpenBlades() {
    const size_t n = faces.size();
    Sequence separate = Tween::Sequence();
    if (n == 0) return separate;
    const Vec3 d{kSeparationWidth / static_cast<float>(n), 0.0f, 0.0f};
    const Vec3 e = d * (1.0f - static_cast<float>(n)) / 2.0f - Vec3{centerX(), 0.0f, 0.0f};

    for (size_t i = 1; i < n; ++i) {
        SetActive(At(faces, i), false);
        SetActive(At(backs, i), false);
    }
    const auto moveStrips = [&separate](const Blade& b, Vec3 to) {
        for (MeshRenderer* r : {At(b.faces, 0), At(b.backs, 0), b.stageFace.get(), b.stageBack.get(), b.leftFace.get(),
                                b.leftBack.get()})
            if (r) {
                Tween::Kill(r->transform());
                separate.Insert(0.0f, Tween::LocalMove(r->transform(), to, kSeparationTime));
            }
    };
    moveStrips(*this, e);

    // Separating again replaces the copies of the last time.
    for (const Ref<Blade>& old : other_)
        if (old) scene().Destroy(old->gameObject());
    std::vector<Ref<Blade>> copies;
    copies.reserve(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        Blade& copy = scene().Instantiate(*this, transform().parent());
        copy.bladeVertices_ = bladeVertices_;
        copy.stageMax = stageMax;
        copy.stageDelta = stageMax;
        copy.PrepareOther();
        moveStrips(copy, e + d * static_cast<float>(i + 1));
        copies.emplace_back(&copy);
    }
    other_ = std::move(copies);
    stageMax *= static_cast<float>(n);
    stageDelta *= static_cast<float>(n);
    return separate;
}

void Blade::PrepareOther() {
    // A copy sharpens on its own: the main blade's copies are not its copies.
    other_.clear();
    if (blade) {
        blade = blade->Copy();
        Show(At(faces, 0), blade);
        Show(At(backs, 0), blade);
        vertices_ = blade->vertices();
        uv_ = blade->uv();
        uv_.resize(vertices_.size());
    }
    if (stage) {
        stage = stage->Copy();
        Show(stageFace.get(), stage);
        Show(stageBack.get(), stage);
        stageVertices_ = stage->vertices();
    }
    if (left) {
        left = left->Copy();
        Show(leftFace.get(), left);
        Show(leftBack.get(), left);
        leftVertices_ = left->vertices();
    }
}

float Blade::Sharpen(Vec3 point, float width) {
    if (!grindable()) return 0.0f;
    const int P = pointsCount;
    const Vec3 p = ToFace(point);
    const int a = PointAt(p.y);
    if (a < 0 || a >= P || !std::isfinite(p.x)) return 0.0f;

    const auto k = static_cast<size_t>(a);
    const std::vector<Vec3>& target = *bladeVertices_;
    // Both sides are tested on the rows as they were before either side is cut.
    const float innerRight = vertex(4, a).x;
    const float innerLeft = vertex(1, a).x;
    float result = 0.0f;
    if (std::fabs(innerRight - p.x) < width && rightBlade > Mathf::kEpsilon) {
        float& A = stageVertices_[k].x;
        float& B = stageVertices_[static_cast<size_t>(P) + k].x;
        const float S = A;
        result = innerRight - S;
        for (int r = 1; r <= 4; ++r) {
            if (vertex(r, a).x > S) {
                MoveX(r, a, S);
                stageDelta -= B - A;
                A = S;
                B = S;
            }
            vertex(r, a).z = std::min(vertex(r, a).z, target[static_cast<size_t>(r * P) + k].z);
        }
    }
    const bool hasLeftStrip = leftVertices_.size() == 2 * static_cast<size_t>(P);
    if (std::fabs(innerLeft - p.x) < width && leftBlade > Mathf::kEpsilon && hasLeftStrip) {
        float& C = leftVertices_[k].x;
        float& D = leftVertices_[static_cast<size_t>(P) + k].x;
        const float Q = D;
        result += Q - vertex(1, a).x;
        for (int r = 4; r >= 1; --r) {
            if (vertex(r, a).x < Q) {
                MoveX(r, a, Q);
                stageDelta -= D - C;
                C = Q;
                D = Q;
            }
            vertex(r, a).z = std::min(vertex(r, a).z, target[static_cast<size_t>(r * P) + k].z);
        }
    }
    for (const Ref<Blade>& copy : other_) {
        Blade* c = copy.get();
        if (!c) continue;
        const float before = c->stageDelta;
        result = std::max(result, c->Sharpen(point, width));
        stageDelta -= before - c->stageDelta;
    }
    return result;
}

Sequence Blade::FinishBlades() {
    Sequence back = Tween::Sequence();
    const auto home = [this](MeshRenderer* layer, size_t i) -> Transform* {
        if (!layer || i >= positions_.size()) return nullptr;
        Transform& t = layer->transform();
        Tween::Kill(t);
        return &t;
    };
    // Layer 0 goes home beside the sequence, so a caller's steps need not wait for it.
    for (MeshRenderer* layer : {At(faces, 0), At(backs, 0)})
        if (Transform* t = home(layer, 0)) {
            Tween::LocalMove(*t, positions_[0], kSeparationTime);
            Tween::LocalRotate(*t, angles_[0], kSeparationTime);
        }
    for (size_t i = 1; i < faces.size(); ++i) {
        if (i - 1 < other_.size()) {
            if (Blade* copy = other_[i - 1].get()) {
                copy->gameObject().SetActive(false);
                if (MeshRenderer* face = At(faces, i); face && At(copy->faces, 0))
                    face->transform().position(At(copy->faces, 0)->transform().position());
                if (MeshRenderer* backLayer = At(backs, i); backLayer && At(copy->backs, 0))
                    backLayer->transform().position(At(copy->backs, 0)->transform().position());
            }
        }
        SetActive(At(faces, i), true);
        SetActive(At(backs, i), true);
        for (MeshRenderer* layer : {At(faces, i), At(backs, i)})
            if (Transform* t = home(layer, i)) {
                back.Insert(0.0f, Tween::LocalMove(*t, positions_[i], kSeparationTime));
                back.Insert(0.0f, Tween::LocalRotate(*t, angles_[i], kSeparationTime));
            }
    }
    return back;
}

// ---- private helpers --------------------------------------------------------------------------

Vec3& Blade::vertex(int row, int i) { return vertices_[static_cast<size_t>(row * pointsCount + i)]; }

const Vec3& Blade::vertex(int row, int i) const { return vertices_[static_cast<size_t>(row * pointsCount + i)]; }

float Blade::leftEdge(int i) const { return vertex(0, i).x; }

float Blade::rightEdge(int i) const { return vertex(5, i).x; }

bool Blade::groundThrough(int i) const { return Mathf::Approximately(leftEdge(i), rightEdge(i)); }

void Blade::MoveX(int row, int i, float x) {
    vertex(row, i).x = x;
    uv_[static_cast<size_t>(row * pointsCount + i)].x = x;
}

void Blade::Flatten(int i) {
    for (int r = 1; r <= 4; ++r) vertex(r, i).z = 0.0f;
}

}  // namespace ws
