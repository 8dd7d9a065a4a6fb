// SDL2_image backend of LoadImageFile.
#include "engine/platform/image_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

// The image is filled only on success; each failure returns early with an error status and its
// surfaces freed.
LoadedImage LoadImageFile(const std::filesystem::path& path) {
    LoadedImage out;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        out.status = Status::Error("picture " + path.string() + ": " + IMG_GetError());
        return out;
    }
    // Tightly packed R, G, B, A bytes whatever the file held (palette, grey, RGB, 16-bit).
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        out.status = Status::Error("picture " + path.string() + ": cannot convert it to RGBA: " + SDL_GetError());
        return out;
    }
    if (rgba->w < 1 || rgba->h < 1) {
        SDL_FreeSurface(rgba);
        out.status = Status::Error("picture " + path.string() + ": it holds no pixels");
        return out;
    }
    out.image = RgbaImage(rgba->w, rgba->h);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because a surface's pitch may exceed its pixel bytes: a width of 3 needs
    // 12, and padding after them must not enter the image.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.image.rgba.data() + y * row, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
    SDL_FreeSurface(rgba);
    out.status = Status::Ok();
    return out;
}

// Expects straight alpha; a second run would darken translucent pixels again.
void PremultiplyAlpha(RgbaImage& image) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
        // division gives 100. Alpha 255 leaves the colour unchanged.
        for (size_t c = 0; c < 3; ++c) image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * a + 127) / 255);
    }
}

}  // namespace engine
