#pragma once

#include "platform/scene/Component.h"

namespace ws {

/// Marks the mystery gift box template. Its children hold a `GiftOpening`, disabled until the
/// box opens; enabling it plays the opening.
class Gift : public Behaviour<Gift> {};

}  // namespace ws
