/*
 * Runs a finished weapon through breaking, cutting and showing off. `CollectParts` finds the body,
 * boxes and blade that the other methods rely on, and `Start` leaves the weapon kinematic with its
 * boxes off. `Cut` builds a leap and a sweep, with `CutStart` between them and `CutStop` after, so
 * the boxes are live and the game slows just for the sweep. `Break` trims the blade and drops its
 * tip, and `End` brings the weapon before the camera to turn. Callbacks hold weak references,
 * because the weapon can be destroyed in the middle of a swing.
 */
#include "weapons/Weapon.h"

#include <functional>
#include <optional>
#include <string>

#include "core/Data.h"
#include "effects/Effect.h"
#include "geometry/Blade.h"  // the blade a break and a slice cut, layer by layer
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CollisionDetectionMode.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/slicing/MeshSlicer.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "weapons/Handle.h"

namespace ws {

namespace {
// How far in front of the camera the showcase turns the weapon.
constexpr float kShowcaseDepth = 2.0f;
// The swing's two beats; the blade's middle passes through the item, however long the blade.
constexpr float kLeapSeconds = 0.5f;
constexpr float kSweepSeconds = 0.3f;
// The leap ends at plus this angle and the sweep at minus it, a difference of 60 degrees.
constexpr float kSwingTilt = 30.0f;
// Slow motion through the cutting window, with a physics step as much finer.
constexpr float kSlowTimeScale = 0.1f;
// Scaled down as much as the clock, 0.02 * 0.1 = 0.002, so physics still makes 50 steps per real
// second.
constexpr float kSlowFixedStep = 0.002f;
constexpr float kRealFixedStep = 0.02f;
constexpr float kSlowChangeSeconds = 0.25f;

// A broken tip with no more vertices than this is too small to fall.
constexpr int kFewestTipVertices = 4;
constexpr float kTipLifetime = 2.0f;
const Vec3 kTipTumble{0.03f, 0.0f, 0.0f};

// The game's clock and physics step eased towards a new pace; the tweens die with `owner`.
void ChangePace(GameObject& owner, float timeScale, float fixedStep, std::function<void()> done) {
    Tween::To([] { return Time::timeScale(); }, [](float s) { Time::timeScale(s); }, timeScale, kSlowChangeSeconds)
        .target(owner);
    auto step = Tween::To([] { return Time::fixedDeltaTime(); }, [](float s) { Time::fixedDeltaTime(s); }, fixedStep,
                          kSlowChangeSeconds)
                    .target(owner);
    // Both tweens last equally long, so the end of this one stands for both. If `owner` dies
    // first, `done` is not relied on: `OnDestroy` restores the pace.
    if (done) step.onComplete(std::move(done));
}

}  // namespace

bool Weapon::unlocked() const { return Data::Get(id, 0) == 1; }

void Weapon::unlocked(bool unlocked) { Data::Set(id, unlocked ? 1 : 0); }

void Weapon::Awake() { CollectParts(); }

void Weapon::Start() {
    // Until `CutStart` the weapon is moved by tweens alone, and its boxes must not touch an item
    // on the way.
    if (Rigidbody* body = body_.get()) body->isKinematic(true);
    for (const Ref<BoxCollider>& box : boxes_)
        if (BoxCollider* b = box.get()) b->enabled(false);
}

void Weapon::CollectParts() {
    body_ = GetComponent<Rigidbody>();
    boxes_.clear();
    for (BoxCollider* box : gameObject().GetComponentsInChildren<BoxCollider>()) boxes_.emplace_back(box);
    blade = GetComponentInChildren<Blade>();
    handle = GetComponentInChildren<Handle>();
    broken = false;
}

// Stops the swing and the showcase, which target the transform. The pace tweens target the game
// object and are not matched by this.
void Weapon::OnDisable() { Tween::Kill(transform()); }

void Weapon::OnDestroy() {
    // Taken away in slow motion (a skipped level): the game must not stay slowed.
    if (!slowed_) return;
    // Set at once rather than eased, since tweens tied to this object end with it. `slowed_` stays
    // true until the easing back has finished, so a weapon destroyed during that easing is covered
    // too.
    Time::timeScale(1.0f);
    Time::fixedDeltaTime(kRealFixedStep);
}

void Weapon::OnlyModel() {
    // The references are gathered anew so that what gets destroyed below is what this object holds
    // now.
    CollectParts();
    if (Blade* b = blade.get()) {
        // The blade has to strip itself while it still exists, so this comes before its
        // destruction.
        b->OnlyModel();
        scene().DestroyImmediate(*b);
    }
    for (const Ref<BoxCollider>& box : boxes_)
        if (BoxCollider* b = box.get()) scene().DestroyImmediate(*b);
    boxes_.clear();
    if (Rigidbody* body = body_.get()) scene().DestroyImmediate(*body);
    enabled(false);
    // Listed after the blade's own clean-up, so `SetLocked` works on the renderers that remain.
    renderers.clear();
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>()) renderers.emplace_back(renderer);
}

void Weapon::SetLocked() {
    if (!lockedMaterial) return;
    for (const Ref<MeshRenderer>& ref : renderers) {
        MeshRenderer* renderer = ref.get();
        if (!renderer) continue;
        const size_t slots = renderer->sharedMaterials().size();
        // A renderer without slots still gets one, so that it shows the locked material too.
        renderer->sharedMaterials(std::vector<std::shared_ptr<Material>>(slots == 0 ? 1 : slots, lockedMaterial));
    }
}

Bounds Weapon::GetBounds() const {
    // Starts empty rather than as a box at the origin, which would stretch the result to the
    // world's centre. With no enabled renderer the answer is a box of zero size at the weapon's
    // position.
    std::optional<Bounds> bounds;
    for (const MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        if (bounds)
            bounds->Encapsulate(renderer->bounds());
        else
            bounds = renderer->bounds();
    }
    return bounds.value_or(Bounds(transform().position(), Vec3::zero()));
}

void Weapon::Break(Vec3 point) {
    if (Blade* b = blade.get()) b->ToggleGrindable(false);
    Slice(point);
    // Set even when `Slice` found no face or the plane missed the blade, so it records that the
    // break took place, not that a tip fell.
    broken = true;
}

// Cuts the first front face only and gives the two halves to all layers, front and back, so the
// layers are expected to share one outline and local space.
void Weapon::Slice(Vec3 point) {
    Blade* b = blade.get();
    MeshRenderer* face = b && !b->faces.empty() ? b->faces.front().get() : nullptr;
    if (!face) return;
    // The grinding pose lays the blade's length along world x, so this plane cuts across it.
    const auto hull = MeshSlicer::Slice(face->gameObject(), point, Vec3::right(), face->sharedMaterial());
    if (!hull) return;

    // Decides only whether a tip falls: 4 vertices drop nothing, 5 do. The blade below is
    // shortened either way.
    if (hull->lower->vertexCount() > kFewestTipVertices) {
        const Bounds tip = hull->lower->bounds();
        const int layer = Physics::NameToLayer("Cuttable");
        for (size_t i = 0; i < b->faces.size(); ++i) {
            GameObject& piece = scene().CreateObject("Broken Tip " + std::to_string(i));
            if (layer >= 0) piece.layer(layer);
            piece.transform().position(b->transform().position());
            piece.transform().eulerAngles(b->transform().eulerAngles());
            // Pairs the front and back of one layer; a layer with no back of its own gives null
            // here and is passed over.
            for (const Ref<MeshRenderer>* side : {&b->faces[i], i < b->backs.size() ? &b->backs[i] : nullptr}) {
                const MeshRenderer* original = side ? side->get() : nullptr;
                if (!original) continue;
                GameObject& copy = scene().Instantiate(original->gameObject());
                // Keeping the world pose leaves the copy exactly where the blade was, whatever the
                // new parent's position.
                copy.transform().SetParent(&piece.transform(), true);
                if (MeshFilter* filter = copy.GetComponent<MeshFilter>()) filter->sharedMesh(hull->lower);
            }
            // The bounds come from a front face, while the piece may have a back as well. Centring
            // on z 0 and doubling the depth covers both: a depth of 0.1 gives a box from -0.1 to
            // 0.1.
            piece.AddComponent<BoxCollider>(Vec3(tip.center.x, tip.center.y, 0.0f),
                                            Vec3(tip.size.x, tip.size.y, 2.0f * tip.size.z));
            piece.AddComponent<Rigidbody>().AddTorque(kTipTumble, ForceMode::Impulse);
            scene().Destroy(piece, kTipLifetime);
        }
    }

    for (const auto* sides : {&b->faces, &b->backs})
        for (const Ref<MeshRenderer>& side : *sides)
            if (MeshRenderer* renderer = side.get())
                if (MeshFilter* filter = renderer->GetComponent<MeshFilter>()) filter->sharedMesh(hull->upper);
}

Sequence Weapon::Cut(const Ray& start, const Ray& end, float reach) {
    // An earlier swing or showcase would fight over the same pose. Without a body the caller still
    // gets a sequence, just an empty one.
    Tween::Kill(transform());
    Sequence sequence = Tween::Sequence();
    Rigidbody* body = body_.get();
    if (!body) return sequence;

    // The normal of the plane the two rays span, used for both poses so the blade keeps to one
    // plane. Parallel rays would make it zero, so the directions must differ.
    const Vec3 up = Vec3::Cross(end.direction, start.direction);
    const Vec3 first = (Quat::LookRotation(start.direction, up) * Quat::Euler(-90.0f, 180.0f, kSwingTilt)).eulerAngles();
    const Vec3 last = (Quat::LookRotation(end.direction, up) * Quat::Euler(-90.0f, 180.0f, -kSwingTilt)).eulerAngles();
    // Continues y from the first pose by the shorter way: from 350 to 10 the difference is 20, so
    // the target is 370 and the blade does not swing back through 340 degrees.
    const Vec3 sweepTo(last.x, first.y + Mathf::DeltaAngle(first.y, last.y), last.z);

    // The weapon's origin sits where its blade meets the handle; the blade runs out along the rays.
    const Blade* b = blade.get();
    // Pulls the origin back so that the blade's middle, not the handle, travels at `reach`: with
    // reach 3, centre 0.5 and scale 2 the origin runs at 3 - 1 = 2.
    const float depth = reach - (b ? b->centerY() * transform().lossyScale().y : 0.0f);
    // The tween functions may be called after the body is gone; the getters then answer zero or
    // identity and the setters do nothing.
    Ref<Rigidbody> ref(body);
    const auto position = [ref] { return ref ? ref->position() : Vec3::zero(); };
    const auto move = [ref](Vec3 p) { if (Rigidbody* r = ref.get()) r->MovePosition(p); };
    const auto rotation = [ref] { return ref ? ref->rotation() : Quat::identity(); };
    const auto turn = [ref](Quat q) { if (Rigidbody* r = ref.get()) r->MoveRotation(q); };

    // The body is what moves, but the target is the transform, so that `OnDisable` or another
    // `Cut` can end the swing through it.
    sequence.Append(Tween::To(position, move, start.origin + start.direction * depth, kLeapSeconds).target(transform()));
    sequence.Join(Tween::To(rotation, turn, Quat::Euler(first), kLeapSeconds).target(transform()));
    Ref<Weapon> self(this);
    // Placed between the two beats: the boxes come on when the leap has landed and the sweep is
    // about to begin.
    sequence.AppendCallback([self] {
        if (Weapon* w = self.get()) w->CutStart();
    });
    sequence.Append(Tween::To(position, move, end.origin + end.direction * depth, kSweepSeconds).target(transform()));
    sequence.Join(Tween::To(rotation, turn, Quat::Euler(sweepTo), kSweepSeconds).target(transform()));
    sequence.AppendCallback([self] {
        if (Weapon* w = self.get()) w->CutStop();
    });
    return sequence;
}

void Weapon::CutStart() {
    if (Effect* effect = Effect::active()) effect->Slash();
    if (Rigidbody* body = body_.get()) {
        body->isKinematic(false);
        body->collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    }
    for (const Ref<BoxCollider>& box : boxes_)
        if (BoxCollider* b = box.get()) b->enabled(true);
    // Set before the easing begins, so a weapon destroyed partway through it still restores the
    // clock.
    slowed_ = true;
    ChangePace(gameObject(), kSlowTimeScale, kSlowFixedStep, nullptr);
}

void Weapon::CutStop() {
    // Undoes `CutStart` in reverse order: boxes, then collision mode, then kinematic.
    for (const Ref<BoxCollider>& box : boxes_)
        if (BoxCollider* b = box.get()) b->enabled(false);
    if (Rigidbody* body = body_.get()) {
        body->collisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
        body->isKinematic(true);
    }
    Ref<Weapon> self(this);
    ChangePace(gameObject(), 1.0f, kRealFixedStep, [self] {
        if (Weapon* w = self.get()) w->slowed_ = false;
    });
}

void Weapon::End() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    // Halfway across and a third of the height: on a 1080 by 1920 screen, the point (540, 640).
    const Ray ray = camera->ScreenPointToRay(Vec3(Screen::width() * 0.5f, Screen::height() / 3.0f, 0.0f));
    const Vec3 spot = ray.origin + ray.direction * kShowcaseDepth;
    Transform& t = transform();
    Ref<Weapon> self(this);
    Tween::Move(t, spot, 1.0f).onComplete([self, spot] {
        // Sets the exact spot at the end, because the bobbing that follows is measured from it.
        if (Weapon* w = self.get()) w->transform().position(spot);
    });
    Tween::Rotate(t, Vec3::zero(), 1.0f).onComplete([self] {
        Weapon* w = self.get();
        if (!w) return;
        Transform& turning = w->transform();
        turning.rotation(Quat::identity());
        // Clears what is left on the transform so the endless turn and bob start alone, from an
        // upright pose.
        Tween::Kill(turning);
        // Each loop adds another -90 degrees to the last, a full turn every four seconds.
        Tween::Rotate(turning, Vec3(0, -90, 0), 1.0f, RotateMode::LocalAxisAdd)
            .loops(-1, LoopType::Incremental)
            .ease(Ease::Linear);
        // A blendable move adds its offset instead of owning the position: 0.1 up in one second
        // and back down in the next.
        Tween::BlendableMoveBy(turning, Vec3(0, 0.1f, 0), 1.0f).loops(-1, LoopType::Yoyo).ease(Ease::InOutQuad);
    });
}

}  // namespace ws
