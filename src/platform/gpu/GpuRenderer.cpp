/*
 * Draws a frame into a multisampled target in a fixed order: backdrop, opaque scene, transparent
 * scene, overlay, then resolves it for Present and ReadPixels. RenderFrame gathers the draw list
 * and uploads its streamed geometry, and each pass feeds items to Draw, which selects the program,
 * view, material, blending and geometry. Remembered program, material, blend and pass values skip
 * repeated GL calls, so code that changes that state must keep them in step. Initialize must
 * succeed first, and cache eviction waits until drawing is over.
 */
#include "platform/gpu/GpuRenderer.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <exception>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"  // the play area inside the window
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"

namespace ws {

namespace {

// Takes the upper-left 3x3 of a matrix stored by columns, skipping elements 3, 7 and 11. A null
// uniform means the program does not use it, so nothing is set.
void SetMatrix3(const ShaderProgram::Uniform* uniform, const Matrix4& m) {
    if (!uniform) return;
    const float upper[9] = {m.m[0], m.m[1], m.m[2], m.m[4], m.m[5], m.m[6], m.m[8], m.m[9], m.m[10]};
    glUniformMatrix3fv(uniform->location, 1, GL_FALSE, upper);
}

void SetMatrix4(const ShaderProgram::Uniform* uniform, const Matrix4& m) {
    if (uniform) glUniformMatrix4fv(uniform->location, 1, GL_FALSE, m.m);
}

// What a property reads when the material does not carry it: the contract's defaults, else
// what `Material` itself answers for an absent property.
// What a material without the property means: a half-glossy surface, a background at full strength.
float DefaultFloat(const std::string& name) {
    if (name == "_Smoothness") return 0.5f;
    if (name == "_Intensity" || name == "_Exponent") return 1.0f;
    return 0.0f;
}
Color DefaultColor(const std::string& name) { return name == "_Color" ? Color::white() : Color::black(); }

const char* ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        default: return "an unknown GL error";
    }
}

}  // namespace

GpuRenderer::GpuRenderer() {
    // Builders are handed a camera even when none draws; this one is never enabled, so never main.
    fallbackScene_ = std::make_unique<Scene>();
    GameObject& holder = fallbackScene_->CreateTemplate("GpuRenderer viewer");
    // A plain pointer to a camera held by fallbackScene_, so it is usable only while that scene
    // exists.
    fallbackCamera_ = &holder.AddComponent<Camera>();
}

// Defined here, where Scene is a complete type, because unique_ptr needs that to delete it and the
// header only declares the class.
GpuRenderer::~GpuRenderer() = default;

bool GpuRenderer::Initialize() {
    initialized_ = false;
    bool ok = true;
    // A failed build does not end the loop, so every shader is tried in one run before the method
    // gives up.
    for (int k = 0; k < Shaders::kKindCount; ++k) {
        const auto kind = static_cast<Shaders::Kind>(k);
        Program& program = programs_[static_cast<size_t>(k)];
        // Starting from an empty Program drops uniform pointers from an earlier Initialize and
        // sets its pass back to 0.
        program = Program{};
        if (!program.shader.Build(Shaders::Name(kind), Shaders::vertex(), Shaders::fragment(kind))) {
            ok = false;
            continue;
        }
        // These point into the shader's uniform table, so they are looked up only after Build. One
        // the shader lacks stays null and is skipped when drawing.
        program.objectToWorld = program.shader.Find("u_objectToWorld");
        program.normalToWorld = program.shader.Find("u_normalToWorld");
        program.worldToClip = program.shader.Find("u_worldToClip");
        program.cameraPosition = program.shader.Find("u_cameraPosition");
        program.worldToStudio = program.shader.Find("u_worldToStudio");
    }
    if (!ok) {
        Log::Error("GpuRenderer: shaders failed to build; nothing will be drawn");
        return false;
    }
    stream_.Create();
    textures_.Create();
    glUseProgram(0);
    CheckErrors();
    initialized_ = true;
    return true;
}

void GpuRenderer::Render(int width, int height) {
    try {
        // An exception ends the frame wherever it stood. The next RenderFrame sets its target,
        // masks and remembered state afresh, so it does not depend on this one finishing.
        RenderFrame(width, height);
    } catch (const std::exception& e) {
        LogOnce("exception", std::string("GpuRenderer: a frame was abandoned: ") + e.what());
    }
}

void GpuRenderer::RenderFrame(int width, int height) {
    // Cleared before the early returns, so a skipped frame reports zero cost instead of the
    // previous frame's.
    stats_ = {};
    ++frame_;
    if (!initialized_) {
        LogOnce("uninitialized", "GpuRenderer: Render before a successful Initialize draws nothing");
        return;
    }
    if (width <= 0 || height <= 0) return;  // a minimised window: nothing to draw into
    // Both targets get the same size because a multisampled resolve in GLES 3 cannot scale or
    // shift the image.
    if (!multisampled_.Resize(width, height, kSamples, true) || !resolved_.Resize(width, height, 0, false)) {
        LogOnce("target", "GpuRenderer: no render target of " + std::to_string(width) + " x " +
                              std::to_string(height) + "; frames are skipped until one can be made");
        return;
    }

    Camera* camera = Camera::main();
    // The camera may be null here; the fallback is passed along for builders that need a viewer.
    // Gathering must finish before the upload, which sends the vertices and indices it produced.
    list_.Gather(camera, *fallbackCamera_);
    stream_.Upload(list_.vertices(), list_.indices());

    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.framebuffer());
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the colour and depth masks, so all are opened first. With
    // depth writes off, for example, old depth values would survive the clear.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const Color background = camera ? camera->backgroundColor() : Color::black();
    glClearColor(background.r, background.g, background.b, background.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Frame geometry has no normals: the lit shader then lights it as if facing the viewer.
    glVertexAttrib3f(Shaders::kNormal, 0, 0, 0);
    // Other code, and the uploads above, may have changed GL state since the last frame, so
    // nothing remembered is trusted. The blend value -1 equals no DrawBlend, which forces the
    // first SetBlend through.
    currentProgram_ = nullptr;
    currentMaterial_ = nullptr;
    currentBlend_ = -1;

    // Screen-space geometry is in the play area's pixels; the backdrop alone reaches past the area
    // to the window's edges, and everything else is drawn and clipped inside the area.
    const Screen::Area area = Screen::AreaIn(width, height);
    const auto w = static_cast<float>(area.width), h = static_cast<float>(area.height);
    const auto ax = static_cast<float>(area.x), ay = static_cast<float>(area.y);
    const float right = static_cast<float>(width) - ax, top = static_cast<float>(height) - ay;
    // Puts the origin at the area's corner while spanning the whole window. For a window 1000 wide
    // with an area at x 100, the range is -100 to 900, so x 0 lands on pixel 100.
    const View window{Matrix4::Ortho(-ax, right, -ay, top, -1e5f, 1e5f), {w * 0.5f, h * 0.5f, -1e5f}, Matrix4::identity()};
    // z runs away from the viewer, as in the scene, so that nearer interface models win the depth test.
    const View screen{Matrix4::Ortho(0, w, 0, h, -1e5f, 1e5f) * Matrix4::Scale({1, 1, -1}), {w * 0.5f, h * 0.5f, -1e5f},
                      Matrix4::identity()};

    // The backdrop neither tests nor writes depth, so everything drawn later can cover it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    DrawPass(list_.backdrop(), window);

    glViewport(area.x, area.y, area.width, area.height);
    // The viewport only maps coordinates; the scissor also confines clears, including the
    // overlay's depth clear, to the play area.
    glScissor(area.x, area.y, area.width, area.height);
    glEnable(GL_SCISSOR_TEST);

    if (camera) {
        const View world{camera->projectionMatrix() * camera->worldToCameraMatrix(), camera->transform().position(),
                         Matrix4::Rotate(Quat::Inverse(camera->transform().rotation()))};
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        DrawPass(list_.opaque(), world);
        // Transparent items are still tested against opaque depth but write none, so they hide
        // behind solid surfaces without cutting each other out.
        glDepthMask(GL_FALSE);
        DrawPass(list_.transparent(), world);
        glDisable(GL_DEPTH_TEST);
    }

    DrawOverlay(list_.overlay(), screen);

    // A framebuffer blit is clipped by the scissor, so leaving it on would resolve only the play
    // area and lose the backdrop around it.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    multisampled_.BlitTo(resolved_.framebuffer());
    // The samples may be dropped only after the resolve has read them.
    multisampled_.Discard(true, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Items drawn this frame carry its number and have age 0, so they stay. Running this earlier
    // could free entries just before they are needed again.
    meshes_.Evict(frame_, kKeepFrames);
    textures_.Evict(frame_, kKeepFrames);
    CheckErrors();
}

void GpuRenderer::DrawPass(const std::vector<DrawItem>& items, const View& view) {
    // A new number makes each program reload its view uniforms at its first draw in the pass.
    // Numbers start at 1 and continue across frames, so a fresh program's 0 matches no pass.
    ++pass_;
    for (const DrawItem& item : items) Draw(item, view);
}

// Keeps the items in list order and switches depth on and off as they ask for it. Depth is cleared
// at most once, at the first item that wants it, so an overlay without models pays for no clear.
void GpuRenderer::DrawOverlay(const std::vector<DrawItem>& items, const View& view) {
    ++pass_;
    bool depthCleared = false, depthOn = false;
    for (const DrawItem& item : items) {
        if (item.depth && !depthCleared) {
            // The interface's models meet each other only, never the scene behind the interface.
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            depthCleared = true;
        }
        if (item.depth != depthOn) {
            depthOn = item.depth;
            if (depthOn) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
        }
        // Opaque models write depth and blended ones only test it. With the test off GL writes no
        // depth, so the mask needs no change then.
        if (depthOn) glDepthMask(item.blend == DrawBlend::Opaque ? GL_TRUE : GL_FALSE);
        Draw(item, view);
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}

// Works out the index range first, so empty items cost no state changes, then sets program, view,
// material and blending before choosing the vertex array. An item with a mesh draws from the
// cache; one without draws from the frame's streamed buffers.
void GpuRenderer::Draw(const DrawItem& item, const View& view) {
    const GpuMesh* mesh = nullptr;
    if (item.mesh) {
        bool uploaded = false;
        // An upload binds buffers and vertex arrays of its own, so this comes before the vertex
        // array is bound for the draw.
        mesh = &meshes_.Get(*item.mesh, frame_, uploaded);
        stats_.meshUploads += uploaded ? 1 : 0;
        // A submesh index past the end draws nothing; the cast makes a negative one huge, so it is
        // caught too.
        if (static_cast<size_t>(item.submesh) >= mesh->submeshes.size()) return;
    }
    const uint32_t first = mesh ? mesh->submeshes[static_cast<size_t>(item.submesh)].first : item.firstIndex;
    const uint32_t count = mesh ? mesh->submeshes[static_cast<size_t>(item.submesh)].count : item.indexCount;
    if (count == 0) return;

    Program& program = ProgramFor(*item.material);
    if (&program != currentProgram_) {
        program.shader.Use();
        currentProgram_ = &program;
        // Uniform values live in each program, so a material applied to the previous one has to be
        // applied again.
        currentMaterial_ = nullptr;
    }
    if (program.pass != pass_) {
        SetMatrix4(program.worldToClip, view.worldToClip);
        if (program.cameraPosition)
            glUniform3f(program.cameraPosition->location, view.cameraPosition.x, view.cameraPosition.y,
                        view.cameraPosition.z);
        SetMatrix3(program.worldToStudio, view.worldToStudio);
        program.pass = pass_;
    }
    ApplyMaterial(program, *item.material);
    SetBlend(item.blend);

    if (mesh) {
        SetMatrix4(program.objectToWorld, item.objectToWorld);
        // The inverse transpose keeps normals perpendicular under uneven scaling: with a scale of
        // 2 along x, a normal's x part is multiplied by 0.5. The shader gets it unnormalised.
        SetMatrix3(program.normalToWorld, item.objectToWorld.inverse().transpose());
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Meshes wind clockwise seen from outside, and the z flip into GL's view space leaves
        // that clockwise on screen; a mirrored object turns it round.
        glFrontFace(item.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(mesh->vertexArray.id());
    } else {
        SetMatrix4(program.objectToWorld, Matrix4::identity());
        SetMatrix3(program.normalToWorld, Matrix4::identity());
        glDisable(GL_CULL_FACE);  // ribbons and sprites may face either way
        stream_.Bind();
    }
    // With an index buffer bound, the last argument is a byte offset: first index 6 becomes byte
    // 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
}

GpuRenderer::Program& GpuRenderer::ProgramFor(const Material& material) {
    Shaders::Kind kind = Shaders::Kind::Lit;
    // The shader's name is part of the key, so each unknown name is reported once.
    if (!Shaders::KindOf(material.shader(), kind))
        LogOnce("shader " + material.shader(),
                "GpuRenderer: no shader \"" + material.shader() + "\"; drawn as \"Lit\"");
    return programs_[static_cast<size_t>(kind)];
}

// Walks the program's uniforms, not the material's properties, so a property the material lacks
// gets a default instead of keeping the previous material's value. The version check catches a
// material edited between two draws.
void GpuRenderer::ApplyMaterial(const Program& program, const Material& material) {
    if (currentMaterial_ == &material && currentMaterialVersion_ == material.version()) return;
    currentMaterial_ = &material;
    currentMaterialVersion_ = material.version();
    for (const auto& [name, uniform] : program.shader.uniforms()) {
        if (name.empty() || name[0] != '_') continue;  // the renderer's own, set per pass or draw
        switch (uniform.type) {
            case GL_FLOAT: {
                const auto found = material.floats().find(name);
                glUniform1f(uniform.location, found != material.floats().end() ? found->second : DefaultFloat(name));
                break;
            }
            case GL_FLOAT_VEC4: {
                const auto found = material.colors().find(name);
                const Color c = found != material.colors().end() ? found->second : DefaultColor(name);
                glUniform4f(uniform.location, c.r, c.g, c.b, c.a);
                break;
            }
            case GL_FLOAT_VEC3: {
                const auto found = material.vectors().find(name);
                const Vec3 v = found != material.vectors().end() ? found->second : Vec3::zero();
                glUniform3f(uniform.location, v.x, v.y, v.z);
                break;
            }
            case GL_SAMPLER_2D: {
                const auto found = material.textures().find(name);
                unsigned texture = textures_.white();
                if (found != material.textures().end() && found->second) {
                    bool uploaded = false;
                    // The unit is selected before Get because an upload binds its texture to the
                    // active unit, which could otherwise displace another sampler's texture.
                    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.unit));
                    texture = textures_.Get(*found->second, frame_, uploaded);
                    stats_.textureUploads += uploaded ? 1 : 0;
                }
                // Repeated because the white fallback skips the branch above. Get may return a
                // cached name without binding it, so the bind is needed either way.
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.unit));
                glBindTexture(GL_TEXTURE_2D, texture);
                break;
            }
            default: break;
        }
    }
}

void GpuRenderer::SetBlend(DrawBlend blend) {
    if (currentBlend_ == static_cast<int>(blend)) return;
    currentBlend_ = static_cast<int>(blend);
    switch (blend) {
        case DrawBlend::Opaque: glDisable(GL_BLEND); break;
        case DrawBlend::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so coverage adds up properly: half-opaque over alpha 0.5
            // gives 0.5 + 0.5 x 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case DrawBlend::Additive:
            glEnable(GL_BLEND);
            // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void GpuRenderer::Present(unsigned framebuffer) const {
    if (!resolved_.complete()) return;
    resolved_.BlitTo(framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

std::vector<uint8_t> GpuRenderer::ReadPixels() const {
    if (!resolved_.complete()) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(resolved_.width()) * static_cast<size_t>(resolved_.height()) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.framebuffer());
    // Rows must be packed without padding to fit the vector, which holds exactly width x height x
    // 4 bytes. An alignment of 8 would pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, resolved_.width(), resolved_.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

void GpuRenderer::CheckErrors() {
    // glGetError hands back one recorded error at a time, so it is called until none is left. The
    // limit of 16 ends the loop if errors keep coming, as they can with a lost context.
    for (int guard = 0; guard < 16; ++guard) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) return;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(error));
        LogOnce(std::string("gl ") + code,
                std::string("GpuRenderer: ") + ErrorName(error) + " (" + code + ") while drawing; reported once");
    }
}

void GpuRenderer::LogOnce(const std::string& key, const std::string& line) {
    // insert reports true only for a new key, and keys are never removed, so a line appears once
    // in the renderer's lifetime.
    if (logged_.insert(key).second) Log::Error(line);
}

}  // namespace ws
