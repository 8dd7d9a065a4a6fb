// Meshes authored as lists in content: vertices, optional vertex colours and triangles.
//
// Generated scenery (ground, hills, trees, rocks) is too irregular for the primitives, and one
// such mesh instanced many times costs one draw call. Normals are not authored: each vertex takes
// the area-weighted average of the faces that use it, so a generator gets flat facets by giving
// every triangle its own vertices and smooth ones by sharing them.
#pragma once

#include <string>
#include <vector>

#include "engine/render/mesh_primitives.h"

namespace engine {

// "" when the lists describe a mesh, else what is wrong (which index, which count).
std::string CheckAuthoredMesh(const std::vector<Vec3>& vertices, const std::vector<Color>& colors,
                              const std::vector<int>& triangles);

// Builds one sub-mesh into out (emptied first); returns CheckAuthoredMesh's message (out empty)
// on failure. A triangle's front face is the one its corners wind clockwise around, as for the
// primitives; a triangle of zero area is dropped.
std::string BuildAuthoredMesh(const std::vector<Vec3>& vertices, const std::vector<Color>& colors,
                              const std::vector<int>& triangles, MeshData& out);

}  // namespace engine
