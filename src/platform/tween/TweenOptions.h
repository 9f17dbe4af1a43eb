#pragma once

#include <cstdint>

namespace ws {

/// How a rotation tween given Euler angles turns.
enum class RotateMode : std::uint8_t {
    Fast,           ///< the shortest way to the end rotation (never more than 180°)
    FastBeyond360,  ///< the Euler difference taken literally: 0 → 720 about y spins twice
    WorldAxisAdd,   ///< adds the angles about the world (parent, for local rotations) axes
    LocalAxisAdd,   ///< adds the angles about the object's own axes
};

/// How a path joins its points.
enum class PathType : std::uint8_t {
    Linear,      ///< straight segments
    CatmullRom,  ///< a smooth curve through every point, 10 samples per segment
};

/// How a path tween moves its transform.
struct PathOptions {
    PathType type = PathType::Linear;
    bool orientToPath = false;  ///< turn the transform to look along the direction of travel
    bool local = false;         ///< points are local positions rather than world ones
};

}  // namespace ws
