// The level feature: the level object and its state, the level list, the stored progress and
// the slots that sequence a level load.
//
// No central component drives the level state: each owner of a step polls
// LevelsData.CurrentLevel.State in its late hook and moves it on when its condition holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "castle/castle_system.h"
#include "core/feature.h"
#include "engine/core/slot.h"
#include "levels/level_store.h"

namespace game {

enum class LevelState : int32_t {
    None = 0,
    BlueMerge = 10,
    BlueShowRedCastle = 11,
    BlueAimReady = 20,
    BlueAimProgress = 21,
    BlueFire = 22,
    BlueArrowsFly = 23,
    BlueArrowsFlyEnd = 24,
    RedAimReady = 30,
    RedAimProgress = 31,
    RedFire = 32,
    RedArrowsFly = 33,
    RedArrowsFlyEnd = 34,
    BattleComplete = 40,
    TutorStep1 = 101,
    TutorStep2 = 102,
};
BOOST_DESCRIBE_ENUM(LevelState, None, BlueMerge, BlueShowRedCastle, BlueAimReady, BlueAimProgress, BlueFire,
                    BlueArrowsFly, BlueArrowsFlyEnd, RedAimReady, RedAimProgress, RedFire, RedArrowsFly,
                    RedArrowsFlyEnd, BattleComplete, TutorStep1, TutorStep2)

// A battle is under way from the start button to its end: the red-castle preview and every
// state of both turns. The merge phase, a level being rebuilt and a finished battle are not.
// (levels/level_state_rules.cpp; the battle screen, the pause menu and the music read it.)
bool BattleUnderWay(LevelState state);

// The level state as a field: it reads as a LevelState, and every assignment of a new value
// writes its `state` trace line (from, to as integers) at once, so runs can be followed from
// outside and every change is seen, several in one frame included. Copying a level object, or
// reading it from content, copies the state without a line: that is no change of a level.
class LevelStateField {
public:
    using WrappedValue = LevelState;
    LevelStateField() = default;
    LevelStateField(LevelState s) : value_(s) {}  // NOLINT: reads and initialises as the enum
    LevelStateField& operator=(LevelState s);
    operator LevelState() const { return value_; }
    LevelState get() const { return value_; }

private:
    LevelState value_ = LevelState::None;
};

// On the root of the level's content: references to its parts. Authored; nothing reads them.
class LevelRef : public engine::Component {
    KF_COMPONENT(LevelRef)
    engine::Ref<engine::GameObject> LevelStartPoint;
    engine::Ref<engine::GameObject> LevelFinishPoint;
    engine::Ref<engine::GameObject> Blocks;
};
BOOST_DESCRIBE_STRUCT(LevelRef, (), (LevelStartPoint, LevelFinishPoint, Blocks))

// One level of the list. The load reads only CastleRed.
class LevelPreset : public engine::Asset {
    KF_ASSET(LevelPreset)
    std::string Name;
    std::string Icon;
    engine::Ref<LevelRef> Template;
    engine::AssetPtr<CastlePreset> CastleRed;
};
BOOST_DESCRIBE_STRUCT(LevelPreset, (), (Name, Icon, Template, CastleRed))

// The level object. It lives on an object that is never destroyed: the whole game reads it
// through LevelsData.CurrentLevel, and a load replaces only Preset and State.
class LevelObject : public engine::Component {
    KF_COMPONENT(LevelObject)
    engine::AssetPtr<LevelPreset> Preset;
    engine::Ref<LevelRef> Ref;  // the parts of the level's content
    LevelStateField State;  // the one way to change it is to assign it
};
BOOST_DESCRIBE_STRUCT(LevelObject, (), (Preset, Ref, State))

class LevelsSettings : public engine::Asset {
    KF_ASSET(LevelsSettings)
    std::string StoreName = "level_data";  // preference-store key of the level progress record
    bool ClearSavedData = false;           // when true stored progress is ignored at load
    int StartLevelLoop = 2;                // 1-based number of the first level that repeats
    std::vector<engine::AssetPtr<LevelPreset>> Levels;        // in playing order
    std::vector<engine::AssetPtr<CastlePreset>> BlueCastles;  // merged in one per battle
};
BOOST_DESCRIBE_STRUCT(LevelsSettings, (), (StoreName, ClearSavedData, StartLevelLoop, Levels, BlueCastles))

struct LevelsData {
    KF_RECORD(LevelsData)
    engine::Ref<LevelObject> CurrentLevel;  // wired in the scene
    // The record last loaded; its Towers is the blue castle's working tower list.
    game::LevelStore LevelStore;
    int BlueCastleIndex = 0;      // blue layout merged in at the next load
    int BlueArcherCounter = 0;    // archers bought so far
    int BlueBallistaCounter = 0;  // ballistas bought so far
    std::vector<int> UsedUnits;   // unit kinds whose information popup has been shown
    int LevelNumber = 0;          // 1-based number of the level to play
    int LevelCount = 0;           // level loads so far, replays included
    int LevelLoop = 0;            // 1-based pass through the level list
    float TimeStart = 0;          // game clock when the level finished loading
    float Progress = 0;           // percentage of the red army destroyed
    bool IsWin = false;
};
BOOST_DESCRIBE_STRUCT(LevelsData, (),
                      (CurrentLevel, LevelStore, BlueCastleIndex, BlueArcherCounter, BlueBallistaCounter, UsedUnits,
                       LevelNumber, LevelCount, LevelLoop, TimeStart, Progress, IsWin))

struct LevelsEvents {
    engine::Slot<void()> LevelLoad{"LevelsEvents.LevelLoad"};
    engine::Slot<void()> LevelInit{"LevelsEvents.LevelInit"};
    engine::Slot<void()> LevelClear{"LevelsEvents.LevelClear"};
    engine::Slot<void()> LevelLoaded{"LevelsEvents.LevelLoaded"};
    engine::Slot<void()> LevelStart{"LevelsEvents.LevelStart"};
    engine::Slot<void()> LevelEnd{"LevelsEvents.LevelEnd"};
    engine::Slot<void()> LevelComplete{"LevelsEvents.LevelComplete"};
    engine::Slot<void()> LevelFail{"LevelsEvents.LevelFail"};
    engine::Slot<void()> LevelRestart{"LevelsEvents.LevelRestart"};
    engine::Slot<void()> LevelStageStart{"LevelsEvents.LevelStageStart"};
    engine::Slot<void()> LevelNext{"LevelsEvents.LevelNext"};
};

KF_FEATURE_SYSTEM(Levels)

// The level index rule (levels/level_index.h) on LevelsData.LevelNumber and LevelsSettings: the
// entry of LevelsSettings.Levels to play, -1 when the list is empty. Sets LevelsData.LevelLoop.
// Declared with the records because other features' loaders (the castle's) need the same entry.
int GetLevelIndex();

}  // namespace game
