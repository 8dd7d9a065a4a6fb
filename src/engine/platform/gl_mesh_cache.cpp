/*
 * Builds and keeps GPU buffers for meshes, and defines the attribute layouts for vertices and
 * instances. Get looks a mesh up by version and, on a miss, interleaves its data, uploads it and
 * records one index range per submesh. Get also stamps the entry with the frame, and Evict frees
 * entries by the age of that stamp. The GL context must be current for uploads and releases alike,
 * including the destructor's.
 */
#include "engine/platform/gl_mesh_cache.h"

#include <GLES3/gl3.h>

#include "engine/render/mesh.h"

namespace engine::gl {
namespace {

void Free(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = {};
}

}  // namespace

// glVertexAttribPointer records the buffer bound at the time of the call, so the VAO and its
// vertex buffer must both be bound first. The stride is 40 bytes, with normals at byte 12 and
// colours at byte 24.
void SetVertexLayout() {
    const GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
}

void SetInstanceLayout(size_t offset) {
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // location, components, first float of the instance record
    static const int kAttr[][3] = {{3, 4, 0},   {4, 4, 4},   {5, 4, 8},   {6, 4, 12}, {7, 3, 16},
                                   {8, 3, 19},  {9, 3, 22},  {10, 4, 25}, {11, 4, 29}};
    for (const auto& a : kAttr) {
        glEnableVertexAttribArray(a[0]);
        glVertexAttribPointer(a[0], a[1], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + a[2] * sizeof(float)));
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(a[0], 1);
    }
}

// These values belong to the context, not to a VAO, and apply only where the attribute's array is
// disabled.
void SetConstantUnlitInstance() {
    glVertexAttrib4f(3, 1, 0, 0, 0);
    glVertexAttrib4f(4, 0, 1, 0, 0);
    glVertexAttrib4f(5, 0, 0, 1, 0);
    glVertexAttrib4f(6, 0, 0, 0, 1);
    glVertexAttrib3f(7, 1, 0, 0);
    glVertexAttrib3f(8, 0, 1, 0);
    glVertexAttrib3f(9, 0, 0, 1);
    glVertexAttrib4f(10, 1, 1, 1, 1);
    glVertexAttrib4f(11, 0, 0, 0, 1);
}

MeshCache::~MeshCache() {
    for (auto& [v, m] : entries_) Free(m);
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not the entry's eviction.
const GpuMesh* MeshCache::Get(const Mesh& mesh, int64_t frame) {
    // Reading the data first builds an authored primitive, which fixes the version.
    const auto& pos = mesh.positions();
    if (pos.empty()) return nullptr;
    const uint64_t version = mesh.version();
    if (auto it = entries_.find(version); it != entries_.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }

    const auto& nrm = mesh.normals();
    const auto& col = mesh.colors();
    std::vector<float> v;
    v.reserve(pos.size() * kVertexFloats);
    for (size_t i = 0; i < pos.size(); ++i) {
        const Vec3 n = i < nrm.size() ? nrm[i] : Vec3{};
        const Color c = i < col.size() ? col[i] : Color{};
        v.insert(v.end(), {pos[i].x, pos[i].y, pos[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }

    GpuMesh g;
    g.index32 = mesh.indexFormat() == IndexFormat::UInt32;
    std::vector<uint32_t> idx32;
    std::vector<uint16_t> idx16;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& ind = mesh.indices(s);
        GpuMesh::Range r;
        // Counted in indices, not bytes: submeshes of 6 and 3 indices get the ranges (0, 6) and
        // (6, 3).
        r.first = static_cast<uint32_t>(g.index32 ? idx32.size() : idx16.size());
        r.count = static_cast<uint32_t>(ind.size());
        for (uint32_t i : ind) {
            if (g.index32)
                idx32.push_back(i);
            else
                idx16.push_back(static_cast<uint16_t>(i));
        }
        g.subMeshes.push_back(r);
    }

    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    SetVertexLayout();
    glGenBuffers(1, &g.ibo);
    // The VAO stores this binding, so it must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    if (g.index32)
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx32.size() * 4), idx32.data(), GL_STATIC_DRAW);
    else
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx16.size() * 2), idx16.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);

    g.lastUsed = frame;
    ++uploads_;
    return &entries_.emplace(version, std::move(g)).first->second;
}

// With keepFrames 120, an entry last used in frame 10 survives frame 130 and is freed in frame
// 131.
void MeshCache::Evict(int64_t frame, int64_t keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > keepFrames) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
