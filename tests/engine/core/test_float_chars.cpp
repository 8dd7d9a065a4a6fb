// The browser build's floating-point text conversions give the standard library's bytes: the
// shortest form of floats and doubles (seeded draws across the whole range, and the edges) and
// what a parse reads, where it stops and what it reports.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/float_chars.h"

namespace {

// Checks engine::FloatToChars and engine::FloatFromChars against std::to_chars and
// std::from_chars. For writing, Std and Ours format the same value and ExpectSameText wants equal
// strings. For reading, both parsers get the same text and must agree on the value, the stopping
// point and the error code.
template <class T>
std::string Std(T v) {
    char b[400];
    auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}
template <class T>
std::string Ours(T v) {
    char b[400];
    auto r = engine::FloatToChars(b, b + sizeof b, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(b, r.ptr);
}

// A failed ASSERT leaves only this helper, so the calling loop goes on to the next value.
template <class T>
void ExpectSameText(T v) {
    ASSERT_EQ(Ours(v), Std(v)) << "bits of " << Std(v);
}

TEST(FloatChars, ShortestTextMatchesTheStandardLibrary) {
    using FL = std::numeric_limits<float>;
    using DL = std::numeric_limits<double>;
    for (float v : {0.0f, -0.0f, 1.0f, 100.0f, 1e20f, 1e-5f, 0.0001f, 123456.0f, 1234567.0f, 12345678.0f, 0.1f,
                    1.5f, -3.25f, 1e7f, 1e16f, FL::max(), FL::min(), FL::denorm_min(), FL::infinity(), -FL::infinity()})
        ExpectSameText(v);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; it is rounded before either side
    // formats it.
    for (double v : {0.0, 1.0, 0.1, 1e21, 1e-7, 5e-324, DL::max(), DL::min(), 9007199254740993.0, 123.456})
        ExpectSameText(v);
    // Every exponent: random bit patterns, and small whole and decimal numbers as a game shows them.
    std::mt19937 rng(1234);
    for (int i = 0; i < 100000; ++i) {
        // Uniform bits reach subnormals and extreme exponents, which uniform values would hardly
        // touch.
        const uint32_t bits = static_cast<uint32_t>(rng());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isnan(f)) ExpectSameText(f);
        // Two-decimal values from 0 to 999.99: a draw ending in 12345 gives 123.45.
        ExpectSameText(static_cast<float>(rng() % 100000) / 100.0f);
    }
    for (int i = 0; i < 50000; ++i) {
        // The generator yields 32 bits a draw, so a double's pattern takes two.
        const uint64_t bits = (static_cast<uint64_t>(rng()) << 32) | rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isnan(d)) ExpectSameText(d);
    }
}

TEST(FloatChars, AShortBufferIsReportedAndLeftAlone) {
    char b[4] = {'x', 'x', 'x', 'x'};
    auto r = engine::FloatToChars(b, b + 4, 123.456f);
    // The text needs seven characters and the buffer has four. The untouched buffer is a stricter
    // demand than the standard makes of std::to_chars.
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, b + 4);
    EXPECT_EQ(std::string(b, 4), "xxxx");
}

TEST(FloatChars, ParsingMatchesTheStandardLibrary) {
    const char* cases[] = {"1.5", "-3", "2e1", "1e", "1e+", "1e-2x", ".5", "5.", "+1", " 1", "0x1p3", "inf",
                           "-Infinity", "infinit", "nan", "NaN(abc)", "nan(", "1e400", "-1e400", "1e-400", "-",
                           "", ".", "-.e1", "1.5abc", "00012", "1E5", "4.9e-324", "3.4e39", "1e-45"};
    auto same = [](const char* c, auto start) {
        const char* end = c + std::strlen(c);
        // Both start from the same value, so a parse that fails must also leave it as
        // std::from_chars does: "-" keeps the 7.
        auto a = start, b = start;
        auto ra = std::from_chars(c, end, a, std::chars_format::general);
        auto rb = engine::FloatFromChars(c, end, b);
        EXPECT_EQ(rb.ec, ra.ec) << sizeof start << "-byte \"" << c << '"';
        EXPECT_EQ(rb.ptr - c, ra.ptr - c) << sizeof start << "-byte \"" << c << '"';
        // NaN never equals itself, so for "nan" only the error code and stopping point are
        // compared.
        if (!std::isnan(a)) {
            EXPECT_EQ(b, a) << sizeof start << "-byte \"" << c << '"';
        }
    };
    for (const char* c : cases) {
        // The type decides the range: 3.4e39 fits a double but overflows a float.
        same(c, 7.0);
        same(c, 7.0f);
    }
}

}  // namespace
