// Turns pointer input into the tile and group picked and hovered on the merge board
// (MergeData.SelectMergeObject / SelectUnitGroup on the press, OverMergeObject / OverUnitGroup
// while held), with a short haptic pulse on the press and on every entry into a new tile.
#pragma once

#include "army/merge_system.h"
#include "core/hook_order.h"
#include "engine/render/camera.h"

namespace game {

class MergeSelectLogic : public engine::Component {
    KF_COMPONENT(MergeSelectLogic)
    KF_HOOK_ORDER(MergeSelectLogic)
    // Creation: takes the rig's camera.
    void Awake() override;
    // Every frame after all per-frame work, in BlueMerge and unpaused only: a press off the user
    // interface picks the tile under the pointer and the group in its room; while held, the
    // hovered tile and its group are looked up once per tile entry.
    void LateUpdate() override;

private:
    engine::Camera* Camera();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<MergeObject> _currentMergeObject;  // tile last reported as hovered in this press
};
BOOST_DESCRIBE_STRUCT(MergeSelectLogic, (), ())

}  // namespace game
