// Meshes authored as lists: what is refused (with the place named), the normals the faces give,
// and the translucency that vertex alpha brings.
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/mesh_authored.h"

namespace engine {
namespace {

// A unit square in the ground plane, wound so its front faces up.
const std::vector<Vec3> kSquare = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
const std::vector<int> kSquareTris = {0, 1, 2, 0, 2, 3};

TEST(MeshAuthored, BadListsAreRefusedNamingWhatIsWrong) {
    struct Case {
        const char* name;
        std::vector<Vec3> vertices;
        std::vector<Color> colors;
        std::vector<int> triangles;
        const char* says;
    };
    const Case cases[] = {
        {"no vertices", {}, {}, {0, 1, 2}, "needs 'vertices'"},
        {"colours short", kSquare, {{1, 1, 1, 1}}, kSquareTris, "'vertexColors' has 1 entries for 4 vertices"},
        {"not finite", {{0, 0, 0}, {0, NAN, 1}, {1, 0, 0}}, {}, {0, 1, 2}, "vertex 1 is not finite"},
        {"no triangles", kSquare, {}, {}, "whole triangles"},
        {"part of a triangle", kSquare, {}, {0, 1, 2, 3}, "(it has 4)"},
        {"index past the end", kSquare, {}, {0, 1, 4}, "triangle index 2 is 4, outside the 4 vertices"},
        {"negative index", kSquare, {}, {0, -1, 2}, "triangle index 1 is -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData d;
        const std::string err = BuildAuthoredMesh(c.vertices, c.colors, c.triangles, d);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(err, CheckAuthoredMesh(c.vertices, c.colors, c.triangles));
        EXPECT_TRUE(d.positions.empty());
    }
    EXPECT_EQ(CheckAuthoredMesh(kSquare, {}, kSquareTris), "");
}

TEST(MeshAuthored, NormalsFaceTheClockwiseSideAndSharedVerticesAverage) {
    MeshData up;
    ASSERT_EQ(BuildAuthoredMesh(kSquare, {}, kSquareTris, up), "");
    for (const Vec3& n : up.normals) EXPECT_NEAR(Distance(n, {0, 1, 0}), 0, 1e-6f);
    // The same corners in the other order face down.
    MeshData down;
    ASSERT_EQ(BuildAuthoredMesh(kSquare, {}, {0, 2, 1, 0, 3, 2}, down), "");
    for (const Vec3& n : down.normals) EXPECT_NEAR(Distance(n, {0, -1, 0}), 0, 1e-6f);

    // A roof ridge: two faces sharing the ridge vertices. Shared vertices take the average of
    // both faces (straight up); a vertex of one face only keeps that face's normal.
    const std::vector<Vec3> roof = {{0, 1, 0}, {0, 1, 1}, {1, 0, 1}, {1, 0, 0}, {-1, 0, 1}, {-1, 0, 0}};
    MeshData r;
    ASSERT_EQ(BuildAuthoredMesh(roof, {}, {0, 1, 2, 0, 2, 3, 0, 4, 1, 0, 5, 4}, r), "");
    EXPECT_NEAR(Distance(r.normals[0], {0, 1, 0}), 0, 1e-5f);
    EXPECT_NEAR(Distance(r.normals[2], Vec3{1, 1, 0}.Normalized()), 0, 1e-5f);
    EXPECT_NEAR(Distance(r.normals[4], Vec3{-1, 1, 0}.Normalized()), 0, 1e-5f);
}

TEST(MeshAuthored, ZeroAreaTrianglesAreDroppedAndTheRestKept) {
    MeshData d;
    ASSERT_EQ(BuildAuthoredMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 2}}, {}, {0, 1, 2, 0, 2, 3}, d), "");
    EXPECT_EQ(d.subMeshes.at(0).indices, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(MeshAuthored, AMeshAssetBuildsFromItsListsAndVertexAlphaMakesItTranslucent) {
    Mesh m;
    m.vertices = kSquare;
    m.triangles = kSquareTris;
    EXPECT_EQ(m.Problem(), "");
    EXPECT_EQ(m.vertexCount(), 4);
    EXPECT_EQ(m.indices(0).size(), 6u);
    EXPECT_FALSE(m.translucent());
    EXPECT_NEAR(m.bounds().size().x, 1, 1e-6f);
    const uint64_t v = m.version();

    // Changing the lists rebuilds the data under a new version.
    m.vertexColors = {{0, 0, 0, 0.4f}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    EXPECT_TRUE(m.translucent());
    EXPECT_NE(m.version(), v);
    EXPECT_EQ(m.colors().size(), 4u);
    m.vertices.push_back({3, 0, 0});
    m.vertexColors.push_back({1, 1, 1, 1});
    EXPECT_EQ(m.vertexCount(), 5);
    EXPECT_NEAR(m.bounds().size().x, 3, 1e-6f);

    // A primitive with lists beside it is refused: one or the other.
    m.primitive = "box";
    EXPECT_NE(m.Problem().find("either a primitive or authored lists"), std::string::npos);
    Mesh bad;
    bad.vertices = kSquare;
    bad.triangles = {0, 1, 9};
    EXPECT_NE(bad.Problem().find("outside the 4 vertices"), std::string::npos);
    EXPECT_EQ(bad.vertexCount(), 0);
}

}  // namespace
}  // namespace engine
