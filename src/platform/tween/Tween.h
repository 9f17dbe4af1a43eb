#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenOptions.h"

namespace ws {

class Object;
class RectTransform;
class Transform;

/// Makes tweens and runs them: a documented singleton, like the clock. Every tween and sequence
/// plays as soon as it is made: it starts at the next `Update` and captures its start value then
/// (after its delay). Durations are seconds of game time unless the tween is `unscaled`. A tween
/// of a scene object belongs to it: `Kill(target)` finds it, and it is dropped silently when the
/// object is destroyed. Main thread only; deterministic (no wall clock).
class Tween {
public:
    // Transform moves, in world space or (Local...) the parent's.
    static TweenHandle Move(Transform& transform, Vec3 to, float duration);
    static TweenHandle MoveX(Transform& transform, float to, float duration);
    static TweenHandle MoveY(Transform& transform, float to, float duration);
    static TweenHandle MoveZ(Transform& transform, float to, float duration);
    static TweenHandle LocalMove(Transform& transform, Vec3 to, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float to, float duration);

    /// Rotations to Euler degrees in the given mode, or to a rotation the shortest way.
    static TweenHandle Rotate(Transform& transform, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle Rotate(Transform& transform, Quat to, float duration);
    static TweenHandle LocalRotate(Transform& transform, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& transform, Quat to, float duration);

    /// The local scale, per axis or uniform.
    static TweenHandle Scale(Transform& transform, Vec3 to, float duration);
    static TweenHandle Scale(Transform& transform, float to, float duration);

    /// Changes that add up with other blendable tweens on the same transform.
    static TweenHandle BlendableMoveBy(Transform& transform, Vec3 by, float duration);
    static TweenHandle BlendableLocalMoveBy(Transform& transform, Vec3 by, float duration);
    static TweenHandle BlendableRotateBy(Transform& transform, Vec3 degrees, float duration);
    static TweenHandle BlendableLocalRotateBy(Transform& transform, Vec3 degrees, float duration);
    static TweenHandle BlendableScaleBy(Transform& transform, Vec3 by, float duration);

    /// Local offsets that swing `vibrato` times a second and decay, ending exactly at the start.
    /// Rotation strengths are Euler degrees. `elasticity` in [0, 1]: how far swings pass the start.
    /// Linear by default.
    static TweenHandle PunchPosition(Transform& transform, Vec3 strength, float duration, float vibrato = 10.0f,
                                     float elasticity = 1.0f);
    static TweenHandle PunchRotation(Transform& transform, Vec3 strength, float duration, float vibrato = 10.0f,
                                     float elasticity = 1.0f);
    static TweenHandle PunchScale(Transform& transform, Vec3 strength, float duration, float vibrato = 10.0f,
                                  float elasticity = 1.0f);
    /// Random local offsets within `strength`, `vibrato` jumps a second, each turned from the last
    /// by 180° ± `randomness` degrees, ending exactly at the start. Linear by default.
    static TweenHandle ShakePosition(Transform& transform, float duration, Vec3 strength, float vibrato = 10.0f,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& transform, float duration, Vec3 strength, float vibrato = 10.0f,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& transform, float duration, Vec3 strength, float vibrato = 10.0f,
                                  float randomness = 90.0f, bool fadeOut = true);

    /// From the start position through `points` at constant speed.
    static TweenHandle Path(Transform& transform, std::vector<Vec3> points, float duration, PathOptions options = {});

    // Rect transforms (user interface).
    static TweenHandle AnchorPos(RectTransform& rect, Vec2 to, float duration);
    static TweenHandle AnchorPosX(RectTransform& rect, float to, float duration);
    static TweenHandle AnchorPosY(RectTransform& rect, float to, float duration);
    static TweenHandle SizeDelta(RectTransform& rect, Vec2 to, float duration);

    /// Any value behind a getter and a setter: float, int, Vec2, Vec3, Quat (shortest way) or Color.
    /// Give it `.target(...)` to make it killable by target and dropped with its owner.
    template <class Getter, class Setter>
    static TweenHandle To(Getter getter, Setter setter, std::invoke_result_t<Getter&> to, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        return ToValue(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), to, duration);
    }
    /// The alpha of a colour behind a getter and a setter.
    template <class Getter, class Setter>
    static TweenHandle Fade(Getter getter, Setter setter, float alpha, float duration) {
        std::function<Color()> get(std::move(getter));
        std::function<void(Color)> set(std::move(setter));
        return ToValue(std::function<float()>([get] { return get().a; }),
                       std::function<void(float)>([get, set](float a) {
                           Color c = get();
                           c.a = a;
                           set(c);
                       }),
                       alpha, duration);
    }

    /// A named colour or float of a material (anything with GetColor/SetColor or GetFloat/SetFloat
    /// taking the name), held by shared_ptr: the tween targets it and ends when it is freed.
    template <class M>
    static TweenHandle MaterialColor(const std::shared_ptr<M>& material, std::string name, Color to, float duration) {
        auto [get, set] = ColorAccess(material, std::move(name));
        return To(std::move(get), std::move(set), to, duration).target(material);
    }
    template <class M>
    static TweenHandle MaterialFade(const std::shared_ptr<M>& material, std::string name, float alpha, float duration) {
        auto [get, set] = ColorAccess(material, std::move(name));
        return Fade(std::move(get), std::move(set), alpha, duration).target(material);
    }
    template <class M>
    static TweenHandle MaterialFloat(const std::shared_ptr<M>& material, std::string name, float to, float duration) {
        const std::weak_ptr<M> weak = material;
        return To([weak, name] { const auto m = weak.lock(); return m ? m->GetFloat(name) : 0.0f; },
                  [weak, name](float v) { if (const auto m = weak.lock()) m->SetFloat(name, v); }, to, duration)
            .target(material);
    }

    /// An empty sequence, playing from the next Update; add its steps now.
    static ws::Sequence Sequence();

    /// Advances every tween: game-time ones by `deltaTime`, unscaled ones by `unscaledDeltaTime`.
    /// The frame loop calls it once a frame, after routines and before render.
    static void Update(float deltaTime, float unscaledDeltaTime);
    /// Ends every tween and sequence at once, without callbacks (scene reload).
    static void KillAll();
    /// Ends every tween of `target`, wherever it was started (inside sequences too), completing
    /// each first if asked. Sequences themselves are not a target's tweens.
    static void Kill(const Object& target, bool complete = false);
    static void Kill(const void* target, bool complete = false);
    template <class T>
    static void Kill(const std::shared_ptr<T>& target, bool complete = false) {
        Kill(static_cast<const void*>(target.get()), complete);
    }
    static bool IsTweening(const Object& target);
    static bool IsTweening(const void* target);
    template <class T>
    static bool IsTweening(const std::shared_ptr<T>& target) {
        return IsTweening(static_cast<const void*>(target.get()));
    }
    /// Tweens and sequences alive that run on their own (their nested steps not counted).
    static std::size_t activeCount();

private:
    /// A getter and a setter of a material's named colour that do nothing once the material is gone.
    template <class M>
    static auto ColorAccess(const std::shared_ptr<M>& material, std::string name) {
        const std::weak_ptr<M> weak = material;
        auto get = [weak, name] {
            const auto m = weak.lock();
            return m ? m->GetColor(name) : Color{};
        };
        auto set = [weak, name](Color c) {
            if (const auto m = weak.lock()) m->SetColor(name, c);
        };
        return std::pair{std::move(get), std::move(set)};
    }

    static TweenHandle ToValue(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static TweenHandle ToValue(std::function<int()> get, std::function<void(int)> set, int to, float duration);
    static TweenHandle ToValue(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
    static TweenHandle ToValue(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    static TweenHandle ToValue(std::function<Quat()> get, std::function<void(Quat)> set, Quat to, float duration);
    static TweenHandle ToValue(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
};

}  // namespace ws
