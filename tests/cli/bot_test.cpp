// `run --headless --bot SKILL`: a bot plays a level to its result through screen input, writes
// one `bot` line, leaves the stored game a player would have, and repeats itself for a seed; and
// `--record`: a recorded run, replayed with --script on a copy of the same stored game, gives the
// same trace bytes.
#include <gtest/gtest.h>

#include "cli_support.h"

using namespace cli_test;

namespace {
std::vector<engine::Json> OfKind(const std::string& trace, const std::string& kind) {
    std::vector<engine::Json> out;
    for (const auto& l : TraceLines(trace))
        if (l["kind"] == kind) out.push_back(l);
    return out;
}

// The trace without its `bot` lines (what a replay without the bot writes).
std::string WithoutBotLines(const std::string& trace) {
    std::string out;
    for (const std::string& l : Lines(trace))
        if (l.find("\"kind\":\"bot\"") == std::string::npos) out += l + "\n";
    return out;
}
}  // namespace

TEST(CliBot, ACasualBotWinsLevelOneFromAFreshGameAndTheNextRunPlaysLevelTwo) {
    TempDir dir;
    // Without --trace the bot line goes to standard output, alone.
    Result r = Keepfire({"run", "--headless", "--bot", "casual", "--data-dir", "game"}, dir.path());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = TraceLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const engine::Json& bot = lines[0];
    EXPECT_EQ(bot["kind"], "bot");
    EXPECT_EQ(bot["level"], 1);
    EXPECT_EQ(bot["skill"], "casual");
    EXPECT_EQ(bot["seed"], 1);
    EXPECT_EQ(bot["result"], "win");
    EXPECT_EQ(bot["coins_before"], 30);  // a first run's money
    EXPECT_GE(bot["purchases"].get<int>(), 1);
    EXPECT_GE(bot["blue_turns"].get<int>(), 1);
    EXPECT_GT(bot["turns"].get<int>(), bot["blue_turns"].get<int>());
    EXPECT_GT(bot["game_seconds"].get<double>(), 0);
    EXPECT_GT(bot["red_health_lost"].get<double>(), 0);
    for (const char* f : {"coins_after", "merges", "bombs", "blue_health_lost"}) EXPECT_TRUE(bot.contains(f)) << f;

    // The stored game is the player's: the next run starts at level 2 with the money left.
    Result next = Keepfire({"run", "--headless", "--bot", "casual", "--data-dir", "game", "--trace", "t.jsonl"}, dir.path());
    ASSERT_EQ(next.code, 0) << next.err;
    const auto second = OfKind(ReadFile(dir.path() / "t.jsonl"), "bot");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["level"], 2);
    EXPECT_EQ(second[0]["coins_before"], bot["coins_after"]);
    EXPECT_TRUE(OfKind(ReadFile(dir.path() / "t.jsonl"), "error").empty());
}

TEST(CliBot, TheSameStoredGameSeedAndSkillGiveTheSameTraceAndItsRecordingReplaysIt) {
    TempDir dir;
    auto bot = [&](const std::string& data, const std::string& trace, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"run", "--headless", "--bot", "expert", "--bot-levels", "2", "--seed", "5",
                                      "--data-dir", data, "--trace", trace};
        args.insert(args.end(), more.begin(), more.end());
        return Keepfire(args, dir.path());
    };
    ASSERT_EQ(bot("a", "a.jsonl", {"--record", "rec.txt"}).code, 0);
    ASSERT_EQ(bot("b", "b.jsonl").code, 0);
    const std::string a = ReadFile(dir.path() / "a.jsonl");
    EXPECT_EQ(a, ReadFile(dir.path() / "b.jsonl"));
    EXPECT_EQ(OfKind(a, "bot").size(), 2u);

    // The recording, run on a fresh game with the same seed and no bot: the same trace, less
    // the bot's own lines, and the same stored game.
    const std::string rec = ReadFile(dir.path() / "rec.txt");
    EXPECT_NE(rec.find(" press "), std::string::npos);
    EXPECT_NE(rec.find(" release\n"), std::string::npos);
    Result replay = Keepfire({"run", "--headless", "--script", "rec.txt", "--seed", "5", "--data-dir", "c", "--trace",
                              "c.jsonl"},
                             dir.path());
    ASSERT_EQ(replay.code, 0) << replay.err;
    EXPECT_EQ(WithoutBotLines(a), ReadFile(dir.path() / "c.jsonl"));
    EXPECT_EQ(ReadFile(dir.path() / "a" / "prefs.db"), ReadFile(dir.path() / "c" / "prefs.db"));
}

TEST(CliBot, AScriptedRunRecordedAndReplayedGivesTheSameTraceBytes) {
    TempDir dir;
    // Taps, a drag, a button click, a pause and prints: each comes back from the recording.
    WriteFile(dir.path() / "play.txt",
              "at 1.5 click MergeView.ButtonAddUnit\n"
              "at 2.2 print WalletData.Money\n"
              "at 2.5 pause true\n"
              "at 2.6 pause false\n"
              "at 3 click MergeView.ButtonStart\n"
              "at 9 press 600 900\n"
              "at 9.2 move 550 850\n"
              "at 9.4 move 300.25 600.5\n"
              "at 9.6 release\n"
              "at 12 tap 540 300\n"
              "at 14 print LevelsData.CurrentLevel.State\n");
    Result first = Keepfire({"run", "--headless", "--seconds", "15", "--seed", "3", "--script", "play.txt", "--data-dir",
                             "a", "--trace", "a.jsonl", "--record", "rec.txt"},
                            dir.path());
    ASSERT_EQ(first.code, 0) << first.err;
    Result replay = Keepfire({"run", "--headless", "--script", "rec.txt", "--seed", "3", "--data-dir", "b", "--trace",
                              "b.jsonl"},
                             dir.path());
    ASSERT_EQ(replay.code, 0) << replay.err;
    const std::string a = ReadFile(dir.path() / "a.jsonl");
    EXPECT_EQ(OfKind(a, "print").size(), 2u);
    EXPECT_EQ(a, ReadFile(dir.path() / "b.jsonl"));
    const std::string rec = ReadFile(dir.path() / "rec.txt");
    EXPECT_NE(rec.find("move 300.25 600.5"), std::string::npos) << rec;
    EXPECT_NE(rec.find("pause true"), std::string::npos);
    EXPECT_NE(rec.find("print WalletData.Money"), std::string::npos);
}

// The default level 1 has no unit out of reach; the fixture's level 1 hides its archer in a low
// tower behind the tall keep, and the bot's first look at the battle names it.
TEST(CliBot, ARedUnitNoPullReachesIsReportedWithItsLevel) {
    TempDir dir;
    auto reach = [&](const fs::path& content) {
        Result r = Keepfire({"run", "--headless", "--bot", "casual", "--content", content.string(), "--seconds", "15",
                             "--trace", "t.jsonl"},
                            dir.path());
        EXPECT_EQ(r.code, 0) << r.err;
        return OfKind(ReadFile(dir.path() / "t.jsonl"), "reach");
    };
    EXPECT_TRUE(reach(KF_CONTENT_DIR).empty());
    fs::copy(KF_CONTENT_DIR, dir.path() / "pack", fs::copy_options::recursive);
    fs::copy_file(fs::path(KF_TEST_DATA) / "reach/presets/castles/Red01.json",
                  dir.path() / "pack/presets/castles/Red01.json", fs::copy_options::overwrite_existing);
    const auto lines = reach(dir.path() / "pack");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["unit"], "Archer");
    EXPECT_GT(lines[0]["x"].get<double>(), 0);
}

// (A bad skill or level count is in the usage table, usage_test.cpp.)
TEST(CliBot, AStuckBotOrARecordingThatCannotBeWrittenIsExitOne) {
    TempDir dir;
    // A bot that never sees the game scene is stuck: an error line and exit 1.
    Result stuck = Keepfire({"run", "--headless", "--bot", "casual", "--scene", "Sample", "--trace", "t.jsonl"}, dir.path());
    EXPECT_EQ(stuck.code, 1);
    EXPECT_NE(stuck.err.find("bot: the game scene did not come up"), std::string::npos) << stuck.err;
    EXPECT_EQ(OfKind(ReadFile(dir.path() / "t.jsonl"), "error").size(), 1u);

    // A folder where the recording should go: the run goes on, the recording fails, exit 1.
    fs::create_directory(dir.path() / "taken");
    Result rec = Keepfire({"run", "--headless", "--frames", "30", "--record", "taken"}, dir.path());
    EXPECT_EQ(rec.code, 1);
    EXPECT_NE(rec.err.find("--record"), std::string::npos) << rec.err;
    EXPECT_TRUE(fs::is_directory(dir.path() / "taken"));
}
