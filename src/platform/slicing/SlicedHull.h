#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace ws {

/// The two halves of a sliced mesh, each closed by its cap, in the original mesh's space.
struct SlicedHull {
    /// The part on the side the plane's normal points to.
    std::shared_ptr<Mesh> upper;
    /// The part behind the plane.
    std::shared_ptr<Mesh> lower;
};

}  // namespace ws
