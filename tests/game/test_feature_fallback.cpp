// A feature whose singleton is missing from the scene: the accessors hand out a detached record
// that lives as long as the scene of the current world, never one shared by every world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_system.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "support/trace_capture.h"

using namespace game;

TEST(MissingFeature, ADetachedRecordEndsWithItsWorld) {
    kf_support::TraceCapture errors;
    int calls = 0;
    {
        engine::World first;
        GameSystem::Events().GameReady += [&] { ++calls; };
        GameSystem::Data().GamePause = true;
        GameSystem::Events().GameReady.Raise();
        EXPECT_EQ(calls, 1);
    }
    engine::World second;
    EXPECT_EQ(GameSystem::Events().GameReady.Count(), 0u) << "the first world's subscription outlived it";
    EXPECT_FALSE(GameSystem::Data().GamePause);
    GameSystem::Events().GameReady.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors.Errors(), (std::vector<std::string>{"GameSystem is missing from the scene",
                                                      "GameSystem is missing from the scene"}))
        << "once per world, naming the feature";
}

TEST(MissingFeature, ADetachedRecordEndsWithItsSceneAndTwoWorldsDoNotShareOne) {
    kf_support::TraceCapture errors;
    engine::World a;
    GameSystem::Events().GameReady += [] {};
    GameSystem::Data().GamePause = true;
    a.Clear();  // a scene switch
    EXPECT_EQ(GameSystem::Events().GameReady.Count(), 0u);
    EXPECT_FALSE(GameSystem::Data().GamePause);

    GameSystem::Data().GamePause = true;
    engine::World b;  // current now
    EXPECT_FALSE(GameSystem::Data().GamePause);
    // A singleton in another world is not this world's.
    b.CreateObject("Game")->AddComponent<GameSystem>()->data.GameActive = true;
    EXPECT_TRUE(GameSystem::Data().GameActive);
    a.MakeCurrent();
    EXPECT_FALSE(GameSystem::Data().GameActive);
    EXPECT_TRUE(GameSystem::Data().GamePause);
}
