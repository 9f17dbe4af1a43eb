#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gpu/DrawList.h"
#include "platform/gpu/DynamicBuffer.h"
#include "platform/gpu/GpuMeshCache.h"
#include "platform/gpu/GpuTextureCache.h"
#include "platform/gpu/RenderTarget.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/Shaders.h"

namespace ws {

class Camera;
class Scene;

/// What the last frame cost.
struct GpuStats {
    int drawCalls = 0;
    int meshUploads = 0;     // meshes whose vertices or indices went up
    int textureUploads = 0;
    int64_t triangles = 0;
};

/// Draws the scene's render data with GLES 3 / WebGL 2 for `Camera::main()`: into a 4x
/// multisampled target, resolved into a single-sampled one that `Present` copies to the window
/// and `ReadPixels` reads back. Every GL object it makes belongs to the context current at
/// `Initialize`, which must still be current when the renderer is used or destroyed.
/// Never throws through the frame; GL errors are logged once per kind.
class GpuRenderer {
public:
    /// Samples asked for; clamped to what the GPU offers.
    static constexpr int kSamples = 4;
    /// Meshes and textures not drawn for this many frames (some seconds) are freed.
    static constexpr uint64_t kKeepFrames = 300;

    GpuRenderer();
    ~GpuRenderer();
    GpuRenderer(const GpuRenderer&) = delete;
    GpuRenderer& operator=(const GpuRenderer&) = delete;

    /// Compiles the shaders and makes the buffers; false, with the GL info log in an error
    /// line, when a shader fails. Until it succeeds `Render` draws nothing.
    bool Initialize();
    bool initialized() const { return initialized_; }

    /// Draws one frame of `width` x `height` pixels (the window's size, as given to
    /// `Screen::size`), resizing the targets when the size changes; a size that is not positive
    /// draws nothing. The backdrop covers the whole frame; the scene and the overlay are drawn in
    /// `Screen`'s play area of that window and clipped to it. Without a main camera the frame is
    /// cleared to black and only screen-space geometry is drawn.
    void Render(int width, int height);
    /// Copies the last frame to `framebuffer` (0: the window's), bottom-left aligned, 1:1.
    void Present(unsigned framebuffer = 0) const;
    /// The last frame, RGBA8, rows bottom to top; empty before the first frame.
    std::vector<uint8_t> ReadPixels() const;

    /// The last frame's size in pixels.
    int width() const { return resolved_.width(); }
    int height() const { return resolved_.height(); }
    /// The multisampling actually used; 0 when the GPU has none.
    int samples() const { return multisampled_.samples(); }
    const GpuStats& stats() const { return stats_; }
    size_t cachedMeshes() const { return meshes_.size(); }
    size_t cachedTextures() const { return textures_.size(); }

private:
    /// A program with the frame's uniforms it has been given.
    struct Program {
        ShaderProgram shader;
        const ShaderProgram::Uniform* objectToWorld = nullptr;
        const ShaderProgram::Uniform* normalToWorld = nullptr;
        const ShaderProgram::Uniform* worldToClip = nullptr;
        const ShaderProgram::Uniform* cameraPosition = nullptr;
        const ShaderProgram::Uniform* worldToStudio = nullptr;
        uint64_t pass = 0;  // the pass whose view uniforms it holds
    };
    /// The view one pass draws with.
    struct View {
        Matrix4 worldToClip;
        Vec3 cameraPosition;
        Matrix4 worldToStudio;
    };

    void RenderFrame(int width, int height);
    void DrawPass(const std::vector<DrawItem>& items, const View& view);
    /// The interface: frame geometry without depth, its models with a depth of their own.
    void DrawOverlay(const std::vector<DrawItem>& items, const View& view);
    void Draw(const DrawItem& item, const View& view);
    Program& ProgramFor(const Material& material);
    void ApplyMaterial(const Program& program, const Material& material);
    void SetBlend(DrawBlend blend);
    void CheckErrors();
    void LogOnce(const std::string& key, const std::string& line);

    std::array<Program, Shaders::kKindCount> programs_;
    RenderTarget multisampled_;
    RenderTarget resolved_;
    DynamicBuffer stream_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    DrawList list_;
    std::unique_ptr<Scene> fallbackScene_;  // holds the viewer builders see when no camera draws
    Camera* fallbackCamera_ = nullptr;
    GpuStats stats_;
    uint64_t frame_ = 0;
    uint64_t pass_ = 0;
    // What the GL state holds, so unchanged state is not set again within a frame.
    const Program* currentProgram_ = nullptr;
    const Material* currentMaterial_ = nullptr;
    uint64_t currentMaterialVersion_ = 0;
    int currentBlend_ = -1;
    std::set<std::string> logged_;
    bool initialized_ = false;
};

}  // namespace ws
