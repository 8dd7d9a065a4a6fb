// The order a frame's draw items go out in, and how they group into instanced draws.
//
// Opaque items that share a mesh, sub-mesh and winding are one draw call whatever their order
// (the depth test makes order irrelevant for the picture); the batches go out nearest first, and
// the items inside a batch too, so the depth test rejects hidden pixels before they are shaded.
// Transparent items keep their back-to-front order and only merge with a neighbour of the same
// key. The cost of a draw call, not of a vertex, dominates a scene of many small meshes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

struct DrawBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    bool mirrored = false;  // the item's matrix mirrors, which turns the winding over
    bool transparent = false;
    size_t first = 0;  // into DrawPlan::order
    size_t count = 0;
};

struct DrawPlan {
    std::vector<uint32_t> order;     // item indices in drawing order: opaque, then transparent
    std::vector<DrawBatch> batches;  // consecutive runs of `order`, opaque ones first
    size_t opaqueItems = 0;
    size_t culled = 0;  // items left out as outside the view
    // Scratch kept between frames so planning does not allocate once warm.
    struct Key {
        const Mesh* mesh;
        int subMesh;
        bool mirrored;
        float distance;
        uint32_t item;
    };
    std::vector<Key> scratch;
};

// A matrix whose upper 3x3 has a negative determinant mirrors the mesh.
bool Mirrors(const Mat4& m);

// Whether a sphere reaches into the view of `viewProjection` (GL clip space): false only when it
// lies wholly outside one of the six frustum planes. A radius of 0 or less counts as visible.
bool SphereInView(const Mat4& viewProjection, Vec3 centre, float radius);

// Plans the drawable items of `list` (a mesh, a sub-mesh in range with indices, in the camera's
// view) into `out`, reusing its storage. Items outside the view cost the GPU vertex work for
// nothing: a software rasteriser shades every vertex it is given on one thread.
void PlanDraws(const DrawList& list, DrawPlan& out);

}  // namespace engine
