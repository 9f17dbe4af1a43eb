#include "screens/OutOfSight.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/scene/RectTransform.h"

namespace ws {

namespace {

// Past the edge by this much more, for the ribbon's tails and a punch that may still play on it.
constexpr float kClearance = 0.1f;  // of the ribbon's height

}  // namespace

Vec3 OutOfSight(const RectTransform& ribbon, bool nearerEdge) {
    // The interface's world is in pixels, y up from the bottom of the screen.
    Vec3 corners[4];
    ribbon.GetWorldCorners(corners);
    const float bottom = std::min(corners[0].y, corners[2].y);
    const float top = std::max(corners[0].y, corners[2].y);
    const auto height = static_cast<float>(Screen::height());
    const float margin = (top - bottom) * kClearance;
    const bool down = nearerEdge && (bottom + top) * 0.5f < height * 0.5f;
    const float distance = std::max(height * 0.5f, down ? top + margin : height - bottom + margin);
    const Vec3 away(0, down ? -distance : distance, 0);
    const Transform* parent = ribbon.parent();
    return parent ? parent->InverseTransformVector(away) : away;
}

}  // namespace ws
