#include "engine/platform/gl_text.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine::gl {
namespace {

int PixelSize(float sizePx) {
    const int s = RoundToInt(sizePx);
    return s < 1 ? 1 : (s > 512 ? 512 : s);
}

}  // namespace

// One font object resized on demand: UI animations can ask for many sizes, and a font per size
// would grow without bound. Sizes change only when a line is rendered or a size is first met.
struct TextCache::Fonts {
    std::string path;
    bool ttfInit = false;
    TTF_Font* font = nullptr;
    int size = 0;
    std::unordered_map<int, int> lineSkip;
    int maxTexture = 0;

    TTF_Font* At(int px) {
        if (!font) return nullptr;
        if (px != size && TTF_SetFontSize(font, px) == 0) size = px;  // at 72 dpi a point is a pixel
        return px == size ? font : nullptr;
    }
    ~Fonts() {
        if (font) TTF_CloseFont(font);
        if (ttfInit) TTF_Quit();
    }
};

TextCache::TextCache() : fonts_(std::make_unique<Fonts>()) {}

TextCache::~TextCache() {
    for (auto& [k, l] : lines_)
        if (l.texture) glDeleteTextures(1, &l.texture);
}

Status TextCache::Open(const std::string& fontPath) {
    if (!fonts_->ttfInit) {
        if (TTF_Init() != 0) return Status::Error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
        fonts_->ttfInit = true;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontPath, ec))
        return Status::Error("text: font " + fontPath + " is missing; text is not drawn");
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 16);
    if (!font) return Status::Error("text: font " + fontPath + " does not open: " + TTF_GetError());
    if (fonts_->font) TTF_CloseFont(fonts_->font);
    fonts_->font = font;
    fonts_->size = 16;
    fonts_->lineSkip.clear();
    fonts_->path = fontPath;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &fonts_->maxTexture);
    return Status::Ok();
}

bool TextCache::ready() const { return !fonts_->path.empty(); }

int TextCache::LineSkip(float sizePx) {
    const int px = PixelSize(sizePx);
    if (auto it = fonts_->lineSkip.find(px); it != fonts_->lineSkip.end()) return it->second;
    TTF_Font* f = fonts_->At(px);
    const int skip = f ? TTF_FontLineSkip(f) : 0;
    if (f) fonts_->lineSkip.emplace(px, skip);
    return skip;
}

const TextLine* TextCache::Line(const std::string& text, float sizePx, int64_t frame) {
    if (text.empty() || !ready()) return nullptr;
    const int px = PixelSize(sizePx);
    std::string key = std::to_string(px);
    key += '\n';
    key += text;
    if (auto it = lines_.find(key); it != lines_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }
    TextLine line;
    line.lastUsed = frame;
    TTF_Font* font = fonts_->At(px);
    SDL_Surface* rendered = font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    // Normalise to tightly packed RGBA bytes for the upload.
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    // A line wider than the GPU's textures cannot be drawn; it is skipped rather than drawn as a
    // black box from an incomplete texture.
    if (rgba && (rgba->w > fonts_->maxTexture || rgba->h > fonts_->maxTexture)) {
        SDL_FreeSurface(rgba);
        rgba = nullptr;
    }
    if (rgba) {
        // Premultiplied like every UI texture: white glyphs carry their coverage in all four.
        for (int y = 0; y < rgba->h; ++y) {
            uint8_t* p = static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x, p += 4) p[0] = p[1] = p[2] = p[3];
        }
        line.width = rgba->w;
        line.height = rgba->h;
        glGenTextures(1, &line.texture);
        glBindTexture(GL_TEXTURE_2D, line.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        SDL_FreeSurface(rgba);
    }
    // A line that cannot be rendered is remembered too, so it is not retried every frame.
    auto& stored = lines_.emplace(std::move(key), line).first->second;
    return stored.texture ? &stored : nullptr;
}

void TextCache::Evict(int64_t frame, int64_t keepFrames) {
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame - it->second.lastUsed > keepFrames) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
