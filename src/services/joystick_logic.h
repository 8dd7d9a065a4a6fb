// Turns the primary pointer into JoystickData every frame, in the ordinary per-frame hook, so
// the late hooks (the aim, the merge board) read the values of the same frame.
#pragma once

#include "engine/render/camera.h"
#include "services/joystick_system.h"

namespace game {

class JoystickLogic : public engine::Component {
    KF_COMPONENT(JoystickLogic)
    // Creation: the game camera (CameraData.CameraObject.Ref.camera) and the sensitivity.
    void Awake() override;
    // The joystick step (and JoystickData.IsOverUI for this frame).
    void Update() override;

    // The centre over target's world position, and the offset from it.
    void SetJoystickPosition(engine::GameObject* target);
    // The world point's place on the screen, in pixels.
    engine::Vec2 GetPositionToScreen(engine::Vec3 worldPoint);
    // True when a current touch lies over the user interface; false with no touches.
    bool IsOverUI();
    // Whether the user interface takes a touch at this point.
    bool CheckCanvas(engine::Vec2 pointer);

private:
    // The sensitivity; one of 0 or less (a screen size not known at creation) is computed again.
    float Sensitivity();
    int PixelWidth() const;
    int PixelHeight() const;

    engine::Ref<engine::Camera> _camera;
    float _sensitivity = 0;
};
BOOST_DESCRIBE_STRUCT(JoystickLogic, (), ())

}  // namespace game
