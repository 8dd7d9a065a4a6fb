// Gives a drag on the merge board its look: the picked group is lifted out of its room and
// glides after the pointer above the castle with its units in their falling pose, and the
// hovered tile is tinted by the pending operation. On release, or as soon as the game pauses or
// the level leaves BlueMerge, the group goes back into the room it was taken from.
#pragma once

#include <vector>

#include "army/merge_system.h"
#include "core/hook_order.h"
#include "engine/physics/collider.h"
#include "engine/physics/plane.h"
#include "engine/render/camera.h"

namespace game {

class MergeAnimationLogic : public engine::Component {
    KF_COMPONENT(MergeAnimationLogic)
    KF_HOOK_ORDER(MergeAnimationLogic)
    // The drag plane's height until a lift sets the plane through the group's room facing the
    // camera; the group flies kFlyLift above the pointer's point on it: its feet just over the
    // finger, so the finger covers none of it and it still reads as held (2 left it ~200 px
    // above the finger on a 540x960 screen).
    static constexpr float kPlaneHeight = 14;
    static constexpr float kFlyLift = 0.5f;
    // Lowest height the lifted group flies at. The drag plane faces the camera, so a pointer
    // low on the screen meets it below the ground; a unit under the ground counts as fallen off
    // the level and dies, and the group would be put back with dead units (a battle started so
    // is lost on its first frame). At 1 the group's feet stay clear of the ground.
    static constexpr float kMinFlyHeight = 1;
    // Share of the remaining way covered per second: the glide closes a sixth of it per frame
    // at 60 fps and lands at once at 10 fps or less.
    static constexpr float kGlideRate = 10;

    // Creation: takes the rig's camera and builds the drag plane.
    void Awake() override;
    // Every frame after all per-frame work. Runs before the board's release step, so on the
    // release frame the dragged group already stands in its own room again.
    void LateUpdate() override;

    // The lifted group's way back: under the unit point it came from at local position zero,
    // out of its falling pose. A group whose room no longer exists is removed (it has nowhere to
    // stand and would outlive every castle rebuild). Nothing when no group is lifted.
    void PutBack();
    bool lifted() const { return static_cast<bool>(_unitSelect); }

private:
    engine::Camera* Camera();
    void Lift(UnitGroup* group);
    void Glide();
    void Tint();
    // While lifted, the group's solid colliders are triggers: a kinematic body gliding through
    // the rooms would knock their loose bricks off, and the pick ray and the drop need no
    // contact. Put back, exactly those colliders are solid again.
    void SetSolid(UnitGroup& group, bool solid);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<MergeObject> _overMergeObject;  // the tile tinted now
    engine::Plane _plane;
    engine::Ref<engine::GameObject> _unitPoint;  // where the lifted group came from
    engine::Ref<UnitGroup> _unitSelect;          // the lifted group
    engine::Vec3 _flyPoint;
    std::vector<engine::Ref<engine::Collider>> _madeTriggers;  // by SetSolid(false)
};
BOOST_DESCRIBE_STRUCT(MergeAnimationLogic, (), ())

// Sets the animator bool "Falling" on every unit of the group.
void SetFalling(const UnitGroup& group, bool falling);

}  // namespace game
