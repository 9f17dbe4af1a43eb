/*
 * Gives tests readable vectors and tolerant comparisons. Near and SameRotation each reduce two
 * values to a single distance or angle and return a gtest AssertionResult, so EXPECT_TRUE prints
 * both values and the gap when they differ.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace ws::test {

// Formats as "(1, 2, 3)" with the stream's default precision of six significant digits, so two
// vectors that differ slightly can print alike.
inline std::string Show(Vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Computed vectors carry float noise around zero components, where Approximately is (by design)
// as strict as exact equality; tests compare by distance instead.
inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    const float distance = Vec3::Distance(actual, expected);
    // The limit itself passes. A NaN distance fails, since comparing it yields false.
    if (distance <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is " << distance << " away from (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

// Compares by the angle between the rotations, not component by component; the tolerance is in
// degrees and inclusive.
inline ::testing::AssertionResult SameRotation(Quat actual, Quat expected, float toleranceDegrees = 1e-3f) {
    const float angle = Quat::Angle(actual, expected);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees: (" << actual.x << ", "
                                         << actual.y << ", " << actual.z << ", " << actual.w << ") vs ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ", "
                                         << expected.w << ")";
}

}  // namespace ws::test
