// The merge board itself: puts a tile on every blue room while the level is in BlueMerge,
// decides the pending operation whenever the hovered tile changes, applies it on release (move
// into an empty room, swap two groups, or merge two groups of one kind into the next kind) and
// writes the blue castle's layout back 0.1 s after every change.
#pragma once

#include <vector>

#include "army/merge_system.h"
#include "castle/castle_system.h"
#include "core/hook_order.h"
#include "engine/core/routine.h"

namespace game {

class MergeLogic : public engine::Component {
    KF_COMPONENT(MergeLogic)
    KF_HOOK_ORDER(MergeLogic)
    // The wait between a change and the layout save; a merge effect's lifetime.
    static constexpr double kSaveDelay = 0.1;
    static constexpr double kEffectLifetime = 2;

    std::vector<engine::Ref<MergeObject>> _merges;  // the tiles this board created

    // Creation: subscribes LevelRestart and SaveBlueCastle.
    void Awake() override;
    // Every frame after all per-frame work, unless paused: removes the tiles once the battle is
    // under way, creates them on a merge frame without any, applies the operation on release and
    // re-evaluates the status when the hovered tile changed.
    void LateUpdate() override;

    // Applies the pending operation and clears the drag. An operation whose room, group or
    // merged kind cannot be found does nothing (it counts as None).
    void Complete();
    // Starts one layout save of the blue castle, 0.1 s from now.
    void SaveBlueCastle();
    // Destroys every tile (the board is left).
    void LevelRestart();

private:
    engine::Routine SaveCastle(engine::Ref<CastleObject> castle);
    void CreateTiles();
    void DestroyTiles();
    void Evaluate();
    bool Move(const MergeData& data);
    bool Change(const MergeData& data);
    bool Merge(const MergeData& data);
    void ResetBookkeeping();

    engine::Ref<UnitGroup> _moveUnitGroup;
    engine::Ref<UnitGroup> _targetUnitGroup;
    engine::Ref<MergeObject> _overMergeObject;  // hovered tile as last evaluated
    engine::Ref<MergeObject> _currentMergeObject;
};
BOOST_DESCRIBE_STRUCT(MergeLogic, (), (_merges))

}  // namespace game
