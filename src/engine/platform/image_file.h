// Pictures read from files through SDL2_image (PNG, JPEG, BMP, TGA), as 8-bit straight RGBA.
#pragma once

#include <filesystem>

#include "engine/platform/rgba_image.h"
#include "engine/services/status.h"

namespace engine {

struct LoadedImage {
    RgbaImage image;  // empty on failure
    Status status;    // what failed, naming the file
};

LoadedImage LoadImageFile(const std::filesystem::path& path);

// Straight alpha to premultiplied, in place: what the UI pass blends, so a picture's
// see-through texels never bleed their colour into its edges when it is filtered.
void PremultiplyAlpha(RgbaImage& image);

}  // namespace engine
