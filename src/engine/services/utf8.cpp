/*
 * Validates UTF-8 and counts code points in one pass, decoding each sequence so that its value can
 * be checked too.
 */
#include "engine/services/utf8.h"

namespace engine {

std::optional<size_t> Utf8Length(std::string_view text) {
    size_t count = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            len = 1;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        } else {
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is rejected before its continuation bytes are
        // read.
        if (i + len > text.size()) return std::nullopt;
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0xE9.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length: C0 80 decodes to 0, below
        // 0x80, so it is overlong.
        static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        i += len;
        ++count;
    }
    return count;
}

}  // namespace engine
