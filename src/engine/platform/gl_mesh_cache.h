// GPU copies of meshes, keyed by Mesh::version(): a version names one state of one mesh's data,
// so a changed mesh gets a fresh upload and a freed mesh's address reused by another mesh can
// never hit a stale entry. Entries not drawn for a while are freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
}

namespace engine::gl {

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    bool index32 = false;
    struct Range {
        uint32_t first = 0;  // in indices
        uint32_t count = 0;
    };
    std::vector<Range> subMeshes;
    int64_t lastUsed = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The GPU copy of the mesh's current data, uploaded on first use; null for a mesh with no
    // vertices.
    const GpuMesh* Get(const Mesh& mesh, int64_t frame);
    // Frees entries last drawn more than `keepFrames` frames before `frame`.
    void Evict(int64_t frame, int64_t keepFrames);
    size_t size() const { return entries_.size(); }
    uint64_t uploads() const { return uploads_; }

private:
    std::unordered_map<uint64_t, GpuMesh> entries_;
    uint64_t uploads_ = 0;
};

// Vertex layout shared by meshes and particles: position, normal, colour (10 floats), at
// attribute locations 0..2.
constexpr int kVertexFloats = 10;
void SetVertexLayout();

// Per-instance layout of the mesh program at locations 3..11: model matrix (16 floats, column
// major), normal matrix (9), colour (4), emission with the unlit flag in w (4).
constexpr int kInstanceFloats = 33;
// Points the instance attributes of the bound VAO at the bound array buffer, from byte `offset`.
void SetInstanceLayout(size_t offset);
// Constant instance values for a VAO without instance arrays (particles): identity matrices,
// white, no emission, unlit.
void SetConstantUnlitInstance();

}  // namespace engine::gl
