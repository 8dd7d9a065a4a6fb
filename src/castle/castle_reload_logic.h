// Rebuilds both castles at every level load (LevelsEvents.LevelInit): the blue one from the
// player's working tower list grown by the next blue layout, the red one from the level's
// layout; then the level enters BlueMerge.
//
// The blue castle builds from a run-time copy of its authored preset: the working tower list is
// written into that copy only, never into an authored layout.
#pragma once

#include "castle/castle_system.h"

namespace game {

class CastleReloadLogic : public engine::Component {
    KF_COMPONENT(CastleReloadLogic)
    // Creation: subscribes LevelInit.
    void Awake() override;

    // The level build: state None, both castles, state BlueMerge.
    void LevelInit();
    // Appends the towers of the next blue layout whose slots are new to the working tower list
    // and gives the list to the blue castle.
    void InitBlueCastleData();
    // The level index rule (also sets LevelsData.LevelLoop).
    int GetLevelIndex();
    // Clears the castle's previous content and builds it from its preset. Kinds without a
    // template are skipped and logged.
    void InitCastles(CastleObject* castle);

    // The template of each kind: the first entry of the list with the ID; null when none.
    static TowerRef* FindTower(int id);
    static RoomRef* FindRoom(int id);
    static UnitGroup* FindUnitGroup(int id, UnitSide side);
    static BalloonRef* FindBalloon(int id);
    static BonusRef* FindBonus(int id);

private:
    // The run-time copy the blue castle builds from (its Preset points at it after a build); a
    // copy of this component builds its own.
    engine::Transient<engine::AssetPtr<CastlePreset>> blueWorking_;
};
BOOST_DESCRIBE_STRUCT(CastleReloadLogic, (), ())

}  // namespace game
