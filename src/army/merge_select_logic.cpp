/*
 * Fills the drag fields of MergeData from the pointer, frame by frame, while the level is in
 * BlueMerge. A press stores the tile and its group, and holding the pointer stores the tile and
 * group under it. _currentMergeObject remembers the last tile entered, so the group lookup and
 * pulse happen on entry only. MergeLogic reads these fields to judge and carry out the drop.
 */
#include "army/merge_select_logic.h"

#include "army/merge_board.h"
#include "army/merge_feedback.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "levels/levels_system.h"
#include "services/camera_system.h"
#include "services/joystick_system.h"

namespace game {

namespace {
bool InMerge() {
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    return level && level->State == LevelState::BlueMerge;
}

// Used for the debug log only. The board hangs each tile under a room's unit point, so the
// parent's position names the room.
std::string NodePosition(const MergeObject& tile) {
    const engine::GameObject* parent = tile.gameObject().parent();
    const engine::Vec3 p = parent ? parent->transform().position() : tile.transform().position();
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
}  // namespace

void MergeSelectLogic::Awake() { Camera(); }

// Returns null until the rig, its reference and its camera are all present; once found, the camera
// is kept and the chain is not walked again.
engine::Camera* MergeSelectLogic::Camera() {
    // Taken again while missing: the rig may be wired after this component wakes.
    if (!_camera)
        if (const CameraObject* rig = CameraSystem::Data().CameraObject.get())
            if (const CameraRef* ref = rig->Ref.get()) _camera = ref->camera;
    return _camera.get();
}

void MergeSelectLogic::LateUpdate() {
    if (GameSystem::Data().GamePause || !InMerge()) return;
    const engine::Input& input = world()->input();
    MergeData& data = MergeSystem::Data();

    if (input.pointerPressed()) {
        // A press that begins on the user interface (a buy or start button over a room) belongs
        // to the interface: nothing is picked for the whole press.
        data.SelectMergeObject.Reset(JoystickSystem::Data().IsOverUI
                                         ? nullptr
                                         : TileUnderPointer(Camera(), input.pointerPosition()));
        if (MergeObject* tile = data.SelectMergeObject.get()) {
            if (engine::Log::DebugWanted()) engine::Log::Debug("MergeObject Select " + NodePosition(*tile));
            data.SelectUnitGroup.Reset(GroupInRoom(tile));
            PlayVibration(VibrationEnum::NormalShort);
        }
    }

    if (input.pointerHeld()) {
        // Without a picked group there is nothing to drag, so the hover fields are left alone and
        // no entry pulses are played.
        if (!data.SelectUnitGroup) {
            _currentMergeObject.Reset();
            return;
        }
        MergeObject* over = TileUnderPointer(Camera(), input.pointerPosition());
        data.OverMergeObject.Reset(over);
        if (!over) {
            data.OverUnitGroup.Reset();
            // Forgetting the tile makes coming back to it a new entry, with a fresh group lookup
            // and pulse.
            _currentMergeObject.Reset();
            return;
        }
        if (over != _currentMergeObject.get()) {
            _currentMergeObject.Reset(over);
            // The group is the one present on entry; it is not looked up again while the pointer
            // stays on the tile.
            data.OverUnitGroup.Reset(GroupInRoom(over));
            if (engine::Log::DebugWanted()) engine::Log::Debug("MergeObject Over " + NodePosition(*over));
            PlayVibration(VibrationEnum::NormalShort);
        }
    }

    // Only the private memory is cleared. The MergeData fields must survive the release, because
    // MergeLogic::Complete reads them and then clears the drag itself.
    if (input.pointerReleased()) _currentMergeObject.Reset();
}

}  // namespace game
