/*
 * Wraps an AnimationCurve, testing for no keys first so that its own empty-curve result doesn't
 * matter.
 */
#include "platform/tween/EaseCurve.h"

#include <utility>

namespace ws {

EaseCurve::EaseCurve(std::vector<AnimationCurve::Keyframe> keys) : curve_(std::move(keys)) {}

float EaseCurve::Evaluate(float time) const { return curve_.keys().empty() ? time : curve_.Evaluate(time); }

}  // namespace ws
