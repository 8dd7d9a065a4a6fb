// What a player hears, read from the `sound` lines of headless runs at 540x960: the merge phase's
// music, a buy, a merge, the battle's music and a volley, the end of a battle, and the sound switch
// of the settings panel, which silences effects and music and is kept for the next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_support.h"
#include "engine/core/json.h"

using namespace cli_test;
using engine::Json;

namespace {

struct Heard {
    double time;
    int state;  // the level state when it was heard
    std::string what;  // "<preset> <action>"
    double volume;     // -1 for a stop
};

// The sound lines in order, each with the level state of its moment.
std::vector<Heard> Sounds(const std::string& trace) {
    std::vector<Heard> out;
    int state = 0;
    for (const auto& l : Lines(trace)) {
        Json j = Json::parse(l);
        if (j["kind"] == "state") state = j["to"].get<int>();
        if (j["kind"] != "sound") continue;
        out.push_back({j["time"].get<double>(), state, j["preset"].get<std::string>() + " " + j["action"].get<std::string>(),
                       j.value("volume", -1.0)});
    }
    return out;
}

// What was heard from `from` seconds on, up to (not including) `to`.
std::vector<std::string> Between(const std::vector<Heard>& heard, double from, double to) {
    std::vector<std::string> out;
    for (const Heard& h : heard)
        if (h.time >= from && h.time < to) out.push_back(h.what);
    return out;
}

const Heard* First(const std::vector<Heard>& heard, const std::string& what, double from = 0) {
    for (const Heard& h : heard)
        if (h.what == what && h.time >= from) return &h;
    return nullptr;
}

Result RunAt540(const TempDir& dir, const std::string& name, const std::string& script) {
    WriteFile(dir.path() / name, script);
    return Keepfire({"run", "--headless", "--screen", "540x960", "--script", dir / name, "--trace", "-", "--data-dir",
                     dir.path().string()},
                    dir.path());
}

constexpr int kMerge = 10, kBlueArrowsFly = 23, kRedAimReady = 30, kComplete = 40;

}  // namespace

// A new player: the merge music, a buy (the button's click and the purchase), the bought archer
// lifted onto the first one and merged, the start (the merge music gives way to the battle's),
// and the first volley's bowstrings.
TEST(SoundStory, ABuyAMergeAndAVolleyAreHeard) {
    TempDir dir;
    Result r = RunAt540(dir, "story.txt",
                   "at 1 click MergeView.ButtonAddUnit\n"
                   "at 1.5 press-at CastleData.BlueCastle.Rooms[1].UnitPoint\n"
                   "at 1.6 move-at CastleData.BlueCastle.Rooms[0].UnitPoint\n"
                   "at 1.7 move-at CastleData.BlueCastle.Rooms[0].UnitPoint\n"
                   "at 1.8 release\n"
                   "at 2.2 click UnitInfoView.ButtonClaim\n"
                   "at 2.5 click MergeView.ButtonStart\n"
                   // The blue aim: a press on the castle, a pull back down and left, the release.
                   "at 7 press 300 450\n"
                   "at 7.2 move 275 425\n"
                   "at 7.4 move 235 385\n"
                   "at 7.6 release\n"
                   "at 12 quit\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    const std::vector<Heard> heard = Sounds(r.out);
    ASSERT_FALSE(heard.empty()) << r.out;

    // The merge phase's music from the level's first frame, at the stored music volume (0.5 of
    // its preset's 0.8) under full sound.
    EXPECT_EQ(heard[0].what, "MusicMerge play");
    EXPECT_EQ(heard[0].state, kMerge);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[1].what, "MusicMerge volume");
    EXPECT_DOUBLE_EQ(heard[1].volume, 0.4);

    EXPECT_EQ(Between(heard, 1, 1.1), (std::vector<std::string>{"Click play", "Buy play"}));
    // Lifted, then merged on the release: the merge's sound, no drop.
    EXPECT_EQ(Between(heard, 1.5, 2), (std::vector<std::string>{"Lift play", "Merge play"}));
    EXPECT_EQ(Between(heard, 2.2, 2.3), (std::vector<std::string>{"Click play"}));
    EXPECT_EQ(Between(heard, 2.5, 2.6), (std::vector<std::string>{"Click play", "MusicMerge stop", "MusicBattle play",
                                                                  "MusicBattle volume"}));
    const Heard* battle = First(heard, "MusicBattle volume");
    ASSERT_NE(battle, nullptr);
    EXPECT_DOUBLE_EQ(battle->volume, 0.4);

    // The volley: a bowstring for the merged group's archers while the arrows fly.
    int bows = 0;
    for (const Heard& h : heard)
        if (h.state == kBlueArrowsFly) {
            EXPECT_EQ(h.what, "Bow play") << h.time;
            ++bows;
        }
    EXPECT_GE(bows, 1);
    // Every sound of the blue turn is one of the shot's sounds; the battle music plays on.
    for (const Heard& h : heard)
        if (h.time > 7.6 && h.state < kRedAimReady)
            EXPECT_TRUE(h.what == "Bow play" || h.what == "Hit play" || h.what == "Brick play" || h.what == "Coin play")
                << h.what << " at " << h.time;
}

// A battle with no blue unit ends on its first frame: the music stops there, the defeat jingle
// plays as the defeat screen shows, and continue brings back the merge music.
TEST(SoundStory, TheEndOfABattleIsHeard) {
    TempDir dir;
    const std::string level =
        R"({"LevelNumber":1,"LevelCount":0,"BlueCastleIndex":0,"BlueArcherCounter":0,"BlueBallistaCounter":0,)"
        R"("UsedUnits":[],"AmountBombs":2,"TutorStep":10,"Towers":[)"
        R"({"Position":{"x":0,"y":0,"z":0},"TowerID":1,"RoomID":1,"UnitID":0},)"
        R"({"Position":{"x":-3.5,"y":0,"z":0},"TowerID":2,"RoomID":1,"UnitID":0}]})";
    Result set = Keepfire({"prefs", "set", "level_data", level, "--data-dir", dir.path().string()});
    ASSERT_EQ(set.code, 0) << set.err;
    Result r = RunAt540(dir, "end.txt",
                   "at 1 click MergeView.ButtonStart\n"
                   "at 3 click DefeatView.ButtonContinue\n"
                   "at 3.5 quit\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    const std::vector<Heard> heard = Sounds(r.out);
    // The battle ended in the frame it started, before its music began: the merge music stops.
    const Heard* stop = First(heard, "MusicMerge stop");
    ASSERT_NE(stop, nullptr) << r.out;
    EXPECT_EQ(stop->state, kComplete) << "silent once the battle is over";
    EXPECT_EQ(First(heard, "MusicBattle play"), nullptr);
    const Heard* defeat = First(heard, "Defeat play");
    ASSERT_NE(defeat, nullptr);
    EXPECT_EQ(defeat->state, kComplete);
    EXPECT_NEAR(defeat->time - stop->time, 1.5, 0.05) << "with the defeat screen";
    EXPECT_DOUBLE_EQ(defeat->volume, 0.8);
    EXPECT_EQ(First(heard, "Victory play"), nullptr);
    EXPECT_EQ(Between(heard, 3, 3.5).front(), "Click play");
    const Heard* again = First(heard, "MusicMerge play", 3);
    ASSERT_NE(again, nullptr) << "the replay's merge phase has its music again";
    EXPECT_EQ(again->state, kMerge);
}

// The settings panel's sound switch: off silences the music playing and every effect after it,
// and the next run starts silent; switched on again, the music comes back at its volume.
TEST(SoundStory, TheSoundSwitchSilencesEverythingAndIsKept) {
    TempDir dir;
    Result off = RunAt540(dir, "off.txt",
                     "at 1 click MergeView.ButtonSetup\n"
                     "at 1.2 click MergeView.ButtonSound\n"
                     "at 1.4 print MergeView.TextSound.text\n"
                     "at 1.5 click MergeView.ButtonSetupClose\n"
                     "at 2 click MergeView.ButtonAddUnit\n"
                     "at 2.5 quit\n");
    ASSERT_EQ(off.code, 0) << off.err << off.out;
    EXPECT_EQ(Prints(off.out)["MergeView.TextSound.text"], (std::vector<Json>{"OFF"}));
    std::vector<Heard> heard = Sounds(off.out);
    const Heard* silenced = First(heard, "MusicMerge volume", 1.2);
    ASSERT_NE(silenced, nullptr) << off.out;
    EXPECT_DOUBLE_EQ(silenced->volume, 0);
    const Heard* buy = First(heard, "Buy play");
    ASSERT_NE(buy, nullptr);
    EXPECT_DOUBLE_EQ(buy->volume, 0);

    Result next = RunAt540(dir, "next.txt",
                      "at 1 click MergeView.ButtonSetup\n"
                      "at 1.2 click MergeView.ButtonSound\n"
                      "at 1.5 quit\n");
    ASSERT_EQ(next.code, 0) << next.err << next.out;
    heard = Sounds(next.out);
    const Heard* music = First(heard, "MusicMerge volume");
    ASSERT_NE(music, nullptr) << next.out;
    EXPECT_LT(music->time, 1);
    EXPECT_DOUBLE_EQ(music->volume, 0) << "the switch was kept";
    const Heard* on = First(heard, "MusicMerge volume", 1.2);
    ASSERT_NE(on, nullptr);
    EXPECT_DOUBLE_EQ(on->volume, 0.4);
}
