// The PNG encoder, checked by an independent reading of the file: signature, chunk layout and
// CRCs, IHDR fields, the zlib stream (stored blocks, Adler-32) and the pixels themselves.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

struct Decoded {
    int width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = -1;
    std::vector<std::string> chunks;
    std::vector<uint8_t> pixels;  // RGBA rows, filter bytes removed
    std::string error;
};

// Reads what the encoder writes (stored deflate only); anything else is an error.
Decoded Decode(const std::vector<uint8_t>& f) {
    Decoded d;
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (f.size() < 8 || std::memcmp(f.data(), sig, 8) != 0) return d.error = "signature", d;
    std::vector<uint8_t> z;
    size_t p = 8;
    while (p + 12 <= f.size()) {
        const uint32_t len = Be32(&f[p]);
        if (p + 12 + len > f.size()) return d.error = "chunk past the end", d;
        const std::string type(reinterpret_cast<const char*>(&f[p + 4]), 4);
        const uint32_t crc = Be32(&f[p + 8 + len]);
        if (engine::Crc32(&f[p + 4], len + 4) != crc) return d.error = "bad CRC in " + type, d;
        const uint8_t* data = &f[p + 8];
        d.chunks.push_back(type);
        if (type == "IHDR") {
            if (len != 13) return d.error = "IHDR length", d;
            d.width = static_cast<int>(Be32(data));
            d.height = static_cast<int>(Be32(data + 4));
            d.bitDepth = data[8], d.colorType = data[9], d.interlace = data[12];
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + len);
        }
        p += 12 + len;
    }
    if (p != f.size()) return d.error = "trailing bytes", d;
    if (z.size() < 6 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[0] & 0x0F) != 8) return d.error = "zlib header", d;
    std::vector<uint8_t> raw;
    size_t q = 2;
    for (bool last = false; !last;) {
        if (q + 5 > z.size()) return d.error = "deflate block header", d;
        last = z[q] & 1;
        if ((z[q] >> 1) != 0) return d.error = "not a stored block", d;
        const uint16_t n = z[q + 1] | (z[q + 2] << 8), nn = z[q + 3] | (z[q + 4] << 8);
        if (uint16_t(~nn) != n) return d.error = "stored length check", d;
        q += 5;
        if (q + n > z.size()) return d.error = "stored block past the end", d;
        raw.insert(raw.end(), z.begin() + q, z.begin() + q + n);
        q += n;
    }
    if (q + 4 != z.size() || Be32(&z[q]) != engine::Adler32(raw.data(), raw.size())) return d.error = "adler", d;
    const size_t row = static_cast<size_t>(d.width) * 4 + 1;
    if (raw.size() != row * d.height) return d.error = "image data size", d;
    for (int y = 0; y < d.height; ++y) {
        if (raw[y * row] != 0) return d.error = "filter type", d;
        d.pixels.insert(d.pixels.end(), raw.begin() + y * row + 1, raw.begin() + (y + 1) * row);
    }
    return d;
}

RgbaImage Pattern(int w, int h) {
    RgbaImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, Rgba8{uint8_t(x * 7), uint8_t(y * 13), uint8_t(x ^ y), uint8_t(255 - x)});
    return img;
}

TEST(Checksums, MatchTheirPublishedCheckValues) {
    const std::string s = "123456789";
    EXPECT_EQ(engine::Crc32(reinterpret_cast<const uint8_t*>(s.data()), s.size()), 0xCBF43926u);
    const std::string w = "Wikipedia";
    EXPECT_EQ(engine::Adler32(reinterpret_cast<const uint8_t*>(w.data()), w.size()), 0x11E60398u);
    // Long runs of 0xFF exercise the deferred modulo of Adler-32: 1 + 255n and the running sum.
    std::vector<uint8_t> ff(100000, 0xFF);
    uint64_t a = 1, b = 0;
    for (uint8_t c : ff) a = (a + c) % 65521, b = (b + a) % 65521;
    EXPECT_EQ(engine::Adler32(ff.data(), ff.size()), uint32_t((b << 16) | a));
}

TEST(PngWriter, EncodesPixelsThatReadBackExactly) {
    // 3x2 is the smallest useful case; 200x100 needs several 64 KiB stored blocks.
    for (auto [w, h] : {std::pair{3, 2}, std::pair{200, 100}, std::pair{1, 1}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const RgbaImage img = Pattern(w, h);
        const Decoded d = Decode(engine::EncodePng(img));
        ASSERT_EQ(d.error, "");
        EXPECT_EQ(d.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        EXPECT_EQ(d.width, w);
        EXPECT_EQ(d.height, h);
        EXPECT_EQ(d.bitDepth, 8);
        EXPECT_EQ(d.colorType, 6);  // RGBA
        EXPECT_EQ(d.interlace, 0);
        EXPECT_EQ(d.pixels, img.rgba);
    }
}

TEST(PngWriter, RefusesImagesItCannotRepresent) {
    EXPECT_TRUE(engine::EncodePng(RgbaImage{}).empty());
    RgbaImage broken(4, 4);
    broken.rgba.resize(10);
    EXPECT_TRUE(engine::EncodePng(broken).empty());
    const engine::Status s = engine::WritePng(fs::temp_directory_path() / "kf_never.png", broken);
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find("4x4"), std::string::npos) << s.error;
}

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
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(Decode(bytes).error, "");
    EXPECT_FALSE(fs::exists(dir_ / "shot.png.tmp"));
    // libpng's checker, where installed, is a second opinion from outside this code.
    if (fs::exists("/usr/bin/pngfix")) {
        const std::string cmd = "/usr/bin/pngfix --quiet '" + file.string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
}

TEST_F(PngFile, AFailedWriteSaysWhereAndLeavesNothing) {
    const fs::path file = dir_ / "missing" / "shot.png";
    const engine::Status s = engine::WritePng(file, Pattern(2, 2));
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find(file.string()), std::string::npos) << s.error;
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
