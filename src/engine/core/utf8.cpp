#include "engine/core/utf8.h"

#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when there is none.
size_t SequenceLength(std::string_view text, size_t i) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t c = b(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;  // overlong
        if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;  // overlong
        if (c == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

void AppendEscaped(std::string& out, uint8_t c) {
    char buf[5];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    out += buf;
}

// Escapes one stretch of text, whole sequences only.
void AppendForDisplay(std::string& out, std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        const size_t n = SequenceLength(text, i);
        if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F))) {
            AppendEscaped(out, c);
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
}

// The index at or before `at` where a sequence starts, so a cut never splits a character.
size_t SequenceStart(std::string_view text, size_t at) {
    // A sequence is at most 4 bytes; further back the bytes are stray ones, escaped one by one.
    for (int k = 0; k < 3 && at > 0 && at < text.size() && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80; ++k) --at;
    return at;
}

}  // namespace

std::optional<size_t> Utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const size_t n = SequenceLength(text, i);
        if (n == 0) return std::nullopt;
        i += n;
    }
    return count;
}

bool IsValidUtf8(std::string_view text) { return Utf8Length(text).has_value(); }

std::string ValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string ForDisplay(std::string_view text, size_t maxBytes) {
    std::string out;
    if (text.size() <= maxBytes) {
        AppendForDisplay(out, text);
        return out;
    }
    const size_t head = SequenceStart(text, maxBytes / 2);
    const size_t tail = SequenceStart(text, text.size() - maxBytes / 4);
    AppendForDisplay(out, text.substr(0, head));
    out += "...[" + std::to_string(tail - head) + " bytes]...";
    AppendForDisplay(out, text.substr(tail));
    return out;
}

}  // namespace engine
