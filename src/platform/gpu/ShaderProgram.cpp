/*
 * Turns two GLSL sources into a linked program and a name-to-uniform table. `Build` compiles both
 * stages, links them, lists the active uniforms and gives each sampler its texture unit, storing
 * the program only at the end. A failure on the way therefore leaves the object invalid, with the
 * old program already released.
 */
#include "platform/gpu/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "platform/system/Log.h"

namespace ws {

namespace {

// GL counts the terminating null in the length, so 1 means an empty log.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "(no info log)";
    std::string log(static_cast<size_t>(length), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GlObject Compile(std::string_view name, GLenum stage, std::string_view source) {
    GlObject shader = GlObject::Make(GlObject::Kind::Shader, stage);
    const char* text = source.data();
    // A `string_view` need not end in a null, so the length is passed explicitly.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader.id(), 1, &text, &length);
    glCompileShader(shader.id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    Log::Error("ShaderProgram: the " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " stage of \"" + std::string(name) + "\" does not compile: " + InfoLog(shader.id(), false));
    return {};
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_3D ||
           type == GL_SAMPLER_2D_ARRAY;
}

}  // namespace

bool ShaderProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment) {
    program_.Release();
    uniforms_.clear();
    const GlObject vs = Compile(name, GL_VERTEX_SHADER, vertex);
    const GlObject fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    // Tested only after both stages have compiled, so one build logs the errors of both.
    if (!vs || !fs) return false;

    GlObject program = GlObject::Make(GlObject::Kind::Program);
    glAttachShader(program.id(), vs.id());
    glAttachShader(program.id(), fs.id());
    glLinkProgram(program.id());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    // GL keeps a deleted shader alive while it is attached, so both are detached whether or not
    // the link worked.
    glDetachShader(program.id(), vs.id());
    glDetachShader(program.id(), fs.id());
    if (ok != GL_TRUE) {
        Log::Error("ShaderProgram: \"" + std::string(name) + "\" does not link: " + InfoLog(program.id(), true));
        return false;
    }

    GLint count = 0, longest = 0;
    glGetProgramiv(program.id(), GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program.id(), GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<char> buffer(static_cast<size_t>(longest > 0 ? longest : 1) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(program.id(), static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()), &length, &size,
                           &type, buffer.data());
        const std::string uniformName(buffer.data(), static_cast<size_t>(length));
        const GLint location = glGetUniformLocation(program.id(), uniformName.c_str());
        // Uniforms inside a uniform block have location -1 and are left out. GL reports an array
        // with "[0]" at the end of its name, and `Find` needs it spelt that way.
        if (location >= 0) uniforms_[uniformName] = Uniform{location, type, -1};
    }
    // `glUniform1i` writes to the program in use, so this one must be current first; it stays in
    // use after `Build`.
    glUseProgram(program.id());
    int unit = 0;
    // The map iterates in name order, so samplers "_A" and "_B" get units 0 and 1 whatever order
    // GL listed them in.
    for (auto& [uniformName, uniform] : uniforms_)
        if (IsSampler(uniform.type)) {
            uniform.unit = unit;
            glUniform1i(uniform.location, unit++);
        }
    program_ = std::move(program);
    return true;
}

void ShaderProgram::Use() const { glUseProgram(program_.id()); }

// The pointer goes stale at the next `Build`, which clears the table.
const ShaderProgram::Uniform* ShaderProgram::Find(std::string_view name) const {
    const auto found = uniforms_.find(name);
    return found == uniforms_.end() ? nullptr : &found->second;
}

}  // namespace ws
