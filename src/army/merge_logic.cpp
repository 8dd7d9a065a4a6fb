/*
 * Keeps tiles standing on the blue rooms during BlueMerge, and either finishes a drag or judges
 * the hovered tile. MergeSelectLogic writes the picked and hovered objects into MergeData;
 * Evaluate turns them into a MergeStatus stored there, and on release Complete carries out that
 * status through Move, Change or Merge. Those three look up all they need before changing
 * anything, so a missing part leaves the board as it was. Each success starts a delayed layout
 * save.
 */
#include "army/merge_logic.h"

#include <algorithm>

#include "army/merge_board.h"
#include "army/merge_feedback.h"
#include "core/game_system.h"
#include "core/store_system.h"
#include "core/tools.h"
#include "engine/core/log.h"
#include "levels/levels_system.h"

namespace game {

namespace {
// Without a current level the answer is None, which matches neither state LateUpdate acts on, so
// the board stays idle.
LevelState State() {
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    return level ? level->State.get() : LevelState::None;
}

// Into the unit point, keeping its world rotation and scale, at local position zero.
void Reparent(UnitGroup* group, engine::GameObject* point) {
    group->transform().SetParent(&point->transform(), true);
    group->transform().SetLocalPosition({});
}

// The first entry with this ID wins; empty entries are passed over.
UnitGroup* BlueTemplate(int id) {
    for (const auto& g : CastleSystem::Settings().BlueUnits)
        if (UnitGroup* t = g.get(); t && t->ID == id) return t;
    return nullptr;
}
}  // namespace

void MergeLogic::Awake() {
    LevelsSystem::Events().LevelRestart += [this] { LevelRestart(); };
    MergeSystem::Events().SaveBlueCastle += [this] { SaveBlueCastle(); };
}

void MergeLogic::LateUpdate() {
    if (GameSystem::Data().GamePause) return;
    const LevelState state = State();
    // Has to come before the BlueMerge check below, which returns in this state and would leave
    // the tiles standing.
    if (state == LevelState::BlueAimReady && !_merges.empty()) DestroyTiles();
    if (state != LevelState::BlueMerge) return;
    // Tiles go with their rooms when a castle is rebuilt: a list of dead tiles must not stop the
    // new castle from getting its own.
    const size_t dropped = std::erase_if(_merges, [](const engine::Ref<MergeObject>& t) { return !t.get(); });
    // CreateTiles passes over rooms that still hold a tile, so a partial loss only fills the gaps:
    // if 2 of 5 tiles died, the other 3 stay.
    if (_merges.empty() || dropped) CreateTiles();

    // A release acts on the status already stored, because this branch returns before Evaluate can
    // run.
    if (world()->input().pointerReleased()) {
        Complete();
        ResetBookkeeping();
        return;
    }
    const MergeData& data = MergeSystem::Data();
    if (!data.SelectUnitGroup) {
        // Forgetting the hovered tile here lets the next drag be evaluated even when it starts on
        // the same tile as the last one.
        ResetBookkeeping();
        return;
    }
    _moveUnitGroup = data.SelectUnitGroup;
    // Leaving all tiles also counts as a change: the null tile differs from the remembered one, so
    // Evaluate runs and replaces the old status.
    if (_overMergeObject.get() == data.OverMergeObject.get()) return;
    Evaluate();
}

void MergeLogic::Evaluate() {
    MergeData& data = MergeSystem::Data();
    _targetUnitGroup.Reset();
    _overMergeObject = data.OverMergeObject;
    const MergeObject* tile = data.OverMergeObject.get();
    const UnitGroup* select = data.SelectUnitGroup.get();
    const UnitGroup* over = data.OverUnitGroup.get();
    MergeCase c;
    c.hoveredTile = tile && UnitPointOf(RoomOf(&tile->gameObject()));
    // An absent group gives ID 0 below, so this flag is what tells "no group" from a group whose
    // ID is 0.
    c.overGroup = over != nullptr;
    c.sameGroup = over && over == select;
    c.selectID = select ? select->ID : 0;
    c.overID = over ? over->ID : 0;
    c.overMergeID = over ? over->MergeID : 0;
    data.MergeStatus = DecideMergeStatus(c);
    if (data.MergeStatus == MergeStatus::Merge || data.MergeStatus == MergeStatus::Change)
        _targetUnitGroup = data.OverUnitGroup;
}

void MergeLogic::Complete() {
    MergeData& data = MergeSystem::Data();
    switch (data.MergeStatus) {
        case MergeStatus::Move: Move(data); break;
        case MergeStatus::Change: Change(data); break;
        case MergeStatus::Merge: Merge(data); break;
        case MergeStatus::None:
        case MergeStatus::Error: break;
    }
    // Runs whether or not the operation succeeded, since the bool results are ignored: a failed
    // drop ends the drag too.
    ClearDrag(data);
}

bool MergeLogic::Move(const MergeData& data) {
    UnitGroup* group = data.SelectUnitGroup.get();
    const MergeObject* tile = data.OverMergeObject.get();
    engine::GameObject* point = UnitPointOf(RoomOf(tile ? &tile->gameObject() : nullptr));
    if (!group || !point) return false;
    Reparent(group, point);
    SaveBlueCastle();
    return true;
}

bool MergeLogic::Change(const MergeData& data) {
    UnitGroup* group = data.SelectUnitGroup.get();
    UnitGroup* other = data.OverUnitGroup.get();
    if (!group || !other) return false;
    // Both unit points are found before either group moves. After the first Reparent, the dragged
    // group's room would be the other one, and both groups would end up there.
    engine::GameObject* home = UnitPointOf(RoomOf(&group->gameObject()));
    engine::GameObject* there = UnitPointOf(RoomOf(&other->gameObject()));
    if (!home || !there) return false;
    Reparent(group, there);
    Reparent(other, home);
    SaveBlueCastle();
    return true;
}

bool MergeLogic::Merge(const MergeData& data) {
    UnitGroup* group = data.SelectUnitGroup.get();
    UnitGroup* other = data.OverUnitGroup.get();
    const MergeObject* tile = data.OverMergeObject.get();
    engine::GameObject* target = UnitPointOf(RoomOf(tile ? &tile->gameObject() : nullptr));
    if (!group || !other || !target) return false;
    // The MergeID of a group is the ID of the kind it turns into: with ID 1 and MergeID 2, the
    // template with ID 2 is built.
    UnitGroup* tmpl = BlueTemplate(group->MergeID);
    if (!tmpl) {
        // Both groups stay: losing them for a kind that cannot be built would cost the player.
        engine::Log::Error("merge board: no blue unit group of kind " + std::to_string(group->MergeID) +
                           " in CastleSettings.BlueUnits; the merge is not made");
        return false;
    }
    UnitGroup* made = Tools::AddObject<UnitGroup>(tmpl, &target->transform(), false);
    if (!made) return false;
    auto& units = UnitsSystem::Events();
    units.InitUnitGroup.Raise(made);
    // Neither old group is read after its raise, so a handler is free to destroy it.
    units.RemoveUnitGroup.Raise(group);
    units.RemoveUnitGroup.Raise(other);
    // The effect is optional; without a template the merge still completes. The copy is given its
    // destruction delay at once, so nobody has to track it.
    if (const engine::GameObject* fx = MergeSystem::Settings().FX_Merge.get())
        if (engine::GameObject* copy = Tools::AddObject(fx, &target->transform(), false))
            world()->Destroy(copy, kEffectLifetime);
    SaveBlueCastle();
    if (!made->Units.empty())
        if (UnitObject* first = made->Units[0].get()) MergeSystem::Events().MergeComplete.Raise(first);
    PlayVibration(VibrationEnum::HighLong);
    return true;
}

void MergeLogic::ResetBookkeeping() {
    _moveUnitGroup.Reset();
    _targetUnitGroup.Reset();
    _overMergeObject.Reset();
    _currentMergeObject.Reset();
}

void MergeLogic::CreateTiles() {
    const CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    const MergeObject* tmpl = MergeSystem::Settings().MergeObject.get();
    if (!blue || !tmpl) return;
    for (RoomRef* room : blue->gameObject().GetComponentsInChildren<RoomRef>(false)) {
        engine::GameObject* point = UnitPointOf(room);
        if (!point) {
            engine::Log::Warn("merge board: room " + room->gameObject().Path() + " has no UnitPoint; it gets no tile");
            continue;
        }
        // Looks at the room itself rather than at _merges, so calling CreateTiles again does not
        // stack a second tile.
        if (point->GetComponentInChildren<MergeObject>(true)) continue;  // it kept its tile
        if (MergeObject* tile = Tools::AddObject<MergeObject>(tmpl, &point->transform(), false))
            _merges.emplace_back(tile);
    }
}

void MergeLogic::DestroyTiles() {
    for (const auto& t : _merges)
        if (MergeObject* tile = t.get()) world()->Destroy(&tile->gameObject());
    // The empty list is also the signal for LateUpdate to create tiles on the next BlueMerge
    // frame.
    _merges.clear();
}

void MergeLogic::LevelRestart() {
    if (world()) DestroyTiles();
}

void MergeLogic::SaveBlueCastle() { StartRoutine(SaveCastle(CastleSystem::Data().BlueCastle)); }

// The castle handle is taken by value because the routine outlives its caller; a reference could
// dangle across the wait.
engine::Routine MergeLogic::SaveCastle(engine::Ref<CastleObject> castle) {
    co_await engine::WaitSeconds(kSaveDelay);
    const CastleObject* c = castle.get();
    // The castle may be destroyed during the wait; then nothing is written and the stored layout
    // stays as it was.
    if (!c) co_return;
    // The layout has to be set before the save is raised, or the save would go out with the
    // previous one.
    SetWorkingTowers(ReadCastleLayout(*c));
    StoreSystem::Events().StoreDataSave.Raise();
}

}  // namespace game
