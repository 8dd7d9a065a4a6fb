// PNG output for screenshots, through libpng: 8-bit RGBA, no interlace, deflate-compressed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/rgba_image.h"
#include "engine/services/status.h"

namespace engine {

// The whole file. An empty image (0 x 0), or pixel data that does not match the size, gives an
// empty vector and says why in `error` (PNG has no empty pictures).
std::vector<uint8_t> EncodePng(const RgbaImage& image, std::string* error = nullptr);

// Encodes and writes through ReplaceFileContents (engine/core/file_replace.h): a failed write
// never leaves half a file, and a target that is not a regular file is refused.
Status WritePng(const std::filesystem::path& path, const RgbaImage& image);

}  // namespace engine
