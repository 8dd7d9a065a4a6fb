/*
 * Builds small worlds, turns them into a DrawList with CollectDrawList and checks what a renderer
 * would be given: the items with their colours and materials, the camera, the light and the sky.
 * The list is a snapshot, so the tests collect again after each change to the world. Item pointers
 * are compared with the assets the world holds, which shows where a material is shared and where a
 * renderer has its own copy. Items are indexed in the order their renderers were created.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"

namespace engine {
namespace {

// Each test gets a new world, but within a test all tiles share one box and one stone material.
// The tint tests rely on that sharing.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        stone = std::make_shared<Material>();
        stone->color = {0.5f, 0.5f, 0.5f, 1};
        stone->assetPath = "materials/stone.json";
        box = Mesh::CreatePrimitive("box", {1, 1, 1});
    }
    MeshRenderer* AddTile(const std::string& name, Transform* parent = nullptr) {
        GameObject* g = world.CreateObject(name);
        // Passing false keeps the local transform, so a new child sits at its parent's origin.
        if (parent) g->transform().SetParent(parent, false);
        g->AddComponent<MeshFilter>()->mesh = box;
        auto* r = g->AddComponent<MeshRenderer>();
        r->materials = {stone};
        return r;
    }
    World world;
    AssetPtr<Material> stone;
    AssetPtr<Mesh> box;
};

TEST_F(DrawListTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    auto* a = AddTile("A");
    auto* b = AddTile("B");
    auto* c = AddTile("C");
    auto* child = AddTile("ChildOfB", &b->transform());
    // Each tile gets its own x, so the one item left over can be recognised by its position.
    a->transform().SetPosition({1, 0, 0});
    b->transform().SetPosition({2, 0, 0});
    c->transform().SetPosition({3, 0, 0});
    child->transform().SetLocalPosition({0, 0, 5});
    ASSERT_EQ(CollectDrawList(world, 100, 100).items.size(), 4u);

    b->gameObject().SetActive(false);  // hides its child too
    c->enabled = false;
    DrawList dl = CollectDrawList(world, 100, 100);
    ASSERT_EQ(dl.items.size(), 1u);
    EXPECT_EQ(dl.items[0].mesh, box.get());
    // Element 12 is the x translation of the column-major matrix; only A stands at x = 1.
    EXPECT_EQ(dl.items[0].world.m[12], 1.0f) << "the item is A's";

    // A renderer without a mesh draws nothing.
    a->GetComponent<MeshFilter>()->mesh = nullptr;
    EXPECT_TRUE(CollectDrawList(world, 100, 100).items.empty());
}

TEST_F(DrawListTest, TintingOneRendererNeverTintsAnother) {
    auto* a = AddTile("A");
    auto* b = AddTile("B");
    auto* c = AddTile("C");  // shares the material, tinted by nobody
    // The renderer's colour multiplies the material's: 0.5 grey times red gives (0.5, 0, 0). It
    // leaves the material itself alone.
    a->color = {1, 0, 0, 1};
    // This sets the material's colour instead of multiplying it, so the renderer first needs a
    // copy of the shared stone.
    b->SetMaterialColor({0, 0, 1, 1});
    DrawList dl = CollectDrawList(world, 100, 100);
    ASSERT_EQ(dl.items.size(), 3u);
    EXPECT_EQ(dl.items[0].color, (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(dl.items[0].tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(dl.items[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(c->DrawColor(0), stone->color);
    EXPECT_EQ(dl.items[2].color, stone->color);
    // The shared asset is untouched; B draws its own copy.
    EXPECT_EQ(stone->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(dl.items[2].material, stone.get());
    EXPECT_NE(dl.items[1].material, stone.get());
    // The copy is no longer the loaded asset, so it must not carry the asset's path.
    EXPECT_TRUE(b->material()->assetPath.empty());

    // Setting it again reuses the copy; replacing the material drops it.
    Material* own = b->material();
    b->SetMaterialColor({0, 1, 0, 1});
    // The same pointer: only the first call copies, so repeated tinting doesn't pile up materials.
    EXPECT_EQ(b->material(), own);
    auto dead = std::make_shared<Material>();
    dead->color = {0.1f, 0.1f, 0.1f, 1};
    b->SetMaterial(dead);
    EXPECT_EQ(b->DrawColor(0), dead->color);
    // The renderer must have forgotten that it owned a copy. If it took the new material for its
    // own, this would recolour `dead` for everyone who uses it.
    b->SetMaterialColor({1, 1, 0, 1});
    EXPECT_EQ(dead->color, (Color{0.1f, 0.1f, 0.1f, 1})) << "a replaced material is copied again before tinting";
}

TEST_F(DrawListTest, InstantiatedRenderersTintTheirOwnCopy) {
    auto* tmpl = AddTile("Tile");
    tmpl->SetMaterialColor({0, 1, 0, 1});
    // The template already has its own tinted material here. If the copy shared that pointer and
    // took it for its own, tinting the copy would turn the template red as well.
    GameObject* copy = world.Instantiate(tmpl->gameObject(), nullptr);
    auto* r = copy->GetComponent<MeshRenderer>();
    r->SetMaterialColor({1, 0, 0, 1});
    EXPECT_EQ(tmpl->DrawColor(0), (Color{0, 1, 0, 1}));
    EXPECT_EQ(r->DrawColor(0), (Color{1, 0, 0, 1}));
}

TEST_F(DrawListTest, OneItemPerSubMeshWithItsMaterial) {
    auto roof = std::make_shared<Material>();
    roof->color = {1, 0, 0, 0.5f};
    roof->unlit = true;
    roof->emission = {0.2f, 0, 0, 1};
    // With false the parts are not merged into one sub-mesh, so the same box given twice yields
    // sub-meshes 0 and 1, each with its own material slot.
    auto two = Mesh::Combine({{box, 0, Mat4::Identity()}, {box, 0, Mat4::TRS({0, 1, 0}, {}, {1, 1, 1})}}, false);
    auto* r = AddTile("Tower");
    r->GetComponent<MeshFilter>()->mesh = two;
    r->materials = {stone, roof};
    DrawList dl = CollectDrawList(world, 100, 100);
    ASSERT_EQ(dl.items.size(), 2u);
    EXPECT_EQ(dl.items[0].subMesh, 0);
    EXPECT_EQ(dl.items[0].material, stone.get());
    EXPECT_FALSE(dl.items[0].transparent);
    EXPECT_EQ(dl.items[1].subMesh, 1);
    EXPECT_TRUE(dl.items[1].unlit);
    // Follows from the roof colour's alpha of 0.5; the opaque stone in slot 0 is not affected.
    EXPECT_TRUE(dl.items[1].transparent);
    EXPECT_EQ(dl.items[1].emission, roof->emission);

    // Too few materials: the extra sub-mesh still draws, with default values.
    r->materials = {stone};
    dl = CollectDrawList(world, 100, 100);
    ASSERT_EQ(dl.items.size(), 2u);
    // A null material is a valid item, so code that draws the list has to expect it.
    EXPECT_EQ(dl.items[1].material, nullptr);
    EXPECT_EQ(dl.items[1].color, Color{});
}

TEST_F(DrawListTest, CameraAndLightComeFromTheScene) {
    DrawList empty = CollectDrawList(world, 640, 480);
    EXPECT_FALSE(empty.camera.present);
    EXPECT_FALSE(empty.light.present);
    // The viewport is filled in from the arguments even when the scene has no camera.
    EXPECT_EQ(empty.camera.viewport.width, 640);

    GameObject* camObj = world.CreateObject("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0, 0, 0, 1};
    // The orthographic size stays at its default, which the edge check below takes to be 5: at
    // 640x480 the right edge lies at 5 * 640 / 480 = 6.67.
    cam->orthographic = true;
    camObj->transform().SetPosition({0, 0, -10});
    GameObject* lightObj = world.CreateObject("Light");
    auto* light = lightObj->AddComponent<Light>();
    light->color = {1, 0.9f, 0.8f, 1};
    light->intensity = 1.5f;
    lightObj->transform().SetEulerAngles({60, -45, 0});

    DrawList dl = CollectDrawList(world, 640, 480);
    ASSERT_TRUE(dl.camera.present);
    EXPECT_TRUE(dl.camera.orthographic);
    EXPECT_EQ(dl.camera.clearColor, (Color{0, 0, 0, 1}));
    EXPECT_EQ(dl.camera.viewport.height, 480);
    // The view-projection puts the camera's target point at the centre of clip space.
    Vec3 centre = dl.camera.viewProjection.MultiplyPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 0, 1e-6f);
    EXPECT_NEAR(centre.y, 0, 1e-6f);
    // Aspect from the viewport: x = orthographicSize * 640/480 is the right edge.
    EXPECT_NEAR(dl.camera.viewProjection.MultiplyPoint({5 * 640.0f / 480.0f, 0, 5}).x, 1.0f, 1e-5f);
    ASSERT_TRUE(dl.light.present);
    EXPECT_EQ(dl.light.color, light->color);
    EXPECT_FLOAT_EQ(dl.light.intensity, 1.5f);
    EXPECT_TRUE(Approx(dl.light.direction, lightObj->transform().forward()));
    // Pitching down by 60 degrees gives y = -sin(60) = -0.866, whatever the yaw.
    EXPECT_LT(dl.light.direction.y, -0.8f) << "60 degrees down";

    lightObj->SetActive(false);
    EXPECT_FALSE(CollectDrawList(world, 640, 480).light.present);
}

TEST_F(DrawListTest, SkySceneResolutionAndFarSidesComeWithTheFrame) {
    GameObject* camObj = world.CreateObject("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    // The frame is 1920 high and the limit 960, so the scene is scaled by 0.5 to 540x960.
    cam->renderHeightMax = 960;
    camObj->transform().SetPosition({0, 0, -10});
    EXPECT_FALSE(CollectDrawList(world, 1080, 1920).sky.present);

    auto* sky = world.CreateObject("Sky")->AddComponent<Sky>();
    sky->zenithColor = {0, 0, 1, 1};
    sky->fogStart = 10;
    sky->fogEnd = 50;
    auto* near = AddTile("Near");
    auto* far = AddTile("Far");
    // The camera is at z = -10, so this tile's centre is 40 away and the near one's is 10.
    far->transform().SetPosition({0, 0, 30});
    far->transform().SetLocalScale({4, 4, 4});

    DrawList dl = CollectDrawList(world, 1080, 1920);
    EXPECT_EQ(dl.camera.resolution, (SceneResolution{540, 960, 0.5f}));
    EXPECT_EQ(dl.camera.viewport.width, 1080) << "the viewport stays the frame's";
    ASSERT_TRUE(dl.sky.present);
    EXPECT_EQ(dl.sky.zenith, sky->zenithColor);
    EXPECT_EQ(dl.sky.horizon, sky->horizonColor);
    EXPECT_FLOAT_EQ(dl.sky.fogEnd, 50);
    ASSERT_EQ(dl.items.size(), 2u);
    // Far side: the distance to the centre plus the bounding sphere's radius under the scale.
    EXPECT_NEAR(dl.items[0].farDistance, 10 + std::sqrt(3.0f) / 2, 1e-4f);
    // A unit box has a bounding radius of sqrt(3) / 2 = 0.866. Scaled by 4 that is 3.46, which
    // puts the far side at 43.46.
    EXPECT_NEAR(dl.items[1].farDistance, 40 + 4 * std::sqrt(3.0f) / 2, 1e-4f);
    // Measured to the object's origin, without the radius that farDistance adds.
    EXPECT_FLOAT_EQ(dl.items[1].cameraDistance, 40);

    sky->enabled = false;
    EXPECT_FALSE(CollectDrawList(world, 1080, 1920).sky.present);
    (void)near;
}

TEST_F(DrawListTest, VertexAlphaDrawsAnOpaqueMaterialBlended) {
    auto shadow = std::make_shared<Mesh>();
    shadow->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // Alpha below 1 appears only here; the tile's stone material has an alpha of 1.
    shadow->vertexColors = {{0, 0, 0, 0.4f}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    shadow->triangles = {0, 1, 2};
    auto* r = AddTile("Shadow");
    r->GetComponent<MeshFilter>()->mesh = shadow;
    auto* solid = AddTile("Solid");
    DrawList dl = CollectDrawList(world, 64, 64);
    ASSERT_EQ(dl.items.size(), 2u);
    EXPECT_TRUE(dl.items[0].transparent);
    EXPECT_EQ(dl.items[0].color.a, 1) << "the material stays opaque";
    // The same material on a mesh without vertex colours stays opaque, so the choice is made for
    // each item and not for the material.
    EXPECT_FALSE(dl.items[1].transparent);
    (void)solid;
}

}  // namespace
}  // namespace engine
