// The `state` trace line: written at once through SetState, and at the end of the frame for a
// plain write of the field.
#include <gtest/gtest.h>

#include "engine/core/trace.h"
#include "levels/level_state_trace.h"

using namespace engine;
using namespace game;

TEST(LevelStateTraceLine, SetStateTracesAtOncePlainWritesAtFrameEnd) {
    std::vector<std::string> lines;
    Trace::SetSink([&](const std::string& l) { lines.push_back(l); });
    World world;
    world.Module<LevelStateTrace>();
    GameObject* g = world.CreateObject("Systems");
    auto* sys = g->AddComponent<LevelsSystem>();
    auto* level = world.CreateObject("Level")->AddComponent<LevelObject>();
    sys->data.CurrentLevel = level;
    world.Step(1.0 / 60);  // the trace starts watching the wired level object
    level->SetState(LevelState::BlueMerge);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("kind":"state","from":0,"to":10)"), std::string::npos);
    level->SetState(LevelState::BlueMerge);  // no change, no line
    level->State = LevelState::BlueShowRedCastle;
    EXPECT_EQ(lines.size(), 1u);
    world.Step(1.0 / 60);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(R"("from":10,"to":11)"), std::string::npos);
    world.Step(1.0 / 60);
    EXPECT_EQ(lines.size(), 2u);
    Trace::SetSink(nullptr);
}
