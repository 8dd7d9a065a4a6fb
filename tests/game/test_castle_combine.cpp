// Tower mesh combining: one mesh per tower, one sub-mesh per material, the parts placed where
// they were under the root.
#include <algorithm>

#include "castle/combine_mesh.h"
#include "engine/physics/collider.h"
#include "test_castle_world.h"

using namespace game;
using namespace kf_castle_test;
using engine::Vec3;

// Merges the parts under a root object and checks the mesh, materials and collider left on that
// root. Each test hangs parts below the root, calls CombineMesh, and reads the result through the
// two helpers or straight from the root's components. The root is filled in at once, while the
// parts stay until the end of the frame, so tests that look at the children step a frame first.
// The last test builds its own roots to compare cached merges with plain ones.
class CombineMeshTest : public CastleWorld {
protected:
    GameObject* root = nullptr;
    void SetUp() override { root = world.CreateObject("Tower"); }
    // Gives null when the root has no filter or no mesh, so tests assert on it before reading. The
    // root's filter keeps ownership of the mesh.
    engine::Mesh* Merged() const {
        auto* f = root->GetComponent<engine::MeshFilter>();
        return f && f->mesh ? f->mesh.get() : nullptr;
    }
    // Needs a renderer on the root, so call it only after a merge that produced a mesh. Entry i is
    // the material of sub-mesh i.
    std::vector<AssetPtr<engine::Material>> MergedMaterials() const {
        return root->GetComponent<engine::MeshRenderer>()->materials;
    }
};

TEST_F(CombineMeshTest, TwoMaterialsGiveTwoSubMeshesInOrderOfFirstUse) {
    Part(root, "Roof", cone, {wood}, {0, 3, 0});
    Part(root, "WallA", box, {stone}, {1, 0, 0});
    Part(root, "Beam", box, {wood}, {0, 2, 0});
    Part(root, "WallB", box, {stone}, {-1, 0, 0});
    CombineMesh::Init(root, false);

    engine::Mesh* m = Merged();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->subMeshCount(), 2);
    auto mats = MergedMaterials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_EQ(mats[0], wood);
    EXPECT_EQ(mats[1], stone);
    // Wood comes first because the roof is the first part. Its sub-mesh holds the cone and one
    // box, the stone one holds two boxes, and vertices are added up without sharing any between
    // parts.
    EXPECT_EQ(m->indices(0).size(), cone->indices(0).size() + box->indices(0).size());
    EXPECT_EQ(m->indices(1).size(), 2 * box->indices(0).size());
    EXPECT_EQ(m->vertexCount(), cone->vertexCount() + 3 * box->vertexCount());
    // Sub-mesh 1 holds the two walls: x from -1.5 to 1.5.
    float lo = 1e9f, hi = -1e9f;
    for (uint32_t i : m->indices(1)) {
        lo = std::min(lo, m->positions()[i].x);
        hi = std::max(hi, m->positions()[i].x);
    }
    // The walls are one unit wide and centred at x = 1 and -1. Indices not shifted by the vertices
    // of earlier parts would point into the roof or the beam and give other limits.
    EXPECT_FLOAT_EQ(lo, -1.5f);
    EXPECT_FLOAT_EQ(hi, 1.5f);
}

TEST_F(CombineMeshTest, InactivePartsAreLeftOutAndEveryPartGoesAtTheEndOfTheFrame) {
    Part(root, "Shown", box, {stone});
    GameObject* hidden = Part(root, "Hidden", cone, {wood}, {0, 5, 0});
    hidden->SetActive(false);
    CombineMesh::Init(root, false);
    ASSERT_NE(Merged(), nullptr);
    EXPECT_EQ(Merged()->vertexCount(), box->vertexCount());
    EXPECT_EQ(MergedMaterials().size(), 1u);
    EXPECT_EQ(root->transform().childCount(), 2);  // destruction is deferred
    Frames(1);
    // The hidden part is removed as well, although it added nothing to the mesh.
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_EQ(Merged()->vertexCount(), box->vertexCount());
}

// The merged mesh is stored in the root's local space: centre at x = 1 and height 3 from the
// part's own scale. The root's scale of 2 then makes it 6 high in the world; scaling the vertices
// as well would make it 12.
TEST_F(CombineMeshTest, PartsKeepTheirPlaceUnderAPlacedRotatedAndScaledRoot) {
    root->transform().SetLocalPosition({5, 1, -2});
    root->transform().SetLocalEulerAngles({0, 90, 0});
    root->transform().SetLocalScale({2, 2, 2});
    GameObject* part = Part(root, "Part", box, {stone}, {1, 0, 0});
    part->transform().SetLocalScale({1, 3, 1});
    const Vec3 worldCenterBefore = part->transform().TransformPoint({0, 0, 0});
    const Vec3 worldTopBefore = part->transform().TransformPoint({0, 0.5f, 0});

    CombineMesh::CombineMeshes(root);

    EXPECT_TRUE(engine::Approx(root->transform().position(), {5, 1, -2}));
    EXPECT_NEAR(root->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(engine::Approx(root->transform().localScale(), {2, 2, 2}));
    // The merged mesh, drawn through the root's own transform, lands where the part was: the
    // root's scale is applied once, by the root.
    engine::Bounds b = Merged()->bounds();
    EXPECT_NEAR(b.center().x, 1, 1e-5);
    EXPECT_NEAR(b.size().y, 3, 1e-5);
    const engine::Mat4 m = root->transform().localToWorldMatrix();
    const Vec3 worldCenterAfter = m.MultiplyPoint3x4(b.center());
    // The box's local top at 0.5 becomes 1.5 under the part's scale of 3, which is half the merged
    // height, so both points name the same spot.
    const Vec3 worldTopAfter = m.MultiplyPoint3x4(b.center() + Vec3{0, b.size().y / 2, 0});
    EXPECT_NEAR((worldCenterAfter - worldCenterBefore).Length(), 0, 1e-4);
    EXPECT_NEAR((worldTopAfter - worldTopBefore).Length(), 0, 1e-4);
}

TEST_F(CombineMeshTest, TheRootsOwnMeshIsIncludedAndReplaced) {
    root->AddComponent<engine::MeshFilter>()->mesh = cone;
    root->AddComponent<engine::MeshRenderer>()->materials = {wood};
    Part(root, "Wall", box, {stone}, {0, -1, 0});
    CombineMesh::Init(root, false);
    ASSERT_NE(Merged(), nullptr);
    // The merge must create a new mesh: the cone is shared with other parts, and writing into it
    // would change them too.
    EXPECT_NE(Merged(), cone.get());
    EXPECT_EQ(Merged()->vertexCount(), cone->vertexCount() + box->vertexCount());
    // The root's own material comes before those of its children.
    EXPECT_EQ(MergedMaterials(), (std::vector<AssetPtr<engine::Material>>{wood, stone}));
}

TEST_F(CombineMeshTest, PartsThatCannotBeDrawnAreSkipped) {
    Part(root, "Good", box, {stone});
    Child(root, "FilterOnly")->AddComponent<engine::MeshFilter>()->mesh = box;           // no renderer
    Part(root, "NoMesh", nullptr, {stone});                                              // no mesh
    Part(root, "ExtraSlot", box, {stone, wood});  // slot 1 is past the box's one sub-mesh
    CombineMesh::Init(root, false);
    ASSERT_NE(Merged(), nullptr);
    // Only Good and ExtraSlot contribute a box each. The surplus wood slot adds neither vertices
    // nor a sub-mesh, and its material is dropped too, so materials and sub-meshes stay paired.
    EXPECT_EQ(Merged()->vertexCount(), 2 * box->vertexCount());
    ASSERT_EQ(Merged()->subMeshCount(), 1);
    EXPECT_EQ(MergedMaterials(), (std::vector<AssetPtr<engine::Material>>{stone}));
}

TEST_F(CombineMeshTest, LargeMergesUse32BitIndices) {
    // 3000 boxes of 24 vertices: past the 65536 vertices 16-bit indices can address.
    for (int i = 0; i < 3000; ++i) Part(root, "B", box, {stone}, {static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
    CombineMesh::CombineMeshes(root);
    ASSERT_NE(Merged(), nullptr);
    EXPECT_EQ(Merged()->vertexCount(), 3000 * box->vertexCount());
    EXPECT_EQ(Merged()->indexFormat(), engine::IndexFormat::UInt32);
    const auto& idx = Merged()->indices(0);
    // 3000 * 24 = 72000 vertices, so the highest index must be 71999. Cut to 16 bits it would wrap
    // to 71999 - 65536 = 6463 and draw the wrong boxes.
    EXPECT_EQ(*std::max_element(idx.begin(), idx.end()) + 1u, static_cast<uint32_t>(Merged()->vertexCount()));
}

TEST_F(CombineMeshTest, TheColliderIsTheConvexShapeOfTheMergedMesh) {
    Part(root, "Wall", box, {stone});
    Part(root, "Roof", cone, {wood}, {0, 2, 0});
    CombineMesh::Init(root, true);
    auto* collider = root->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // One point per merged vertex: corners repeated between faces are kept, so a box adds 24
    // points, not 8.
    EXPECT_EQ(collider->convexPoints().size(), static_cast<size_t>(Merged()->vertexCount()));
    CombineMesh::Init(nullptr, true);  // no root: nothing happens
}

// Towers merged through the cache come out as the merge itself gives them: the first of a key is
// merged, later ones with that key share it, and another key (another variant shown) is merged
// on its own.
TEST_F(CombineMeshTest, CachedMergesEqualUncachedOnes) {
    // Only the chosen variant is active. The variants differ in x, and variant 1 is wood instead
    // of stone, so both the positions and the split into sub-meshes change with the choice.
    auto build = [&](const char* name, int variant) {
        GameObject* t = world.CreateObject(name);
        t->transform().SetLocalPosition({3, 0, 1});  // the root's placement never enters
        Part(t, "Base", box, {stone});
        Part(t, "Roof", cone, {wood}, {0, 3, 0});
        GameObject* variants = Child(t, "Variants");
        for (int i = 0; i < 3; ++i)
            Part(variants, "V", box, {i == 1 ? wood : stone}, {static_cast<float>(i), 1, 0})->SetActive(i == variant);
        return t;
    };
    // The lambda returns nothing because ASSERT macros return from the function they stand in. A
    // failed one ends this comparison only, and the calling test goes on.
    auto same = [](GameObject* a, GameObject* b) {
        const engine::Mesh& ma = *a->GetComponent<engine::MeshFilter>()->mesh;
        const engine::Mesh& mb = *b->GetComponent<engine::MeshFilter>()->mesh;
        ASSERT_EQ(ma.subMeshCount(), mb.subMeshCount());
        ASSERT_EQ(ma.positions().size(), mb.positions().size());
        for (size_t i = 0; i < ma.positions().size(); ++i)
            EXPECT_TRUE(ma.positions()[i] == mb.positions()[i]) << i;
        for (int s = 0; s < ma.subMeshCount(); ++s) EXPECT_EQ(ma.indices(s), mb.indices(s));
        EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->materials, b->GetComponent<engine::MeshRenderer>()->materials);
        EXPECT_EQ(a->GetComponent<engine::MeshCollider>()->convexPoints(),
                  b->GetComponent<engine::MeshCollider>()->convexPoints());
    };
    for (int variant = 0; variant < 3; ++variant) {
        GameObject* plain = build("Plain", variant);
        CombineMesh::Init(plain, true);
        // Only the variant changes between rounds, so each round has its own cache entry; were it
        // left out, variants 1 and 2 would be given the mesh of variant 0.
        const CombineKey key{7, {variant}, 0};
        GameObject* first = build("First", variant);
        GameObject* second = build("Second", variant);
        CombineMesh::Init(first, true, key);
        CombineMesh::Init(second, true, key);
        SCOPED_TRACE(variant);
        same(plain, first);
        same(plain, second);
        // Compares the pointers: two separate but equal meshes would pass the checks above, so
        // only this shows that the mesh is shared.
        EXPECT_EQ(first->GetComponent<engine::MeshFilter>()->mesh, second->GetComponent<engine::MeshFilter>()->mesh);
        // Base, Roof and Variants: a tower served from the cache still waits for the end of the
        // frame to lose its parts.
        EXPECT_EQ(second->transform().childCount(), 3);  // the parts still go at the frame's end
    }
}
