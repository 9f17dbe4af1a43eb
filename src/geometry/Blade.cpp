/*
 * Connects the blade's geometry, kept in `shape`, with the meshes, renderers and tweens that show
 * it. `Prepare` comes first: it gives the blade meshes of its own, stacks the layers and records
 * where they belong. Grinding and sharpening then change `shape`, and `UpdateMesh` uploads the
 * result. For sharpening, the layers can be split into separate `Blade` copies held in `other_`;
 * the main blade passes work on to them and keeps the shared total, until `FinishBlades` brings
 * its own layers back.
 */
#include "geometry/Blade.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/Grinder.h"  // the stage wheels the blade hands out by stage
#include "platform/math/Mathf.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/tween/Tween.h"

namespace ws {

namespace {

constexpr float kLayerSlide = 2.0f;         // how far left the upper layers start before sliding in
constexpr float kLayerSlideTime = 1.0f;     // seconds of one layer's slide
constexpr float kLayerSlideGap = 0.5f;      // seconds between two layers starting to slide
constexpr float kSeparationWidth = 0.7f;    // the separated layers share this width, side by side
constexpr float kSeparationTime = 1.0f;     // seconds of separating and of bringing back
constexpr Color kBlinkDim{1.0f, 1.0f, 1.0f, 0.2f};
constexpr Color kBlinkBright{1.0f, 1.0f, 1.0f, 0.5f};
constexpr float kBlinkTime = 0.5f;

/// Makes `mesh` what `renderer` draws, giving its object a mesh filter if it has none.
void Show(MeshRenderer* renderer, const std::shared_ptr<Mesh>& mesh) {
    // The mesh is shared and not copied, so one upload to it changes every renderer it was given
    // to.
    if (!renderer) return;
    MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    if (!filter) filter = &renderer->gameObject().AddComponent<MeshFilter>();
    filter->sharedMesh(mesh);
}

void SetActive(MeshRenderer* renderer, bool active) {
    if (renderer) renderer->gameObject().SetActive(active);
}

// Null both for an index past the end and for an empty entry, so callers need one test.
MeshRenderer* At(const std::vector<Ref<MeshRenderer>>& renderers, size_t i) {
    return i < renderers.size() ? renderers[i].get() : nullptr;
}

void Upload(const std::shared_ptr<Mesh>& mesh, const std::vector<Vec3>& positions) {
    // Empty positions mean there is nothing laid out yet, and the mesh keeps what it has.
    if (mesh && !positions.empty()) mesh->SetVertices(positions);
}

}  // namespace

// ---- positions ---------------------------------------------------------------------------------

float Blade::centerX() const { return transform().localPosition().x; }

// The local origin is at the lower edge: with y = 0.1 and a height of 1, the centre is at 0.6.
float Blade::centerY() const { return transform().localPosition().y + shape.size.y * 0.5f; }

Grinder* Blade::grinder() const {
    // The index is tested for being negative before the cast, which would turn −1 into a huge
    // number.
    if (shape.stageIndex < 0 || static_cast<size_t>(shape.stageIndex) >= grinders.size()) return nullptr;
    return grinders[static_cast<size_t>(shape.stageIndex)].get();
}

// Judged by the blade's present height over its parent, so moving the blade past 0.2 changes the
// answer.
bool Blade::isAxe() const { return transform().localPosition().y > 0.2f; }

// ---- the brick and the display ---------------------------------------------------------------

bool Blade::CheckLayout() const {
    std::string fault = shape.LayoutFault(blade ? blade->vertices().size() : 0, stage ? stage->vertices().size() : 0);
    // A fault in the shape is kept as it is; the later checks run when the shape has none, so one
    // fault is reported at a time.
    if (!fault.empty()) {
    } else if (faces.empty() || faces.size() != backs.size())
        fault = std::to_string(faces.size()) + " faces and " + std::to_string(backs.size()) +
                " backs (needs the same number, at least one)";
    else if (shape.grinderIsRight.size() != grinders.size())
        fault = std::to_string(grinders.size()) + " wheels need as many sides (has " +
                std::to_string(shape.grinderIsRight.size()) + ")";
    if (fault.empty()) return true;
    Log::Error("Blade '" + gameObject().name() + "' cannot be prepared: " + fault);
    return false;
}

// Turns the loaded meshes into a blade ready for grinding. If the layout check fails, it returns
// before anything is changed.
void Blade::Prepare() {
    if (!CheckLayout()) return;
    const int n = static_cast<int>(faces.size());
    const float z = shape.size.z;

    // The loaded mesh holds the finished form, so its vertices are read as the target before the
    // working copy is overwritten. Copying first keeps the loaded mesh unchanged.
    const std::vector<Vec3> target = blade->vertices();
    blade = blade->Copy();
    for (size_t i = 0; i < faces.size(); ++i) {
        Show(faces[i].get(), blade);
        Show(backs[i].get(), blade);
    }
    shape.Prepare(target, blade->uv(), stage->vertices());
    blade->SetVertices(shape.vertices());
    blade->RecalculateNormals();
    blade->uv(shape.uv());

    stage = stage->Copy();
    Show(stageFace.get(), stage);
    Show(stageBack.get(), stage);
    if (MeshRenderer* back = stageBack.get()) Blink(*back);
    if (MeshRenderer* face = stageFace.get()) Blink(*face);
    ToggleGrindable(false);

    positions_.assign(static_cast<size_t>(n), Vec3{});
    angles_.assign(static_cast<size_t>(n), Vec3{});
    Sequence slide = Tween::Sequence();
    // Centres the stack on z = 0 with layers 2z apart: for three layers and z = 0.1, a is −0.2 and
    // the layers sit at −0.2, 0 and 0.2.
    const float a = z * static_cast<float>(1 - n);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        Transform* face = faces[k] ? &faces[k]->transform() : nullptr;
        Transform* back = backs[k] ? &backs[k]->transform() : nullptr;
        if (face) {
            // The pose must be saved before the layer is moved into the stack, since
            // `FinishBlades` sends the layer back to it. The back of the same layer uses the
            // face's pose too.
            positions_[k] = face->localPosition();
            angles_[k] = face->localEulerAngles();
        }
        const Vec3 place{0.0f, 0.0f, a + z * 2.0f * static_cast<float>(i)};
        for (Transform* layer : {back, face})
            if (layer) {
                layer->localPosition(place);
                layer->localEulerAngles(Vec3::zero());
            }
    }
    // The strips move out with the stack's ends: with a = −0.2 the face strip shifts by −0.2 and
    // the back strip by +0.2.
    if (stageFace) stageFace->transform().localPosition(stageFace->transform().localPosition() + Vec3{0, 0, a});
    if (stageBack) stageBack->transform().localPosition(stageBack->transform().localPosition() - Vec3{0, 0, a});
    // All layers but the last start to the left and land on the stack one by one: layer n − 2 first, layer 0 last.
    for (int i = 0; i + 1 < n; ++i) {
        const auto k = static_cast<size_t>(i);
        // With three layers, layer 1 starts at 0.5 s and layer 0 at 1 s, so the slides overlap by
        // half a second and end at 2 s.
        const float start = static_cast<float>(n - 1 - i) * kLayerSlideGap;
        for (MeshRenderer* layer : {faces[k].get(), backs[k].get()})
            if (layer) {
                Transform& t = layer->transform();
                t.localPosition(t.localPosition() - Vec3{kLayerSlide, 0, 0});
                slide.Insert(start, Tween::LocalMoveX(t, 0.0f, kLayerSlideTime));
            }
    }
    // The callback holds a reference and not `this`, because the blade may be destroyed before the
    // slide ends. The strips stay hidden until then.
    const Ref<Blade> self(this);
    slide.AppendCallback([self] {
        if (Blade* b = self.get()) b->ToggleGrindable(true);
    });
    slide.target(*this);
}

void Blade::MakeBrick() {
    const int P = shape.pointsCount;
    // Without a full layout of six vertices per point there is nothing to turn into a brick, and
    // the call does nothing.
    if (P <= 0 || shape.vertices().size() != 6 * static_cast<size_t>(P)) return;
    shape.MakeBrick();
    if (!blade) return;
    blade->SetVertices(shape.vertices());
    blade->RecalculateNormals();
    blade->uv(shape.uv());
}

// Uploads the strips and the body, then does the same for each copy. Copies have an empty
// `other_`, so this goes one level deep. Passing false leaves the old normals in place and saves
// their cost.
void Blade::UpdateMesh(bool recalculateNormal) {
    Upload(stage, shape.strip());
    Upload(left, shape.leftStrip());
    if (blade && !shape.vertices().empty()) {
        blade->SetVertices(shape.vertices());
        blade->SetUVs(shape.uv());
        if (recalculateNormal) blade->RecalculateNormals();
    }
    for (const Ref<Blade>& copy : other_)
        if (copy) copy->UpdateMesh(recalculateNormal);
}

void Blade::ToggleGrindable(bool show) {
    // The face strip stands for both, and the back strip does so if there is no face. If it
    // already has the wanted state, neither is touched.
    MeshRenderer* shown = stageFace ? stageFace.get() : stageBack.get();
    if (!shown || shown->gameObject().activeSelf() == show) return;
    SetActive(stageFace.get(), show);
    SetActive(stageBack.get(), show);
}

void Blade::OnlyModel() { ToggleGrindable(false); }

void Blade::Blink(MeshRenderer& renderer) {
    // Each renderer gets its own material copy, so tweening one strip's colour does not affect the
    // other or the shared `stageMaterial`.
    if (stageMaterial) renderer.material(stageMaterial->Copy());
    const std::shared_ptr<Material> instance = renderer.material();
    // A running blink on this material is ended before the new endless one starts, or the two
    // would fight over the colour. Alpha then swings between 0.2 and 0.5.
    Tween::Kill(instance);
    instance->color(kBlinkDim);
    Tween::MaterialColor(instance, "_Color", kBlinkBright, kBlinkTime).ease(Ease::InSine).loops(-1, LoopType::Yoyo);
}

// ---- grinding ---------------------------------------------------------------------------------

bool Blade::IsStageDone() const {
    // Little left on the main blade ends the stage at once, whatever the copies' strips look like.
    // Otherwise the main blade and every copy must be done.
    if (shape.littleLeft()) return true;
    bool done = shape.stripsNarrow();
    for (const Ref<Blade>& copy : other_)
        if (copy) done = done && copy->IsStageDone();
    return done;
}

bool Blade::GrindStage(int index) {
    // Each wheel needs a matching side entry; if the counts differ or the stages do not fit,
    // nothing changes and no turn is reported.
    if (grinders.size() != shape.grinderIsRight.size() || !shape.stagesFit()) return false;
    const bool turnOver = shape.GrindStage(index);
    stage->vertices(shape.strip());
    stage->RecalculateNormals();
    return turnOver;
}

const Matrix4& Blade::faceFromWorld() {
    const Transform& face = faces.front()->transform();
    // The inverse matrix is kept between calls and computed again when the first face's version
    // changes. The id is compared as well, since another transform could have the same version
    // number.
    if (face.instanceId() != faceFrame_.id || face.version() != faceFrame_.version) {
        faceFrame_.fromWorld = face.worldToLocalMatrix();
        faceFrame_.id = face.instanceId();
        faceFrame_.version = face.version();
    }
    return faceFrame_.fromWorld;
}

Vec3 Blade::ToFace(Vec3 world) { return faceFromWorld().MultiplyPoint3x4(world); }

bool Blade::grindable() const { return !faces.empty() && faces.front() && shape.laidOut(); }

// Gives the world-to-face matrix for converting many points without asking again for each. It is
// valid until the face moves, and empty when the blade has no first face or no layout.
std::optional<Matrix4> Blade::grindFrame() {
    if (!grindable()) return std::nullopt;
    return faceFromWorld();
}

GrindOutcome Blade::Grind(Vec3 point, bool isRight) {
    if (!grindable()) return {};
    return GrindInFrame(ToFace(point), isRight, isAxe());
}

GrindOutcome Blade::BrokenAt(int i) {
    // The mesh is brought up to date first, so the blade on screen shows the state in which it
    // broke. Normals are left alone here.
    UpdateMesh(false);
    return {0.0f, true, transform().TransformPoint(shape.vertices()[static_cast<size_t>(i)])};
}

void Blade::Perfect() {
    shape.Perfect();
    ToggleGrindable(false);
    // An empty target means the shape was never prepared, so there is no finished form to upload.
    if (shape.target().empty()) return;
    UpdateMesh(true);
}

// ---- sharpening -------------------------------------------------------------------------------

void Blade::SharpenStage(bool hasOther) {
    // Lays out the sharpening strips, adding a second one when the shape has a left edge. That
    // strip's renderers are made before `SharpenBlades` runs, because it clones this blade and
    // moves them too.
    if (!shape.laidOut() || !stage) return;
    shape.SharpenStage();
    stage->vertices(shape.strip());
    stage->RecalculateNormals();

    if (shape.leftBlade > Mathf::kEpsilon) {
        // Copied from the first strip to take over its mesh data; its vertices are then replaced
        // by the left edge's.
        left = stage->Copy();
        left->vertices(shape.leftStrip());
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
    if (hasOther) SharpenBlades();
}

// Fans the layers out side by side. Layer 0 stays with this blade, and each further layer is
// hidden and replaced by a full `Blade` copy that can be sharpened separately.
Sequence Blade::SharpenBlades() {
    const size_t n = faces.size();
    Sequence separate = Tween::Sequence();
    if (n == 0) return separate;
    const Vec3 d{kSeparationWidth / static_cast<float>(n), 0.0f, 0.0f};
    // Spreads the blades evenly around the parent's middle by taking off this blade's own x. For
    // three layers and x = 0, the step is about 0.233 and the places are −0.233, 0 and 0.233.
    const Vec3 e = d * (1.0f - static_cast<float>(n)) / 2.0f - Vec3{centerX(), 0.0f, 0.0f};

    for (size_t i = 1; i < n; ++i) {
        SetActive(At(faces, i), false);
        SetActive(At(backs, i), false);
    }
    const auto moveStrips = [&separate](const Blade& b, Vec3 to) {
        for (MeshRenderer* r : {At(b.faces, 0), At(b.backs, 0), b.stageFace.get(), b.stageBack.get(), b.leftFace.get(),
                                b.leftBack.get()})
            if (r) {
                // Ends any earlier move of the same transform, such as the slide from `Prepare`,
                // which would otherwise pull against this one.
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
        // Each copy starts with the whole amount of one blade still to do.
        copy.shape.stageMax = shape.stageMax;
        copy.shape.stageDelta = shape.stageMax;
        copy.PrepareOther();
        moveStrips(copy, e + d * static_cast<float>(i + 1));
        copies.emplace_back(&copy);
    }
    other_ = std::move(copies);
    // The main blade now counts for all layers: with a maximum of 10 and three layers, each copy
    // has 10 and the main blade 30. This must follow the loop, or the copies would take over the
    // multiplied maximum.
    shape.stageMax *= static_cast<float>(n);
    shape.stageDelta *= static_cast<float>(n);
    return separate;
}

void Blade::PrepareOther() {
    // A copy sharpens on its own: the main blade's copies are not its copies.
    other_.clear();
    std::vector<Vec3> vertices = shape.vertices(), strip = shape.strip(), leftStrip = shape.leftStrip();
    std::vector<Vec2> uv = shape.uv();
    if (blade) {
        // Each mesh is copied before use, so that sharpening this blade does not write into the
        // meshes of the blade it was cloned from.
        blade = blade->Copy();
        Show(At(faces, 0), blade);
        Show(At(backs, 0), blade);
        vertices = blade->vertices();
        uv = blade->uv();
    }
    if (stage) {
        stage = stage->Copy();
        Show(stageFace.get(), stage);
        Show(stageBack.get(), stage);
        strip = stage->vertices();
    }
    if (left) {
        left = left->Copy();
        Show(leftFace.get(), left);
        Show(leftBack.get(), left);
        leftStrip = left->vertices();
    }
    // The shape continues from the data in the copied meshes; where a mesh is null, it gets its
    // own current data back.
    shape.Resume(std::move(vertices), std::move(uv), std::move(strip), std::move(leftStrip));
}

// Applies one world point to this blade and its copies, each in its own face's space, and returns
// the largest result of them all.
float Blade::Sharpen(Vec3 point, float width) {
    if (!grindable()) return 0.0f;
    // A sample beyond this blade's points reaches none of its copies either.
    const std::optional<float> own = shape.Sharpen(ToFace(point), width);
    if (!own) return 0.0f;
    float result = *own;
    for (const Ref<Blade>& copy : other_) {
        Blade* c = copy.get();
        if (!c) continue;
        const float before = c->shape.stageDelta;
        result = std::max(result, c->Sharpen(point, width));
        // What a copy has lost is taken off the main total too: if a copy goes from 10 to 9.5, the
        // main blade's remainder drops by another 0.5.
        shape.stageDelta -= before - c->shape.stageDelta;
    }
    return result;
}

Sequence Blade::FinishBlades() {
    Sequence back = Tween::Sequence();
    const auto home = [this](MeshRenderer* layer, size_t i) -> Transform* {
        // With no saved pose, as when `Prepare` has not run, the layer stays where it is.
        // Otherwise its old tween is ended before it is sent home.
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
        // Copy i − 1 stood in for layer i, so the hidden layer takes over the copy's world
        // position before it is shown and does not jump. The copy is switched off, not destroyed;
        // the next `SharpenBlades` removes it.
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
                // All these moves start at 0, so the returned sequence lasts one second however
                // many layers there are; with a single layer it is empty.
                back.Insert(0.0f, Tween::LocalMove(*t, positions_[i], kSeparationTime));
                back.Insert(0.0f, Tween::LocalRotate(*t, angles_[i], kSeparationTime));
            }
    }
    return back;
}

}  // namespace ws
