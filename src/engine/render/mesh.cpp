/*
 * Holds a mesh's vertex and index arrays, which come either from a primitive description or from
 * code. Reads go through EnsureBuilt, which rebuilds the arrays when the description has changed
 * since the last build. SetVertices, SetSubMeshes and Clear set codeData_, after which the
 * description no longer drives the data. Each rebuild or accepted change takes a new version,
 * which tells a cache keyed on it to refresh.
 */
#include "engine/render/mesh.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/render/mesh_primitives.h"

namespace engine {

namespace {
// One counter for every mesh: a version names one state of one mesh, process-wide.
uint64_t NextMeshVersion() {
    // Pre-increment makes 1 the first version handed out, so 0 never names a real state.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
const std::vector<uint32_t> kNoIndices;
}  // namespace

Mesh::Mesh() : version_(NextMeshVersion()) {}

Mesh::Mesh(const Mesh& o) : Asset(o) { *this = o; }

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    assetPath = o.assetPath;
    primitive = o.primitive;
    size = o.size;
    segments = o.segments;
    center = o.center;
    positions_ = o.positions_;
    normals_ = o.normals_;
    uvs_ = o.uvs_;
    colors_ = o.colors_;
    subMeshes_ = o.subMeshes_;
    codeData_ = o.codeData_;
    // The build record travels with the arrays: an up-to-date copy needs no rebuild, and a stale
    // one rebuilds on its first read.
    built_ = o.built_;
    builtPrimitive_ = o.builtPrimitive_;
    builtSize_ = o.builtSize_;
    builtSegments_ = o.builtSegments_;
    builtCenter_ = o.builtCenter_;
    // A copy is another mesh: its GPU buffers are its own.
    version_ = NextMeshVersion();
    return *this;
}

// Const because rebuilds happen inside const getters.
void Mesh::Touch() const { version_ = NextMeshVersion(); }

// The description fields are public and can change without notice, so each read compares them with
// the values last built. A rebuild replaces the arrays behind references handed out earlier.
void Mesh::EnsureBuilt() const {
    if (codeData_) return;
    if (built_ && builtPrimitive_ == primitive && builtSize_ == size && builtSegments_ == segments &&
        builtCenter_ == center)
        return;
    // Recorded before building, so a description that fails is logged once and leaves an empty
    // mesh, rather than being retried on every read.
    built_ = true;
    builtPrimitive_ = primitive;
    builtSize_ = size;
    builtSegments_ = segments;
    builtCenter_ = center;
    MeshData d;
    if (!primitive.empty()) {
        std::string err = primitives::Build(primitive, size, segments, center, d);
        if (!err.empty()) Log::Error("mesh '" + assetPath + "': " + err);
    }
    positions_ = std::move(d.positions);
    normals_ = std::move(d.normals);
    uvs_ = std::move(d.uvs);
    colors_.clear();
    subMeshes_ = std::move(d.subMeshes);
    Touch();
}

const std::vector<Vec3>& Mesh::positions() const { EnsureBuilt(); return positions_; }
const std::vector<Vec3>& Mesh::normals() const { EnsureBuilt(); return normals_; }
const std::vector<Vec2>& Mesh::uvs() const { EnsureBuilt(); return uvs_; }
const std::vector<Color>& Mesh::colors() const { EnsureBuilt(); return colors_; }
int Mesh::subMeshCount() const { EnsureBuilt(); return static_cast<int>(subMeshes_.size()); }

// Returns a reference, so a bad index needs a shared empty list that outlives the call.
const std::vector<uint32_t>& Mesh::indices(int subMesh) const {
    EnsureBuilt();
    if (subMesh < 0 || subMesh >= static_cast<int>(subMeshes_.size())) return kNoIndices;
    return subMeshes_[subMesh].indices;
}

IndexFormat Mesh::indexFormat() const {
    // 16-bit lists stop one short of 0xFFFF: GL ES 3 can treat that value as a strip restart.
    return vertexCount() > 65535 ? IndexFormat::UInt32 : IndexFormat::UInt16;
}

Bounds Mesh::bounds() const {
    const auto& p = positions();
    Bounds b;
    if (p.empty()) return b;
    // Starts from a real vertex; starting from zero would stretch the box to the origin.
    b.min = b.max = p[0];
    for (const Vec3& v : p) {
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
    return b;
}

uint64_t Mesh::version() const {
    // Build first, or a pending change to the description would still report the old version.
    EnsureBuilt();
    return version_;
}

bool Mesh::SetVertices(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
                       std::vector<Color> colors) {
    // Brings the index lists up to date before they are checked. All refusals come before the
    // first write, so a refused call keeps the old data. On an empty mesh, call this before
    // SetSubMeshes, which checks indices against the stored vertices.
    EnsureBuilt();
    size_t n = positions.size();
    if ((!normals.empty() && normals.size() != n) || (!uvs.empty() && uvs.size() != n) ||
        (!colors.empty() && colors.size() != n))
        return false;
    // The current index lists must still fit (Clear() first to shrink a mesh).
    for (const auto& s : subMeshes_)
        for (uint32_t i : s.indices)
            if (i >= n) return false;
    codeData_ = true;
    // Pads missing normals and uvs so they can be indexed like positions. Colours are left empty,
    // which means the mesh has none.
    normals.resize(n);
    uvs.resize(n);
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    colors_ = std::move(colors);
    Touch();
    return true;
}

bool Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    EnsureBuilt();
    size_t n = positions_.size();
    for (const auto& s : subMeshes) {
        if (s.indices.size() % 3 != 0) return false;
        for (uint32_t i : s.indices)
            if (i >= n) return false;
    }
    codeData_ = true;
    subMeshes_ = std::move(subMeshes);
    Touch();
    return true;
}

void Mesh::Clear() {
    // Without this flag the next read could rebuild the primitive and undo the clear.
    codeData_ = true;
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    subMeshes_.clear();
    Touch();
}

std::string Mesh::Problem() const {
    if (primitive.empty()) return "";
    return primitives::Check(primitive, size, segments);
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(const std::string& kind, Vec3 size, int segments, Vec3 center) {
    // Checks the arguments now but builds nothing; the geometry is made on the first read.
    if (!primitives::Check(kind, size, segments).empty()) return nullptr;
    auto m = std::make_shared<Mesh>();
    m->primitive = kind;
    m->size = size;
    m->segments = segments;
    m->center = center;
    return m;
}

}  // namespace engine
