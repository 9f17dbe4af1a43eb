#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/weapons/HandleFit.h"
#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"

namespace ws {

/// One piece of a handle: its mesh, whether it takes the guard's material or the grip's, and
/// its local pose under the handle object (which sits at the weapon's origin).
struct HandlePart {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    bool guard = false;
    Vec3 position;
    Vec3 eulerAngles;
};

/// Handles made in code: turned grips, guards, pommels and hafts (lathes), cross guards, slab
/// scales, bolsters and round guards (bevelled extrusions), in the styles a design names:
/// "round", "wrapped" (ridges), "octagon" (eight flat facets) and "ring" (a ring pommel).
class HandleBuilder {
public:
    /// The style names a design may give: "round", "wrapped", "octagon", "ring" and "none".
    static const std::vector<std::string>& styles();
    /// The parts of the handle `fit` asks for, modelled in the weapon's frame: the blade's
    /// base at y = 0, the grip below it, or along the haft for an axe.
    static std::vector<HandlePart> Build(const HandleFit& fit);
};

}  // namespace ws
