#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace ws {

/// The gift box's opening, played each time it is enabled: the lid springs up and tips off the
/// back, and the bow flies off with it.
class GiftOpening : public Behaviour<GiftOpening> {
public:
    /// The lid, which carries the bow.
    Ref<Transform> lid;
    /// How far the lid rises, in the box's units.
    Vec3 lift{0.2f, 0.24f, 0.3f};
    /// The lid's tip about its x, degrees; it also rolls off to the side.
    float tip = 20.0f;
    /// Seconds the opening takes.
    float duration = 0.45f;

protected:
    void OnEnable() override;
};

}  // namespace ws
