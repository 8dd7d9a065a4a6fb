/*
 * Turns the player's drag into a launch vector and a dotted arc, and rolls the red side's shot
 * from its authored angle and force. Awake builds two sets of dots, one for the current arc and
 * one for the previous blue shot, and LateUpdate shows, hides and places them as the level state
 * changes. Both sides write the same BallisticVector on the aim, while the previous blue shot is
 * kept apart in BallisticVectorLast. Setting BlueFire or RedFire ends the aiming part of a turn.
 */
#include "combat/aim_create_logic.h"

#include "core/tools.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "levels/levels_system.h"
#include "screens/aim_ui_system.h"
#include "services/joystick_system.h"

namespace game {

namespace {
// The red side releases its aim this long (seconds) after its turn begins.
constexpr float kRedAimDelay = 2.0f;
// The red side varies its authored angle and force by up to this share either way.
constexpr float kRedAimSpread = 0.1f;

// The same test decides whether the arc is visible and whether a release fires, so the player sees
// an arc exactly when letting go would shoot. A force equal to the dead zone counts as pulled.
bool Pulled(const AimObject& aim, const AimPreset& preset) { return aim.Force >= preset.PullDeadZone; }

// Without a current level this is false for every state, so all steps of LateUpdate stay idle.
bool In(LevelState s) {
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    return level && level->State == s;
}
void Set(LevelState s) {
    if (LevelObject* level = LevelsSystem::Data().CurrentLevel.get()) level->State = s;
}
}  // namespace

AimObject* AimCreateLogic::Aim() { return _aim.get(); }

const AimPreset* AimCreateLogic::Preset() {
    AimObject* aim = Aim();
    return aim ? aim->Preset.get() : nullptr;
}

void AimCreateLogic::Awake() {
    _firstAttack = true;
    _aim = AimSystem::Data().Aim;
    AimObject* aim = Aim();
    if (!aim) {
        engine::Log::Error("aim: AimData.Aim is not wired in the scene; the aim does nothing");
        return;
    }
    aim->AimLinePoints.clear();
    const AimPreset* preset = aim->Preset.get();
    AimRef* ref = aim->Ref.get();
    if (!preset || !ref || !ref->AimPoint || !ref->AimPointLast || !ref->RootAimPoints || !ref->RootAimPointsLast) {
        engine::Log::Error("aim: the aim object lacks its Preset, Ref or the Ref's dot templates and roots "
                           "(AimPoint, AimPointLast, RootAimPoints, RootAimPointsLast); no arc is drawn");
        return;
    }
    // The dots are made once and only moved afterwards, so AmountPoints is read here and later
    // changes to it have no effect on the arc.
    for (int i = 0; i < preset->AmountPoints; ++i) {
        aim->AimLinePoints.emplace_back(Tools::AddObject(ref->AimPoint.get(), &ref->RootAimPoints->transform(), false));
        aim->LastAimLinePoints.emplace_back(
            Tools::AddObject(ref->AimPointLast.get(), &ref->RootAimPointsLast->transform(), false));
    }
    // The templates are hidden once the copies exist, so they do not show as stray dots.
    ref->AimPoint->SetActive(false);
    ref->AimPointLast->SetActive(false);
}

void AimCreateLogic::Start() {
    auto& show = AimUISystem::Events().Show;
    if (AimObject* aim = Aim(); aim && show.HasSubscribers()) show.Raise(aim);
}

void AimCreateLogic::SetRootActive(const engine::Ref<engine::GameObject> AimRef::*root, bool on) {
    if (AimObject* aim = Aim())
        if (AimRef* ref = aim->Ref.get())
            if (engine::GameObject* g = (ref->*root).get()) g->SetActive(on);
}

void AimCreateLogic::CalculateAngelAndForce() {
    const JoystickData& joy = JoystickSystem::Data();
    AimObject* aim = Aim();
    if (!aim || !joy.MousePressed) return;
    const ForceAndAngle r = DragToForceAndAngle(joy.DirectValue, joy.Value, {aim->Force, aim->Angle});
    aim->Force = r.force;
    aim->Angle = r.angle;
}

void AimCreateLogic::CalculateBallisticVector(float angle, float force, engine::Vec3 direct) {
    AimObject* aim = Aim();
    const AimPreset* p = Preset();
    if (!aim || !p) return;
    aim->BallisticVector = LaunchVector(angle, force, direct, p->CoeffDistance, p->MaxDistance);
}

void AimCreateLogic::DrawBallisticTrajectory(engine::Vec3 v,
                                             const std::vector<engine::Ref<engine::GameObject>>& points,
                                             float timeStamp) {
    AimObject* aim = Aim();
    const AimPreset* p = Preset();
    if (!aim || !p) return;
    const engine::Vec3 origin = aim->transform().position();
    const int n = static_cast<int>(points.size());
    float t = timeStamp;
    for (int i = 0; i < n; ++i, t += p->DotSpacing) {
        engine::GameObject* dot = points[i].get();
        if (!dot) continue;
        dot->transform().SetPosition(ArcPoint(origin, v, p->Gravity, t));
        dot->transform().SetLocalScale(DotScale(i, n));
    }
}

void AimCreateLogic::DrawLast() {
    if (AimObject* aim = Aim())
        if (const AimPreset* p = Preset()) DrawBallisticTrajectory(aim->BallisticVectorLast, aim->LastAimLinePoints, p->StartTimeStamp);
}

void AimCreateLogic::LateUpdate() {
    AimObject* aim = Aim();
    const AimPreset* preset = Preset();
    if (!aim || !preset) return;
    const bool held = JoystickSystem::Data().MousePressed;

    if (In(LevelState::BlueMerge)) SetRootActive(&AimRef::RootAimPointsLast, false);

    if (In(LevelState::BlueAimReady)) {
        if (held) {
            Set(LevelState::BlueAimProgress);
            // Must be saved at the press, because the BlueAimProgress step runs in this same frame
            // and clears _firstAttack. The saved value is put back if the touch ends without a
            // pull.
            _firstAttackAtPress = _firstAttack;
        }
        // Before the first shot of a battle there is no earlier arc to compare with, so the old
        // dots stay off.
        if (!_firstAttack) {
            SetRootActive(&AimRef::RootAimPointsLast, true);
            DrawLast();
        }
    }

    if (In(LevelState::BlueAimProgress)) {
        _firstAttack = false;
        // The release frame computes nothing new: Force and BallisticVector still hold the values
        // of the last held frame, and those decide whether and how the volley flies.
        if (!held) {
            SetRootActive(&AimRef::RootAimPoints, false);
            if (!Pulled(*aim, *preset)) {
                // No pull: the turn waits for the next touch, as if this one had not been.
                _firstAttack = _firstAttackAtPress;
                Set(LevelState::BlueAimReady);
                return;
            }
            SetRootActive(&AimRef::RootAimPointsLast, true);
            // Copied before DrawLast, which reads the copy; the other way round the dots would
            // show the shot before this one.
            aim->BallisticVectorLast = aim->BallisticVector;
            DrawLast();
            Set(LevelState::BlueFire);
            return;
        }
        // The order matters: the vector is built from the force and angle just updated, and the
        // dots are then placed along that vector.
        CalculateAngelAndForce();
        CalculateBallisticVector(aim->Angle, aim->Force, engine::Vec3::Right());
        // The arc shows once the pull would fire.
        SetRootActive(&AimRef::RootAimPoints, Pulled(*aim, *preset));
        DrawBallisticTrajectory(aim->BallisticVector, aim->AimLinePoints, preset->StartTimeStamp);
    }

    if (In(LevelState::RedAimReady)) {
        Set(LevelState::RedAimProgress);
        // The RedAimProgress step below runs in this same frame, so the deadline has to be set
        // together with the state.
        _time = static_cast<float>(world()->time()) + kRedAimDelay;
    }

    if (In(LevelState::BattleComplete)) {
        // Makes the next battle begin without the previous arc, and with no force or angle left
        // over from this one.
        _firstAttack = true;
        aim->Force = 0;
        aim->Angle = 0;
    } else if (In(LevelState::RedAimProgress)) {
        SetRootActive(&AimRef::RootAimPointsLast, false);
        if (_time > static_cast<float>(world()->time())) return;
        engine::RandomStream& random = engine::Random::Gameplay();
        // The spread is a share of the authored value: an angle of 40 gives 36 to 44 and a force
        // of 0.8 gives 0.72 to 0.88, while 0 stays 0. The two are rolled separately.
        const float angle = random.Range((1 - kRedAimSpread) * _aimAngleRed, (1 + kRedAimSpread) * _aimAngleRed);
        const float force = random.Range((1 - kRedAimSpread) * _aimForceRed, (1 + kRedAimSpread) * _aimForceRed);
        CalculateBallisticVector(angle, force, -engine::Vec3::Right());
        // Leaving RedAimProgress here means the shot is rolled once per red turn and not again on
        // the following frames.
        Set(LevelState::RedFire);
    }
}

}  // namespace game
