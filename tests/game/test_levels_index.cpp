// The level index rule and the checks that keep the level list playable.
#include <gtest/gtest.h>

#include "engine/content/errors.h"
#include "levels/level_index.h"
#include "levels/levels_system.h"

using namespace game;

// The rule traced: up to C the index is N - 1 and the loop is 1, and after that the entries S - 1
// to C - 1 repeat. For N = 20, S = 2, C = 10 the tail has 9 entries, and N = 11 opens loop 2 at
// index 1, so 20 lies 9 further on and opens loop 3 at index 1.
TEST(LevelIndexRule, PlaysTheListThenRepeatsItsTail) {
    struct Case {
        int number, start, count;
        int index, loop;
    };
    const Case cases[] = {
        {1, 2, 10, 0, 1},   {1, 1, 1, 0, 1},    {1, 7, 7, 0, 1},   // number 1: entry 0 whatever the settings
        {3, 2, 10, 2, 1},   {10, 2, 10, 9, 1},  {11, 2, 10, 1, 2},  // C = 10, S = 2
        {19, 2, 10, 9, 2},  {20, 2, 10, 1, 3},  {28, 2, 10, 9, 3},
        {10, 10, 10, 9, 1}, {11, 10, 10, 9, 2}, {57, 10, 10, 9, 48},  // S = C: only the last repeats
        {2, 1, 3, 1, 1},    {4, 1, 3, 0, 2},    {9, 1, 3, 2, 3},     // S = 1: the whole list repeats
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N=" << c.number << " S=" << c.start << " C=" << c.count);
        LevelIndex r = ComputeLevelIndex(c.number, c.start, c.count);
        EXPECT_EQ(r.index, c.index);
        EXPECT_EQ(r.loop, c.loop);
    }
}

// Callers may index the list with the result without checking the settings first, but an empty
// list gives -1 and has to be handled. With S = 0 read as 1 and C = 3, number 5 is the second
// entry of the second pass, index 1.
TEST(LevelIndexRule, StaysInsideTheListForSettingsValidationRejects) {
    EXPECT_EQ(ComputeLevelIndex(5, 0, 3).index, 1);   // S below 1 read as 1
    EXPECT_EQ(ComputeLevelIndex(5, 9, 3).index, 2);   // S past C read as C
    EXPECT_EQ(ComputeLevelIndex(0, 2, 3).index, 0);   // a number below 1
    EXPECT_EQ(ComputeLevelIndex(4, 2, 0).index, -1);  // no levels: no entry
}

// GetLevelIndex takes its number from the shared level data and its list from the live
// LevelsSystem, and writes LevelLoop as a side effect.
TEST(LevelIndexRule, GetLevelIndexSetsTheLoop) {
    engine::World world;
    auto* sys = world.CreateObject("Levels")->AddComponent<LevelsSystem>();
    sys->settings = std::make_shared<LevelsSettings>();
    for (int i = 0; i < 10; ++i) sys->settings->Levels.push_back(std::make_shared<LevelPreset>());
    // StartLevelLoop is left at its default, and index 1 in loop 3 is what a start of 2 gives.
    LevelsSystem::Data().LevelNumber = 20;
    EXPECT_EQ(GetLevelIndex(), 1);
    EXPECT_EQ(LevelsSystem::Data().LevelLoop, 3);
    // Going back to a number inside the list must bring the loop back to 1, so it is computed
    // afresh and not counted up.
    LevelsSystem::Data().LevelNumber = 3;
    EXPECT_EQ(GetLevelIndex(), 2);
    EXPECT_EQ(LevelsSystem::Data().LevelLoop, 1);
}

TEST(LevelsValidation, ReportsWhatAndWhere) {
    LevelsSettings s;
    engine::ErrorSink sink;
    sink.SetScope("settings/Levels.json", "/fields");
    ValidateLevelsSettings(s, sink);
    ASSERT_EQ(sink.size(), 1u);
    EXPECT_NE(sink.messages()[0].find("settings/Levels.json:/fields/Levels"), std::string::npos) << sink.messages()[0];

    for (int i = 0; i < 3; ++i) {
        auto lp = std::make_shared<LevelPreset>();
        lp->CastleRed = std::make_shared<CastlePreset>();
        s.Levels.push_back(lp);
    }
    s.StartLevelLoop = 2;
    EXPECT_TRUE(ValidateLevelsSettings(s).empty());

    // A start of 4 lies past the 3 levels. The two messages come in a fixed order, the loop start
    // before the level entries.
    s.StartLevelLoop = 4;
    s.Levels[2]->CastleRed.reset();
    // Clear drops the messages but keeps the scope, so the paths below still begin with /fields.
    sink.Clear();
    ValidateLevelsSettings(s, sink);
    ASSERT_EQ(sink.size(), 2u);
    EXPECT_NE(sink.messages()[0].find("/fields/StartLevelLoop"), std::string::npos) << sink.messages()[0];
    // The path counts entries from 0 and the text counts levels from 1, so entry 2 is level 3.
    EXPECT_NE(sink.messages()[1].find("/fields/Levels/2: level 3 has no red castle"), std::string::npos)
        << sink.messages()[1];
}
