// Text leaving the program: valid UTF-8 for the trace and the log, code points counted for
// limits, a safe line for messages.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/json.h"
#include "engine/core/trace.h"
#include "engine/core/utf8.h"

namespace {

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    // Each bad byte gives one U+FFFD (EF BF BD) of its own, so the two bytes of the overlong form
    // become two of them and the three of the surrogate become three.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\xB0", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\xB0"},  // 2, 3, 4 bytes
        {"a\xFFz", "a\xEF\xBF\xBDz"},                       // never valid
        {"\xC3", "\xEF\xBF\xBD"},                           // cut short at the end
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},           // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
        {std::string("n\0l", 3), std::string("n\0l", 3)},  // NUL is valid UTF-8; JSON escapes it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(engine::ValidUtf8(c.in), c.out);
        EXPECT_TRUE(engine::IsValidUtf8(c.out));
    }
}

// Code points, as limits on "characters" count them; nothing for text that is not UTF-8, at the
// edges of every sequence length.
TEST(Utf8, LengthCountsCodePointsAndRefusesMalformedText) {
    const struct {
        std::string in;
        std::optional<size_t> length;
    } cases[] = {
        {"", 0},
        {"plain", 5},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\xB0", 8},  // 2, 3 and 4 bytes a character
        {std::string("n\0l", 3), 3},
        {"\xC2\x80\xDF\xBF", 2},                 // the first and last 2-byte forms
        {"\xE0\xA0\x80\xEF\xBF\xBF", 2},         // the first and last 3-byte forms
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", 2}, // U+10000 and U+10FFFF
        {"a\xFFz", std::nullopt},                  // never valid
        {"\xC3", std::nullopt},                    // cut short
        {"\xE2\x82", std::nullopt},               // cut short
        {"\xC0\xAF", std::nullopt},               // overlong '/'
        {"\xE0\x9F\xBF", std::nullopt},           // overlong 3-byte form
        {"\xF0\x8F\xBF\xBF", std::nullopt},       // overlong 4-byte form
        {"\xED\xA0\x80", std::nullopt},           // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt},       // past U+10FFFF
        {"\x80", std::nullopt},                    // a lone continuation byte
        {"\xC3(", std::nullopt},                   // a lead byte with no continuation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::ForDisplay(c.in));
        EXPECT_EQ(engine::Utf8Length(c.in), c.length);
        EXPECT_EQ(engine::IsValidUtf8(c.in), c.length.has_value());
    }
}

TEST(Utf8, ATracedFieldWithBadBytesStillMakesAValidLine) {
    std::vector<std::string> lines;
    engine::Trace::SetSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_NO_THROW(engine::Trace::Emit("print", engine::Json{{"path", "dir\xFF/x"}, {"value", "\xC3("}}));
    // The sink holds a reference to the local list, so it is taken away before that list goes out
    // of scope.
    engine::Trace::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    const engine::Json j = engine::Json::parse(lines[0]);
    EXPECT_EQ(j["path"], "dir\xEF\xBF\xBD/x");
    // C3 announces a second byte, but '(' cannot be one: the lead byte alone is replaced and the
    // bracket is kept.
    EXPECT_EQ(j["value"], "\xEF\xBF\xBD(");
}

TEST(Utf8, ForDisplayEscapesControlsAndBadBytesAndCutsLongText) {
    // The explicit length of 12 carries the text past its NUL. The final two bytes are a valid
    // character and stay as they are.
    EXPECT_EQ(engine::ForDisplay(std::string("a\0b\n\x1B[31m\xFF\xC3\xA9", 12)), "a\\x00b\\x0A\\x1B[31m\\xFF\xC3\xA9");
    const std::string huge = "start" + std::string(1 << 20, 'x') + "end";
    const std::string shown = engine::ForDisplay(huge);
    EXPECT_LE(shown.size(), engine::kMaxDisplayBytes + 32);
    EXPECT_EQ(shown.rfind("start", 0), 0u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "end");
    // The first 2048 and last 1024 bytes are kept: of 1048584 bytes the marker reports 1045512
    // left out.
    EXPECT_NE(shown.find("...[" + std::to_string(huge.size() - 2048 - 1024) + " bytes]..."), std::string::npos) << shown.substr(0, 80);
    // A cut never splits a character.
    const std::string wide = [] {
        std::string s;
        // Three-byte characters do not divide 2048 or 1024 evenly, so cuts at exactly those sizes
        // would land inside a character.
        for (int i = 0; i < 4000; ++i) s += "\xE2\x82\xAC";
        return s;
    }();
    EXPECT_TRUE(engine::IsValidUtf8(engine::ForDisplay(wide)));
}

}  // namespace
