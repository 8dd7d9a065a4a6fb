// Renders small known scenes offscreen at 64x64 and checks chosen pixels.
//
// The scene: a camera at z = -5 looking along +z; a 2-unit red cube at the origin (its front face
// covers the centre pixel); an 8-unit green cube behind it at z = 9 (visible as a ring around the
// red cube, x about 10..18); ambient 0.2 and a white light of 0.6 travelling along +z, so faces
// toward the camera read 0.8 (204) and faces away read the ambient 0.2 (51).
#include "gl_render_support.h"

using engine::Color;
using engine::DrawList;
using engine::RgbaImage;
using engine::Mesh;
using engine::Rgba8;
using engine::UiDrawItem;
using engine::UiDrawKind;
using engine::UiDrawList;
using engine::Vec3;
using plat_test::At;
using plat_test::Gl;
using plat_test::Near;

namespace {

constexpr int kSize = 64;

class GlRender : public ::testing::Test {
protected:
    void SetUp() override { KF_REQUIRE_GL(); }

    DrawList Scene() {
        DrawList d;
        d.camera = plat_test::FrontCamera(kSize, kSize);
        d.light.present = true;
        d.light.color = {1, 1, 1, 1};
        d.light.intensity = 0.6f;
        d.light.direction = {0, 0, 1};
        d.light.ambient = {0.2f, 0.2f, 0.2f, 1};
        // Near first: the far cube drawn later must not cover it (depth test).
        d.items.push_back(plat_test::Item(box.get(), {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1}));
        d.items.push_back(plat_test::Item(box.get(), {0, 0, 9}, {4, 4, 4}, {0, 1, 0, 1}));
        return d;
    }
    RgbaImage Render(const DrawList& d, const UiDrawList& ui = {}) {
        return Gl::Get().renderer->DrawToImage(d, ui, kSize, kSize);
    }

    std::shared_ptr<Mesh> box = Mesh::CreatePrimitive("box", {2, 2, 2});
};

TEST_F(GlRender, DrawsALitDepthTestedSceneWithUiOnTop) {
    UiDrawList ui;
    ui.screenWidth = kSize;
    ui.screenHeight = kSize;
    UiDrawItem solid;
    solid.rect = {0, 0, 8, 8};  // bottom-left corner
    solid.color = {1, 1, 0, 1};
    UiDrawItem glass;
    glass.rect = {56, 56, 8, 8};  // top-right corner, half transparent over the clear colour
    glass.color = {1, 1, 1, 0.5f};
    ui.items = {solid, glass};

    const RgbaImage img = Render(Scene(), ui);
    ASSERT_EQ(img.width, kSize);
    EXPECT_TRUE(Near(At(img, 32, 32), {204, 0, 0}));   // red front face, lit
    EXPECT_TRUE(Near(At(img, 13, 32), {0, 204, 0}));   // green cube behind, lit
    EXPECT_TRUE(Near(At(img, 32, 5), {0, 0, 102}));    // clear colour between
    EXPECT_TRUE(Near(At(img, 3, 3), {255, 255, 0}));   // opaque UI quad
    EXPECT_TRUE(Near(At(img, 60, 60), {128, 128, 178})); // 50% white over (0, 0, 0.4)
    EXPECT_EQ(At(img, 60, 60).a, 255);                  // screenshots stay opaque
}

TEST_F(GlRender, LightDirectionAmbientEmissionAndUnlitShadeTheFace) {
    struct Case {
        const char* name;
        bool light;
        Vec3 direction;
        bool unlit;
        Color emission;
        Rgba8 centre;
    };
    const Case cases[] = {
        {"light toward the scene", true, {0, 0, 1}, false, {0, 0, 0, 1}, {204, 0, 0}},
        {"light toward the camera", true, {0, 0, -1}, false, {0, 0, 0, 1}, {51, 0, 0}},
        {"light across the face", true, {1, 0, 0}, false, {0, 0, 0, 1}, {51, 0, 0}},
        {"light at 60 degrees", true, Vec3{0, -0.8660254f, 0.5f}, false, {0, 0, 0, 1}, {128, 0, 0}},
        {"no light", false, {0, 0, 1}, false, {0, 0, 0, 1}, {51, 0, 0}},
        {"unlit", true, {0, 0, -1}, true, {0, 0, 0, 1}, {255, 0, 0}},
        {"emission", true, {0, 0, 1}, false, {0, 0.25f, 0.5f, 1}, {204, 64, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList d = Scene();
        d.light.present = c.light;
        d.light.direction = c.direction;
        d.items[0].unlit = c.unlit;
        d.items[0].emission = c.emission;
        EXPECT_TRUE(Near(At(Render(d), 32, 32), c.centre));
    }
}

TEST_F(GlRender, TransparentItemsBlendOverWhatIsBehindThem) {
    DrawList d = Scene();
    d.items[0].color.a = 0.5f;
    d.items[0].transparent = true;
    // Half the red face over the green face behind it, though the red cube comes first.
    EXPECT_TRUE(Near(At(Render(d), 32, 32), {102, 102, 0}, 4));
}

TEST_F(GlRender, MirroredMatricesStillShowTheirOuterFaces) {
    DrawList d = Scene();
    d.items[0].world = engine::Mat4::TRS({0, 0, 0}, engine::Quat::Identity(), {-1, 1, 1});
    EXPECT_TRUE(Near(At(Render(d), 32, 32), {204, 0, 0}));
}

TEST_F(GlRender, ParticlesAreCameraFacingQuadsInFrontOfTheScene) {
    DrawList d = Scene();
    engine::DrawParticle p;
    p.position = {0, 0, -3};
    p.color = {1, 1, 1, 1};
    p.size = 0.4f;
    d.particles.push_back(p);
    p.position = {-0.8f, 0, 3};  // behind the red cube (x about 23..30 on screen): hidden by it
    p.size = 1.0f;
    d.particles.push_back(p);
    const RgbaImage img = Render(d);
    EXPECT_TRUE(Near(At(img, 32, 32), {255, 255, 255}));
    EXPECT_TRUE(Near(At(img, 24, 32), {204, 0, 0}));
    // Half alpha blends with the face behind.
    d.particles[0].alpha = 0.5f;
    EXPECT_TRUE(Near(At(Render(d), 32, 32), {230, 128, 128}, 4));
}

TEST_F(GlRender, ChangedMeshDataIsUploadedAgainAndSharedMeshesOnce) {
    engine::GlRenderer& r = *Gl::Get().renderer;
    auto own = Mesh::CreatePrimitive("box", {2, 2, 2});
    DrawList d = Scene();
    d.items[0].mesh = own.get();
    const uint64_t before = r.meshUploads();
    Render(d);
    Render(d);
    // Two meshes (own and the shared box used twice), each uploaded at most once.
    EXPECT_LE(r.meshUploads() - before, 2u);
    const uint64_t steady = r.meshUploads();
    Render(d);
    EXPECT_EQ(r.meshUploads(), steady);

    // Shrink the red cube's data to a sliver: the centre now shows the green cube behind.
    std::vector<Vec3> pos = own->positions();
    for (Vec3& p : pos) p = p * 0.05f;
    ASSERT_TRUE(own->SetVertices(pos, own->normals()));
    ASSERT_TRUE(own->SetSubMeshes({engine::SubMesh{own->indices(0)}}));
    const RgbaImage img = Render(d);
    EXPECT_EQ(r.meshUploads(), steady + 1);
    EXPECT_TRUE(Near(At(img, 38, 32), {0, 204, 0}));
}

TEST_F(GlRender, ThirtyTwoBitIndicesReachVerticesPast65535) {
    // 70,000 vertices far away, and a quad made of the last four facing the camera.
    std::vector<Vec3> pos(70000, Vec3{1000, 1000, 1000});
    std::vector<Vec3> nrm(70000, Vec3{0, 0, -1});
    const uint32_t n = 70000 - 4;
    pos[n] = {-1, -1, 0}, pos[n + 1] = {-1, 1, 0}, pos[n + 2] = {1, 1, 0}, pos[n + 3] = {1, -1, 0};
    auto big = std::make_shared<Mesh>();
    ASSERT_TRUE(big->SetVertices(pos, nrm));
    ASSERT_TRUE(big->SetSubMeshes({engine::SubMesh{{n, n + 1, n + 2, n, n + 2, n + 3}}}));
    ASSERT_EQ(big->indexFormat(), engine::IndexFormat::UInt32);
    DrawList d = Scene();
    d.items[0] = plat_test::Item(big.get(), {0, 0, 0}, {1, 1, 1}, {0, 0, 1, 1});
    EXPECT_TRUE(Near(At(Render(d), 32, 32), {0, 0, 204}));
}

TEST_F(GlRender, ItemsThatCannotBeDrawnAreSkipped) {
    DrawList d = Scene();
    auto empty = std::make_shared<Mesh>();
    d.items[0].subMesh = 5;                                            // past the sub-meshes
    d.items.push_back(plat_test::Item(empty.get(), {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}));  // no vertices
    d.items.push_back(plat_test::Item(nullptr, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}));      // no mesh
    EXPECT_TRUE(Near(At(Render(d), 32, 32), {0, 204, 0}));
}

TEST_F(GlRender, WithoutACameraOnlyTheClearColourAndTheUiShow) {
    DrawList d = Scene();
    d.camera.present = false;
    UiDrawList ui;
    UiDrawItem q;
    q.rect = {16, 16, 32, 32};
    q.color = {0, 1, 0, 1};
    ui.items = {q};
    const RgbaImage img = Render(d, ui);
    EXPECT_TRUE(Near(At(img, 2, 2), {0, 0, 102}));
    EXPECT_TRUE(Near(At(img, 32, 32), {0, 255, 0}));
    // The UI's own screen size scales it onto the target: a 128x128 layout at 64x64.
    ui.screenWidth = ui.screenHeight = 128;
    const RgbaImage half = Render(d, ui);
    EXPECT_TRUE(Near(At(half, 12, 12), {0, 255, 0}));
    EXPECT_TRUE(Near(At(half, 30, 30), {0, 0, 102}));
}

TEST_F(GlRender, TextIsDrawnInsideItsAlignedBox) {
    if (!Gl::Get().renderer->fontStatus().ok) GTEST_SKIP() << Gl::Get().renderer->fontStatus().error;
    DrawList d;
    d.camera.clearColor = {0, 0, 0, 1};
    auto lit = [](const RgbaImage& img, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(img, x, y).r > 128;
        return n;
    };
    for (auto [align, upper] : {std::pair{engine::TextAlignment::UpperLeft, true},
                                std::pair{engine::TextAlignment::LowerRight, false}}) {
        UiDrawList ui;
        UiDrawItem t;
        t.kind = UiDrawKind::Text;
        t.rect = {0, 0, 64, 64};
        t.color = {1, 1, 1, 1};
        t.text = "Wm";
        t.fontSizePx = 18;
        t.alignment = align;
        ui.items = {t};
        const RgbaImage img = Render(d, ui);
        // Glyph pixels on the aligned side, none in the opposite corner.
        const int top = lit(img, 0, 40, 32, 64), bottom = lit(img, 32, 0, 64, 24);
        EXPECT_GT(upper ? top : bottom, 15);
        EXPECT_EQ(upper ? bottom : top, 0);
    }
    EXPECT_GE(Gl::Get().renderer->cachedTextCount(), 1u);
}

TEST_F(GlRender, DrawsIntoTheWindowAndReadsItBack) {
    engine::GlRenderer& r = *Gl::Get().renderer;
    r.SetFinishEachFrame(true);
    const size_t frames = r.frameStats().count();
    r.Draw(Scene(), {}, kSize, kSize);
    const RgbaImage img = r.ReadPixels(kSize, kSize);
    r.SetFinishEachFrame(false);
    EXPECT_TRUE(Near(At(img, 32, 32), {204, 0, 0}));
    EXPECT_TRUE(Near(At(img, 13, 32), {0, 204, 0}));
    EXPECT_EQ(r.frameStats().count(), frames + 1);
    EXPECT_GT(r.lastFrameSeconds(), 0);
    EXPECT_EQ(r.lastDrawCalls(), 1);  // two cubes of one mesh: one instanced draw
}

TEST_F(GlRender, OffscreenTargetsOutsideTheLimitsGiveNoImage) {
    EXPECT_TRUE(Gl::Get().renderer->DrawToImage(Scene(), {}, 0, 64).empty());
    EXPECT_TRUE(Gl::Get().renderer->DrawToImage(Scene(), {}, 64, 1 << 20).empty());
}

}  // namespace
