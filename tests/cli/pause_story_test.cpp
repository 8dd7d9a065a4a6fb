// The battle menu played headless at 540 x 960 through the automation contract: the level number
// on the merge, battle and pause screens; pausing holds the battle (the turn does not move on,
// a drag over the menu does not aim), resuming lets it go on; retrying starts the level again
// from its merge phase with the aborted battle's kills' money taken back, used bombs given back
// and gifts kept, counted as neither a win nor a loss (no result, no castle step, no
// level_finish).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli_support.h"
#include "engine/core/json.h"

using namespace cli_test;
using engine::Json;

namespace {

constexpr int kNone = 0, kMerge = 10, kAimReady = 20, kFlyEnd = 24, kRedAimReady = 30, kComplete = 40;

// A player past the tutorial on the given level whose two rooms hold groups of one kind.
Json LevelRecord(int level, int castleIndex, int groupKind, int bombs) {
    Json towers = Json::array();
    for (int i = 0; i < 2; ++i)
        towers.push_back({{"Position", {{"x", -3.5 * i}, {"y", 0}, {"z", 0}}},
                          {"TowerID", i + 1},
                          {"RoomID", 1},
                          {"UnitID", groupKind}});
    return {{"LevelNumber", level},     {"LevelCount", 0},     {"BlueCastleIndex", castleIndex},
            {"BlueArcherCounter", 0},   {"BlueBallistaCounter", 0}, {"UsedUnits", Json::array()},
            {"AmountBombs", bombs},     {"Towers", towers},    {"TutorStep", 10}};
}

struct Game {
    Result r;
    std::map<std::string, std::vector<Json>> p;
    std::vector<Json> lines;
};

Game Play(const TempDir& dir, const Json& level, const std::string& script) {
    Result set = Keepfire({"prefs", "set", "level_data", level.dump(), "--data-dir", dir.path().string()});
    EXPECT_EQ(set.code, 0) << set.err;
    WriteFile(dir.path() / "story.txt", script);
    Game g;
    g.r = Keepfire({"run", "--headless", "--screen", "540x960", "--script", dir / "story.txt", "--trace", "-",
                    "--data-dir", dir.path().string()},
                   dir.path());
    g.p = Prints(g.r.out);
    g.lines = TraceLines(g.r.out);
    return g;
}

// The time of the first state line entering `to` at or after `from` seconds; -1 when none.
double Entered(const Game& g, int to, double from = 0) {
    for (const Json& j : g.lines)
        if (j["kind"] == "state" && j["to"] == to && j["time"].get<double>() >= from) return j["time"].get<double>();
    return -1;
}

// Script lines printing each path at one time.
std::string PrintAt(const std::string& at, std::initializer_list<const char*> paths) {
    std::string s;
    for (const char* p : paths) s += "at " + at + " print " + p + "\n";
    return s;
}

Json Stored(const TempDir& dir, const std::string& key) {
    Result got = Keepfire({"prefs", "get", key, "--data-dir", dir.path().string()});
    EXPECT_EQ(got.code, 0) << got.err;
    return got.code == 0 ? Json::parse(got.out) : Json();
}

}  // namespace

// Level 1 with two rooms of champion archers: the first volley (a pull down and back) fells the
// near red archer (12 coins); the menu opened in the hold after the volley keeps the turn there until resume; a
// second menu's retry brings the merge board back with the 30 coins the battle started with.
TEST(PauseStory, PauseHoldsTheTurnResumeGoesOnRetryStartsOverWithoutTheKillsMoney) {
    TempDir dir;
    Game g = Play(dir, LevelRecord(1, 0, 9, 2),
                  "at 1 print MergeView.TextLevel.text\n"
                  "at 1 click MergeView.ButtonStart\n"
                  "at 4.5 print BattleView.TextLevel.text\n"
                  "at 5 press 300 450\n"
                  "at 5.2 move 255 405\n"
                  "at 5.4 move 183 333\n"
                  "at 5.6 release\n"
                  "at 9 print WalletData.MoneyBattle\n"
                  "at 9 print WalletData.Money\n"
                  "at 9.1 click BattleView.ButtonPause\n"
                  "at 9.3 print GameData.GamePause\n"
                  "at 9.3 print PauseView.TextLevel.text\n"
                  "at 10.5 print LevelsData.CurrentLevel.State\n"
                  "at 10.6 click PauseView.ButtonResume\n"
                  "at 10.8 print GameData.GamePause\n"
                  "at 12 click BattleView.ButtonPause\n"
                  "at 12.3 click PauseView.ButtonRetry\n" +
                      PrintAt("13", {"LevelsData.CurrentLevel.State", "GameData.GamePause", "WalletData.Money",
                                     "WalletData.MoneyBattle", "LevelsData.LevelNumber", "LevelsData.BlueCastleIndex",
                                     "LevelsData.LevelCount", "CastleData.BlueCastle.AmountUnits",
                                     "MergeView.TextLevel.text"}) +
                      "at 13.1 quit\n");
    ASSERT_EQ(g.r.code, 0) << g.r.err << g.r.out;
    auto& p = g.p;
    EXPECT_EQ(p["MergeView.TextLevel.text"], (std::vector<Json>{"LEVEL 1", "LEVEL 1"}));
    EXPECT_EQ(p["BattleView.TextLevel.text"], (std::vector<Json>{"LEVEL 1"}));
    EXPECT_EQ(p["PauseView.TextLevel.text"], (std::vector<Json>{"LEVEL 1"}));
    ASSERT_EQ(p["WalletData.MoneyBattle"].size(), 2u);
    EXPECT_EQ(p["WalletData.MoneyBattle"][0], 12.0) << "the near red archer fell to the first volley";
    EXPECT_EQ(p["WalletData.Money"][0], 42.0);

    // Paused in the hold after the volley: the hold (3 s) runs out under the menu and the turn
    // still waits; it passes to the red side only after resume.
    EXPECT_EQ(p["GameData.GamePause"], (std::vector<Json>{true, false, false}));
    EXPECT_EQ(p["LevelsData.CurrentLevel.State"][0], kFlyEnd);
    const double red = Entered(g, kRedAimReady);
    EXPECT_GE(red, 10.6) << "the red turn began under the menu";

    // Retry: the level from its merge phase, unpaused, with the battle's coins taken back and
    // nothing counted: the same level, the same castle step, one more level load.
    EXPECT_GT(Entered(g, kNone, 12.3), 0);
    EXPECT_EQ(p["LevelsData.CurrentLevel.State"][1], kMerge);
    EXPECT_EQ(Entered(g, kComplete), -1) << "a retry is no battle result";
    EXPECT_EQ(p["WalletData.Money"][1], 30.0);
    EXPECT_EQ(p["WalletData.MoneyBattle"][1], 0.0);
    EXPECT_EQ(p["LevelsData.LevelNumber"], (std::vector<Json>{1}));
    EXPECT_EQ(p["LevelsData.BlueCastleIndex"], (std::vector<Json>{0}));
    EXPECT_EQ(p["LevelsData.LevelCount"], (std::vector<Json>{2}));
    EXPECT_EQ(p["CastleData.BlueCastle.AmountUnits"], (std::vector<Json>{6})) << "both champion groups back";

    // Stored by the reload: the wallet as at the start, the progress unchanged but the load.
    EXPECT_EQ(Stored(dir, "wallet_data")["Money"], 30);
    const Json level = Stored(dir, "level_data");
    EXPECT_EQ(level["LevelNumber"], 1);
    EXPECT_EQ(level["BlueCastleIndex"], 0);
    EXPECT_EQ(level["AmountBombs"], 2);
    EXPECT_EQ(level["Towers"].size(), 2u);
    for (const auto& l : Lines(ReadFile(dir.path() / "analytics.jsonl")))
        EXPECT_EQ(Json::parse(l)["name"], "level_start") << "no level_finish for a retry";
}

// Level 2 with its bomb controls: the free button says what it gives and gives a bomb, the bomb
// button reads armed once used; a drag over the open menu does not aim; the retry gives the
// used bomb back and keeps the free one.
TEST(PauseStory, TheMenuBlocksAimingAndARetryGivesTheUsedBombBack) {
    TempDir dir;
    Game g = Play(dir, LevelRecord(2, 1, 2, 2),
                  "at 1 click MergeView.ButtonStart\n"
                  "at 4.5 print BattleView.TextLevel.text\n"
                  "at 4.5 print CastleData.AmountBombs\n"
                  "at 4.6 click BattleView.ButtomBombAdd\n"
                  "at 4.8 print CastleData.AmountBombs\n"
                  "at 4.8 print BattleView.BombArmed.activeSelf\n"
                  "at 5 click BattleView.ButtomBomb\n"
                  "at 5.2 print CastleData.AmountBombs\n"
                  "at 5.2 print BattleView.BombArmed.activeSelf\n"
                  "at 5.5 click BattleView.ButtonPause\n"
                  "at 6 press 270 480\n"
                  "at 6.2 move 240 440\n"
                  "at 6.4 move 200 400\n"
                  "at 6.6 release\n"
                  "at 7 print LevelsData.CurrentLevel.State\n"
                  "at 7.1 click PauseView.ButtonSound\n"
                  "at 7.3 print PauseView.TextSound.text\n"
                  "at 7.4 click PauseView.ButtonSound\n"
                  "at 7.6 print PauseView.TextSound.text\n"
                  "at 7.8 click PauseView.ButtonRetry\n" +
                      PrintAt("8.5", {"LevelsData.CurrentLevel.State", "CastleData.AmountBombs", "LevelsData.LevelNumber",
                                      "MergeView.TextLevel.text"}) +
                      "at 8.6 quit\n");
    ASSERT_EQ(g.r.code, 0) << g.r.err << g.r.out;
    auto& p = g.p;
    EXPECT_EQ(p["BattleView.TextLevel.text"], (std::vector<Json>{"LEVEL 2"}));
    EXPECT_EQ(p["CastleData.AmountBombs"], (std::vector<Json>{2, 3, 2, 3})) << "the free one kept, the used one back";
    EXPECT_EQ(p["BattleView.BombArmed.activeSelf"], (std::vector<Json>{false, true}));
    EXPECT_EQ(p["LevelsData.CurrentLevel.State"], (std::vector<Json>{kAimReady, kMerge}))
        << "the drag over the menu did not aim";
    EXPECT_EQ(p["PauseView.TextSound.text"], (std::vector<Json>{"OFF", "ON"}));
    EXPECT_EQ(p["LevelsData.LevelNumber"], (std::vector<Json>{2}));
    EXPECT_EQ(p["MergeView.TextLevel.text"], (std::vector<Json>{"LEVEL 2"}));
    EXPECT_EQ(Entered(g, kComplete), -1);
    EXPECT_EQ(Stored(dir, "level_data")["AmountBombs"], 3);
}
