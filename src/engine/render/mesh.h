// Meshes: CPU-side vertex and index data, authored in content as primitives (box, cylinder,
// hexagon prism, sphere, cone, capsule, plane) or as lists (vertices, vertex colours, triangles),
// or built at run time (mesh combining).
//
// The GPU backend uploads a mesh's data and caches the buffers by `version()`: every change of the
// data takes a new version from one process-wide counter, so no two meshes, and no two states of
// one mesh, ever share a version.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace engine {

enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

// One index list drawn with one material (triangle list, clockwise front faces seen from
// outside in this left-handed frame).
struct SubMesh {
    std::vector<uint32_t> indices;
};

struct Bounds {
    Vec3 min{}, max{};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh;

// One part of a combine: a sub-mesh of a mesh placed by a matrix (usually the part's
// local-to-world, or local-to-root, matrix).
struct CombineEntry {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    Mat4 transform = Mat4::Identity();
};

class Mesh : public Asset {
    KF_ASSET(Mesh)

    // ---- authored description (content) ----
    // "" (data set by code), "box", "cylinder", "hexagon", "sphere", "cone", "capsule", "plane".
    std::string primitive;
    // Full extents along x, y, z. Round shapes use x and z as diameters and y as the height;
    // the plane lies in xz and uses x and z; the hexagon's x is its corner-to-corner width.
    Vec3 size{1, 1, 1};
    // Segments around round shapes (clamped to 3..128; sphere and capsule rings follow from it).
    int segments = 16;
    // Offset of the shape's centre from the mesh origin.
    Vec3 center{};
    // An authored mesh (with `primitive` ""): positions, one colour a vertex or none, and three
    // vertex indices a triangle (see mesh_authored.h; normals follow from the faces).
    std::vector<Vec3> vertices;
    std::vector<Color> vertexColors;
    std::vector<int> triangles;

    Mesh();
    Mesh(const Mesh& o);
    Mesh& operator=(const Mesh& o);

    // ---- CPU data (built from the authored description on first use) ----
    const std::vector<Vec3>& positions() const;
    const std::vector<Vec3>& normals() const;
    const std::vector<Vec2>& uvs() const;
    // Empty when the mesh has no vertex colours.
    const std::vector<Color>& colors() const;
    int vertexCount() const { return static_cast<int>(positions().size()); }
    int subMeshCount() const;
    // Empty for an index past the sub-meshes.
    const std::vector<uint32_t>& indices(int subMesh) const;
    // 16-bit unless the vertex count needs 32-bit indices.
    IndexFormat indexFormat() const;
    Bounds bounds() const;
    // Changes whenever the data changes (see the file comment).
    uint64_t version() const;
    // Some vertex colour has an alpha below 1: drawn blended like a translucent material.
    bool translucent() const;

    // ---- setting data from code ----
    // Vertex attributes: normals, uvs and colours may be empty (normals and uvs then read as
    // zeros of the right count); a non-empty attribute of the wrong length is refused (false).
    bool SetVertices(std::vector<Vec3> positions, std::vector<Vec3> normals = {},
                     std::vector<Vec2> uvs = {}, std::vector<Color> colors = {});
    // Refused (false) when an index points past the vertices or a list is not whole triangles.
    bool SetSubMeshes(std::vector<SubMesh> subMeshes);
    void Clear();

    // Why the authored description cannot be built ("" when it can). Content checks call this.
    std::string Problem() const;

    // A primitive mesh (see `primitive` and `size`); null with a bad kind.
    static std::shared_ptr<Mesh> CreatePrimitive(const std::string& kind, Vec3 size, int segments = 16,
                                                 Vec3 center = {});

    // Merges entries into one mesh: one sub-mesh holding every entry (mergeSubMeshes) or one
    // sub-mesh per entry in entry order. Positions take the entry's matrix, normals its
    // inverse-transpose. Entries with no mesh or a sub-mesh index past the mesh's sub-meshes are
    // skipped. Only the vertices an entry's sub-mesh uses are copied.
    static std::shared_ptr<Mesh> Combine(const std::vector<CombineEntry>& entries, bool mergeSubMeshes);

private:
    void EnsureBuilt() const;
    void Touch() const;

    // Data cache; `built_` tells whether it reflects the authored description or code-set data.
    mutable std::vector<Vec3> positions_;
    mutable std::vector<Vec3> normals_;
    mutable std::vector<Vec2> uvs_;
    mutable std::vector<Color> colors_;
    mutable std::vector<SubMesh> subMeshes_;
    mutable uint64_t version_ = 0;
    mutable bool codeData_ = false;
    // Authored description the cache was built from.
    mutable bool built_ = false;
    mutable std::string builtPrimitive_;
    mutable Vec3 builtSize_{};
    mutable int builtSegments_ = 0;
    mutable Vec3 builtCenter_{};
    mutable std::vector<Vec3> builtVertices_;
    mutable std::vector<Color> builtVertexColors_;
    mutable std::vector<int> builtTriangles_;
    mutable bool translucent_ = false;
    mutable Bounds bounds_{};
};
BOOST_DESCRIBE_STRUCT(Mesh, (), (primitive, size, segments, center, vertices, vertexColors, triangles))

}  // namespace engine
