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

const engine::GameObject* Towers(const engine::Ref<CastleObject>& castle) {
    const CastleObject* c = castle.get();
    const CastleRef* ref = c ? c->Ref.get() : nullptr;
    return ref ? ref->Towers.get() : nullptr;
}

// A castle as a followed view shows it: its towers and the balloons floating over them.
std::optional<engine::Bounds> WholeCastle(const engine::Ref<CastleObject>& castle) {
    const engine::GameObject* towers = Towers(castle);
    if (!towers) return std::nullopt;
    std::optional<engine::Bounds> box = WorldBounds(*towers);
    const engine::GameObject* balloons = castle->Ref->AirBalloons.get();
    if (const std::optional<engine::Bounds> b = balloons ? WorldBounds(*balloons) : std::nullopt)
        box = box ? Union(*box, *b) : *b;
    return box;
}

// Slot of a framed battle view in the logic's box cache.
int BoxSlot(CameraView view) {
    switch (view) {
        case CameraView::FrameRed: return 0;
        case CameraView::FrameBlue: return 1;
        case CameraView::Aim: return 2;
        default: return -1;
    }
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
    const engine::GameObject* towers = Towers(CastleSystem::Data().BlueCastle);
    if (!cam || !towers || cam->orthographic) return std::nullopt;
    // Measured once per build, not per frame: the castle only changes shape when it is rebuilt
    // (moved and bought groups stay inside their rooms; the dragged one flies outside it).
    if (!_box || _towerCount != towers->transform().childCount()) {
        _box = WorldBounds(*towers);
        _towerCount = towers->transform().childCount();
    }
    if (!_box) return std::nullopt;
    const engine::Transform& t = cam->transform();
    return FrameBox(*_box, t.forward(), t.up(), cam->fieldOfView, cam->aspect(), FramingBand{Top, Bottom, Side});
}

std::optional<engine::Bounds> CameraFramingLogic::BattleBox(CameraView view) {
    const int slot = BoxSlot(view);
    if (slot < 0) return std::nullopt;
    if (_battleMeasured[slot]) return _battleBoxes[slot];
    const CastleData& castles = CastleSystem::Data();
    const engine::GameObject* blue = Towers(castles.BlueCastle);
    const engine::GameObject* red = Towers(castles.RedCastle);
    std::optional<engine::Bounds> box;
    if (view == CameraView::FrameRed) box = WholeCastle(castles.RedCastle);
    if (view == CameraView::FrameBlue) box = WholeCastle(castles.BlueCastle);
    if (view == CameraView::Aim && blue && red) box = NearestPairBox(ChildBounds(*blue), ChildBounds(*red));
    _battleMeasured[slot] = true;
    _battleBoxes[slot] = box;
    return box;
}

std::optional<engine::Vec3> CameraFramingLogic::BattlePosition(CameraView view) {
    const engine::Camera* cam = RigCamera();
    if (!cam || cam->orthographic) return std::nullopt;
    const std::optional<engine::Bounds> box = BattleBox(view);
    if (!box) return std::nullopt;
    const engine::Transform& t = cam->transform();
    // No nearer than the rig's own distance: a small castle is not blown up to fill the screen.
    return FrameBox(*box, t.forward(), t.up(), cam->fieldOfView, cam->aspect(),
                    FramingBand{BattleTop, BattleBottom, BattleSide}, _authoredLocal.Length());
}

void CameraFramingLogic::LateUpdate() {
    engine::Camera* cam = RigCamera();
    if (!cam) return;
    engine::Transform& t = cam->transform();
    if (!_authoredKnown) {
        _authoredLocal = t.localPosition();
        _authoredKnown = true;
    }
    if (!(_volleyDistance > 0)) _volleyDistance = _authoredLocal.Length();
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    const CameraView view = ViewFor(level ? level->State.get() : LevelState::None);
    const bool merge = view == CameraView::Merge;
    const float k = std::clamp(world()->deltaTime() * Smooth, 0.0f, 1.0f);
    const auto glideTo = [&](engine::Vec3 to, bool atOnce) {
        const engine::Vec3 from = t.position();
        t.SetPosition(atOnce ? to : from + (to - from) * k);
    };
    const auto glideLocalTo = [&](engine::Vec3 to) {
        const engine::Vec3 from = t.localPosition();
        t.SetLocalPosition(from + (to - from) * k);
    };
    if (merge) {
        if (!_wasMerge) _box.reset();  // a new castle since the last merge phase
        for (bool& m : _battleMeasured) m = false;  // and new castles for the next battle
        if (const std::optional<engine::Vec3> to = FramedPosition()) glideTo(*to, !_wasMerge);
    } else if (view == CameraView::FrameRed || view == CameraView::FrameBlue || view == CameraView::Aim) {
        if (const std::optional<engine::Vec3> to = BattlePosition(view)) {
            glideTo(*to, false);
            if (view == CameraView::Aim)
                if (const std::optional<engine::Bounds> box = BattleBox(view))
                    _volleyDistance = engine::Dot(box->center() - *to, t.forward());
        } else {
            glideLocalTo(_authoredLocal);
        }
    } else if (view == CameraView::Volley) {
        // Behind the fly point the rig follows, as far as the player aimed from.
        const float authored = _authoredLocal.Length();
        glideLocalTo(authored > 0 ? _authoredLocal * (_volleyDistance / authored) : _authoredLocal);
    } else if (view == CameraView::Authored) {
        glideLocalTo(_authoredLocal);
    }
    _wasMerge = merge;
}

}  // namespace game
