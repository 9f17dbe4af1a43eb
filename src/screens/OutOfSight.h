#pragma once

#include "platform/math/Vec3.h"

namespace ws {

class RectTransform;

/// How far a ribbon moves, in its parent's units, to wait out of sight: at least half the
/// screen's height and, wherever the layout rests it, far enough that none of it shows. Upward
/// past the top edge; past the bottom one instead when `nearerEdge` and it rests in the lower half.
Vec3 OutOfSight(const RectTransform& ribbon, bool nearerEdge = false);

}  // namespace ws
