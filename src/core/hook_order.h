// The order in which the game's components run inside one hook (lower first; equal values run in
// creation order). It matters for the late hooks, which poll the level state: on the release
// frame of a drag the drag animation puts the group back before the merge board applies the
// move, and after the red aim is released target search must see RedFire before the volley
// trigger moves on. It also orders creation hooks within one activation: UILogic's creation runs
// before every screen's (the screens read its canvas).
//
// A type takes its place with KF_HOOK_ORDER right after KF_COMPONENT:
//   class MergeLogic : public engine::Component {
//       KF_COMPONENT(MergeLogic)
//       KF_HOOK_ORDER(MergeLogic)
//   ...
// A misspelt name is a compile error. A derived type inherits its base's order (every screen
// built on a screen base, every animator on an animator base) unless it states its own. Types
// that state none run at Default, after the listed late hooks and before the screens.
#pragma once

#include "engine/core/type_info.h"

namespace game {

enum class HookOrder : int {
    StoreLogic = 10,
    MergeSelectLogic = 20,
    MergeAnimationLogic = 30,  // puts a released group back before MergeLogic applies the move
    MergeLogic = 40,
    AimCreateLogic = 50,
    AimCalculateTargetsLogic = 60,  // must see RedFire before AimCameraLogic moves on
    UnitsAimingLogic = 70,
    UnitsFireLogic = 80,
    AimArrowsFireLogic = 90,
    WeaponsFireLogic = 100,
    BulletsFlyLogic = 110,
    AimCameraLogic = 120,
    BulletsCollisionLogic = 130,
    UnitsAnimationLogic = 140,
    CastleLogic = 150,
    CameraFollowLogic = 160,
    Bomb = 170,
    BulletVibration = 180,

    Default = engine::kDefaultHookOrder,  // a type that states none

    CameraShakeLogic = 1980,  // after every move of the camera, before the screens project through it

    UILogic = 1990,   // the screen root: created before the screens, run before them
    Screen = 2000,    // every screen (MergeUILogic ... UnitInfoUILogic)
    Animator = 3000,  // the UI view animators (AnimationBase, AnimationMove, ...), last
};

}  // namespace game

// Inside a component class, after KF_COMPONENT: the type's hook order (see HookOrder).
#define KF_HOOK_ORDER(Name) \
public:                     \
    static constexpr int kHookOrder = static_cast<int>(::game::HookOrder::Name);
