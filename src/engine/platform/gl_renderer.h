// The OpenGL ES 3.0 renderer: draws a frame's render draw list (lit, depth-tested meshes, the
// sky, particle bursts; at the camera's scene resolution, filtered up to the frame) and then its
// UI draw list at the frame's resolution (alpha-blended quads, pictures and text) into the current
// framebuffer or into an offscreen image.
//
// Only what OpenGL ES 3.0 / WebGL 2 offer is used: GLSL ES 3.00, VBO / IBO / VAO, instanced
// draws, renderbuffer targets. Needs a current GL ES 3.0 context (a Window's, or an offscreen
// Window's), and must be destroyed while that context is still alive.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/frame_timing.h"
#include "engine/platform/rgba_image.h"
#include "engine/render/draw_list.h"
#include "engine/services/status.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class World;

struct RendererOptions {
    // Where UI images' sprite paths are found (see SetContentRoot); empty: set later.
    std::filesystem::path contentDir;
    // The UI font file; empty: FindUiFont(contentDir), the pack's font, else fontconfig's.
    std::string fontPath;
    // Include glFinish in each frame's time, so it measures the GPU's work too (for --stats).
    bool finishEachFrame = false;
};

class GlRenderer {
public:
    struct Created;
    // Fails when there is no current GL ES 3.0 context or a shader does not build. A missing
    // font does not fail: `fontStatus` says so and text is skipped; the caller decides.
    static Created Create(const RendererOptions& options = {});
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws into the framebuffer bound now (the window's) of width x height pixels.
    void Draw(const DrawList& scene, const UiDrawList& ui, int width, int height);
    // Draws into an offscreen target of width x height pixels and reads it back (top row first).
    // Empty image for a size outside 1..the GPU's limit.
    RgbaImage DrawToImage(const DrawList& scene, const UiDrawList& ui, int width, int height);
    // The bound framebuffer's pixels (top row first).
    RgbaImage ReadPixels(int width, int height) const;

    // The same for a world: collects its render and UI draw lists for a width x height frame.
    void DrawWorld(World& world, int width, int height);
    RgbaImage DrawWorldToImage(World& world, int width, int height);
    // Renders the world offscreen and writes a PNG; the status says what failed and where.
    Status Screenshot(World& world, int width, int height, const std::filesystem::path& file);

    void SetFinishEachFrame(bool on) { finishEachFrame_ = on; }
    // CPU time of the last Draw (with glFinish when asked), and every frame's so far.
    double lastFrameSeconds() const { return lastFrameSeconds_; }
    FrameStats& frameStats() { return stats_; }

    // The content pack UI images name their pictures in ("ui/button.png" is a file under it).
    // Until it is set, and for a picture that is missing or does not decode, an image is drawn
    // as its plain colour (logged once per picture).
    void SetContentRoot(const std::filesystem::path& root);

    const Status& fontStatus() const { return fontStatus_; }
    size_t cachedMeshCount() const;
    uint64_t meshUploads() const;
    size_t cachedTextCount() const;
    // Pictures tried so far, loaded or not.
    size_t cachedTextureCount() const;
    // Draw calls issued by the last frame.
    int lastDrawCalls() const { return drawCalls_; }

private:
    struct Impl;
    GlRenderer();
    void DrawScene(const DrawList& scene, int width, int height);
    void DrawSky(const DrawList& scene);
    void DrawParticles(const DrawList& scene);
    // Binds the scene's own target of width x height, making it first; false when unusable.
    bool BindSceneTarget(int width, int height);
    void DrawUi(const UiDrawList& ui, int width, int height);

    std::unique_ptr<Impl> impl_;
    Status fontStatus_;
    bool finishEachFrame_ = false;
    double lastFrameSeconds_ = 0;
    FrameStats stats_;
    int64_t frame_ = 0;
    int drawCalls_ = 0;
};

struct GlRenderer::Created {
    std::unique_ptr<GlRenderer> renderer;  // null on failure
    Status status;
};

}  // namespace engine
