/*
 * Builds the tweens callers ask for. A factory picks a track (a small accessor wrapped in a
 * ValueTrack, or one of the special tracks), Make hands it to the shared TweenRunner with a
 * duration and ease, and On tags the result with the scene object it changes. Killing, querying
 * and updating go to that same runner, so nothing here keeps state of its own.
 */
#include "platform/tween/Tween.h"

#include "platform/scene/Object.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Transform.h"
#include "platform/tween/BlendTrack.h"
#include "platform/tween/PathTrack.h"
#include "platform/tween/PunchTrack.h"
#include "platform/tween/RotationTrack.h"
#include "platform/tween/ShakeTrack.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenTrack.h"

namespace ws {
namespace {

// Direct accessors for transform properties: no std::function between a tween and its target.
struct WorldPosition {
    // Not owned: the accessor doesn't keep the transform alive, so the tween must not be stepped
    // once the transform is gone.
    Transform* t;
    Vec3 get() const { return t->position(); }
    void set(Vec3 v) const { t->position(v); }
};
struct LocalPosition {
    Transform* t;
    Vec3 get() const { return t->localPosition(); }
    void set(Vec3 v) const { t->localPosition(v); }
};
/// One axis of a position, the others left as they are at each step.
template <class Position>
struct PositionAxis {
    Position position;
    int axis;
    float get() const { return position.get()[axis]; }
    void set(float v) const {
        // Read again at each step rather than remembered from the start, so MoveX and MoveY can
        // run together on one transform: each keeps what the other has just written.
        Vec3 p = position.get();
        p[axis] = v;
        position.set(p);
    }
};
struct WorldRotation {
    Transform* t;
    Quat get() const { return t->rotation(); }
    void set(Quat q) const { t->rotation(q); }
};
struct LocalRotation {
    Transform* t;
    Quat get() const { return t->localRotation(); }
    void set(Quat q) const { t->localRotation(q); }
};
struct LocalScale {
    Transform* t;
    Vec3 get() const { return t->localScale(); }
    void set(Vec3 v) const { t->localScale(v); }
};
struct AnchoredPosition {
    RectTransform* r;
    Vec2 get() const { return r->anchoredPosition(); }
    void set(Vec2 v) const { r->anchoredPosition(v); }
};
struct AnchoredAxis {
    RectTransform* r;
    // 0 or 1, since an anchored position has two components.
    int axis;
    float get() const { return r->anchoredPosition()[axis]; }
    void set(float v) const {
        // As in PositionAxis, the other component is taken fresh so that tweens of x and y don't
        // undo each other.
        Vec2 p = r->anchoredPosition();
        p[axis] = v;
        r->anchoredPosition(p);
    }
};
struct SizeDeltaOf {
    RectTransform* r;
    Vec2 get() const { return r->sizeDelta(); }
    void set(Vec2 v) const { r->sizeDelta(v); }
};

// Ownership of the track passes to the runner here. OutQuad is the default, so a factory that
// needs steady progress has to pass Linear, as the punches and shakes do.
TweenHandle Make(std::unique_ptr<TweenTrack> track, float duration, Ease ease = Ease::OutQuad) {
    return TweenHandle(TweenRunner::instance().Create(std::move(track), duration, ease));
}

// T is deduced from the end value and must be the type the accessor gets and sets: a float for one
// axis, a Vec3 for a whole position.
template <class T, class Access>
TweenHandle MakeValue(Access access, T to, float duration) {
    return Make(std::make_unique<ValueTrack<T, Access>>(std::move(access), to), duration);
}

// Scene objects are targets by their Object address, the same one Kill(const Object&) looks for.
TweenHandle On(const Object& target, TweenHandle tween) { return tween.target(target); }

}  // namespace

TweenHandle Tween::Move(Transform& t, Vec3 to, float d) { return On(t, MakeValue(WorldPosition{&t}, to, d)); }
TweenHandle Tween::MoveX(Transform& t, float to, float d) { return On(t, MakeValue(PositionAxis<WorldPosition>{{&t}, 0}, to, d)); }
TweenHandle Tween::MoveY(Transform& t, float to, float d) { return On(t, MakeValue(PositionAxis<WorldPosition>{{&t}, 1}, to, d)); }
TweenHandle Tween::MoveZ(Transform& t, float to, float d) { return On(t, MakeValue(PositionAxis<WorldPosition>{{&t}, 2}, to, d)); }
TweenHandle Tween::LocalMove(Transform& t, Vec3 to, float d) { return On(t, MakeValue(LocalPosition{&t}, to, d)); }
TweenHandle Tween::LocalMoveX(Transform& t, float to, float d) { return On(t, MakeValue(PositionAxis<LocalPosition>{{&t}, 0}, to, d)); }
TweenHandle Tween::LocalMoveY(Transform& t, float to, float d) { return On(t, MakeValue(PositionAxis<LocalPosition>{{&t}, 1}, to, d)); }
TweenHandle Tween::LocalMoveZ(Transform& t, float to, float d) { return On(t, MakeValue(PositionAxis<LocalPosition>{{&t}, 2}, to, d)); }

// The flag after mode picks the rotation RotationTrack works on: false for world, true for local.
TweenHandle Tween::Rotate(Transform& t, Vec3 to, float d, RotateMode mode) {
    return On(t, Make(std::make_unique<RotationTrack>(t, to, mode, false), d));
}
// A quaternion carries no count of turns, so there is no mode to choose; a spin past 360 degrees
// needs the Euler overload with FastBeyond360.
TweenHandle Tween::Rotate(Transform& t, Quat to, float d) { return On(t, MakeValue(WorldRotation{&t}, to, d)); }
TweenHandle Tween::LocalRotate(Transform& t, Vec3 to, float d, RotateMode mode) {
    return On(t, Make(std::make_unique<RotationTrack>(t, to, mode, true), d));
}
TweenHandle Tween::LocalRotate(Transform& t, Quat to, float d) { return On(t, MakeValue(LocalRotation{&t}, to, d)); }

TweenHandle Tween::Scale(Transform& t, Vec3 to, float d) { return On(t, MakeValue(LocalScale{&t}, to, d)); }
// A uniform scale: 2 becomes (2, 2, 2) and goes through the Vec3 overload, which also sets the
// target.
TweenHandle Tween::Scale(Transform& t, float to, float d) { return Scale(t, Vec3::one() * to, d); }

// Two of these on one transform add up: moves by 1 and by 2 on x, run together, end 3 further on,
// where two plain Moves would overwrite each other.
TweenHandle Tween::BlendableMoveBy(Transform& t, Vec3 by, float d) {
    return On(t, Make(std::make_unique<BlendTrack>(t, BlendTrack::Kind::Move, by), d));
}
TweenHandle Tween::BlendableLocalMoveBy(Transform& t, Vec3 by, float d) {
    return On(t, Make(std::make_unique<BlendTrack>(t, BlendTrack::Kind::LocalMove, by), d));
}
TweenHandle Tween::BlendableRotateBy(Transform& t, Vec3 degrees, float d) {
    return On(t, Make(std::make_unique<BlendTrack>(t, BlendTrack::Kind::Rotate, degrees), d));
}
TweenHandle Tween::BlendableLocalRotateBy(Transform& t, Vec3 degrees, float d) {
    return On(t, Make(std::make_unique<BlendTrack>(t, BlendTrack::Kind::LocalRotate, degrees), d));
}
TweenHandle Tween::BlendableScaleBy(Transform& t, Vec3 by, float d) {
    return On(t, Make(std::make_unique<BlendTrack>(t, BlendTrack::Kind::Scale, by), d));
}

// The duration goes in twice and both must agree: the track multiplies it by vibrato to get its
// number of swings, and the tween uses it as its length. Linear keeps the swings evenly spaced;
// OutQuad is at 0.75 by half time and would crowd three quarters of them into the first half.
TweenHandle Tween::PunchPosition(Transform& t, Vec3 strength, float d, float vibrato, float elasticity) {
    return On(t, Make(std::make_unique<PunchTrack>(t, TransformChannel::Position, strength, d, vibrato, elasticity), d,
                      Ease::Linear));
}
TweenHandle Tween::PunchRotation(Transform& t, Vec3 strength, float d, float vibrato, float elasticity) {
    return On(t, Make(std::make_unique<PunchTrack>(t, TransformChannel::Rotation, strength, d, vibrato, elasticity), d,
                      Ease::Linear));
}
TweenHandle Tween::PunchScale(Transform& t, Vec3 strength, float d, float vibrato, float elasticity) {
    return On(t, Make(std::make_unique<PunchTrack>(t, TransformChannel::Scale, strength, d, vibrato, elasticity), d,
                      Ease::Linear));
}

// Duration comes before strength here, the reverse of the punches. The seed is drawn when the
// tween is created and stays in the track, so another shake asks for its own.
TweenHandle Tween::ShakePosition(Transform& t, float d, Vec3 strength, float vibrato, float randomness, bool fadeOut) {
    return On(t, Make(std::make_unique<ShakeTrack>(t, TransformChannel::Position, strength, d, vibrato, randomness,
                                                   fadeOut, TweenRunner::instance().NextSeed()),
                      d, Ease::Linear));
}
TweenHandle Tween::ShakeRotation(Transform& t, float d, Vec3 strength, float vibrato, float randomness, bool fadeOut) {
    return On(t, Make(std::make_unique<ShakeTrack>(t, TransformChannel::Rotation, strength, d, vibrato, randomness,
                                                   fadeOut, TweenRunner::instance().NextSeed()),
                      d, Ease::Linear));
}
TweenHandle Tween::ShakeScale(Transform& t, float d, Vec3 strength, float vibrato, float randomness, bool fadeOut) {
    return On(t, Make(std::make_unique<ShakeTrack>(t, TransformChannel::Scale, strength, d, vibrato, randomness,
                                                   fadeOut, TweenRunner::instance().NextSeed()),
                      d, Ease::Linear));
}

// The transform's position at capture becomes the first point, so points needn't contain it. Under
// the default OutQuad the transform slows towards the end; even speed over the whole path takes
// Linear.
TweenHandle Tween::Path(Transform& t, std::vector<Vec3> points, float d, PathOptions options) {
    return On(t, Make(std::make_unique<PathTrack>(t, std::move(points), options), d));
}

TweenHandle Tween::AnchorPos(RectTransform& r, Vec2 to, float d) { return On(r, MakeValue(AnchoredPosition{&r}, to, d)); }
TweenHandle Tween::AnchorPosX(RectTransform& r, float to, float d) { return On(r, MakeValue(AnchoredAxis{&r, 0}, to, d)); }
TweenHandle Tween::AnchorPosY(RectTransform& r, float to, float d) { return On(r, MakeValue(AnchoredAxis{&r, 1}, to, d)); }
TweenHandle Tween::SizeDelta(RectTransform& r, Vec2 to, float d) { return On(r, MakeValue(SizeDeltaOf{&r}, to, d)); }

// The ToValue overloads set no target, having no object to name, so a caller who wants to kill or
// query such a tween by target must set one. Whatever the functions refer to has to outlive the
// tween.
TweenHandle Tween::ToValue(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return MakeValue(FunctionAccess<float>{std::move(get), std::move(set)}, to, d);
}
TweenHandle Tween::ToValue(std::function<int()> get, std::function<void(int)> set, int to, float d) {
    return MakeValue(FunctionAccess<int>{std::move(get), std::move(set)}, to, d);
}
TweenHandle Tween::ToValue(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float d) {
    return MakeValue(FunctionAccess<Vec2>{std::move(get), std::move(set)}, to, d);
}
TweenHandle Tween::ToValue(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float d) {
    return MakeValue(FunctionAccess<Vec3>{std::move(get), std::move(set)}, to, d);
}
TweenHandle Tween::ToValue(std::function<Quat()> get, std::function<void(Quat)> set, Quat to, float d) {
    return MakeValue(FunctionAccess<Quat>{std::move(get), std::move(set)}, to, d);
}
TweenHandle Tween::ToValue(std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
    return MakeValue(FunctionAccess<Color>{std::move(get), std::move(set)}, to, d);
}

// The ws:: is needed in the body because inside Tween the plain name Sequence means this function.
ws::Sequence Tween::Sequence() { return ws::Sequence(TweenRunner::instance().CreateSequence()); }

// Meant for one call per frame: a second call would move the tweens on by the same time again.
void Tween::Update(float deltaTime, float unscaledDeltaTime) { TweenRunner::instance().Update(deltaTime, unscaledDeltaTime); }
void Tween::KillAll() { TweenRunner::instance().KillAll(); }
// The pointer is taken from the Object itself; one made from a derived type could hold a different
// address and miss what On stored.
void Tween::Kill(const Object& target, bool complete) { Kill(static_cast<const void*>(&target), complete); }
// A null target does nothing and doesn't reach the runner.
void Tween::Kill(const void* target, bool complete) {
    if (target) TweenRunner::instance().Kill(target, complete);
}
// Has to convert the same way as Kill, or the two would disagree about which tweens belong to an
// object.
bool Tween::IsTweening(const Object& target) { return IsTweening(static_cast<const void*>(&target)); }
// Null gives false without asking the runner.
bool Tween::IsTweening(const void* target) { return target && TweenRunner::instance().IsTweening(target); }
std::size_t Tween::activeCount() { return TweenRunner::instance().activeCount(); }

}  // namespace ws
