#include "screens/screen_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace game {

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    if (decimals < 0) decimals = 0;
    const double scale = std::pow(10.0, decimals);
    // Rounds the decimal value the text shows, halves away from zero; scaled values beyond
    // 2^53 have no fraction left to round.
    double scaled = value * scale;
    if (std::fabs(scaled) < 9007199254740992.0) scaled = std::round(scaled);
    if (scaled == 0) scaled = 0;  // no "-0"
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, scaled / scale);
    std::string s(buf, n > 0 ? static_cast<size_t>(n) : 0);
    // snprintf follows the C locale's separator; the game always shows ".".
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

std::string FloatText(float value) {
    if (!std::isfinite(value)) return "0";
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string ConvertDigits(float value) {
    if (!std::isfinite(value)) value = 0;
    // Whole parts as 64-bit: every float money value at or above 1000 fits.
    const auto whole = [](float v) { return static_cast<int64_t>(v); };
    if (value < 1000) return FormatFixed(value, 0);
    if (value < 10000) return FormatFixed(static_cast<float>(whole(value) / 100 * 100) / 1000, 1) + "K";
    if (value < 1000000) return std::to_string(whole(value) / 1000) + "K";
    if (value < 10000000) return FormatFixed(static_cast<float>(whole(value) / 100000 * 100000) / 1000000, 1) + "M";
    if (value < 9.2e18f) return std::to_string(whole(value) / 1000000) + "M";
    return "9223372036854M";
}

std::string LevelText(int levelNumber) { return "LEVEL " + std::to_string(levelNumber); }

}  // namespace game
