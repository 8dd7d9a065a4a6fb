// The merge board's scene lookups its three components share; the decision rule itself is
// pure, in army/merge_rules.h.
//
// A tile stands under its room's unit point, and the room's unit group, if any, is another
// child of the same unit point. The group lifted by a drag leaves its room while it flies; the
// board keeps treating it as standing in that room (MergeData.LiftedFrom) wherever a room's
// occupant matters: the free-room rule and the layout save.
#pragma once

#include <vector>

#include "army/merge_rules.h"
#include "army/merge_system.h"
#include "castle/castle_system.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace game {

// The first unit group at or under node on an active object; null when none (or no node).
UnitGroup* GroupAt(const engine::GameObject* node);
// The room the object stands in: the first active RoomRef among it and its ancestors.
RoomRef* RoomOf(const engine::GameObject* obj);
// The room's unit point, or null without a room or a point.
engine::GameObject* UnitPointOf(const RoomRef* room);
// The group standing in the tile's room (the first group under the tile's parent node); a lifted
// group counts in the room it was taken from.
UnitGroup* GroupInRoom(const MergeObject* tile);
// A room is free when no group stands in it: none under its unit point, and it is not the room a
// lifted group was taken from. A room without a unit point is never free.
bool RoomIsFree(const RoomRef* room);

// The tile under a screen point: the first hit of the camera's ray (up to kPickDistance) whose
// collider's object carries a MergeObject; null when none or without a camera.
MergeObject* TileUnderPointer(const engine::Camera* camera, engine::Vec2 screen);
inline constexpr float kPickDistance = 100;

// Ends a drag without applying it: no tile picked or hovered, no group, status None.
void ClearDrag(MergeData& data);

// The blue castle's layout as it stands: one record per direct child of Ref.Towers carrying a
// TowerRef (inactive children, being cleared by a rebuild, are left out), with the kind of the first active room at or
// under its room point and of the group standing there (a lifted group counts at home).
std::vector<TowerData> ReadCastleLayout(const CastleObject& castle);
// Makes list the player's working tower list: the level record's Towers and the blue castle's
// preset Towers, written together so the two never differ.
void SetWorkingTowers(std::vector<TowerData> list);

}  // namespace game
