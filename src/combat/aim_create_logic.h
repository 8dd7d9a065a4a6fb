// The aim input: creates the dots of both arcs, follows the player's drag while the blue side
// aims (force from its length, elevation from its reversed direction, the arc drawn as dots),
// fires the blue side on release, and aims the red side by itself two seconds into its turn.
// A release with less force than the preset's PullDeadZone fires nothing: the blue side is ready
// to aim again.
#pragma once

#include <vector>

#include "combat/aim_math.h"
#include "combat/aim_system.h"
#include "core/hook_order.h"

namespace game {

class AimCreateLogic : public engine::Component {
    KF_COMPONENT(AimCreateLogic)
    KF_HOOK_ORDER(AimCreateLogic)
public:
    // Creation: takes the aim and fills both dot rows with copies of the dot templates under
    // their roots, then deactivates the templates. An aim without its preset, ref, roots or
    // templates is logged and left without dots.
    void Awake() override;
    // Before the first frame: announces the aim on AimUIEvents.Show (the aim readout makes
    // its panel for it); nothing without an aim.
    void Start() override;
    // Every frame after all per-frame work, paused or not: the steps of the level state in
    // order, each reading the state afresh (BlueMerge, BlueAimReady, BlueAimProgress,
    // RedAimReady, then BattleComplete or RedAimProgress).
    void LateUpdate() override;

    // Force and elevation of the aim from the joystick while the touch is held.
    void CalculateAngelAndForce();
    // The aim's BallisticVector from an elevation (degrees), a force (percent) and a direction.
    void CalculateBallisticVector(float angle, float force, engine::Vec3 direct);
    // Places and sizes the dots along the arc from the aim's node, from flight parameter timeStamp.
    void DrawBallisticTrajectory(engine::Vec3 ballisticVector,
                                 const std::vector<engine::Ref<engine::GameObject>>& aimLinePoints, float timeStamp);

    // Authored in the scene: the red side's base elevation (degrees; a red shot climbs with a
    // negative one) and force (percent), each varied by up to 10 percent either way.
    int _aimAngleRed = 0;
    int _aimForceRed = 0;
    // Authored, not used.
    engine::Vec3 direct1, direct2;
    float sign1 = 0, sign2 = 0;

    bool _firstAttack = true;  // no blue shot yet this battle: no last-shot arc to show
    bool _firstAttackAtPress = true;  // _firstAttack when the current touch began
    float _time = 0;           // game clock at which the red side releases its aim

private:
    AimObject* Aim();
    const AimPreset* Preset();
    void SetRootActive(const engine::Ref<engine::GameObject> AimRef::*root, bool on);
    void DrawLast();

    engine::Ref<AimObject> _aim;
};
BOOST_DESCRIBE_STRUCT(AimCreateLogic, (), (_aimAngleRed, _aimForceRed, direct1, direct2, sign1, sign2))

}  // namespace game
