/*
 * Runs the battle camera and moves the turn along by writing the level's State. LateUpdate sets
 * goals for the pivot and places the marker the rig follows; while projectiles fly it hands each
 * frame to FlyVolley, which starts the volley if needed, feeds plain values to FollowVolley and
 * calls EndVolley on its verdict. The state steps are separate ifs, so one step can set a state
 * that a later step handles in the same frame. They share one deadline, _time, which every step
 * that waits must set before it is compared with the clock.
 */
#include "combat/aim_camera_logic.h"

#include <algorithm>
#include <string>

#include "castle/castle_system.h"
#include "combat/bullets_system.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "levels/levels_system.h"
#include "services/camera_system.h"

namespace game {

namespace {

// The red castle is shown this long (seconds) after the merge phase ends.
constexpr float kShowRedCastleSeconds = 3;
// A volley whose projectiles are all gone ends this long (seconds) after it began, unless the
// fly point reaches the target castle first.
constexpr float kVolleySeconds = 4;
// The camera's flight clock runs this many flight-parameter units per second (projectiles of
// the default pack fly at about this speed).
constexpr float kFlightClockRate = 25;
// The fly point runs this far (world x) ahead of the first projectile, toward the target.
constexpr float kLeadAhead = 15;
// The pivot covers this share of its remaining turn per second (at most all of it in a frame).
constexpr float kPivotRate = 10;
// Pivot turn about the vertical during the merge phase, degrees.
constexpr float kMergeRotate = 30;

LevelObject* Level() { return LevelsSystem::Data().CurrentLevel.get(); }

UnitSide Other(UnitSide side) { return side == UnitSide::Blue ? UnitSide::Red : UnitSide::Blue; }

// The first projectile of the list that still exists (the list holds handles; a projectile
// destroyed this frame is still listed until the flight logic drops it).
const engine::GameObject* FirstLiveProjectile() {
    const BulletsSystem* bullets = BulletsSystem::CheckInstance();
    if (!bullets) return nullptr;
    for (const auto& ref : bullets->data.Bullets)
        if (const BulletObject* b = ref.get()) return &b->gameObject();
    return nullptr;
}

}  // namespace

// The aim may still be unset here; LateUpdate asks for it again, but the camera preset is taken
// only once.
void AimCameraLogic::Awake() {
    _aim = AimSystem::Data().Aim;
    if (const CameraObject* rig = CameraSystem::Data().CameraObject.get()) _cameraPreset = rig->Preset;
    if (!_aim) engine::Log::Error("AimCameraLogic: AimData.Aim is not wired in the scene; the battle camera stands still");
    if (!_cameraPreset)
        engine::Log::Error("AimCameraLogic: CameraData.CameraObject or its Preset is missing; the camera pivot keeps "
                           "its angle (wire the rig and its CameraPreset in the scene)");
    LevelsSystem::Events().LevelRestart += [this] { LevelRestart(); };
}

engine::GameObject* AimCameraLogic::CastleNode(UnitSide side) {
    AimObject* aim = _aim.get();
    if (!aim) return nullptr;
    return (side == UnitSide::Blue ? aim->CastleBlue : aim->CastleRed).get();
}

engine::GameObject* AimCameraLogic::FlyPoint() {
    AimObject* aim = _aim.get();
    AimRef* ref = aim ? aim->Ref.get() : nullptr;
    return ref ? ref->FlyPoint.get() : nullptr;
}

void AimCameraLogic::SetCameraPoint(engine::GameObject* targetPoint) {
    CameraObject* rig = CameraSystem::Data().CameraObject.get();
    engine::GameObject* marker = rig ? rig->TargetObject.get() : nullptr;
    if (!marker || !targetPoint) return;
    engine::Transform& t = marker->transform();
    // Callers repeat this every frame with the same node, so the castle is measured and the marker
    // reparented only when the node changes. Dropping the test would measure the castle's bounds
    // each frame.
    if (t.parent() != &targetPoint->transform()) {
        const bool castle = targetPoint == CastleNode(UnitSide::Blue) || targetPoint == CastleNode(UnitSide::Red);
        _markerLocal = castle ? CastleMiddle(*targetPoint) : engine::Vec3::Zero();
        t.SetParent(&targetPoint->transform(), true);
    }
    // Keeping the world placement in SetParent preserves the marker's rotation and scale; its
    // position is then overwritten here, so the marker lands on its place under the node at once.
    t.SetLocalPosition(_markerLocal);
}

engine::Vec3 AimCameraLogic::CastleMiddle(engine::GameObject& castle) const {
    const std::optional<engine::Bounds> box = WorldBounds(castle);
    if (!box) return engine::Vec3::Zero();
    // Along the row only: the rig's own height and distance stay as authored.
    const engine::Vec3 local = castle.transform().InverseTransformPoint(box->center());
    return {local.x, 0, 0};
}

// The launch vector is read from the aim at call time, so the curve followed is that of whichever
// side aimed last. Without an aim or preset the start point comes back unchanged.
engine::Vec3 AimCameraLogic::GetPosition(engine::Vec3 startPos, float timeStamp) {
    const AimObject* aim = _aim.get();
    if (!aim || !aim->Preset) return startPos;
    return FlyPointOnArc(startPos, aim->BallisticVector, aim->Preset->Gravity, timeStamp);
}

void AimCameraLogic::LevelRestart() {
    _blueFire = false;
    _redFire = false;
    SetCameraPoint(CastleNode(UnitSide::Blue));
}

// Only stores the goals. LateUpdate calls TurnPivot before the state steps, so a goal set in one
// frame first turns the pivot in the next.
void AimCameraLogic::PivotTargets(float height, float rotate) {
    _cameraHeight = height;
    _cameraRotate = rotate;
}

void AimCameraLogic::TurnPivot(float dt) {
    const CameraObject* rig = CameraSystem::Data().CameraObject.get();
    const CameraRef* ref = rig ? rig->Ref.get() : nullptr;
    engine::GameObject* pivot = ref ? ref->cameraPivot.get() : nullptr;
    if (!pivot || !_cameraPreset) return;
    engine::Transform& t = pivot->transform();
    const engine::Quat goal = engine::Quat::Euler(_cameraHeight, _cameraRotate, 0);
    // The share depends on frame time: a 0.02 s frame covers 0.2 of the remaining turn, and a
    // frame of 0.1 s or longer lands exactly on the goal. The cap keeps a long frame from
    // overshooting.
    t.SetLocalRotation(engine::Slerp(t.localRotation(), goal, std::min(1.0f, kPivotRate * dt)));
}

// Blue gets here from the first FlyVolley of its volley. Red gets here on every frame spent in
// RedFire, which restarts the deadline and the flight parameter each time, and its flag is then
// already set when RedArrowsFly begins.
void AimCameraLogic::StartVolley(UnitSide side, float clock) {
    AimObject* aim = _aim.get();
    (side == UnitSide::Blue ? _blueFire : _redFire) = true;
    _time = clock + kVolleySeconds;
    if (aim) {
        aim->CountTargetUnits = 0;
        aim->Time = aim->Preset ? aim->Preset->StartTimeStamp : 0;
    }
    SetCameraPoint(FlyPoint());
}

// Needs a current level, which LateUpdate checks before any step. If a volley times out and
// reaches the castle in one frame this runs twice, and the second call sets the same state, marker
// and deadline again, adding only a log line.
void AimCameraLogic::EndVolley(UnitSide side, int line, float clock) {
    const bool blue = side == UnitSide::Blue;
    engine::Log::Debug(std::string(blue ? "LevelState.BlueArrowsFlyEnd" : "LevelState.RedArrowsFlyEnd") +
                       " === " + std::to_string(line));
    Level()->State = blue ? LevelState::BlueArrowsFlyEnd : LevelState::RedArrowsFlyEnd;
    SetCameraPoint(CastleNode(Other(side)));
    const AimObject* aim = _aim.get();
    // From here _time no longer limits the volley but says how long the view stays on the castle
    // shot at. With TimeShowRedCastle at 2, the turn passes on 2 seconds after the volley ends;
    // the value serves both sides.
    _time = clock + (aim && aim->Preset ? aim->Preset->TimeShowRedCastle : 0);
}

void AimCameraLogic::FlyVolley(UnitSide side, float clock, float dt) {
    AimObject* aim = _aim.get();
    engine::GameObject* fly = FlyPoint();
    engine::GameObject* from = CastleNode(side);
    engine::GameObject* target = CastleNode(Other(side));
    // Comes before the check for missing nodes, since the timeout in that branch relies on the
    // deadline set here.
    if (!(side == UnitSide::Blue ? _blueFire : _redFire)) StartVolley(side, clock);
    if (!aim || !aim->Preset || !fly || !from || !target) {
        // Without its nodes the volley cannot be followed; it still ends by its time.
        if (!FirstLiveProjectile() && _time < clock) EndVolley(side, 1, clock);
        return;
    }
    // Advances even while projectiles are alive, so the arc point is already well along its curve
    // when the last one disappears. A 0.02 s frame adds 0.5 to the parameter.
    aim->Time += kFlightClockRate * dt;
    VolleyInput in;
    in.arcPoint = GetPosition(from->transform().position(), aim->Time);
    // Left empty when no projectile lives, which makes FollowVolley use the arc point instead.
    if (const engine::GameObject* first = FirstLiveProjectile()) in.firstProjectile = first->transform().position();
    in.lead = side == UnitSide::Blue ? kLeadAhead : -kLeadAhead;
    in.targetX = target->transform().position().x;
    in.hookDistance = aim->Preset->CastleDistanceHookCamera;
    in.timeUp = _time < clock;
    const VolleyFrame f = game::FollowVolley(in);
    fly->transform().SetPosition(f.flyPoint);
    if (f.timedOut) EndVolley(side, 1, clock);
    if (f.reached) EndVolley(side, 2, clock);
}

void AimCameraLogic::LateUpdate() {
    if (GameSystem::Data().GamePause) return;
    LevelObject* level = Level();
    engine::World* w = world();
    if (!level || !w) return;
    if (!_aim) _aim = AimSystem::Data().Aim;
    const float clock = static_cast<float>(w->time());
    const float dt = w->deltaTime();
    const auto in = [&](LevelState s) { return level->State == s; };
    // Without a preset the tilt goal falls back to its present value, so the states below still
    // set the turn but leave the tilt alone.
    const float tiltMin = _cameraPreset ? _cameraPreset->anglePivotMin : _cameraHeight;
    const float tiltMax = _cameraPreset ? _cameraPreset->anglePivotMax : _cameraHeight;

    TurnPivot(dt);

    if (in(LevelState::BlueMerge)) {
        PivotTargets(tiltMax, kMergeRotate);
        // Pushed forward on every merge frame, so the wait is counted from the last of them.
        _time = clock + kShowRedCastleSeconds;
    }
    if (in(LevelState::BlueShowRedCastle)) {
        PivotTargets(tiltMin, 0);
        SetCameraPoint(CastleNode(UnitSide::Red));
        // Taken again on each frame of this state, before the wait can return, so the maximum
        // matches the units present when the showing ends.
        for (const auto& castle : {CastleSystem::Data().BlueCastle, CastleSystem::Data().RedCastle})
            if (CastleObject* c = castle.get()) c->AmountUnitsMax = c->AmountUnits;
        if (_time > clock) return;
        // The next step sees this state in the same frame and swings the marker back to the blue
        // castle without a frame's delay.
        level->State = LevelState::BlueAimReady;
    }
    if (in(LevelState::BlueAimReady)) {
        PivotTargets(tiltMin, 0);
        SetCameraPoint(CastleNode(UnitSide::Blue));
        _time = clock + kVolleySeconds;
    }
    if (in(LevelState::BlueAimProgress)) {
        _time = clock + kVolleySeconds;
        engine::GameObject* fly = FlyPoint();
        engine::GameObject* blue = CastleNode(UnitSide::Blue);
        // Parks the fly point at the blue castle while the player drags, so the marker has a known
        // place to start from when the volley takes it over.
        if (fly && blue) fly->transform().SetPosition(blue->transform().position());
    }
    if (in(LevelState::BlueArrowsFly)) FlyVolley(UnitSide::Blue, clock, dt);
    if (in(LevelState::BlueArrowsFlyEnd)) {
        // Cleared so that the next blue volley goes through StartVolley again; a flag left set
        // would carry over the old deadline and flight parameter.
        _blueFire = false;
        if (_time > clock) return;
        level->State = LevelState::RedAimReady;
        SetCameraPoint(CastleNode(UnitSide::Red));
    }
    if (in(LevelState::RedAimProgress)) SetCameraPoint(CastleNode(UnitSide::Red));
    if (in(LevelState::RedFire)) StartVolley(UnitSide::Red, clock);
    if (in(LevelState::RedArrowsFly)) FlyVolley(UnitSide::Red, clock, dt);
    // The step for BlueAimReady lies above, so the new state is acted on here only in the next
    // frame, whereas the end of a blue hold moves the marker at once.
    if (in(LevelState::RedArrowsFlyEnd) && !(_time > clock)) {
        _redFire = false;
        level->State = LevelState::BlueAimReady;
    }
}

}  // namespace game
