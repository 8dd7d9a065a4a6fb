// PNG output for screenshots: 8-bit RGBA, no interlace, the image data in stored (uncompressed)
// deflate blocks. A screenshot is written rarely and read by tools, so size does not matter and
// the encoder needs no compression library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/platform/rgba_image.h"
#include "engine/services/status.h"

namespace engine {

// The checksums PNG and zlib use (CRC-32 of ISO 3309, Adler-32 of RFC 1950).
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

// The whole file. An empty image (0 x 0) gives an empty vector: PNG has no empty pictures.
std::vector<uint8_t> EncodePng(const RgbaImage& image);

// Writes through a temporary file and renames it, so a failed write never leaves half a file
// where a complete one was expected.
Status WritePng(const std::filesystem::path& path, const RgbaImage& image);

}  // namespace engine
