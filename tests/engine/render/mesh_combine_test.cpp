#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace engine {
namespace {

// Two triangles in separate sub-meshes of one mesh, sharing vertex 0 and facing -z.
std::shared_ptr<Mesh> TwoPartMesh() {
    auto m = std::make_shared<Mesh>();
    Vec3 n{0, 0, -1};
    EXPECT_TRUE(m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}}, {n, n, n, n, n},
                               {{0, 0}, {0, 1}, {1, 0}, {-1, 0}, {0, -1}}));
    EXPECT_TRUE(m->SetSubMeshes({SubMesh{{0, 1, 2}}, SubMesh{{0, 4, 3}}}));
    return m;
}

TEST(MeshCombine, OneSubMeshPerEntryOrOneMergedSubMesh) {
    auto m = TwoPartMesh();
    Mat4 shift = Mat4::TRS({10, 0, 0}, {}, {1, 1, 1});
    std::vector<CombineEntry> entries = {{m, 0, Mat4::Identity()}, {m, 1, shift}};

    auto split = Mesh::Combine(entries, false);
    ASSERT_EQ(split->subMeshCount(), 2);
    // Only the vertices a sub-mesh uses are copied: 3 per entry.
    EXPECT_EQ(split->vertexCount(), 6);
    ASSERT_EQ(split->indices(0).size(), 3u);
    ASSERT_EQ(split->indices(1).size(), 3u);
    const auto& p = split->positions();
    EXPECT_EQ(p[split->indices(1)[0]], (Vec3{10, 0, 0}));
    EXPECT_EQ(p[split->indices(1)[1]], (Vec3{10, -1, 0}));
    EXPECT_EQ(p[split->indices(1)[2]], (Vec3{9, 0, 0}));

    auto merged = Mesh::Combine(entries, true);
    ASSERT_EQ(merged->subMeshCount(), 1);
    EXPECT_EQ(merged->indices(0).size(), 6u);
    EXPECT_EQ(merged->vertexCount(), 6);
}

// The tower merge: parts with two materials become one mesh of two sub-meshes, sub-mesh i
// holding everything drawn with material i (per-material merges, then one entry per merge).
TEST(MeshCombine, TwoMaterialsBecomeTwoSubMeshes) {
    auto wall = Mesh::CreatePrimitive("box", {1, 1, 1});
    auto roof = Mesh::CreatePrimitive("cone", {1, 1, 1}, 8);
    Mat4 a = Mat4::TRS({0, 0, 0}, {}, {1, 1, 1});
    Mat4 b = Mat4::TRS({0, 1, 0}, {}, {1, 1, 1});
    Mat4 c = Mat4::TRS({0, 2, 0}, {}, {1, 1, 1});
    // Material 0: both walls; material 1: the roof.
    auto stone = Mesh::Combine({{wall, 0, a}, {wall, 0, b}}, true);
    auto tile = Mesh::Combine({{roof, 0, c}}, true);
    auto tower = Mesh::Combine({{stone, 0, Mat4::Identity()}, {tile, 0, Mat4::Identity()}}, false);
    ASSERT_EQ(tower->subMeshCount(), 2);
    EXPECT_EQ(tower->indices(0).size(), 2 * wall->indices(0).size());
    EXPECT_EQ(tower->indices(1).size(), roof->indices(0).size());
    EXPECT_EQ(tower->vertexCount(), 2 * wall->vertexCount() + roof->vertexCount());
    for (uint32_t i : tower->indices(1)) EXPECT_GE(tower->positions()[i].y, 1.5f - 1e-5f);
    for (uint32_t i : tower->indices(0)) EXPECT_LE(tower->positions()[i].y, 1.5f + 1e-5f);
}

TEST(MeshCombine, MatricesMovePositionsAndNormalsUseTheInverseTranspose) {
    auto box = Mesh::CreatePrimitive("box", {1, 1, 1});
    // Squash y by 4 and shear-free rotate 90 degrees about y, then move.
    Mat4 m = Mat4::TRS({5, 0, -2}, Quat::AngleAxis(90, Vec3::Up()), {1, 0.25f, 2});
    auto out = Mesh::Combine({{box, 0, m}}, true);
    ASSERT_EQ(out->vertexCount(), box->vertexCount());
    const auto& src = box->positions();
    const auto& srcN = box->normals();
    // Vertex order follows first use, so match by transformed position.
    for (size_t i = 0; i < src.size(); ++i) {
        Vec3 expect = m.MultiplyPoint3x4(src[i]);
        bool found = false;
        for (size_t k = 0; k < out->positions().size(); ++k) {
            if (Distance(out->positions()[k], expect) > 1e-5f) continue;
            // Axis-aligned face normals stay perpendicular to the scaled faces.
            Vec3 expectN = (Quat::AngleAxis(90, Vec3::Up()) * srcN[i]).Normalized();
            if (Distance(out->normals()[k], expectN) < 1e-5f) found = true;
        }
        EXPECT_TRUE(found) << "vertex " << i;
    }
    // A slanted normal under non-uniform scale: (1,1,0)/sqrt2 scaled by (2,1,1) becomes (1,2,0)/sqrt5,
    // not the naively scaled (2,1,0).
    auto tri = std::make_shared<Mesh>();
    Vec3 n = Vec3{1, 1, 0}.Normalized();
    ASSERT_TRUE(tri->SetVertices({{1, 0, 0}, {0, 1, 0}, {1, 0, 1}}, {n, n, n}));
    ASSERT_TRUE(tri->SetSubMeshes({SubMesh{{0, 1, 2}}}));
    auto scaled = Mesh::Combine({{tri, 0, Mat4::TRS({}, {}, {2, 1, 1})}}, true);
    Vec3 got = scaled->normals()[0];
    Vec3 want = Vec3{1, 2, 0}.Normalized();
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(MeshCombine, MirroringMatrixKeepsFacesFrontFacing) {
    auto box = Mesh::CreatePrimitive("box", {1, 1, 1});
    auto out = Mesh::Combine({{box, 0, Mat4::TRS({}, {}, {-1, 1, 1})}}, true);
    const auto& p = out->positions();
    const auto& n = out->normals();
    const auto& idx = out->indices(0);
    for (size_t k = 0; k < idx.size(); k += 3) {
        Vec3 face = Cross(p[idx[k + 1]] - p[idx[k]], p[idx[k + 2]] - p[idx[k]]);
        EXPECT_GT(Dot(face, n[idx[k]]), 0) << "triangle " << k / 3;
        Vec3 mid = (p[idx[k]] + p[idx[k + 1]] + p[idx[k + 2]]) / 3.0f;
        EXPECT_GT(Dot(n[idx[k]], mid), 0) << "normal points inward, triangle " << k / 3;
    }
}

TEST(MeshCombine, SwitchesTo32BitIndicesPast65535Vertices) {
    auto sphere = Mesh::CreatePrimitive("sphere", {1, 1, 1}, 128);
    int per = sphere->vertexCount();
    ASSERT_LT(per, 65536);
    int copies = 65535 / per + 1;
    std::vector<CombineEntry> entries;
    for (int i = 0; i < copies; ++i) entries.push_back({sphere, 0, Mat4::TRS({i * 2.0f, 0, 0}, {}, {1, 1, 1})});

    auto below = Mesh::Combine(std::vector<CombineEntry>(entries.begin(), entries.end() - 1), true);
    EXPECT_LE(below->vertexCount(), 65535);
    EXPECT_EQ(below->indexFormat(), IndexFormat::UInt16);

    auto big = Mesh::Combine(entries, true);
    ASSERT_GT(big->vertexCount(), 65535);
    EXPECT_EQ(big->indexFormat(), IndexFormat::UInt32);
    const auto& idx = big->indices(0);
    uint32_t maxIndex = *std::max_element(idx.begin(), idx.end());
    EXPECT_EQ(maxIndex, static_cast<uint32_t>(big->vertexCount() - 1));
    // The last copy's triangles land on the last copy's vertices.
    EXPECT_NEAR(big->positions()[idx.back()].x, (copies - 1) * 2.0f, 0.51f);
}

TEST(MeshCombine, SkipsEntriesWithoutMeshOrWithASubMeshPastTheEnd) {
    auto m = TwoPartMesh();
    std::vector<CombineEntry> entries = {{nullptr, 0, Mat4::Identity()},
                                         {m, 2, Mat4::Identity()},
                                         {m, -1, Mat4::Identity()},
                                         {m, 1, Mat4::Identity()}};
    auto split = Mesh::Combine(entries, false);
    ASSERT_EQ(split->subMeshCount(), 1);
    EXPECT_EQ(split->vertexCount(), 3);
    EXPECT_EQ(split->positions()[split->indices(0)[1]], (Vec3{0, -1, 0}));

    // Nothing valid: merged keeps its one (empty) sub-mesh so sub-mesh numbering stays aligned
    // with materials when merges are merged again.
    auto none = Mesh::Combine({{nullptr, 0, Mat4::Identity()}}, true);
    EXPECT_EQ(none->subMeshCount(), 1);
    EXPECT_EQ(none->vertexCount(), 0);
    EXPECT_TRUE(none->indices(0).empty());
}

TEST(MeshCombine, VertexColoursAreKeptAndDefaultToWhite) {
    auto coloured = std::make_shared<Mesh>();
    Color red{1, 0, 0, 1};
    ASSERT_TRUE(coloured->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {}, {red, red, red}));
    ASSERT_TRUE(coloured->SetSubMeshes({SubMesh{{0, 1, 2}}}));
    auto plain = TwoPartMesh();
    auto out = Mesh::Combine({{plain, 0, Mat4::Identity()}, {coloured, 0, Mat4::Identity()}}, true);
    ASSERT_EQ(out->colors().size(), 6u);
    EXPECT_EQ(out->colors()[0], Color{});
    EXPECT_EQ(out->colors()[5], red);
}

}  // namespace
}  // namespace engine
