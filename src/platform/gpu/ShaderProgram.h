#pragma once

#include <functional>  // std::less<> lets uniforms be found by string_view
#include <map>
#include <string>
#include <string_view>

#include "platform/gpu/GlObject.h"

namespace ws {

/// A linked GLSL program and the table of its active uniforms; move-only, owned by the renderer.
class ShaderProgram {
public:
    /// One active uniform: its location, its GL type (GL_FLOAT_VEC4, GL_SAMPLER_2D...) and, for
    /// samplers, the texture unit the program reads it from.
    struct Uniform {
        int location = -1;
        unsigned type = 0;
        int unit = -1;
    };

    ShaderProgram() = default;
    /// Compiles and links; on failure logs one error naming `name` with the GL info log and
    /// leaves the program invalid. Samplers get texture units 0, 1, ... in name order.
    bool Build(std::string_view name, std::string_view vertex, std::string_view fragment);
    bool valid() const { return static_cast<bool>(program_); }

    unsigned id() const { return program_.id(); }
    void Use() const;
    /// The active uniform of that name, or null when the program has none (or it was optimised away).
    const Uniform* Find(std::string_view name) const;
    const std::map<std::string, Uniform, std::less<>>& uniforms() const { return uniforms_; }

private:
    std::map<std::string, Uniform, std::less<>> uniforms_;
    GlObject program_;
};

}  // namespace ws
