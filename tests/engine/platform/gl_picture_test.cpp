// UI pictures drawn by the GL renderer offscreen: loaded through SDL2_image from a content root,
// tinted, blended by their alpha, sliced, fitted, and the plain colour when the picture is
// missing; text rendered at the size it covers on the target.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/image_file.h"
#include "engine/platform/png_writer.h"
#include "gl_render_support.h"

namespace fs = std::filesystem;
using engine::Rgba8;
using engine::RgbaImage;
using engine::UiDrawItem;
using engine::UiDrawList;
using plat_test::At;
using plat_test::Gl;
using plat_test::Near;

namespace {

constexpr int kSize = 64;

class GlPictures : public ::testing::Test {
protected:
    void SetUp() override {
        KF_REQUIRE_GL();
        root = fs::temp_directory_path() / ("kf_pictures_" + std::to_string(::getpid()));
        fs::create_directories(root / "ui");
        // 16 x 16: the left half opaque white, the right half see-through; a 4-pixel red frame
        // round the whole (its right part half see-through).
        RgbaImage img(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool frame = x < 4 || y < 4 || x >= 12 || y >= 12;
                Rgba8 c = x < 8 ? Rgba8{255, 255, 255, 255} : Rgba8{255, 255, 255, 0};
                if (frame) c = {255, 0, 0, static_cast<uint8_t>(x < 8 ? 255 : 128)};
                img.set(x, y, c);
            }
        ASSERT_TRUE(engine::WritePng(root / "ui/test.png", img));
        std::ofstream(root / "ui/broken.png") << "not a picture";
        Gl::Get().renderer->SetContentRoot(root);
    }
    void TearDown() override {
        if (Gl::Get().renderer) Gl::Get().renderer->SetContentRoot({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    static UiDrawItem Picture(const std::string& sprite, engine::UiRect rect, engine::Color color = {1, 1, 1, 1}) {
        UiDrawItem it;
        it.rect = rect;
        it.color = color;
        it.sprite = sprite;
        return it;
    }
    // The items over a black background quad.
    static RgbaImage Draw(std::vector<UiDrawItem> items, int screen = kSize) {
        UiDrawList ui;
        ui.screenWidth = ui.screenHeight = screen;
        UiDrawItem back;
        back.rect = {0, 0, static_cast<float>(screen), static_cast<float>(screen)};
        back.color = {0, 0, 0, 1};
        ui.items.push_back(back);
        for (auto& i : items) ui.items.push_back(std::move(i));
        engine::DrawList scene;
        return Gl::Get().renderer->DrawToImage(scene, ui, kSize, kSize);
    }

    fs::path root;
};

TEST_F(GlPictures, APictureIsTintedAndBlendedByItsAlpha) {
    // Stretched 4x over the whole target: picture pixel (x, y) covers target pixels 4x .. 4x+3.
    const RgbaImage img = Draw({Picture("ui/test.png", {0, 0, 64, 64}, {0.5f, 1, 0.5f, 1})});
    EXPECT_TRUE(Near(At(img, 26, 32), {128, 255, 128}));  // opaque white, tinted
    EXPECT_TRUE(Near(At(img, 38, 32), {0, 0, 0}));        // see-through: the background
    EXPECT_TRUE(Near(At(img, 6, 32), {128, 0, 0}));       // the frame, tinted
    EXPECT_TRUE(Near(At(img, 58, 32), {64, 0, 0}, 4));    // half see-through frame, tinted, over black
    const RgbaImage faded = Draw({Picture("ui/test.png", {0, 0, 64, 64}, {1, 1, 1, 0.5f})});
    EXPECT_TRUE(Near(At(faded, 26, 32), {128, 128, 128}));
}

TEST_F(GlPictures, SlicedCornersKeepTheirSizeAndFittedPicturesTheirShape) {
    // Border 4 picture pixels drawn at 2 target pixels each: the frame is 8 pixels wide on every
    // side of a 48 x 32 rect, however the rect stretches.
    UiDrawItem sliced = Picture("ui/test.png", {8, 16, 48, 32});
    sliced.border = {4, 4, 4, 4};
    sliced.borderScale = 2;
    const RgbaImage img = Draw({sliced});
    EXPECT_TRUE(Near(At(img, 12, 32), {255, 0, 0}));     // left frame (8 .. 15)
    EXPECT_TRUE(Near(At(img, 20, 32), {255, 255, 255})); // inside: white half of the centre
    EXPECT_TRUE(Near(At(img, 20, 20), {255, 0, 0}));     // bottom frame (16 .. 23)
    EXPECT_TRUE(Near(At(img, 20, 30), {255, 255, 255})); // the centre stretches
    EXPECT_TRUE(Near(At(img, 36, 30), {0, 0, 0}));       // its see-through half
    EXPECT_TRUE(Near(At(img, 4, 32), {0, 0, 0}));        // outside the rect

    UiDrawItem fitted = Picture("ui/test.png", {0, 16, 64, 32});  // 2:1 rect, square picture
    fitted.preserveAspect = true;
    const RgbaImage fit = Draw({fitted});
    EXPECT_TRUE(Near(At(fit, 10, 32), {0, 0, 0}));        // left of the centred 32 x 32 square
    EXPECT_TRUE(Near(At(fit, 18, 32), {255, 0, 0}));      // its frame
    EXPECT_TRUE(Near(At(fit, 28, 32), {255, 255, 255}));
}

TEST_F(GlPictures, AMissingOrBrokenPictureIsItsPlainColourAndIsTriedOnce) {
    const size_t before = Gl::Get().renderer->cachedTextureCount();
    for (const char* sprite : {"ui/missing.png", "ui/broken.png", "../outside.png", "ui/test.json"}) {
        SCOPED_TRACE(sprite);
        const RgbaImage img = Draw({Picture(sprite, {0, 0, 64, 64}, {0, 0, 1, 1})});
        EXPECT_TRUE(Near(At(img, 38, 32), {0, 0, 255}));
        (void)Draw({Picture(sprite, {0, 0, 64, 64}, {0, 0, 1, 1})});
    }
    EXPECT_EQ(Gl::Get().renderer->cachedTextureCount(), before + 4);
}

TEST_F(GlPictures, TextIsRenderedAtTheSizeItCoversOnTheTarget) {
    if (!Gl::Get().renderer->fontStatus()) GTEST_SKIP() << Gl::Get().renderer->fontStatus().error;
    // The same label laid out for a 32-pixel screen and drawn on 64 pixels, and laid out for 64:
    // the glyphs are rendered at 20 target pixels both times, so the two frames agree.
    auto label = [](float size, float box) {
        UiDrawItem t;
        t.kind = engine::UiDrawKind::Text;
        t.rect = {0, 0, box, box};
        t.text = "Ag";
        t.fontSizePx = size;
        t.alignment = engine::TextAlignment::MiddleCenter;
        return t;
    };
    const RgbaImage half = Draw({label(10, 32)}, 32);
    const RgbaImage full = Draw({label(20, 64)}, 64);
    int lit = 0, differ = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int a = half.at(x, y).r, b = full.at(x, y).r;
            lit += b > 128;
            differ += std::abs(a - b) > 8;
        }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(differ, 0);
}

TEST(ImageFile, LoadsPicturesAsStraightRgbaAndNamesWhatFails) {
    const fs::path dir = fs::temp_directory_path() / ("kf_image_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    RgbaImage img(3, 2);
    img.set(0, 0, {10, 20, 30, 40});
    img.set(2, 1, {200, 100, 50, 255});
    ASSERT_TRUE(engine::WritePng(dir / "p.png", img));
    const engine::LoadedImage got = engine::LoadImageFile(dir / "p.png");
    ASSERT_TRUE(got.status) << got.status.error;
    EXPECT_EQ(got.image.width, 3);
    EXPECT_EQ(got.image.height, 2);
    EXPECT_EQ(got.image.at(0, 0), (Rgba8{10, 20, 30, 40}));
    EXPECT_EQ(got.image.at(2, 1), (Rgba8{200, 100, 50, 255}));
    RgbaImage pm = got.image;
    engine::PremultiplyAlpha(pm);
    EXPECT_EQ(pm.at(0, 0), (Rgba8{2, 3, 5, 40}));
    const engine::LoadedImage missing = engine::LoadImageFile(dir / "none.png");
    EXPECT_FALSE(missing.status);
    EXPECT_NE(missing.status.error.find("none.png"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
