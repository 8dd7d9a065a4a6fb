// Text for the GL renderer: lines rendered by SDL2_ttf into textures (white glyphs, coverage in
// the alpha channel, premultiplied; tinted when drawn), cached by size and content. Internal to
// the GL renderer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/services/status.h"

namespace engine::gl {

struct TextLine {
    unsigned texture = 0;
    int width = 0, height = 0;  // pixels
    int64_t lastUsed = 0;
};

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens the font file; until it succeeds every text is skipped (Line returns null).
    Status Open(const std::string& fontPath);
    bool ready() const;

    // One line of UTF-8 text at a pixel size (rounded to whole pixels, at least 1). Null for an
    // empty line or when the font is missing or cannot render the text.
    const TextLine* Line(const std::string& text, float sizePx, int64_t frame);
    // Distance between baselines at a pixel size; 0 without a font.
    int LineSkip(float sizePx);
    void Evict(int64_t frame, int64_t keepFrames);
    size_t size() const { return lines_.size(); }

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
    std::unordered_map<std::string, TextLine> lines_;
};

}  // namespace engine::gl
