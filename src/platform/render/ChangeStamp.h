#pragma once

#include <cstdint>

namespace ws {

/// Versions of render data (meshes, materials, textures) are drawn from one process-wide
/// counter, so a GPU cache keyed by address never takes a new record at a reused address,
/// or a fresh copy, for one it has already uploaded.
class ChangeStamp {
public:
    /// A number greater than every one handed out before; never 0.
    static uint64_t Next();
};

}  // namespace ws
