#pragma once

#include <string_view>

namespace ws {

/// The GLSL ES 3.00 sources of the shaders a `Material` can name, for WebGL 2 as much as for GLES 3.
/// Every program shares one vertex stage; what a shader name means is in `Shaders::KindOf`.
class Shaders {
public:
    /// One linked program each; "Additive" draws with the unlit one and its own blending.
    enum class Kind { Lit, Unlit, Distance, Background };
    static constexpr int kKindCount = 4;

    /// Vertex attribute locations every program shares.
    static constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

    /// The program a shader name draws with; false for a name no program answers to.
    static bool KindOf(std::string_view shader, Kind& kind);
    static const char* Name(Kind kind);

    static std::string_view vertex();
    static std::string_view fragment(Kind kind);
};

}  // namespace ws
