// The screens' pure rules: the castle progress table and how numbers are written.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <optional>

#include "screens/castle_progress.h"
#include "screens/screen_position.h"
#include "screens/screen_text.h"

using namespace game;

// For every run but the last, a run of n neighbours adds the percentages 100*k/n for k = 1..n, cut
// down to whole numbers, after one leading 0. So three a's add 33, 66, 100, two b's add 50, 100,
// and the closing c adds nothing. A single run, or no castles at all, leaves just {0}.
TEST(CastleProgress, RunsGiveStepsAndTheLastRunNone) {
    // Castles are told apart by address, so the equal values play no part.
    const int a = 0, b = 0, c = 0;  // three distinct castles
    struct Case {
        std::vector<const void*> castles;
        std::vector<int> table;
    };
    const Case cases[] = {
        {{&a, &a, &a, &b, &b, &c}, {0, 33, 66, 100, 50, 100}},
        {{&a, &b, &c}, {0, 100, 100}},
        {{&a, &a, &a}, {0}},
        {{&a}, {0}},
        {{}, {0}},
        {{&a, &a, &a, &a, &a, &a, &b}, {0, 16, 33, 50, 66, 83, 100}},
        {{&a, &a, &a, &a, &a, &a, &a, &b}, {0, 14, 28, 42, 57, 71, 85, 100}},
        {{&a, &b, &a}, {0, 100, 100}},  // the same castle again later is a new run
    };
    for (const Case& k : cases) EXPECT_EQ(CastleProgressTable(k.castles), k.table);
}

// Entries of 0 and 100 mark the edges of a run and give nullopt, as do indexes outside the table:
// 6 is one past its end.
TEST(CastleProgress, TheMergeBarShowsOnlyInsideARun) {
    const std::vector<int> table{0, 33, 66, 100, 50, 100};
    const std::pair<int, std::optional<int>> cases[] = {
        {0, std::nullopt}, {1, 33}, {2, 66}, {3, std::nullopt}, {4, 50},
        {5, std::nullopt}, {6, std::nullopt}, {600, std::nullopt}, {-1, std::nullopt},
    };
    for (const auto& [index, shown] : cases) EXPECT_EQ(MergeProgressAt(table, index), shown) << "index " << index;
}

// Below 1000 the value is rounded, halves away from zero; from 1000 on it is cut, so 1999 reads
// 1.9K. The form is chosen before rounding, which is why 999.5 gives 1000 and not 1.0K. As a
// float, 1e12 is 999999995904, hence 999999M.
TEST(ScreenText, MoneyInCompactForm) {
    const std::pair<float, const char*> cases[] = {
        {0, "0"},           {999, "999"},        {999.4f, "999"},      {999.5f, "1000"},    {0.5f, "1"},
        {2.5f, "3"},        {-2.5f, "-3"},       {-0.4f, "0"},         {1000, "1.0K"},      {1099, "1.0K"},
        {1250, "1.2K"},     {1999, "1.9K"},      {9999, "9.9K"},       {10000, "10K"},      {999999, "999K"},
        {1000000, "1.0M"},  {1999999, "1.9M"},   {9999999, "9.9M"},    {12345678, "12M"},   {1e12f, "999999M"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ConvertDigits(value), text) << "value " << value;
    EXPECT_EQ(ConvertDigits(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(ConvertDigits(std::numeric_limits<float>::infinity()), "0");
}

TEST(ScreenText, FixedPointRoundsHalvesAwayFromZeroAndUsesAPoint) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.5, 0, "1"}, {1.5, 0, "2"}, {2.5, 0, "3"}, {-0.5, 0, "-1"}, {-1.5, 0, "-2"}, {0.49, 0, "0"},
        {1.25, 1, "1.3"}, {9.9, 1, "9.9"}, {-0.04, 1, "0.0"}, {12, 1, "12.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
    // A locale with a decimal comma changes nothing.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        // Reached just where one of the two locales is installed, since setlocale returns null
        // otherwise.
        EXPECT_EQ(FormatFixed(1.25, 1), "1.3");
        EXPECT_EQ(ConvertDigits(1250), "1.2K");
        // The locale belongs to the whole process, so it is put back for the tests that follow.
        std::setlocale(LC_NUMERIC, "C");
    }
}

// 0.1f is not exactly 0.1; the text must not show the extra digits it gains when widened to
// double.
TEST(ScreenText, FloatsInTheirShortestForm) {
    EXPECT_EQ(FloatText(100), "100");
    EXPECT_EQ(FloatText(12.5f), "12.5");
    EXPECT_EQ(FloatText(0.1f), "0.1");
    EXPECT_EQ(FloatText(-3), "-3");
}

// Each axis is (v - 0.5) * size: 0.75 on a height of 1920 gives 0.25 * 1920 = 480.
TEST(ScreenPosition, ViewportPointsAreCentredOnTheRoot) {
    const engine::Vec2 size{1080, 1920};
    EXPECT_EQ(ViewportToCentred({0.5f, 0.5f, 10}, size), (engine::Vec2{0, 0}));
    EXPECT_EQ(ViewportToCentred({0, 0, 10}, size), (engine::Vec2{-540, -960}));
    EXPECT_EQ(ViewportToCentred({1, 0.75f, 10}, size), (engine::Vec2{540, 480}));
}
