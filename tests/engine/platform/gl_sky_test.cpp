// The sky pass, the haze and a scene drawn below the frame's resolution, rendered offscreen at
// 64x64 with the front camera (at z = -5 looking along +z, 60 degrees of vertical view).
#include "gl_render_support.h"

namespace {

using namespace engine;
using namespace plat_test;

constexpr int kSize = 64;

class GlSky : public ::testing::Test {
protected:
    void SetUp() override { KF_REQUIRE_GL(); }

    DrawList Scene(bool withCube) {
        DrawList d;
        d.camera = FrontCamera(kSize, kSize);
        d.light = {true, {1, 1, 1, 1}, {0, 0, 1}, 0.6f, {0.2f, 0.2f, 0.2f, 1}};
        d.sky.present = true;
        d.sky.zenith = {0, 0, 1, 1};
        d.sky.horizon = {1, 1, 1, 1};
        d.sky.horizonBlendDegrees = 30;  // the top edge of the view
        if (withCube) d.items.push_back(plat_test::Item(box.get(), {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1}));
        return d;
    }
    RgbaImage Render(const DrawList& d, const UiDrawList& ui = {}) {
        return Gl::Get().renderer->DrawToImage(d, ui, kSize, kSize);
    }
    std::shared_ptr<Mesh> box = Mesh::CreatePrimitive("box", {2, 2, 2});
};

TEST_F(GlSky, TheSkyBlendsFromTheHorizonUpAndOnlyWhereNothingIsDrawn) {
    const RgbaImage img = Render(Scene(true));
    EXPECT_TRUE(Near(At(img, 32, 32), {204, 0, 0})) << "the cube in front of the sky";
    EXPECT_TRUE(Near(At(img, 2, 32), {255, 255, 255}, 8)) << "the horizon at eye height";
    EXPECT_TRUE(Near(At(img, 2, 3), {255, 255, 255}, 8)) << "below the horizon: the horizon colour";
    EXPECT_TRUE(Near(At(img, 32, 63), {0, 0, 255}, 16)) << "the top edge: the zenith";
    // Bluer upward all the way.
    int last = 256;
    for (int y = 34; y < 64; y += 4) {
        const int red = At(img, 2, y).r;
        EXPECT_LT(red, last) << "row " << y;
        last = red;
    }
}

TEST_F(GlSky, HazeFadesAFarSurfaceTowardTheHorizonColour) {
    DrawList d = Scene(true);
    d.sky.horizon = {0, 1, 0, 1};
    d.sky.fogStart = 0;
    d.sky.fogEnd = 10;
    // The front face's corners are sqrt(18) from the eye: a haze of 0.424.
    const float haze = std::sqrt(18.0f) / 10;
    EXPECT_TRUE(Near(At(Render(d), 32, 32),
                     {static_cast<uint8_t>(std::lround(0.8f * (1 - haze) * 255)),
                      static_cast<uint8_t>(std::lround(haze * 255)), 0}));
    // No range, no haze.
    d.sky.fogEnd = 0;
    EXPECT_TRUE(Near(At(Render(d), 32, 32), {204, 0, 0}));
}

TEST_F(GlSky, ASceneDrawnAtHalfResolutionIsFilteredUpUnderAFullResolutionUi) {
    DrawList d = Scene(true);
    d.camera.resolution = {32, 32, 0.5f};
    UiDrawList ui;
    ui.screenWidth = kSize;
    ui.screenHeight = kSize;
    UiDrawItem solid;
    solid.rect = {0, 0, 7, 7};  // an odd size: the half-resolution scene could not hold its edge
    solid.color = {1, 1, 0, 1};
    ui.items = {solid};
    const RgbaImage img = Render(d, ui);
    ASSERT_EQ(img.width, kSize);
    EXPECT_TRUE(Near(At(img, 32, 32), {204, 0, 0}));
    EXPECT_TRUE(Near(At(img, 32, 63), {0, 0, 255}, 24));
    EXPECT_TRUE(Near(At(img, 6, 6), {255, 255, 0}));
    EXPECT_FALSE(Near(At(img, 7, 6), {255, 255, 0}, 40)) << "the UI's edge is the frame's pixel";
    // The same frame again (the scene target is kept) and then at full resolution.
    EXPECT_TRUE(Near(At(Render(d, ui), 32, 32), {204, 0, 0}));
    d.camera.resolution = {kSize, kSize, 1};
    EXPECT_TRUE(Near(At(Render(d, ui), 32, 32), {204, 0, 0}));
}

TEST_F(GlSky, VertexAlphaFadesSmoothlyAcrossABlendedFace) {
    // A square facing the camera, opaque white on its left edge and clear on its right.
    auto fade = std::make_shared<Mesh>();
    fade->vertices = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
    fade->vertexColors = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 0}};
    fade->triangles = {0, 1, 2, 0, 2, 3};
    DrawList d = Scene(false);
    d.sky.present = false;  // over the clear colour (0, 0, 0.4)
    d.items.push_back(plat_test::Item(fade.get(), {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}));
    d.items.back().unlit = true;
    d.items.back().transparent = true;
    const RgbaImage img = Render(d);
    // Left to right the white thins out; in both triangles alike.
    int last = 256;
    for (int x = 16; x <= 48; x += 8) {
        const int red = At(img, x, 40).r;
        EXPECT_LT(red, last) << "column " << x;
        EXPECT_EQ(red, At(img, x, 24).r) << "column " << x;
        last = red;
    }
    EXPECT_TRUE(Near(At(img, 32, 32), {128, 128, 166}, 12)) << "half way";
}

}  // namespace
