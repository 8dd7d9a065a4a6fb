/*
 * Drives the game from start-up to a playable level through event slots. Start asks for the stored
 * data, its arrival requests a level, and the loaded level lifts the pause set in Awake. Restart
 * and next level join the same path at the load request.
 */
#include "core/game_logic.h"

#include "core/store_system.h"
#include "levels/levels_system.h"

namespace game {

void GameLogic::Awake() {
    if (engine::World* w = world()) w->SetTargetFrameRate(1000);
    GameSystem::Data().GamePause = true;
    StoreSystem::Events().StoreDataLoaded += [this] { StoreDataLoaded(); };
    auto& lv = LevelsSystem::Events();
    lv.LevelNext += [this] { LevelNext(); };
    lv.LevelRestart += [this] { LevelRestart(); };
    lv.LevelLoaded += [this] { LevelLoaded(); };
    lv.LevelComplete += [this] { LevelComplete(); };
    lv.LevelFail += [this] { LevelFail(); };
}

void GameLogic::Start() { StoreSystem::Events().StoreDataLoad.Raise(); }

void GameLogic::StoreDataLoaded() { LevelRestart(); }

void GameLogic::LevelRestart() { LevelsSystem::Events().LevelLoad.Raise(); }

void GameLogic::LevelNext() {
    // Raised before the load request, so its handlers already see the new number; a plain restart
    // keeps the old one.
    LevelsSystem::Data().LevelNumber += 1;
    LevelRestart();
}

void GameLogic::LevelLoaded() {
    LevelsData& lv = LevelsSystem::Data();
    lv.LevelCount += 1;
    lv.TimeStart = world() ? static_cast<float>(world()->time()) : 0.0f;
    lv.Progress = 0;
    lv.IsWin = false;
    GameData& g = GameSystem::Data();
    g.GameActive = true;
    // A level that finishes loading while the app is in the background stays paused until the
    // app comes back.
    if (_inBackground) _pauseBeforeBackground = false;
    else g.GamePause = false;
    GameSystem::Events().GameReady.Raise();
    // The save is requested last, after the level's counters are updated and GameReady has been
    // raised.
    StoreSystem::Events().StoreDataSave.Raise();
}

void GameLogic::OnApplicationPause(bool pauseStatus) {
    GameData& g = GameSystem::Data();
    if (pauseStatus) {
        // A repeated pause call must not get past this point: it would store the flag that the
        // first call set, and the game would stay paused on return.
        if (_inBackground) return;
        _inBackground = true;
        _pauseBeforeBackground = g.GamePause;
        if (!g.GamePause) g.GamePause = true;
    } else {
        if (!_inBackground) return;
        _inBackground = false;
        if (g.GamePause != _pauseBeforeBackground) g.GamePause = _pauseBeforeBackground;
    }
}

void GameLogic::GameFinal() { GameSystem::Data().GamePause = true; }

void GameLogic::GameEnd() {
    GameSystem::Data().GamePause = true;
    // LevelLoaded resets IsWin to false, so a level counts as failed unless something has set it
    // since.
    if (LevelsSystem::Data().IsWin) LevelsSystem::Events().LevelComplete.Raise();
    else LevelsSystem::Events().LevelFail.Raise();
}

}  // namespace game
