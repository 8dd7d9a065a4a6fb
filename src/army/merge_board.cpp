#include "army/merge_board.h"

#include "engine/physics/physics_module.h"
#include "engine/render/camera.h"
#include "levels/levels_system.h"

namespace game {

UnitGroup* GroupAt(const engine::GameObject* node) {
    if (!node || !node->activeInHierarchy()) return nullptr;
    if (UnitGroup* g = node->GetComponent<UnitGroup>()) return g;
    for (const auto& child : node->children())
        if (UnitGroup* g = GroupAt(child.get())) return g;
    return nullptr;
}

RoomRef* RoomOf(const engine::GameObject* obj) { return obj ? obj->GetComponentInParent<RoomRef>() : nullptr; }

engine::GameObject* UnitPointOf(const RoomRef* room) { return room ? room->UnitPoint.get() : nullptr; }

namespace {
// The lifted group, when it was taken from this unit point and still exists.
UnitGroup* LiftedFrom(const engine::GameObject* point) {
    const MergeData& data = MergeSystem::Data();
    if (!point || data.LiftedFrom.get() != point) return nullptr;
    return data.LiftedGroup.get();
}
}  // namespace

UnitGroup* GroupInRoom(const MergeObject* tile) {
    if (!tile) return nullptr;
    const engine::GameObject* point = tile->gameObject().parent();
    if (UnitGroup* g = GroupAt(point)) return g;
    return LiftedFrom(point);
}

bool RoomIsFree(const RoomRef* room) {
    const engine::GameObject* point = UnitPointOf(room);
    return point && !GroupAt(point) && !LiftedFrom(point);
}

MergeObject* TileUnderPointer(const engine::Camera* camera, engine::Vec2 screen) {
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    // Picked every frame a drag is held: the hit buffer keeps its capacity, so a warm pick does
    // not allocate. Picks run one at a time on the thread that runs the world.
    thread_local std::vector<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(ray, kPickDistance, hits);
    for (const engine::RaycastHit& hit : hits)
        if (const engine::Collider* c = hit.collider.get())
            if (MergeObject* tile = c->gameObject().GetComponent<MergeObject>()) return tile;
    return nullptr;
}

void ClearDrag(MergeData& data) {
    data.SelectMergeObject.Reset();
    data.OverMergeObject.Reset();
    data.SelectUnitGroup.Reset();
    data.OverUnitGroup.Reset();
    data.MergeStatus = MergeStatus::None;
}

std::vector<TowerData> ReadCastleLayout(const CastleObject& castle) {
    std::vector<TowerData> list;
    const CastleRef* ref = castle.Ref.get();
    const engine::GameObject* towers = ref ? ref->Towers.get() : nullptr;
    if (!towers) return list;
    for (const auto& child : towers->children()) {
        if (!child->activeSelf()) continue;  // a tower being cleared away by a rebuild
        const TowerRef* tower = child->GetComponent<TowerRef>();
        if (!tower) continue;
        TowerData td;
        td.Position = child->transform().localPosition();
        td.TowerID = tower->ID;
        if (const engine::GameObject* roomPoint = tower->RoomPoint.get())
            if (const RoomRef* room = roomPoint->GetComponentInChildren<RoomRef>()) {
                td.RoomID = room->ID;
                const engine::GameObject* point = UnitPointOf(room);
                const UnitGroup* group = GroupAt(point);
                if (!group) group = LiftedFrom(point);
                if (group) td.UnitID = group->ID;
            }
        list.push_back(td);
    }
    return list;
}

void SetWorkingTowers(std::vector<TowerData> list) {
    // Only the blue castle's run-time preset holds the working list; an authored layout (before
    // the first build) is never written.
    if (CastleObject* blue = CastleSystem::Data().BlueCastle.get())
        if (blue->Preset && blue->Preset->assetPath.empty()) blue->Preset->Towers = list;
    LevelsSystem::Data().LevelStore.Towers = std::move(list);
}

}  // namespace game
