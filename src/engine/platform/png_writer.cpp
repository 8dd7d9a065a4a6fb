/*
 * Encodes an RGBA picture to PNG bytes in memory and only then hands them to the disk write, so a
 * picture that cannot be encoded leaves the target file untouched. An empty byte vector is the
 * failure signal between the two steps, with the reason passed beside it as text.
 */
#include "engine/platform/png_writer.h"

#include <png.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/file_replace.h"
#include "engine/core/utf8.h"

namespace engine {

std::vector<uint8_t> EncodePng(const RgbaImage& image, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::vector<uint8_t>{};
    };
    if (image.empty()) return fail("the image is empty");
    // libpng reads height rows of stride bytes and is given no buffer length, so a short vector
    // would be read past its end. A 2x3 picture needs exactly 24 bytes.
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return fail("pixel data does not match " + std::to_string(image.width) + "x" + std::to_string(image.height));

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    const png_int_32 stride = image.width * 4;
    // First the size, then the bytes: libpng's in-memory writer needs the buffer up front.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), stride, nullptr))
        return fail(std::string("libpng: ") + png.message);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), stride, nullptr))
        return fail(std::string("libpng: ") + png.message);
    // The second call sets size to the count written, so nothing beyond the PNG data stays in the
    // result.
    out.resize(size);
    png_image_free(&png);
    return out;
}

Status WritePng(const std::filesystem::path& path, const RgbaImage& image) {
    std::string why;
    const std::vector<uint8_t> bytes = EncodePng(image, &why);
    if (bytes.empty()) return Status::Error("screenshot " + ForDisplay(path.string()) + ": " + why);
    std::string error;
    if (!ReplaceFileContents(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error))
        return Status::Error(error);
    return Status::Ok();
}

}  // namespace engine
