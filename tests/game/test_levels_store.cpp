// The stored level progress: first run, a restored record, lenient reading, clamping and
// ClearSavedData.
#include "test_game_flow_world.h"

using namespace game;
using kf_test::GameFlowWorld;

TEST_F(GameFlowWorld, FirstRunAppliesTheDefaultsAndSavesTheBuiltTowers) {
    BuildScene();
    lv().BlueCastleIndex = 0;
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 1);
    EXPECT_EQ(CastleSystem::Data().AmountBombs, 2);
    EXPECT_EQ(TutorUISystem::Data().TutorStep, TutorStep::None);
    EXPECT_TRUE(lv().UsedUnits.empty());
    EXPECT_TRUE(lv().LevelStore.Towers.empty());

    // The merge board rewrites the blue castle's towers and asks for a save.
    TowerData t;
    t.Position = {-2.5f, 0, 1};
    t.TowerID = 1;
    t.RoomID = 2;
    t.UnitID = 41;
    blueCastle->Preset->Towers = {t};
    lv().UsedUnits.push_back(41);
    TutorUISystem::Data().TutorStep = TutorStep::Step2;
    StoreSystem::Events().StoreDataSave.Raise();
    EXPECT_EQ(prefs().Get("level_data").value_or(""),
              "{\"LevelNumber\":1,\"LevelCount\":1,\"BlueCastleIndex\":0,\"BlueArcherCounter\":0,"
              "\"BlueBallistaCounter\":0,\"UsedUnits\":[41],\"AmountBombs\":2,"
              "\"Towers\":[{\"Position\":{\"x\":-2.5,\"y\":0.0,\"z\":1.0},\"TowerID\":1,\"RoomID\":2,\"UnitID\":41}],"
              "\"TutorStep\":2}");
}

TEST_F(GameFlowWorld, ARestoredRecordFillsTheLevelDataBombsAndTutorial) {
    ASSERT_TRUE(prefs().Set("level_data",
                            "{\"LevelNumber\":12,\"LevelCount\":30,\"BlueCastleIndex\":5,\"AmountBombs\":3,"
                            "\"UsedUnits\":[1,2],\"Towers\":[{\"Position\":{\"x\":1,\"y\":2,\"z\":3},\"TowerID\":4}],"
                            "\"TutorStep\":10,\"Extra\":true}"));
    SetLevels(10, 2);
    BuildScene();
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 12);
    EXPECT_EQ(lv().LevelLoop, 2);
    EXPECT_EQ(level->Preset, levels->Levels[2]);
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

TEST_F(GameFlowWorld, StoredValuesAreClampedToWhatTheGameCanUse) {
    ASSERT_TRUE(prefs().Set("level_data",
                            "{\"LevelNumber\":0,\"LevelCount\":-4,\"BlueCastleIndex\":-1,\"BlueArcherCounter\":-2,"
                            "\"BlueBallistaCounter\":-3,\"AmountBombs\":-5,\"TutorStep\":77}"));
    BuildScene();
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 1);
    EXPECT_EQ(level->Preset, levels->Levels[0]);
    EXPECT_EQ(lv().LevelCount, 1);
    EXPECT_EQ(lv().BlueCastleIndex, 0);
    EXPECT_EQ(lv().BlueArcherCounter, 0);
    EXPECT_EQ(lv().BlueBallistaCounter, 0);
    EXPECT_EQ(CastleSystem::Data().AmountBombs, 0);
    EXPECT_EQ(TutorUISystem::Data().TutorStep, TutorStep::Complete);
    int warnings = 0;
    for (const auto& l : trace.lines)
        if (l["kind"] == "log" && l.value("level", "") == "warn" &&
            l["msg"].get<std::string>().rfind("level_data: stored ", 0) == 0)
            ++warnings;
    EXPECT_EQ(warnings, 7);
}

TEST_F(GameFlowWorld, StoredCountsTooLargeToGrowAreClamped) {
    ASSERT_TRUE(prefs().Set("level_data", "{\"LevelNumber\":2147483647,\"LevelCount\":2147483647}"));
    BuildScene();
    RunUntilLoaded();  // counting the load must not overflow
    EXPECT_EQ(lv().LevelNumber, 1000000000);
    EXPECT_EQ(lv().LevelCount, 1000000001);
    LevelsSystem::Events().LevelNext.Raise();
    RunUntilLoaded(2);
    EXPECT_EQ(lv().LevelNumber, 1000000001);
}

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
    EXPECT_EQ(prefs().Get("level_data").value_or("").rfind("{\"LevelNumber\":1,\"LevelCount\":5,", 0), 0u);
}
