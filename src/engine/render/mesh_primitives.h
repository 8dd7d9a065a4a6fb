// Builders for the primitive meshes content authors by name (see Mesh::primitive).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;  // empty: no vertex colours
    std::vector<SubMesh> subMeshes;
};

namespace primitives {
// Names content may use, in the order error messages list them.
const std::vector<std::string>& Kinds();
// "" when the description can be built, else what is wrong with it.
std::string Check(const std::string& kind, Vec3 size, int segments);
// Builds one sub-mesh into out (emptied first); returns Check's message (out empty) on failure.
std::string Build(const std::string& kind, Vec3 size, int segments, Vec3 center, MeshData& out);
// Segments actually used for a requested count.
int ClampSegments(int segments);
}  // namespace primitives

}  // namespace engine
