/*
 * Turns floating-point values to text and back through the C library's snprintf, strtof and
 * strtod. Shortest tries growing precisions until the text reads back as the same value, then lays
 * those digits out in fixed and scientific form and keeps the shorter. Parse first marks by hand
 * how far the accepted grammar reaches, and only then lets the C library convert exactly that
 * stretch. The public functions just pick the float or double instance.
 */
#include "engine/core/float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine {
namespace {

// Matches a lower-case word at p without regard to case, since setting bit 0x20 turns an ASCII
// capital into its small letter. Running into last before the word ends is a mismatch.
bool Lower(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
    char out[400];
    size_t n = 0;
    // Tested by sign bit, not by value < 0, so -0.0 comes out as "-0"; from here on value carries
    // no sign.
    if (std::signbit(value)) out[n++] = '-', value = -value;
    if (std::isinf(value)) {
        std::memcpy(out + n, "inf", 3), n += 3;
    } else if (std::isnan(value)) {
        // to_chars writes "nan" or "-nan" by the sign bit, as printf does.
        std::memcpy(out + n, "nan", 3), n += 3;
    } else {
        // The fewest significant digits that read back as the value, then that digit string
        // laid out both ways.
        char sci[48];
        // max_digits10 digits (9 for float, 17 for double) are enough to read back exactly, so the
        // loop leaves a matching text in sci.
        const int maxDigits = std::numeric_limits<T>::max_digits10;
        for (int p = 1; p <= maxDigits; ++p) {
            std::snprintf(sci, sizeof sci, "%.*e", p - 1, static_cast<double>(value));
            T back;
            if constexpr (sizeof(T) == sizeof(float)) back = std::strtof(sci, nullptr);
            else back = std::strtod(sci, nullptr);
            if (back == value) break;
        }
        std::string digits;
        const char* e = std::strchr(sci, 'e');
        for (const char* c = sci; c < e; ++c)
            if (*c != '.') digits += *c;
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        const int exp = std::atoi(e + 1);
        const int d = static_cast<int>(digits.size());
        std::string fixed;
        if (value == 0) {
            fixed = "0";
        } else if (exp >= 0) {
            // The point falls after digit exp + 1: 1500 gives digits 15 and exp 3, so it is whole,
            // while 12.5 gives digits 125 and exp 1 and is split into 12 and 5.
            if (d <= exp + 1) {
                // A whole number past the shortest digits is written exactly, not zero-padded
                // (the same length either way, so the choice below does not change).
                char whole[400];
                std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
                fixed = whole;
            } else {
                fixed = digits.substr(0, static_cast<size_t>(exp + 1)) + "." + digits.substr(static_cast<size_t>(exp + 1));
            }
        } else {
            fixed = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
        }
        std::string scientific = digits.substr(0, 1);
        if (d > 1) scientific.append(".").append(digits, 1);
        char ebuf[16];
        std::snprintf(ebuf, sizeof ebuf, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        scientific += ebuf;
        // 100000 becomes 1e+05, five characters against six; 0.001 ties with 1e-03 and stays
        // fixed.
        const std::string& pick = scientific.size() < fixed.size() ? scientific : fixed;
        std::memcpy(out + n, pick.data(), pick.size());
        n += pick.size();
    }
    if (static_cast<size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, out, n);
    return {first + n, std::errc()};
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* end = nullptr;
    // The longer word goes first, or "infinity" would stop after "inf".
    if (Lower(p, last, "infinity")) end = p + 8;
    else if (Lower(p, last, "inf")) end = p + 3;
    else if (Lower(p, last, "nan")) {
        end = p + 3;
        // nan(n-char-sequence): letters, digits and '_' up to ')'.
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q != last && *q == ')') end = q + 1;
        }
    } else {
        const char* q = p;
        int digits = 0;
        while (q != last && *q >= '0' && *q <= '9') ++q, ++digits;
        if (q != last && *q == '.') {
            ++q;
            while (q != last && *q >= '0' && *q <= '9') ++q, ++digits;
        }
        if (digits == 0) return {first, std::errc::invalid_argument};
        end = q;
        if (q != last && (*q == 'e' || *q == 'E')) {
            const char* r = q + 1;
            if (r != last && (*r == '+' || *r == '-')) ++r;
            // The exponent counts only if a digit follows: in "1e+" the match ends after the 1.
            const char* s = r;
            while (r != last && *r >= '0' && *r <= '9') ++r;
            if (r != s) end = r;
        }
    }
    if (!end) return {first, std::errc::invalid_argument};
    // strtod wants a terminated string and accepts more than this grammar, such as hex; the copy
    // holds it to the matched part, so "0x10" reads as 0 and stops at the x.
    const std::string text(first, end);
    errno = 0;
    T v;
    if constexpr (sizeof(T) == sizeof(float)) v = std::strtof(text.c_str(), nullptr);
    else v = std::strtod(text.c_str(), nullptr);
    // ERANGE with a finite non-zero result is a subnormal, which is in range.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {end, std::errc::result_out_of_range};
    value = v;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, float value) { return Shortest(first, last, value); }
std::to_chars_result FloatToChars(char* first, char* last, double value) { return Shortest(first, last, value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) { return Parse(first, last, value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) { return Parse(first, last, value); }

}  // namespace engine
