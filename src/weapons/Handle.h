#pragma once

#include "platform/scene/Component.h"

namespace ws {

/// Marks the object of a weapon's handle so that the weapon can find it.
class Handle : public Behaviour<Handle> {};

}  // namespace ws
