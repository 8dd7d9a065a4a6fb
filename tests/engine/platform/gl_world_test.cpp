// The renderer fed from a live world, and its behaviour when the font is missing.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "gl_render_support.h"

namespace fs = std::filesystem;
using namespace engine;
using plat_test::At;
using plat_test::Gl;
using plat_test::Near;

namespace {

// A camera at z = -5, an unlit red cube in front of it, and a green UI square in the
// bottom-left corner of a 64x64 screen.
struct SmallWorld {
    World world;
    SmallWorld() {
        // Screen and canvas reference resolution are both 64x64, so one canvas unit comes out as
        // one pixel and the tests can probe pixels by plain coordinates.
        world.input().SetScreenSize(64, 64);
        auto* cam = world.CreateObject("Camera");
        cam->transform().SetPosition({0, 0, -5});
        cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
        world.CreateObject("Light")->AddComponent<Light>();
        auto* cube = world.CreateObject("Cube");
        cube->AddComponent<MeshFilter>()->mesh = Mesh::CreatePrimitive("box", {2, 2, 2});
        auto mat = std::make_shared<Material>();
        mat->color = {1, 0, 0, 1};
        // Unlit, so the test can expect pure red without working out what the light adds.
        mat->unlit = true;
        cube->AddComponent<MeshRenderer>()->materials = {mat};

        auto* canvas = world.CreateObject("Canvas");
        auto* c = canvas->AddComponent<Canvas>();
        c->referenceResolution = {64, 64};
        auto* square = world.CreateObject("Square");
        square->transform().SetParent(&canvas->transform(), false);
        auto* rt = square->AddComponent<RectTransform>();
        // With anchors and pivot at (0, 0) and no offset, the square's corner sits on the canvas's
        // bottom-left corner. Its 8 units then span pixels 0 to 7 on both axes.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = {8, 8};
        square->AddComponent<engine::Image>()->color = {0, 1, 0, 1};
        world.Step(1.0 / 60);
    }
};

TEST(GlWorld, DrawsWhatTheWorldHolds) {
    KF_REQUIRE_GL();
    SmallWorld w;
    const RgbaImage img = Gl::Get().renderer->DrawWorldToImage(w.world, 64, 64);
    // The centre pixel hits the cube, (3, 3) falls inside the 8x8 square, and (60, 60) is the far
    // corner where neither reaches, so it shows the camera's black background.
    EXPECT_TRUE(Near(At(img, 32, 32), {255, 0, 0}));
    EXPECT_TRUE(Near(At(img, 3, 3), {0, 255, 0}));
    EXPECT_TRUE(Near(At(img, 60, 60), {0, 0, 0}));
}

TEST(GlWorld, ScreenshotsAreWrittenOrRefusedWithAReason) {
    KF_REQUIRE_GL();
    SmallWorld w;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("kf_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    GlRenderer& r = *Gl::Get().renderer;
    EXPECT_TRUE(r.Screenshot(w.world, 32, 48, dir / "a.png").ok);
    // A PNG file (compressed: its size says little about the pixels).
    std::ifstream png(dir / "a.png", std::ios::binary);
    // The string starts as eight zero bytes, so a missing or short file leaves zeros behind and
    // fails the comparison below.
    std::string signature(8, '\0');
    png.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    // A width of 1 << 20 is 1048576 pixels. The refusal has to name the target file and must not
    // leave a partial one on disk.
    const Status tooBig = r.Screenshot(w.world, 1 << 20, 8, dir / "b.png");
    EXPECT_FALSE(tooBig.ok);
    EXPECT_NE(tooBig.error.find("b.png"), std::string::npos) << tooBig.error;
    EXPECT_FALSE(fs::exists(dir / "b.png"));
    fs::remove_all(dir);
}

TEST(GlWorld, AMissingFontIsReportedAndTextIsSkipped) {
    KF_REQUIRE_GL();
    RendererOptions o;
    o.fontPath = "/nonexistent/fonts/Nothing.ttf";
    auto created = GlRenderer::Create(o);
    // A missing font must not stop creation. The assertion is fatal because the lines below
    // dereference the renderer.
    ASSERT_NE(created.renderer, nullptr) << created.status.error;
    EXPECT_FALSE(created.renderer->fontStatus().ok);
    EXPECT_NE(created.renderer->fontStatus().error.find(o.fontPath), std::string::npos);
    UiDrawList ui;
    UiDrawItem t;
    t.kind = UiDrawKind::Text;
    t.rect = {0, 0, 64, 64};
    t.text = "Wm";
    t.fontSizePx = 20;
    ui.items = {t};
    // The draw list has no items and clears to black, so the text item is the one thing that could
    // light a pixel.
    DrawList d;
    d.camera.clearColor = {0, 0, 0, 1};
    const RgbaImage img = created.renderer->DrawToImage(d, ui, 64, 64);
    int lit = 0;
    // Pixels are four bytes each, so stepping by 4 reads the red byte of each pixel.
    for (size_t i = 0; i < img.rgba.size(); i += 4) lit += img.rgba[i] > 0;
    EXPECT_EQ(lit, 0);
}

}  // namespace
