// The GL renderer's internal state, shared by its passes (scene, UI) and kept free of GL's
// headers: handles are plain unsigned ints.
#pragma once

#include <vector>

#include "engine/platform/gl_mesh_cache.h"
#include "engine/platform/gl_program.h"
#include "engine/platform/gl_renderer.h"
#include "engine/platform/gl_text.h"
#include "engine/platform/gl_texture_cache.h"
#include "engine/render/draw_plan.h"

namespace engine {

namespace gl {
// A lit-mesh program and its uniform locations.
struct MeshProgram {
    Program program;
    int viewProjection = -1, toLight = -1, lightColor = -1, ambient = -1, eye = -1, fogColor = -1, fog = -1;
};
}  // namespace gl

struct GlRenderer::Impl {
    // Lit meshes: flat colour for opaque items, smooth for blended ones (gl_shaders.h).
    gl::MeshProgram meshFlat, meshSmooth;
    gl::Program sky;
    struct {
        int right, up, forward, zenith, horizon, blend, bottom;
    } skyU{};
    unsigned skyVao = 0, skyVbo = 0;
    DrawPlan plan;
    gl::Program ui;
    struct {
        int screen, texture;
    } uiU{};

    gl::MeshCache meshes;
    gl::TextCache text;
    gl::TextureCache textures;

    // Streamed geometry: particles (mesh vertex layout) and UI quads (x, y, u, v, r, g, b, a).
    unsigned particleVao = 0, particleVbo = 0;
    unsigned instanceVbo = 0;  // per-item instance data of the scene pass
    std::vector<float> instances;
    unsigned uiVao = 0, uiVbo = 0;
    unsigned whiteTexture = 0;
    unsigned magnifySampler = 0;  // linear without mipmaps, for pictures drawn at least at their size
    std::vector<float> scratch;

    // Offscreen target of DrawToImage, kept while the size stays.
    unsigned fbo = 0, colorRb = 0, depthRb = 0;
    int fboW = 0, fboH = 0;
    // The 3D scene's own target when it is drawn below the screen's resolution, kept while the
    // size stays; filtered up into the frame before the UI is drawn at full resolution.
    unsigned sceneFbo = 0, sceneColorRb = 0, sceneDepthRb = 0;
    int sceneW = 0, sceneH = 0;
    int maxTargetSize = 0;

    ~Impl();
};

// UI vertex: position (2), uv (2), straight colour (4).
constexpr int kUiVertexFloats = 8;

}  // namespace engine
