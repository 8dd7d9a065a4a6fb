// Battles of level 1 played headless through the automation contract, one lost and one won: the
// state sequence, the money earned, the result screen and its continue button, the records
// stored after the battle, and the analytics lines of each battle in the data folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cli_support.h"
#include "engine/core/json.h"

using namespace cli_test;
using engine::Json;

namespace {

// The level states entered, in order.
std::vector<int> States(const std::string& trace) {
    std::vector<int> out;
    for (const Json& j : TraceLines(trace))
        if (j["kind"] == "state") out.push_back(j["to"].get<int>());
    return out;
}

std::vector<Json> AnalyticsFile(const TempDir& dir) {
    return TraceLines(ReadFile(dir.path() / "analytics.jsonl"));
}

Json Stored(const TempDir& dir, const std::string& key) {
    Result got = Keepfire({"prefs", "get", key, "--data-dir", dir.path().string()});
    EXPECT_EQ(got.code, 0) << got.err;
    return got.code == 0 ? Json::parse(got.out) : Json();
}

void Store(const TempDir& dir, const std::string& key, const Json& value) {
    Result set = Keepfire({"prefs", "set", key, value.dump(), "--data-dir", dir.path().string()});
    ASSERT_EQ(set.code, 0) << set.err;
}

// A player past the tutorial on level 1 whose two rooms hold the groups given (0: empty).
Json LevelRecord(int firstRoom, int secondRoom) {
    Json towers = Json::array();
    const int kinds[2][2] = {{1, firstRoom}, {2, secondRoom}};
    for (int i = 0; i < 2; ++i)
        towers.push_back({{"Position", {{"x", -3.5 * i}, {"y", 0}, {"z", 0}}},
                          {"TowerID", kinds[i][0]},
                          {"RoomID", 1},
                          {"UnitID", kinds[i][1]}});
    return {{"LevelNumber", 1}, {"LevelCount", 0},          {"BlueCastleIndex", 0}, {"BlueArcherCounter", 0},
            {"BlueBallistaCounter", 0}, {"UsedUnits", Json::array()}, {"AmountBombs", 2},
            {"Towers", towers}, {"TutorStep", 10}};
}

struct Game {
    Result r;
    std::map<std::string, std::vector<Json>> p;
    std::vector<int> states;
};

Game Play(const TempDir& dir, const std::string& script) {
    WriteFile(dir.path() / "story.txt", script);
    Game g;
    g.r = Keepfire({"run", "--headless", "--script", dir / "story.txt", "--trace", "-", "--data-dir",
                    dir.path().string()},
                   dir.path());
    g.p = Prints(g.r.out);
    g.states = States(g.r.out);
    return g;
}

// The result screen's lines, printed once it is up.
const char* const kResultPrints[] = {"TextMoney.text", "PanelProgress.activeSelf", "TextProgress.text"};

std::string PrintResult(const std::string& view, double at) {
    std::string s;
    for (const char* f : kResultPrints) s += "at " + std::to_string(at) + " print " + view + "." + f + "\n";
    return s;
}

constexpr int kNone = 0, kMerge = 10, kShowRed = 11, kComplete = 40;

}  // namespace

// With no unit in either room the battle is lost on its first frame; the defeat screen shows
// what was earned (nothing) and the castle progress (the pack's first blue castle lasts one
// battle, so the next one is reached: 100%); continue replays level 1.
TEST(BattleStory, ABattleWithNoArmyIsLostAndTheLevelReplayed) {
    TempDir dir;
    Store(dir, "level_data", LevelRecord(0, 0));
    Game g = Play(dir,
                  "at 1 click MergeView.ButtonStart\n"
                  "at 1.2 print LevelsData.CurrentLevel.State\n"
                  "at 1.2 print LevelsData.IsWin\n"
                  "at 1.2 print LevelsData.Progress\n"
                  "at 1.2 print LevelsData.BlueCastleIndex\n" +
                      PrintResult("DefeatView", 2.9) +
                      "at 3 click DefeatView.ButtonContinue\n"
                      "at 3.5 print LevelsData.LevelNumber\n"
                      "at 3.5 print LevelsData.LevelCount\n"
                      "at 3.5 print LevelsData.CurrentLevel.State\n"
                      "at 3.6 quit\n");
    ASSERT_EQ(g.r.code, 0) << g.r.err << g.r.out;
    auto& p = g.p;
    EXPECT_EQ(p["LevelsData.CurrentLevel.State"], (std::vector<Json>{kComplete, kMerge}));
    EXPECT_EQ(p["LevelsData.IsWin"], (std::vector<Json>{false}));
    EXPECT_EQ(p["LevelsData.Progress"], (std::vector<Json>{0.0}));
    EXPECT_EQ(p["LevelsData.BlueCastleIndex"], (std::vector<Json>{1}));
    EXPECT_EQ(p["DefeatView.TextMoney.text"], (std::vector<Json>{"+0"}));
    EXPECT_EQ(p["DefeatView.PanelProgress.activeSelf"], (std::vector<Json>{true}));
    EXPECT_EQ(p["DefeatView.TextProgress.text"], (std::vector<Json>{"100%"}));
    EXPECT_EQ(p["LevelsData.LevelNumber"], (std::vector<Json>{1})) << "the same level again";
    EXPECT_EQ(p["LevelsData.LevelCount"], (std::vector<Json>{2}));
    // Merge, start, the end on the first battle frame, continue, the replay's merge (a load sets
    // None first, a change only after a battle).
    EXPECT_EQ(g.states, (std::vector<int>{kMerge, kShowRed, kComplete, kNone, kMerge}));

    const Json level = Stored(dir, "level_data");
    EXPECT_EQ(level["LevelNumber"], 1);
    EXPECT_EQ(level["LevelCount"], 2);
    EXPECT_EQ(level["BlueCastleIndex"], 1);
    EXPECT_EQ(level["AmountBombs"], 2);
    EXPECT_EQ(Stored(dir, "wallet_data")["Money"], 30);

    const std::vector<Json> events = AnalyticsFile(dir);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].dump(),
              R"({"name":"level_start","params":{"level_number":1,"level_name":"level_1","level_count":1,)"
              R"("level_diff":"easy","level_loop":1,"level_random":0,"level_type":"normal"}})");
    const Json& finish = events[1];
    EXPECT_EQ(finish["name"], "level_finish");
    EXPECT_EQ(finish["params"]["result"], "lose");
    EXPECT_EQ(finish["params"]["progress"], 0.0);
    EXPECT_EQ(finish["params"]["level_count"], 1);
    EXPECT_EQ(finish["params"]["time"], 0) << "ended within a second of the load";
    EXPECT_EQ(finish["params"].size(), 10u);
}

namespace {

// The records the battle's end wrote (the save-all CastleLogic raises), from the trace's prefs
// lines of the frame that entered BattleComplete.
std::map<std::string, Json> SavedAtTheEnd(const std::string& trace) {
    std::map<std::string, Json> out;
    int64_t endFrame = -1;
    for (const auto& l : Lines(trace)) {
        Json j = Json::parse(l);
        if (j["kind"] == "state" && j["to"] == kComplete) endFrame = j["frame"].get<int64_t>();
        if (j["kind"] == "prefs" && j["frame"].get<int64_t>() == endFrame)
            out[j["key"].get<std::string>()] = Json::parse(j["value"].get<std::string>());
    }
    return out;
}

// The player's drag on the blue turn at T: a press, a pull back down and left, the release.
std::string Volley(int at, int toX, int toY) {
    const std::string t = std::to_string(at);
    return "at " + t + " press 600 900\n" + "at " + t + ".2 move 550 850\n" + "at " + t + ".4 move " +
           std::to_string(toX) + " " + std::to_string(toY) + "\n" + "at " + t + ".6 release\n";
}

}  // namespace

// A group dragged low on the screen, off the castle, and let go at the low left corner goes back
// into its room alive; the battle started with it runs its turns instead of ending on its first
// frame as a loss.
TEST(BattleStory, AGroupLetGoLowOffTheCastleStillFightsTheBattle) {
    TempDir dir;
    Store(dir, "level_data", LevelRecord(1, 0));
    Game g = Play(dir,
                  "at 1 press-at CastleData.BlueCastle.Rooms[0].UnitPoint\n"
                  "at 1.05 move-at CastleData.BlueCastle.Rooms[0].UnitPoint\n"
                  "at 1.2 move 500 300\n"
                  "at 1.4 move 226 90\n"
                  "at 1.8 print UnitsData.Units[0].IsActive\n"
                  "at 1.9 release\n"
                  "at 2 print UnitsData.Units[0].IsActive\n"
                  "at 2.5 click MergeView.ButtonStart\n"
                  "at 2.7 print LevelsData.CurrentLevel.State\n"
                  "at 7 print LevelsData.CurrentLevel.State\n"
                  "at 7.1 quit\n");
    ASSERT_EQ(g.r.code, 0) << g.r.err << g.r.out;
    EXPECT_EQ(g.p["UnitsData.Units[0].IsActive"], (std::vector<Json>{true, true})) << "while held low and once back";
    EXPECT_EQ(g.p["LevelsData.CurrentLevel.State"], (std::vector<Json>{kShowRed, 20})) << "the blue side aims";
    EXPECT_EQ(g.states, (std::vector<int>{kMerge, kShowRed, 20}));
    EXPECT_EQ(g.r.out.find("battle complete"), std::string::npos);
    EXPECT_EQ(g.r.out.find("level_finish"), std::string::npos);
}

// A tap while the blue side aims is no shot: the turn goes back to waiting for a pull, nothing
// flies, and the pull that follows fires as usual.
TEST(BattleStory, ATapDuringTheAimFiresNothingAndThePullAfterItDoes) {
    TempDir dir;
    Store(dir, "level_data", LevelRecord(1, 0));
    Game g = Play(dir, "at 1 click MergeView.ButtonStart\n"
                       "at 5 tap 600 900\n"
                       "at 5.5 print LevelsData.CurrentLevel.State\n" +
                           Volley(6, 366, 666) + "at 6.7 print LevelsData.CurrentLevel.State\nat 6.8 quit\n");
    ASSERT_EQ(g.r.code, 0) << g.r.err << g.r.out;
    EXPECT_EQ(g.p["LevelsData.CurrentLevel.State"], (std::vector<Json>{20, 23}));
    EXPECT_EQ(g.states, (std::vector<int>{kMerge, kShowRed, 20, 21, 20, 21, 22, 23}));
}

// Two rooms of champion archers against level 1's three red archers: the first volley (68 % force)
// and the second (79 %) bring them down, while the red side answers the first; the victory screen
// shows the 36 coins the three paid, and continue loads level 2.
TEST(BattleStory, ABattleWonOverTwoVolleysLeadsToTheNextLevel) {
    TempDir dir;
    Store(dir, "level_data", LevelRecord(9, 9));
    Game g = Play(dir, "at 1 click MergeView.ButtonStart\n" + Volley(5, 366, 666) + Volley(15, 330, 630) +
                           PrintResult("VictoryView", 19.5) +
                           "at 19.5 print WalletData.MoneyBattle\n"
                           "at 19.5 print LevelsData.Progress\n"
                           "at 19.5 print LevelsData.IsWin\n"
                           "at 19.5 print CastleData.RedCastle.AmountUnits\n"
                           "at 20 click VictoryView.ButtonContinue\n"
                           "at 20.5 print LevelsData.LevelNumber\n"
                           "at 20.5 print LevelsData.IsWin\n"
                           "at 20.5 print LevelsData.CurrentLevel.State\n"
                           "at 20.6 quit\n");
    ASSERT_EQ(g.r.code, 0) << g.r.err << g.r.out;
    auto& p = g.p;
    // Two blue turns, the red side answering the first; the battle ends in the second's hold,
    // then continue and the next level's merge.
    const std::vector<int> turn = {20, 21, 22, 23, 24};
    const std::vector<int> redTurn = {30, 31, 32, 33, 34};
    std::vector<int> want = {kMerge, kShowRed};
    for (int i = 0; i < 2; ++i) {
        want.insert(want.end(), turn.begin(), turn.end());
        if (i < 1) want.insert(want.end(), redTurn.begin(), redTurn.end());
    }
    want.insert(want.end(), {kComplete, kNone, kMerge});
    EXPECT_EQ(g.states, want);

    EXPECT_EQ(p["VictoryView.TextMoney.text"], (std::vector<Json>{"+36"})) << "three red archers of income 12";
    EXPECT_EQ(p["VictoryView.PanelProgress.activeSelf"], (std::vector<Json>{true}));
    EXPECT_EQ(p["VictoryView.TextProgress.text"], (std::vector<Json>{"100%"})) << "the first castle lasts one battle";
    EXPECT_EQ(p["WalletData.MoneyBattle"], (std::vector<Json>{36.0}));
    EXPECT_EQ(p["LevelsData.Progress"], (std::vector<Json>{100.0}));
    EXPECT_EQ(p["LevelsData.IsWin"], (std::vector<Json>{true, false}));
    EXPECT_EQ(p["CastleData.RedCastle.AmountUnits"], (std::vector<Json>{0}));
    EXPECT_EQ(p["LevelsData.LevelNumber"], (std::vector<Json>{2}));
    EXPECT_EQ(p["LevelsData.CurrentLevel.State"], (std::vector<Json>{kMerge}));

    // Saved as the battle ended: the castle index moved on, the level not yet, the coins kept.
    auto saved = SavedAtTheEnd(g.r.out);
    ASSERT_EQ(saved.count("level_data"), 1u);
    EXPECT_EQ(saved["level_data"]["LevelNumber"], 1);
    EXPECT_EQ(saved["level_data"]["BlueCastleIndex"], 1);
    EXPECT_EQ(saved["wallet_data"]["Money"], 66);
    // And after the next level's load.
    const Json level = Stored(dir, "level_data");
    EXPECT_EQ(level["LevelNumber"], 2);
    EXPECT_EQ(level["LevelCount"], 2);
    EXPECT_EQ(level["BlueCastleIndex"], 1);
    EXPECT_EQ(Stored(dir, "wallet_data")["Money"], 66);

    const std::vector<Json> events = AnalyticsFile(dir);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "level_start");
    EXPECT_EQ(events[1].dump(),
              R"({"name":"level_finish","params":{"level_number":1,"level_name":"level_1","level_count":1,)"
              R"("level_diff":"easy","level_loop":1,"level_random":0,"level_type":"normal","result":"win",)"
              R"("time":16,"progress":100.0}})");
}
