#pragma once

#include "platform/gpu/OffscreenContext.h"

namespace ws::test {

/// One offscreen context for the whole binary (EGL displays are per process), made on first
/// use and kept until exit.
OffscreenContext& SharedContext();

}  // namespace ws::test
