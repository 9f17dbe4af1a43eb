#pragma once

#include <functional>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace ws {

/// What one tween animates: it reads the start value from the target when the tween starts
/// and writes eased values back. Internal to the tween library; `Tween`'s factories make them.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;

    /// Reads the start value, after the tween's delay. `relative`: the given end is an offset from it.
    virtual void Capture(bool relative) = 0;
    /// Turns the tween round: it runs from the given value to the current one, and shows the given
    /// value now. False for a track that cannot (punches, shakes, blendables).
    virtual bool From(bool relative) {
        (void)relative;
        return false;
    }
    /// Shows eased progress `t` (overshooting curves leave [0, 1]) after `cycles` whole incremental loops.
    virtual void Apply(float t, int cycles) = 0;
};

/// The arithmetic a value track needs, per animated type.
namespace tween_value {

template <class T>
T Offset(T start, T by) {
    return start + by;
}
/// A relative rotation turns the start by `by` in its own axes.
inline Quat Offset(Quat start, Quat by) { return start * by; }

template <class T>
T Blend(T start, T end, float t, int cycles) {
    return start + (end - start) * (t + static_cast<float>(cycles));
}
inline int Blend(int start, int end, float t, int cycles) {
    return Mathf::RoundToInt(static_cast<float>(start) +
                             static_cast<float>(end - start) * (t + static_cast<float>(cycles)));
}
inline Quat Blend(Quat start, Quat end, float t, int cycles) {
    const Quat within = Quat::SlerpUnclamped(start, end, t);
    if (cycles == 0) return within;
    float degrees = 0;
    Vec3 axis;
    (end * Quat::Inverse(start)).ToAngleAxis(degrees, axis);
    return Quat::AngleAxis(degrees * static_cast<float>(cycles), axis) * within;
}

}  // namespace tween_value

/// A property read and written through a pair of functions.
template <class T>
struct FunctionAccess {
    std::function<T()> get;
    std::function<void(T)> set;
};

/// Tweens one value of type T between a start and an end through `Access` (with `T get()` and
/// `void set(T)`), so transform properties need no std::function on the hot path.
template <class T, class Access>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(Access access, T end) : access_(std::move(access)), param_(end), end_(end) {}

    void Capture(bool relative) override {
        start_ = access_.get();
        end_ = relative ? tween_value::Offset(start_, param_) : param_;
    }
    bool From(bool relative) override {
        end_ = access_.get();
        start_ = relative ? tween_value::Offset(end_, param_) : param_;
        access_.set(start_);
        return true;
    }
    void Apply(float t, int cycles) override { access_.set(tween_value::Blend(start_, end_, t, cycles)); }

private:
    Access access_;
    T param_;  // the end as given: absolute, an offset, or the from value
    T start_{};
    T end_;
};

}  // namespace ws
