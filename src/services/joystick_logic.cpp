/*
 * Turns pointer input into a joystick direction and strength kept in the shared JoystickData. Each
 * Update refreshes the UI flag, lets a lock or a blocked press end the frame early, places the
 * joystick's centre, and then measures the pointer's offset from that centre while it is held. The
 * centre comes from a world object if one is set, otherwise from a fixed screen place or the point
 * of the press.
 */
#include "services/joystick_logic.h"

#include "engine/core/world.h"
#include "engine/ui/ui_raycast.h"
#include "services/camera_system.h"
#include "services/joystick_math.h"

namespace game {

void JoystickLogic::Awake() {
    if (const CameraObject* rig = CameraSystem::Data().CameraObject.get())
        if (const CameraRef* ref = rig->Ref.get()) _camera = ref->camera;
    _sensitivity = JoystickSensitivity(JoystickSystem::Settings().SizeToScreen, PixelWidth());
}

int JoystickLogic::PixelWidth() const {
    if (const engine::Camera* c = _camera.get()) return c->pixelWidth();
    return world() ? world()->input().screenWidth() : 0;
}

int JoystickLogic::PixelHeight() const {
    if (const engine::Camera* c = _camera.get()) return c->pixelHeight();
    return world() ? world()->input().screenHeight() : 0;
}

float JoystickLogic::Sensitivity() {
    // Computed again until it is positive, since the screen width may still be 0 at Awake; after
    // that the value is kept. The negated test also catches NaN.
    if (!(_sensitivity > 0)) _sensitivity = JoystickSensitivity(JoystickSystem::Settings().SizeToScreen, PixelWidth());
    return _sensitivity;
}

engine::Vec2 JoystickLogic::GetPositionToScreen(engine::Vec3 worldPoint) {
    const engine::Camera* c = _camera.get();
    if (!c) return {};
    const engine::Vec3 p = JoystickViewportToScreen(c->WorldToViewportPoint(worldPoint), PixelWidth(), PixelHeight());
    return {p.x, p.y};
}

void JoystickLogic::SetJoystickPosition(engine::GameObject* target) {
    if (!target || !world()) return;
    JoystickData& d = JoystickSystem::Data();
    const engine::Vec2 s = GetPositionToScreen(target->transform().position());
    d.JoystickPosition = {s.x, s.y, 0};
    d.DirectValue = JoystickOffset(world()->input().pointerPosition(), d.JoystickPosition, Sensitivity());
}

bool JoystickLogic::CheckCanvas(engine::Vec2 pointer) { return world() && engine::IsPointerOverUi(*world(), pointer); }

bool JoystickLogic::IsOverUI() {
    if (!world()) return false;
    // One touch over the UI is enough, even if others are not.
    for (const engine::Touch& t : world()->input().touches())
        if (CheckCanvas(t.position)) return true;
    return false;
}

void JoystickLogic::Update() {
    JoystickData& d = JoystickSystem::Data();
    const engine::Input& input = world()->input();
    d.IsOverUI = IsOverUI();

    // The lock comes after the UI flag, which therefore stays current, and zeroes the output in
    // each locked frame.
    if (d.IsLock) {
        d.Direct = {};
        d.Value = 0;
        return;
    }
    if (d.BlockInput) {
        // A press that began on the UI is ignored until its release. The releasing frame returns
        // too, so input counts again from the next frame.
        if (input.pointerReleased()) d.BlockInput = false;
        return;
    }
    // Runs before the pointer is read, so the offset below is measured from where the target is on
    // screen in this frame.
    if (engine::GameObject* target = d.JoystickWorldPoint.get()) SetJoystickPosition(target);
    if (input.pointerPressed()) {
        if (d.IsOverUI) {
            d.BlockInput = true;
            return;
        }
        d.MousePressed = true;
        if (!d.JoystickWorldPoint) {
            const JoystickSettings& s = JoystickSystem::Settings();
            if (s.IsStatic) {
                d.JoystickPosition = JoystickStaticCentre(s.StaticViewPosition, PixelWidth(), PixelHeight());
                d.DirectValue = JoystickOffset(input.pointerPosition(), d.JoystickPosition, Sensitivity());
            } else {
                // A floating joystick is centred on the press itself, so its offset starts at
                // zero.
                d.JoystickPosition = {input.pointerPosition().x, input.pointerPosition().y, 0};
                d.DirectValue = {};
            }
        }
    }
    if (input.pointerHeld()) {
        d.DirectValue = JoystickOffset(input.pointerPosition(), d.JoystickPosition, Sensitivity());
        const JoystickDirection dir = JoystickDirectionOf(d.DirectValue);
        d.Value = dir.value;
        d.Direct = dir.direct;
        d.MousePosition = {input.pointerPosition().x, input.pointerPosition().y, 0};
    }
    // Release is handled last, so a frame that reports both held and released still ends with zero
    // output.
    if (!input.pointerReleased()) return;
    d.MousePressed = false;
    d.Direct = {};
    d.Value = 0;
}

}  // namespace game
