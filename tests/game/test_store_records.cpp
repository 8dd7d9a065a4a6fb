// Damaged stored records: every value the game cannot use is either refused by the reader or
// changed by its record's rules, and in both cases a message names the member. A table of
// damaged values for the level and wallet records, the values the rules leave, and the loaders
// that log the changes under the record's key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/wallet_save_load_rules.h"
#include "levels/level_store_rules.h"
#include "test_game_flow_world.h"

using namespace game;
using kf_test::GameFlowWorld;

namespace {

// Kinds as a castle settings asset would define them: towers 1-2, rooms 1-2, blue groups 11-12,
// a red group 21.
StoredKinds Kinds() {
    StoredKinds k;
    k.towers = {1, 2};
    k.rooms = {1, 2};
    k.blueUnits = {11, 12};
    k.units = {11, 12, 21};
    return k;
}

// What reading and the rules said about one stored text: the reader's problems ("/<pointer>:
// what") and the rules' fixes ("<member> what"), one line each.
template <class Rec, class Fix>
std::vector<std::string> Messages(const std::string& text, Rec& out, Fix fix) {
    std::vector<std::string> said;
    auto read = Stored<Rec>().Parse(text, &said);
    EXPECT_NE(read, nullptr) << text;
    if (!read) return said;
    out = *Stored<Rec>::From(read.get());
    for (const StoredFix& f : fix(out)) said.push_back(f.member + " " + f.what);
    return said;
}

std::vector<std::string> LevelMessages(const std::string& text, LevelStore& out) {
    return Messages(text, out, [](LevelStore& r) { return FixLevelStore(r, Kinds()); });
}
std::vector<std::string> WalletMessages(const std::string& text, WalletStore& out) {
    return Messages(text, out, [](WalletStore& r) { return FixWalletStore(r); });
}

bool Names(const std::vector<std::string>& said, const std::string& member) {
    for (const std::string& m : said)
        if (m.find(member) != std::string::npos) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& said) {
    std::string out;
    for (const auto& m : said) out += "\n  " + m;
    return out;
}

struct Damaged {
    const char* text;    // the stored JSON
    const char* member;  // what a message must name (a reader pointer or a rule's member path)
};

const std::string kTower = R"("Position":{"x":1,"y":0,"z":0})";

const Damaged kLevelCases[] = {
    // Numbers out of range: clamped.
    {R"({"LevelNumber":0})", "LevelNumber"},
    {R"({"LevelNumber":-7})", "LevelNumber"},
    {R"({"LevelNumber":2147483647})", "LevelNumber"},
    {R"({"LevelNumber":1e300})", "/LevelNumber"},
    {R"({"LevelCount":-4})", "LevelCount"},
    {R"({"BlueCastleIndex":-1})", "BlueCastleIndex"},
    {R"({"BlueArcherCounter":-2})", "BlueArcherCounter"},
    {R"({"BlueBallistaCounter":-2147483648})", "BlueBallistaCounter"},
    {R"({"AmountBombs":-5})", "AmountBombs"},
    {R"({"AmountBombs":2000000000})", "AmountBombs"},
    // Wrong forms: refused by the reader.
    {R"({"LevelNumber":"12"})", "/LevelNumber"},
    {R"({"AmountBombs":true})", "/AmountBombs"},
    {R"({"AmountBombs":null})", "/AmountBombs"},
    {R"({"TutorStep":7})", "/TutorStep"},
    {R"({"TutorStep":"Complete"})", "/TutorStep"},
    {R"({"UsedUnits":5})", "/UsedUnits"},
    {R"({"Towers":{}})", "/Towers"},
    // Lists: entries of a wrong form, of no kind, or repeated.
    {R"({"UsedUnits":["a"]})", "/UsedUnits/0"},
    {R"({"UsedUnits":[11,null]})", "/UsedUnits/1"},
    {R"({"UsedUnits":[11,{}]})", "/UsedUnits/1"},
    {R"({"UsedUnits":[999]})", "UsedUnits[0]"},
    {R"({"UsedUnits":[0]})", "UsedUnits[0]"},
    {R"({"UsedUnits":[-3]})", "UsedUnits[0]"},
    {R"({"UsedUnits":[11,12,11]})", "UsedUnits[2]"},
    {R"({"UsedUnits":[1.5]})", "UsedUnits[0]"},
    {R"({"Towers":[5]})", "/Towers/0"},
    {R"({"Towers":[{"Position":{"x":"a","y":0,"z":0},"TowerID":1}]})", "/Towers/0/Position"},
    {R"({"Towers":[{"Position":{"x":1e39,"y":0,"z":0},"TowerID":1}]})", "/Towers/0/Position"},
    {R"({"Towers":[{"Position":[1,2],"TowerID":1}]})", "/Towers/0/Position"},
    {R"({"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":"1"}]})", "/Towers/0/TowerID"},
    {R"({"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":9}]})", "Towers[0].TowerID"},
    {R"({"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":0,"RoomID":1}]})", "Towers[0].TowerID"},
    {R"({"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":-1}]})", "Towers[0].TowerID"},
    {R"({"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":1,"RoomID":9,"UnitID":11}]})", "Towers[0].RoomID"},
    {R"({"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":1,"RoomID":-2}]})", "Towers[0].RoomID"},
    {R"({"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":1,"RoomID":1,"UnitID":99}]})", "Towers[0].UnitID"},
    {R"({"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":1,"RoomID":1,"UnitID":21}]})", "Towers[0].UnitID"},
    {R"({"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":1,"RoomID":1,"UnitID":-4}]})", "Towers[0].UnitID"},
    {R"({"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":1,"RoomID":0,"UnitID":11}]})", "Towers[0].UnitID"},
    {R"({"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":1},{"Position":{"x":1,"y":0,"z":0},"TowerID":2}]})",
     "Towers[1]"},
};

const Damaged kWalletCases[] = {
    {R"({"Money":-5})", "Money"},
    {R"({"Money":-2147483648})", "Money"},
    {R"({"Money":2147483647})", "Money"},
    {R"({"Money":16777217})", "Money"},
    {R"({"Money":1e300})", "/Money"},
    {R"({"Money":-1e300})", "/Money"},
    {R"({"Money":"lots"})", "/Money"},
    {R"({"Money":null})", "/Money"},
    {R"({"Money":[5]})", "/Money"},
    {R"({"Money":true})", "/Money"},
};

}  // namespace

TEST(StoredRecords, EveryDamagedValueIsRefusedOrChangedAndNamed) {
    for (const Damaged& c : kLevelCases) {
        LevelStore rec;
        const auto said = LevelMessages(c.text, rec);
        EXPECT_TRUE(Names(said, c.member)) << "level_data " << c.text << " must name " << c.member << Joined(said);
    }
    for (const Damaged& c : kWalletCases) {
        WalletStore rec;
        const auto said = WalletMessages(c.text, rec);
        EXPECT_TRUE(Names(said, c.member)) << "wallet_data " << c.text << " must name " << c.member << Joined(said);
        EXPECT_GE(rec.Money, 0) << c.text;
        EXPECT_LE(rec.Money, kMaxStoredMoney) << c.text;
    }
}

TEST(StoredRecords, WhatTheGameWritesPassesUnchangedAndSilent) {
    LevelStore rec;
    const std::string text = R"({"LevelNumber":12,"LevelCount":30,"BlueCastleIndex":5,"BlueArcherCounter":3,)"
                             R"("BlueBallistaCounter":1,"UsedUnits":[11,21],"AmountBombs":3,"Towers":[)"
                             R"({"Position":{"x":1,"y":0,"z":0},"TowerID":1,"RoomID":2,"UnitID":12},)"
                             R"({"Position":{"x":2,"y":0,"z":0},"TowerID":2,"RoomID":0,"UnitID":0}],"TutorStep":10})";
    EXPECT_TRUE(LevelMessages(text, rec).empty()) << Joined(LevelMessages(text, rec));
    EXPECT_EQ(rec.Towers.size(), 2u);
    EXPECT_EQ(rec.UsedUnits, (std::vector<int>{11, 21}));
    WalletStore w;
    EXPECT_TRUE(WalletMessages(R"({"Money":16777216})", w).empty());
    EXPECT_TRUE(WalletMessages(R"({"Money":0})", w).empty());
}

// What the rules leave: clamped numbers, lists of known kinds only, one tower a slot, rooms
// and groups emptied rather than towers lost where the tower itself can still be built.
TEST(StoredRecords, TheRulesKeepWhatCanBeUsed) {
    LevelStore rec;
    rec.LevelNumber = -3;
    rec.AmountBombs = 2'000'000'000;
    rec.UsedUnits = {11, 999, 11, 21, 0};
    const engine::Vec3 a{1, 0, 0}, b{2, 0, 0}, c{3, 0, 0};
    rec.Towers = {{a, 1, 1, 11}, {a, 2, 0, 0}, {b, 9, 1, 11}, {b, 2, 7, 12}, {c, 1, 2, 21}};
    const auto fixes = FixLevelStore(rec, Kinds());
    EXPECT_EQ(rec.LevelNumber, 1);
    EXPECT_EQ(rec.AmountBombs, kMaxStoredCount);
    EXPECT_EQ(rec.UsedUnits, (std::vector<int>{11, 21}));
    ASSERT_EQ(rec.Towers.size(), 3u);
    EXPECT_EQ(rec.Towers[0].UnitID, 11);
    EXPECT_EQ(rec.Towers[1].TowerID, 2) << "the unknown tower 9 at b was dropped, the next one at b kept";
    EXPECT_EQ(rec.Towers[1].RoomID, 0);
    EXPECT_EQ(rec.Towers[1].UnitID, 0) << "no room: no group";
    EXPECT_EQ(rec.Towers[2].RoomID, 2);
    EXPECT_EQ(rec.Towers[2].UnitID, 0) << "a red group in a blue room";
    int lost = 0;
    for (const StoredFix& f : fixes) lost += f.lost;
    EXPECT_EQ(lost, 4);

    // Kinds the content does not author at all are taken as they are.
    LevelStore open;
    open.LevelNumber = 1;
    open.UsedUnits = {5};
    open.Towers = {{a, 4, 3, 2}};
    EXPECT_TRUE(FixLevelStore(open, StoredKinds{}).empty());
}

// The loaders log each change under the record's key and member; dropped towers also keep the
// stored text aside, since the next save would replace it.
TEST_F(GameFlowWorld, TheLoadersNameTheKeyAndMemberOfEveryChange) {
    ASSERT_TRUE(prefs().Set("wallet_data", R"({"Money":-5})"));
    ASSERT_TRUE(prefs().Set("level_data", R"({"LevelNumber":4,"UsedUnits":[7,7]})"));
    BuildScene();
    RunUntilLoaded();
    EXPECT_FLOAT_EQ(WalletSystem::Data().Money, 0);
    EXPECT_EQ(lv().UsedUnits, (std::vector<int>{7})) << "no unit kinds authored here: only the repeat goes";
    std::vector<std::string> warnings;
    for (const auto& l : trace.lines)
        if (l["kind"] == "log" && l.value("level", "") == "warn") warnings.push_back(l["msg"].get<std::string>());
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "wallet_data: stored Money -5 is out of range; using 0"),
              warnings.end())
        << Joined(warnings);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "level_data: stored UsedUnits[1] 7 is listed before; dropped"),
              warnings.end())
        << Joined(warnings);
    EXPECT_FALSE(prefs().Get("level_data.corrupt").has_value()) << "nothing of the progress was lost";
}

TEST_F(GameFlowWorld, DroppedStoredTowersKeepTheTextAside) {
    const std::string text =
        R"({"LevelNumber":4,"Towers":[{"Position":{"x":1,"y":0,"z":0},"TowerID":1},)"
        R"({"Position":{"x":1,"y":0,"z":0},"TowerID":1}]})";
    ASSERT_TRUE(prefs().Set("level_data", text));
    BuildScene();
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelStore.Towers.size(), 1u);
    EXPECT_EQ(prefs().Get("level_data.corrupt").value_or(""), text);
    bool named = false;
    for (const std::string& e : trace.Errors())
        named = named || e.find("'level_data' names 1 entry the game cannot build") != std::string::npos;
    EXPECT_TRUE(named);
}
