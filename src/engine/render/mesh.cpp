/*
 * Keeps a mesh's vertex and index data as a cache that is built on first use. Accessors go through
 * EnsureBuilt, which compares the authored fields with a snapshot of those last built and rebuilds
 * when they differ. SetVertices, SetSubMeshes and Clear switch the mesh to code-set data, after
 * which the authored fields no longer affect it. Each replacement of the data ends in Touch, which
 * takes a new version and works out bounds and translucency again.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"
#include "engine/render/mesh_authored.h"
#include "engine/render/mesh_primitives.h"

namespace engine {

namespace {
// One counter for every mesh: a version names one state of one mesh, process-wide.
uint64_t NextMeshVersion() {
    // Counting starts at 1, so 0 is never handed out. The atomic keeps versions distinct when
    // meshes change on several threads.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
// Gives indices() something to return a reference to when the sub-mesh does not exist.
const std::vector<uint32_t> kNoIndices;

// Authored lists are compared by their counts and end elements only: every accessor checks
// them, a drawn frame calls the accessors for every item, and a whole comparison of a large
// authored mesh would cost more than drawing it. Content sets the lists once; code that changes
// mesh data uses SetVertices and SetSubMeshes.
template <class T>
bool SameEnds(const std::vector<T>& a, const std::vector<T>& b) {
    // The size and empty tests come first because front() and back() need an element. {1, 2, 3}
    // and {1, 9, 3} count as the same.
    return a.size() == b.size() && (a.empty() || (a.front() == b.front() && a.back() == b.back()));
}
}  // namespace

Mesh::Mesh() : version_(NextMeshVersion()) {}

Mesh::Mesh(const Mesh& o) : Asset(o) { *this = o; }

// Copies the cache together with its snapshot, so the copy need not rebuild. Members are listed by
// hand: a new field must be added here or copies will lose it. The copy constructor relies on this
// too.
Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    assetPath = o.assetPath;
    primitive = o.primitive;
    size = o.size;
    segments = o.segments;
    center = o.center;
    vertices = o.vertices;
    vertexColors = o.vertexColors;
    triangles = o.triangles;
    positions_ = o.positions_;
    normals_ = o.normals_;
    uvs_ = o.uvs_;
    colors_ = o.colors_;
    subMeshes_ = o.subMeshes_;
    codeData_ = o.codeData_;
    built_ = o.built_;
    builtPrimitive_ = o.builtPrimitive_;
    builtSize_ = o.builtSize_;
    builtSegments_ = o.builtSegments_;
    builtCenter_ = o.builtCenter_;
    builtVertices_ = o.builtVertices_;
    builtVertexColors_ = o.builtVertexColors_;
    builtTriangles_ = o.builtTriangles_;
    translucent_ = o.translucent_;
    bounds_ = o.bounds_;
    // A copy is another mesh: its GPU buffers are its own.
    version_ = NextMeshVersion();
    return *this;
}

// Call it after the data vectors are in place, since it reads positions_ and colors_.
void Mesh::Touch() const {
    version_ = NextMeshVersion();
    // Bounds and translucency are read every drawn frame; they are worked out once a change.
    bounds_ = Bounds{};
    if (!positions_.empty()) {
        // Starting from a real vertex keeps the origin out of the box: a mesh spanning x 5 to 7
        // must not get a minimum of 0. Without vertices the box stays zero.
        bounds_.min = bounds_.max = positions_[0];
        for (const Vec3& v : positions_) {
            bounds_.min = {std::min(bounds_.min.x, v.x), std::min(bounds_.min.y, v.y), std::min(bounds_.min.z, v.z)};
            bounds_.max = {std::max(bounds_.max.x, v.x), std::max(bounds_.max.y, v.y), std::max(bounds_.max.z, v.z)};
        }
    }
    translucent_ = false;
    for (const Color& c : colors_)
        if (c.a < 1.0f) {
            translucent_ = true;
            break;
        }
}

// Runs inside const accessors, hence the mutable members. A rebuild replaces the vectors'
// contents, so element pointers or iterators kept across an authored change are no longer valid.
void Mesh::EnsureBuilt() const {
    if (codeData_) return;
    if (built_ && builtPrimitive_ == primitive && builtSize_ == size && builtSegments_ == segments &&
        builtCenter_ == center && SameEnds(builtVertices_, vertices) && SameEnds(builtTriangles_, triangles) &&
        SameEnds(builtVertexColors_, vertexColors))
        return;
    // The snapshot is taken before building and kept even if the build fails. A bad description is
    // thus logged once, not at every access, and is tried again only after a detected change.
    built_ = true;
    builtPrimitive_ = primitive;
    builtSize_ = size;
    builtSegments_ = segments;
    builtCenter_ = center;
    builtVertices_ = vertices;
    builtVertexColors_ = vertexColors;
    builtTriangles_ = triangles;
    MeshData d;
    // A primitive name takes precedence over authored lists. With neither, `d` stays empty and so
    // does the mesh.
    if (!primitive.empty()) {
        std::string err = primitives::Build(primitive, size, segments, center, d);
        if (!err.empty()) Log::Error("mesh '" + assetPath + "': " + err);
    } else if (!vertices.empty() || !triangles.empty()) {
        std::string err = BuildAuthoredMesh(vertices, vertexColors, triangles, d);
        if (!err.empty()) Log::Error("mesh '" + assetPath + "': " + err);
    }
    positions_ = std::move(d.positions);
    normals_ = std::move(d.normals);
    uvs_ = std::move(d.uvs);
    colors_ = std::move(d.colors);
    subMeshes_ = std::move(d.subMeshes);
    Touch();
}

const std::vector<Vec3>& Mesh::positions() const { EnsureBuilt(); return positions_; }
const std::vector<Vec3>& Mesh::normals() const { EnsureBuilt(); return normals_; }
const std::vector<Vec2>& Mesh::uvs() const { EnsureBuilt(); return uvs_; }
const std::vector<Color>& Mesh::colors() const { EnsureBuilt(); return colors_; }
int Mesh::subMeshCount() const { EnsureBuilt(); return static_cast<int>(subMeshes_.size()); }

// An index out of range, negative included, reads as an empty list, which lets callers use one
// test for missing and empty sub-meshes.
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
    EnsureBuilt();
    return bounds_;
}

uint64_t Mesh::version() const {
    // A pending authored change has to be built first, or the caller would get the old version and
    // keep using stale buffers.
    EnsureBuilt();
    return version_;
}

bool Mesh::translucent() const {
    EnsureBuilt();
    return translucent_;
}

// All checks come before any member is assigned, so a refused call leaves the data as it was and
// does not switch the mesh to code-set data.
bool Mesh::SetVertices(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
                       std::vector<Color> colors) {
    // Builds first so that the existing sub-meshes are there to check against and to keep.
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
    // Missing normals and uvs are padded with zeros to match the positions. Colours are left empty
    // instead, as that is how a mesh without vertex colours is told apart.
    normals.resize(n);
    uvs.resize(n);
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    colors_ = std::move(colors);
    Touch();
    return true;
}

// Indices are checked against the current positions, so set the vertices first. With 4 vertices,
// index 4 is refused.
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
    // Without this the next accessor would build the authored shape again. As the index lists go
    // too, SetVertices can then accept fewer vertices.
    codeData_ = true;
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    subMeshes_.clear();
    Touch();
}

std::string Mesh::Problem() const {
    if (primitive.empty()) {
        // A wholly empty description is fine: such a mesh gets its data from code. Colours alone
        // are not, and CheckAuthoredMesh reports the missing vertices.
        if (vertices.empty() && triangles.empty() && vertexColors.empty()) return "";
        return CheckAuthoredMesh(vertices, vertexColors, triangles);
    }
    if (!vertices.empty() || !triangles.empty() || !vertexColors.empty())
        return "a mesh is either a primitive or authored lists: leave out 'vertices', 'vertexColors' and "
               "'triangles' with primitive '" + primitive + "'";
    return primitives::Check(primitive, size, segments);
}

// Only the description is stored; the vertices are built at the first access. Checking here turns
// a bad kind or size into null rather than an empty mesh and a logged error.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(const std::string& kind, Vec3 size, int segments, Vec3 center) {
    if (!primitives::Check(kind, size, segments).empty()) return nullptr;
    auto m = std::make_shared<Mesh>();
    m->primitive = kind;
    m->size = size;
    m->segments = segments;
    m->center = center;
    return m;
}

}  // namespace engine
