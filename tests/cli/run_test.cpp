// `keepfire run --headless`: the trace, determinism, and how script problems are reported.
#include <gtest/gtest.h>

#include "cli_support.h"
#include "engine/core/json.h"

using namespace cli_test;
using engine::Json;


// Frame numbers may repeat, since several events can fall in one frame, but must not go backwards;
// starting `last` at 0 also rejects a negative first frame.
TEST(CliRun, FramesToStandardOutputAsJsonLines) {
    Result r = Keepfire({"run", "--headless", "--frames", "120", "--trace", "-"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = TraceLines(r.out);
    ASSERT_FALSE(lines.empty());
    int64_t last = 0;
    for (const auto& l : lines) {
        ASSERT_TRUE(l.contains("frame") && l.contains("time") && l.contains("kind")) << l.dump();
        EXPECT_GE(l["frame"].get<int64_t>(), last);
        last = l["frame"].get<int64_t>();
    }
    // An upper bound only: the last traced event may come well before the end of the run.
    EXPECT_LE(last, 120);
}

TEST(CliRun, TheSameSeedAndScriptGiveTheSameTraceByteForByte) {
    TempDir dir;
    WriteFile(dir.path() / "play.txt",
              "at 0.5 tap 540 300\n"
              "at 1 press 200 900\n"
              "at 1.2 move 500 700\n"
              "at 1.5 release\n"
              "at 2 tap 540 1700\n"
              "at 3 dump scene.json\n");
    // Only the trace name differs between the two runs; seed, length and script stay fixed, so any
    // difference in output comes from the run itself.
    auto run = [&](const std::string& trace) {
        return Keepfire({"run", "--headless", "--seconds", "4", "--seed", "7", "--script", dir / "play.txt",
                         "--trace", trace, "--trace-events"},
                        dir.path());
    };
    ASSERT_EQ(run("a.jsonl").code, 0);
    // Read before the second run, because both runs dump to the same scene.json and the second
    // replaces the first.
    const std::string dumpA = ReadFile(dir.path() / "scene.json");
    ASSERT_EQ(run("b.jsonl").code, 0);
    const std::string a = ReadFile(dir.path() / "a.jsonl"), b = ReadFile(dir.path() / "b.jsonl");
    // Two empty traces would also compare equal, so emptiness is ruled out separately.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_FALSE(dumpA.empty());
    EXPECT_EQ(dumpA, ReadFile(dir.path() / "scene.json"));
}

TEST(CliRun, ABadScriptLineIsExitTwoNamingFileAndLineAndRunsNothing) {
    TempDir dir;
    WriteFile(dir.path() / "bad.txt",
              "# two mistakes\n"
              "at 1 tap 10 10\n"
              "at 2 jump\n"
              "at x print WalletData.Money\n");
    Result r = Keepfire({"run", "--headless", "--script", "bad.txt", "--trace", "t.jsonl"}, dir.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("bad.txt:3: unknown command 'jump'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("bad.txt:4: bad time 'x'"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "t.jsonl"));
    EXPECT_TRUE(r.out.empty());
}

TEST(CliRun, PrintAndClickOnTheSampleScene) {
    TempDir dir;
    WriteFile(dir.path() / "s.txt",
              "at 0.5 print SampleMover.clicks\n"
              "at 0.5 print SampleMover.Nope\n"
              "at 1 click SampleMover.button\n"
              "at 1.5 print SampleMover.label.text\n"
              "at 1.5 click SampleMover.label\n"
              "at 2 quit\n");
    Result r = Keepfire({"run", "--headless", "--scene", "Sample", "--script", "s.txt", "--trace", "-"}, dir.path());
    // The run goes on past failed commands, then reports them: exit 1.
    EXPECT_EQ(r.code, 1);
    auto lines = TraceLines(r.out);
    auto prints = OfKind(lines, "print");
    // Three print commands leave two print lines, because the one naming an unknown field becomes
    // an error line instead.
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0]["value"], 0);
    EXPECT_EQ(prints[1]["path"], "SampleMover.label.text");
    EXPECT_EQ(prints[1]["value"], "Clicks: 1");  // the click went through the UI to the button
    auto errors = OfKind(lines, "error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]["msg"], "s.txt:2: print: 'SampleMover.Nope': no field 'Nope'");
    // 0.5 s at 60 frames a second is frame 30.
    EXPECT_EQ(errors[0]["frame"], 30);
    EXPECT_NE(errors[1]["msg"].get<std::string>().find("s.txt:5: click:"), std::string::npos);
    EXPECT_NE(r.err.find("s.txt:2: print"), std::string::npos) << r.err;
    // The log line shows that the click was handled, independently of the label text.
    bool clicked = false;
    for (const auto& l : OfKind(lines, "log")) clicked |= l["msg"] == "SampleMover click 1";
    EXPECT_TRUE(clicked);
}

TEST(CliRun, WithoutATracePrintLinesGoToStandardOutput) {
    TempDir dir;
    WriteFile(dir.path() / "s.txt", "at 0.25 print SampleMover.degreesPerSecond\n");
    Result r = Keepfire({"run", "--headless", "--scene", "Sample", "--script", "s.txt"}, dir.path());
    EXPECT_EQ(r.code, 0) << r.err;
    // The whole line is compared, so key order and number format count too: 0.25 s is frame 15,
    // and the value prints as 90.0, not 90.
    EXPECT_EQ(r.out, "{\"frame\":15,\"time\":0.25,\"kind\":\"print\",\"path\":\"SampleMover.degreesPerSecond\",\"value\":90.0}\n");
}

// 30 frames last 0.5 s, so the shot at 0.25 s is taken and the one at 9 s is never reached.
TEST(CliRun, ScreenshotsRenderOffscreenAtTheirTime) {
    TempDir dir;
    Result r = Keepfire({"run", "--headless", "--scene", "Sample", "--frames", "30", "--screen", "108x192",
                         "--screenshot", "0.25:shot.png", "--screenshot", "9:late.png"},
                        dir.path());
    // Skips only on this one message with exit 1; other failures still fail the test below.
    if (r.code == 1 && r.err.find("offscreen GL ES 3.0 context") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL on this machine: " << r.err;
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string png = ReadFile(dir.path() / "shot.png");
    // Fatal, because the size fields read below occupy bytes 16 to 23.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // PNG stores integers with the high byte first. Each char goes through uint8_t because char
    // may be signed: the height 192 is byte 0xC0, which would otherwise widen to 0xFFFFFFC0.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 108u);  // IHDR width
    EXPECT_EQ(be32(20), 192u);  // IHDR height
    // A missed screenshot is reported on standard error and leaves no file, yet the exit code
    // stays 0.
    EXPECT_FALSE(fs::exists(dir.path() / "late.png"));
    EXPECT_NE(r.err.find("late.png: the run ended before 9 s"), std::string::npos) << r.err;
}
