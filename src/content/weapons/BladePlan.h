#pragma once

#include <string>
#include <vector>

#include "content/weapons/HandleFit.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vec3.h"

namespace ws {

/// The settings of one grinding wheel, as a `Grinder` takes them.
struct WheelPlan {
    /// "straight", "bulging", "waisted" or "stepped": how its profile reads.
    std::string profile = "straight";
    AnimationCurve curve = AnimationCurve::Constant(1.0f);
    /// x: length along the axis; y: the depth of its deepest sample below the axis.
    Vec3 size{1.0f, 1.0f, 1.0f};
    float step = 0.1f;
    int edges = 16;
    float rotationSpeed = 360.0f;
    /// How much lower than its usual top the drag stops while this wheel grinds.
    float dragDrop = 0.0f;
};

/// One grinding stage: the edge it works, where that edge is at each point once it is done, and its wheel.
struct StagePlan {
    bool isRight = true;
    /// One x per blade point (P entries, blade-local).
    std::vector<float> target;
    WheelPlan wheel;
};

/// Where one layer of the blade sits in the finished weapon: its local pose under the blade.
struct LayerPose {
    Vec3 position;
    Vec3 eulerAngles;
};

/// Everything a weapon template's blade is made of, derived from a design: the `Blade` fields,
/// the target rows its meshes are made of, its stages and wheels, and the handle that fits it.
struct BladePlan {
    std::string family;
    /// x: the brick's half-width; y: the length; z: the brick's half-thickness.
    Vec3 size{0.2f, 1.0f, 0.01f};
    float step = 0.05f;
    float leftBlade = 0.0f;
    float rightBlade = 0.0f;
    int pointsCount = 0;
    /// The blade object's place in the weapon: (centerX, by, 0).
    float centerX = 0.0f;
    float by = 0.0f;
    std::vector<LayerPose> layers;
    /// The finished blade: six rows of P points, vertex (row r, point i) at r × P + i.
    std::vector<Vec3> vertices;
    std::vector<StagePlan> stages;
    /// The brick's deviation from the target edges, summed over rows 0 and 5.
    float delta = 0.0f;
    HandleFit handle;
};

}  // namespace ws
