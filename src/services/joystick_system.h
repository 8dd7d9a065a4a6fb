// The touch joystick: a drag on the screen as a direction and a strength. The centre is placed
// when the screen is touched (at the touch, at a fixed screen point, or over a world point);
// while the finger is held, its offset from the centre divided by a sensitivity tied to the
// screen width is published here. A touch that begins on the user interface is ignored until it
// is released.
#pragma once

#include "core/feature.h"
#include "engine/core/math.h"
#include "services/joystick_math.h"  // the pull arithmetic, published for players of the game (bots)

namespace game {

class JoystickSettings : public engine::Asset {
    KF_ASSET(JoystickSettings)
    float SizeToScreen = 0.5f;       // sensitivity = SizeToScreen x screen width in pixels x 0.5
    bool IsStatic = false;           // the centre is a fixed screen point instead of the touch
    engine::Vec3 StaticViewPosition; // that point, -1..1 across the screen (x and y)
};
BOOST_DESCRIBE_STRUCT(JoystickSettings, (), (SizeToScreen, IsStatic, StaticViewPosition))

struct JoystickData {
    KF_RECORD(JoystickData)
    engine::Vec3 DirectValue;  // (pointer - centre) / sensitivity; not limited in length
    engine::Vec3 Direct;       // DirectValue made unit length; zero when no drag is in progress
    float Value = 0;           // length of DirectValue while held; 0 otherwise
    bool BlockInput = false;   // the current touch began on the user interface
    bool MousePressed = false; // a touch that began off the user interface is in progress
    bool IsLock = false;       // scene value: the joystick holds Direct and Value at zero
    engine::Vec3 JoystickPosition;  // centre, screen pixels (z 0)
    engine::Vec3 MousePosition;     // last pointer position while held, screen pixels
    engine::Ref<engine::GameObject> JoystickWorldPoint;  // when set, the centre follows it on screen
    // A current touch lies over the user interface this frame (set before any late hook runs):
    // what the merge board asks before it picks a group up.
    bool IsOverUI = false;
};
BOOST_DESCRIBE_STRUCT(JoystickData, (), (DirectValue, Direct, Value, BlockInput, MousePressed, IsLock,
                                         JoystickPosition, MousePosition, JoystickWorldPoint, IsOverUI))

struct JoystickEvents {};

KF_FEATURE_SYSTEM(Joystick)

}  // namespace game
