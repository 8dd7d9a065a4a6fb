/*
 * Checks meshes made from a primitive's kind and size, from content read through the type
 * registry, and from vertex and index lists set in code. One parameterised test puts the listed
 * primitive kinds through the same geometry checks. The remaining tests follow the mesh's version
 * number: it must differ after an accepted change and stay the same across reads and refused
 * changes. They also pin down that a bad description yields a message and no geometry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/json.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/render_types.h"

namespace engine {
namespace {

struct PrimitiveCase {
    const char* kind;
    Vec3 size;
    Vec3 expectedExtent;  // bounds size
};
// GoogleTest finds this overload by argument-dependent lookup and prints the kind in failure
// messages instead of the struct's raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.kind; }


class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every primitive: bounds match the authored size around the centre, normals are unit length,
// every triangle is front-facing (clockwise seen from the side its normals face) and no
// index points past the vertices.
TEST_P(PrimitiveTest, ShapeWindingAndNormals) {
    const auto& c = GetParam();
    // Off the origin and different on each axis, so a centre that is ignored or has its axes
    // swapped fails the bounds check.
    Vec3 center{1, 2, 3};
    auto m = Mesh::CreatePrimitive(c.kind, c.size, 16, center);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->subMeshCount(), 1);
    ASSERT_GT(m->vertexCount(), 0);
    Bounds b = m->bounds();
    EXPECT_NEAR(b.size().x, c.expectedExtent.x, 1e-4f);
    EXPECT_NEAR(b.size().y, c.expectedExtent.y, 1e-4f);
    EXPECT_NEAR(b.size().z, c.expectedExtent.z, 1e-4f);
    EXPECT_TRUE(Approx(b.center(), center) || Distance(b.center(), center) < 1e-4f) << c.kind;

    const auto& p = m->positions();
    const auto& n = m->normals();
    // The loop below looks up normals with position indices, so the lengths must match before it
    // runs.
    ASSERT_EQ(n.size(), p.size());
    ASSERT_EQ(m->uvs().size(), p.size());
    for (const Vec3& v : n) EXPECT_NEAR(v.Length(), 1.0f, 1e-4f) << c.kind;
    const auto& idx = m->indices(0);
    ASSERT_EQ(idx.size() % 3, 0u);
    ASSERT_GT(idx.size(), 0u);
    for (size_t k = 0; k < idx.size(); k += 3) {
        // ASSERT rather than EXPECT: a bad index ends the test before it is used to read past the
        // arrays.
        ASSERT_LT(idx[k], p.size());
        ASSERT_LT(idx[k + 1], p.size());
        ASSERT_LT(idx[k + 2], p.size());
        // The cross product points to the side from which the corners run clockwise: (0,0,0),
        // (0,1,0), (1,0,0) gives (0,0,-1).
        Vec3 face = Cross(p[idx[k + 1]] - p[idx[k]], p[idx[k + 2]] - p[idx[k]]);
        Vec3 normal = n[idx[k]] + n[idx[k + 1]] + n[idx[k + 2]];
        // Only the sign matters, so the summed normals need no scaling. The strict comparison also
        // fails a zero-area triangle, whose cross product is zero.
        EXPECT_GT(Dot(face, normal), 0) << c.kind << " triangle " << k / 3;
        // Closed shapes: the face also points away from the centre.
        if (std::string(c.kind) != "plane") {
            // The plane is left out because its centre lies in its own surface, so this direction
            // would say nothing about facing.
            Vec3 mid = (p[idx[k]] + p[idx[k + 1]] + p[idx[k + 2]]) / 3.0f;
            EXPECT_GE(Dot(face, mid - center), -1e-6f) << c.kind << " triangle " << k / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"box", {2, 3, 4}, {2, 3, 4}},
                      PrimitiveCase{"plane", {10, 0, 6}, {10, 0, 6}},
                      PrimitiveCase{"cylinder", {2, 4, 2}, {2, 4, 2}},
                      // Corners on +-x; flat sides at +-z, sqrt(3)/2 of the corner width apart.
                      PrimitiveCase{"hexagon", {2, 0.5f, 2}, {2, 0.5f, std::sqrt(3.0f)}},
                      PrimitiveCase{"sphere", {1, 1, 1}, {1, 1, 1}},
                      PrimitiveCase{"cone", {1, 2, 1}, {1, 2, 1}},
                      PrimitiveCase{"capsule", {1, 3, 1}, {1, 3, 1}}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST(Mesh, AuthoredInContentBuildsOnFirstUseAndRebuildsWhenChanged) {
    RegisterRenderTypes();
    const TypeInfo* t = TypeRegistry::Get().Find("Mesh");
    ASSERT_TRUE(t);
    auto asset = t->createAsset();
    JsonReader r;
    r.file = "meshes/tile.json";
    t->read(asset.get(), Json::parse(R"({"primitive": "hexagon", "size": [1, 0.2, 1]})"), r);
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    auto* mesh = dynamic_cast<Mesh*>(asset.get());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Problem(), "");
    EXPECT_NEAR(mesh->bounds().size().y, 0.2f, 1e-6f);
    // Taken after bounds() has already needed the geometry, so the later comparison covers plain
    // reads and not the first build.
    uint64_t v1 = mesh->version();
    int hexVertices = mesh->vertexCount();
    EXPECT_EQ(mesh->version(), v1) << "reading the data must not change the version";

    // A plain field assignment with no setter call: the mesh has to notice the change by itself at
    // the next read.
    mesh->primitive = "box";
    EXPECT_NE(mesh->vertexCount(), hexVertices);
    EXPECT_NE(mesh->version(), v1);
}

TEST(Mesh, BadDescriptionsAreReportedAndBuildNothing) {
    Mesh m;
    m.primitive = "torus";
    EXPECT_NE(m.Problem().find("unknown primitive 'torus'"), std::string::npos) << m.Problem();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_EQ(m.subMeshCount(), 0);
    m.primitive = "box";
    m.size = {1, -1, 1};
    EXPECT_NE(m.Problem(), "");
    // NaN gets its own case because every ordered comparison with it is false, so a check such as
    // "size < 0" would let it through.
    m.size = {1, NAN, 1};
    EXPECT_NE(m.Problem(), "");
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_FALSE(Mesh::CreatePrimitive("torus", {1, 1, 1}));
}

TEST(Mesh, CodeDataIsValidatedAndEveryChangeTakesANewVersion) {
    Mesh m;
    uint64_t v0 = m.version();
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}));
    uint64_t v1 = m.version();
    EXPECT_NE(v1, v0);
    EXPECT_EQ(m.normals().size(), 3u) << "missing normals read as zeros of the right count";
    EXPECT_TRUE(m.colors().empty());

    // One vertex with two normals.
    EXPECT_FALSE(m.SetVertices({{0, 0, 0}}, {{0, 0, 1}, {0, 0, 1}})) << "normals of the wrong length";
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(m.SetSubMeshes({SubMesh{{0, 1, 3}}})) << "index past the vertices";
    EXPECT_FALSE(m.SetSubMeshes({SubMesh{{0, 1}}})) << "not whole triangles";
    EXPECT_EQ(m.version(), v1) << "refused changes change nothing";

    ASSERT_TRUE(m.SetSubMeshes({SubMesh{{0, 1, 2}}}));
    EXPECT_NE(m.version(), v1);
    // Sub-mesh 0 now uses vertices 1 and 2, so a list of one vertex is refused even though it is
    // well formed by itself.
    EXPECT_FALSE(m.SetVertices({{0, 0, 0}})) << "the triangle would point past the vertices";

    Mesh copy = m;
    EXPECT_NE(copy.version(), m.version()) << "a copy is another mesh to the GPU cache";
    EXPECT_EQ(copy.indices(0), m.indices(0));
    // A sub-mesh number past the end reads as an empty list.
    EXPECT_TRUE(m.indices(5).empty());
    EXPECT_EQ(m.indexFormat(), IndexFormat::UInt16);
}

}  // namespace
}  // namespace engine
