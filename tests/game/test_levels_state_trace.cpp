// The `state` trace line: every assignment of a new level state writes one at once, however
// many changes a frame holds; copies and content reads write none.
#include <gtest/gtest.h>

#include "engine/core/type_record.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "levels/levels_system.h"

using namespace engine;
using namespace game;

TEST(LevelStateTraceLine, EveryChangeIsTracedAtOnce) {
    std::vector<std::string> lines;
    Trace::SetSink([&](const std::string& l) { lines.push_back(l); });
    World world;
    auto* level = world.CreateObject("Level")->AddComponent<LevelObject>();
    level->State = LevelState::None;  // no change, no line
    EXPECT_TRUE(lines.empty());
    // Two changes inside one hook, as the castle construction makes them: both are seen.
    level->State = LevelState::BlueMerge;
    level->State = LevelState::BlueShowRedCastle;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("kind":"state","from":0,"to":10)"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("from":10,"to":11)"), std::string::npos);
    world.Step(1.0 / 60);
    EXPECT_EQ(lines.size(), 2u) << "nothing is reported again at the frame's end";
    EXPECT_EQ(level->State, LevelState::BlueShowRedCastle);

    // A copy of the level object and a record read from JSON change no level.
    GameObject* copy = world.Instantiate(level->gameObject(), nullptr);
    EXPECT_EQ(copy->GetComponent<LevelObject>()->State, LevelState::BlueShowRedCastle);
    JsonReader r;
    r.strict = false;
    ReadFields(*level, Json::parse(R"({"State":20})"), r);
    EXPECT_EQ(level->State, LevelState::BlueAimReady);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(WriteFields(*level, JsonWriter{})["State"], Json(20)) << "stored and printed as the integer";
    Trace::SetSink(nullptr);
}
