// A new player's merge phase, scripted headless through the automation contract: the buy hint,
// the money and prices, buying until nothing more can be bought, the first merge (which
// completes the tutorial and introduces the next kind), swaps and moves between rooms, a restart
// that finds everything as it was left, the castle-progress bar, and the start of the battle.
#include <gtest/gtest.h>

#include "cli_support.h"
#include "engine/core/json.h"

#include <map>

using namespace cli_test;
using engine::Json;

namespace {

int Count(const std::string& trace, const std::string& kind, const std::string& key, const std::string& value) {
    int n = 0;
    for (const auto& l : Lines(trace)) {
        Json j = Json::parse(l);
        if (j["kind"] == kind && j.value(key, "") == value) ++n;
    }
    return n;
}

// The stored record under key in the data folder, changed by edit: what a player brings back
// from battles the story does not play (coins won, castles passed).
template <class Edit>
void EditStored(const TempDir& dir, const std::string& key, Edit edit) {
    Result got = Keepfire({"prefs", "get", key, "--data-dir", dir.path().string()});
    ASSERT_EQ(got.code, 0) << got.err;
    Json j = Json::parse(got.out);
    edit(j);
    Result set = Keepfire({"prefs", "set", key, j.dump(), "--data-dir", dir.path().string()});
    ASSERT_EQ(set.code, 0) << set.err;
}

// One game in the data folder: the script, its trace and prints.
struct Game {
    Result r;
    std::map<std::string, std::vector<Json>> p;
};

Game Play(const TempDir& dir, const std::string& name, const std::string& script) {
    WriteFile(dir.path() / name, script);
    Game g;
    g.r = Keepfire({"run", "--headless", "--script", dir / name, "--trace", "-", "--trace-events",
                    "--data-dir", dir.path().string()},
                   dir.path());
    g.p = Prints(g.r.out);
    return g;
}

const std::string kRoom = "CastleData.BlueCastle.Rooms";
// A unit point holds its merge tile, and a group when the room is taken.
const Json kEmpty = 1, kTaken = 2;

}  // namespace

TEST(MergeStory, ANewPlayerBuysMergesAndStartsTheBattle) {
    TempDir dir;
    WriteFile(dir.path() / "story.txt",
              "at 1 print WalletData.Money\n"
              "at 1 print MergeView.TextUnitMoney.text\n"
              "at 1 print MergeView.TextBallistaMoney.text\n"
              "at 1 print MergeView.ButtonAddUnitOff.activeSelf\n"
              "at 1 print TutorUIData.TutorStep\n"
              "at 1 print TutorView.PanelTutorBuy.activeSelf\n"
              "at 1 print WalletView.TextMoney.text\n"
              "at 1.2 click MergeView.ButtonAddUnit\n"
              "at 1.5 print WalletData.Money\n"
              "at 1.5 print WalletView.TextMoney.text\n"
              "at 1.5 print LevelsData.BlueArcherCounter\n"
              "at 1.5 print MergeView.TextUnitMoney.text\n"
              "at 1.5 print MergeView.ButtonAddUnitOff.activeSelf\n"
              "at 1.5 print TutorUIData.TutorStep\n"
              "at 1.5 print TutorView.PanelTutorMerge.activeSelf\n"
              // Money left (10) is below every price: the click does nothing.
              "at 1.7 click MergeView.ButtonAddBallista\n"
              "at 2 print WalletData.Money\n"
              "at 2 print LevelsData.BlueBallistaCounter\n"
              // The bought archer (the castle's second room) dragged onto the castle's own.
              "at 2.1 press-at CastleData.BlueCastle.Rooms[1].UnitPoint\n"
              "at 2.2 move-at CastleData.BlueCastle.Rooms[0].UnitPoint\n"
              "at 2.3 move-at CastleData.BlueCastle.Rooms[0].UnitPoint\n"
              "at 2.4 release\n"
              "at 2.6 print TutorUIData.TutorStep\n"
              "at 2.6 print MergeView.ButtonAddUnitOff.activeSelf\n"
              "at 2.65 click UnitInfoView.ButtonClaim\n"
              "at 2.7 click MergeView.ButtonStart\n"
              "at 3 print LevelsData.CurrentLevel.State\n"
              "at 3 print WalletData.MoneyBattle\n"
              "at 3.1 quit\n");
    Result r = Keepfire({"run", "--headless", "--script", dir / "story.txt", "--trace", "-", "--trace-events"},
                        dir.path());
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    auto p = Prints(r.out);
    EXPECT_EQ(p["WalletData.Money"], (std::vector<Json>{30.0, 10.0, 10.0}));
    EXPECT_EQ(p["WalletView.TextMoney.text"], (std::vector<Json>{"30", "10"}));
    EXPECT_EQ(p["MergeView.TextUnitMoney.text"], (std::vector<Json>{"20", "28"}));
    EXPECT_EQ(p["MergeView.TextBallistaMoney.text"], (std::vector<Json>{"20"}));
    EXPECT_EQ(p["LevelsData.BlueArcherCounter"], (std::vector<Json>{1}));
    EXPECT_EQ(p["LevelsData.BlueBallistaCounter"], (std::vector<Json>{0}));
    EXPECT_EQ(p["TutorUIData.TutorStep"], (std::vector<Json>{1, 2, 10}));  // the merge completes it
    EXPECT_EQ(p["TutorView.PanelTutorBuy.activeSelf"], (std::vector<Json>{true}));
    EXPECT_EQ(Count(r.out, "event", "name", "MergeEvents.MergeComplete"), 1);
    // The hint is gone; the merge freed a room, but 10 is still below the price of 28.
    EXPECT_EQ(p["MergeView.ButtonAddUnitOff.activeSelf"], (std::vector<Json>{false, true, true}));
    EXPECT_EQ(p["TutorView.PanelTutorMerge.activeSelf"], (std::vector<Json>{true}));
    EXPECT_EQ(p["LevelsData.CurrentLevel.State"], (std::vector<Json>{11}));
    EXPECT_EQ(p["WalletData.MoneyBattle"], (std::vector<Json>{0.0}));
    EXPECT_EQ(Count(r.out, "event", "name", "LevelsEvents.LevelStart"), 1);
}

// The whole phase over three sittings in one data folder. The first: the player buys an archer
// until both buttons are off (10 coins, no free room), merges the two archers into the next kind
// (introduced by the popup) and moves the group into the emptied room. The second: the layout
// and the prices are as left; with the coins of a battle the player buys a ballista, swaps it
// with the archers and starts the battle. The third, at a castle inside a run: the progress bar,
// and a move into the fourth room, whose tower is the second of its kind.
TEST(MergeStory, TheLayoutAndPricesOutliveARestartAndTheBattleStarts) {
    TempDir dir;
    Game first = Play(dir, "first.txt",
                      "at 1 print MergeView.PanelProgress.activeSelf\n"
                      "at 1 print " + kRoom + ".Count\n"
                      "at 1.2 click MergeView.ButtonAddUnit\n"
                      // The press lies over the button: what the board asks before it lifts a group.
                      "at 1.2 print JoystickData.IsOverUI\n"

                      "at 1.5 print WalletData.Money\n"
                      "at 1.5 print MergeView.ButtonAddUnitOff.activeSelf\n"
                      "at 1.5 print MergeView.ButtonAddBallistaOff.activeSelf\n"
                      "at 1.5 print " + kRoom + "[1].UnitPoint.childCount\n"
                      "at 2.1 press-at " + kRoom + "[1].UnitPoint\n"
                      "at 2.2 move-at " + kRoom + "[0].UnitPoint\n"
                      "at 2.3 move-at " + kRoom + "[0].UnitPoint\n"
                      "at 2.3 print MergeData.MergeStatus\n"
                      "at 2.4 release\n"
                      "at 2.6 print LevelsData.LevelStore.Towers\n"
                      "at 3 print UnitInfoView.ButtonClaim.activeSelf\n"
                      "at 3 print LevelsData.UsedUnits\n"
                      "at 3.1 click UnitInfoView.ButtonClaim\n"
                      "at 3.3 press-at " + kRoom + "[0].UnitPoint\n"
                      "at 3.4 move-at " + kRoom + "[1].UnitPoint\n"
                      "at 3.5 move-at " + kRoom + "[1].UnitPoint\n"
                      "at 3.5 print MergeData.MergeStatus\n"
                      "at 3.6 release\n"
                      "at 3.9 print LevelsData.LevelStore.Towers\n"
                      "at 4 quit\n");
    ASSERT_EQ(first.r.code, 0) << first.r.err << first.r.out;
    auto& p = first.p;
    EXPECT_EQ(p["MergeView.PanelProgress.activeSelf"], (std::vector<Json>{false})) << "level 1 starts no run";
    EXPECT_EQ(p[kRoom + ".Count"], (std::vector<Json>{2}));
    EXPECT_EQ(p["JoystickData.IsOverUI"], (std::vector<Json>{true}));
    EXPECT_EQ(p["WalletData.Money"], (std::vector<Json>{10.0}));
    EXPECT_EQ(p["MergeView.ButtonAddUnitOff.activeSelf"], (std::vector<Json>{true}));
    EXPECT_EQ(p["MergeView.ButtonAddBallistaOff.activeSelf"], (std::vector<Json>{true}));
    EXPECT_EQ(p[kRoom + "[1].UnitPoint.childCount"], (std::vector<Json>{kTaken})) << "the bought archer";
    EXPECT_EQ(p["MergeData.MergeStatus"], (std::vector<Json>{2, 1})) << "the hovered tile: a merge, then a move";
    ASSERT_EQ(p["LevelsData.LevelStore.Towers"].size(), 2u);
    EXPECT_EQ(p["LevelsData.LevelStore.Towers"][0][0]["UnitID"], 2) << "two archers of kind 1 make one of kind 2";
    EXPECT_EQ(p["LevelsData.LevelStore.Towers"][0][1]["UnitID"], 0);
    EXPECT_EQ(p["UnitInfoView.ButtonClaim.activeSelf"], (std::vector<Json>{true}));
    EXPECT_EQ(p["LevelsData.UsedUnits"], (std::vector<Json>{Json::array({2})}));
    EXPECT_EQ(Count(first.r.out, "haptic", "request", "heavy"), 1) << "the merge's pulse";
    EXPECT_EQ(p["LevelsData.LevelStore.Towers"][1][0]["UnitID"], 0) << "moved into the empty room";
    EXPECT_EQ(p["LevelsData.LevelStore.Towers"][1][1]["UnitID"], 2);

    EditStored(dir, "wallet_data", [](Json& j) { j["Money"] = 100; });
    Game second = Play(dir, "second.txt",
                       "at 1 print MergeView.TextUnitMoney.text\n"
                       "at 1 print MergeView.TextBallistaMoney.text\n"
                       "at 1 print LevelsData.BlueArcherCounter\n"
                       "at 1 print " + kRoom + "[0].UnitPoint.childCount\n"
                       "at 1 print " + kRoom + "[1].UnitPoint.childCount\n"
                       "at 1.2 click MergeView.ButtonAddBallista\n"
                       "at 1.5 print WalletData.Money\n"
                       "at 1.5 print MergeView.ButtonAddUnitOff.activeSelf\n"
                       "at 1.6 print UnitInfoView.ButtonClaim.activeSelf\n"
                       "at 1.7 click UnitInfoView.ButtonClaim\n"
                       "at 2.1 press-at " + kRoom + "[0].UnitPoint\n"
                       "at 2.2 move-at " + kRoom + "[1].UnitPoint\n"
                       "at 2.3 move-at " + kRoom + "[1].UnitPoint\n"
                       "at 2.3 print MergeData.MergeStatus\n"
                       "at 2.4 release\n"
                       "at 2.8 print LevelsData.LevelStore.Towers\n"
                       "at 2.9 click MergeView.ButtonStart\n"
                       "at 3.2 print LevelsData.CurrentLevel.State\n"
                       "at 3.3 quit\n");
    ASSERT_EQ(second.r.code, 0) << second.r.err << second.r.out;
    auto& q = second.p;
    EXPECT_EQ(q["MergeView.TextUnitMoney.text"], (std::vector<Json>{"28"})) << "the price as left";
    EXPECT_EQ(q["MergeView.TextBallistaMoney.text"], (std::vector<Json>{"20"}));
    EXPECT_EQ(q["LevelsData.BlueArcherCounter"], (std::vector<Json>{1}));
    EXPECT_EQ(q[kRoom + "[0].UnitPoint.childCount"], (std::vector<Json>{kEmpty}));
    EXPECT_EQ(q[kRoom + "[1].UnitPoint.childCount"], (std::vector<Json>{kTaken}));
    EXPECT_EQ(q["WalletData.Money"], (std::vector<Json>{80.0}));
    EXPECT_EQ(q["MergeView.ButtonAddUnitOff.activeSelf"], (std::vector<Json>{true})) << "coins, but no free room";
    EXPECT_EQ(q["UnitInfoView.ButtonClaim.activeSelf"], (std::vector<Json>{true})) << "the ballista is new";
    EXPECT_EQ(q["MergeData.MergeStatus"], (std::vector<Json>{3})) << "different kinds swap";
    ASSERT_EQ(q["LevelsData.LevelStore.Towers"].size(), 1u);
    EXPECT_EQ(q["LevelsData.LevelStore.Towers"][0][0]["UnitID"], 2);
    EXPECT_EQ(q["LevelsData.LevelStore.Towers"][0][1]["UnitID"], 41);
    EXPECT_EQ(q["LevelsData.CurrentLevel.State"], (std::vector<Json>{11}));
    EXPECT_EQ(Count(second.r.out, "event", "name", "LevelsEvents.LevelStart"), 1);

    // Three battles on: the fourth castle index is halfway through the run of the third layout
    // (four towers, the second and the fourth of one kind).
    EditStored(dir, "level_data", [](Json& j) {
        j["BlueCastleIndex"] = 3;
        j["LevelNumber"] = 4;
        j["LevelCount"] = 4;
    });
    Game third = Play(dir, "third.txt",
                      "at 1 print MergeView.PanelProgress.activeSelf\n"
                      "at 1 print MergeView.TextProgress.text\n"
                      "at 1 print " + kRoom + ".Count\n"
                      "at 1.1 press-at " + kRoom + "[1].UnitPoint\n"
                      "at 1.2 move-at " + kRoom + "[3].UnitPoint\n"
                      "at 1.3 move-at " + kRoom + "[3].UnitPoint\n"
                      "at 1.4 release\n"
                      "at 1.8 print LevelsData.LevelStore.Towers\n"
                      "at 1.9 quit\n");
    ASSERT_EQ(third.r.code, 0) << third.r.err << third.r.out;
    auto& t = third.p;
    EXPECT_EQ(t["MergeView.PanelProgress.activeSelf"], (std::vector<Json>{true}));
    EXPECT_EQ(t["MergeView.TextProgress.text"], (std::vector<Json>{"50%"}));
    EXPECT_EQ(t[kRoom + ".Count"], (std::vector<Json>{4}));
    ASSERT_EQ(t["LevelsData.LevelStore.Towers"].size(), 1u);
    EXPECT_EQ(t["LevelsData.LevelStore.Towers"][0][1]["UnitID"], 0);
    EXPECT_EQ(t["LevelsData.LevelStore.Towers"][0][3]["UnitID"], 41) << "the ballista moved into the fourth room";
}
