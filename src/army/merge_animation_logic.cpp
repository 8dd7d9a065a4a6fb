/*
 * Runs the visible side of a drag: each frame LateUpdate either ends the drag through PutBack or
 * goes through Lift, Glide and Tint. Lift detaches the picked group and PutBack undoes that, with
 * _unitSelect and _unitPoint carrying the state between them. Both also write the lift to
 * MergeData, where the board's room lookups read it.
 */
#include "army/merge_animation_logic.h"

#include <algorithm>

#include "army/merge_board.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "levels/levels_system.h"
#include "services/camera_system.h"

namespace game {

// Units without a model or animator are skipped, so a partly built group is accepted.
void SetFalling(const UnitGroup& group, bool falling) {
    for (const auto& ref : group.Units)
        if (const UnitObject* u = ref.get())
            if (const UnitRef* parts = u->Ref.get())
                if (engine::Animator* anim = parts->Animation.get()) anim->SetBool("Falling", falling);
}

namespace {
void TintTile(MergeObject* tile, const engine::Color& c) {
    if (!tile) return;
    if (const MergeRef* ref = tile->Ref.get())
        if (engine::MeshRenderer* r = ref->HexRenderer.get()) r->SetMaterialColor(c);
}
}  // namespace

void MergeAnimationLogic::Awake() {
    Camera();
    _plane = engine::Plane(engine::Vec3::Up(), engine::Vec3{0, kPlaneHeight, 0});
}

// Looks the camera up again while the ref is empty, so a rig that appears after Awake is still
// found; callers must handle null.
engine::Camera* MergeAnimationLogic::Camera() {
    if (!_camera)
        if (const CameraObject* rig = CameraSystem::Data().CameraObject.get())
            if (const CameraRef* ref = rig->Ref.get()) _camera = ref->camera;
    return _camera.get();
}

void MergeAnimationLogic::LateUpdate() {
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    MergeData& data = MergeSystem::Data();
    if (GameSystem::Data().GamePause || !level || level->State != LevelState::BlueMerge) {
        // The drag is over: its release may never be seen (a pause releases the pointer while
        // the board is stopped). The group goes home and nothing stays picked, or it would be
        // lifted again on the next merge frame without a press.
        if (lifted() || data.SelectUnitGroup) {
            // Both calls are needed: ClearDrag leaves LiftedGroup and LiftedFrom alone, and only
            // PutBack empties them.
            PutBack();
            ClearDrag(data);
        }
        return;
    }
    if (world()->input().pointerReleased()) {
        PutBack();
        // The picks stay in MergeData for the board's release step. Going on to Lift here would
        // take the group out again, because SelectUnitGroup is still set.
        return;
    }
    if (UnitGroup* group = data.SelectUnitGroup.get(); group && !_unitPoint) Lift(group);
    Glide();
    Tint();
}

void MergeAnimationLogic::Lift(UnitGroup* group) {
    engine::Transform* home = group->transform().parent();
    // Without a parent there is no room to return to. A group already in flight has none either,
    // so it cannot be lifted twice.
    if (!home) return;
    _unitPoint.Reset(&home->gameObject());
    _unitSelect.Reset(group);
    // The group glides in the plane facing the camera through its room: the castle stands
    // across the view, so a level plane would meet most pointer rays far off or not at all and
    // the group would fly out of sight.
    _flyPoint = group->transform().position();
    if (const engine::Camera* cam = Camera()) _plane = engine::Plane(cam->transform().forward() * -1.0f, _flyPoint);
    group->transform().SetParent(nullptr, true);
    SetFalling(*group, true);
    SetSolid(*group, false);
    MergeData& data = MergeSystem::Data();
    data.LiftedGroup.Reset(group);
    data.LiftedFrom = _unitPoint;
}

void MergeAnimationLogic::PutBack() {
    UnitGroup* group = _unitSelect.get();
    engine::GameObject* home = _unitPoint.get();
    // Emptied before the early returns below, so a vanished group leaves no stale lift behind and
    // a second call does nothing.
    _unitSelect.Reset();
    _unitPoint.Reset();
    MergeData& data = MergeSystem::Data();
    data.LiftedGroup.Reset();
    data.LiftedFrom.Reset();
    if (!group) return;
    SetFalling(*group, false);
    SetSolid(*group, true);
    if (!home) {
        engine::Log::Warn("merge board: the room of the dragged group " + group->gameObject().name +
                          " is gone; the group is removed");
        UnitsSystem::Events().RemoveUnitGroup.Raise(group);
        return;
    }
    group->transform().SetParent(&home->transform(), true);
    group->transform().SetLocalPosition({});
}

void MergeAnimationLogic::SetSolid(UnitGroup& group, bool solid) {
    if (solid) {
        for (const auto& ref : _madeTriggers)
            if (engine::Collider* c = ref.get()) c->isTrigger = false;
        _madeTriggers.clear();
        return;
    }
    _madeTriggers.clear();  // refs left by a group that went away while lifted
    // Colliders that are disabled or already triggers are not recorded, so putting the group back
    // does not turn them solid.
    for (engine::Collider* c : group.gameObject().GetComponentsInChildren<engine::Collider>(false))
        if (c->enabled && !c->isTrigger) {
            c->isTrigger = true;
            _madeTriggers.emplace_back(c);
        }
}

void MergeAnimationLogic::Glide() {
    UnitGroup* group = _unitSelect.get();
    if (!group) return;
    if (const engine::Camera* cam = Camera()) {
        const engine::Ray ray = cam->ScreenPointToRay(world()->input().pointerPosition());
        float enter = 0;
        // When the ray misses the plane, _flyPoint keeps its last value and the group goes on
        // towards that point.
        if (_plane.Raycast(ray, &enter)) _flyPoint = ray.GetPoint(enter) + engine::Vec3{0, kFlyLift, 0};
    }
    _flyPoint.y = std::max(_flyPoint.y, kMinFlyHeight);
    engine::Transform& t = group->transform();
    // Without the upper clamp a long frame would overshoot: at 0.2 s the product is 2, which would
    // carry the group as far beyond the target as it was short of it.
    const float k = std::clamp(world()->deltaTime() * kGlideRate, 0.0f, 1.0f);
    const engine::Vec3 p = t.position();
    t.SetPosition(p + (_flyPoint - p) * k);
}

void MergeAnimationLogic::Tint() {
    const MergeData& data = MergeSystem::Data();
    const MergeSettings& colors = MergeSystem::Settings();
    MergeObject* over = data.OverMergeObject.get();
    // Only a tile that was left is reset here; with no new tile under the pointer the stored ref
    // becomes empty too.
    if (MergeObject* old = _overMergeObject.get(); old && old != over) TintTile(old, colors.ColorOff);
    _overMergeObject.Reset(over);
    if (!over) return;
    // Repeated every frame, because the status can change while the same tile stays hovered.
    switch (data.MergeStatus) {
        case MergeStatus::Move:
        case MergeStatus::Change: TintTile(over, colors.ColorMove); break;
        case MergeStatus::Merge: TintTile(over, colors.ColorMerge); break;
        case MergeStatus::None:
        case MergeStatus::Error: TintTile(over, colors.ColorOff); break;
    }
}

}  // namespace game
