/*
 * Drives the camera between two places: a world position that frames the blue castle during
 * BlueMerge, and the authored local position under the pivot otherwise. LateUpdate picks the goal
 * from the level's state, and FramedPosition works it out from the cached castle box and the
 * camera's present orientation.
 */
#include "services/camera_framing_logic.h"

#include <algorithm>

#include "castle/castle_system.h"
#include "engine/render/camera.h"
#include "levels/levels_system.h"

namespace game {

namespace {
engine::Camera* RigCamera() {
    const CameraObject* rig = CameraSystem::Data().CameraObject.get();
    const CameraRef* ref = rig ? rig->Ref.get() : nullptr;
    return ref ? ref->camera.get() : nullptr;
}
}  // namespace

void CameraFramingLogic::Awake() {
    if (const engine::Camera* cam = RigCamera()) {
        _authoredLocal = cam->transform().localPosition();
        _authoredKnown = true;
    }
}

std::optional<engine::Vec3> CameraFramingLogic::FramedPosition() {
    const engine::Camera* cam = RigCamera();
    const CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    const CastleRef* ref = blue ? blue->Ref.get() : nullptr;
    const engine::GameObject* towers = ref ? ref->Towers.get() : nullptr;
    // An orthographic camera is left out because FrameBox solves for distance in a perspective
    // view.
    if (!cam || !towers || cam->orthographic) return std::nullopt;
    // Measured once per build, not per frame: the castle only changes shape when it is rebuilt
    // (moved and bought groups stay inside their rooms; the dragged one flies outside it).
    if (!_box || _towerCount != towers->transform().childCount()) {
        _box = WorldBounds(*towers);
        _towerCount = towers->transform().childCount();
    }
    if (!_box) return std::nullopt;
    // The axes are read on each call, so the framed place follows a turning rig although the box
    // is cached.
    const engine::Transform& t = cam->transform();
    return FrameBox(*_box, t.forward(), t.up(), cam->fieldOfView, cam->aspect(), FramingBand{Top, Bottom, Side});
}

void CameraFramingLogic::LateUpdate() {
    engine::Camera* cam = RigCamera();
    if (!cam) return;
    engine::Transform& t = cam->transform();
    // Covers a camera that did not exist at Awake; the place has to be recorded before the code
    // below moves the camera.
    if (!_authoredKnown) {
        _authoredLocal = t.localPosition();
        _authoredKnown = true;
    }
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    const bool merge = level && level->State == LevelState::BlueMerge;
    const float k = std::clamp(world()->deltaTime() * Smooth, 0.0f, 1.0f);
    if (merge) {
        // The tower count alone would miss a rebuilt castle with the same number of towers.
        if (!_wasMerge) _box.reset();  // a new castle since the last merge phase
        if (const std::optional<engine::Vec3> to = FramedPosition()) {
            const engine::Vec3 from = t.position();
            // The first merge frame jumps; later ones ease, by 0.12 of the way at Smooth 6 and
            // 0.02 s.
            t.SetPosition(_wasMerge ? from + (*to - from) * k : *to);
        }
    } else {
        const engine::Vec3 from = t.localPosition();
        t.SetLocalPosition(from + (_authoredLocal - from) * k);
    }
    _wasMerge = merge;
}

}  // namespace game
