// The PNG writer, checked by reading its files back through libpng's own reader: the pixels come
// back exactly, the data is compressed, and a bad image or target is refused with a reason.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/platform/png_writer.h"

namespace fs = std::filesystem;
using engine::RgbaImage;
using engine::Rgba8;

namespace {

// An empty error means the decode worked. After a failure the message comes from libpng and the
// pixels must not be relied on.
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA rows, top first
    std::string error;
};

// Uses libpng's simplified API in two steps: the first reads the header and gives the size, the
// second converts the rows to RGBA in a buffer sized from that header.
Decoded Decode(const std::vector<uint8_t>& file) {
    Decoded d;
    png_image png{};
    // libpng checks this field first and refuses the read if it is not set.
    png.version = PNG_IMAGE_VERSION;
    // The comma expression stores libpng's message and then returns d, whose width and height are
    // still 0.
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return d.error = png.message, d;
    // The format must be chosen before PNG_IMAGE_SIZE is used, since the macro multiplies by its
    // channel count: a 3x2 image gives 3 * 2 * 4 = 24 bytes.
    png.format = PNG_FORMAT_RGBA;
    d.width = static_cast<int>(png.width);
    d.height = static_cast<int>(png.height);
    d.pixels.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, the same layout as RgbaImage::rgba. No
    // background colour is needed because the output keeps its alpha.
    if (!png_image_finish_read(&png, nullptr, d.pixels.data(), 0, nullptr)) d.error = png.message;
    png_image_free(&png);
    return d;
}

// A file that cannot be opened yields an empty vector, which Decode then reports as an error.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The channels follow different formulas, so swapped channels, axes or rows change the result:
// pixel (2, 1) is {14, 13, 3, 253}. Products past 255 wrap, as at x = 40, where 280 becomes 24.
RgbaImage Pattern(int w, int h) {
    RgbaImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, Rgba8{uint8_t(x * 7), uint8_t(y * 13), uint8_t(x ^ y), uint8_t(255 - x)});
    return img;
}

TEST(PngWriter, EncodesPixelsThatReadBackExactly) {
    for (auto [w, h] : {std::pair{3, 2}, std::pair{200, 100}, std::pair{1, 1}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const RgbaImage img = Pattern(w, h);
        const Decoded d = Decode(engine::EncodePng(img));
        ASSERT_EQ(d.error, "");
        EXPECT_EQ(d.width, w);
        EXPECT_EQ(d.height, h);
        EXPECT_EQ(d.pixels, img.rgba);
    }
}

TEST(PngWriter, CompressesTheImageData) {
    // A play-window screenshot is mostly flat colour: stored uncompressed it is 2 MB.
    RgbaImage img(540, 960);
    // 540 * 960 * 4 is 2073600 bytes, so the limit below works out at 41472. The two halves differ
    // in colour, so an image written upside down would fail the pixel comparison.
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) img.set(x, y, y < 480 ? Rgba8{40, 90, 200, 255} : Rgba8{30, 140, 60, 255});
    const std::vector<uint8_t> png = engine::EncodePng(img);
    ASSERT_FALSE(png.empty());
    EXPECT_LT(png.size(), img.rgba.size() / 50);
    EXPECT_EQ(Decode(png).pixels, img.rgba);
}

TEST(PngWriter, RefusesImagesItCannotRepresent) {
    std::string why;
    EXPECT_TRUE(engine::EncodePng(RgbaImage{}, &why).empty());
    EXPECT_NE(why.find("empty"), std::string::npos) << why;
    RgbaImage broken(4, 4);
    // A 4x4 image needs 64 bytes. Cutting the buffer to 10 makes it disagree with the stated size,
    // which has to be noticed before rows are read from it.
    broken.rgba.resize(10);
    EXPECT_TRUE(engine::EncodePng(broken).empty());
    const engine::Status s = engine::WritePng(fs::temp_directory_path() / "kf_never.png", broken);
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find("4x4"), std::string::npos) << s.error;
}

// Gives a test its own directory and removes it afterwards, even when a fatal assertion ends the
// test early. Starting from an empty directory is what lets a test count the files left in it.
class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kf_png_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PngFile, WritesAFileOtherToolsAccept) {
    const fs::path file = dir_ / "shot.png";
    ASSERT_TRUE(engine::WritePng(file, Pattern(40, 30)).ok);
    const Decoded d = Decode(ReadBytes(file));
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.pixels, Pattern(40, 30).rgba);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left
    // pngfix ships with libpng's tools and may not be installed, so this extra check runs when it
    // is found. Exit status 0 means it accepted the file.
    if (fs::exists("/usr/bin/pngfix")) {
        const std::string cmd = "/usr/bin/pngfix --quiet '" + file.string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
}

TEST_F(PngFile, AFailedWriteSaysWhereAndLeavesNothing) {
    // The parent directory does not exist, and WritePng must fail without creating it.
    const fs::path file = dir_ / "missing" / "shot.png";
    const engine::Status s = engine::WritePng(file, Pattern(2, 2));
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find(file.string()), std::string::npos) << s.error;
    EXPECT_FALSE(fs::exists(dir_ / "missing"));

    // A directory in the way is refused, not replaced.
    fs::create_directories(dir_ / "taken.png");
    const engine::Status d = engine::WritePng(dir_ / "taken.png", Pattern(2, 2));
    EXPECT_FALSE(d.ok);
    EXPECT_NE(d.error.find("is a directory"), std::string::npos) << d.error;
    EXPECT_TRUE(fs::is_directory(dir_ / "taken.png"));
}

}  // namespace
