// The stored level progress: first run, a restored record, lenient reading, clamping and
// ClearSavedData.
#include "test_game_flow_world.h"

#include "army/merge_board.h"
#include "castle/tower_slots.h"

using namespace game;
using kf_test::GameFlowWorld;

// No record is stored beforehand, so the values checked after the load are the first-run defaults.
// LevelCount is already 1 in the saved text because the load itself is counted.
TEST_F(GameFlowWorld, FirstRunAppliesTheDefaultsAndSavesTheBuiltTowers) {
    BuildScene();
    lv().BlueCastleIndex = 0;
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 1);
    EXPECT_EQ(CastleSystem::Data().AmountBombs, 2);
    EXPECT_EQ(TutorUISystem::Data().TutorStep, TutorStep::None);
    EXPECT_TRUE(lv().UsedUnits.empty());
    EXPECT_TRUE(lv().LevelStore.Towers.empty());

    // The merge board rewrites the working tower list (the level record's and the blue
    // castle's at once) and asks for a save.
    TowerData t;
    // These coordinates are exact in binary floating point, so the saved text compared below holds
    // no rounding digits.
    t.Position = {-2.5f, 0, 1};
    t.TowerID = 1;
    t.RoomID = 2;
    t.UnitID = 41;
    SetWorkingTowers({t});
    EXPECT_EQ(blueCastle->Preset->Towers.size(), 1u);
    lv().UsedUnits.push_back(41);
    TutorUISystem::Data().TutorStep = TutorStep::Step2;
    // The save happens inside Raise: the text is read back on the next line with no frame in
    // between.
    StoreSystem::Events().StoreDataSave.Raise();
    // The whole text is compared, which fixes the order of the members as well as their values. A
    // change of order or number format breaks this test even if the record still loads.
    EXPECT_EQ(prefs().Get("level_data").value_or(""),
              "{\"LevelNumber\":1,\"LevelCount\":1,\"BlueCastleIndex\":0,\"BlueArcherCounter\":0,"
              "\"BlueBallistaCounter\":0,\"UsedUnits\":[41],\"AmountBombs\":2,"
              "\"Towers\":[{\"Position\":{\"x\":-2.5,\"y\":0.0,\"z\":1.0},\"TowerID\":1,\"RoomID\":2,\"UnitID\":41}],"
              "\"TutorStep\":2}");
}

// The record leaves out some members and adds an unknown one. Missing members keep their defaults,
// also inside a tower, and Extra is ignored.
TEST_F(GameFlowWorld, ARestoredRecordFillsTheLevelDataBombsAndTutorial) {
    ASSERT_TRUE(prefs().Set("level_data",
                            "{\"LevelNumber\":12,\"LevelCount\":30,\"BlueCastleIndex\":5,\"AmountBombs\":3,"
                            "\"UsedUnits\":[1,2],\"Towers\":[{\"Position\":{\"x\":1,\"y\":2,\"z\":3},\"TowerID\":4}],"
                            "\"TutorStep\":10,\"Extra\":true}"));
    SetLevels(10, 2);
    BuildScene();
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 12);
    // Number 12 is past the 10 levels: the tail from level 2 has 9 entries, 11 opens loop 2 at
    // index 1, so 12 plays index 2.
    EXPECT_EQ(lv().LevelLoop, 2);
    EXPECT_EQ(level->Preset, levels->Levels[2]);
    // The stored 30 plus this load.
    EXPECT_EQ(lv().LevelCount, 31);
    EXPECT_EQ(lv().BlueCastleIndex, 5);
    EXPECT_EQ(lv().BlueArcherCounter, 0) << "a missing member keeps the prototype's value";
    EXPECT_EQ(CastleSystem::Data().AmountBombs, 3);
    EXPECT_EQ(TutorUISystem::Data().TutorStep, TutorStep::Complete);
    EXPECT_EQ(lv().UsedUnits, (std::vector<int>{1, 2}));
    ASSERT_EQ(lv().LevelStore.Towers.size(), 1u);
    EXPECT_EQ(lv().LevelStore.Towers[0].TowerID, 4);
    EXPECT_EQ(lv().LevelStore.Towers[0].RoomID, 0);
    EXPECT_FLOAT_EQ(lv().LevelStore.Towers[0].Position.z, 3);
}

// Each number here is below its allowed range except TutorStep, which is no known step and is
// refused instead of being moved to a nearby one.
TEST_F(GameFlowWorld, StoredValuesAreClampedToWhatTheGameCanUse) {
    ASSERT_TRUE(prefs().Set("level_data",
                            "{\"LevelNumber\":0,\"LevelCount\":-4,\"BlueCastleIndex\":-1,\"BlueArcherCounter\":-2,"
                            "\"BlueBallistaCounter\":-3,\"AmountBombs\":-5,\"TutorStep\":77}"));
    BuildScene();
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 1);
    EXPECT_EQ(level->Preset, levels->Levels[0]);
    // The negative count is first raised to 0, then the load adds 1.
    EXPECT_EQ(lv().LevelCount, 1);
    EXPECT_EQ(lv().BlueCastleIndex, 0);
    EXPECT_EQ(lv().BlueArcherCounter, 0);
    EXPECT_EQ(lv().BlueBallistaCounter, 0);
    EXPECT_EQ(CastleSystem::Data().AmountBombs, 0);
    EXPECT_EQ(TutorUISystem::Data().TutorStep, TutorStep::None) << "77 is no step: the record's default stays";
    // One warning is expected for each clamped member: level number, level count, castle index,
    // archer counter, ballista counter and bombs. The tutorial step is not among the six, since it
    // is reported in another way.
    int warnings = 0;
    for (const auto& l : trace.lines)
        if (l["kind"] == "log" && l.value("level", "") == "warn" &&
            l["msg"].get<std::string>().rfind("level_data: stored ", 0) == 0)
            ++warnings;
    EXPECT_EQ(warnings, 6);
}

// A hand-edited save may carry any number where a tutorial step belongs; only the steps
// themselves are taken, the rest keep the first-run value, and the log names the key.
struct StoredStep {
    // Kept as text and pasted into the JSON, so a case can hold a number wider than any integer
    // type of the game.
    const char* stored;
    TutorStep expected;
    // Needed beside the expected step: a stored 0 and a refused number both end as None, and only
    // the log and the kept copy tell them apart.
    bool refused;
};
class StoredTutorStep : public GameFlowWorld, public ::testing::WithParamInterface<StoredStep> {};

TEST_P(StoredTutorStep, OnlyATutorStepIsTakenAndAnyOtherNumberIsRefusedAndNamed) {
    const StoredStep& c = GetParam();
    ASSERT_TRUE(prefs().Set("level_data", std::string("{\"LevelNumber\":3,\"TutorStep\":") + c.stored + "}"));
    BuildScene();
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 3) << "the other members are read";
    EXPECT_EQ(TutorUISystem::Data().TutorStep, c.expected);
    // The key, the path and the value must stand in the same error. The value is matched as it was
    // written, so a number narrowed before it is reported would not match.
    bool named = false;
    for (const std::string& e : trace.Errors())
        if (e.find("'level_data'") != std::string::npos &&
            e.find("/TutorStep: " + std::string(c.stored) + " is not one of the values 0 None, 1 Step1, 2 Step2, "
                   "3 Step3, 10 Complete") != std::string::npos)
            named = true;
    EXPECT_EQ(named, c.refused);
    EXPECT_EQ(prefs().Get("level_data.corrupt").has_value(), c.refused) << "the edited text is kept aside";
}
// 4 and 7 fall in the gap between Step3 and Complete, and -1 and 11 lie just outside the range.
// 4294967296 is 2 to the power 32, which would turn into a valid 0 if cut to 32 bits before the
// check, and the last value would turn into -1.
INSTANTIATE_TEST_SUITE_P(Cases, StoredTutorStep,
                         ::testing::Values(StoredStep{"0", TutorStep::None, false},
                                           StoredStep{"3", TutorStep::Step3, false},
                                           StoredStep{"10", TutorStep::Complete, false},
                                           StoredStep{"7", TutorStep::None, true},
                                           StoredStep{"4", TutorStep::None, true},
                                           StoredStep{"-1", TutorStep::None, true},
                                           StoredStep{"11", TutorStep::None, true},
                                           StoredStep{"4294967296", TutorStep::None, true},
                                           StoredStep{"18446744073709551615", TutorStep::None, true}));

// Both members hold the largest 32-bit integer, where adding 1 would overflow. They are lowered to
// 1000000000 on reading, which leaves room to count on.
TEST_F(GameFlowWorld, StoredCountsTooLargeToGrowAreClamped) {
    ASSERT_TRUE(prefs().Set("level_data", "{\"LevelNumber\":2147483647,\"LevelCount\":2147483647}"));
    BuildScene();
    RunUntilLoaded();  // counting the load must not overflow
    EXPECT_EQ(lv().LevelNumber, 1000000000);
    EXPECT_EQ(lv().LevelCount, 1000000001);
    // The next level takes the number one past that limit, so the limit holds for what is read and
    // not for progress made while running.
    LevelsSystem::Events().LevelNext.Raise();
    RunUntilLoaded(2);
    EXPECT_EQ(lv().LevelNumber, 1000000001);
}

// The flag must be set before the load. The stored number, bombs and tutorial step are then passed
// over in favour of the first-run values.
TEST_F(GameFlowWorld, ClearSavedDataStartsAsAFirstRunAndReplacesTheRecord) {
    ASSERT_TRUE(prefs().Set("level_data", "{\"LevelNumber\":12,\"AmountBombs\":3,\"TutorStep\":10}"));
    levels->ClearSavedData = true;
    BuildScene();
    lv().LevelCount = 4;  // what the scene stored in the record is kept
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 1);
    EXPECT_EQ(CastleSystem::Data().AmountBombs, 2);
    EXPECT_EQ(TutorUISystem::Data().TutorStep, TutorStep::None);
    EXPECT_EQ(lv().LevelCount, 5);
    // The test raises no save, so the load itself has replaced the record. The search from
    // position 0 is a prefix test, and the comma at its end keeps 5 from matching a longer number.
    EXPECT_EQ(prefs().Get("level_data").value_or("").rfind("{\"LevelNumber\":1,\"LevelCount\":5,", 0), 0u);
}

// A hand-made tower list far longer than the blue layouts have slots is a damaged record: its
// text is kept aside, the towers are dropped and the rest of the progress is used.
TEST_F(GameFlowWorld, AStoredTowerListFarPastTheLayoutsIsKeptAsideAndDropped) {
    std::string towers;
    // Each tower is well formed on its own, so only their number can make the record a damaged
    // one.
    for (int i = 0; i < 1000; ++i)
        towers += std::string(i ? "," : "") + "{\"Position\":{\"x\":" + std::to_string(i) +
                  ",\"y\":0,\"z\":0},\"TowerID\":1,\"RoomID\":0,\"UnitID\":0}";
    const std::string text = "{\"LevelNumber\":12,\"Towers\":[" + towers + "]}";
    ASSERT_TRUE(prefs().Set("level_data", text));
    BuildScene();
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 12);
    // The limit is worked out from the slots of the blue layouts in use, so it moves with the
    // content.
    EXPECT_LE(lv().LevelStore.Towers.size(), MaxStoredTowers(CountTowerSlots(levels->BlueCastles)));
    EXPECT_EQ(prefs().Get("level_data.corrupt").value_or(""), text);
    auto errors = trace.Errors();
    // One error for the whole list, not one for each dropped tower.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'level_data' holds 1000 towers, far more than the"), std::string::npos) << errors[0];
}
