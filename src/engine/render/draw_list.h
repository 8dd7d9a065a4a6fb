// What the GPU backend draws in one frame, collected from the scene by CollectDrawList.
//
// Plain data: matrices are column-major (m[col*4+row]) as GL expects; colours are linear
// RGBA floats. Pointers in a draw list stay valid until the scene next changes (the frame it was
// collected for); the backend caches GPU buffers by Mesh::version(), never by pointer alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_scale.h"

namespace engine {

class World;
class Mesh;
class Material;

// One sub-mesh of one visible mesh renderer.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    // The renderer's material for this sub-mesh; null when the renderer has too few materials
    // (then the default material values below apply).
    const Material* material = nullptr;
    // Material values, resolved so the backend needs no material lookups.
    Color materialColor;              // white without a material
    Color emission{0, 0, 0, 1};
    bool unlit = false;
    // The renderer's own tint.
    Color tint;
    // materialColor * tint: the colour to draw with.
    Color color;
    Mat4 world;
    // Drawn with blending (final alpha below 1); the backend draws these after opaque items.
    bool transparent = false;
    // Distance from the camera to the item's world origin (back-to-front sort of transparents).
    float cameraDistance = 0;
    // Distance from the camera to the far side of the item's bounding sphere: opaque items go
    // out nearest first by it, so large backdrops (ground, hills) come after what hides them.
    float farDistance = 0;
    // World-space bounding sphere (radius 0: unknown, never culled); items wholly outside the
    // camera's view are left out of the draw plan.
    Vec3 boundsCentre;
    float boundsRadius = 0;
};

struct DrawViewport {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left
};

struct DrawCamera {
    bool present = false;  // false: no active camera; the backend only clears
    Mat4 view;             // world -> camera (left-handed, camera looks along +z)
    Mat4 projection;       // camera -> GL clip space
    Mat4 viewProjection;   // projection * view
    Vec3 position;
    Vec3 forward{0, 0, 1};
    DrawViewport viewport;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    bool orthographic = false;
    float nearClip = 0.3f, farClip = 1000;
    // The 3D scene's own resolution (the UI is drawn at the viewport's).
    SceneResolution resolution;
};

// The sky behind everything and the haze toward it (Sky component); absent: the clear colour.
struct DrawSky {
    bool present = false;
    Color zenith, horizon;
    float horizonBlendDegrees = 30;
    float fogStart = 0, fogEnd = 0;  // no haze unless fogEnd > fogStart
};

// The one directional light. Light travels along `direction` (the light object's +z).
struct DrawLight {
    bool present = false;  // false: items are lit by the ambient term only
    Color color;
    Vec3 direction{0, -1, 0};
    float intensity = 1;
    Color ambient{0.4f, 0.4f, 0.4f, 1};
};

// One particle of a playing burst: a camera-facing square.
struct DrawParticle {
    Vec3 position;
    Color color;
    float size = 0.1f;  // world units, edge length
    float alpha = 1;    // fades over the burst's life; the drawn alpha is color.a * alpha
};

struct DrawList {
    DrawCamera camera;
    DrawLight light;
    DrawSky sky;
    std::vector<DrawItem> items;        // hierarchy order of the scene
    std::vector<DrawParticle> particles;
};

// Walks the scene in hierarchy order: every enabled MeshRenderer on an object active in the
// hierarchy with a MeshFilter whose mesh has vertices gives one item per non-empty sub-mesh; the main
// camera (Camera::Main) gives the camera, sized to the viewport, with its scene resolution; the
// first active enabled Light gives the light, the first Sky the sky; playing particle systems give their particles. Inactive objects and
// disabled components are not drawn.
DrawList CollectDrawList(World& world, int viewportW, int viewportH);

}  // namespace engine
