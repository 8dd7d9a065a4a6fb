/*
 * Follows analytics events from validation to delivery. Report checks the name and parameters,
 * traces an accepted event at once and holds it in a buffer. Flush, a full buffer or the end of
 * the object's life then writes the buffer out as JSON lines, while an object built without a
 * directory delivers to a list in memory. A flush that fails leaves its events pending, so a later
 * one can still write them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "support.h"

using engine::Analytics;
using engine::AnalyticsParams;
using engine::Json;
using svc_test::TempDir;
using svc_test::TraceCapture;

namespace {

// Names are p0, p1 and so on, all different, so a long list breaks the count limit and not the
// duplicate rule.
AnalyticsParams Many(size_t n) {
    AnalyticsParams p;
    for (size_t i = 0; i < n; ++i) p.emplace_back("p" + std::to_string(i), int64_t(i));
    return p;
}

// Takes a string and not a single char, so a character of several bytes can be repeated whole.
std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// One row of the table. The problem text is matched as a substring of the error, so a row needs
// just the part that identifies the broken rule.
struct ValidationCase {
    const char* label;
    std::string name;
    AnalyticsParams params;
    const char* problem;  // nullptr = accepted; else part of the message
};

// Limits are tested in pairs, the last accepted value beside the first refused one: 40 and 41 for
// names, 25 and 26 for parameters, 100 and 101 for strings. String length counts characters and
// not bytes: 100 two-byte characters take 200 bytes and still pass. The broken UTF-8 row begins a
// three-byte sequence and stops after two.
TEST(Analytics, ValidationTable) {
    // Quietens the console only; the warnings checked below still reach the trace.
    engine::Log::SetConsoleLevel("off");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ValidationCase cases[] = {
        {"typical", "level_finish", {{"level_number", int64_t(3)}, {"result", "win"}, {"progress", 62.5}}, nullptr},
        {"no params", "x", {}, nullptr},
        {"digits and underscores", "a1_b2__", {}, nullptr},
        {"name of 40", Repeat("a", 40), {}, nullptr},
        {"name of 41", Repeat("a", 41), {}, "longer than 40"},
        {"empty name", "", {}, "is empty"},
        {"capital", "Level_start", {}, "must start with a lowercase letter"},
        {"leading digit", "1st_level", {}, "must start with a lowercase letter"},
        {"leading underscore", "_level", {}, "must start with a lowercase letter"},
        {"camel case", "levelStart", {}, "lowercase letters, digits and underscores"},
        {"dash", "level-start", {}, "lowercase letters, digits and underscores"},
        {"space", "level start", {}, "lowercase letters, digits and underscores"},
        {"25 params", "e", Many(25), nullptr},
        {"26 params", "e", Many(26), "26 parameters, more than 25"},
        {"bad param name", "e", {{"Level", int64_t(1)}}, "parameter name \"Level\""},
        {"param name of 41", "e", {{Repeat("p", 41), int64_t(1)}}, "longer than 40"},
        {"duplicate param", "e", {{"a", int64_t(1)}, {"a", int64_t(2)}}, "\"a\" appears twice"},
        {"string of 100", "e", {{"s", Repeat("x", 100)}}, nullptr},
        {"string of 101", "e", {{"s", Repeat("x", 101)}}, "longer than 100"},
        {"100 two-byte characters", "e", {{"s", Repeat("\xC3\xA9", 100)}}, nullptr},
        {"101 two-byte characters", "e", {{"s", Repeat("\xC3\xA9", 101)}}, "longer than 100"},
        {"broken UTF-8", "e", {{"s", "\xE2\x82"}}, "not valid UTF-8"},
        {"NaN", "e", {{"f", nan}}, "not a finite number"},
        {"infinity", "e", {{"f", std::numeric_limits<double>::infinity()}}, "not a finite number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new trace and a new Analytics for each row, so the counts below are 0 or 1 and nothing
        // carries over from the row before.
        TraceCapture trace;
        Analytics analytics;
        const engine::Status s = analytics.Report(c.name, c.params);
        EXPECT_EQ(s.ok, c.problem == nullptr) << s.error;
        // An accepted event is both pending and traced before any flush; a refused one is neither.
        EXPECT_EQ(analytics.Pending(), c.problem ? 0u : 1u);
        EXPECT_EQ(trace.Of("analytics").size(), c.problem ? 0u : 1u);
        if (c.problem) {
            EXPECT_NE(s.error.find(c.problem), std::string::npos) << s.error;
            const auto warnings = trace.Of("log");
            // Exactly one warning per refusal. This has to be an ASSERT, because the next lines
            // read element 0.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0]["level"], "warn");
            EXPECT_NE(warnings[0]["msg"].get<std::string>().find(c.problem), std::string::npos);
        }
    }
}

TEST(Analytics, WritesJsonLinesOnFlushAndTracesAtOnce) {
    TempDir dir;
    TraceCapture trace;
    const auto file = dir.path() / "data" / "analytics.jsonl";
    {
        Analytics analytics(dir.path() / "data");
        // The path is known before anything exists on disk. The test never creates the data
        // folder, so the first flush has to.
        EXPECT_EQ(analytics.FilePath(), file);
        ASSERT_TRUE(analytics.Report("level_start", {{"level_number", int64_t(3)},
                                                     {"level_name", "level_3"},
                                                     {"progress", 62.5},
                                                     {"alpha", int64_t(-1)}})
                        .ok);
        const auto lines = trace.Of("analytics");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["name"], "level_start");
        // Compared as text, so parameter order counts: alpha was given last and must stay last,
        // not be sorted to the front. Whole numbers must also stay without a decimal point.
        EXPECT_EQ(lines[0]["params"].dump(),
                  R"({"level_number":3,"level_name":"level_3","progress":62.5,"alpha":-1})");
        EXPECT_FALSE(std::filesystem::exists(file));  // buffered until asked

        ASSERT_TRUE(analytics.Flush().ok);
        EXPECT_EQ(svc_test::ReadFile(file),
                  "{\"name\":\"level_start\",\"params\":{\"level_number\":3,\"level_name\":\"level_3\","
                  "\"progress\":62.5,\"alpha\":-1}}\n");
        // Left pending on purpose; the destructor has to write it when the scope closes.
        ASSERT_TRUE(analytics.Report("level_finish", {{"result", "lose"}}).ok);
    }  // leaving flushes what is pending, appended after the earlier line
    const std::string text = svc_test::ReadFile(file);
    // Everything after the first newline must be exactly the second event, so a repeated first
    // line or an extra one would fail here.
    EXPECT_EQ(text.substr(text.find('\n') + 1), "{\"name\":\"level_finish\",\"params\":{\"result\":\"lose\"}}\n");
}

TEST(Analytics, AFullBufferIsWrittenWithoutAFlush) {
    TempDir dir;
    // The second argument is the buffer's capacity in events. Two reports stay in memory and the
    // third one writes all three itself, with no call to Flush.
    Analytics analytics(dir.path(), 3);
    ASSERT_TRUE(analytics.Report("a", {}).ok);
    ASSERT_TRUE(analytics.Report("b", {}).ok);
    EXPECT_FALSE(std::filesystem::exists(analytics.FilePath()));
    ASSERT_TRUE(analytics.Report("c", {}).ok);
    EXPECT_EQ(analytics.Pending(), 0u);
    EXPECT_EQ(svc_test::ReadFile(analytics.FilePath()),
              "{\"name\":\"a\",\"params\":{}}\n{\"name\":\"b\",\"params\":{}}\n{\"name\":\"c\",\"params\":{}}\n");
}

// A failed flush must neither drop the event nor write it twice: it is still pending after the
// error, and the file holds it once after the retry.
TEST(Analytics, AFailedFlushKeepsTheEventsForTheNextOne) {
    engine::Log::SetConsoleLevel("off");
    TempDir dir;
    const auto data = dir.path() / "data";
    svc_test::WriteFile(data, "in the way");  // a file where the directory should be
    Analytics analytics(data);
    ASSERT_TRUE(analytics.Report("level_start", {{"level_number", int64_t(1)}}).ok);
    const engine::Status failed = analytics.Flush();
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find(data.string()), std::string::npos) << failed.error;
    EXPECT_EQ(analytics.Pending(), 1u);

    // With the blocking file gone, the folder can be created and the same object recovers without
    // a new report.
    std::filesystem::remove(data);
    ASSERT_TRUE(analytics.Flush().ok);
    EXPECT_EQ(svc_test::ReadFile(analytics.FilePath()),
              "{\"name\":\"level_start\",\"params\":{\"level_number\":1}}\n");

    Analytics noDir{std::filesystem::path()};  // never the working directory by accident
    ASSERT_TRUE(noDir.Report("level_start", {}).ok);
    // An explicit empty path is not memory mode: the flush fails and the event stays pending,
    // where a default-constructed object would deliver it.
    EXPECT_NE(noDir.Flush().error.find("no data directory"), std::string::npos);
    EXPECT_EQ(noDir.Pending(), 1u);
}

// Sent() fills on Flush and not on Report, the same order as with a file. Each entry is the JSON
// text without the newline that ends a line in the file.
TEST(Analytics, MemoryModeDeliversOnFlush) {
    Analytics analytics;
    EXPECT_TRUE(analytics.FilePath().empty());
    ASSERT_TRUE(analytics.Report("level_start", {{"level_diff", "easy"}}).ok);
    EXPECT_TRUE(analytics.Sent().empty());
    ASSERT_TRUE(analytics.Flush().ok);
    ASSERT_EQ(analytics.Sent().size(), 1u);
    EXPECT_EQ(analytics.Sent()[0], R"({"name":"level_start","params":{"level_diff":"easy"}})");
    EXPECT_EQ(analytics.Pending(), 0u);
}

}  // namespace
