/*
 * Shows a growing item's parts as locked, open or hidden, and frees its pieces when a weapon hits.
 * The saved count divides the children by index: those below it are open, the rest locked.
 * `SetLocked` stores a part's materials before covering them and `SetUnlocked` deals them back, so
 * both must walk the renderers in the same order. A copy meant for cutting goes through `Prepare`,
 * which gathers the pieces that `Hitted` later releases; a display copy goes through `OnlyModel`
 * or `OnlyPart` instead.
 */
#include "weapons/Item.h"

#include <algorithm>

#include "core/Data.h"  // the unlocked parts are a saved value
#include "platform/physics/CollisionDetectionMode.h"  // freed pieces are swept, not stepped
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"  // a display model loses its bodies at the end of the frame
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "weapons/Cuttable.h"

namespace ws {

namespace {

constexpr float kTurnSeconds = 9.0f;
constexpr float kPunch = 0.2f;
constexpr float kPunchSeconds = 0.5f;

// The part's renderers in the order both locking and unlocking walk them, hidden ones too: a copy
// dressed while hidden (the tile of an item not yet won) must still look locked once it shows.
std::vector<MeshRenderer*> PartRenderers(const Transform& part) {
    // Saved materials are matched to renderers by position alone, so a part's enabled renderers
    // must stay the same between locking and unlocking.
    std::vector<MeshRenderer*> found;
    for (MeshRenderer* renderer : part.gameObject().GetComponentsInChildren<MeshRenderer>(true))
        if (renderer->enabled()) found.push_back(renderer);
    return found;
}

}  // namespace

int Item::unlocked() const {
    const int start = startUnlocked ? 1 : 0;
    return std::max(start, Data::Get(id, 0));
}

void Item::unlocked(int count) { Data::Set(id, count); }

int Item::count() const { return transform().childCount(); }

float Item::progress() const {
    // Two open parts of five give 0.4. An item without children counts as complete, which also
    // avoids dividing by zero. The result can pass 1, since the saved count is not clamped.
    const int parts = count();
    return parts == 0 ? 1.0f : static_cast<float>(unlocked()) / static_cast<float>(parts);
}

void Item::Prepare() {
    // Forgets the stored materials, so the parts must be in their own look here; otherwise
    // `SetLocked` would store the locked material as theirs.
    materials_.clear();
    cuttables_.clear();
    for (Cuttable* piece : gameObject().GetComponentsInChildren<Cuttable>(true)) cuttables_.emplace_back(piece);
    const int open = unlocked();
    for (int i = 0; i < count(); ++i)
        if (i >= open) SetLocked(i);
    if (open >= 1) Rotate();
}

void Item::OnlyModel() {
    materials_.clear();
    cuttables_.clear();
    for (Cuttable* piece : gameObject().GetComponentsInChildren<Cuttable>(true)) {
        GameObject& object = piece->gameObject();
        scene().Destroy(*piece);
        if (MeshCollider* collider = object.GetComponent<MeshCollider>()) scene().Destroy(*collider);
        if (Rigidbody* body = object.GetComponent<Rigidbody>()) scene().Destroy(*body);
    }
}

void Item::OnlyPart() {
    OnlyModel();
    // The count doubles as the index of the next part: with 2 open, child 2 is the third part and
    // keeps its look. When all are open no index matches, and every part is locked.
    const int next = unlocked();
    for (int i = 0; i < count(); ++i)
        if (i != next) SetLocked(i);
}

void Item::SetLocked(int index) {
    // Locking a part twice would overwrite its stored materials with the locked one, so an index
    // already in the map is skipped.
    if (index < 0 || index >= count() || materials_.count(index) != 0) return;
    std::vector<std::shared_ptr<Material>> own;
    for (MeshRenderer* renderer : PartRenderers(transform().GetChild(index))) {
        const auto& slots = renderer->sharedMaterials();
        // One flat list per part: renderers with 2 and 1 slots store three entries. They are
        // copied before the next line replaces them.
        own.insert(own.end(), slots.begin(), slots.end());
        renderer->sharedMaterials(std::vector<std::shared_ptr<Material>>(slots.size(), lockedMaterial));
    }
    materials_.emplace(index, std::move(own));
}

void Item::SetUnlocked(int index, bool punch) {
    if (index < 0 || index >= count()) return;
    Transform& part = transform().GetChild(index);
    part.gameObject().SetActive(true);
    const auto saved = materials_.find(index);
    // A part that was never locked has nothing to get back and is not punched either; it has just
    // been made active.
    if (saved == materials_.end()) return;
    // Runs on across renderers: with 2 and 1 slots, the first takes entries 0 and 1, the second
    // entry 2.
    size_t next = 0;
    for (MeshRenderer* renderer : PartRenderers(part)) {
        std::vector<std::shared_ptr<Material>> slots(renderer->sharedMaterials().size());
        for (auto& slot : slots)
            if (next < saved->second.size()) slot = saved->second[next++];
        renderer->sharedMaterials(std::move(slots));
    }
    if (punch) Tween::PunchScale(part, part.localScale() * kPunch, kPunchSeconds, 4.0f, 1.0f);
}

void Item::UpdateLocked() {
    const int open = unlocked();
    for (int i = 0; i < count(); ++i) {
        if (i < open)
            SetUnlocked(i, false);
        else
            SetLocked(i);
    }
}

// Switches objects on and off without touching materials, so a locked part shown again still has
// the locked look.
void Item::HideLocked() {
    const int open = unlocked();
    for (int i = 0; i < count(); ++i) transform().GetChild(i).gameObject().SetActive(i < open);
}

void Item::ShowLocked() {
    for (int i = 0; i < count(); ++i) transform().GetChild(i).gameObject().SetActive(true);
}

void Item::Rotate() {
    // A full turn ends where it began, so restarting at linear speed shows no jump. The rotate
    // mode keeps 360 from being shortened to no turn at all.
    Tween::Rotate(transform(), Vec3(0, 360, 0), kTurnSeconds, RotateMode::FastBeyond360)
        .loops(-1, LoopType::Restart)
        .ease(Ease::Linear);
}

// Works by target, so it ends any other tween on this transform too, but not a punch, which runs
// on the part.
void Item::StopRotate() { Tween::Kill(transform()); }

void Item::Hitted(Vec3 pos) {
    (void)pos;  // every piece falls free, wherever the blow landed
    ++piecesHit_;
    for (const Ref<Cuttable>& ref : cuttables_) {
        Cuttable* piece = ref.get();
        Rigidbody* body = piece ? piece->body() : nullptr;
        // A piece may have been destroyed since `Prepare`, or have no body; the others are still
        // freed.
        if (!body) continue;
        body->isKinematic(false);
        body->collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    }
}

}  // namespace ws
