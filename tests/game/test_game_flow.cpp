// Start-up from scene load to a playable level, the pause flag, and repeated level loads.
#include "test_game_flow_world.h"

#include "engine/core/reflect.h"

using namespace game;
using kf_test::GameFlowWorld;

TEST_F(GameFlowWorld, StartUpLoadsTheRecordsThenTheLevelThenSaves) {
    BuildScene();
    EXPECT_TRUE(gd().GamePause) << "paused from creation until the first level has loaded";
    // The frame rate is already set when BuildScene returns, before any frame has been stepped.
    EXPECT_EQ(world.targetFrameRate(), 1000);

    Frames(1);
    EXPECT_EQ(StoreSystem::Data().Status, StoreStatus::Loading);
    EXPECT_EQ(storeLoadedFrame, -1) << "two records: one retired per frame";
    Frames(1);
    EXPECT_EQ(storeLoadedFrame, 2) << "completion on the second frame";
    EXPECT_EQ(StoreSystem::Data().Status, StoreStatus::Complete);
    EXPECT_EQ(levelInits, 0) << "the load waits 0.1 s after the clearing request";
    EXPECT_TRUE(gd().GamePause);

    RunUntilLoaded();
    // Two frames of store loading plus the 0.1 s wait give about 0.133 s as the earliest possible
    // time. The small tolerance absorbs the rounding of the summed frame steps.
    EXPECT_GE(world.time(), 2 * kDt + 0.1 - 1e-9);
    // An assertion, because the next line indexes the vector; it also proves LevelLoaded was
    // raised exactly once.
    ASSERT_EQ(stateAtLoaded.size(), 1u);
    EXPECT_EQ(stateAtLoaded[0], LevelState::BlueMerge) << "LevelLoaded comes after the castles are built";
    EXPECT_EQ(level->Preset, levels->Levels[0]);
    EXPECT_EQ(lv().LevelCount, 1);
    EXPECT_EQ(lv().LevelLoop, 1);
    EXPECT_FALSE(gd().GamePause);
    EXPECT_TRUE(gd().GameActive);
    // The start time is stamped when the level has loaded, not when the scene was built.
    EXPECT_FLOAT_EQ(lv().TimeStart, static_cast<float>(world.time()));

    const std::vector<std::string> expectedStart = {
        "StoreData Loading <<<===",
        "GetDataFromPrefs level_data: ",
        "GetDataFromPrefs wallet_data: ",
        "StoreData Load Complete",
    };
    std::vector<std::string> logs = trace.Logs();
    // Guards the begin() + 4 range below against a log that is too short.
    ASSERT_GE(logs.size(), expectedStart.size());
    EXPECT_EQ(std::vector<std::string>(logs.begin(), logs.begin() + 4), expectedStart);
    EXPECT_EQ(trace.FrameOf("StoreData Load Complete"), 2);

    // The save-all request of the level load writes both records at once, in the stored form.
    EXPECT_EQ(trace.Writes("level_data"),
              std::vector<std::string>{"{\"LevelNumber\":1,\"LevelCount\":1,\"BlueCastleIndex\":0,\"BlueArcherCounter\":0,"
                                       "\"BlueBallistaCounter\":0,\"UsedUnits\":[],\"AmountBombs\":2,\"Towers\":[],"
                                       "\"TutorStep\":0}"});
    EXPECT_EQ(trace.Writes("wallet_data"), std::vector<std::string>{"{\"Money\":30}"});
    // Both values are already written, yet the status stays Saving. The completion report follows
    // within the next two frames, so a write and its report must not be taken as one moment.
    EXPECT_EQ(StoreSystem::Data().Status, StoreStatus::Saving);
    Frames(2);
    EXPECT_EQ(storeSavedReports, 1);
    EXPECT_EQ(trace.Logs().back(), "StoreData Save Complete");
}

TEST_F(GameFlowWorld, ASecondRunRestoresTheRecordsAndCountsTheLoad) {
    // The preferences are filled before BuildScene adds the store logic, which reads them during
    // the first frames.
    ASSERT_TRUE(prefs().Set("level_data",
                            "{\"LevelNumber\":3,\"LevelCount\":1,\"BlueCastleIndex\":1,\"BlueArcherCounter\":4,"
                            "\"BlueBallistaCounter\":2,\"UsedUnits\":[1,41],\"AmountBombs\":3,"
                            "\"Towers\":[{\"Position\":{\"x\":1.5,\"y\":0.0,\"z\":-2.0},\"TowerID\":2,\"RoomID\":1,"
                            "\"UnitID\":3}],\"TutorStep\":10}"));
    ASSERT_TRUE(prefs().Set("wallet_data", "{\"Money\":250}"));
    BuildScene();
    RunUntilLoaded();
    EXPECT_EQ(lv().LevelNumber, 3);
    EXPECT_EQ(level->Preset, levels->Levels[2]) << "stored level number 3 plays entry 2";
    EXPECT_EQ(lv().LevelLoop, 1);
    // The stored count was 1 and this load adds one. It is the only field that differs between the
    // stored record and the one written back.
    EXPECT_EQ(lv().LevelCount, 2);
    EXPECT_FLOAT_EQ(WalletSystem::Data().Money, 250);
    // The records are compared as text, so the field order and number format matter as well as the
    // values.
    EXPECT_EQ(trace.Writes("level_data").back(),
              "{\"LevelNumber\":3,\"LevelCount\":2,\"BlueCastleIndex\":1,\"BlueArcherCounter\":4,"
              "\"BlueBallistaCounter\":2,\"UsedUnits\":[1,41],\"AmountBombs\":3,"
              "\"Towers\":[{\"Position\":{\"x\":1.5,\"y\":0.0,\"z\":-2.0},\"TowerID\":2,\"RoomID\":1,"
              "\"UnitID\":3}],\"TutorStep\":10}");
    EXPECT_EQ(trace.Writes("wallet_data").back(), "{\"Money\":250}");
}

TEST_F(GameFlowWorld, EveryLoadCountsReplaysIncludedAndOnlyTheLevelNumberStays) {
    BuildScene();
    RunUntilLoaded();
    LevelsSystem::Events().LevelRestart.Raise();  // the defeat screen's continue button
    // The argument is the total number of loads since the scene was built, not the number still to
    // come: the start-up load is the first, this restart the second.
    RunUntilLoaded(2);
    EXPECT_EQ(lv().LevelCount, 2);
    EXPECT_EQ(lv().LevelNumber, 1);
    LevelsSystem::Events().LevelNext.Raise();
    RunUntilLoaded(3);
    EXPECT_EQ(lv().LevelCount, 3);
    // Only LevelNext moves the level number, and number 2 plays entry 1 of the list.
    EXPECT_EQ(lv().LevelNumber, 2);
    EXPECT_EQ(level->Preset, levels->Levels[1]);
}

TEST_F(GameFlowWorld, TwoRestartsWithinTheWaitLoadTwice) {
    BuildScene();
    RunUntilLoaded();
    LevelsSystem::Events().LevelRestart.Raise();
    // Two frames are about 0.033 s, well inside the 0.1 s wait, so the second restart arrives
    // while the first is still pending.
    Frames(2);
    LevelsSystem::Events().LevelRestart.Raise();
    Frames(20);
    // The start-up load and both restarts each raise LevelInit: a pending load is neither
    // cancelled nor merged with a later one. Twenty frames, about 0.33 s, leave room for both
    // waits.
    EXPECT_EQ(levelInits, 3);
    EXPECT_EQ(stateAtLoaded.size(), 3u);
    EXPECT_EQ(lv().LevelCount, 3);
}

TEST_F(GameFlowWorld, ClearingRemovesTheLevelContentButKeepsTheLevelObject) {
    BuildScene();
    engine::GameObject* point = world.CreateObject("LevelStart");  // an authored part of the level
    point->transform().SetParent(&levelContent->transform(), false);
    engine::GameObject* perLevel = world.CreateObject("PerLevel");
    perLevel->transform().SetParent(&level->transform(), false);
    // Can only be set after BuildScene, which creates the logic object. The clearing empties this
    // node, while point hangs under the level content outside it.
    logic->GetComponent<LevelClearLogic>()->ContentRoot.Reset(perLevel);
    RunUntilLoaded();
    engine::GameObject* leftover = world.CreateObject("Leftover");
    leftover->transform().SetParent(&perLevel->transform(), false);
    // A Ref tests false once its object is destroyed, so it can still be asked after the frame in
    // which the raw pointer becomes invalid.
    engine::Ref<engine::GameObject> leftoverRef(leftover), pointRef(point);
    engine::Ref<LevelObject> levelRef(level);

    LevelsSystem::Events().LevelRestart.Raise();
    // The raw pointer may still be used here, because destruction waits for the end of the frame.
    EXPECT_FALSE(leftover->activeSelf()) << "cleared content goes inactive at once";
    EXPECT_EQ(level->State, LevelState::BlueMerge);
    Frames(1);
    EXPECT_FALSE(leftoverRef) << "and is destroyed at the end of the frame";
    ASSERT_TRUE(levelRef) << "the level object is never destroyed";
    EXPECT_TRUE(pointRef) << "nor are the level's authored parts";
    // Only the children of the content root are cleared; the root itself survives and stays active
    // for the next load.
    EXPECT_TRUE(perLevel->activeSelf());
    RunUntilLoaded(2);
    EXPECT_EQ(LevelsSystem::Data().CurrentLevel.get(), level);
    EXPECT_EQ(level->Ref.get(), levelContent);
    EXPECT_EQ(level->State, LevelState::BlueMerge);
}

TEST_F(GameFlowWorld, UnplayableLevelSettingsStopTheLoadWithAnError) {
    struct Case {
        int levels;
        int startLoop;
        bool dropRedCastle;
        const char* expected;
    };
    const Case cases[] = {
        {0, 1, false, "the level list is empty"},
        {3, 4, false, "StartLevelLoop is 4, it must lie between 1 and 3"},
        {3, 0, false, "StartLevelLoop is 0"},
        {3, 2, true, "level 2 has no red castle"},
    };
    // One scene serves all cases. LevelsSystem holds the same settings object that SetLevels
    // edits, so each change takes effect without a rebuild.
    BuildScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        SetLevels(c.levels, c.startLoop);
        // Entry 1 is level 2, the level number chosen below, so the missing castle belongs to the
        // level about to be loaded.
        if (c.dropRedCastle) levels->Levels[1]->CastleRed.reset();
        levelInits = 0;
        // Dropping earlier lines keeps an error from a previous case from satisfying this one.
        trace.lines.clear();
        lv().LevelNumber = 2;
        LevelsSystem::Events().LevelLoad.Raise();
        // Ten frames are about 0.167 s, longer than the 0.1 s wait, so a load that was not stopped
        // would have raised LevelInit by now.
        Frames(10);
        EXPECT_EQ(levelInits, 0);
        bool found = false;
        for (const auto& e : trace.Errors())
            if (e.find(c.expected) != std::string::npos) found = true;
        EXPECT_TRUE(found);
    }
}

// ---- the pause flag ----

TEST_F(GameFlowWorld, ResumingDoesNotEndThePauseOfTheLoading) {
    BuildScene();
    // After one frame the store is still loading, so the pause comes from start-up when the app
    // goes to the background.
    Frames(1);
    world.SendApplicationPause(true);
    EXPECT_TRUE(gd().GamePause);
    world.SendApplicationPause(false);
    EXPECT_TRUE(gd().GamePause) << "the level has not loaded yet";
    RunUntilLoaded();
    EXPECT_FALSE(gd().GamePause);
}

TEST_F(GameFlowWorld, ResumingDoesNotEndThePauseOfTheBonusClaim) {
    BuildScene();
    RunUntilLoaded();
    gd().GamePause = true;  // the bonus claim panel holds the pause
    // The flag is already set when the app leaves, so coming back must restore true and not simply
    // clear it.
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    EXPECT_TRUE(gd().GamePause);
    gd().GamePause = false;  // the panel closes
    world.SendApplicationPause(true);
    EXPECT_TRUE(gd().GamePause) << "the background pauses a running level";
    // The flag is true by now because of the first notification. Remembering it again would
    // overwrite the running state, and the resume below would leave the level paused.
    world.SendApplicationPause(true);  // repeated notification: still restores the running state
    world.SendApplicationPause(false);
    EXPECT_FALSE(gd().GamePause);
    world.SendApplicationPause(false);  // a resume without a pause changes nothing
    EXPECT_FALSE(gd().GamePause);
}

TEST_F(GameFlowWorld, ALevelLoadedInTheBackgroundStaysPausedUntilTheAppComesBack) {
    BuildScene();
    // Two frames finish the store but not the 0.1 s wait, so the level load completes while the
    // app is in the background.
    Frames(2);
    world.SendApplicationPause(true);
    RunUntilLoaded();
    // The end of the load releases only its own hold on the pause. Whichever of the two finishes
    // last, the load or the background, clears the flag.
    EXPECT_TRUE(gd().GamePause);
    world.SendApplicationPause(false);
    EXPECT_FALSE(gd().GamePause);
}

TEST_F(GameFlowWorld, LevelStateChangesAreTraced) {
    BuildScene();
    RunUntilLoaded();
    level->State = LevelState::BlueShowRedCastle;
    Frames(1);
    std::vector<std::pair<int, int>> changes;
    for (const auto& l : trace.lines)
        if (l["kind"] == "state") changes.emplace_back(l["from"].get<int>(), l["to"].get<int>());
    // States are traced as numbers. The build moves None to BlueMerge, 0 to 10, and the assignment
    // above moves BlueMerge to BlueShowRedCastle, 10 to 11.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 10}, {10, 11}}));
}

TEST_F(GameFlowWorld, WithTheCastleBuildLevelLoadedComesInBlueMergeAndTheFirstLayoutIsSaved) {
    standInCastleBuild = false;
    auto layout = std::make_shared<CastlePreset>();
    layout->Side = UnitSide::Blue;
    TowerData slot;
    slot.Position = {-12, 0, 2};  // no tower kind: a slot without a model
    layout->Towers = {slot};
    levels->BlueCastles = {layout};
    // Passing false holds the usual logic back until the red castle is registered and
    // CastleReloadLogic exists; AddLogic then supplies the rest.
    BuildScene(false);
    engine::GameObject* red = world.CreateObject("RedCastle");
    CastleSystem::Data().RedCastle.Reset(red->AddComponent<CastleObject>());
    engine::GameObject* castleLogic = world.CreateObject("CastleLogic");
    castleLogic->AddComponent<CastleReloadLogic>();
    AddLogic();
    // Starting from a state that differs from BlueMerge proves that the castle build sets it.
    level->State = LevelState::BattleComplete;  // whatever the scene stored
    RunUntilLoaded();
    EXPECT_EQ(stateAtLoaded[0], LevelState::BlueMerge);
    EXPECT_EQ(CastleSystem::Data().RedCastle->Preset, levels->Levels[0]->CastleRed);
    // A slot without a tower kind is stored with TowerID 0. Only this part of the record is
    // searched for, since other fields surround it.
    EXPECT_NE(trace.Writes("level_data").back().find(
                  "\"Towers\":[{\"Position\":{\"x\":-12.0,\"y\":0.0,\"z\":2.0},\"TowerID\":0,\"RoomID\":0,\"UnitID\":0}]"),
              std::string::npos)
        << trace.Writes("level_data").back();
    EXPECT_TRUE(layout->Towers.size() == 1) << "the authored layout is not written";
}
